// The box of a p-line on a surface that is neither a plane nor an elementary surface: the union of
// the boxes of the surface's patches that the p-line's rectangle of parameters meets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrPLine.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"

namespace {

// The saddle (u, v, u v) over [0, 4] x [0, 2], cut into unit patches; `boxes` says whether it
// gives the boxes of its patches.
class SaddleSurface : public KyrSurface {
 public:
  SaddleSurface(KyrOrxContainer* container, bool boxes) : KyrSurface(container), boxes_(boxes) {}

  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    return KyrMathPoint(p.GetU(), p.GetV(), p.GetU() * p.GetV());
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    du = KyrMathVector(1, 0, p.GetV());
    dv = KyrMathVector(0, 1, p.GetU());
  }
  void EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    duu = dvv = KyrMathVector();
    duv = KyrMathVector(0, 0, 1);
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = KyrSurLimits(0, 0, 4, 2); }
  bool IsClosedU() const override { return false; }
  bool IsClosedV() const override { return false; }
  KyrSurface* GetCanonicalSurface() override { return this; }
  KyrSurface* GetUnderlyingSurface() override { return this; }
  double GetParamTransformationScale() const override { return 1.0; }
  void GetNumberOfPatches(int& u, int& v) const override {
    u = 4;
    v = 2;
  }
  bool GetPatchLimits(int i, int j, KyrSurLimits& limits) const override {
    if (i < 1 || i > 4 || j < 1 || j > 2) return false;
    limits = KyrSurLimits(i - 1, j - 1, i, j);
    return true;
  }
  bool GetPatchBox(int i, int j, KyrMathBox& box) const override {
    if (!boxes_ || i < 1 || i > 4 || j < 1 || j > 2) return false;
    box = KyrMathBox(KyrMathPoint(i - 1, j - 1, (i - 1) * (j - 1)), KyrMathPoint(i, j, i * j));
    return true;
  }
  void GetPatchOfParam(const KyrSurParam& p, int& i, int& j) const override {
    i = std::clamp(static_cast<int>(std::floor(p.GetU())) + 1, 1, 4);
    j = std::clamp(static_cast<int>(std::floor(p.GetV())) + 1, 1, 2);
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  int GetStaticMemoryBytes() const override { return sizeof(SaddleSurface); }
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}

 private:
  bool boxes_;
};

void ExpectBox(const KyrMathBox& box, const KyrMathPoint& low, const KyrMathPoint& high) {
  EXPECT_EQ(box.GetLow().DistanceTo(low), 0.0);
  EXPECT_EQ(box.GetHigh().DistanceTo(high), 0.0);
}

}  // namespace

TEST(KyrPLineOnOtherSurfaceTest, Box_IsThePatchesThatItsRectangleMeets) {
  KyrGeoFactory factory;
  auto* saddle = new SaddleSurface(&factory, true);
  ForgetOwedMembersMet();
  // Along u inside the first row of patches, backwards over a part of its parameters.
  KyrPLine* along = factory.CreatePLine(saddle, KyrSurParam(2.5, 0.5), KyrSurParam(0.5, 0.5));
  ASSERT_NE(along, nullptr);
  KyrMathBox box;
  ASSERT_TRUE(along->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(0.5)), box));
  ExpectBox(box, KyrMathPoint(1, 0, 0), KyrMathPoint(3, 1, 3));
  // Across both parameters, over its whole run: every patch of the rectangle, and the box holds
  // the points of the p-line.
  KyrPLine* across = factory.CreatePLine(saddle, KyrSurParam(0.5, 1.5), KyrSurParam(3.5, 0.5));
  ASSERT_NE(across, nullptr);
  ASSERT_TRUE(across->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)), box));
  ExpectBox(box, KyrMathPoint(0, 0, 0), KyrMathPoint(4, 2, 8));
  for (int k = 0; k <= 20; ++k)
    EXPECT_TRUE(box.IsContaining(across->EvalPoint(KyrCrvParam(k / 20.0)), 0.0)) << k;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrPLineOnOtherSurfaceTest, Box_NoneWhenTheSurfaceGivesNoPatchBox) {
  KyrGeoFactory factory;
  auto* saddle = new SaddleSurface(&factory, false);
  KyrPLine* along = factory.CreatePLine(saddle, KyrSurParam(0.5, 0.5), KyrSurParam(2.5, 0.5));
  ASSERT_NE(along, nullptr);
  const KyrMathBox before(KyrMathPoint(7, 7, 7), KyrMathPoint(8, 8, 8));
  KyrMathBox box = before;
  ForgetOwedMembersMet();
  EXPECT_FALSE(along->GetBoundingBox(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)), box));
  EXPECT_TRUE(box == before);
  EXPECT_TRUE(NoOwedMemberMet());
}
