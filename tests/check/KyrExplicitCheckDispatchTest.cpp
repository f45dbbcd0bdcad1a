// The dispatch of the explicit phase, seen through the checks it calls: a check that cannot run
// on a curve of a kind of its own stops the run under its name, which shows whether the dispatch
// called it, whatever the parameters made of its defaults.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

class KyrExplicitCheckDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    brep_.MakeClosedCube();
  }
  void TearDown() override { KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor(1.0); }

  // The owed member that stopped a run of `anomaly` on the cube with these double parameters
  // (empty when the run went through).
  std::string Stop(int anomaly, const std::vector<std::pair<int, double>>& doubles) {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(brep_.Body()->GetInterface());
    op->AddAnomaly(anomaly);
    for (auto [label, value] : doubles) op->SetParameter(anomaly, label, value);
    const std::string owed = OwedMemberMetBy([&] { op->Run(); });
    op->Release();
    return owed;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

bool Names(const std::string& owed, const char* check) {
  return owed.find(check) != std::string::npos;
}

// The edge-curve check with an explicit tolerance of -1 takes the resolution at the scale factor
// 1; at another factor the scaled tolerance is no longer -1 and, negative, calls nothing.
TEST_F(KyrExplicitCheckDispatch, OverSizedDegree_ToleranceUnsetOnlyAtTheFactorOne) {
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  const bool forward = brep_.RunsFrom(a, b);
  ASSERT_TRUE(brep_.Edge(a, b)->GetCurve()->AddCurve(new KyrTestBumpedSegment(
      &factory_, forward ? a : b, forward ? b : a, KyrMathVector(0, 0, 1), 0.0)));
  struct Row {
    const char* what;
    double factor;
    std::vector<std::pair<int, double>> doubles;  // label 23: Tolerance
    bool called;
  };
  const Row rows[] = {
      {"left unset", 1.0, {}, true},
      {"-1 at the factor 1", 1.0, {{23, -1.0}}, true},
      {"-1 at the factor 2", 2.0, {{23, -1.0}}, false},
      {"a tolerance at the factor 2", 2.0, {{23, 0.01}}, true},
      {"a negative tolerance", 1.0, {{23, -0.5}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor(row.factor);
    const std::string owed = Stop(30, row.doubles);
    EXPECT_EQ(Names(owed, "CheckEdge_LinearEdgeCurveWithOverSizedPolDeg"), row.called) << owed;
  }
}

}  // namespace
