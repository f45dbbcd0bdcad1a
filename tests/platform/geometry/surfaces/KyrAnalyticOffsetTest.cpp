// The exact offsets: of a plane a plane, of a cylinder a cylinder, of a sphere a sphere, of a
// cone the coaxial cone of the same half angle whose apex moves along the axis by the value over
// the sine of the half angle, of a torus the torus whose tube grows by the value. In every layout
// each point of the offset is the reference's point at the same parameters moved by the value
// along the reference's normal, with the same normal; moves and scaled copies keep that with the
// value scaled (a mirror turns its sign with the normal). A surface on a host (a round, a draft,
// an offset) has the offset of its host. The offset of an offset of a surface on a host (no
// record rank is left for it), every value through an axis, a centre or a tube's centre line, a
// torus's tube grown to its axis and a cone's offset past its apex within the limits asked are
// refused with the geometric objects' input error.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "KyrAnalyticDraft.h"
#include "KyrAnalyticOffset.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurfaceAdvancedBox.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

namespace {

constexpr double kTol = 1e-9;

// kOfTheHost: the reference lies on a host, and the offset's host is of the same kind as it.
enum class Host { kPlane, kCylinder, kSphere, kCone, kTorus, kOfTheHost };

struct OffsetRow {
  const char* name;
  std::function<KyrSurface*(KyrGeoFactory&)> reference;
  double value;
  Host host;
  // The host's radius (cylinder, sphere), radius at its origin (cone) or minor radius (torus);
  // 0 for a plane.
  double radius;
  // The reference's parameters the offset must hold (empty: its own limits).
  KyrSurLimits limits = KyrSurLimits();
  // Added to the v of every sample: a cone with its apex at its origin is sampled above it.
  double vLift = 0.0;
};
void PrintTo(const OffsetRow& row, std::ostream* os) { *os << row.name; }

KyrMathDirection Dir(double x, double y, double z) { return KyrMathDirection(x, y, z); }

KyrSurface* InwardCylinder(KyrGeoFactory& f) {
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
            KyrMathVector(0, 0, 1));
  return f.CreateCylinder(frame, 2.0);
}

// A frame whose second direction is the opposite of third x first: the normal of a surface of
// revolution on it points towards its axis (its tube's centre line for a torus).
KyrMathAxis LeftHanded(const KyrMathPoint& origin) {
  KyrMathAxis frame;
  frame.Set(origin, KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), KyrMathVector(-1, 0, 0));
  return frame;
}

// The radius at the origin of the offset of a cone of radius `radius` and half angle `angle`
// by `value` outward: the apex moves back by value / sin a, so the radius at the old origin's
// height grows by value / (sin a) tan a, and the origin moves back by value sin a.
double ConeOffsetRadius(double radius, double angle, double value) {
  return radius + value / std::sin(angle) * std::tan(angle) -
         value * std::sin(angle) * std::tan(angle);
}

// The round of radius 2 of the edge x = y = 10 of a box below both planes.
KyrSurface* RoundOfABoxEdge(KyrGeoFactory& f) {
  return KyrRollingBallFillet::MakeBetweenPlanes(
      f, f.CreatePlane(KyrMathPoint(10, 0, 0), Dir(1, 0, 0)),
      f.CreatePlane(KyrMathPoint(0, 10, 0), Dir(0, 1, 0)), 2.0, -1, -1);
}

const OffsetRow kRows[] = {
    {"PlaneAlongItsNormal",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreatePlane(KyrMathPoint(1, 2, 3), Dir(0, 0, 1));
     },
     1.5, Host::kPlane, 0},
    {"TiltedPlaneBackwards",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreatePlane(KyrMathPoint(-1, 0, 2), Dir(0.6, 0, 0.8));
     },
     -2.25, Host::kPlane, 0},
    {"CylinderGrows",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCylinder(KyrMathPoint(0, 1, 0), Dir(0, 0.6, 0.8), 3.0);
     },
     0.5, Host::kCylinder, 3.5},
    {"CylinderShrinks",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCylinder(KyrMathPoint(0, 0, 0), Dir(1, 0, 0), 3.0);
     },
     -2.0, Host::kCylinder, 1.0},
    {"CylinderNormalAtItsAxis", &InwardCylinder, 0.75, Host::kCylinder, 1.25},
    {"SphereGrows",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(4, 5, 6), 2.0); },
     1.0, Host::kSphere, 3.0},
    {"SphereShrinks",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0); },
     -1.5, Host::kSphere, 0.5},
    {"ConeGrows",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(KyrMathPoint(1, -2, 0.5), Dir(0, 0.6, 0.8), 3.0, 0.3);
     },
     0.5, Host::kCone, ConeOffsetRadius(3.0, 0.3, 0.5)},
    {"ConeShrinksAwayFromItsApex",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(KyrMathPoint(0, 0, 0), Dir(1, 0, 0), 3.0, 0.3);
     },
     -0.5, Host::kCone, ConeOffsetRadius(3.0, 0.3, -0.5), KyrSurLimits(0, -2, 2 * M_PI, 5)},
    {"ConeFromItsApexGrows",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(KyrMathPoint(0, 0, 2), Dir(0, 0, 1), 0.0, 0.6);
     },
     1.25, Host::kCone, ConeOffsetRadius(0.0, 0.6, 1.25), KyrSurLimits(), 2.0},
    {"ConeNormalAtItsAxis",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(LeftHanded(KyrMathPoint(2, 0, 0)), 2.5, 0.45);
     },
     0.4, Host::kCone, ConeOffsetRadius(2.5, 0.45, -0.4), KyrSurLimits(0, -1.5, 2 * M_PI, 3)},
    {"TorusGrows",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateTorus(KyrMathPoint(1, 2, 3), Dir(0.6, 0, 0.8), 4.0, 1.0);
     },
     0.5, Host::kTorus, 1.5},
    {"TorusShrinksWithItsTubeStart",
     [](KyrGeoFactory& f) -> KyrSurface* {
       KyrMathAxis frame;
       frame.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                 KyrMathVector(0, 0, 1));
       return f.CreateTorus(frame, 4.0, 1.0, 1.0);
     },
     -0.75, Host::kTorus, 0.25},
    {"TorusNormalAtItsTubeCentre",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateTorus(LeftHanded(KyrMathPoint(0, 1, 0)), 5.0, 2.0);
     },
     1.5, Host::kTorus, 0.5},
    // The round's host normal points away from the ball: the offset's cylinder grows.
    {"RoundOfABoxEdge", &RoundOfABoxEdge, 0.5, Host::kCylinder, 2.5},
    {"RoundOfABoxEdgeInwards", &RoundOfABoxEdge, -1.5, Host::kCylinder, 0.5},
    {"RoundAtTheFootOfABoss",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrRollingBallFillet::MakeBetweenPlaneAndCylinder(
           f, f.CreatePlane(KyrMathPoint(0, 0, 0), Dir(0, 0, 1)),
           f.CreateCylinder(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 3.0), 1.0, 1, 1);
     },
     0.25, Host::kOfTheHost, 0},
    {"DraftedCylinder",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrAnalyticDraft::Make(f, f.CreateCylinder(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 2.0),
                                     KyrMathVector(0, 0, 1), KyrMathPoint(2, 0, 0), 5.0);
     },
     0.5, Host::kOfTheHost, 0, KyrSurLimits(0, -3, 2 * M_PI, 3)},
    {"DraftedWall",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrAnalyticDraft::Make(f, f.CreatePlane(KyrMathPoint(2, 0, 0), Dir(1, 0, 0)),
                                     KyrMathVector(0, 0, 1), KyrMathPoint(2, 0, 0), 5.0);
     },
     -0.75, Host::kPlane, 0},
    {"OffsetOfAnOffset",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrAnalyticOffset::Make(f, f.CreateSphere(KyrMathPoint(1, 1, 1), 2.0), 1.0);
     },
     0.25, Host::kSphere, 3.25},
};

const KyrSurParam kSamples[] = {{0.0, 0.0}, {0.3, -1.2}, {2.0, 0.75}, {4.5, 1.5}, {-1.0, 0.2}};

class KyrAnalyticOffsetTest : public ::testing::TestWithParam<OffsetRow> {
 protected:
  // Every point of `offset` is its reference's moved by `value` along its normal.
  static void ExpectOffset(const KyrAnalyticOffset& offset, double value, double vLift) {
    EXPECT_NEAR(offset.GetOffsetValue(), value, kTol);
    const KyrSurface& reference = *offset.GetReferenceSurface();
    for (const KyrSurParam& sample : kSamples) {
      const KyrSurParam uv(sample.GetU(), sample.GetV() + vLift);
      KyrMathVector n;
      KyrMathVector m;
      ASSERT_TRUE(reference.EvalNormal(offset.MapToReference(uv), n));
      ASSERT_TRUE(offset.EvalNormal(uv, m));
      const KyrMathPoint expected = reference.EvalPoint(offset.MapToReference(uv)) + n * value;
      EXPECT_NEAR((offset.EvalPoint(uv) - expected).Norm(), 0.0, kTol)
          << uv.GetU() << " " << uv.GetV();
      EXPECT_NEAR((m - n).Norm(), 0.0, kTol);
      KyrSurParam back;
      ASSERT_TRUE(offset.InvertPoint(expected, back));
      EXPECT_NEAR((offset.EvalPoint(back) - expected).Norm(), 0.0, kTol);
    }
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrAnalyticOffsetTest, Layout_MovesEveryPointAlongTheNormal) {
  const OffsetRow& row = GetParam();
  KyrSurface* reference = row.reference(factory_);
  ASSERT_NE(reference, nullptr);
  KyrAnalyticOffset* offset = KyrAnalyticOffset::Make(factory_, reference, row.value, &row.limits);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->GetVolatileType(), 0x6080004u);
  EXPECT_TRUE(offset->IsATypeOf(0x6080004u));
  EXPECT_EQ(offset->GetReferenceSurface(), reference);
  EXPECT_EQ(offset->GetUnderlyingSurface(), offset->GetHostSurface());
  EXPECT_EQ(offset->GetCanonicalSurface(), offset->GetHostSurface());
  KyrSurface* host = offset->GetHostSurface();
  switch (row.host) {
    case Host::kPlane:
      EXPECT_NE(dynamic_cast<KyrPlane*>(host), nullptr);
      break;
    case Host::kCylinder: {
      auto* cylinder = dynamic_cast<KyrCylinder*>(host);
      ASSERT_NE(cylinder, nullptr);
      EXPECT_NEAR(cylinder->GetRadius(), row.radius, kTol);
      break;
    }
    case Host::kSphere: {
      auto* sphere = dynamic_cast<KyrSphere*>(host);
      ASSERT_NE(sphere, nullptr);
      EXPECT_NEAR(sphere->GetRadius(), row.radius, kTol);
      break;
    }
    case Host::kOfTheHost: {
      KyrSurface* under = KyrSurfaceOnHost::ShapeOf(reference);
      ASSERT_NE(under, reference);
      EXPECT_EQ(host->GetVolatileType(), under->GetVolatileType());
      break;
    }
    case Host::kCone: {
      auto* cone = dynamic_cast<KyrCone*>(host);
      auto* base = dynamic_cast<KyrCone*>(reference);
      ASSERT_TRUE(cone && base);
      EXPECT_NEAR(cone->GetRadius(), row.radius, kTol);
      EXPECT_NEAR(cone->GetHalfAngle(), base->GetHalfAngle(), kTol);
      // The apex moves along the axis by the value over the sine of the half angle, away from
      // the side the normal points to.
      KyrMathVector normal;
      ASSERT_TRUE(base->EvalNormal(KyrSurParam(0, base->GetApexHeight() + 1), normal));
      const double away = normal.Dot(base->GetThirdDirection()) < 0 ? 1.0 : -1.0;
      const KyrMathPoint apex =
          base->GetApex() -
          base->GetThirdDirection() * (away * row.value / std::sin(base->GetHalfAngle()));
      EXPECT_NEAR(cone->GetApex().DistanceTo(apex), 0.0, kTol);
      EXPECT_NEAR((cone->GetThirdDirection() - base->GetThirdDirection()).Norm(), 0.0, kTol);
      break;
    }
    case Host::kTorus: {
      auto* torus = dynamic_cast<KyrTorus*>(host);
      auto* base = dynamic_cast<KyrTorus*>(reference);
      ASSERT_TRUE(torus && base);
      EXPECT_NEAR(torus->GetMinorRadius(), row.radius, kTol);
      EXPECT_NEAR(torus->GetMajorRadius(), base->GetMajorRadius(), kTol);
      EXPECT_NEAR(torus->GetVStart(), base->GetVStart(), kTol);
      break;
    }
  }
  ExpectOffset(*offset, row.value, row.vLift);
}

// The plain box of the offset over a window of its parameters is its host's exact box: it holds
// every point of a dense grid of the window and exceeds their extents by no more than the sag of
// the grid's cells (the boxes of the host's whole patches are far larger).
TEST_P(KyrAnalyticOffsetTest, BoxOverAWindow_HoldsItsPointsTightly) {
  const OffsetRow& row = GetParam();
  KyrAnalyticOffset* offset =
      KyrAnalyticOffset::Make(factory_, row.reference(factory_), row.value, &row.limits);
  ASSERT_NE(offset, nullptr);
  const double lowU = 0.2, highU = 1.7, lowV = 0.2 + row.vLift, highV = 1.2 + row.vLift;
  KyrMathAdvancedBox box;
  ASSERT_EQ(KyrSurfaceAdvancedBox(*offset, KyrSurLimits(lowU, lowV, highU, highV), box), 0);
  KyrMathBox grid;
  constexpr int kSteps = 60;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const KyrMathPoint p = offset->EvalPoint(
          KyrSurParam(lowU + (highU - lowU) * i / kSteps, lowV + (highV - lowV) * j / kSteps));
      EXPECT_TRUE(box.GetBox().IsContaining(p, kTol));
      grid.AddInside(p);
    }
  EXPECT_LT((box.GetBox().GetLow() - grid.GetLow()).Norm(), 1e-2);
  EXPECT_LT((box.GetBox().GetHigh() - grid.GetHigh()).Norm(), 1e-2);
}

// A turn in place keeps the offset; a scaled copy scales its value; a mirror turns the
// reference's normal, so its copy is the offset by the opposite value.
TEST_P(KyrAnalyticOffsetTest, MovedOrScaled_StaysTheOffset) {
  const OffsetRow& row = GetParam();
  KyrAnalyticOffset* offset =
      KyrAnalyticOffset::Make(factory_, row.reference(factory_), row.value, &row.limits);
  ASSERT_NE(offset, nullptr);
  {
    const KyrMathTransformation turn =
        KyrMathTransformation::Rotation(KyrMathPoint(1, -2, 0.5), KyrMathDirection(1, 2, 2), 0.7);
    KyrTransfoManager move(turn, nullptr, KyrTransfoManager::kMoveType, nullptr);
    EXPECT_EQ(move.ComputeImage(static_cast<KyrOrxObject*>(offset)), offset);
  }
  ExpectOffset(*offset, row.value, row.vLift);
  struct Copy {
    const char* name;
    KyrMathTransformation transformation;
    double ratio;
  };
  const Copy copies[] = {
      {"scale",
       KyrMathTransformation(KyrMathVector(2.5, 0, 0), KyrMathVector(0, 2.5, 0),
                             KyrMathVector(0, 0, 2.5), KyrMathVector(1, 1, 1)),
       2.5},
      {"mirror",
       KyrMathTransformation(KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
                             KyrMathVector(0, 0, 1), KyrMathVector(0, 3, 0)),
       -1.0},
  };
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory target;
    KyrTransfoManager copy(c.transformation, &target, KyrTransfoManager::kCopyType, nullptr);
    auto* image =
        dynamic_cast<KyrAnalyticOffset*>(copy.ComputeImage(static_cast<KyrOrxObject*>(offset)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFactory(), &target);
    // A scaled cone reads its heights scaled: its samples are lifted alike.
    const double lift = std::abs(c.ratio) * row.vLift;
    ExpectOffset(*image, c.ratio * row.value, lift);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrAnalyticOffsetTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<OffsetRow>& info) {
                           return std::string(info.param.name);
                         });

struct RefusedRow {
  const char* name;
  std::function<KyrSurface*(KyrGeoFactory&)> reference;
  double value;
  KyrSurLimits limits = KyrSurLimits();
};
void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.name; }

class KyrAnalyticOffsetRefusal : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(KyrAnalyticOffsetRefusal, NoExactOffset_IsTheInputError) {
  KyrGeoFactory f;
  KyrSurface* reference = GetParam().reference(f);
  try {
    KyrAnalyticOffset::Make(f, reference, GetParam().value, &GetParam().limits);
    ADD_FAILURE() << "accepted";
  } catch (const KyrGeometricObjectsInputError& error) {
    EXPECT_EQ(error.GetNumber(), KyrGeometricObjectsInputError::kOffsetRefused);
    EXPECT_EQ(error.GetMessageId(), "GeometricObjectsInputError_6");
  }
}

const RefusedRow kRefused[] = {
    // Over its own limits a cone reaches its apex: any offset towards its axis passes it.
    {"ConeTowardsItsAxisOverItsLimits",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 3.0, 0.3);
     },
     -0.01},
    // Radius 3 - 0.5 cos 0.3 at the origin, reaching the axis at v = -8.15: passed at v = -9.
    {"ConeTowardsItsAxisPastItsApexWithinTheLimits",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 3.0, 0.3);
     },
     -0.5, KyrSurLimits(0, -9, 2 * M_PI, 5)},
    {"ConeNormalAtItsAxisPastItsApex",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(LeftHanded(KyrMathPoint(2, 0, 0)), 2.5, 0.45);
     },
     0.4, KyrSurLimits(0, -5.5, 2 * M_PI, 3)},
    // Within the limits the offset keeps clear of the apex, but its radius at the origin's
    // height falls below 0: no cone of the host's form has it.
    {"ConeRadiusBelowZeroAtItsOrigin",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 1.0, 0.3);
     },
     -2.0, KyrSurLimits(0, 20, 2 * M_PI, 30)},
    {"TorusTubeThroughItsCentreLine",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateTorus(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 4.0, 1.0);
     },
     -1.0},
    {"TorusTubeToItsAxis",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateTorus(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 4.0, 1.0);
     },
     3.0},
    {"TorusNormalAtItsTubeCentreThroughIt",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateTorus(LeftHanded(KyrMathPoint(0, 1, 0)), 5.0, 2.0);
     },
     2.0},
    {"CylinderThroughItsAxis",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCylinder(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 2.0);
     },
     -2.0},
    {"InwardCylinderThroughItsAxis", &InwardCylinder, 3.0},
    {"SphereThroughItsCentre",
     [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(KyrMathPoint(0, 0, 0), 2.0); },
     -2.5},
    {"NotFinite",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreatePlane(KyrMathPoint(0, 0, 0), Dir(0, 0, 1));
     },
     std::numeric_limits<double>::infinity()},
    {"NoReference", [](KyrGeoFactory&) -> KyrSurface* { return nullptr; }, 1.0},
    {"RoundOfABoxEdgeThroughItsSpine", &RoundOfABoxEdge, -2.0},
    {"OffsetOfAnOffsetOfARound",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrAnalyticOffset::Make(f, RoundOfABoxEdge(f), 0.5);
     },
     0.25},
};

INSTANTIATE_TEST_SUITE_P(Layouts, KyrAnalyticOffsetRefusal, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
