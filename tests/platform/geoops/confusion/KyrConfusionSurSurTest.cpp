// Confusion of two surfaces inside loops drawn on both: a square of the plane z = 0 against the
// same plane, a plane apart or at an angle, a loop folded onto a line, a loop with a gap, and
// inputs that do not fit together.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrConfusionSurSur.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

namespace {

class KyrConfusionSurSurTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (KyrCrvLimits* limits : limits_) delete limits;
  }

  // The loop through the parameters `corners` of plane A, one p-line per side, each on the
  // stretch [0, 1]; `reverse` runs the sides given in it backwards.
  void Loop(const std::vector<KyrSurParam>& corners, std::vector<int> reversed = {}) {
    const int n = static_cast<int>(corners.size());
    for (int i = 0; i < n; ++i) {
      const bool back = std::find(reversed.begin(), reversed.end(), i) != reversed.end();
      const KyrSurParam& from = back ? corners[(i + 1) % n] : corners[i];
      const KyrSurParam& to = back ? corners[i] : corners[(i + 1) % n];
      KyrPLine* line = factory_.CreatePLine(planeA_, from, to);
      ASSERT_NE(line, nullptr);
      pcurvesA_.Append(line);
      pcurvesB_.Append(line);
      edgeCurves_.Append(factory_.CreateEdgeCurve(line));
      limits_.push_back(new KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
      limitList_.Append(limits_.back());
    }
    sizes_.Append(n);
  }

  int Diagnose(KyrSurface* other, double tolerance = 1e-3) {
    KyrConfusionSurSur* confusion =
        KyrCreateConfusion(&factory_, nullptr, planeA_, other, sizes_, pcurvesA_, pcurvesB_,
                           edgeCurves_, limitList_, tolerance, 1);
    confusion->Run();
    const int diagnosis = confusion->GetDiagnosis();
    confusion->Remove();
    return diagnosis;
  }

  KyrGeoFactory factory_;
  KyrPlane* planeA_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrRawCollint sizes_;
  KyrListPtrKyrPCurve pcurvesA_, pcurvesB_;
  KyrListPtrKyrEdgeCurve edgeCurves_;
  KyrListPtrKyrCrvLimits limitList_;
  std::vector<KyrCrvLimits*> limits_;
};

const std::vector<KyrSurParam> kSquare = {KyrSurParam(0, 0), KyrSurParam(2, 0), KyrSurParam(2, 2),
                                          KyrSurParam(0, 2)};

// Inside a square drawn on the plane z = 0: the same plane (or one within the tolerance) is
// confused with it, a parallel plane farther off or a plane at an angle through one side is not.
TEST_F(KyrConfusionSurSurTest, SquareAgainstPlanes) {
  Loop(kSquare, {1, 2});
  struct Case {
    const char* what;
    KyrPlane* other;
    int diagnosis;
  };
  const Case cases[] = {
      {"SamePlane", planeA_, KyrConfusionSurSur::kConfused},
      {"WithinTolerance",
       factory_.CreatePlane(KyrMathPoint(0, 0, 1e-4), KyrMathDirection(0, 0, 1)),
       KyrConfusionSurSur::kConfused},
      {"Apart", factory_.CreatePlane(KyrMathPoint(0, 0, 0.1), KyrMathDirection(0, 0, 1)),
       KyrConfusionSurSur::kNotConfused},
      {"AtAnAngle", factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 1)),
       KyrConfusionSurSur::kNotConfused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.other, nullptr);
    EXPECT_EQ(Diagnose(c.other), c.diagnosis);
  }
}

// A loop folded onto a line has no inside to sample; a loop whose sides do not meet is not
// closed; pieces and loop sizes that disagree are an error, and so is reading before a run.
TEST_F(KyrConfusionSurSurTest, LoopsWithoutInsideOrNotClosed) {
  Loop({KyrSurParam(0, 0), KyrSurParam(2, 0)});
  EXPECT_EQ(Diagnose(planeA_), KyrConfusionSurSur::kNoSamplingPoints);

  sizes_ = KyrRawCollint();
  pcurvesA_ = pcurvesB_ = KyrListPtrKyrPCurve();
  edgeCurves_ = KyrListPtrKyrEdgeCurve();
  limitList_ = KyrListPtrKyrCrvLimits();
  Loop(kSquare);
  // The third side moved off its neighbours.
  pcurvesA_.Replace(3, factory_.CreatePLine(planeA_, KyrSurParam(2, 3), KyrSurParam(0, 3)));
  EXPECT_EQ(Diagnose(planeA_), KyrConfusionSurSur::kNonClosedLoops);

  sizes_.Append(1);
  EXPECT_EQ(Diagnose(planeA_), KyrConfusionSurSur::kError);
  double tolerance = 0.001;
  KyrConfusionSurSur* confusion = KyrCreateConfusion(&factory_, nullptr, planeA_, planeA_, sizes_,
                                                     pcurvesA_, pcurvesB_, edgeCurves_,
                                                     limitList_, tolerance, 1);
  EXPECT_EQ(confusion->GetDiagnosis(), KyrConfusionSurSur::kError);
  confusion->Remove();
}

}  // namespace
