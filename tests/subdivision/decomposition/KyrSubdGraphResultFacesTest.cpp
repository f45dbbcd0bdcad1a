// The result faces of the graph: the new face around a vertex in face, found by the position of
// its point against the outer loop of each new face.

#include <gtest/gtest.h>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdGraphResultFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A square of the plane z = 0 with corners (u0, v0) and (u0 + 1, v0 + 1).
  KyrSubdFace* Square(double u0, double v0) {
    return brep_
        .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                  {{{u0, v0}, {u0 + 1, v0}, {u0 + 1, v0 + 1}, {u0, v0 + 1}}})
        ->GetSubdFace();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdGraphResultFacesTest, FaceAroundVertex_IsTheOneFaceThatHoldsItsPoint) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();  // the point (0.5, 0.5)
  KyrSubdGraph graph;
  KyrSubdArrayOccurenceP faces;
  faces.Add(Square(2, 0));
  EXPECT_EQ(graph.FindFaceAroundVertex(&faces, fixture.domain), nullptr);
  KyrSubdFace* around = fixture.face->GetSubdFace();
  faces.Add(around);
  EXPECT_EQ(graph.FindFaceAroundVertex(&faces, fixture.domain), around);
  // A vertex in face inside two new faces is an inconsistency.
  faces.Add(Square(0, 0));
  EXPECT_EQ(CodeOf([&] { graph.FindFaceAroundVertex(&faces, fixture.domain); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { graph.FindFaceAroundVertex(&faces, nullptr); }), 0x2000du);
  faces.Add(nullptr);
  faces.RemoveByIndex(2);
  EXPECT_EQ(CodeOf([&] { graph.FindFaceAroundVertex(&faces, fixture.domain); }), 0x2000du);
  graph.Clean();
}

}  // namespace
