// The cut of an intersection edge at its interior vertices carried to its confused edge, its
// boundary and class disconnections, and the cut at its middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr int kOneResultItem = 23;
constexpr int kSubdivisionItem = 24;

class KyrSubdIEDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  // Gives `edge` bounding vertices of the model edge's two vertices, in the sense of
  // `orientation` against it, and makes it an occurrence of the model edge.
  template <class Edge>
  Edge* OnModelEdge(Edge* edge, KyrSubdBoolean orientation) {
    return OnModel(edge, model_, orientation);
  }
  // The same on the model edge `model`.
  template <class Edge>
  Edge* OnModel(Edge* edge, KyrVqEdge* model, KyrSubdBoolean orientation) {
    return KyrSubdIntersectionTest::OnModel(edge, model, orientation);
  }
  KyrSubdIntersectionEdge* Edge(KyrSubdBoolean orientation = KyrSubdBooleanTrue) {
    return OnModelEdge(new KyrSubdIntersectionEdge(), orientation);
  }
  // A cutting vertex of `edge` standing for a new model vertex at `x` along the model edge,
  // on a point of the model edge's curve.
  KyrSubdIntersectionVertex* Cutting(KyrSubdEdge* edge, double x) {
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(x, 0, 0));
    auto* cutting = new KyrSubdIntersectionVertex();
    cutting->SetClass(vertex);
    KyrEdgeCurve* curve = model_->GetCurve();
    cutting->SetSupportPoint(KyrSubdEdge::BuildPOEC(curve, curve->GetCurve(1), KyrCrvParam(x)));
    cutting->SetPositions(4, 4, 4, 4);
    cutting->SetCuttingKind(7);
    edge->LinkLowerDimContent(cutting, 0);
    return cutting;
  }
  // A p-line of the plane z = 0 running along the model edge, made one of its curves.
  KyrPLine* PLineAlongTheEdge() {
    if (!pline_) {
      KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                             KyrMathVector(0, 1, 0));
      pline_ = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(10, 0));
      model_->GetCurve()->AddCurve(pline_);
    }
    return pline_;
  }
  template <class Work>
  void InSession(Work&& work) {
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_Journal = &journal_;
      work(parameters);
    });
  }
  // Disconnects the interior of `edge` against `reference` in a session, without the arrays of
  // kept confusions, the pieces going to `pieces`; `stop` is the owed member met, if any.
  KyrSubdStatus DisconnectInterior(KyrSubdIntersectionEdge* edge, KyrSubdEdge* reference,
                                   KyrSubdBoolean self, KyrSubdArrayOccurenceP& pieces,
                                   std::string& stop) {
    KyrSubdStatus status = KyrSubdStatusUnset;
    InSession([&](KyrSubdParameters*) {
      stop = KyrSubdIntersectionTest::OwedMemberOf([&] {
        status = KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, reference, self, &pieces,
                                                                   nullptr, nullptr);
      });
    });
    return status;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  KyrPLine* pline_ = nullptr;
  KyrOrxJournalList journal_;
};

std::vector<int> ItemTypes(KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  std::vector<int> types;
  for (KyrOrxJournalItem* item : items) types.push_back(item->GetType());
  return types;
}

// ---- Interior ---------------------------------------------------------------------------------

TEST_F(KyrSubdIEDisconnectTest, NoInteriorVertex_KeepsTheEdgeAndItsConfusedEdgeUncut) {
  KyrSubdIntersectionEdge* edge = Edge();
  KyrSubdConfusedEdge* zone = OnModelEdge(new KyrSubdConfusedEdge(), KyrSubdBooleanFalse);
  edge->SetConfusedEdge(zone);
  zone->SetConfusedEdge(edge);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  InSession([&](KyrSubdParameters*) {
    status = KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, edge, KyrSubdBooleanTrue,
                                                               &pieces, nullptr, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusKept);
  EXPECT_EQ(edge->GetConfusedEdge(), zone);
  EXPECT_EQ(zone->GetConfusedEdge(), edge);
  EXPECT_EQ(zone->GetLowerDimContentsCount(), 0);
}

// n interior vertices give n + 1 pieces on the edge and on its confused edge, the pieces paired
// along one sense, or head to tail when the two run against each other.
TEST_F(KyrSubdIEDisconnectTest, InteriorVertices_CutBothSidesAndPairThePieces) {
  struct Row {
    KyrSubdBoolean zoneOrientation;
    int cuttings;
  };
  // The cut of a confused edge at a vertex is its own: until it is there the scene below would
  // stop half cut.
  const std::string confusedCut = KyrSubdIntersectionTest::OwedMemberOf([] {
    KyrSubdConfusedEdge probe;
    KyrSubdBoundingVertex *next = nullptr, *end = nullptr;
    probe.BuildCutVertices(nullptr, next, end);
  });
  if (confusedCut == "KyrSubdConfusedEdge::BuildCutVertices")
    GTEST_SKIP() << "the cut of a confused edge at its vertices is not built yet";
  ForgetOwedMembersMet();
  for (const Row& row : {Row{KyrSubdBooleanTrue, 1}, Row{KyrSubdBooleanTrue, 2},
                         Row{KyrSubdBooleanFalse, 1}, Row{KyrSubdBooleanFalse, 3}}) {
    SCOPED_TRACE(testing::Message() << "zone " << row.zoneOrientation << " n " << row.cuttings);
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge* edge = Edge();
    KyrSubdConfusedEdge* zone = OnModelEdge(new KyrSubdConfusedEdge(), row.zoneOrientation);
    // The confused edge lies in an edge curve of the model edge.
    KyrSubdEdgeCurve* carrier = OnModelEdge(new KyrSubdEdgeCurve(), KyrSubdBooleanTrue);
    carrier->LinkIsoDimContent(zone, 0);
    edge->SetConfusedEdge(zone);
    zone->SetConfusedEdge(edge);
    for (int i = 1; i <= row.cuttings; ++i) Cutting(edge, 10.0 * i / (row.cuttings + 1));
    KyrSubdArrayOccurenceP pieces;
    std::string stop;
    const KyrSubdStatus status = DisconnectInterior(edge, edge, KyrSubdBooleanTrue, pieces, stop);
    ASSERT_EQ(stop, "");
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    const int n = pieces.GetCount();
    ASSERT_EQ(n, row.cuttings + 1);
    for (int i = 0; i < n; ++i) {
      auto* piece = static_cast<KyrSubdEdge*>(pieces[i]);
      ASSERT_NE(piece, nullptr);
      KyrSubdEdge* partner = piece->GetConfusedEdge();
      ASSERT_NE(partner, nullptr) << "piece " << i;
      EXPECT_EQ(partner->GetConfusedEdge(), piece);
      EXPECT_TRUE(partner->IsCE());
      // The partner lies where the piece lies: its start is the piece's start along one sense
      // and its end head to tail.
      KyrSubdBoundingVertex* same =
          row.zoneOrientation == KyrSubdBooleanTrue ? partner->GetStart() : partner->GetEnd();
      ASSERT_NE(same, nullptr);
      // A confusion limit stands for the model vertex of its intersection vertex.
      EXPECT_EQ(same->RetrieveClass(), piece->GetStart()->GetClass()) << "piece " << i;
    }
  }
}

// A confusion limit at a corner is cut with the edge: every piece of the edge holds one piece
// of the limit at that corner, which names it back, paired along one sense or head to tail. An
// edge left whole leaves its limit whole.
TEST_F(KyrSubdIEDisconnectTest, ConfusionLimits_AreCutWithTheEdgeCornerForCorner) {
  struct Row {
    int corner;
    KyrSubdBoolean limitOrientation;
    int cuttings;
  };
  for (const Row& row : {Row{0, KyrSubdBooleanTrue, 0}, Row{1, KyrSubdBooleanTrue, 1},
                         Row{3, KyrSubdBooleanFalse, 2}}) {
    SCOPED_TRACE(testing::Message() << "corner " << row.corner << " n " << row.cuttings);
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge* edge = Edge();
    // The limit lies on a face: its support is a p-line of the plane z = 0 along the edge.
    KyrSubdConfusionLimitEdge* limit =
        OnModelEdge(new KyrSubdConfusionLimitEdge(), row.limitOrientation);
    limit->SetSupportCurve(PLineAlongTheEdge());
    edge->LinkConfusionLimit(row.corner, limit);
    for (int i = 1; i <= row.cuttings; ++i) Cutting(edge, 10.0 * i / (row.cuttings + 1));
    KyrSubdArrayOccurenceP pieces;
    std::string stop;
    const KyrSubdStatus status = DisconnectInterior(edge, edge, KyrSubdBooleanTrue, pieces, stop);
    ASSERT_EQ(stop, "");
    ASSERT_TRUE(NoOwedMemberMet());
    if (row.cuttings == 0) {
      EXPECT_EQ(status, KyrSubdStatusKept);
      EXPECT_EQ(edge->GetConfusionLimit(row.corner), limit);
      EXPECT_EQ(limit->GetLowerDimContentsCount(), 0) << "nothing reported onto the limit";
      continue;
    }
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    const int n = pieces.GetCount();
    ASSERT_EQ(n, row.cuttings + 1);
    std::vector<KyrSubdConfusionLimitEdge*> seen;
    for (int i = 0; i < n; ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
      ASSERT_NE(piece, nullptr);
      KyrSubdConfusionLimitEdge* held = piece->GetConfusionLimit(row.corner);
      ASSERT_NE(held, nullptr) << "piece " << i;
      EXPECT_NE(held, limit);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), held), 0) << "one limit piece a piece";
      seen.push_back(held);
      EXPECT_EQ(held->GetLimit(), piece) << "the piece holds its limit piece";
      KyrSubdBoundingVertex* same =
          row.limitOrientation == KyrSubdBooleanTrue ? held->GetStart() : held->GetEnd();
      ASSERT_NE(same, nullptr);
      EXPECT_EQ(same->GetClass(), piece->GetStart()->GetClass()) << "piece " << i;
      for (int other = 0; other < 4; ++other)
        if (other != row.corner) {
          EXPECT_EQ(piece->GetConfusionLimit(other), nullptr);
        }
    }
    // The pieces, their limits and the edge cut go back to the pools.
    InSession([&](KyrSubdParameters*) {
      for (int i = 0; i < n; ++i) {
        KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
        KyrSubdOccurence* held = piece->GetConfusionLimit(row.corner);
        piece->DetachConfusionLimits();
        held->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
        piece->Isolate();
        KyrSubdOccurence* collected = piece;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
      edge->Isolate();
      KyrSubdOccurence* collected = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    });
  }
}

// The confused edge of a limit, when it belongs to a report ring, is cut with the limit and kept:
// it enters the caller's confused-edge array and its pieces, in order, the array of arrays at
// the same index, each limit piece confused with its own piece. Without the caller's arrays it
// is refused before the limit is cut.
TEST_F(KyrSubdIEDisconnectTest, ConfusionLimits_WithARingedConfusedEdge_KeepItAndHandItsPiecesOn) {
  for (bool arrays : {true, false}) {
    SCOPED_TRACE(arrays ? "with the arrays" : "without the arrays");
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge* edge = Edge();
    KyrSubdConfusionLimitEdge* limit =
        OnModelEdge(new KyrSubdConfusionLimitEdge(), KyrSubdBooleanTrue);
    limit->SetSupportCurve(PLineAlongTheEdge());
    edge->LinkConfusionLimit(1, limit);
    auto* zone = OnModelEdge(new KyrSubdConfusedEdge(), KyrSubdBooleanFalse);
    KyrSubdEdgeCurve* carrier = OnModelEdge(new KyrSubdEdgeCurve(), KyrSubdBooleanTrue);
    carrier->LinkIsoDimContent(zone, 0);
    limit->SetConfusedEdge(zone);
    zone->SetConfusedEdge(limit);
    KyrSubdConfusedEdge::MergeConfusionRings(
        zone, OnModelEdge(new KyrSubdConfusedEdge(), KyrSubdBooleanTrue));
    for (double x : {2.5, 5.0, 7.5}) Cutting(edge, x);
    KyrSubdArrayOccurenceP pieces;
    KyrSubdArrayConfusedEdgeP kept;
    KyrSubdArrayArrayConfusedEdgePP keptPieces;
    KyrSubdStatus status = KyrSubdStatusUnset;
    unsigned code = 0;
    InSession([&](KyrSubdParameters*) {
      code = KyrSubdIntersectionTest::SubdCodeOf([&] {
        status = KyrSubdIntersectionEdge::DisconnectInteriorWorker(
            edge, edge, KyrSubdBooleanTrue, &pieces, arrays ? &kept : nullptr,
            arrays ? &keptPieces : nullptr);
      });
    });
    ASSERT_TRUE(NoOwedMemberMet());
    if (!arrays) {
      EXPECT_EQ(code, kAbort);
      EXPECT_EQ(edge->GetConfusionLimit(1), limit) << "the limit is not cut";
      EXPECT_EQ(limit->GetConfusedEdge(), zone);
      // The edge itself was cut before the refusal: its pieces, without class, go here.
      for (int i = 0; i < pieces.GetCount(); ++i) pieces[i]->IsolateAndDelete();
      continue;
    }
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), 4);
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(kept[0], zone);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(zone)) << "a ringed confused edge is not collected";
    ASSERT_EQ(keptPieces.GetCount(), 1);
    std::unique_ptr<KyrSubdArrayConfusedEdgeP> zonePieces(keptPieces[0]);
    ASSERT_NE(zonePieces, nullptr);
    ASSERT_EQ(zonePieces->GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
      KyrSubdConfusionLimitEdge* held = pieces[i]->CastToIntersectionEdge()->GetConfusionLimit(1);
      ASSERT_NE(held, nullptr) << "piece " << i;
      // The limit runs along the edge, its confused edge against it: head to tail.
      EXPECT_EQ(held->GetConfusedEdge(), (*zonePieces)[3 - i]) << "piece " << i;
    }
    // The pieces and their limit pieces came out of the cut without class, so no model edge
    // takes them when the model goes: they go here, each limit piece before its piece.
    for (int i = 0; i < 4; ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
      KyrSubdConfusionLimitEdge* held = piece->GetConfusionLimit(1);
      held->IsolateAndDelete();
      piece->IsolateAndDelete();
    }
  }
}

// A limit edge that cuts its limit is the reference: the limit is cut at the limit edge's own
// vertices (which the limit lacks), the limit edge is cut with it and its pieces go to the limit's
// pieces at its corner, while the limit edge itself stays at that corner of the old limit for
// its caller, and its confused edge receives nothing here.
struct LimitReferenceRow {
  int corner;
  KyrSubdBoolean limitOrientation;
};

// One fixture a row: the cut leaves the model edge's cells to the fixture's body.
class KyrSubdIELimitReferenceTest : public KyrSubdIEDisconnectTest,
                                    public ::testing::WithParamInterface<LimitReferenceRow> {};

TEST_P(KyrSubdIELimitReferenceTest, CutsItsLimitAtItsOwnVertices) {
  {
    const LimitReferenceRow row = GetParam();
    SCOPED_TRACE(testing::Message() << "corner " << row.corner);
    KyrSubdIntersectionEdge* edge = Edge();
    KyrSubdConfusionLimitEdge* limit =
        OnModelEdge(new KyrSubdConfusionLimitEdge(), row.limitOrientation);
    limit->SetSupportCurve(PLineAlongTheEdge());
    // A limit edge has no class of its own: its class is its limit's.
    model_->RemoveOccurence(limit, 0);
    ASSERT_EQ(limit->GetClass(), nullptr);
    edge->LinkConfusionLimit(row.corner, limit);
    auto* zone = OnModelEdge(new KyrSubdConfusedEdge(), row.limitOrientation);
    limit->LinkConfusedEdge(zone, KyrSubdBooleanTrue);
    Cutting(limit, 4.0);
    ASSERT_EQ(edge->GetLowerDimContentsCount(), 0);
    KyrSubdArrayOccurenceP pieces;
    std::string stop;
    const KyrSubdStatus status = DisconnectInterior(edge, limit, KyrSubdBooleanFalse, pieces, stop);
    ASSERT_EQ(stop, "");
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), 2) << "the limit is cut at the limit edge's vertex";
    for (int i = 0; i < 2; ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
      ASSERT_NE(piece, nullptr);
      KyrSubdConfusionLimitEdge* held = piece->GetConfusionLimit(row.corner);
      ASSERT_NE(held, nullptr) << "piece " << i;
      EXPECT_NE(held, limit);
      EXPECT_EQ(held->GetLimit(), piece);
    }
    EXPECT_EQ(edge->GetConfusionLimit(row.corner), limit) << "left at its corner";
    EXPECT_EQ(limit->GetLimit(), edge);
    EXPECT_EQ(zone->GetLowerDimContentsCount(), 0) << "the limit edge's confused edge is its own";

    InSession([&](KyrSubdParameters*) {
      for (int i = 0; i < 2; ++i) {
        KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
        KyrSubdOccurence* held = piece->GetConfusionLimit(row.corner);
        piece->DetachConfusionLimits();
        held->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
        piece->Isolate();
        KyrSubdOccurence* collected = piece;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
      edge->DetachConfusionLimits();
      limit->UnlinkConfusedEdge();
      for (KyrSubdOccurence* collected : {static_cast<KyrSubdOccurence*>(limit),
                                          static_cast<KyrSubdOccurence*>(zone),
                                          static_cast<KyrSubdOccurence*>(edge)}) {
        collected->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(AlongAndAgainst, KyrSubdIELimitReferenceTest,
                         ::testing::Values(LimitReferenceRow{0, KyrSubdBooleanTrue},
                                           LimitReferenceRow{3, KyrSubdBooleanFalse}));

// ---- Boundary ---------------------------------------------------------------------------------

// Ends that hold nothing leave the edge, its linked edge and the linked edge's limit as they
// are.
TEST_F(KyrSubdIEDisconnectTest, Boundary_EndsWithoutContentsLeaveEveryCoincidentEdgeUntouched) {
  KyrSubdIntersectionEdge* edge = Edge();
  KyrSubdIntersectionEdge* linked = Edge(KyrSubdBooleanFalse);
  edge->SetInter(linked);
  linked->SetInter(edge);
  KyrSubdConfusionLimitEdge* limit = OnModelEdge(new KyrSubdConfusionLimitEdge(), KyrSubdBooleanTrue);
  limit->SetSupportCurve(PLineAlongTheEdge());
  linked->LinkConfusionLimit(2, limit);
  KyrSubdBoundingVertex* ends[3] = {edge->GetStart(), linked->GetStart(), limit->GetStart()};
  InSession([&](KyrSubdParameters*) { edge->DisconnectBoundary(KyrSubdBooleanFalse); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(edge->GetStart(), ends[0]);
  EXPECT_EQ(linked->GetStart(), ends[1]);
  EXPECT_EQ(limit->GetStart(), ends[2]);
  EXPECT_EQ(linked->GetConfusionLimit(2), limit);
  EXPECT_EQ(edge->GetInter(), linked);
}

// ---- Connectors and bars ------------------------------------------------------------------------

// With the flag FALSE both edges of the pair first fill the sides they do not know; with TRUE
// the sides stay as they are. The base edge's own connectors and bars follow, then the model
// edge forgets the redundancy references of its confused edges; nothing is owed on the way.
TEST_F(KyrSubdIEDisconnectTest, ConnectorsAndBars_FillTheUnknownSidesOfThePairFirst) {
  for (KyrSubdBoolean flag : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    SCOPED_TRACE(flag == KyrSubdBooleanFalse ? "FALSE" : "TRUE");
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge* edge = Edge();
    KyrSubdIntersectionEdge* linked = Edge(KyrSubdBooleanFalse);
    edge->SetInter(linked);
    linked->SetInter(edge);
    edge->SetSidePositions(1, 4, 1, 5);
    linked->SetSidePositions(4, 5, 4, 5);
    KyrSubdArrayConnectorP connectors;
    KyrSubdArrayBarP bars;
    std::string stop;
    InSession([&](KyrSubdParameters*) {
      stop = KyrSubdIntersectionTest::OwedMemberOf(
          [&] { edge->AddConnectorsAndBars(flag, connectors, bars); });
      KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
    });
    EXPECT_EQ(stop, "");
    const bool filled = flag == KyrSubdBooleanFalse;
    EXPECT_EQ(edge->GetBeforVsAfter(), filled ? 1 : 4);
    EXPECT_EQ(edge->GetAfterVsAfter(), filled ? 1 : 5);
    EXPECT_EQ(linked->GetBeforVsBefor(), 4);
    EXPECT_EQ(linked->GetBeforVsAfter(), filled ? 4 : 5);
  }
}

TEST_F(KyrSubdIEDisconnectTest, Worker_WithoutLiveReferenceOrArray_IsAnInternalError) {
  KyrSubdIntersectionEdge* edge = Edge();
  KyrSubdArrayOccurenceP pieces;
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, nullptr, KyrSubdBooleanTrue,
                                                                  &pieces, nullptr, nullptr);
              }),
              kAbort);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, edge, KyrSubdBooleanTrue,
                                                                  nullptr, nullptr, nullptr);
              }),
              kAbort);
  });
}

// ---- Projected sources -------------------------------------------------------------------------

// A confused edge projected onto the edge receives its vertices and is cut with it: each piece
// of the edge keeps the record of the source piece that lies along it (paired along one sense,
// or head to tail when the source runs against its projection). A source on the edge's own
// model edge puts its pieces into the pieces' model edges at their points; a source on another
// model edge, projected through a mapping, gives its pieces new model edges on its own curve,
// journalled once as the subdivision of its model edge. The source goes, its record with it.
TEST_F(KyrSubdIEDisconnectTest, ProjectedSources_AreCutWithTheEdgeAndKeptPieceByPiece) {
  struct Row {
    bool otherModel;
    KyrSubdBoolean sourceOrientation;  // also the source's sense against its projection
    int cuttings;
  };
  KyrVqEdge* beside = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  for (const Row& row : {Row{false, KyrSubdBooleanTrue, 1}, Row{false, KyrSubdBooleanFalse, 2},
                         Row{true, KyrSubdBooleanTrue, 2}, Row{true, KyrSubdBooleanFalse, 1}}) {
    SCOPED_TRACE(testing::Message() << "other model " << row.otherModel << " orientation "
                                    << row.sourceOrientation << " n " << row.cuttings);
    ForgetOwedMembersMet();
    KyrOrxJournalList journal;
    KyrVqEdge* sourceModel = row.otherModel ? beside : model_;
    KyrSubdIntersectionEdge* edge = Edge();
    auto* source = OnModel(new KyrSubdConfusedEdge(), sourceModel, row.sourceOrientation);
    KyrSubdEdgeCurve* carrier = OnModel(new KyrSubdEdgeCurve(), sourceModel, KyrSubdBooleanTrue);
    carrier->LinkIsoDimContent(source, 0);
    source->SetThisVsProjection(row.sourceOrientation);
    // A source on the edge's own model edge was projected without a direction; the other lies
    // beside it, across y.
    if (row.otherModel) {
      source->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
      source->SetProjectionMapping(new KyrMapX());
    }
    edge->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    for (int i = 1; i <= row.cuttings; ++i) Cutting(edge, 10.0 * i / (row.cuttings + 1));
    KyrSubdArrayOccurenceP pieces;
    KyrSubdStatus status = KyrSubdStatusUnset;
    std::string stop;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_Journal = &journal;
      stop = KyrSubdIntersectionTest::OwedMemberOf([&] {
        status = KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, edge, KyrSubdBooleanTrue,
                                                                   &pieces, nullptr, nullptr);
      });
    });
    ASSERT_EQ(stop, "");
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    EXPECT_EQ(edge->GetProjectionSources(), nullptr) << "the source took its record with it";
    const int n = pieces.GetCount();
    ASSERT_EQ(n, row.cuttings + 1);
    std::vector<KyrVqEdge*> made;
    for (int i = 0; i < n; ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
      ASSERT_NE(piece, nullptr);
      KyrSubdArrayProjectionDataP* records = piece->GetProjectionSources();
      ASSERT_NE(records, nullptr) << "piece " << i;
      ASSERT_EQ(records->GetCount(), 1);
      KyrSubdOccurence* kept = (*records)[0]->GetConfusedEdge();
      KyrSubdConfusedEdge* sourcePiece = kept ? kept->CastToConfusedEdge() : nullptr;
      ASSERT_NE(sourcePiece, nullptr);
      EXPECT_NE(sourcePiece, source);
      EXPECT_EQ(sourcePiece->GetProjectionResultEdge(), piece);
      KyrVqEdge* sourceClass = sourcePiece->GetVqEdge();
      ASSERT_NE(sourceClass, nullptr);
      // The source piece lies along its piece: its start is the piece's start along one sense.
      KyrSubdBoundingVertex* same = row.sourceOrientation == KyrSubdBooleanTrue
                                        ? sourcePiece->GetStart()
                                        : sourcePiece->GetEnd();
      ASSERT_NE(same, nullptr);
      ASSERT_NE(same->GetPOEC(), nullptr);
      EXPECT_NEAR(same->GetPOEC()->GetMathPoint().GetX(),
                  piece->GetStart()->GetPOEC()->GetMathPoint().GetX(), 1e-9)
          << "piece " << i;
      if (row.otherModel) {
        EXPECT_NE(sourceClass, sourceModel);
        EXPECT_EQ(sourceClass->GetCurve(), beside->GetCurve());
        EXPECT_EQ(std::count(made.begin(), made.end(), sourceClass), 0);
        made.push_back(sourceClass);
      } else {
        EXPECT_EQ(sourceClass, piece->GetVqEdge());
        EXPECT_EQ(same->GetPOEC(), piece->GetStart()->GetPOEC());
      }
    }
    const std::vector<int> types = ItemTypes(journal);
    EXPECT_EQ(std::count(types.begin(), types.end(), kSubdivisionItem), row.otherModel ? 1 : 0);
  }
}

// An infinite edge cut with a source projected from another model edge: the model edges made
// for the source pieces whose piece of the edge crosses the infinity bound (half the model size,
// on either side, in the curve's parameters) are infinite, and so is the source's model edge;
// the pieces that stay on one side of it are not.
TEST_F(KyrSubdIEDisconnectTest,
       ProjectedSources_OfAnInfiniteEdge_ThePiecesAcrossTheBoundStayInfinite) {
  const double h = factory_.GetTolerance().GetModelSize() / 2;
  KyrLine* axis = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  model_ = KyrTestEdgeOn(brep_, factory_, axis, -3 * h, 3 * h);
  model_->SetInfinite(1);
  KyrLine* aside = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathDirection(1, 0, 0));
  KyrVqEdge* beside = KyrTestEdgeOn(brep_, factory_, aside, -3 * h, 3 * h);
  KyrSubdIntersectionEdge* edge = Edge();
  auto* source = OnModel(new KyrSubdConfusedEdge(), beside, KyrSubdBooleanTrue);
  KyrSubdEdgeCurve* carrier = OnModel(new KyrSubdEdgeCurve(), beside, KyrSubdBooleanTrue);
  carrier->LinkIsoDimContent(source, 0);
  source->SetThisVsProjection(KyrSubdBooleanTrue);
  source->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
  source->SetProjectionMapping(new KyrMapX());
  edge->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
  // Pieces [-3h, -2h], [-2h, -0.5h], [-0.5h, 2h], [2h, 3h]: the middle two cross -h and h.
  for (double x : {-2 * h, -0.5 * h, 2 * h}) Cutting(edge, x);
  KyrSubdArrayOccurenceP pieces;
  std::string stop;
  EXPECT_EQ(DisconnectInterior(edge, edge, KyrSubdBooleanTrue, pieces, stop),
            KyrSubdStatusReplaced);
  ASSERT_EQ(stop, "");
  ASSERT_EQ(pieces.GetCount(), 4);
  const bool expected[4] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) {
    KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece->GetProjectionSources(), nullptr);
    KyrSubdOccurence* kept = (*piece->GetProjectionSources())[0]->GetConfusedEdge();
    ASSERT_NE(kept, nullptr);
    KyrVqEdge* made = kept->CastToEdge()->GetVqEdge();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, beside);
    EXPECT_EQ(made->GetInfinite() != 0, expected[i]) << "piece " << i;
  }
  EXPECT_NE(beside->GetInfinite(), 0) << "the source's model edge";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused edge cut at its inner vertices takes its projection with it: the intersection edge
// it was projected onto receives its vertices and is cut, each of its pieces pairs with a piece
// of the confused edge (head to tail when the projection runs against it), shares its model
// edge and its two points, and keeps the record of that piece; the old projection goes.
TEST_F(KyrSubdIEDisconnectTest, ConfusedEdgeWithAProjection_CutsTheProjectionPieceByPiece) {
  for (KyrSubdBoolean relative : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(testing::Message() << "relative " << relative);
    ForgetOwedMembersMet();
    auto* zone = OnModelEdge(new KyrSubdConfusedEdge(), KyrSubdBooleanTrue);
    KyrSubdEdgeCurve* carrier = OnModelEdge(new KyrSubdEdgeCurve(), KyrSubdBooleanTrue);
    carrier->LinkIsoDimContent(zone, 0);
    KyrSubdIntersectionEdge* projection = Edge(relative);
    projection->SetSupportCurve(PLineAlongTheEdge());
    zone->SetThisVsProjection(relative);
    projection->LinkProjectionData(new KyrSubdProjectionData(PLineAlongTheEdge(), zone));
    ASSERT_EQ(zone->GetProjectionResultEdge(), projection);
    Cutting(zone, 4.0);
    KyrSubdArrayOccurenceP pieces;
    KyrSubdStatus status = KyrSubdStatusUnset;
    std::string stop;
    InSession([&](KyrSubdParameters*) {
      stop = KyrSubdIntersectionTest::OwedMemberOf(
          [&] { status = zone->EdgeDisconnectInterior(pieces, nullptr, nullptr); });
    });
    ASSERT_EQ(stop, "");
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), 2);
    std::vector<KyrSubdIntersectionEdge*> projected;
    for (int i = 0; i < 2; ++i) {
      auto* piece = pieces[i] ? pieces[i]->CastToConfusedEdge() : nullptr;
      ASSERT_NE(piece, nullptr);
      KyrSubdIntersectionEdge* onto = piece->GetProjectionResultEdge();
      ASSERT_NE(onto, nullptr) << "piece " << i;
      EXPECT_NE(onto, projection);
      EXPECT_EQ(std::count(projected.begin(), projected.end(), onto), 0);
      projected.push_back(onto);
      ASSERT_NE(onto->GetProjectionSources(), nullptr);
      ASSERT_EQ(onto->GetProjectionSources()->GetCount(), 1);
      EXPECT_EQ((*onto->GetProjectionSources())[0]->GetConfusedEdge(), piece);
      EXPECT_EQ(onto->GetVqEdge(), piece->GetVqEdge()) << "one model edge for both";
      // The projection piece stands on the piece's two points.
      std::vector<KyrPointOnEdgeCurve*> ends{onto->GetStart()->GetPOEC(),
                                             onto->GetEnd()->GetPOEC()};
      std::vector<KyrPointOnEdgeCurve*> own{piece->GetStart()->RetrievePOEC(),
                                            piece->GetEnd()->RetrievePOEC()};
      if (relative == KyrSubdBooleanFalse) std::swap(own[0], own[1]);
      EXPECT_EQ(ends, own) << "piece " << i;
      // It is the projection's piece that lay there: its ends stand for the piece's model
      // vertices.
      std::vector<KyrVqCell*> endClasses{onto->GetStart()->GetClass(), onto->GetEnd()->GetClass()};
      std::vector<KyrVqCell*> ownClasses{piece->GetStart()->RetrieveClass(),
                                         piece->GetEnd()->RetrieveClass()};
      if (relative == KyrSubdBooleanFalse) std::swap(ownClasses[0], ownClasses[1]);
      EXPECT_EQ(endClasses, ownClasses) << "piece " << i;
    }
  }
}

// ---- The pair cut ----------------------------------------------------------------------------

TEST_F(KyrSubdIEDisconnectTest, PairWithoutInteriorVertex_StaysWholeAndWritesNoJournalItem) {
  KyrSubdIntersectionEdge* edge = Edge();
  KyrSubdIntersectionEdge* linked = Edge(KyrSubdBooleanFalse);
  edge->SetInter(linked);
  linked->SetInter(edge);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  InSession(
      [&](KyrSubdParameters*) { status = edge->EdgeDisconnectInterior(pieces, nullptr, nullptr); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], edge);
  EXPECT_EQ(edge->GetInter(), linked);
  EXPECT_TRUE(ItemTypes(journal_).empty());
}

// n interior vertices on both edges of a pair give n + 1 pieces on each side, linked again
// piece to piece: along one sense for a relative orientation 1, head to tail for -1. The model
// edge is journalled as subdivided into the pieces' new model edges.
TEST_F(KyrSubdIEDisconnectTest, PairWithInteriorVertices_IsCutAndRepairedPieceByPiece) {
  struct Row {
    KyrSubdBoolean linkedOrientation;
    int cuttings;
  };
  // The cutting vertices have no points, so the sort along the edge keeps them only while
  // there is one of them on each edge.
  for (const Row& row : {Row{KyrSubdBooleanTrue, 1}, Row{KyrSubdBooleanFalse, 1}}) {
    SCOPED_TRACE(testing::Message() << "linked " << row.linkedOrientation << " n " << row.cuttings);
    ForgetOwedMembersMet();
    KyrOrxJournalList journal;
    KyrSubdIntersectionEdge* edge = Edge();
    KyrSubdIntersectionEdge* linked = Edge(row.linkedOrientation);
    edge->SetInter(linked);
    linked->SetInter(edge);
    // The linked edge carries the same vertices, in its own sense.
    std::vector<KyrSubdIntersectionVertex*> twins;
    for (int i = 1; i <= row.cuttings; ++i) {
      KyrSubdIntersectionVertex* cutting = Cutting(edge, 10.0 * i / (row.cuttings + 1));
      auto* twin = new KyrSubdIntersectionVertex();
      twin->SetClass(cutting->GetClass()->CastToVertex());
      twin->SetPositions(4, 4, 4, 4);
      twin->SetCuttingKind(7);
      twins.push_back(twin);
    }
    if (row.linkedOrientation == KyrSubdBooleanFalse) std::reverse(twins.begin(), twins.end());
    for (KyrSubdIntersectionVertex* twin : twins) linked->LinkLowerDimContent(twin, 0);
    KyrSubdArrayOccurenceP pieces;
    KyrSubdStatus status = KyrSubdStatusUnset;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_Journal = &journal;
      status = edge->EdgeDisconnectInterior(pieces, nullptr, nullptr);
    });
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    const int n = pieces.GetCount();
    ASSERT_EQ(n, row.cuttings + 1);
    std::vector<KyrSubdIntersectionEdge*> partners;
    for (int i = 0; i < n; ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
      ASSERT_NE(piece, nullptr);
      ASSERT_NE(piece->GetVqEdge(), nullptr) << "piece " << i;
      KyrSubdIntersectionEdge* partner = piece->GetInter();
      ASSERT_NE(partner, nullptr) << "piece " << i;
      EXPECT_EQ(partner->GetInter(), piece);
      partners.push_back(partner);
    }
    // Paired pieces lie on the same stretch of the model edge: the start of a piece is the
    // partner's start along one sense, its end head to tail.
    for (int i = 0; i < n; ++i) {
      auto* piece = static_cast<KyrSubdEdge*>(pieces[i]);
      KyrSubdBoundingVertex* same = row.linkedOrientation == KyrSubdBooleanTrue
                                        ? partners[i]->GetStart()
                                        : partners[i]->GetEnd();
      ASSERT_NE(same, nullptr);
      EXPECT_EQ(same->GetClass(), piece->GetStart()->GetClass()) << "piece " << i;
    }
    // The new model edges are journalled as made; the subdivision itself is one item.
    const std::vector<int> types = ItemTypes(journal);
    EXPECT_EQ(std::count(types.begin(), types.end(), kSubdivisionItem), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), kOneResultItem), 0);
  }
}

// The two arrays of the session around the cut of a pair: every piece made joins the array of
// created occurrences once; the array of edges to process loses the linked edge, when it held
// it, and receives the linked edge's pieces, each once.
TEST_F(KyrSubdIEDisconnectTest, PairWithInteriorVertices_EachPieceIsListedOnceInItsArray) {
  struct Row {
    const char* name;
    bool linkedToProcess;
  };
  for (const Row& row : {Row{"linked edge to process", true}, Row{"nothing to process", false}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdIntersectionEdge* edge = Edge();
    KyrSubdIntersectionEdge* linked = Edge();
    edge->SetInter(linked);
    linked->SetInter(edge);
    KyrSubdIntersectionVertex* cutting = Cutting(edge, 5.0);
    auto* twin = new KyrSubdIntersectionVertex();
    twin->SetClass(cutting->GetClass()->CastToVertex());
    twin->SetPositions(4, 4, 4, 4);
    twin->SetCuttingKind(7);
    linked->LinkLowerDimContent(twin, 0);
    KyrSubdArrayOccurenceP pieces, created;
    KyrSubdArrayEdgeP toProcess;
    if (row.linkedToProcess) toProcess.Add(linked);
    KyrSubdStatus status = KyrSubdStatusUnset;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      parameters->_Journal = &journal_;
      parameters->_OutputOccurences = &created;
      parameters->_Edges = &toProcess;
      parameters->_EdgesBorrowed = KyrSubdBooleanTrue;
      status = edge->EdgeDisconnectInterior(pieces, nullptr, nullptr);
      parameters->_OutputOccurences = nullptr;
      parameters->_Edges = nullptr;
    });
    ASSERT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(status, KyrSubdStatusReplaced);
    ASSERT_EQ(pieces.GetCount(), 2);
    std::vector<KyrSubdOccurence*> made, linkedPieces;
    for (int i = 0; i < 2; ++i) {
      KyrSubdIntersectionEdge* piece = pieces[i]->CastToIntersectionEdge();
      ASSERT_NE(piece, nullptr);
      ASSERT_NE(piece->GetInter(), nullptr);
      made.push_back(piece);
      made.push_back(piece->GetInter());
      linkedPieces.push_back(piece->GetInter());
    }
    ASSERT_EQ(created.GetCount(), 4);
    for (KyrSubdOccurence* piece : made) {
      int times = 0;
      for (int i = 0; i < created.GetCount(); ++i) times += created[i] == piece ? 1 : 0;
      EXPECT_EQ(times, 1);
    }
    ASSERT_EQ(toProcess.GetCount(), 2);
    EXPECT_NE(toProcess[0], toProcess[1]);
    for (KyrSubdOccurence* piece : linkedPieces) {
      EXPECT_GE(toProcess.Find(static_cast<KyrSubdEdge*>(piece)), 0);
    }
  }
}

// ---- Cut at the middle ------------------------------------------------------------------------

TEST_F(KyrSubdIEDisconnectTest, CutAtMiddle_HalvesAnEdgeWithoutInteriorVertex) {
  KyrSubdIntersectionEdge* edge = Edge();
  KyrSubdArrayOccurenceP pieces;
  std::string owed;
  InSession([&](KyrSubdParameters*) {
    owed = KyrSubdIntersectionTest::OwedMemberOf([&] { edge->CutAtMiddle(0.5, pieces); });
  });
  ASSERT_EQ(owed, "");
  ASSERT_EQ(pieces.GetCount(), 2);
  auto* first = static_cast<KyrSubdEdge*>(pieces[0]);
  auto* second = static_cast<KyrSubdEdge*>(pieces[1]);
  ASSERT_NE(first->GetEnd(), nullptr);
  ASSERT_NE(second->GetStart(), nullptr);
  EXPECT_EQ(first->GetEnd()->GetClass(), second->GetStart()->GetClass());
}

TEST_F(KyrSubdIEDisconnectTest, CutAtMiddle_OfAnEdgeWithInteriorVertices_Raises) {
  KyrSubdIntersectionEdge* edge = Edge();
  Cutting(edge, 2.5);
  KyrSubdArrayOccurenceP pieces;
  std::string owed;
  unsigned code = 0;
  InSession([&](KyrSubdParameters*) {
    owed = KyrSubdIntersectionTest::OwedMemberOf([&] { edge->CutAtMiddle(0.5, pieces); });
    if (owed.empty() || owed == "?")
      code = KyrTestModel::SubdCodeOf([&] { edge->CutAtMiddle(0.5, pieces); });
  });
  EXPECT_EQ(code, kAbort);
}

// ---- Limit and degenerate vertices -------------------------------------------------------------

// An edge lying on an edge of its face's boundary runs along its confused edge or against it:
// the product of the two orientations against their class.
TEST_F(KyrSubdIEDisconnectTest, OriVsLimit_IsTheOrientationAgainstTheConfusedEdge) {
  struct Row {
    KyrSubdBoolean mine;
    KyrSubdBoolean its;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {KyrSubdBooleanFalse, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
      {KyrSubdBooleanFalse, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "edge " << row.mine << " limit " << row.its);
    KyrSubdIntersectionEdge* edge = Edge(row.mine);
    KyrSubdConfusedEdge* zone = OnModelEdge(new KyrSubdConfusedEdge(), row.its);
    edge->SetConfusedEdge(zone);
    zone->SetConfusedEdge(edge);
    edge->SetContainerDimension(0);
    EXPECT_EQ(edge->RetrieveOriVsLimit(), row.expected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge whose ends stand for two model vertices has no degenerate vertex to propagate, nor
// has one whose ends are one model vertex but that is longer than the resolution (a closed
// curve); an end without model vertex is broken data.
TEST_F(KyrSubdIEDisconnectTest, PropagateDegenerateVertices_NothingBetweenTwoModelVertices) {
  KyrSubdIntersectionEdge* edge = Edge();
  EXPECT_EQ(edge->PropagateDegenerateVertices(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdIntersectionEdge* closed = Edge();
  KyrVqVertex* start = closed->GetStart()->GetVqVertex();
  KyrVqVertex* end = closed->GetEnd()->GetVqVertex();
  end->RemoveOccurence(closed->GetEnd(), 0);
  start->LinkOccurence(closed->GetEnd());
  EXPECT_EQ(closed->PropagateDegenerateVertices(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdIntersectionEdge* loose = Edge();
  loose->GetEnd()->GetVqVertex()->RemoveOccurence(loose->GetEnd(), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loose->PropagateDegenerateVertices(); }), kAbort);
}

}  // namespace
