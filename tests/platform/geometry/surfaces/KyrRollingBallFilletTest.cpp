// The rolling-ball fillet between two planes (on a cylinder) and between a plane and a cylinder
// (on a torus): in every layout the fillet touches each support tangentially along its contact,
// its spine is the path of a ball of its radius touching both supports, its section spans the
// angle the supports leave between them, and it keeps those properties through moves and
// copies; the makers refuse the layouts no such fillet exists for.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>

#include "KyrCircularCurve.h"
#include "KyrCurve.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSurParam.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

// The distance from `point` to `surface` (through its inversion, exact on planes and cylinders).
double DistanceTo(const KyrSurface& surface, const KyrMathPoint& point) {
  KyrSurParam foot;
  if (!surface.InvertPoint(point, foot)) return NAN;
  return (surface.EvalPoint(foot) - point).Norm();
}

// The sine of the angle between the normals of `a` at `pa` and of `b` at the foot of `pa` on it.
double NormalSine(const KyrSurface& a, const KyrSurParam& pa, const KyrSurface& b) {
  KyrSurParam foot;
  b.InvertPoint(a.EvalPoint(pa), foot);
  KyrMathVector na;
  KyrMathVector nb;
  if (!a.EvalNormal(pa, na) || !b.EvalNormal(foot, nb)) return NAN;
  return na.Cross(nb).Norm();
}

struct FilletRow {
  const char* name;
  std::function<KyrRollingBallFillet*(KyrGeoFactory&)> make;
  double radius;
  // The angle of the section between the two contacts.
  double sweep;
  // The major radius of a torus host; 0 for a cylinder host.
  double major;
};
void PrintTo(const FilletRow& row, std::ostream* os) { *os << row.name; }

KyrPlane* Plane(KyrGeoFactory& f, const KyrMathPoint& origin, const KyrMathVector& normal) {
  return f.CreatePlane(origin, KyrMathDirection(normal.GetX(), normal.GetY(), normal.GetZ()));
}

std::function<KyrRollingBallFillet*(KyrGeoFactory&)> Planes(KyrMathPoint o1, KyrMathVector n1,
                                                            KyrMathPoint o2, KyrMathVector n2,
                                                            double r, int s1, int s2) {
  return [=](KyrGeoFactory& f) {
    return KyrRollingBallFillet::MakeBetweenPlanes(f, Plane(f, o1, n1), Plane(f, o2, n2), r, s1,
                                                   s2);
  };
}

std::function<KyrRollingBallFillet*(KyrGeoFactory&)> PlaneCylinder(KyrMathPoint o, KyrMathVector n,
                                                                   KyrMathPoint foot, double big,
                                                                   double r, int s1, int s2) {
  return [=](KyrGeoFactory& f) {
    KyrCylinder* cylinder =
        f.CreateCylinder(foot, KyrMathDirection(n.GetX(), n.GetY(), n.GetZ()), big);
    return KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(f, Plane(f, o, n), cylinder, r, s1,
                                                             s2);
  };
}

const double kC60 = std::cos(kPi / 3);
const double kS60 = std::sin(kPi / 3);

const FilletRow kRows[] = {
    {"BoxEdgeRoundedInside", Planes({10, 0, 0}, {1, 0, 0}, {0, 10, 0}, {0, 1, 0}, 2.0, -1, -1), 2.0,
     kPi / 2, 0},
    {"InnerCornerOfAnL", Planes({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 1.5, 1, 1), 1.5,
     kPi / 2, 0},
    {"WedgeOfSixtyDegrees", Planes({0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, kS60, kC60}, 0.5, 1, 1),
     0.5, kPi / 3, 0},
    {"ObtuseEdgeOnTheOtherSides",
     Planes({1, 2, 3}, {0, 0, 1}, {1, 2, 3}, {0, kS60, kC60}, 0.25, -1, 1), 0.25, 2 * kPi / 3, 0},
    {"TiltedPlanesAwayFromTheOrigin",
     Planes({3, -1, 2}, {0.6, 0.8, 0}, {3, -1, 2}, {0, 0.6, 0.8}, 0.75, -1, -1), 0.75,
     std::acos(0.48), 0},
    {"BossStandingOnAPlate", PlaneCylinder({0, 0, 1}, {0, 0, 1}, {2, 1, -4}, 3.0, 0.5, 1, 1), 0.5,
     kPi / 2, 3.5},
    {"TopEdgeOfAHoleRounded", PlaneCylinder({0, 0, 1}, {0, 0, 1}, {0, 0, 0}, 3.0, 0.5, -1, 1), 0.5,
     kPi / 2, 3.5},
    {"FloorOfACupRounded", PlaneCylinder({0, 0, 1}, {0, 0, 1}, {0, 0, 0}, 3.0, 0.5, 1, -1), 0.5,
     kPi / 2, 2.5},
    {"TiltedAxisUnderThePlane",
     PlaneCylinder({1, 1, 1}, {0, 0.6, -0.8}, {1, 1, 1}, 2.0, 0.25, 1, 1), 0.25, kPi / 2, 2.25},
};

// The points along the spine and across the section where the fillet is sampled: v a length
// along a cylinder host, u an angle about a torus host.
const double kAlong[] = {-3.0, 0.0, 0.4, 5.0};

class KyrRollingBallFilletTest : public ::testing::TestWithParam<FilletRow> {
 protected:
  // The fillet's parameter at section parameter `s` and position `t` along the spine.
  static KyrSurParam At(bool torus, double s, double t) {
    return torus ? KyrSurParam(t, s) : KyrSurParam(s, t);
  }
  // Every property of a rolling-ball fillet of radius `radius` between its two supports.
  static void ExpectRollingBall(const KyrRollingBallFillet& fillet, double radius, double sweep) {
    const bool torus = dynamic_cast<const KyrTorus*>(fillet.GetHost()) != nullptr;
    double first = 0;
    double second = 0;
    fillet.GetContactParams(first, second);
    EXPECT_NEAR(second - first, sweep, kTol);
    const KyrSurface* supports[2] = {fillet.GetSupport(0), fillet.GetSupport(1)};
    for (double t : kAlong) {
      // Tangent contacts with each support.
      for (int i = 0; i < 2; ++i) {
        const KyrSurParam contact = At(torus, i == 0 ? first : second, t);
        EXPECT_NEAR(DistanceTo(*supports[i], fillet.EvalPoint(contact)), 0.0, kTol) << i << t;
        EXPECT_NEAR(NormalSine(fillet, contact, *supports[i]), 0.0, kTol) << i << t;
      }
      // Inside the section: off both supports, on the ball; the ball's centre touches both.
      for (double w : {0.25, 0.5, 0.75}) {
        const KyrSurParam inside = At(torus, first + w * (second - first), t);
        KyrMathVector normal;
        ASSERT_TRUE(fillet.EvalNormal(inside, normal));
        const KyrMathPoint centre =
            fillet.EvalPoint(inside) + normal * (radius * fillet.GetConvexity());
        for (const KyrSurface* support : supports)
          EXPECT_NEAR(DistanceTo(*support, centre), radius, kTol) << t << " " << w;
        EXPECT_GT(DistanceTo(*supports[0], fillet.EvalPoint(inside)), 1e-3);
        KyrSurParam back;
        ASSERT_TRUE(fillet.InvertPoint(fillet.EvalPoint(inside), back));
        EXPECT_NEAR((fillet.EvalPoint(back) - fillet.EvalPoint(inside)).Norm(), 0.0, kTol);
      }
    }
    // The spine: every point of it is a centre of the ball.
    for (double t : {-2.0, 0.0, 1.0, 3.0})
      for (const KyrSurface* support : supports)
        EXPECT_NEAR(DistanceTo(*support, fillet.GetSpineCurve()->EvalPoint(KyrCrvParam(t))), radius,
                    kTol)
            << t;
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrRollingBallFilletTest, Layout_TouchesBothSupportsAlongItsSpine) {
  const FilletRow& row = GetParam();
  KyrRollingBallFillet* fillet = row.make(factory_);
  ASSERT_NE(fillet, nullptr);
  EXPECT_EQ(fillet->GetVolatileType(), 0x6060004u);
  EXPECT_TRUE(fillet->IsATypeOf(0x6060004u));
  EXPECT_TRUE(fillet->IsConstantRadius());
  EXPECT_DOUBLE_EQ(fillet->GetRadius(), row.radius);
  EXPECT_EQ(fillet->GetConvexity(), -1) << "the host's normal points away from the ball";
  EXPECT_EQ(fillet->GetNumberOfSupports(), 2);
  EXPECT_EQ(fillet->GetSupport(2), nullptr);
  EXPECT_EQ(fillet->GetCanonicalSurface(), fillet->GetHost());
  if (row.major > 0) {
    auto* torus = dynamic_cast<KyrTorus*>(fillet->GetHost());
    ASSERT_NE(torus, nullptr);
    EXPECT_NEAR(torus->GetMajorRadius(), row.major, kTol);
  } else {
    EXPECT_NE(dynamic_cast<KyrCylinder*>(fillet->GetHost()), nullptr);
  }
  ExpectRollingBall(*fillet, row.radius, row.sweep);
}

// A move in place and a scaled copy keep a rolling ball between the images of the supports.
TEST_P(KyrRollingBallFilletTest, MovedOrScaled_StaysARollingBall) {
  const FilletRow& row = GetParam();
  KyrRollingBallFillet* fillet = row.make(factory_);
  ASSERT_NE(fillet, nullptr);
  const KyrMathTransformation turn =
      KyrMathTransformation::Rotation(KyrMathPoint(1, -2, 0.5), KyrMathDirection(1, 2, 2), 0.7);
  {
    KyrTransfoManager move(turn, nullptr, KyrTransfoManager::kMoveType, nullptr);
    EXPECT_EQ(move.ComputeImage(static_cast<KyrOrxObject*>(fillet)), fillet);
  }
  ExpectRollingBall(*fillet, row.radius, row.sweep);

  KyrGeoFactory target;
  const KyrMathTransformation scale(KyrMathVector(2.5, 0, 0), KyrMathVector(0, 2.5, 0),
                                    KyrMathVector(0, 0, 2.5), KyrMathVector(1, 1, 1));
  KyrTransfoManager copy(scale, &target, KyrTransfoManager::kCopyType, nullptr);
  auto* image =
      dynamic_cast<KyrRollingBallFillet*>(copy.ComputeImage(static_cast<KyrOrxObject*>(fillet)));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetFactory(), &target);
  EXPECT_NEAR(image->GetRadius(), 2.5 * row.radius, kTol);
  ExpectRollingBall(*image, 2.5 * row.radius, row.sweep);
}

// A p-line across the section or along the spine is a circle exactly when the same p-line on the
// host is one: across the section always (a circle about the spine); along the spine on a torus
// host (a parallel), not on a cylinder host (a line). The geometric operators take an edge on a
// round's circle as a circle (the point inclusion on it among them).
TEST_P(KyrRollingBallFilletTest, IsoparametricLines_CircularAsOnTheHost) {
  KyrGeoFactory factory;
  KyrRollingBallFillet* fillet = GetParam().make(factory);
  ASSERT_NE(fillet, nullptr);
  const bool torus = dynamic_cast<const KyrTorus*>(fillet->GetHost()) != nullptr;
  double first = 0;
  double second = 0;
  fillet->GetContactParams(first, second);
  const struct {
    KyrSurParam start, end;
    bool circle;
  } lines[] = {{At(torus, first, 0.4), At(torus, second, 0.4), true},
               {At(torus, first, 0.0), At(torus, first, 0.4), torus}};
  for (const auto& line : lines) {
    KyrPLine* onFillet = factory.CreatePLine(fillet, line.start, line.end);
    KyrPLine* onHost = factory.CreatePLine(fillet->GetHost(), line.start, line.end);
    ASSERT_NE(onFillet, nullptr);
    ASSERT_NE(onHost, nullptr);
    EXPECT_EQ(KyrIsCircularCurve(*onHost), line.circle);
    EXPECT_EQ(KyrIsCircularCurve(*onFillet), line.circle);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrRollingBallFilletTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FilletRow>& info) {
                           return std::string(info.param.name);
                         });

// The layouts no rolling ball of this kind fits: parallel planes, a cylinder whose axis is not
// normal to the plane, a ball inside a cylinder too narrow for the torus about its centres.
TEST(KyrRollingBallFilletRefusal, NoSuchFillet_MakesNothing) {
  KyrGeoFactory f;
  EXPECT_EQ(Planes({0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, -1}, 1.0, 1, 1)(f), nullptr);
  EXPECT_EQ(PlaneCylinder({0, 0, 0}, {0, 0, 1}, {0, 0, 0}, 1.5, 1.0, 1, -1)(f), nullptr);
  KyrCylinder* slanted = f.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 1), 3.0);
  EXPECT_EQ(KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(f, Plane(f, {0, 0, 0}, {0, 0, 1}),
                                                              slanted, 0.5, 1, 1),
            nullptr);
}

// A mirror image turns the host's normal towards the ball's centre: the convexity follows.
TEST(KyrRollingBallFilletMirror, MirroredCopy_TurnsItsConvexity) {
  KyrGeoFactory f;
  KyrRollingBallFillet* fillet = kRows[0].make(f);
  ASSERT_NE(fillet, nullptr);
  KyrGeoFactory target;
  const KyrMathTransformation mirror(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
  KyrTransfoManager copy(mirror, &target, KyrTransfoManager::kCopyType, nullptr);
  auto* image =
      dynamic_cast<KyrRollingBallFillet*>(copy.ComputeImage(static_cast<KyrOrxObject*>(fillet)));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetConvexity(), 1);
  EXPECT_DOUBLE_EQ(image->GetRadius(), 2.0);
}

}  // namespace
