// The one confused content of a face that nothing cuts: the face takes over its confused
// partner, or the content dies when it has none; either way the face keeps no content.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrSubdFaceUnionCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrVqVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSurParam.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestLonePartners.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

class KyrSubdFaceConfusedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    face_ = cube_.faces[0]->GetSubdFace();
    ASSERT_NE(face_, nullptr);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  KyrTestLonePartners partners_;  // goes after the factory
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdFace* face_ = nullptr;
};

TEST_F(KyrSubdFaceConfusedContentTest, UncutFace_TakesOverTheContentsPartnerOrDropsTheContent) {
  for (const bool withPartner : {true, false}) {
    SCOPED_TRACE(withPartner ? "content with a confused partner" : "content alone");
    auto* content = new KyrSubdConfusedFace(nullptr);
    // The partner is the other operand's confused face, facing the content.
    KyrSubdConfusedFace partner(nullptr);
    content->SetOriVsClass(KyrSubdBooleanTrue);
    partner.SetOriVsClass(KyrSubdBooleanFalse);
    face_->SetOriVsClass(KyrSubdBooleanTrue);
    if (withPartner) {
      content->SetConfusedFace(&partner);
      partner.SetConfusedFace(content);
    }
    face_->LinkIsoDimContent(content, 0);
    KyrSubdArrayOccurenceP results(2), extra(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    std::string stop;
    KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters*) {
      stop = KyrSubdTest::NotYetBuiltMember(
          [&] { status = face_->DisconnectInteriorByGraph(results, extra); });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusKept);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0], face_);
    EXPECT_EQ(face_->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(face_->GetConfusedFace(), withPartner ? &partner : nullptr);
    if (withPartner) {
      EXPECT_EQ(partner.GetConfusedFace(), face_);
      EXPECT_EQ(face_->GetOriVsClass() * partner.GetOriVsClass(), -1);
    }
    face_->SetConfusedFace(nullptr);
    partner.SetConfusedFace(nullptr);
  }
}

}  // namespace

namespace {

// The future confused face of a reference face, by elimination: a candidate that lacks one of
// the reference face's model edges drops out; the one left is the answer. One candidate is the
// answer at once; a reference face with neither a confused nor a flattened partner is refused.
TEST_F(KyrSubdFaceConfusedContentTest, FutureConfusedFace_TheCandidateWithTheReferenceEdges) {
  KyrSubdFace* bottom = face_;
  KyrSubdFace* top = cube_.faces[1]->GetSubdFace();
  KyrSubdFace* side = cube_.faces[2]->GetSubdFace();
  KyrSubdFaceSurface disconnected;
  KyrSubdConfusedFace partner(nullptr);
  struct Row {
    const char* name;
    std::vector<KyrSubdFace*> candidates;
    KyrSubdFace* answer;
  };
  const Row rows[] = {
      {"the reference's own face after another", {top, bottom}, bottom},
      {"a face sharing one edge, then the reference's own", {side, bottom}, bottom},
      {"a single candidate", {top}, top},
  };
  bottom->SetConfusedFace(&partner);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayOccurenceP results(2);
    for (KyrSubdFace* face : row.candidates) results.Add(face);
    KyrSubdFace* found = nullptr;
    std::string stop;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      stop = KyrSubdTest::NotYetBuiltMember(
          [&] { found = bottom->FindFutureConfusedFaceByElimination(&disconnected, results); });
    });
    EXPECT_EQ(stop, "");
    EXPECT_EQ(found, row.answer);
  }
  bottom->SetConfusedFace(nullptr);
  KyrSubdArrayOccurenceP results(2);
  results.Add(top);
  results.Add(bottom);
  EXPECT_EQ(KyrSubdTest::CodeOf(
                [&] { bottom->FindFutureConfusedFaceByElimination(&disconnected, results); }),
            0x2000cu);
}

// A bounding edge of the reference face without model edge is passed over only when its ends
// lie on one vertex. A confusion limit edge between two corners stands for the class of its
// limit: the candidate that holds that model edge is the answer. A limit edge without limit,
// or any other such edge, is refused.
TEST_F(KyrSubdFaceConfusedContentTest, FutureConfusedFace_AnEdgeWithoutModelEdge) {
  KyrVqVertex* corners[2] = {brep_.Vertex(KyrMathPoint(0, 0, 0)),
                             brep_.Vertex(KyrMathPoint(1, 0, 0))};
  // An edge of the bottom face only, which the top face lacks.
  KyrVqEdge* bottomEdge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(bottomEdge, nullptr);
  KyrSubdFace* bottom = cube_.faces[0]->GetSubdFace();
  struct Row {
    const char* name;
    bool limit;
    bool limited;  // the limit edge stands for an intersection edge of the bottom edge's class
    KyrSubdFace* answer;
    unsigned code;
  };
  const Row rows[] = {
      {"a confusion limit edge on an intersection edge of a candidate's edge", true, true,
       bottom, 0},
      {"a confusion limit edge without limit", true, false, nullptr, 0x2000du},
      {"a plain edge", false, false, nullptr, 0x2000du},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* reference = new KyrSubdConfusedFace(nullptr);
    KyrSubdConfusedFace partner(nullptr);
    reference->SetConfusedFace(&partner);
    auto* loop = new KyrSubdConfusedLoop(&factory_);
    KyrSubdBoundingEdge* edge =
        row.limit ? static_cast<KyrSubdBoundingEdge*>(new KyrSubdConfusionLimitEdge)
                  : static_cast<KyrSubdBoundingEdge*>(new KyrSubdEdgeCurve);
    KyrSubdIntersectionEdge* inter = nullptr;
    if (row.limited) {
      inter = new KyrSubdIntersectionEdge();
      KyrSubdFaceTest::LinkEndsOnModelEdge(inter, bottomEdge);
      inter->LinkConfusionLimit(KyrSubdConfLimLeftLeft, edge->CastToCLE());
    }
    loop->LinkBoundary(edge, KyrSubdBooleanTrue);
    reference->AddExternalLoop(loop, 1);
    // The ends go with the edge when the reference face is isolated.
    KyrSubdBoundingVertex* ends[2] = {new KyrSubdBoundingVertex, new KyrSubdBoundingVertex};
    for (int k = 0; k < 2; ++k) ends[k]->SetClass(corners[k]);
    edge->LinkStart(ends[0]);
    edge->LinkEnd(ends[1]);
    KyrSubdFaceSurface disconnected;
    KyrSubdArrayOccurenceP results(2);
    results.Add(cube_.faces[0]->GetSubdFace());
    results.Add(cube_.faces[1]->GetSubdFace());
    std::string stop;
    unsigned code = 0;
    KyrSubdFace* found = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      stop = KyrSubdTest::NotYetBuiltMember([&] {
        code = KyrSubdTest::CodeOf([&] {
          found = reference->FindFutureConfusedFaceByElimination(&disconnected, results);
        });
      });
    });
    EXPECT_EQ(stop, "");
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(found, row.answer);
    ForgetOwedMembersMet();
    for (KyrSubdBoundingVertex* end : ends) end->SetClass(nullptr);
    if (inter) {
      inter->DetachConfusionLimit(KyrSubdConfLimLeftLeft);
      KyrSubdFaceTest::CollectLive(std::vector<KyrSubdIntersectionEdge*>{inter});
    }
    loop->RemoveEdge(edge);
    edge->Isolate();
    KyrSubdOccurence* dropped = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
    reference->SetConfusedFace(nullptr);
    reference->Isolate();
    KyrSubdOccurence* collected = reference;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
}

}  // namespace

namespace {

// A face cut across along its diagonal, with a confused content whose partner is the side face
// y = 0: the triangle along that side takes the partner over, and the face keeps no content.
TEST_F(KyrSubdFaceConfusedContentTest, CutFace_TheResultAlongThePartnerTakesItOver) {
  KyrSubdFace* side = cube_.faces[2]->GetSubdFace();
  auto* content = new KyrSubdConfusedFace(nullptr);
  content->SetOriVsClass(KyrSubdBooleanTrue);
  content->SetConfusedFace(side);
  side->SetConfusedFace(content);
  face_->LinkIsoDimContent(content, 0);
  // The diagonal of the bottom face, as a cutting with its p-line and partner.
  KyrVqEdge* model = nullptr;
  KyrSubdIntersectionEdge* cutting = KyrSubdFaceTest::BottomCutting(
      factory_, brep_, cube_.faces[0], 0, 0, 1, 1, model);
  cutting->SetSidePositions(1, 0, 0, 1);
  partners_.PairWith(cutting);
  face_->LinkLowerDimContent(cutting, 0);

  KyrSubdArrayOccurenceP results(2), extra(2);
  KyrSubdStatus status = KyrSubdStatusUnset;
  std::string stop;
  KyrSubdFaceTest::InUnionSession([&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    stop = KyrSubdTest::NotYetBuiltMember(
        [&] { status = face_->DisconnectInteriorByGraph(results, extra); });
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(results.GetCount(), 2);
  EXPECT_EQ(face_->GetIsoDimContentsCount(), 0);
  KyrSubdFace* taker = nullptr;
  for (int i = 0; i < 2; ++i) {
    auto* result = static_cast<KyrSubdFace*>(results[i]);
    if (result->GetConfusedFace()) {
      EXPECT_EQ(taker, nullptr) << "one result takes the partner over";
      taker = result;
    }
  }
  ASSERT_NE(taker, nullptr);
  EXPECT_EQ(side->GetConfusedFace(), taker);
  // The taker runs along the side y = 0: it holds the bottom edge from (0,0,0) to (1,0,0).
  KyrVqEdge* along = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  bool holds = false;
  KyrVqLoop* loop = taker->GetFirstOuterLoop();
  KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    holds = holds || edge->GetVqEdge() == along;
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  EXPECT_TRUE(holds);
  taker->SetConfusedFace(nullptr);
  side->SetConfusedFace(nullptr);
}

}  // namespace

namespace {

// The first pass over the confused contents of a face: the healer asks each content how many
// loop edges survive its degenerate-edge destruction; a content left with none dies with its
// confused partner, and the face, which nothing cuts, stays without content. Outside the healer
// a flattened content whose partner is flattened too is disconnected on its own, through the
// confused face's own disconnection: with no loop left it is replaced by nothing and dies with
// its partner.
TEST_F(KyrSubdFaceConfusedContentTest, ConfusedContentsFirst_HealerDropsEmptyContents) {
  struct Row {
    const char* name;
    int kind;
    int16_t flattened;  // of the content and of its partner
    std::string stop;
    bool contentDies;
  };
  const Row rows[] = {
      {"healer, content without edges", 8, 0, "", true},
      {"union, flattened pair with nothing in it", KyrSubdOperationUnion, 1, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* content = new KyrSubdConfusedFace(nullptr);
    auto* partner = new KyrSubdConfusedFace(nullptr);
    content->SetConfusedFace(partner);
    partner->SetConfusedFace(content);
    content->SetFlattened(row.flattened);
    partner->SetFlattened(row.flattened);
    face_->LinkIsoDimContent(content, 0);
    KyrSubdArrayOccurenceP results(2), extra(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    std::string stop;
    int contentsLeft = -1;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = static_cast<KyrSubdOperation>(row.kind);
      stop = KyrSubdTest::NotYetBuiltMember(
          [&] { status = face_->DisconnectInteriorByGraph(results, extra); });
      contentsLeft = face_->GetIsoDimContentsCount();
      if (contentsLeft > 0) {
        // Left for the later steps: taken out again for the next row.
        face_->UnlinkIsoDimContent(content, 0);
        face_->CompactIsoDimContents();
        content->Isolate();
        partner->Isolate();
        KyrSubdOccurence* dead = content;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
        dead = partner;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    });
    EXPECT_EQ(stop, row.stop);
    if (!row.stop.empty()) {
      ForgetOwedMembersMet();
      continue;
    }
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(contentsLeft, row.contentDies ? 0 : 1);
    if (row.contentDies) {
      EXPECT_EQ(status, KyrSubdStatusKept);
      EXPECT_EQ(face_->GetConfusedFace(), nullptr) << "the dead partner is taken over by nobody";
    }
  }
}

}  // namespace
