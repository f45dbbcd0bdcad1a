// The point search on faces: a vertex found through the points on an edge curve it carries
// (with the edge of the face it lies on), through a point on the face's surface, by projection
// of a bare point, or not at all; the points on a surface made meanwhile leave the factory.

#include <gtest/gtest.h>

#include <algorithm>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrNewTopoSearchPointOnFaces.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrNewTopoSearchPointOnFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    ::SetFactory(nullptr);
  }

  struct Found {
    int index = -1;
    KyrSurParam surface;
    KyrCrvParam curve;
    KyrEdge* edge = reinterpret_cast<KyrEdge*>(0x1);
  };

  Found SearchOn(const std::vector<KyrVqFace*>& faces, KyrVqVertex* vertex,
                 double* tolerance = nullptr) {
    KyrListPtrKyrFace list;
    for (KyrVqFace* face : faces) list.Append(static_cast<KyrFace*>(face->GetInterface()));
    Found found;
    KyrNewTopoSearchPointOnFaces(&factory_, &data_, list, static_cast<KyrVertex*>(vertex->GetInterface()),
                                 found.surface, found.index, found.curve, found.edge, tolerance);
    return found;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A corner of the cube carries points on the edge curves of its edges, whose p-lines lie on the
// faces' planes: the face is found with one of its edges at that corner. Below the level of the
// new lay-down of vertices the positioning gives no edge, so the edge comes from the corner's
// own geometry; the older edge test (limits on the p-line) finds the same edge.
TEST_F(KyrNewTopoSearchPointOnFacesTest, ACornerIsFoundOnAnEdgeOfTheFaceThroughItsOwnGeometry) {
  std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(1, 1, 0));
  const int objects = factory_.Size();
  const int levels[] = {-1, KyrOrxVersionLevel_LayDownVxOnShell_New - 1,
                        KyrOrxVersionLevel_LayDownVxOnShell_FindGoodEdge - 1};
  for (int level : levels) {
    SCOPED_TRACE(level);
    if (level >= 0)
      configuration_->SetOrxLevel("SearchPointOnFace_EdgeCurveIterator", level);
    Found found = SearchOn({cube[2], cube[0]}, corner);  // y = 0 (away), then z = 0
    EXPECT_EQ(found.index, 2);
    ASSERT_NE(found.edge, nullptr);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(found.edge);
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge == brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)) ||
                edge == brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)));
    // The corner is an end of that edge: its parameter on the edge's curve is 0 or 1.
    const double t = found.curve.GetParam();
    EXPECT_TRUE(std::abs(t) < 1e-9 || std::abs(t - 1.0) < 1e-9) << t;
    EXPECT_EQ(factory_.Size(), objects);  // the points on a surface made meanwhile are gone
  }
}

// A vertex in a face carries a point on the face's plane: found inside, with no edge.
TEST_F(KyrNewTopoSearchPointOnFacesTest, APointOnTheSurfaceInsideTheFaceIsFoundWithoutEdge) {
  KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  Found found = SearchOn({made.face}, made.vertex);
  EXPECT_EQ(found.index, 1);
  EXPECT_EQ(found.edge, nullptr);
  EXPECT_NEAR(found.surface.GetU(), 0.5, 1e-9);
  EXPECT_NEAR(found.surface.GetV(), 0.5, 1e-9);
}

// A bare point is projected on the candidates' surfaces; out of every face's reach, nothing.
TEST_F(KyrNewTopoSearchPointOnFacesTest, ABarePointIsProjectedAndAFarOneIsNotFound) {
  std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  struct Row {
    KyrMathPoint position;
    int index;
  };
  const Row rows[] = {{KyrMathPoint(0.25, 0.5, 0), 1}, {KyrMathPoint(5, 5, 5), 0}};
  for (const Row& row : rows) {
    KyrVqVertex* vertex = brep_.Vertex(row.position);
    static_cast<KyrMacroPoint*>(vertex->GetPoint())
        ->AddPoint(factory_.CreateCartesianPoint(row.position));
    Found found = SearchOn({cube[0]}, vertex);
    EXPECT_EQ(found.index, row.index);
    EXPECT_EQ(found.edge, nullptr);
    if (row.index == 1) {
      // The face's (u, v) axes are x and y.
      KyrMathPoint on = KyrTestBrep::PlaneOf(cube[0])->EvalPoint(found.surface);
      EXPECT_NEAR(on.GetX(), 0.25, 1e-9);
      EXPECT_NEAR(on.GetY(), 0.5, 1e-9);
    }
  }
  // An empty list finds nothing either.
  Found none = SearchOn({}, brep_.Vertex(KyrMathPoint(0, 0, 0)));
  EXPECT_EQ(none.index, 0);
  EXPECT_EQ(none.edge, nullptr);
}

// The search makes points on the candidates' surfaces to project on; none of them stays in the
// factory, whether the point is found or not.
TEST_F(KyrNewTopoSearchPointOnFacesTest, SearchLeavesNoPointInTheFactory) {
  std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  for (const KyrMathPoint& position : {KyrMathPoint(0.25, 0.5, 0), KyrMathPoint(5, 5, 5)}) {
    KyrVqVertex* vertex = brep_.Vertex(position);
    static_cast<KyrMacroPoint*>(vertex->GetPoint())
        ->AddPoint(factory_.CreateCartesianPoint(position));
    const int before = factory_.Size();
    SearchOn({cube[0], cube[2]}, vertex);
    EXPECT_EQ(factory_.Size(), before) << position.GetX();
  }
}

}  // namespace
