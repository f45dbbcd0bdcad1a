// The coupling of two projected points: images on one edge curve are joined along it, images on
// a plane, a cylinder or a surface of another kind by a new p-line of the surface (a segment; an
// arc, a meridian or a helix the short way round; the straight way in (u, v)); images at one
// place meet without curve; an image on another curve off the main edge curve is not coupled.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCouplingProjectionOnSurface.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoOperatorsError.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"

namespace {

class KyrCouplingProjectionOnSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // The carriers of the two projected points: two parallel segments above the z = 0 plane.
    carrierA_ = MakeSegment(factory_, KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
    carrierB_ = MakeSegment(factory_, KyrMathPoint(0, 1, 1), KyrMathPoint(1, 1, 1));
    pointA_ = At(carrierA_, 0.5);
    pointB_ = At(carrierB_, 0.5);
  }

  KyrPointOnEdgeCurve* At(const KyrTestSegment& segment, double t) {
    return factory_.CreatePointOnEdgeCurve(segment.line, KyrCrvParam(t), segment.edgeCurve);
  }

  // The operator on a surface between the images `p` and `q`, with the carriers' limits set.
  KyrCouplingProjectionOnSurface* OnSurface(KyrSurface* surface, const KyrMathPoint& p,
                                            const KyrMathPoint& q) {
    KyrCouplingProjectionOnSurface* op =
        KyrCreateCouplingProjectionOnSurface(&factory_, nullptr, carrierA_.edgeCurve, pointA_,
                                             carrierB_.edgeCurve, pointB_, surface, p, q, nullptr);
    op->SetLimits(1, carrierA_.start, carrierA_.end);
    op->SetLimits(2, carrierB_.end, carrierB_.start);
    op->SetPosageMode(0);
    return op;
  }

  // Expects a coupling curve on `surface` from `p` to `q` along its own p-curve, whose middle
  // is `middle`.
  static void ExpectPath(KyrCouplingProjectionOnSurface* op, KyrSurface* surface,
                         const KyrMathPoint& p, const KyrMathPoint& q, const KyrMathPoint& middle) {
    ASSERT_TRUE(op->GetCoupling());
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    KyrEdgeCurve* curve = op->GetEdgeCurve(start, end);
    ASSERT_TRUE(curve && start && end);
    ExpectNearPoint(start->GetMathPoint(), p);
    ExpectNearPoint(end->GetMathPoint(), q);
    KyrPCurve* pcurve = op->GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetSurface(), surface);
    EXPECT_EQ(curve->GetOrientation(pcurve), 1);
    KyrCrvParam s, e;
    ASSERT_TRUE(start->GetParam(curve, s) && end->GetParam(curve, e));
    ExpectNearPoint(curve->EvalPoint(KyrCrvParam(0.5 * (s.GetParam() + e.GetParam()))), middle);
  }

  KyrGeoFactory factory_;
  KyrTestSegment carrierA_, carrierB_;
  KyrPointOnEdgeCurve* pointA_ = nullptr;
  KyrPointOnEdgeCurve* pointB_ = nullptr;
};

// Images on an edge curve (the segment from (0,0,0) to (1,0,0), limited to [0.1, 0.9]).
TEST_F(KyrCouplingProjectionOnSurfaceTest, OnAnEdge_JoinedAlongTheMainCurve) {
  struct Row {
    const char* name;
    double ta, tb;     // the images' parameters on the main curve
    bool onOtherLine;  // the image of b is a point of another edge curve of the same line
    bool coupled, curve;
  };
  const Row rows[] = {
      {"Apart", 0.2, 0.7, false, true, true},
      {"ApartSecondOnAnotherCurve", 0.7, 0.2, true, true, true},
      {"AtOnePlace", 0.4, 0.4, false, true, false},
      {"OneOutsideTheLimits", 0.2, 0.95, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrTestSegment main = MakeSegment(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    const KyrTestSegment other =
        MakeSegment(factory_, KyrMathPoint(-1, 0, 0), KyrMathPoint(3, 0, 0));
    KyrPointOnEdgeCurve* imageA = At(main, row.ta);
    // The same place on the other curve: x = tb, that is (tb + 1) / 4 there.
    KyrPointOnEdgeCurve* imageB =
        row.onOtherLine ? At(other, (row.tb + 1.0) / 4.0) : At(main, row.tb);
    KyrCouplingProjectionOnSurface* op = KyrCreateCouplingProjectionOnSurface(
        &factory_, nullptr, carrierA_.edgeCurve, pointA_, carrierB_.edgeCurve, pointB_, imageA,
        nullptr, imageB, nullptr, KyrTopSharpness{}, nullptr, main.edgeCurve);
    op->SetLimits(0, At(main, 0.9), At(main, 0.1));
    op->SetLimits(1, carrierA_.start, carrierA_.end);
    op->SetLimits(2, carrierB_.start, carrierB_.end);
    op->SetGap1(pointA_, pointB_);
    op->SetPosageMode(0);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    KyrEdgeCurve* curve = op->GetEdgeCurve(start, end);
    EXPECT_EQ(curve != nullptr, row.curve);
    EXPECT_EQ(op->GetPCurve(), nullptr);
    if (curve) {
      EXPECT_EQ(curve, main.edgeCurve);
      EXPECT_EQ(start, imageA);
      ASSERT_NE(end, nullptr);
      KyrCrvParam onMain;
      ASSERT_TRUE(end->GetParam(main.edgeCurve, onMain)) << "the end lies on the main curve";
      EXPECT_NEAR(onMain.GetParam(), row.tb, 1e-9);
    } else {
      EXPECT_EQ(start, nullptr);
      EXPECT_EQ(end, nullptr);
    }
    op->Remove();
  }
}

// The points of the carriers bound the coupling too; the first reading needs a run.
TEST_F(KyrCouplingProjectionOnSurfaceTest, CarrierPointOutsideItsLimits_NotCoupled) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrCouplingProjectionOnSurface* op =
      OnSurface(plane, KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0));
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetCoupling(); }), KyrGeoOperatorsError::kNotRun);
  op->SetLimits(2, At(carrierB_, 0.6), At(carrierB_, 0.9));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_FALSE(op->GetCoupling());
  op->Remove();
  // A limit on the main curve, which the form on a surface has not, or a point off its curve.
  op = OnSurface(plane, KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0));
  EXPECT_EQ(GeoOpsErrorOf([&] { op->SetLimits(0, carrierA_.start, carrierA_.end); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->SetLimits(1, carrierB_.start, carrierB_.end); }),
            KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}

// A main edge curve on an arc of the unit circle about z, limited to the angles [0.5, 2.5]; the
// image of b on another circle of the same place whose angle 0 lies a quarter turn further. Its
// parameter is read on the main curve; outside the limits it is not coupled.
TEST_F(KyrCouplingProjectionOnSurfaceTest, OnACurvedEdge_SecondOnAnotherCurveOfItsCircle) {
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0);
  KyrCircle* turned = new KyrCircle(&factory_, KyrMathPoint(), KyrMathVector(0, 1, 0),
                                    KyrMathVector(-1, 0, 0), 1.0);
  ASSERT_NE(circle, nullptr);
  KyrEdgeCurve* main = factory_.CreateEdgeCurve(circle);
  KyrEdgeCurve* other = factory_.CreateEdgeCurve(turned);
  ASSERT_TRUE(main && other);
  constexpr double kQuarter = 0.5 * std::numbers::pi;
  struct Row {
    const char* name;
    double angleB;  // the angle of b's image about z
    bool coupled;
  };
  const Row rows[] = {{"InsideTheLimits", 2.0, true}, {"OutsideTheLimits", 3.0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPointOnEdgeCurve* imageA = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(1.0), main);
    KyrPointOnEdgeCurve* imageB =
        factory_.CreatePointOnEdgeCurve(turned, KyrCrvParam(row.angleB - kQuarter), other);
    KyrCouplingProjectionOnSurface* op = KyrCreateCouplingProjectionOnSurface(
        &factory_, nullptr, carrierA_.edgeCurve, pointA_, carrierB_.edgeCurve, pointB_, imageA,
        nullptr, imageB, nullptr, KyrTopSharpness{}, nullptr, main);
    op->SetLimits(0, factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(2.5), main),
                  factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.5), main));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    KyrEdgeCurve* curve = op->GetEdgeCurve(start, end);
    EXPECT_EQ(curve, row.coupled ? main : nullptr);
    if (curve) {
      EXPECT_EQ(start, imageA);
      KyrCrvParam onMain;
      ASSERT_TRUE(end && end->GetParam(main, onMain));
      EXPECT_NEAR(onMain.GetParam(), row.angleB, 1e-9);
    }
    op->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Images on a plane: a segment between them; at one place they meet; off the plane, apart.
TEST_F(KyrCouplingProjectionOnSurfaceTest, OnAPlane_ASegmentBetweenTheImages) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const KyrMathPoint p(0.2, 0.1, 0), q(0.6, 0.9, 0);
  KyrCouplingProjectionOnSurface* op = OnSurface(plane, p, q);
  ASSERT_EQ(op->Run(), 0);
  ExpectPath(op, plane, p, q, KyrMathPoint(0.4, 0.5, 0));
  op->Remove();

  op = OnSurface(plane, p, KyrMathPoint(0.2, 0.1, 1e-12));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->GetCoupling());
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  EXPECT_EQ(op->GetEdgeCurve(start, end), nullptr);
  op->Remove();

  op = OnSurface(plane, p, KyrMathPoint(0.6, 0.9, 0.1));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_FALSE(op->GetCoupling());
  op->Remove();
}

// Images on the cylinder of radius 2 about the z axis: the p-line runs the short way round.
TEST_F(KyrCouplingProjectionOnSurfaceTest, OnACylinder_TheShortWayRound) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(axis, 2.0);
  const auto on = [](double angle, double z) {
    return KyrMathPoint(2.0 * std::cos(angle), 2.0 * std::sin(angle), z);
  };
  constexpr double kPi = std::numbers::pi;
  struct Row {
    const char* name;
    double ua, za, ub, zb;
    double um, zm;  // the middle of the path
  };
  const Row rows[] = {
      {"Arc", 0.5, 1.0, 2.0, 1.0, 1.25, 1.0},
      {"Meridian", 1.0, -1.0, 1.0, 3.0, 1.0, 1.0},
      {"Helix", 0.5, 0.0, 1.5, 2.0, 1.0, 1.0},
      // From the seam (angle 0) to an angle near a full turn: the path does not go all the way.
      {"FromTheSeam", 0.0, 0.0, 2.0 * kPi - 0.4, 0.0, 2.0 * kPi - 0.2, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCouplingProjectionOnSurface* op =
        OnSurface(cylinder, on(row.ua, row.za), on(row.ub, row.zb));
    ASSERT_EQ(op->Run(), 0);
    ExpectPath(op, cylinder, on(row.ua, row.za), on(row.ub, row.zb), on(row.um, row.zm));
    op->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Images on a sphere, a cone and a torus (a turned tube seam too): the p-line between their
// (u, v) goes the short way round in each closed direction, and an image on a seam takes the
// end of the period that keeps the path off it.
TEST_F(KyrCouplingProjectionOnSurfaceTest, OnOtherElementarySurfaces_TheShortWayRound) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  constexpr double kTurn = 2.0 * std::numbers::pi;
  KyrSurface* sphere = factory_.CreateSphere(axis, 1.0);
  KyrSurface* cone = factory_.CreateCone(axis, 2.0, 0.5);
  KyrSurface* torus = factory_.CreateTorus(axis, 3.0, 1.0);
  KyrSurface* turnedTorus = factory_.CreateTorus(axis, 3.0, 1.0, 2.0);
  ASSERT_TRUE(sphere && cone && torus && turnedTorus);
  struct Row {
    const char* name;
    KyrSurface* surface;
    double ua, va, ub, vb;
    double um, vm;  // the middle of the path
  };
  const Row rows[] = {
      {"SphereParallel", sphere, 0.5, 0.0, 1.5, 0.0, 1.0, 0.0},
      {"SphereFromTheSeam", sphere, 0.0, 0.5, kTurn - 0.4, 0.5, kTurn - 0.2, 0.5},
      {"ConeSpiral", cone, 0.5, 0.0, 2.5, 1.0, 1.5, 0.5},
      {"TorusRoundTheTube", torus, 1.0, 0.5, 1.0, 2.5, 1.0, 1.5},
      {"TorusFromTheTubeSeam", torus, 1.0, 0.0, 1.5, kTurn - 0.4, 1.25, kTurn - 0.2},
      {"TurnedTorusOverTheOldSeam", turnedTorus, 1.0, kTurn - 0.5, 1.0, kTurn + 0.5, 1.0, kTurn},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrMathPoint p = row.surface->EvalPoint(KyrSurParam(row.ua, row.va));
    const KyrMathPoint q = row.surface->EvalPoint(KyrSurParam(row.ub, row.vb));
    KyrCouplingProjectionOnSurface* op = OnSurface(row.surface, p, q);
    ASSERT_EQ(op->Run(), 0);
    ExpectPath(op, row.surface, p, q, row.surface->EvalPoint(KyrSurParam(row.um, row.vm)));
    op->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The geometry the operator does not handle yet stops on its own marker.
TEST_F(KyrCouplingProjectionOnSurfaceTest, UnhandledGeometry_StopsOnTheMarker) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(axis, 1.0);
  KyrCouplingProjectionOnSurface* op =
      OnSurface(cylinder, KyrMathPoint(std::cos(0.2), std::sin(0.2), 0),
                KyrMathPoint(std::cos(-0.2), std::sin(-0.2), 0));
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }),
            "KyrCouplingProjectionOnSurface::RunOnSurface (a path across the seam)");
  op->Remove();

  // Round the tube of a torus, across its seam.
  KyrTorus* torus = factory_.CreateTorus(axis, 3.0, 1.0);
  op = OnSurface(torus, torus->EvalPoint(KyrSurParam(1.0, 0.3)),
                 torus->EvalPoint(KyrSurParam(1.0, 6.0)));
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }),
            "KyrCouplingProjectionOnSurface::RunOnSurface (a path across the seam)");
  op->Remove();
}

// b's image on a curve that leaves the main edge curve (a crossing segment, a circle through
// the main circle's point): no curve of the edge joins the images, they are not coupled; b's
// image where the other curve meets the main one is.
TEST_F(KyrCouplingProjectionOnSurfaceTest, OnAnEdge_ImageOnACurveOffTheMainOne_NotCoupled) {
  const KyrTestSegment main = MakeSegment(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const KyrTestSegment crossing =
      MakeSegment(factory_, KyrMathPoint(0.5, -1, 0), KyrMathPoint(0.5, 1, 0));
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0);
  KyrCircle* other = factory_.CreateCircle(KyrMathPoint(2, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_TRUE(circle && other);
  KyrEdgeCurve* onCircle = factory_.CreateEdgeCurve(circle);
  KyrEdgeCurve* onOther = factory_.CreateEdgeCurve(other);
  // The angle on `other` where it passes through (1, 0, 0), the main circle's point at 0.
  const KyrMathPoint touch = other->EvalPoint(KyrCrvParam(0.0));
  const double start = std::atan2(touch.GetY(), touch.GetX() - 2.0);
  struct Row {
    const char* name;
    KyrEdgeCurve* main;
    KyrPointOnEdgeCurve* imageA;
    KyrPointOnEdgeCurve* imageB;
    bool coupled;
  };
  const std::vector<Row> rows = {
      {"segment, b's image on a crossing segment off it", main.edgeCurve, At(main, 0.2),
       At(crossing, 0.9), false},
      {"segment, b's image where the crossing segment meets it", main.edgeCurve, At(main, 0.2),
       At(crossing, 0.5), true},
      {"circle, b's image on another circle off it", onCircle,
       factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.5), onCircle),
       factory_.CreatePointOnEdgeCurve(other, KyrCrvParam(std::numbers::pi / 2 - start), onOther),
       false},
      {"circle, b's image where the other circle touches it", onCircle,
       factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.5), onCircle),
       factory_.CreatePointOnEdgeCurve(other, KyrCrvParam(std::numbers::pi - start), onOther),
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrCouplingProjectionOnSurface* op = KyrCreateCouplingProjectionOnSurface(
        &factory_, nullptr, carrierA_.edgeCurve, pointA_, carrierB_.edgeCurve, pointB_, row.imageA,
        nullptr, row.imageB, nullptr, KyrTopSharpness{}, nullptr, row.main);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    KyrPointOnEdgeCurve* from = nullptr;
    KyrPointOnEdgeCurve* to = nullptr;
    EXPECT_EQ(op->GetEdgeCurve(from, to), row.coupled ? row.main : nullptr);
    if (row.coupled) {
      ASSERT_TRUE(from && to);
      EXPECT_EQ(from, row.imageA);
      ExpectNearPoint(to->GetMathPoint(), row.imageB->GetMathPoint());
    }
    op->Remove();
  }
}

// The saddle (u, v, u v) over [-1, 2] x [-1, 2], closed in neither direction, that inverts its
// points exactly (u = x, v = y) when they lie on it.
class SaddleSurface : public KyrSurface {
 public:
  explicit SaddleSurface(KyrOrxContainer* container) : KyrSurface(container) {}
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
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override {
    if (point.GetX() < -1 || point.GetX() > 2 || point.GetY() < -1 || point.GetY() > 2)
      return false;
    param = KyrSurParam(point.GetX(), point.GetY());
    return true;
  }
  void GetLimits(KyrSurLimits& limits) const override { limits = KyrSurLimits(-1, -1, 2, 2); }
  bool IsClosedU() const override { return false; }
  bool IsClosedV() const override { return false; }
  KyrSurface* GetCanonicalSurface() override { return this; }
  KyrSurface* GetUnderlyingSurface() override { return this; }
  double GetParamTransformationScale() const override { return 1.0; }
  void GetNumberOfPatches(int& u, int& v) const override { u = v = 1; }
  bool GetPatchLimits(int i, int j, KyrSurLimits& limits) const override {
    if (i != 1 || j != 1) return false;
    GetLimits(limits);
    return true;
  }
  bool GetPatchBox(int, int, KyrMathBox&) const override { return false; }
  void GetPatchOfParam(const KyrSurParam&, int& i, int& j) const override { i = j = 1; }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  int GetStaticMemoryBytes() const override { return sizeof(SaddleSurface); }
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
};

// Images on a surface that is neither a plane nor an elementary one: the p-line of the straight
// way in (u, v), whose middle is the saddle's point at the middle parameters; images at one
// place meet; an image off the saddle, or beyond what it inverts, is not coupled.
TEST_F(KyrCouplingProjectionOnSurfaceTest, OnAnotherSurface_TheStraightWayInItsParameters) {
  auto* saddle = new SaddleSurface(&factory_);
  const KyrMathPoint p(0.5, -0.5, -0.25), q(1.5, 1.5, 2.25);
  KyrCouplingProjectionOnSurface* op = OnSurface(saddle, p, q);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ExpectPath(op, saddle, p, q, KyrMathPoint(1.0, 0.5, 0.5));
  op->Remove();
  struct Row {
    const char* name;
    KyrMathPoint q;
    bool coupled;
  };
  const Row rows[] = {
      {"at one place", KyrMathPoint(0.5, -0.5, -0.25 + 1e-12), true},
      {"off the saddle", KyrMathPoint(1.5, 1.5, 2.0), false},
      {"beyond what it inverts", KyrMathPoint(3.0, 0.0, 0.0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    op = OnSurface(saddle, p, row.q);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    KyrPointOnEdgeCurve* from = nullptr;
    KyrPointOnEdgeCurve* to = nullptr;
    EXPECT_EQ(op->GetEdgeCurve(from, to), nullptr);
    op->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
