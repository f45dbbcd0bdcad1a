// The nearest foot points of a point on a set of faces: on the faces' surfaces when the foot lies
// on its face, several when equally near, else on the edges' curves on the faces they bound.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrFace.h"
#include "KyrGMLiveGeometricUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"

namespace {

class KyrGMLiveGeometricUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  void TearDown() override { Forget(); }

  static KyrFace* FaceOf(KyrVqFace* face) { return dynamic_cast<KyrFace*>(face->GetInterface()); }
  void Forget() {
    for (KyrSurParam* parameter : parameters_) delete parameter;
    parameters_.RemoveAll();
  }
  long Run(const KyrMathPoint& point, const KyrListPtrKyrFace& faces,
           const KyrListPtrKyrEdge& edges) {
    return KyrGMLiveGeometricUtilities::GetMinDistance(&factory_, nullptr, point, faces, edges,
                                                       distance_, parameters_, ranks_);
  }
  // The 3D point of foot `i` on the face of its rank in `faces`.
  KyrMathPoint Foot(const KyrListPtrKyrFace& faces, int i) {
    return faces[ranks_[i]]->GetSurface()->EvalPoint(*parameters_[i]);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  double distance_ = -1.0;
  KyrListPtrKyrSurParam parameters_;
  KyrRawCollint ranks_;
};

TEST_F(KyrGMLiveGeometricUtilitiesTest, OnTheFaces_TheNearestFeetWithTheirRanks) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrListPtrKyrFace faces;
  for (KyrVqFace* face : cube.faces) faces.Append(FaceOf(face));
  const KyrListPtrKyrEdge none;
  // Above the inside of the top face: one foot there.
  parameters_.Append(new KyrSurParam());  // an earlier answer, freed by the call
  ASSERT_EQ(Run(KyrMathPoint(0.25, 0.5, 3.0), faces, none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(parameters_.Size(), 1);
  ASSERT_EQ(ranks_.Size(), 1);
  EXPECT_EQ(ranks_[1], 2) << "the face z = 1";
  EXPECT_NEAR(distance_, 2.0, 1e-9);
  EXPECT_NEAR(Foot(faces, 1).DistanceTo(KyrMathPoint(0.25, 0.5, 1.0)), 0.0, 1e-9);
  // Off a vertical edge of the cube, equally near the faces y = 1 and x = 1: both feet.
  ASSERT_EQ(Run(KyrMathPoint(1.5, 1.5, 0.5), faces, none), 0);
  ASSERT_EQ(ranks_.Size(), 2);
  EXPECT_EQ(ranks_[1], 4);
  EXPECT_EQ(ranks_[2], 6);
  EXPECT_NEAR(distance_, std::sqrt(0.5), 1e-9);
  for (int i = 1; i <= 2; ++i)
    EXPECT_NEAR(Foot(faces, i).DistanceTo(KyrMathPoint(1, 1, 0.5)), 0.0, 1e-9) << i;
  // A nearer face later in the list drops the feet kept before: the face z = 0 from below.
  KyrListPtrKyrFace topThenBottom;
  topThenBottom.Append(faces[2]);
  topThenBottom.Append(faces[1]);
  ASSERT_EQ(Run(KyrMathPoint(0.5, 0.5, -0.25), topThenBottom, none), 0);
  ASSERT_EQ(ranks_.Size(), 1);
  EXPECT_EQ(ranks_[1], 2);
  EXPECT_NEAR(distance_, 0.25, 1e-9);
}

TEST_F(KyrGMLiveGeometricUtilitiesTest, OutsideEveryFace_TheFeetOnTheEdges) {
  KyrListPtrKyrFace faces;
  faces.Append(FaceOf(brep_.MakeFaceWithHole()));
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(faces[1], edges);
  // Above the hole: the foot on the plane is off the face; the nearest is on the hole's edge
  // y = 1.
  ASSERT_EQ(Run(KyrMathPoint(1.5, 1.2, 1.0), faces, edges), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(parameters_.Size(), 1);
  EXPECT_EQ(ranks_[1], 1);
  EXPECT_NEAR(distance_, std::sqrt(1.04), 1e-9);
  EXPECT_NEAR(Foot(faces, 1).DistanceTo(KyrMathPoint(1.5, 1.0, 0.0)), 0.0, 1e-9);
  // Without the edges: no foot, the distance stays the largest length.
  const KyrListPtrKyrEdge none;
  EXPECT_EQ(Run(KyrMathPoint(1.5, 1.2, 1.0), faces, none), 1);
  EXPECT_EQ(parameters_.Size(), 0);
  EXPECT_EQ(ranks_.Size(), 0);
  EXPECT_EQ(distance_, factory_.GetTolerance().GetInfiniteLength());
}

TEST_F(KyrGMLiveGeometricUtilitiesTest, AFaceWithoutGeometry_FailsWithEmptyLists) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrListPtrKyrFace faces;
  faces.Append(FaceOf(cube.faces[1]));
  faces.Append(nullptr);
  const KyrListPtrKyrEdge none;
  EXPECT_EQ(Run(KyrMathPoint(0.5, 0.5, 2.0), faces, none), KYR_E_FAIL);
  EXPECT_EQ(parameters_.Size(), 0) << "the foot on the first face is dropped";
  EXPECT_EQ(ranks_.Size(), 0);
  // A null edge when the edges are searched.
  faces.RemoveAll();
  faces.Append(FaceOf(brep_.MakeFaceWithHole()));
  KyrListPtrKyrEdge nullEdge;
  nullEdge.Append(nullptr);
  EXPECT_EQ(Run(KyrMathPoint(1.5, 1.5, 1.0), faces, nullEdge), KYR_E_FAIL);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
