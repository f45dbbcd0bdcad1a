// The small services of the decomposition of a face that are built: the result face with the
// same edges as a reference face, and the vertices used twice along a face's boundary.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdFaceDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdFaceDisconnectTest, FindFaceWithSameEdges_TheFirstCandidateWithinTheEdgeSet) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();
  KyrSubdArrayFaceP candidates;
  candidates.Add(top);
  EXPECT_EQ(bottom->FindFaceWithSameEdges(candidates, nullptr), nullptr);
  candidates.Add(bottom);
  EXPECT_EQ(bottom->FindFaceWithSameEdges(candidates, nullptr), bottom);

  // A given set: the top's four edges make the top the answer.
  KyrSubdArrayVqEdgeP topEdges;
  for (const auto& [from, to] : {std::pair{KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)},
                                 std::pair{KyrMathPoint(1, 0, 1), KyrMathPoint(1, 1, 1)},
                                 std::pair{KyrMathPoint(1, 1, 1), KyrMathPoint(0, 1, 1)},
                                 std::pair{KyrMathPoint(0, 1, 1), KyrMathPoint(0, 0, 1)}})
    topEdges.Add(brep_.Edge(from, to));
  EXPECT_EQ(bottom->FindFaceWithSameEdges(candidates, &topEdges), top);
  // A set larger than the answer's boundary is a broken state.
  topEdges.Add(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  EXPECT_EQ(CodeOf([&] { bottom->FindFaceWithSameEdges(candidates, &topEdges); }), kAbort);
}

TEST_F(KyrSubdFaceDisconnectTest, NonManifoldVertices_TheButterflyCornerOnceAndTheFaceFlattened) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* plain = cube.faces[0]->GetSubdFace();
  KyrSubdArrayVqVertexP vertices;
  plain->RetrieveNonManifoldVertices(&vertices);
  EXPECT_EQ(vertices.GetCount(), 0);
  EXPECT_EQ(plain->GetFlattened(), 0);

  // Two squares of one loop meeting at the corner (1, 1).
  KyrVqFace* butterfly =
      brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}});
  KyrSubdFace* face = butterfly->GetSubdFace();
  face->RetrieveNonManifoldVertices(&vertices);
  ASSERT_EQ(vertices.GetCount(), 1);
  EXPECT_EQ(vertices[0], brep_.Vertex(KyrMathPoint(1, 1, 5)));
  EXPECT_EQ(face->GetFlattened(), 1);
  EXPECT_EQ(CodeOf([&] { face->RetrieveNonManifoldVertices(nullptr); }), kAbort);
}

TEST_F(KyrSubdFaceDisconnectTest, TakeOverConfusedFace_LinksThePartnerAndKeepsTheContentForLater) {
  KyrSubdFaceSurface face, content, partner;
  content.SetConfusedFace(&partner);
  face.SetOriVsClass(KyrSubdBooleanTrue);
  content.SetOriVsClass(KyrSubdBooleanTrue);
  partner.SetOriVsClass(KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { face.TakeOverConfusedFace(nullptr); }), kAbort);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    face.TakeOverConfusedFace(&content);
    KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
    ASSERT_NE(garbage, nullptr);
    ASSERT_EQ(garbage->GetOccurences().GetCount(), 1);
    EXPECT_EQ(garbage->GetOccurences()[0], &content);
  });
  EXPECT_EQ(face.GetConfusedFace(), &partner);
  EXPECT_EQ(partner.GetConfusedFace(), &face);
  EXPECT_EQ(face.GetOriVsClass() * partner.GetOriVsClass(), -1) << "the product carried over";
  face.SetConfusedFace(nullptr);
  partner.SetConfusedFace(nullptr);
  content.SetConfusedFace(nullptr);
}

// A piece made by the decomposition has no orientation against its class yet: it takes the
// content's, so the partner keeps the relation it had with the content (the link used to refuse
// any partner whose orientation was set).
TEST_F(KyrSubdFaceDisconnectTest, TakeOverConfusedFace_APieceWithoutOrientationTakesTheContents) {
  const struct {
    KyrSubdBoolean content, partner;
  } rows[] = {{KyrSubdBooleanTrue, KyrSubdBooleanTrue},
              {KyrSubdBooleanFalse, KyrSubdBooleanTrue},
              {KyrSubdBooleanTrue, KyrSubdBooleanFalse}};
  for (const auto& row : rows) {
    KyrSubdFaceSurface face, content, partner;
    content.SetConfusedFace(&partner);
    face.SetOriVsClass(KyrSubdBooleanUnset);
    content.SetOriVsClass(row.content);
    partner.SetOriVsClass(row.partner);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1,
                        [&](KyrSubdParameters*) { face.TakeOverConfusedFace(&content); });
    EXPECT_EQ(face.GetOriVsClass(), row.content) << row.content << " " << row.partner;
    EXPECT_EQ(partner.GetOriVsClass(), row.partner);
    EXPECT_EQ(face.GetConfusedFace(), &partner);
    face.SetConfusedFace(nullptr);
    partner.SetConfusedFace(nullptr);
    content.SetConfusedFace(nullptr);
  }
}

TEST_F(KyrSubdFaceDisconnectTest, TreatTouchedFullLoops_OnlyTouchedFullLoopsOfAFaceOfTwoDomains) {
  SetFactory(&factory_);
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrSubdFace* face = fixture.face->GetSubdFace();
  KyrVqLoop* outer = KyrTestBrep::Loops(fixture.face)[0];
  outer->SetTouched(true);
  face->TreatTouchedFullLoops();  // touched, but an outer loop
  KyrVqLoop* full = brep_.Body()->CreateLoopInContainer(KyrLocationFull);
  full->SetTouched(false);
  face->InsertFullLoop(full);
  face->TreatTouchedFullLoops();  // full, but untouched
  EXPECT_TRUE(NoOwedMemberMet());
  full->SetTouched(true);
  // The touched full loop is treated: one without edges is a broken state.
  EXPECT_EQ(CodeOf([&] { face->TreatTouchedFullLoops(); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
