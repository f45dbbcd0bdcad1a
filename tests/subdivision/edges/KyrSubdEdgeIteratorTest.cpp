// The walk over the loop edges of a set of faces: face after face and loop after loop, the
// answer that tells a new face, the manifold-only option, the middle of each edge and a point
// inside the face beside it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeIterator.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdEdgeIteratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);  // the engine-wide factory the face's inside point works in
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdEdgeIteratorTest, EmptyFaceArray_IsOverAtOnce) {
  KyrSubdArrayBoundingFaceP faces;
  KyrSubdEdgeIterator walk(&faces, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  EXPECT_EQ(walk.Next(), KyrSubdBooleanTrue);
  EXPECT_EQ(walk.GetEdge(), nullptr);
  EXPECT_EQ(walk.GetFace(), nullptr);
  EXPECT_EQ(walk.GetLoop(), nullptr);
}

TEST_F(KyrSubdEdgeIteratorTest, CubeFaces_EveryLoopEdgeOnceAndANewFaceEveryFourEdges) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdArrayBoundingFaceP faces;
  for (KyrVqFace* face : cube.faces) faces.Add(face->GetSubdFace());
  // Two walks: all edges, and only those of model edges in exactly two loops (all of them on a
  // closed cube); the second after a reset of the first.
  KyrSubdEdgeIterator walk(&faces, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  for (KyrSubdBoolean manifold : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    SCOPED_TRACE(manifold);
    walk.Reset();
    walk.SetManifoldOnly(manifold);
    std::set<KyrSubdBoundingEdge*> seen;
    int steps = 0, newFaces = 0;
    for (int answer = walk.Next(); answer != KyrSubdBooleanTrue; answer = walk.Next()) {
      if (answer == KyrSubdBooleanFalse) {
        ++newFaces;
        EXPECT_EQ(steps % 4, 0);
      } else {
        EXPECT_EQ(answer, 2);
      }
      ASSERT_NE(walk.GetEdge(), nullptr);
      EXPECT_TRUE(seen.insert(walk.GetEdge()).second);
      KyrMathPoint middle;
      walk.EvaluateEdgeMiddle(middle);
      const KyrMathPoint a =
          static_cast<KyrVqVertex*>(walk.GetEdge()->GetStart()->GetClass())->GetPoint()->GetMathPoint();
      EXPECT_NEAR(std::hypot(middle.GetX() - a.GetX(), middle.GetY() - a.GetY(),
                             middle.GetZ() - a.GetZ()),
                  0.5, 1e-12);
      // A point strictly inside the face, off the middle of the edge.
      KyrMathPoint inside;
      ASSERT_EQ(walk.ComputePointInFace(inside), 1);
      int onSide = 0;
      for (double c : {inside.GetX(), inside.GetY(), inside.GetZ()}) {
        EXPECT_GE(c, -1e-12);
        EXPECT_LE(c, 1 + 1e-12);
        if (std::fabs(c) < 1e-12 || std::fabs(c - 1) < 1e-12) ++onSide;
      }
      EXPECT_GE(onSide, 1) << "on the face's plane";
      EXPECT_GT(std::hypot(inside.GetX() - middle.GetX(), inside.GetY() - middle.GetY(),
                           inside.GetZ() - middle.GetZ()),
                1e-9);
      ++steps;
    }
    EXPECT_EQ(steps, 24);
    EXPECT_EQ(newFaces, 6);
    EXPECT_EQ(walk.GetEdge(), nullptr);
    EXPECT_EQ(walk.Next(), KyrSubdBooleanTrue);  // finished stays finished
  }
}

TEST_F(KyrSubdEdgeIteratorTest, ManifoldOnly_PassesOverEdgesOfASingleLoop) {
  KyrTestBrep brep(factory_);
  KyrVqFace* square = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdArrayBoundingFaceP faces;
  faces.Add(square->GetSubdFace());
  KyrSubdEdgeIterator all(&faces, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  EXPECT_EQ(all.Next(), KyrSubdBooleanFalse);  // the first edge, on a new face
  EXPECT_EQ(all.Next(), 2);
  KyrSubdEdgeIterator manifold(&faces, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
  EXPECT_EQ(manifold.Next(), KyrSubdBooleanTrue);
  EXPECT_EQ(manifold.GetEdge(), nullptr);
}
