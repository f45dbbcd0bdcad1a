// The draft of a plane (a plane) and of a cylinder (a cone): in every layout the draft meets its
// reference along the neutral element, leans from it by the draft angle towards the pulling
// direction at every point, moves away from it by h tan a at the height h along the pulling
// direction, answers its definition from those objects, and keeps all of it through moves,
// mirrors and scaled copies; the layouts no such draft exists for make nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>

#include "KyrAnalyticDraft.h"
#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTransfoManager.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

enum class Host { kPlane, kCone, kCylinder };

struct DraftRow {
  const char* name;
  std::function<KyrSurface*(KyrGeoFactory&)> reference;
  KyrMathVector pull;
  KyrMathPoint neutral;
  double angle;  // degrees
  Host host;
};
void PrintTo(const DraftRow& row, std::ostream* os) { *os << row.name; }

std::function<KyrSurface*(KyrGeoFactory&)> Plane(KyrMathPoint origin, KyrMathVector normal) {
  return [=](KyrGeoFactory& f) -> KyrSurface* {
    return f.CreatePlane(origin, KyrMathDirection(normal.GetX(), normal.GetY(), normal.GetZ()));
  };
}

// A cylinder about the line through `origin` along `axis`; `inward` turns its frame so that its
// normal points at the axis.
std::function<KyrSurface*(KyrGeoFactory&)> Cylinder(KyrMathPoint origin, KyrMathVector axis,
                                                    double radius, bool inward) {
  return [=](KyrGeoFactory& f) -> KyrSurface* {
    KyrCylinder* plain =
        f.CreateCylinder(origin, KyrMathDirection(axis.GetX(), axis.GetY(), axis.GetZ()), radius);
    if (!inward) return plain;
    KyrMathAxis frame;
    frame.Set(origin, plain->GetFirstDirection(), -plain->GetSecondDirection(),
              plain->GetThirdDirection());
    return f.CreateCylinder(frame, radius);
  };
}

const DraftRow kRows[] = {
    {"PocketWallAtFiveDegrees",
     Plane({2, 0, 0}, {1, 0, 0}),
     {0, 0, 1},
     {2, 0, 0},
     5.0,
     Host::kPlane},
    {"TiltedWallPulledDownNegativeAngle",
     Plane({1, 2, 3}, {0.6, 0.8, 0}),
     {0, 0, -2},
     {4, -1, 7},
     -12.0,
     Host::kPlane},
    {"WallOffTheNeutralPoint",
     Plane({0, 0, 0}, {0, 0, 1}),
     {0, 1, 0},
     {3, 5, 2.5},
     30.0,
     Host::kPlane},
    {"WallAtAngleZero", Plane({0, 1, 0}, {0, -1, 0}), {1, 0, 0}, {0, 1, 0}, 0.0, Host::kPlane},
    {"BossPulledAlongItsAxis",
     Cylinder({1, 1, 0}, {0, 0, 1}, 3.0, false),
     {0, 0, 1},
     {4, 1, 2},
     7.0,
     Host::kCone},
    {"BossPulledAgainstItsAxis",
     Cylinder({1, 1, 0}, {0, 0, 1}, 3.0, false),
     {0, 0, -1},
     {1, -2, -1},
     15.0,
     Host::kCone},
    {"HoleWallNormalAtTheAxis",
     Cylinder({0, 0, 0}, {0, 0, 1}, 2.0, true),
     {0, 0, 1},
     {0, 0, 1},
     10.0,
     Host::kCone},
    {"TiltedCylinderNegativeAngle",
     Cylinder({1, -1, 2}, {0, 0.6, 0.8}, 1.5, false),
     {0, 1.2, 1.6},
     {2, 0, 0},
     -20.0,
     Host::kCone},
    {"CylinderAtAngleZero",
     Cylinder({0, 0, 0}, {1, 0, 0}, 4.0, false),
     {1, 0, 0},
     {3, 4, 0},
     0.0,
     Host::kCylinder},
};

// Parameters where the draft is sampled: on a plane host lengths, on a cone or cylinder an
// angle and a height.
const KyrSurParam kSamples[] = {{0.0, 0.0}, {0.3, -1.5}, {2.0, 0.75}, {4.5, 2.0}, {-1.0, 1.0}};

class KyrAnalyticDraftTest : public ::testing::TestWithParam<DraftRow> {
 protected:
  // The unit normal of `surface` at the foot of `point` on it, with the foot's distance.
  static KyrMathVector NormalAtFoot(const KyrSurface& surface, const KyrMathPoint& point,
                                    double& distance) {
    KyrSurParam foot;
    EXPECT_TRUE(surface.InvertPoint(point, foot));
    distance = (point - surface.EvalPoint(foot)).Dot(Normal(surface, foot));
    return Normal(surface, foot);
  }
  static KyrMathVector Normal(const KyrSurface& surface, const KyrSurParam& param) {
    KyrMathVector normal;
    EXPECT_TRUE(surface.EvalNormal(param, normal));
    return normal;
  }
  // Every property of the draft of `reference` by `angle` degrees along the unit `pull`.
  static void ExpectDraft(const KyrAnalyticDraft& draft, double angle) {
    const KyrSurface& reference = *draft.GetReferenceSurface();
    const KyrMathVector& pull = draft.GetPullingDirection();
    EXPECT_NEAR(pull.Norm(), 1.0, kTol);
    EXPECT_NEAR(draft.GetDraftAngle(), angle, 1e-9);
    const double a = angle * kPi / 180.0;
    const KyrMathPoint& neutral = draft.GetNeutralPoint();
    for (const KyrSurParam& uv : kSamples) {
      const KyrMathPoint p = draft.EvalPoint(uv);
      const KyrMathVector n = Normal(draft, uv);
      // The draft leans by the angle towards the pulling direction.
      double offset = 0.0;
      const KyrMathVector base = NormalAtFoot(reference, p, offset);
      EXPECT_NEAR(n.Dot(pull), std::sin(a), kTol) << uv.GetU() << " " << uv.GetV();
      EXPECT_NEAR(n.Dot(base), std::cos(a), kTol);
      // It leaves the reference by h tan a against the reference's normal, h the height of
      // the point over the neutral element along the pulling direction.
      const double h = (p - neutral).Dot(pull);
      EXPECT_NEAR(offset, -h * std::tan(a), kTol) << uv.GetU() << " " << uv.GetV();
      KyrSurParam back;
      ASSERT_TRUE(draft.InvertPoint(p, back));
      EXPECT_NEAR((draft.EvalPoint(back) - p).Norm(), 0.0, kTol);
    }
    // The neutral element lies on the reference and on the draft, orthogonal to the pull.
    const KyrCurve* curve = draft.GetNeutralCurve();
    ASSERT_NE(curve, nullptr);
    for (double t : {-2.0, 0.0, 0.5, 1.0, 3.0}) {
      const KyrMathPoint q = curve->EvalPoint(KyrCrvParam(t));
      for (const KyrSurface* surface : {static_cast<const KyrSurface*>(&draft), &reference}) {
        KyrSurParam foot;
        ASSERT_TRUE(surface->InvertPoint(q, foot));
        EXPECT_NEAR((surface->EvalPoint(foot) - q).Norm(), 0.0, kTol) << t;
      }
      EXPECT_NEAR((q - neutral).Dot(pull), 0.0, kTol) << t;
    }
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrAnalyticDraftTest, Layout_LeansFromItsReferenceByTheAngle) {
  const DraftRow& row = GetParam();
  KyrSurface* reference = row.reference(factory_);
  KyrAnalyticDraft* draft =
      KyrAnalyticDraft::Make(factory_, reference, row.pull, row.neutral, row.angle);
  ASSERT_NE(draft, nullptr);
  EXPECT_EQ(draft->GetVolatileType(), 0x6040004u);
  EXPECT_TRUE(draft->IsATypeOf(0x6040004u));
  EXPECT_EQ(draft->GetUnderlyingSurface(), draft->GetHostSurface());
  EXPECT_EQ(draft->GetCanonicalSurface(), draft->GetHostSurface());
  EXPECT_EQ(KyrSurfaceOnHost::ShapeOf(static_cast<KyrSurface*>(draft)), draft->GetHostSurface());
  switch (row.host) {
    case Host::kPlane:
      EXPECT_NE(dynamic_cast<KyrPlane*>(draft->GetHostSurface()), nullptr);
      break;
    case Host::kCone: {
      auto* cone = dynamic_cast<KyrCone*>(draft->GetHostSurface());
      ASSERT_NE(cone, nullptr);
      EXPECT_NEAR(cone->GetHalfAngle(), std::fabs(row.angle) * kPi / 180.0, kTol);
      break;
    }
    case Host::kCylinder:
      EXPECT_NE(dynamic_cast<KyrCylinder*>(draft->GetHostSurface()), nullptr);
      break;
  }
  const std::unique_ptr<KyrDraftDefinition> definition(draft->NewDraftDefinition());
  ASSERT_NE(definition, nullptr);
  const double length = row.pull.Norm();
  EXPECT_NEAR((definition->pullingDirection - row.pull * (1.0 / length)).Norm(), 0.0, kTol);
  EXPECT_DOUBLE_EQ(definition->angle, row.angle);
  ExpectDraft(*draft, row.angle);
}

// A turn in place and a scaled copy keep the draft and its angle; a mirrored copy turns the
// angle's sign and is the draft of the mirrored reference by that angle.
TEST_P(KyrAnalyticDraftTest, MovedMirroredOrScaled_StaysTheDraft) {
  const DraftRow& row = GetParam();
  KyrAnalyticDraft* draft =
      KyrAnalyticDraft::Make(factory_, row.reference(factory_), row.pull, row.neutral, row.angle);
  ASSERT_NE(draft, nullptr);
  {
    const KyrMathTransformation turn =
        KyrMathTransformation::Rotation(KyrMathPoint(1, -2, 0.5), KyrMathDirection(1, 2, 2), 0.7);
    KyrTransfoManager move(turn, nullptr, KyrTransfoManager::kMoveType, nullptr);
    EXPECT_EQ(move.ComputeImage(static_cast<KyrOrxObject*>(draft)), draft);
  }
  ExpectDraft(*draft, row.angle);

  struct Copy {
    const char* name;
    KyrMathTransformation transformation;
    double sign;
  };
  const Copy copies[] = {
      {"scale",
       KyrMathTransformation(KyrMathVector(2.5, 0, 0), KyrMathVector(0, 2.5, 0),
                             KyrMathVector(0, 0, 2.5), KyrMathVector(1, 1, 1)),
       1.0},
      {"mirror",
       KyrMathTransformation(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                             KyrMathVector(0, 0, 1), KyrMathVector(3, 0, 0)),
       -1.0},
  };
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory target;
    KyrTransfoManager copy(c.transformation, &target, KyrTransfoManager::kCopyType, nullptr);
    auto* image =
        dynamic_cast<KyrAnalyticDraft*>(copy.ComputeImage(static_cast<KyrOrxObject*>(draft)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFactory(), &target);
    EXPECT_EQ(image->GetReferenceSurface()->GetFactory(), &target);
    ExpectDraft(*image, c.sign * row.angle + 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrAnalyticDraftTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DraftRow>& info) {
                           return std::string(info.param.name);
                         });

// The layouts no draft of this kind fits: a pull not orthogonal to the plane's normal or not
// along the cylinder's axis, a right or larger angle, a null pull, another reference.
TEST(KyrAnalyticDraftRefusal, NoSuchDraft_MakesNothing) {
  KyrGeoFactory f;
  KyrSurface* wall = Plane({0, 0, 0}, {1, 0, 0})(f);
  KyrSurface* boss = Cylinder({0, 0, 0}, {0, 0, 1}, 2.0, false)(f);
  const KyrMathPoint at(0, 0, 0);
  EXPECT_EQ(KyrAnalyticDraft::Make(f, wall, {1, 0, 1}, at, 5.0), nullptr);
  EXPECT_EQ(KyrAnalyticDraft::Make(f, boss, {0, 1, 1}, at, 5.0), nullptr);
  EXPECT_EQ(KyrAnalyticDraft::Make(f, wall, {0, 0, 1}, at, 90.0), nullptr);
  EXPECT_EQ(KyrAnalyticDraft::Make(f, boss, {0, 0, 1}, at, -95.0), nullptr);
  EXPECT_EQ(KyrAnalyticDraft::Make(f, wall, {0, 0, 0}, at, 5.0), nullptr);
  EXPECT_EQ(KyrAnalyticDraft::Make(f, f.CreateSphere(at, 1.0), {0, 0, 1}, at, 5.0), nullptr);
  EXPECT_EQ(KyrAnalyticDraft::Make(f, nullptr, {0, 0, 1}, at, 5.0), nullptr);
  EXPECT_NE(KyrAnalyticDraft::Make(f, wall, {0, 0, 1}, at, 5.0), nullptr);
}

}  // namespace
