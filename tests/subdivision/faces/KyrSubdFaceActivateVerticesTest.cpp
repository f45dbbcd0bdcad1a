// The activation of the vertices in a face whose vertex-in-face domain has lost its point on
// the surface: the point comes back from the vertex's macro point, or is made on the face's
// support at the vertex's position and kept in the macro point.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

class KyrSubdFaceActivateVerticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrSubdFaceActivateVerticesTest, ActivateVerticesInFace_TakesBackThePointOfTheMacroPoint) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrPointOnSurface* kept = fixture.domain->GetPointOnSurface();
  ASSERT_NE(kept, nullptr);
  kept->AddRef();
  fixture.domain->SetPointOnSurface(nullptr);
  auto* macro = static_cast<KyrMacroPoint*>(fixture.vertex->GetPoint());
  const int points = macro->GetNumberOfPoints();

  KyrSubdArrayOccurenceP made;
  fixture.face->GetSubdFace()->ActivateVerticesInFace(&made);
  ASSERT_EQ(made.GetCount(), 1);
  EXPECT_EQ(fixture.domain->GetPointOnSurface(), kept);
  EXPECT_EQ(macro->GetNumberOfPoints(), points) << "no second point on the same surface";
  kept->Release();
}

TEST_F(KyrSubdFaceActivateVerticesTest, ActivateVerticesInFace_MakesThePointAtTheVertexPosition) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrPointOnSurface* old = fixture.domain->GetPointOnSurface();
  auto* macro = static_cast<KyrMacroPoint*>(fixture.vertex->GetPoint());
  // The vertex keeps its position in a cartesian point, away from the old point's parameter.
  macro->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.25, 0.75, 0)));
  fixture.domain->SetPointOnSurface(nullptr);
  ASSERT_TRUE(macro->RemovePoint(old));
  const int points = macro->GetNumberOfPoints();

  KyrSubdArrayOccurenceP made;
  fixture.face->GetSubdFace()->ActivateVerticesInFace(&made);
  ASSERT_EQ(made.GetCount(), 1);
  KyrPointOnSurface* point = fixture.domain->GetPointOnSurface();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetSurface(), static_cast<KyrSurface*>(KyrTestBrep::PlaneOf(fixture.face)));
  EXPECT_NEAR(point->GetSurParam().GetU(), 0.25, 1e-12);
  EXPECT_NEAR(point->GetSurParam().GetV(), 0.75, 1e-12);
  EXPECT_EQ(macro->GetNumberOfPoints(), points + 1);
  EXPECT_GE(macro->Locate(point), 1) << "the vertex's geometry keeps the new point";
}
