// The dispatch of the explicit phase, seen through the checks it calls: a check that cannot run
// on a curve of a kind of its own stops the run under its name, and a check called on an edge
// whose spline it must report reports it, which shows whether the dispatch called it, whatever
// the parameters made of its defaults.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "simplify/KyrSimplifyCylinderFaces.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrExplicitReportsSeen.h"
#include "KyrExplicitTestSplines.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrMathDirection.h"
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
    return Run(anomaly, doubles).first;
  }
  // The owed member met by the run (empty when none) and the names of its reports.
  std::pair<std::string, std::vector<std::string>> Run(
      int anomaly, const std::vector<std::pair<int, double>>& doubles) {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(brep_.Body()->GetInterface());
    op->AddAnomaly(anomaly);
    for (auto [label, value] : doubles) op->SetParameter(anomaly, label, value);
    const std::string owed = OwedMemberMetBy([&] { op->Run(); });
    std::vector<std::string> names;
    for (const KyrExplicitReportSeen& seen : KyrExplicitReportsSeen(*op)) names.push_back(seen.name);
    op->Release();
    return {owed, names};
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};


// The edge-curve check with an explicit tolerance of -1 takes the resolution at the scale factor
// 1; at another factor the scaled tolerance is no longer -1 and, negative, calls nothing. The
// edge carries a straight cubic beside its line, which the check reports when it is called.
TEST_F(KyrExplicitCheckDispatch, OverSizedDegree_ToleranceUnsetOnlyAtTheFactorOne) {
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  const bool forward = brep_.RunsFrom(a, b);
  ASSERT_TRUE(brep_.Edge(a, b)->GetCurve()->AddCurve(
      KyrTestStraightCubic(factory_, forward ? a : b, forward ? b : a)));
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
    const auto [owed, names] = Run(30, row.doubles);
    EXPECT_EQ(owed, "");
    EXPECT_EQ(names == std::vector<std::string>{"Edge.LinearEdgeCurveWithOverSizedPolDeg"},
              row.called);
  }
}

// The edge-discontinuity group on an edge of a wire body alone, the edge carrying a spline broken
// at one knot and bent after another: with 22 and 24 both outside the wire domain nothing is
// called; 22 inside it reports the gap, 24 inside it the curvature's jump.
TEST_F(KyrExplicitCheckDispatch, EdgeDiscontinuity_OnAWireEdgeOnlyByTheWireDomain) {
  KyrTestBrep wires(factory_);
  wires.MakeWire();
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0);
  const bool forward = wires.RunsFrom(a, b);
  ASSERT_TRUE(wires.Edge(a, b)->GetCurve()->AddCurve(
      KyrTestBrokenQuadratic(factory_, forward ? a : b, forward ? b : a, KyrMathVector(0, 0, 1))));
  struct Row {
    const char* what;
    unsigned char wire22, wire24;  // label 19: CheckWireDomain
    std::vector<std::string> reports;
  };
  const Row rows[] = {
      {"both outside the wire domain", 0, 0, {}},
      {"22 inside it", 1, 0, {"Edge.DiscontinuityG0"}},
      {"24 inside it", 0, 1, {"Edge.DiscontinuityG2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(wires.Body()->GetInterface());
    op->AddAnomaly(22);
    op->AddAnomaly(24);
    op->SetParameter(22, 19, row.wire22);
    op->SetParameter(24, 19, row.wire24);
    const std::string owed = OwedMemberMetBy([&] { op->Run(); });
    std::vector<std::string> names;
    for (const KyrExplicitReportSeen& seen : KyrExplicitReportsSeen(*op)) names.push_back(seen.name);
    op->Release();
    EXPECT_EQ(owed, "");
    EXPECT_EQ(names, row.reports);
  }
}

// A quarter of a cylinder of radius 1 as a face of the fixture's body, given to the operator
// alone: the big-curvature check measures the cylinder's radius 1; the narrow-patch check, run
// on a strip of it 1e-4 high, reports the strip whenever it is called.
class KyrExplicitCheckDispatchOnACylinder : public KyrExplicitCheckDispatch {
 protected:
  void SetUp() override {
    KyrExplicitCheckDispatch::SetUp();
    KyrCylinder* cylinder =
        factory_.CreateCylinder(KyrMathPoint(5, 5, 0), KyrMathDirection(0, 0, 1), 1.0);
    face_ = KyrSimplifyMergeTesting::CylinderFace(factory_, brep_.Body(), cylinder, 0.0, 1.5,
                                                  0.0, 1.0);
  }
  // Runs `anomaly` on the face with these double parameters: the owed member met (empty when
  // none) and the number of reports.
  std::pair<std::string, int> RunOnFace(int anomaly,
                                        const std::vector<std::pair<int, double>>& doubles) {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(face_->GetInterface());
    op->AddAnomaly(anomaly);
    for (auto [label, value] : doubles) op->SetParameter(anomaly, label, value);
    const std::string owed = OwedMemberMetBy([&] { op->Run(); });
    int errors = 0, warnings = 0;
    op->GetNbAnomalies(errors, warnings);
    op->Release();
    return {owed, errors + warnings};
  }
  KyrVqFace* face_ = nullptr;
};

// Anomaly 59 calls its check for a positive minimum, or for a minimum of 0 with a positive
// maximum; a negative minimum (set or left) is the resolution.
TEST_F(KyrExplicitCheckDispatchOnACylinder, NarrowPatch_CalledByItsMinimumAndMaximum) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(-5, -5, 0), KyrMathDirection(0, 0, 1), 1.0);
  face_ = KyrSimplifyMergeTesting::CylinderFace(factory_, brep_.Body(), cylinder, 0.0, 1.5, 0.0,
                                                1e-4);
  ASSERT_NE(face_, nullptr);
  struct Row {
    const char* what;
    std::vector<std::pair<int, double>> doubles;  // 21 MinLength, 22 MaxLength
    bool called;
  };
  const Row rows[] = {
      {"both left unset", {}, true},
      {"minimum 0, maximum positive", {{21, 0.0}, {22, 0.5}}, true},
      {"minimum 0, maximum left", {{21, 0.0}}, false},
      {"minimum 0, maximum 0", {{21, 0.0}, {22, 0.0}}, false},
      {"minimum -1 set", {{21, -1.0}}, true},
      {"minimum positive", {{21, 0.2}}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto [owed, reports] = RunOnFace(59, row.doubles);
    EXPECT_EQ(owed, "");
    EXPECT_EQ(reports, row.called ? 1 : 0);
  }
}

// Anomaly 61 calls its check only for a positive radius: left at -1 nothing is reported; below
// the cylinder's radius the face is reported, above it not.
TEST_F(KyrExplicitCheckDispatchOnACylinder, BigCurvatureRadius_CalledOnlyForAPositiveRadius) {
  struct Row {
    const char* what;
    std::vector<std::pair<int, double>> doubles;  // 48 MaxCurvatureRadius
    int reports;
  };
  const Row rows[] = {
      {"left at -1", {}, 0},
      {"0", {{48, 0.0}}, 0},
      {"below the radius", {{48, 0.5}}, 1},
      {"above the radius", {{48, 2.0}}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto [owed, reports] = RunOnFace(61, row.doubles);
    EXPECT_EQ(owed, "");
    EXPECT_EQ(reports, row.reports);
  }
}

}  // namespace
