// The surface limits of the projection of an edge onto a face of a closed surface: the face's
// box, grown by the lay-down tolerance, keeps to the half of the surface's limits it lies in
// (within the tolerance grown by the parameter where the halves meet), in U and in V; a box over
// both halves stays as it is.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTorus.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using namespace KyrSubdIntersectionTest;

namespace {

// A face that stands on `surface_` with the parameter box `limits_`.
class BoxedFace : public KyrSubdFaceSurface {
 public:
  BoxedFace(KyrSurface* surface, const KyrSurLimits& limits)
      : surface_(surface), box_(limits, surface) {}
  KyrSurface* RetrieveSurface() override { return surface_; }
  KyrSubdBoundingBox* CalculateBoxOnSupport() override { return &box_; }

 private:
  KyrSurface* surface_;
  KyrSubdBoundingBoxUV box_;
};

class KyrSubdProjectEdgeOnFaceClosedTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdProjectEdgeOnFaceClosedTest, ComputeLimits_KeepsTheBoxToItsHalf) {
  // A torus: closed in U and in V, both over [0, 2 pi]; the halves meet at pi.
  KyrTorus* torus =
      factory_.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0, 1.0);
  ASSERT_NE(torus, nullptr);
  const double grow = KyrSubdGetLayDownTolerance();
  const double within = 0.5 * (KyrPI + 1.0) * factory_.GetResolution();
  const double pi = KyrPI;
  struct Row {
    const char* name;
    KyrSurLimits box;   // the face's box before it grows
    KyrSurLimits kept;  // the surface limits of the pair
  };
  const Row rows[] = {
      {"over the end of the first U half by less than the tolerance",
       KyrSurLimits(1.0, 0.5 + grow, pi - grow + within, 1.0),
       KyrSurLimits(1.0 - grow, 0.5, pi, 1.0 + grow)},
      {"over the start of the second V half by less than the tolerance",
       KyrSurLimits(0.5, pi + grow - within, 1.0, 5.0),
       KyrSurLimits(0.5 - grow, pi, 1.0 + grow, 5.0 + grow)},
      {"over both U halves", KyrSurLimits(1.0, 0.5, 5.0, 1.0),
       KyrSurLimits(1.0 - grow, 0.5 - grow, 5.0 + grow, 1.0 + grow)},
  };
  KyrVqFace* plane = brep_.MakeFaceWithHole();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(plane).at(0)->GetFirstEdge();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BoxedFace face(torus, row.box);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdProjectEdgeOnFace pair(configuration);
    configuration->Release();
    pair.SetEdge(edge);
    pair.SetFace(&face);
    pair.SetMode(5);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) { pair.ComputeLimits(0); });
    ASSERT_NE(pair.GetSurfaceLimits(), nullptr);
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    pair.GetSurfaceLimits()->GetExtremities(u0, v0, u1, v1);
    double e0 = 0, f0 = 0, e1 = 0, f1 = 0;
    row.kept.GetExtremities(e0, f0, e1, f1);
    EXPECT_NEAR(u0, e0, 1e-12);
    EXPECT_NEAR(v0, f0, 1e-12);
    EXPECT_NEAR(u1, e1, 1e-12);
    EXPECT_NEAR(v1, f1, 1e-12);
  }
}

// On an open surface the face's box is the pair's surface limits, grown by the lay-down
// tolerance from the level of the new projection geometry on (asked under the projection's own
// level name), as it is below that level.
TEST_F(KyrSubdProjectEdgeOnFaceClosedTest, ComputeLimits_GrowsTheBoxFromTheNewGeometryLevelOn) {
  KyrPlane* above = factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathDirection(0, 0, 1));
  ASSERT_TRUE(above->SetLimits(KyrSurLimits(-10, -10, 10, 10)));
  const double grow = KyrSubdGetLayDownTolerance();
  const KyrSurLimits box(0.25, 0.5, 1.5, 2.0);
  KyrVqFace* plane = brep_.MakeFaceWithHole();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(plane).at(0)->GetFirstEdge();
  struct Row {
    const char* name;
    int level;
    double margin;
  };
  const Row rows[] = {{"from the level on", KyrOrxVersionLevel_Projection_NewGeometry, grow},
                      {"below the level", KyrOrxVersionLevel_Projection_NewGeometry - 1, 0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BoxedFace face(above, box);
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Vb yu v kqgn !", row.level);
    KyrSubdProjectEdgeOnFace pair(configuration);
    configuration->Release();
    ASSERT_EQ(pair.GetConfigurationLevel(), row.level);
    pair.SetEdge(edge);
    pair.SetFace(&face);
    pair.SetMode(5);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) { pair.ComputeLimits(0); });
    ASSERT_NE(pair.GetSurfaceLimits(), nullptr);
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    pair.GetSurfaceLimits()->GetExtremities(u0, v0, u1, v1);
    EXPECT_NEAR(u0, 0.25 - row.margin, 1e-12);
    EXPECT_NEAR(v0, 0.5 - row.margin, 1e-12);
    EXPECT_NEAR(u1, 1.5 + row.margin, 1e-12);
    EXPECT_NEAR(v1, 2.0 + row.margin, 1e-12);
  }
}

}  // namespace
