// The face analyzer on faces of the elementary surfaces, by their direct geometry: a cylinder
// face bounded by two circles and a seam, and patches of a cone, a sphere and a torus. Each
// kind gives the axis system and radii of its surface, answers no to the kinds it excludes, and
// counts as a surface of revolution. Then the fillet test on faces of fillet surfaces, under
// offsets or not.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrAnalyticOffset.h"
#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrDraftSurface.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrFilletSurface.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRevolutionSurface.h"
#include "KyrRollingBallFillet.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopTools.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr double kTwoPi = 2.0 * KyrPI;

void ExpectSame(const KyrMathVector& a, const KyrMathVector& b, double tolerance = 1e-12) {
  EXPECT_NEAR((a - b).Norm(), 0.0, tolerance);
}
void ExpectSame(const KyrMathPoint& a, const KyrMathPoint& b, double tolerance = 1e-12) {
  EXPECT_NEAR(a.DistanceTo(b), 0.0, tolerance);
}

// Builds faces on elementary surfaces in the model of a KyrTestBrep: edges whose edge curves
// run on a given 3D curve, or on the p-line of the face itself.
class SurfaceFaces {
 public:
  SurfaceFaces(KyrGeoFactory& factory, KyrTestBrep& brep) : factory_(factory), brep_(brep) {}

  // An edge on `reference` between its parameters `t0` and `t1`, from the vertex at its point
  // at `t0` to that at `t1` (one vertex for a closed edge).
  KyrVqEdge* EdgeOn(KyrCurve* reference, double t0, double t1) {
    return KyrTestEdgeOn(brep_, factory_, reference, t0, t1);
  }

  struct Use {
    KyrVqEdge* edge;
    short orientation;
    KyrPLine* pline;
  };

  // A face on `surface` with one outer loop of `uses`.
  KyrVqFace* Face(KyrSurface* surface, const std::vector<Use>& uses) {
    KyrVqBody* body = brep_.Body();
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    face->SetSurface(surface, 1);
    KyrLoop* loop = body->CreateLoop(1);
    face->AddDomain(loop, 1);
    for (const Use& use : uses)
      face->AddBoundingCell(static_cast<KyrCell*>(use.edge->GetInterface()), use.orientation, loop,
                            use.pline);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return face;
  }

  // The face of `cylinder` (about z through the origin, radius r) between the heights 0 and
  // `height`: its bottom and top circles and the seam at the angle 0, used both ways.
  KyrVqFace* CylinderFace(KyrCylinder* cylinder, double height) {
    const double r = cylinder->GetRadius();
    // The circles in the cylinder's own frame, so that their angle is the cylinder's u.
    auto* bottom = new KyrCircle(&factory_, cylinder->GetOrigin(), cylinder->GetFirstDirection(),
                                 cylinder->GetSecondDirection(), r);
    auto* top =
        new KyrCircle(&factory_, cylinder->GetOrigin() + cylinder->GetThirdDirection() * height,
                      cylinder->GetFirstDirection(), cylinder->GetSecondDirection(), r);
    KyrLine* seamLine = factory_.CreateLine(cylinder->EvalPoint(KyrSurParam(0, 0)),
                                            cylinder->EvalPoint(KyrSurParam(0, height)));
    KyrVqEdge* bottomEdge = EdgeOn(bottom, 0.0, kTwoPi);
    KyrVqEdge* topEdge = EdgeOn(top, 0.0, kTwoPi);
    KyrVqEdge* seam = EdgeOn(seamLine, 0.0, 1.0);
    // The circles run with the angle of the cylinder: the p-lines, from 0 to 1, at 1 / (2 pi).
    const KyrMapX perTurn(1.0 / kTwoPi, 0.0);
    const KyrCrvLimits turn(KyrCrvParam(0.0), KyrCrvParam(kTwoPi));
    KyrPLine* onBottom = factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(kTwoPi, 0));
    KyrPLine* onTop =
        factory_.CreatePLine(cylinder, KyrSurParam(0, height), KyrSurParam(kTwoPi, height));
    KyrPLine* seamHigh =
        factory_.CreatePLine(cylinder, KyrSurParam(kTwoPi, 0), KyrSurParam(kTwoPi, height));
    KyrPLine* seamLow = factory_.CreatePLine(cylinder, KyrSurParam(0, 0), KyrSurParam(0, height));
    EXPECT_TRUE(bottomEdge->GetCurve()->AddCurve(onBottom, perTurn, turn));
    EXPECT_TRUE(topEdge->GetCurve()->AddCurve(onTop, perTurn, turn));
    EXPECT_TRUE(seam->GetCurve()->AddCurve(seamHigh));
    EXPECT_TRUE(seam->GetCurve()->AddCurve(seamLow));
    return Face(cylinder, {{bottomEdge, 1, onBottom},
                           {seam, 1, seamHigh},
                           {topEdge, -1, onTop},
                           {seam, -1, seamLow}});
  }

  // The patch [u0, u1] x [v0, v1] of `surface`, its four sides on their own p-lines.
  KyrVqFace* Patch(KyrSurface* surface, double u0, double v0, double u1, double v1) {
    const KyrSurParam corners[4] = {KyrSurParam(u0, v0), KyrSurParam(u1, v0), KyrSurParam(u1, v1),
                                    KyrSurParam(u0, v1)};
    std::vector<Use> uses;
    for (int i = 0; i < 4; ++i) {
      KyrPLine* side = factory_.CreatePLine(surface, corners[i], corners[(i + 1) % 4]);
      uses.push_back({EdgeOn(side, 0.0, 1.0), 1, side});
    }
    return Face(surface, uses);
  }

 private:
  KyrGeoFactory& factory_;
  KyrTestBrep& brep_;
};

class KyrFaceAnalyzerCanonicalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  std::unique_ptr<KyrFaceAnalyzer> Analyze(KyrVqFace* face) {
    return std::unique_ptr<KyrFaceAnalyzer>(KyrCreateFaceAnalyzer(
        configuration_, static_cast<KyrFace*>(face->GetInterface()), 0, brep_.BodyItf()));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  SurfaceFaces faces_{factory_, brep_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrFaceAnalyzerCanonicalTest, CylinderFace_GivesItsAxisRadiusAndAxisExtent) {
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(1, 2, 3), KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0),
            KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(frame, 2.5);
  ASSERT_NE(cylinder, nullptr);
  KyrVqFace* face = faces_.CylinderFace(cylinder, 4.0);
  // The loop's box in (u, v) is the whole turn between the two heights.
  const KyrSurLimits* limits = face->Get2DBoundingBox();
  ASSERT_NE(limits, nullptr);
  EXPECT_NEAR(limits->GetLow().GetU(), 0.0, 1e-9);
  EXPECT_NEAR(limits->GetHigh().GetU(), kTwoPi, 1e-9);
  EXPECT_NEAR(limits->GetHigh().GetV(), 4.0, 1e-9);

  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(face);
  ASSERT_NE(analyzer, nullptr);
  KyrMathPoint point;
  KyrMathVector axis, first, second;
  double radius = 0.0, low = -9.0, high = -9.0;
  ASSERT_EQ(analyzer->IsCylindrical(point, axis, radius, &first, &second, &low, &high), kOk);
  ExpectSame(point, KyrMathPoint(1, 2, 3));
  ExpectSame(axis, KyrMathVector(0, 0, 1));
  ExpectSame(first, KyrMathVector(0, 1, 0));
  ExpectSame(second, KyrMathVector(-1, 0, 0));
  EXPECT_DOUBLE_EQ(radius, 2.5);
  // The heights of the face along the axis, measured from the axis origin.
  EXPECT_NEAR(low, 0.0, 1e-9);
  EXPECT_NEAR(high, 4.0, 1e-9);
  EXPECT_EQ(analyzer->IsPlanar(), kFalse);
  EXPECT_EQ(analyzer->IsSpherical(), kFalse);
  EXPECT_EQ(analyzer->IsConical(), kFalse);
  EXPECT_EQ(analyzer->IsADisk(), kFalse);
  // A cylinder is a surface of revolution about its axis, and a tabulated cylinder along it.
  KyrMathPoint revolPoint;
  KyrMathVector revolAxis, revolFirst, revolSecond;
  EXPECT_EQ(analyzer->IsRevol(revolPoint, revolAxis, &revolFirst, &revolSecond), kOk);
  ExpectSame(revolPoint, KyrMathPoint(1, 2, 3));
  ExpectSame(revolAxis, KyrMathVector(0, 0, 1));
  KyrMathVector direction;
  EXPECT_EQ(analyzer->IsTabulatedCylinder(direction), kOk);
  ExpectSame(direction, KyrMathVector(0, 0, 1));
}

// The other kinds on patches of their surfaces: what each test gives, and that the kinds the
// face is not answer no.
struct KindRow {
  const char* name;
  std::function<KyrVqFace*(KyrGeoFactory&, SurfaceFaces&)> make;
  std::function<void(KyrFaceAnalyzer&)> check;
};
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerKindTest : public KyrFaceAnalyzerCanonicalTest,
                                public ::testing::WithParamInterface<KindRow> {};

TEST_P(KyrFaceAnalyzerKindTest, DirectGeometry_GivesTheSurfaceData) {
  KyrVqFace* face = GetParam().make(factory_, faces_);
  ASSERT_NE(face, nullptr);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(face);
  ASSERT_NE(analyzer, nullptr);
  GetParam().check(*analyzer);
  EXPECT_EQ(analyzer->IsPlanar(), kFalse);
  EXPECT_EQ(analyzer->IsCylindrical(), kFalse);
  EXPECT_EQ(analyzer->IsTabulatedCylinder(), kFalse);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrFaceAnalyzerKindTest,
    ::testing::Values(
        KindRow{"Cone",
                [](KyrGeoFactory& f, SurfaceFaces& faces) -> KyrVqFace* {
                  KyrCone* cone =
                      f.CreateCone(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1), 2.0, 0.25);
                  return cone ? faces.Patch(cone, 0.5, -1.0, 2.5, 3.0) : nullptr;
                },
                [](KyrFaceAnalyzer& a) {
                  KyrMathPoint apex;
                  KyrMathVector axis, first, second;
                  double angle = 0.0, low = 0.0, high = 0.0;
                  ASSERT_EQ(a.IsConical(apex, axis, angle, &first, &second, &low, &high), kOk);
                  // The apex, not the origin of the axis system, 2 / tan 0.25 below it.
                  ExpectSame(apex, KyrMathPoint(0, 0, 1 - 2.0 / std::tan(0.25)), 1e-12);
                  ExpectSame(axis, KyrMathVector(0, 0, 1));
                  ExpectSame(first, KyrMathVector(1, 0, 0));
                  ExpectSame(second, KyrMathVector(0, 1, 0));
                  // The angle from the base plane, the complement of the half angle 0.25.
                  EXPECT_DOUBLE_EQ(angle, 0.5 * std::acos(-1.0) - 0.25);
                  // The heights of the patch's corners over the apex.
                  EXPECT_NEAR(low, 2.0 / std::tan(0.25) - 1.0, 1e-9);
                  EXPECT_NEAR(high, 2.0 / std::tan(0.25) + 3.0, 1e-9);
                  EXPECT_EQ(a.IsSpherical(), kFalse);
                  EXPECT_EQ(a.IsRevol(), kOk);
                }},
        KindRow{"Sphere",
                [](KyrGeoFactory& f, SurfaceFaces& faces) -> KyrVqFace* {
                  KyrMathAxis frame;
                  frame.Set(KyrMathPoint(3, 0, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0));
                  KyrSphere* sphere = f.CreateSphere(frame, 1.5);
                  return sphere ? faces.Patch(sphere, 0.5, -1.0, 2.0, 1.0) : nullptr;
                },
                [](KyrFaceAnalyzer& a) {
                  KyrMathPoint centre;
                  KyrMathVector first, second, third;
                  double radius = 0.0;
                  ASSERT_EQ(a.IsSpherical(centre, radius, &first, &second, &third), kOk);
                  ExpectSame(centre, KyrMathPoint(3, 0, 0));
                  EXPECT_DOUBLE_EQ(radius, 1.5);
                  ExpectSame(first, KyrMathVector(0, 0, 1));
                  ExpectSame(second, KyrMathVector(1, 0, 0));
                  ExpectSame(third, KyrMathVector(0, 1, 0));
                  EXPECT_EQ(a.IsConical(), kFalse);
                  EXPECT_EQ(a.IsToric(), kFalse);
                  // Once the face is known spherical, the current filters take it for a
                  // surface of revolution without more geometry.
                  EXPECT_EQ(a.IsRevol(), kOk);
                }},
        KindRow{"Torus",
                [](KyrGeoFactory& f, SurfaceFaces& faces) -> KyrVqFace* {
                  KyrTorus* torus =
                      f.CreateTorus(KyrMathPoint(0, 0, -2), KyrMathDirection(1, 0, 0), 6.0, 1.5);
                  return torus ? faces.Patch(torus, 1.0, 0.5, 2.0, 2.5) : nullptr;
                },
                [](KyrFaceAnalyzer& a) {
                  KyrMathPoint centre;
                  KyrMathVector axis, first, second;
                  double major = 0.0, minor = 0.0;
                  ASSERT_EQ(a.IsToric(centre, axis, major, minor, &first, &second), kOk);
                  ExpectSame(centre, KyrMathPoint(0, 0, -2));
                  ExpectSame(axis, KyrMathVector(1, 0, 0));
                  EXPECT_DOUBLE_EQ(major, 6.0);
                  EXPECT_DOUBLE_EQ(minor, 1.5);
                  EXPECT_NEAR(first.Dot(axis), 0.0, 1e-12);
                  ExpectSame(first.Cross(second), axis);
                  EXPECT_EQ(a.IsSpherical(), kFalse);
                  EXPECT_EQ(a.IsConical(), kFalse);
                  KyrMathPoint point;
                  KyrMathVector revolAxis;
                  EXPECT_EQ(a.IsRevol(point, revolAxis, nullptr, nullptr), kOk);
                  ExpectSame(revolAxis, KyrMathVector(1, 0, 0));
                }}),
    [](const ::testing::TestParamInfo<KindRow>& info) { return std::string(info.param.name); });

// ---- Fillet surfaces (the platform makes none: stand-ins laid on a plane).

class RangeLaw : public KyrLaw {
 public:
  RangeLaw(double low, double high) : low_(low), high_(high) {}
  double Eval(double t) const override { return low_ + (high_ - low_) * t; }
  double EvalFirstDerivative(double) const override { return high_ - low_; }
  void GetMinMax(double& minimum, double& maximum) const override {
    minimum = low_;
    maximum = high_;
  }
  void GetParameters(std::vector<double>& parameters) const override { parameters = {low_, high_}; }

 private:
  double low_, high_;
};

class PlaneFillet : public KyrTestOnPlane<KyrFilletSurface> {
 public:
  PlaneFillet(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestOnPlane<KyrFilletSurface>(container, plane) {}
  unsigned int GetVolatileType() const override { return 0x6060004; }
  int GetFilletType() const override { return 0; }
  bool IsConstantRadius() const override { return law_ == nullptr; }
  double GetRadius() const override { return radius_; }
  int GetConvexity() const override { return convexity_; }
  const KyrLaw* GetRadiusLaw() const override { return law_; }

  int GetNumberOfSupports() const override { return supports_[0] || supports_[1] ? 2 : 0; }
  KyrSurface* GetSupport(int index) const override {
    return index < 2 ? supports_[index] : nullptr;
  }

  double radius_ = 5.0;
  int convexity_ = 1;
  const KyrLaw* law_ = nullptr;
  KyrSurface* supports_[2] = {nullptr, nullptr};
};

class PlaneOffset : public KyrTestOnPlane<KyrOffsetSurface> {
 public:
  PlaneOffset(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* reference, double value)
      : KyrTestOnPlane<KyrOffsetSurface>(container, plane), reference_(reference), value_(value) {}
  unsigned int GetVolatileType() const override { return 0x6080004; }
  KyrSurface* GetReferenceSurface() const override { return reference_; }
  double GetOffsetValue() const override { return value_; }
  KyrSurParam MapToReference(const KyrSurParam& param) const override { return param; }

 private:
  KyrSurface* reference_;
  double value_;
};

struct FilletRow {
  const char* name;
  int convexity;
  bool variable;                // the radius follows the law [2, 7]
  std::vector<double> offsets;  // the offsets over the fillet, outermost first
  long answer;
  double radius, minimum, maximum;
};
void PrintTo(const FilletRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerFilletTest : public KyrFaceAnalyzerCanonicalTest,
                                  public ::testing::WithParamInterface<FilletRow> {};

TEST_P(KyrFaceAnalyzerFilletTest, FilletSurface_GivesItsRadiusMovedByTheOffsets) {
  const FilletRow& row = GetParam();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* fillet = new PlaneFillet(&factory_, plane);
  const RangeLaw law(2.0, 7.0);
  fillet->convexity_ = row.convexity;
  if (row.variable) fillet->law_ = &law;
  KyrSurface* surface = fillet;
  // The chain is built from the fillet outwards: the last offset listed lies on the fillet.
  for (auto it = row.offsets.rbegin(); it != row.offsets.rend(); ++it)
    surface = new PlaneOffset(&factory_, plane, surface, *it);
  KyrVqFace* face = faces_.Patch(surface, 0, 0, 1, 1);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(face);
  ASSERT_NE(analyzer, nullptr);
  double radius = -1.0, minimum = -1.0, maximum = -1.0;
  KyrListPtrKyrFace supports[2];
  EXPECT_EQ(analyzer->IsAFillet(radius, minimum, maximum, supports), row.answer);
  if (row.answer == kOk) {
    EXPECT_DOUBLE_EQ(radius, row.radius);
    EXPECT_DOUBLE_EQ(minimum, row.minimum);
    EXPECT_DOUBLE_EQ(maximum, row.maximum);
  }
  EXPECT_EQ(supports[0].Size(), 0);
  EXPECT_EQ(supports[1].Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFaceAnalyzerFilletTest,
    ::testing::Values(FilletRow{"Constant", 1, false, {}, kOk, 5.0, 0.0, 0.0},
                      FilletRow{"Variable", 1, true, {}, kOk, 0.0, 2.0, 7.0},
                      FilletRow{"UnderTwoOffsets", 1, false, {1.0, 2.0}, kOk, 2.0, 0.0, 0.0},
                      FilletRow{
                          "UnderAnOffsetAwayFromTheCentre", -1, false, {1.5}, kOk, 6.5, 0.0, 0.0},
                      FilletRow{"VariableUnderAnOffset", 1, true, {0.5}, kOk, 0.0, 1.5, 6.5},
                      // The fillet does not tell the side of its centre: the offset cannot be
                      // applied, and nothing else says it is a fillet.
                      FilletRow{"UnderAnOffsetOfUnknownSide", 0, false, {1.0}, kFalse, 0, 0, 0}),
    [](const ::testing::TestParamInfo<FilletRow>& info) { return std::string(info.param.name); });

// A face on the exact offset of a rolling-ball round: the analyzer reads the round's radius
// moved by the offset against its convexity, which must be the radius of the surface the face
// lies on (the offset's host: a cylinder about the round's spine, or a torus about its circle).
struct OffsetRoundRow {
  const char* name;
  std::function<KyrRollingBallFillet*(KyrGeoFactory&)> round;
  double value;   // the offset along the round's normal
  double radius;  // of the surface the offset lies on
};
void PrintTo(const OffsetRoundRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerOffsetRoundTest : public KyrFaceAnalyzerCanonicalTest,
                                       public ::testing::WithParamInterface<OffsetRoundRow> {};

TEST_P(KyrFaceAnalyzerOffsetRoundTest, FaceOnTheOffset_HasTheRadiusOfWhatItLiesOn) {
  const OffsetRoundRow& row = GetParam();
  KyrRollingBallFillet* round = row.round(factory_);
  ASSERT_NE(round, nullptr);
  KyrAnalyticOffset* offset = KyrAnalyticOffset::Make(factory_, round, row.value);
  ASSERT_NE(offset, nullptr);
  // The offset's host is the cylinder or torus of the radius expected.
  auto* cylinder = dynamic_cast<KyrCylinder*>(offset->GetHostSurface());
  auto* torus = dynamic_cast<KyrTorus*>(offset->GetHostSurface());
  ASSERT_TRUE(cylinder || torus);
  EXPECT_NEAR(cylinder ? cylinder->GetRadius() : torus->GetMinorRadius(), row.radius, 1e-12);
  double first = 0.0, second = 0.0;
  round->GetContactParams(first, second);
  // The section parameter is u on a cylinder host, v on a torus host.
  KyrVqFace* face = cylinder ? faces_.Patch(offset, first, 0.0, second, 1.0)
                             : faces_.Patch(offset, 0.0, first, 1.0, second);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(face);
  ASSERT_NE(analyzer, nullptr);
  double radius = -1.0;
  ASSERT_EQ(analyzer->IsAFillet(radius), kOk);
  EXPECT_NEAR(radius, row.radius, 1e-12);
}

// The round of radius 2 of the edge x = y = 10 of a box below both planes.
KyrRollingBallFillet* RoundOfABoxEdge(KyrGeoFactory& f) {
  return KyrRollingBallFillet::MakeBetweenPlanes(
      f, f.CreatePlane(KyrMathPoint(10, 0, 0), KyrMathDirection(1, 0, 0)),
      f.CreatePlane(KyrMathPoint(0, 10, 0), KyrMathDirection(0, 1, 0)), 2.0, -1, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFaceAnalyzerOffsetRoundTest,
    ::testing::Values(
        // The round's normal points away from the ball: outwards the radius grows.
        OffsetRoundRow{"BoxEdgeOutwards", &RoundOfABoxEdge, 0.5, 2.5},
        OffsetRoundRow{"BoxEdgeInwards", &RoundOfABoxEdge, -1.5, 0.5},
        // A mirror image turns the normal towards the ball: the same offset shrinks it.
        OffsetRoundRow{"MirroredBoxEdge",
                       [](KyrGeoFactory& f) -> KyrRollingBallFillet* {
                         const KyrMathTransformation mirror(
                             KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                             KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
                         KyrTransfoManager copy(mirror, &f, KyrTransfoManager::kCopyType,
                                                nullptr);
                         return dynamic_cast<KyrRollingBallFillet*>(
                             copy.ComputeImage(static_cast<KyrOrxObject*>(RoundOfABoxEdge(f))));
                       },
                       0.5, 1.5},
        OffsetRoundRow{"FootOfABoss",
                       [](KyrGeoFactory& f) {
                         return KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(
                             f, f.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)),
                             f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                              3.0),
                             1.0, 1, 1);
                       },
                       0.25, 1.25}),
    [](const ::testing::TestParamInfo<OffsetRoundRow>& info) {
      return std::string(info.param.name);
    });

// A fillet square between two squares, all in z = 0, each of the three on a plane object of its
// own; the fillet surface (of radius 5) has the right square's plane and the left one's as its
// supports.
class KyrFaceAnalyzerFilletSupportsTest : public KyrFaceAnalyzerCanonicalTest {
 protected:
  void SetUp() override {
    KyrFaceAnalyzerCanonicalTest::SetUp();
    const KyrMathPoint o;
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    KyrPlane* left = factory_.CreatePlane(o, x, y);
    middle_ = factory_.CreatePlane(o, x, y);
    KyrPlane* right = factory_.CreatePlane(o, x, y);
    leftFace_ = brep_.MakeFaceOnPlane(left, o, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    filletFace_ = brep_.MakeFaceOnPlane(middle_, o, x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    rightFace_ = brep_.MakeFaceOnPlane(right, o, x, y, {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}});
    auto* fillet = new PlaneFillet(&factory_, middle_);
    fillet->supports_[0] = right;
    fillet->supports_[1] = left;
    filletFace_->SetSurface(fillet, 1);
  }
  // The fillet test of `analyzer` answers yes, the radius 5 and, on each support, the one
  // neighbour lying there.
  void ExpectTheNeighboursOnTheSupports(KyrFaceAnalyzer& analyzer) {
    double radius = 0.0;
    KyrListPtrKyrFace supports[2];
    ASSERT_EQ(analyzer.IsAFillet(radius, supports), kOk);
    EXPECT_DOUBLE_EQ(radius, 5.0);
    ASSERT_EQ(supports[0].Size(), 1);
    ASSERT_EQ(supports[1].Size(), 1);
    EXPECT_EQ(supports[0][1], static_cast<KyrFace*>(rightFace_->GetInterface()));
    EXPECT_EQ(supports[1][1], static_cast<KyrFace*>(leftFace_->GetInterface()));
  }

  KyrPlane* middle_ = nullptr;  // the plane the middle face lies on
  KyrVqFace* leftFace_ = nullptr;
  KyrVqFace* filletFace_ = nullptr;
  KyrVqFace* rightFace_ = nullptr;
};

// The fillet's neighbours lying on its two supports are its support faces.
TEST_F(KyrFaceAnalyzerFilletSupportsTest, FilletSurface_GivesTheNeighboursOnItsSupports) {
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(filletFace_);
  ASSERT_NE(analyzer, nullptr);
  ExpectTheNeighboursOnTheSupports(*analyzer);
}

// ---- Chamfer surfaces: a procedural fillet surface whose section is a chamfer's.

class PlaneChamfer : public KyrTestOnPlane<KyrProceduralFilletSurface> {
 public:
  PlaneChamfer(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestOnPlane<KyrProceduralFilletSurface>(container, plane) {}
  bool GetSection(int& code, double& first, double& second) const override {
    if (!known_) return false;
    code = code_;
    first = first_;
    second = second_;
    return true;
  }
  bool known_ = true;
  int code_ = 3;
  double first_ = 2.0, second_ = 3.0;
};

struct ChamferRow {
  const char* name;
  bool known;
  int code;
  double first, second;
  long answer;
  int type;
  double adaptedFirst, adaptedSecond;
};
void PrintTo(const ChamferRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerChamferTest : public KyrFaceAnalyzerCanonicalTest,
                                   public ::testing::WithParamInterface<ChamferRow> {};

TEST_P(KyrFaceAnalyzerChamferTest, ChamferSurface_GivesItsAdaptedTypeAndValues) {
  const ChamferRow& row = GetParam();
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* chamfer = new PlaneChamfer(&factory_, plane);
  chamfer->known_ = row.known;
  chamfer->code_ = row.code;
  chamfer->first_ = row.first;
  chamfer->second_ = row.second;
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(chamfer, 0, 0, 1, 1));
  ASSERT_NE(analyzer, nullptr);
  int type = -1;
  double first = -1.0, second = -1.0;
  EXPECT_EQ(analyzer->IsAChamfer(type, first, second), row.answer);
  if (row.answer != kOk) return;
  EXPECT_EQ(type, row.type);
  EXPECT_DOUBLE_EQ(first, row.adaptedFirst);
  EXPECT_DOUBLE_EQ(second, row.adaptedSecond);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFaceAnalyzerChamferTest,
    ::testing::Values(
        ChamferRow{"TwoDistances", true, 3, 2.0, 3.0, kOk, 0, 2.0, 3.0},
        ChamferRow{"DistanceAndAngle", true, 4, 2.0, 0.5, kOk, 2, 2.0, 0.5 * 180.0 / KyrPI},
        ChamferRow{"OtherDistanceAndAngle", true, 7, 1.0, 0.25, kOk, 6, 1.0, 0.25 * 180.0 / KyrPI},
        ChamferRow{"OtherCodeKept", true, 5, 1.0, 2.0, kOk, 5, 1.0, 2.0},
        ChamferRow{"SectionOfAFillet", true, 2, 1.0, 1.0, kFalse, 0, 0, 0},
        ChamferRow{"SectionNotTold", false, 3, 1.0, 1.0, kFalse, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ChamferRow>& info) { return std::string(info.param.name); });

// A chamfer of code 31 gives its approximate values when it has them, which replace its section
// before the adaptation; without them its section is adapted as it stands (31 becomes 8).
TEST_F(KyrFaceAnalyzerCanonicalTest, ChamferOfCode31_TakesItsApproximateValues) {
  class Approximated : public PlaneChamfer {
   public:
    using PlaneChamfer::PlaneChamfer;
    bool GetApproximateValues(int& code, double& first, double& second) const override {
      if (!approximated_) return false;
      code = 4;
      first = 1.5;
      second = 0.5;
      return true;
    }
    bool approximated_ = true;
  };
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  for (bool approximated : {true, false}) {
    SCOPED_TRACE(approximated ? "approximated" : "not approximated");
    auto* chamfer = new Approximated(&factory_, plane);
    chamfer->code_ = 31;
    chamfer->approximated_ = approximated;
    std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(chamfer, 0, 0, 1, 1));
    ASSERT_NE(analyzer, nullptr);
    int type = -1;
    double first = -1.0, second = -1.0;
    ASSERT_EQ(analyzer->IsAChamfer(type, first, second), kOk);
    EXPECT_EQ(type, approximated ? 2 : 8);
    EXPECT_DOUBLE_EQ(first, approximated ? 1.5 : 2.0);
    EXPECT_DOUBLE_EQ(second, approximated ? 0.5 * 180.0 / KyrPI : 3.0);
  }
}

// The middle square on a chamfer surface instead, with the right square's plane on its side 0
// and the left one's on its side 1: asked for its supports, the chamfer test gives the neighbour
// lying on each.
TEST_F(KyrFaceAnalyzerFilletSupportsTest, ChamferSurface_GivesTheNeighboursOnItsSupports) {
  class Supported : public PlaneChamfer {
   public:
    using PlaneChamfer::PlaneChamfer;
    KyrSurface* GetSupportSurface(int side) const override {
      return side == 0 || side == 1 ? supports_[side] : nullptr;
    }
    KyrSurface* supports_[2] = {nullptr, nullptr};
  };
  auto* chamfer = new Supported(&factory_, middle_);
  chamfer->supports_[0] = rightFace_->GetSurface();
  chamfer->supports_[1] = leftFace_->GetSurface();
  filletFace_->SetSurface(chamfer, 1);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(filletFace_);
  ASSERT_NE(analyzer, nullptr);
  int type = -1;
  double first = -1.0, second = -1.0;
  KyrListPtrKyrFace supports[2];
  ASSERT_EQ(analyzer->IsAChamfer(type, first, second, supports), kOk);
  EXPECT_EQ(type, 0);
  ASSERT_EQ(supports[0].Size(), 1);
  ASSERT_EQ(supports[1].Size(), 1);
  EXPECT_EQ(supports[0][1], static_cast<KyrFace*>(rightFace_->GetInterface()));
  EXPECT_EQ(supports[1][1], static_cast<KyrFace*>(leftFace_->GetInterface()));
}

// ---- Surfaces that other kernels make: of revolution, tabulated.

class PlaneRevolution : public KyrTestOnPlane<KyrRevolutionSurface> {
 public:
  PlaneRevolution(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestOnPlane<KyrRevolutionSurface>(container, plane) {
    axis_.Set(KyrMathPoint(1, 1, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, -1),
              KyrMathVector(0, 1, 0));
  }
  void GetAxisSystem(KyrMathAxis& axis) const override { axis = axis_; }
  KyrMathAxis axis_;
};

class PlaneSweep : public KyrTestOnPlane<KyrTabulatedCylinder> {
 public:
  using KyrTestOnPlane<KyrTabulatedCylinder>::KyrTestOnPlane;
  void GetDirection(KyrMathVector& direction) const override { direction = KyrMathVector(0, 2, 0); }
};

// A surface answering an elementary type without being of its class.
class Impostor : public KyrTestOnPlane<KyrSurface> {
 public:
  Impostor(KyrOrxContainer* container, KyrSurface* plane, unsigned type)
      : KyrTestOnPlane<KyrSurface>(container, plane), type_(type) {}
  unsigned int GetVolatileType() const override { return type_; }
  unsigned type_;
};

TEST_F(KyrFaceAnalyzerCanonicalTest, SurfaceOfRevolution_GivesItsAxisDirectlyAndUnderOffsets) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* revolution = new PlaneRevolution(&factory_, plane);
  auto* inner = new PlaneOffset(&factory_, plane, revolution, 1.0);
  auto* outer = new PlaneOffset(&factory_, plane, inner, 2.0);
  for (KyrSurface* surface : std::vector<KyrSurface*>{revolution, outer}) {
    SCOPED_TRACE(surface == revolution ? "direct" : "under two offsets");
    std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(surface, 0, 0, 1, 1));
    ASSERT_NE(analyzer, nullptr);
    KyrMathPoint point;
    KyrMathVector axis, first, second;
    ASSERT_EQ(analyzer->IsRevol(point, axis, &first, &second), kOk);
    ExpectSame(point, KyrMathPoint(1, 1, 0));
    ExpectSame(axis, KyrMathVector(0, 1, 0));
    ExpectSame(first, KyrMathVector(1, 0, 0));
    ExpectSame(second, KyrMathVector(0, 0, -1));
  }
  // An offset of a plane is no surface of revolution.
  auto* flat = new PlaneOffset(&factory_, plane, plane, 1.0);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(flat, 0, 0, 1, 1));
  ASSERT_NE(analyzer, nullptr);
  EXPECT_EQ(analyzer->IsRevol(), kFalse);
}

TEST_F(KyrFaceAnalyzerCanonicalTest, TabulatedCylinder_GivesItsSweepDirection) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  std::unique_ptr<KyrFaceAnalyzer> analyzer =
      Analyze(faces_.Patch(new PlaneSweep(&factory_, plane), 0, 0, 1, 1));
  ASSERT_NE(analyzer, nullptr);
  KyrMathVector direction;
  ASSERT_EQ(analyzer->IsTabulatedCylinder(direction), kOk);
  ExpectSame(direction, KyrMathVector(0, 2, 0));
  EXPECT_EQ(analyzer->IsRevol(), kFalse);
}

// A surface that answers an elementary type but gives none of its queries fails the test of
// that type.
struct ImpostorRow {
  const char* name;
  unsigned type;
  std::function<long(KyrFaceAnalyzer&)> ask;
};
void PrintTo(const ImpostorRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerImpostorTest : public KyrFaceAnalyzerCanonicalTest,
                                    public ::testing::WithParamInterface<ImpostorRow> {};

TEST_P(KyrFaceAnalyzerImpostorTest, SurfaceOfTheTypeWithoutItsQueries_Fails) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* impostor = new Impostor(&factory_, plane, GetParam().type);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(impostor, 0, 0, 1, 1));
  ASSERT_NE(analyzer, nullptr);
  EXPECT_EQ(GetParam().ask(*analyzer), static_cast<long>(0x80004005L));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFaceAnalyzerImpostorTest,
    ::testing::Values(
        ImpostorRow{"Cylinder", 0x6051005, [](KyrFaceAnalyzer& a) { return a.IsCylindrical(); }},
        ImpostorRow{"Cone", 0x6053005, [](KyrFaceAnalyzer& a) { return a.IsConical(); }},
        ImpostorRow{"Sphere", 0x6052005, [](KyrFaceAnalyzer& a) { return a.IsSpherical(); }},
        ImpostorRow{"Torus", 0x6054005, [](KyrFaceAnalyzer& a) { return a.IsToric(); }}),
    [](const ::testing::TestParamInfo<ImpostorRow>& info) { return std::string(info.param.name); });
// ---- Draft surfaces: a draft over an underlying surface, telling its definition.

class PlaneDraft : public KyrTestOnPlane<KyrDraftSurface> {
 public:
  PlaneDraft(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* underlying)
      : KyrTestOnPlane<KyrDraftSurface>(container, plane), underlying_(underlying) {}
  KyrSurface* GetUnderlyingSurface() override { return underlying_; }
  KyrDraftDefinition* NewDraftDefinition() const override {
    return known_ ? new KyrDraftDefinition{KyrMathVector(0, 0, 3), -30.0} : nullptr;
  }
  KyrSurface* underlying_;
  bool known_ = true;
};

TEST_F(KyrFaceAnalyzerCanonicalTest, DraftSurface_GivesItsPullingDirectionAndPositiveAngle) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(cylinder, nullptr);
  struct Row {
    const char* name;
    KyrSurface* underlying;
    bool known;
    long answer;
  };
  for (const Row& row :
       {Row{"over a cylinder", cylinder, true, kOk}, Row{"over a plane", plane, true, kFalse},
        Row{"without its definition", cylinder, false, kFalse}}) {
    SCOPED_TRACE(row.name);
    auto* draft = new PlaneDraft(&factory_, plane, row.underlying);
    draft->known_ = row.known;
    std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(draft, 0, 0, 1, 1));
    ASSERT_NE(analyzer, nullptr);
    double angle = -1.0;
    KyrMathDirection direction;
    KyrListPtrKyrCell cells;
    ASSERT_EQ(analyzer->IsADraft(angle, direction, cells), row.answer);
    if (row.answer != kOk) continue;
    EXPECT_NEAR(angle, KyrPI / 6.0, 1e-12);
    ExpectSame(direction.GetVector(), KyrMathVector(0, 0, 1));
    EXPECT_EQ(cells.Size(), 0);
  }
}

// The axis-extent outputs of the full cylinder and cone tests are written during that call only:
// later queries on the same analyzer, whether they answer yes or no, leave them as they are.
TEST_F(KyrFaceAnalyzerCanonicalTest, AxisExtentOutputs_WrittenOnlyDuringTheirCall) {
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
            KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(frame, 1.0);
  ASSERT_NE(cylinder, nullptr);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.CylinderFace(cylinder, 2.0));
  ASSERT_NE(analyzer, nullptr);
  KyrMathPoint point;
  KyrMathVector axis, first, second;
  double radius = 0.0, angle = 0.0, low = -9.0, high = -9.0;
  // A full cone test that answers no writes nothing through its extent outputs.
  EXPECT_EQ(analyzer->IsConical(point, axis, angle, &first, &second, &low, &high), kFalse);
  ASSERT_EQ(analyzer->IsCylindrical(point, axis, radius, &first, &second, &low, &high), kOk);
  EXPECT_NEAR(low, 0.0, 1e-9);
  EXPECT_NEAR(high, 2.0, 1e-9);
  low = high = -9.0;
  EXPECT_EQ(analyzer->IsCylindrical(), kOk);
  EXPECT_EQ(analyzer->IsConical(), kFalse);
  EXPECT_EQ(analyzer->IsRevol(), kOk);
  EXPECT_EQ(low, -9.0);
  EXPECT_EQ(high, -9.0);
}

// Two successive fillet tests with support faces on one analyzer both deliver the supports.
TEST_F(KyrFaceAnalyzerFilletSupportsTest, FilletSupports_DeliveredAtEachCall) {
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(filletFace_);
  ASSERT_NE(analyzer, nullptr);
  for (int call = 1; call <= 2; ++call) {
    SCOPED_TRACE(call);
    ExpectTheNeighboursOnTheSupports(*analyzer);
  }
}

struct DiskRow {
  const char* name;
  std::vector<double> radii;  // the circles of the border, one loop each, in border order
  double radius;              // the disk's radius
};
void PrintTo(const DiskRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerDiskTest : public KyrFaceAnalyzerCanonicalTest,
                                public ::testing::WithParamInterface<DiskRow> {};

// A planar face bounded by circles about one centre is a disk about that centre; each circle met
// after the first takes the radius halfway from the one found so far, which is no mean radius
// beyond two circles.
TEST_P(KyrFaceAnalyzerDiskTest, ConcentricCircles_RadiusHalvedAtEachCircle) {
  const DiskRow& row = GetParam();
  const KyrMathPoint centre(1, 2, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), x, y);
  ASSERT_NE(plane, nullptr);
  KyrVqBody* body = brep_.Body();
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  face->SetSurface(plane, 1);
  // The boundary meets the loops of this face from the last one added: add them backward.
  for (auto it = row.radii.rbegin(); it != row.radii.rend(); ++it) {
    const double r = *it;
    auto* circle = new KyrCircle(&factory_, centre, x, y, r);
    KyrVqEdge* edge = faces_.EdgeOn(circle, 0.0, kTwoPi);
    KyrPCircle* onPlane = factory_.CreatePCircle(plane, KyrSurParam(1, 2),
                                                 KyrMathVector2D(r, 0), KyrMathVector2D(0, r));
    ASSERT_NE(onPlane, nullptr);
    EXPECT_TRUE(edge->GetCurve()->AddCurve(onPlane));
    KyrLoop* loop = body->CreateLoop(1);
    face->AddDomain(loop, 1);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, onPlane);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  }
  // The circles are met along the border in the order of the rows.
  KyrListPtrKyrCell faceList, border, borderFaces;
  faceList.Append(static_cast<KyrCell*>(face->GetInterface()));
  KyrTopTools::GetBorderEdges(faceList, border, borderFaces);
  ASSERT_EQ(border.Size(), static_cast<int>(row.radii.size()));
  for (int i = 1; i <= border.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(border[i]);
    ASSERT_NE(edge, nullptr);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(start->GetMathPoint().DistanceTo(centre), row.radii[i - 1], 1e-9) << i;
  }
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(face);
  ASSERT_NE(analyzer, nullptr);
  KyrMathPoint found;
  double radius = 0.0;
  ASSERT_EQ(analyzer->IsADisk(found, radius), kOk);
  ExpectSame(found, centre, 1e-9);
  EXPECT_NEAR(radius, row.radius, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFaceAnalyzerDiskTest,
    ::testing::Values(DiskRow{"one_circle", {10}, 10}, DiskRow{"two_circles", {10, 20}, 15},
                      DiskRow{"three_circles", {10, 20, 40}, 27.5}),
    [](const ::testing::TestParamInfo<DiskRow>& info) { return std::string(info.param.name); });

// Below the level of the offset radius a variable fillet surface stores no radius: the test
// answers yes without a fillet result, so the outputs keep the zeros they were cleared to.
TEST_F(KyrFaceAnalyzerCanonicalTest, VariableFilletBelowTheOffsetRadiusLevel_YesWithoutRadius) {
  configuration_->SetOrxLevel("KyrFaceAnalyzerImpl::NewFilters",
                              KyrOrxVersionLevel_FaceAnalyzer_OffsetRadius - 1);
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* fillet = new PlaneFillet(&factory_, plane);
  const RangeLaw law(2.0, 7.0);
  fillet->convexity_ = 1;
  fillet->law_ = &law;
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(fillet, 0, 0, 1, 1));
  ASSERT_NE(analyzer, nullptr);
  double radius = -1.0, minimum = -1.0, maximum = -1.0;
  KyrListPtrKyrFace supports[2];
  EXPECT_EQ(analyzer->IsAFillet(radius, minimum, maximum, supports), kOk);
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(minimum, 0.0);
  EXPECT_EQ(maximum, 0.0);
}

// A fillet surface whose supports carry no neighbour face of the fillet face gives no supports:
// the analyzer, made without surface recognition, switches it on and tries it after setting the
// fillet result back to no (the constant radius of the surface alone would have answered yes).
TEST_F(KyrFaceAnalyzerCanonicalTest, FilletSupportsWithoutNeighbours_SwitchRecognitionOn) {
  const KyrMathPoint o;
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrPlane* middle = factory_.CreatePlane(o, x, y);
  KyrVqFace* filletFace =
      brep_.MakeFaceOnPlane(middle, o, x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  auto* fillet = new PlaneFillet(&factory_, middle);
  fillet->supports_[0] = factory_.CreatePlane(o, x, y);  // no face lies on either
  fillet->supports_[1] = factory_.CreatePlane(o, x, y);
  filletFace->SetSurface(fillet, 1);
  KyrFaceAnalyzerImpl analyzer(configuration_, static_cast<KyrFace*>(filletFace->GetInterface()),
                               0, brep_.BodyItf());
  ASSERT_FALSE(analyzer.UsesRecognition());
  double radius = -1.0;
  KyrListPtrKyrFace supports[2];
  // Recognition finds no fillet in the flat patch: the answer is no.
  EXPECT_EQ(analyzer.IsAFillet(radius, supports), kFalse);
  EXPECT_TRUE(analyzer.UsesRecognition());
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(supports[0].Size(), 0);
  EXPECT_EQ(supports[1].Size(), 0);
}

// Below the level of the approximate chamfer values a chamfer of code 31 keeps its exact
// section, even when it could give approximate values.
TEST_F(KyrFaceAnalyzerCanonicalTest, ChamferOfCode31BelowTheApproximationLevel_KeepsItsSection) {
  class Approximated : public PlaneChamfer {
   public:
    using PlaneChamfer::PlaneChamfer;
    bool GetApproximateValues(int& code, double& first, double& second) const override {
      code = 4;
      first = 1.5;
      second = 0.5;
      return true;
    }
  };
  configuration_->SetOrxLevel("IsAChamfer_Private",
                              KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2 - 1);
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  auto* chamfer = new Approximated(&factory_, plane);
  chamfer->code_ = 31;
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(chamfer, 0, 0, 1, 1));
  ASSERT_NE(analyzer, nullptr);
  int type = -1;
  double first = -1.0, second = -1.0;
  ASSERT_EQ(analyzer->IsAChamfer(type, first, second), kOk);
  EXPECT_EQ(type, 8);
  EXPECT_DOUBLE_EQ(first, 2.0);
  EXPECT_DOUBLE_EQ(second, 3.0);
}

// A draft found on the surface is answered again, with the same outputs, at the second asking.
TEST_F(KyrFaceAnalyzerCanonicalTest, DraftAskedTwice_AnswersYesAgain) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
  ASSERT_NE(cylinder, nullptr);
  auto* draft = new PlaneDraft(&factory_, plane, cylinder);
  std::unique_ptr<KyrFaceAnalyzer> analyzer = Analyze(faces_.Patch(draft, 0, 0, 1, 1));
  ASSERT_NE(analyzer, nullptr);
  for (int call = 1; call <= 2; ++call) {
    SCOPED_TRACE(call);
    double angle = -1.0;
    KyrMathDirection direction;
    KyrListPtrKyrCell cells;
    ASSERT_EQ(analyzer->IsADraft(angle, direction, cells), kOk);
    EXPECT_NEAR(angle, KyrPI / 6.0, 1e-12);
    ExpectSame(direction.GetVector(), KyrMathVector(0, 0, 1));
  }
  EXPECT_EQ(analyzer->IsADraft(), kOk);
}

// The comparisons of two analyzers on faces of cylinders and cones: `make(0)` gives this
// analyzer's face, `make(1)` the other's.
struct CompareRow {
  const char* name;
  std::function<KyrVqFace*(KyrGeoFactory&, SurfaceFaces&, int)> make;
  long concentric, equalRadius, confused;
};
void PrintTo(const CompareRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerCompareTest : public KyrFaceAnalyzerCanonicalTest,
                                   public ::testing::WithParamInterface<CompareRow> {};

TEST_P(KyrFaceAnalyzerCompareTest, TwoFaces_ConcentricEqualRadiusConfused) {
  const CompareRow& row = GetParam();
  KyrVqFace* mine = row.make(factory_, faces_, 0);
  KyrVqFace* theirs = row.make(factory_, faces_, 1);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  std::unique_ptr<KyrFaceAnalyzer> self = Analyze(mine);
  std::unique_ptr<KyrFaceAnalyzer> other = Analyze(theirs);
  ASSERT_NE(self, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(self->IsConcentric(other.get()), row.concentric);
  EXPECT_EQ(self->HasEqualRadius(other.get()), row.equalRadius);
  EXPECT_EQ(self->IsConfused(other.get()), row.confused);
}

KyrVqFace* CylinderAbout(KyrGeoFactory& f, SurfaceFaces& faces, const KyrMathPoint& point,
                         const KyrMathDirection& axis, double radius) {
  KyrCylinder* cylinder = f.CreateCylinder(point, axis, radius);
  return cylinder ? faces.CylinderFace(cylinder, 3.0) : nullptr;
}
KyrVqFace* ConeAboutZ(KyrGeoFactory& f, SurfaceFaces& faces) {
  KyrCone* cone = f.CreateCone(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1), 2.0, 0.25);
  return cone ? faces.Patch(cone, 0.5, -1.0, 2.5, 3.0) : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFaceAnalyzerCompareTest,
    ::testing::Values(
        CompareRow{"CoaxialCylindersOfRadii5And8",
                   [](KyrGeoFactory& f, SurfaceFaces& faces, int which) {
                     return CylinderAbout(f, faces, KyrMathPoint(), KyrMathDirection(0, 0, 1),
                                          which == 0 ? 5.0 : 8.0);
                   },
                   kOk, kFalse, kFalse},
        CompareRow{"CylindersOnOneLineOfOppositeAxes",
                   [](KyrGeoFactory& f, SurfaceFaces& faces, int which) {
                     return CylinderAbout(f, faces, KyrMathPoint(0, 0, which == 0 ? 0 : 3),
                                          KyrMathDirection(0, 0, which == 0 ? 1 : -1), 5.0);
                   },
                   kOk, kOk, kOk},
        CompareRow{"ParallelCylindersApart",
                   [](KyrGeoFactory& f, SurfaceFaces& faces, int which) {
                     return CylinderAbout(f, faces, KyrMathPoint(which == 0 ? 0 : 3, 0, 0),
                                          KyrMathDirection(0, 0, 1), 5.0);
                   },
                   kFalse, kOk, kFalse},
        CompareRow{"CylinderAgainstAConeOnItsAxis",
                   [](KyrGeoFactory& f, SurfaceFaces& faces, int which) {
                     return which == 0 ? CylinderAbout(f, faces, KyrMathPoint(),
                                                       KyrMathDirection(0, 0, 1), 5.0)
                                       : ConeAboutZ(f, faces);
                   },
                   kOk, kFalse, kFalse},
        CompareRow{"ConeAgainstACylinderOnItsAxis",
                   [](KyrGeoFactory& f, SurfaceFaces& faces, int which) {
                     return which == 0 ? ConeAboutZ(f, faces)
                                       : CylinderAbout(f, faces, KyrMathPoint(),
                                                       KyrMathDirection(0, 0, 1), 5.0);
                   },
                   kOk, kFalse, kFalse}),
    [](const ::testing::TestParamInfo<CompareRow>& info) { return std::string(info.param.name); });

// Two variable fillets have radius 0: the fillet step of the radius comparison leaves the answer
// no, while two constant fillets of one radius have equal radii.
TEST_F(KyrFaceAnalyzerCanonicalTest, HasEqualRadius_VariableFilletsNeverEqual) {
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  const RangeLaw law(2.0, 7.0);
  for (bool variable : {true, false}) {
    SCOPED_TRACE(variable ? "variable" : "constant");
    std::unique_ptr<KyrFaceAnalyzer> analyzers[2];
    for (auto& analyzer : analyzers) {
      auto* fillet = new PlaneFillet(&factory_, plane);
      fillet->convexity_ = 1;
      if (variable) fillet->law_ = &law;
      analyzer = Analyze(faces_.Patch(fillet, 0, 0, 1, 1));
      ASSERT_NE(analyzer, nullptr);
      ASSERT_EQ(analyzer->IsAFillet(), kOk);
    }
    EXPECT_EQ(analyzers[0]->HasEqualRadius(analyzers[1].get()), variable ? kFalse : kOk);
  }
}

}  // namespace
