// The exact offsets: of a plane a plane, of a cylinder a cylinder, of a sphere a sphere. In
// every layout each point of the offset is the reference's point at the same parameters moved
// by the value along the reference's normal, with the same normal; moves and scaled copies keep
// that with the value scaled (a mirror turns its sign with the normal); every other reference (a
// cone, a torus, a surface on a host even when its host is a cylinder or a plane) and every value
// through an axis or a centre is refused with the geometric objects' input error.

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
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrTorus.h"
#include "KyrTransfoManager.h"

namespace {

constexpr double kTol = 1e-9;

enum class Host { kPlane, kCylinder, kSphere };

struct OffsetRow {
  const char* name;
  std::function<KyrSurface*(KyrGeoFactory&)> reference;
  double value;
  Host host;
  // The host's radius (cylinder, sphere); 0 for a plane.
  double radius;
};
void PrintTo(const OffsetRow& row, std::ostream* os) { *os << row.name; }

KyrMathDirection Dir(double x, double y, double z) { return KyrMathDirection(x, y, z); }

KyrSurface* InwardCylinder(KyrGeoFactory& f) {
  KyrMathAxis frame;
  frame.Set(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
            KyrMathVector(0, 0, 1));
  return f.CreateCylinder(frame, 2.0);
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
};

const KyrSurParam kSamples[] = {{0.0, 0.0}, {0.3, -1.2}, {2.0, 0.75}, {4.5, 1.5}, {-1.0, 0.2}};

class KyrAnalyticOffsetTest : public ::testing::TestWithParam<OffsetRow> {
 protected:
  // Every point of `offset` is its reference's moved by `value` along its normal.
  static void ExpectOffset(const KyrAnalyticOffset& offset, double value) {
    EXPECT_NEAR(offset.GetOffsetValue(), value, kTol);
    const KyrSurface& reference = *offset.GetReferenceSurface();
    for (const KyrSurParam& uv : kSamples) {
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
  KyrAnalyticOffset* offset = KyrAnalyticOffset::Make(factory_, reference, row.value);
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
  }
  ExpectOffset(*offset, row.value);
}

// A turn in place keeps the offset; a scaled copy scales its value; a mirror turns the
// reference's normal, so its copy is the offset by the opposite value.
TEST_P(KyrAnalyticOffsetTest, MovedOrScaled_StaysTheOffset) {
  const OffsetRow& row = GetParam();
  KyrAnalyticOffset* offset = KyrAnalyticOffset::Make(factory_, row.reference(factory_), row.value);
  ASSERT_NE(offset, nullptr);
  {
    const KyrMathTransformation turn =
        KyrMathTransformation::Rotation(KyrMathPoint(1, -2, 0.5), KyrMathDirection(1, 2, 2), 0.7);
    KyrTransfoManager move(turn, nullptr, KyrTransfoManager::kMoveType, nullptr);
    EXPECT_EQ(move.ComputeImage(static_cast<KyrOrxObject*>(offset)), offset);
  }
  ExpectOffset(*offset, row.value);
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
    ExpectOffset(*image, c.ratio * row.value);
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
};
void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.name; }

class KyrAnalyticOffsetRefusal : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(KyrAnalyticOffsetRefusal, NoExactOffset_IsTheInputError) {
  KyrGeoFactory f;
  KyrSurface* reference = GetParam().reference(f);
  try {
    KyrAnalyticOffset::Make(f, reference, GetParam().value);
    ADD_FAILURE() << "accepted";
  } catch (const KyrGeometricObjectsInputError& error) {
    EXPECT_EQ(error.GetNumber(), KyrGeometricObjectsInputError::kOffsetRefused);
    EXPECT_EQ(error.GetMessageId(), "GeometricObjectsInputError_6");
  }
}

const RefusedRow kRefused[] = {
    {"Cone",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateCone(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 1.0, 0.3);
     },
     0.5},
    {"Torus",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return f.CreateTorus(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 4.0, 1.0);
     },
     0.5},
    {"DraftedCylinder",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrAnalyticDraft::Make(f, f.CreateCylinder(KyrMathPoint(0, 0, 0), Dir(0, 0, 1), 2.0),
                                     KyrMathVector(0, 0, 1), KyrMathPoint(2, 0, 0), 5.0);
     },
     0.5},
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
    {"RoundOfABoxEdge",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrRollingBallFillet::MakeBetweenPlanes(
           f, f.CreatePlane(KyrMathPoint(10, 0, 0), Dir(1, 0, 0)),
           f.CreatePlane(KyrMathPoint(0, 10, 0), Dir(0, 1, 0)), 2.0, -1, -1);
     },
     0.5},
    {"DraftedWall",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrAnalyticDraft::Make(f, f.CreatePlane(KyrMathPoint(2, 0, 0), Dir(1, 0, 0)),
                                     KyrMathVector(0, 0, 1), KyrMathPoint(2, 0, 0), 5.0);
     },
     -0.75},
    {"OffsetOfAnOffset",
     [](KyrGeoFactory& f) -> KyrSurface* {
       return KyrAnalyticOffset::Make(f, f.CreateSphere(KyrMathPoint(1, 1, 1), 2.0), 1.0);
     },
     0.25},
};

INSTANTIATE_TEST_SUITE_P(Layouts, KyrAnalyticOffsetRefusal, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
