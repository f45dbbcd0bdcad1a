// The position of an edge curve against a face surface: the face asks the edge curve, which
// answers through its twin data or, alone, as lying outside the face; and the operations the
// edge curve answers itself over the bounding edge's refusals.

#include <gtest/gtest.h>

#include <array>

#include "KyrGeoFactory.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrSubdEdgeCurveFacePositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeUnitCube();
    bottom_ = cube_[0]->GetSubdFace();
    top_ = cube_[1]->GetSubdFace();
  }
  void TearDown() override { SetFactory(nullptr); }
  // The first edge curve of the bottom face's loop.
  KyrSubdEdgeCurve* BottomEdge() {
    return KyrTestBrep::Loops(cube_[0]).front()->GetFirstEdge()->CastToEdgeCurve();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
  KyrSubdFaceSurface* bottom_ = nullptr;
  KyrSubdFaceSurface* top_ = nullptr;
};

// A lone edge curve (no twin data, no confused partner) lies outside any face that asks: the
// face's positioning of it, its own answer and the face's question all give OUT. With a live
// confused partner it should have twin data: 0x2000c. A missing face is refused (0x2000d).
TEST_F(KyrSubdEdgeCurveFacePositionTest, LoneEdgeCurveIsOutOfTheFaceThatAsks) {
  KyrSubdEdgeCurve* edge = BottomEdge();
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->GetTwinData(), nullptr);
  RunInConfiguredSession([&] {
    for (KyrSubdFaceSurface* face : {top_, bottom_}) {
      KyrSubdPosition written = KyrSubdPositionUnset;
      EXPECT_EQ(face->Position(edge, written), KyrSubdPositionOut);
      EXPECT_EQ(written, KyrSubdPositionOut);
      EXPECT_EQ(edge->IsPositionnedByFaceSurface(face), KyrSubdPositionOut);
      EXPECT_EQ(edge->IsAskedForPositionByFaceSurface(face), KyrSubdPositionOut);
    }
    EXPECT_EQ(SubdCodeOf([&] { edge->IsPositionnedByFaceSurface(nullptr); }), 0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { edge->IsAskedForPositionByFaceSurface(nullptr); }), 0x2000du);

    KyrSubdEdgeCurve partner;
    edge->SetConfusedEdge(&partner);
    EXPECT_EQ(SubdCodeOf([&] { edge->IsAskedForPositionByFaceSurface(top_); }), 0x2000cu);
    EXPECT_EQ(SubdCodeOf([&] { edge->IsPositionnedByFaceSurface(top_); }), 0x2000cu);
    edge->SetConfusedEdge(nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The clean-up of compatible results refuses a null entry before touching any result.
TEST_F(KyrSubdEdgeCurveFacePositionTest, CompatibleResultsWithANullEntryAreRefused) {
  KyrSubdEdgeCurve* edge = BottomEdge();
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayOccurenceP results(2);
  results.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { edge->CleanCompatibleResults(results, KyrSubdBooleanTrue); }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
