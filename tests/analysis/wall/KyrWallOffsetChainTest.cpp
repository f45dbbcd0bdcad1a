// The logical-offset phase of the wall test on chains of offset surfaces over a plane: the
// thickness from the offsets, signed or absolute, the chain in either direction, the twist
// check of the mapped corners, and the fillet-pair candidates behind offsets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrWallFacesAnalyzerImpl.h"
#include "analysis/KyrTestSurfaceOnPlane.h"

namespace {
// An offset of `reference` by `value` whose parameters are the reference's shifted by `shift`
// in u: the point at (u, v) is the reference's point at (u + shift, v) moved along its normal.
class TestOffsetSurface : public KyrTestSurfaceStub<KyrOffsetSurface> {
 public:
  TestOffsetSurface(KyrOrxContainer* container, KyrSurface* reference, double value,
                    double shift = 0.0)
      : KyrTestSurfaceStub<KyrOffsetSurface>(container),
        reference_(reference),
        value_(value),
        shift_(shift) {}

  KyrSurface* GetReferenceSurface() const override { return reference_; }
  double GetOffsetValue() const override { return value_; }
  KyrSurParam MapToReference(const KyrSurParam& p) const override {
    return KyrSurParam(p.GetU() + shift_, p.GetV());
  }

  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    KyrMathVector normal;
    reference_->EvalNormal(MapToReference(p), normal);
    return reference_->EvalPoint(MapToReference(p)) + normal * value_;
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    reference_->EvalFirstDerivatives(MapToReference(p), du, dv);
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    reference_->EvalSecondDerivatives(MapToReference(p), duu, duv, dvv);
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { reference_->GetLimits(limits); }
  unsigned int GetVolatileType() const override { return 0x6080004; }
  int GetStaticMemoryBytes() const override { return sizeof(TestOffsetSurface); }

 private:
  KyrSurface* reference_;
  double value_;
  double shift_;
};

// A fillet surface of a given type, laid on a plane (only its type is read).
class TestFilletSurface : public KyrTestOnPlane<KyrFilletSurface> {
 public:
  TestFilletSurface(KyrOrxContainer* container, KyrSurface* plane, int type)
      : KyrTestOnPlane<KyrFilletSurface>(container, plane), type_(type) {}
  int GetFilletType() const override { return type_; }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  unsigned int GetVolatileType() const override { return 0x6060004; }
  int GetStaticMemoryBytes() const override { return sizeof(TestFilletSurface); }

 private:
  int type_;
};

class KyrWallOffsetChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    nullReports_ = KyrOrxnullHooks::Count();
    configuration_ = new KyrSoftwareConfiguration();
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), nullReports_) << "no impossible null was met";
  }
  long nullReports_ = 0;
  std::unique_ptr<KyrWallFacesAnalyzerImpl> Make() {
    return std::make_unique<KyrWallFacesAnalyzerImpl>(&factory_, configuration_, nullptr, nullptr,
                                                      1, 1, 1, nullptr);
  }
  // A new offset surface, held by the factory as every geometry made in it.
  TestOffsetSurface* Offset(KyrSurface* reference, double value, double shift = 0.0) {
    return new TestOffsetSurface(&factory_, reference, value, shift);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrPlane* plane_ = nullptr;
  const KyrSurLimits square_{0, 0, 10, 10};
};

// An offset of the plane by 3 is a wall of 3 from either side; a chain of +2 then -0.5 sums to
// 2.5 with absolute offsets and to 1.5 with signed ones; a surface that is no offset, or a chain
// that does not reach the other surface, is none.
TEST_F(KyrWallOffsetChainTest, ThicknessFromTheChain) {
  TestOffsetSurface* three = Offset(plane_, -3.0);
  TestOffsetSurface* first = Offset(plane_, 2.0);
  TestOffsetSurface* second = Offset(first, -0.5);
  TestOffsetSurface* elsewhere = Offset(three, 1.0);
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make();
  double t = -1.0;
  EXPECT_TRUE(analyzer->LogicalOffsetChain(three, square_, plane_, square_, t));
  EXPECT_DOUBLE_EQ(t, 3.0);
  EXPECT_FALSE(analyzer->LogicalOffsetChain(plane_, square_, three, square_, t));
  EXPECT_EQ(t, 0.0) << "a plane is no offset: the chain starts from the offset side";
  EXPECT_TRUE(analyzer->LogicalOffsetChain(second, square_, plane_, square_, t));
  EXPECT_DOUBLE_EQ(t, 1.5) << "signed offsets at the newest level";
  EXPECT_FALSE(analyzer->LogicalOffsetChain(elsewhere, square_, first, square_, t));

  configuration_->SetOrxLevel("KyrWallFacesAnalyzerPilot",
                              KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter03);
  std::unique_ptr<KyrWallFacesAnalyzerImpl> older = Make();
  ASSERT_EQ(older->GetPilot().LogicalOffset(), 0);
  EXPECT_TRUE(older->LogicalOffsetChain(second, square_, plane_, square_, t));
  EXPECT_DOUBLE_EQ(t, 2.5) << "absolute offsets below the logical-offset level";
}

// With twist detection, the corners of the offset's limits carried to the reference must meet
// the other limits: a parameter shift of 20 carries [0, 10] to [20, 30], which misses them;
// without twist detection the chain alone decides.
TEST_F(KyrWallOffsetChainTest, TwistDetection_MappedCornersMustMeet) {
  TestOffsetSurface* shifted = Offset(plane_, 2.0, 20.0);
  TestOffsetSurface* nudged = Offset(plane_, 2.0, 5.0);
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make();
  ASSERT_EQ(analyzer->GetPilot().TwistDetection(), 1);
  double t = -1.0;
  EXPECT_FALSE(analyzer->LogicalOffsetChain(shifted, square_, plane_, square_, t));
  EXPECT_TRUE(analyzer->LogicalOffsetChain(nudged, square_, plane_, square_, t));
  EXPECT_DOUBLE_EQ(t, 2.0);
  const KyrSurLimits line(0, 5, 10, 5);
  EXPECT_FALSE(analyzer->LogicalOffsetChain(nudged, square_, plane_, line, t))
      << "a flat intersection has degenerate sides";

  configuration_->SetOrxLevel("KyrWallFacesAnalyzerPilot",
                              KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetRobustness_3);
  std::unique_ptr<KyrWallFacesAnalyzerImpl> older = Make();
  ASSERT_EQ(older->GetPilot().TwistDetection(), 0);
  EXPECT_TRUE(older->LogicalOffsetChain(shifted, square_, plane_, square_, t));
  EXPECT_DOUBLE_EQ(t, 2.0);
}

// The side test: a side of the parameter box is usable unless its ends and middle are one point.
TEST_F(KyrWallOffsetChainTest, SideTest) {
  EXPECT_TRUE(KyrIsSurfaceSideUsable(*plane_, KyrSurParam(0, 0), KyrSurParam(10, 0), 0.001));
  EXPECT_FALSE(KyrIsSurfaceSideUsable(*plane_, KyrSurParam(3, 4), KyrSurParam(3, 4), 0.001));
}
// Fillet-pair candidates behind offsets: the surfaces are followed to the end of their offsets;
// a fillet surface of type 3 on either side is never a candidate, two fillets always are, and a
// plane with a fillet is one; an offset that loses its reference is none.
TEST_F(KyrWallOffsetChainTest, FilletPairCandidates_BehindOffsets) {
  KyrTestBrep brep(factory_);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  const auto face = [&](double z) {
    return static_cast<KyrFace*>(
        brep.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), square)
            ->GetInterface());
  };
  KyrFace* a = face(0);
  KyrFace* b = face(5);
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make();
  EXPECT_EQ(analyzer->AreFilletPairCandidates(a, b), 1) << "two planes";
  auto* typeThree = new TestFilletSurface(&factory_, a->GetSurface(), 3);
  auto* typeOne = new TestFilletSurface(&factory_, a->GetSurface(), 1);
  struct Row {
    const char* name;
    KyrSurface* first;
    KyrSurface* second;
    int expected;
  } rows[] = {{"TwoFillets", typeOne, Offset(typeOne, 1.0), 1},
              {"FilletAndPlane", Offset(typeOne, 2.0), b->GetSurface(), 1},
              {"OffsetOfTypeThree", Offset(Offset(typeThree, 1.0), 0.5), typeOne, 0},
              {"TypeThreeAndPlane", b->GetSurface(), typeThree, 0},
              {"LostReference", Offset(nullptr, 1.0), b->GetSurface(), 0}};
  for (const Row& row : rows) {
    a->SetSurface(row.first, 1);
    b->SetSurface(row.second, 1);
    EXPECT_EQ(analyzer->AreFilletPairCandidates(a, b), row.expected) << row.name;
  }
}
// The logical filter of the quasi-offset query: the faces next to the sampled face that lie on
// offsets of the other face's surface must share one offset value. The sides of a slab 3 thick
// are put on offsets of its bottom (3 and 3.5) and of its top (-1 and -2): with the body, both
// attempts fail; with agreeing values, or without the body, the slab is a quasi-offset wall.
TEST_F(KyrWallOffsetChainTest, QuasiOffsetLogicalFilter_OffsetsOfNeighboursMustAgree) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid slab = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 3));
  const auto itf = [](KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); };
  KyrFace* bottom = itf(slab.faces[0]);
  KyrFace* top = itf(slab.faces[1]);
  const auto putSides = [&](double a, double b, double c, double d) {
    itf(slab.faces[2])->SetSurface(Offset(bottom->GetSurface(), a), 1);
    itf(slab.faces[3])->SetSurface(Offset(bottom->GetSurface(), b), 1);
    itf(slab.faces[4])->SetSurface(Offset(top->GetSurface(), c), 1);
    itf(slab.faces[5])->SetSurface(Offset(top->GetSurface(), d), 1);
  };
  const auto ask = [&](KyrBody* body, double& thickness) {
    KyrWallFacesAnalyzerImpl analyzer(&factory_, configuration_, bottom, top, 1, 1, 1, body);
    return analyzer.IsQuasiOffsetWall(thickness);
  };
  double thickness = -1.0;
  putSides(3.0, 3.5, -1.0, -2.0);
  EXPECT_EQ(ask(brep.BodyItf(), thickness), 1);
  EXPECT_EQ(thickness, 0.0);
  EXPECT_EQ(ask(nullptr, thickness), 0) << "without a body the filter does not run";
  EXPECT_DOUBLE_EQ(thickness, 3.0);
  putSides(3.0, 3.0, -1.0, -2.0);
  EXPECT_EQ(ask(brep.BodyItf(), thickness), 0) << "the first attempt passes its filter";
  putSides(3.0, 3.5, -1.0, -1.0);
  EXPECT_EQ(ask(brep.BodyItf(), thickness), 0) << "the second attempt passes its filter";
  EXPECT_DOUBLE_EQ(thickness, 3.0);

  // Offsets of a plane that is the bottom's plane in place, though another object, are offsets
  // of the bottom's surface: their disagreement fails the first attempt as well.
  auto* bottomPlane = dynamic_cast<KyrPlane*>(bottom->GetSurface());
  ASSERT_NE(bottomPlane, nullptr);
  KyrPlane* copy = factory_.CreatePlane(bottomPlane->GetOrigin(), bottomPlane->GetFirstDirection(),
                                        bottomPlane->GetSecondDirection());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(static_cast<KyrSurface*>(copy), bottom->GetSurface());
  itf(slab.faces[2])->SetSurface(Offset(copy, 3.0), 1);
  itf(slab.faces[3])->SetSurface(Offset(copy, 3.5), 1);
  itf(slab.faces[4])->SetSurface(Offset(top->GetSurface(), -1.0), 1);
  itf(slab.faces[5])->SetSurface(Offset(top->GetSurface(), -2.0), 1);
  EXPECT_EQ(ask(brep.BodyItf(), thickness), 1) << "offsets of the same plane in place";
  EXPECT_EQ(thickness, 0.0);
}

// A constant fillet of a given radius and convexity, laid on a plane.
class RadiusFillet : public KyrTestOnPlane<KyrFilletSurface> {
 public:
  RadiusFillet(KyrOrxContainer* container, KyrSurface* plane, double radius)
      : KyrTestOnPlane<KyrFilletSurface>(container, plane), radius_(radius) {}
  unsigned int GetVolatileType() const override { return 0x6060004; }
  int GetFilletType() const override { return 0; }
  bool IsConstantRadius() const override { return true; }
  double GetRadius() const override { return radius_; }
  int GetConvexity() const override { return 1; }
  int GetStaticMemoryBytes() const override { return sizeof(RadiusFillet); }

 private:
  double radius_;
};

// The fillet filter on a face F and a face S of radii rF and rS (0: a plane) at the thickness d:
// a plane against a fillet is a fillet configuration when 2d is above the radius; two small
// fillets (below 10 d) of one radius likewise; two fillets that are not both small are a wall;
// small fillets of different radii need a body to compare convexities, and without one are a
// wall.
TEST_F(KyrWallOffsetChainTest, FilterFillets_PlaneOrFilletsAgainstTheThickness) {
  struct Row {
    const char* name;
    double rF, rS, d;
    int answer;
  };
  const Row rows[] = {
      {"plane and fillet 1, d 0.8", 0, 1, 0.8, 1},
      {"plane and fillet 1, d 0.4", 0, 1, 0.4, 0},
      {"fillet 1 and plane, d 0.8", 1, 0, 0.8, 1},
      {"two fillets 1, d 0.6", 1, 1, 0.6, 1},
      {"two fillets 1, d 0.4", 1, 1, 0.4, 0},
      {"fillets 6 and 7, d 0.5", 6, 7, 0.5, 0},
      {"fillets 1 and 3 without body, d 0.5", 1, 3, 0.5, 0},
  };
  KyrTestBrep brep(factory_);
  const KyrMathPoint o;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  auto face = [&](double radius) {
    KyrPlane* plane = factory_.CreatePlane(o, x, y);
    KyrVqFace* made = brep.MakeFaceOnPlane(plane, o, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    if (radius > 0) made->SetSurface(new RadiusFillet(&factory_, plane, radius), 1);
    return static_cast<KyrFace*>(made->GetInterface());
  };
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(analyzer->FilterFillets(0, face(row.rF), face(row.rS), row.d), row.answer);
  }
}

}  // namespace
