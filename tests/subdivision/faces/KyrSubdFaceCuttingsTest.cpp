// The face's cuttings and the small services of the later face steps that are built: the
// cutting faces, the confused-face cast, the loops' curve check, the touched state of a face
// recomputed from its loops, and the position of one face against another.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;
using KyrSubdTest::Occurrence;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdFaceCuttingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdFaceCuttingsTest, GetCuttingFaces_AppendsEachIsoDimContentOnceAndCountsThem) {
  KyrSubdFaceSurface face;
  KyrSubdArrayOccurenceP found;
  EXPECT_EQ(face.GetCuttingFaces(found), 0);
  Occurrence first("CF", 2), second("CF", 2);
  face.LinkIsoDimContent(&first, 0);
  face.LinkIsoDimContent(&second, 0);
  found.Add(&second);
  EXPECT_EQ(face.GetCuttingFaces(found), 2);
  ASSERT_EQ(found.GetCount(), 2) << "the one already there is not added again";
  EXPECT_EQ(found[1], &first);
  face.UnlinkIsoDimContent(&first, 0);
  face.UnlinkIsoDimContent(&second, 0);
  face.CompactIsoDimContents();

  EXPECT_EQ(face.GetConfusedCF(), nullptr) << "no confused face";
  KyrSubdFaceSurface partner;
  face.SetConfusedFace(&partner);
  EXPECT_EQ(face.GetConfusedCF(), nullptr) << "a face surface is no confused face";
  face.SetConfusedFace(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingsTest, CalculateTouched_FromTheLoopsAndThenTheModelFace) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* model = cube.faces[0];
  KyrSubdFaceSurface* face = model->GetSubdFace();
  ASSERT_NE(face, nullptr);
  model->SetTouched(true);
  KyrSubdFace::CalculateTouched(face, nullptr, KyrSubdBooleanFalse);
  EXPECT_FALSE(model->IsTouched()) << "nothing cuts the face";

  // A cutting on a boundary edge touches the loop, hence the face.
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(model)[0]->GetFirstEdge();
  Occurrence cutting("IV", 0);
  edge->LinkLowerDimContent(&cutting, 0);
  KyrSubdFace::CalculateTouched(face, nullptr, KyrSubdBooleanFalse);
  EXPECT_TRUE(model->IsTouched());
  EXPECT_TRUE(KyrTestBrep::Loops(model)[0]->IsTouched());
  edge->UnlinkLowerDimContent(&cutting, 0);

  KyrSubdFaceSurface bare;
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::CalculateTouched(&bare, nullptr, KyrSubdBooleanFalse); }),
            kAbort)
      << "a face without domains";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingsTest, CheckCurveAndPositionFaceVsFace_AskTheStepsTheyNeed) {
  KyrSubdFaceSurface bare;
  EXPECT_EQ(KyrSubdFace::CheckCurve(&bare), KyrSubdBooleanFalse) << "no loop";
  EXPECT_EQ(CodeOf([] { KyrSubdFace::CheckCurve(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.PositionFaceVsFace(nullptr); }), kAbort);

  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  // The loops check their curves, which needs the session's configuration.
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::CheckCurve(face); }), kAbort) << "outside a session";
  EXPECT_TRUE(NoOwedMemberMet());
  // The top face's witness point, read in the parameters of the bottom face's plane, falls in
  // the bottom face's square.
  EXPECT_EQ(face->PositionFaceVsFace(cube.faces[1]->GetSubdFace()), KyrSubdPositionIn);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face in which no point inside can be found (its loop wound against its material) gives no
// witness point: its position against another face is UNKNOWN, which the callers count as
// overlapping.
TEST_F(KyrSubdFaceCuttingsTest, PositionFaceVsFace_WithoutAPointInsideIsUnknown) {
  KyrVqFace* wound = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
  KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 3), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  ForgetOwedMembersMet();
  EXPECT_EQ(other->GetSubdFace()->PositionFaceVsFace(wound->GetSubdFace()),
            KyrSubdPositionUnknown);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCuttingsTest, BoundaryCollectors_TakeTheConfusedEdgesAndTheCuttingsWhole) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(cube.faces[0])[0]->GetFirstEdge();
  // A confused edge and a plain edge lying on the first boundary edge: only the first counts.
  Occurrence confused("CE", 1), plain("E", 1);
  confused.SetKind(KyrSubdTest::Kind::kConfusedEdge);
  edge->LinkIsoDimContent(&confused, 0);
  edge->LinkIsoDimContent(&plain, 0);
  KyrSubdArrayOccurenceP found;
  EXPECT_EQ(face->GetCuttingConfusedEdges(found), 0) << "no boundary edge has a partner";
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(found[0], &confused);
  EXPECT_EQ(face->GetCuttingConfusedEdges(found), 0);
  EXPECT_EQ(found.GetCount(), 1) << "appended once";

  // The face's own cuttings come whole, with their duplicates.
  Occurrence cutting("IE", 1);
  face->LinkLowerDimContent(&cutting, 0);
  KyrSubdArrayOccurenceP all;
  all.Add(&cutting);
  face->GetAllIntersectionEdges(all);
  ASSERT_EQ(all.GetCount(), 2);
  EXPECT_EQ(all[1], &cutting);
  face->UnlinkLowerDimContent(&cutting, 0);
  edge->UnlinkIsoDimContent(&confused, 0);
  edge->UnlinkIsoDimContent(&plain, 0);
  edge->CompactIsoDimContents();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
