// An intersection edge that absorbs the confused edge lying along it goes into the confused
// edge's model edge, whose curve is not the one the edge's sign was read along: the sign of the
// edge and of its linked edge turns when the two curves run against each other.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kBadTriState = 0x20006;
constexpr int kOneResultItem = 23;

class KyrSubdIESignOnAnotherCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }

  // A body of its own with the first model edge, from a to b: a case merges it away.
  void NewScene() {
    brep_ = std::make_unique<KyrTestBrep>(factory_);
    model_ = brep_->Edge(a_, b_);
  }

  // Gives `edge` bounding vertices on the two vertices of `model`, in the sense of `orientation`
  // against it, and makes it an occurrence of `model`.
  template <class Edge>
  Edge* On(KyrVqEdge* model, Edge* edge, KyrSubdBoolean orientation) {
    return KyrSubdIntersectionTest::OnModel(edge, model, orientation);
  }

  // A second model edge on the two vertices of the first, along the same line on a curve of its
  // own: from b to a when `reversed`. Its edge curve also holds the first edge's line, with the
  // map that `sense` gives (1 along it, -1 against it), or not at all for 0.
  KyrVqEdge* Coincident(bool reversed, int sense) {
    const KyrMathPoint from = reversed ? b_ : a_;
    const KyrMathPoint to = reversed ? a_ : b_;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_->Body()->CreateEdge());
    KyrLine* line = factory_.CreateLine(from, to);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    KyrCurve* first = model_->GetCurve()->GetCurve(1);
    if (sense == 1) {
      EXPECT_TRUE(curve->AddCurve(first, KyrMapX(1, 0)));
    } else if (sense == -1) {
      EXPECT_TRUE(curve->AddCurve(first, KyrMapX(-1, 1)));
    }
    edge->SetCurve(curve, 1);
    KyrVqVertex* start = brep_->Vertex(from);
    KyrVqVertex* end = brep_->Vertex(to);
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    return edge;
  }

  KyrGeoFactory factory_;
  std::unique_ptr<KyrTestBrep> brep_;
  const KyrMathPoint a_{0, 0, 0};
  const KyrMathPoint b_{10, 0, 0};
  KyrVqEdge* model_ = nullptr;
};

// The pair (edge, linked) of the first model edge, the edge holding as its only content a
// confused edge of the coincident model edge that runs the edge's way: the edge's cut absorbs it
// and the pair goes into the coincident model edge.
TEST_F(KyrSubdIESignOnAnotherCurveTest, AbsorbedIntoACoincidentEdge_TurnsTheSignsOnlyAgainstIt) {
  struct Row {
    const char* what;
    bool reversed;  // the coincident model edge runs from b to a
    int sense;      // its curve against the first edge's curve; 0: no curve in common
    int32_t sign, linkedSign;
    int32_t expectedSign, expectedLinkedSign;
    unsigned code;  // of the internal error expected, 0 for none
  };
  const Row rows[] = {
      {"against the edge's curve", true, -1, 1, -1, -1, 1, 0},
      {"against, the other signs", true, -1, -1, 1, 1, -1, 0},
      {"along the edge's curve", false, 1, 1, -1, 1, -1, 0},
      {"against, a sign of a configuration kind", true, -1, 3, 4, 3, 4, 0},
      {"no curve in common", true, 0, 1, -1, 1, -1, kBadTriState},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ForgetOwedMembersMet();
    NewScene();
    KyrVqEdge* coincident = Coincident(row.reversed, row.sense);
    auto* edge = On(model_, new KyrSubdIntersectionEdge(), KyrSubdBooleanTrue);
    auto* linked = On(model_, new KyrSubdIntersectionEdge(), KyrSubdBooleanTrue);
    edge->SetInter(linked);
    linked->SetInter(edge);
    edge->SetIntersectionSign(row.sign);
    linked->SetIntersectionSign(row.linkedSign);
    auto* zone = On(coincident, new KyrSubdConfusedEdge(),
                    row.reversed ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    edge->LinkIsoDimContent(zone, 0);

    KyrIOrxObject* formerItf = model_->GetInterface();
    KyrOrxJournalList journal;
    KyrSubdArrayOccurenceP pieces;
    KyrSubdStatus status = KyrSubdStatusUnset;
    unsigned code = 0;
    std::string stop;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_->Body();
      parameters->_Journal = &journal;
      stop = KyrSubdIntersectionTest::OwedMemberOf([&] {
        code = KyrTestModel::SubdCodeOf(
            [&] { status = edge->EdgeDisconnectInterior(pieces, nullptr, nullptr); });
      });
    });
    ASSERT_EQ(stop, "");
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    // The pair went into the coincident model edge: the step was reached.
    EXPECT_EQ(edge->GetVqEdge(), coincident);
    EXPECT_EQ(linked->GetVqEdge(), coincident);
    EXPECT_EQ(code, row.code);
    if (row.code != 0) continue;
    EXPECT_EQ(status, KyrSubdStatusKept);
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_EQ(pieces[0], edge);
    EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(edge->GetIntersectionSign(), row.expectedSign);
    EXPECT_EQ(linked->GetIntersectionSign(), row.expectedLinkedSign);
    // The journal names the merged model edge as the one the edge came from: it outlived the
    // merge that took it out of the factory.
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    int fromFormer = 0;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != kOneResultItem) continue;
      ++fromFormer;
      ASSERT_EQ(item->GetFirstObjs().Size(), 1);
      EXPECT_EQ(item->GetFirstObjs()[1], formerItf);
      ASSERT_EQ(item->GetLastObjs().Size(), 1);
      EXPECT_EQ(item->GetLastObjs()[1], coincident->GetInterface());
    }
    EXPECT_EQ(fromFormer, 1);
  }
}

// The alignment asked directly, as a limit edge asks it of its limit's pieces: a piece on the
// given curve or on a curve running along it keeps its signs; against it, both the piece's and
// its linked edge's signs turn; a sign of no side is left, whatever the curves; a piece without
// model edge or on a curve that shares nothing with the given one cannot be aligned.
TEST_F(KyrSubdIESignOnAnotherCurveTest, AlignOrientationVsInter_TurnsBothSignsOnlyAgainstTheCurve) {
  constexpr unsigned kBrokenLink = 0x2000c;
  struct Row {
    const char* what;
    int onCoincident;  // 0: on the given curve's model edge; 1: on the coincident one; -1: none
    bool reversed;
    int sense;
    int32_t sign, linkedSign;
    int32_t expectedSign, expectedLinkedSign;
    unsigned code;
  };
  const Row rows[] = {
      {"on the given curve", 0, false, 0, 1, -1, 1, -1, 0},
      {"on a curve along it", 1, false, 1, 1, -1, 1, -1, 0},
      {"on a curve against it", 1, true, -1, 1, -1, -1, 1, 0},
      {"against it, no side", 1, true, -1, 0, 0, 0, 0, 0},
      {"no curve in common, no side", 1, true, 0, 5, 5, 5, 5, 0},
      {"no curve in common", 1, true, 0, -1, 1, -1, 1, kBadTriState},
      {"no model edge", -1, false, 0, 1, -1, 1, -1, kBrokenLink},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ForgetOwedMembersMet();
    NewScene();
    KyrVqEdge* coincident = Coincident(row.reversed, row.sense);
    auto* piece = new KyrSubdIntersectionEdge();
    auto* linked = new KyrSubdIntersectionEdge();
    if (row.onCoincident >= 0) {
      KyrVqEdge* model = row.onCoincident == 1 ? coincident : model_;
      const KyrSubdBoolean along = row.reversed ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
      On(model, piece, along);
      On(model, linked, along);
    }
    piece->SetInter(linked);
    linked->SetInter(piece);
    piece->SetIntersectionSign(row.sign);
    linked->SetIntersectionSign(row.linkedSign);
    unsigned code = 0;
    RunInConfiguredSession([&] {
      code = KyrTestModel::SubdCodeOf([&] { piece->AlignOrientationVsInter(model_->GetCurve()); });
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(piece->GetIntersectionSign(), row.expectedSign);
    EXPECT_EQ(linked->GetIntersectionSign(), row.expectedLinkedSign);
    // No engine object outlives the row.
    for (KyrSubdIntersectionEdge* made : {piece, linked}) made->IsolateAndDelete();
  }
}

// The same comparison moves a model edge whose references are taken from an engine edge resting
// on points of another edge curve: onto that curve when it runs along the edge's own, with its
// points; a curve that shares nothing with it leaves the edge its curve and its points.
TEST_F(KyrSubdIESignOnAnotherCurveTest, ReferencesFromPointsOnAnotherCurve_MoveTheEdgeOnlyAlongIt) {
  struct Row {
    const char* what;
    int sense;
    bool moves;
  };
  const Row rows[] = {{"along", 1, true}, {"nothing in common", 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ForgetOwedMembersMet();
    NewScene();
    KyrVqEdge* coincident = Coincident(false, row.sense);
    auto* engine = On(coincident, new KyrSubdIntersectionEdge(), KyrSubdBooleanTrue);
    KyrEdgeCurve* own = model_->GetCurve();
    KyrPointOnEdgeCurve *ownStart = nullptr, *ownEnd = nullptr;
    model_->GetVerticesPointsOnEdgeCurve(&ownStart, &ownEnd);
    KyrPointOnEdgeCurve *theirStart = nullptr, *theirEnd = nullptr;
    coincident->GetVerticesPointsOnEdgeCurve(&theirStart, &theirEnd);
    unsigned code = 0;
    RunInConfiguredSession(
        [&] { code = KyrTestModel::SubdCodeOf([&] { model_->UpdateRefToVertices(engine); }); });
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    model_->GetVerticesPointsOnEdgeCurve(&start, &end);
    EXPECT_EQ(model_->GetCurve(), row.moves ? coincident->GetCurve() : own);
    EXPECT_EQ(start, row.moves ? theirStart : ownStart);
    EXPECT_EQ(end, row.moves ? theirEnd : ownEnd);
    coincident->RemoveOccurence(engine, 0);
    engine->IsolateAndDelete();
  }
}

}  // namespace
