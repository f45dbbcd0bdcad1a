// The merge of a confused edge with its partner into one model edge: two edges of two operands
// confused along a common segment, a partial overlap, a confusion at one end of an edge, a
// partner running against the edge; at the newest level and at the older one. Then the choice
// of one of the two curves when one carries the other, degenerate confusions, and the failures
// that leave no half-built cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestHeldCells.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr int kCreationItem = 21;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr int kNewest = -1;
constexpr int kOldest = 0;
// Older than the edge-curve computation of confusions, newer than the merge of small curves.
constexpr int kBeforeComputation = 5900;

KyrMathPoint X(double x) { return KyrMathPoint(x, 0, 0); }

// An engine edge of the model edge that holds confused edges along it, on its side of the
// material.
class Carrier : public KyrSubdBareTestEdge {
 public:
  using KyrSubdBareTestEdge::KyrSubdBareTestEdge;
  KyrSubdBoolean RetrieveOriVsMaterial() override { return KyrSubdBooleanTrue; }
};

class KyrSubdConfusedEdgeMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    SetFactory(&factory_);
    for (int i = 0; i < 3; ++i) live_[i] = KyrOrxPoolStats::Live(kPools[i]);
  }
  // The confused edges and their vertices go back to their pools; the model edges go with the
  // factory.
  void TearDown() override {
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      for (KyrSubdConfusedEdge* edge : zones_) {
        if (!edge) continue;
        KyrSubdOccurence* occurrence = edge;
        if (!KyrSubdOccurence::IsLive(occurrence)) continue;
        edge->Destroy(nullptr);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
    });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(KyrOrxPoolStats::Live(kPools[i]), live_[i]) << kPools[i];
    SetFactory(nullptr);
  }

  // A confused edge along the model edge `model` between the positions `from` and `to` on the
  // x axis (parameters of its line, which runs from its start vertex at 0 to its end vertex at
  // 1), whose ends stand for the model vertices of `a` at those positions.
  // The points lie on `carrier` when given (an edge curve holding the model edge's).
  KyrSubdConfusedEdge* Zone(KyrVqEdge* model, double from, double to,
                            KyrEdgeCurve* carrier = nullptr) {
    KyrCurve* line = model->GetCurve()->GetReferenceCurve();
    KyrEdgeCurve* curve = carrier ? carrier : model->GetCurve();
    const KyrMathPoint origin = line->EvalPoint(KyrCrvParam(0.0));
    const KyrMathPoint far = line->EvalPoint(KyrCrvParam(1.0));
    const double length = far.GetX() - origin.GetX();
    const auto at = [&](double x) {
      return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam((x - origin.GetX()) / length),
                                             curve);
    };
    auto* edge = new KyrSubdConfusedEdge(line, at(from), at(to), T);
    edge->GetExtremityLimit(1)->SetClass(held_(a_.Vertex(X(from))));
    edge->GetExtremityLimit(-1)->SetClass(held_(a_.Vertex(X(to))));
    zones_.push_back(edge);
    return edge;
  }
  // Makes `edge` and `partner` the two sides of one confusion with `relative` orientation,
  // sharing one merge mapping.
  void Pair(KyrSubdConfusedEdge* edge, KyrSubdConfusedEdge* partner, KyrSubdBoolean relative) {
    edge->LinkConfusedEdge(partner, relative);
    auto* mapping = new KyrMathSetOfPointsND(2);
    edge->SetMergeMapping(mapping);
    partner->SetMergeMapping(mapping);
  }
  template <class Work>
  void InSession(Work&& work, int level = kNewest) {
    RunInConfiguredSession(
        [&] {
          KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
          parameters->_ContainerBody = a_.Body();
          parameters->_Journal = &journal_;
          work(parameters);
        },
        level);
  }
  static KyrMathPoint PositionOf(KyrSubdBoundingVertex* limit) {
    return limit->GetPOEC()->GetMathPoint();
  }
  // A carrier along the whole of `curve`, from the parameter 0 of its line to 1.
  Carrier WholeCarrier(KyrEdgeCurve* curve) {
    KyrCurve* line = curve->GetReferenceCurve();
    return Carrier(line, factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), curve),
                   factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1.0), curve), curve);
  }
  // An intersection vertex on `point` inside `edge`, standing for the model vertex of `a` at
  // `x`.
  KyrSubdIntersectionVertex* InnerVertex(KyrSubdEdge* edge, KyrPointOnEdgeCurve* point, double x) {
    auto* vertex = new KyrSubdIntersectionVertex();
    vertex->SetSupportPoint(point);
    vertex->SetClass(held_(a_.Vertex(X(x))));
    vertex->SetPositions(4, 4, 4, 4);
    edge->LinkLowerDimContent(vertex, 0);
    return vertex;
  }
  // Sends `occurrences` back to their pools through a garbage collector.
  static void Discard(std::initializer_list<KyrSubdOccurence*> occurrences) {
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      for (KyrSubdOccurence* occurrence : occurrences) {
        occurrence->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
    });
  }
  // Drops the edge that a cut replaced, which is the caller's to drop (its partner, if any,
  // went with the cut).
  void DropCutEdge(KyrSubdConfusedEdge* edge, KyrSubdConfusedEdge* partner = nullptr) {
    zones_.erase(std::remove_if(zones_.begin(), zones_.end(),
                                [&](KyrSubdConfusedEdge* z) {
                                  return z == edge || (partner && z == partner);
                                }),
                 zones_.end());
    Discard({edge});
  }
  // The vertices inside the carriers and the pieces of a cut (with their partners) leave the
  // carriers, which leave their arrays before they go off the stack.
  static void ReleaseCarriers(std::initializer_list<Carrier*> carriers,
                              KyrSubdArrayOccurenceP& pieces) {
    for (Carrier* carrier : carriers) {
      while (carrier->GetLowerDimContentsCount() > 0)
        carrier->UnlinkLowerDimContent((*carrier->GetLowerDimContents())[0], 0);
    }
    for (int i = 0; i < pieces.GetCount(); ++i) {
      auto* piece = static_cast<KyrSubdConfusedEdge*>(pieces[i]);
      piece->RemoveFromContainerContents();
      if (auto* partner = static_cast<KyrSubdConfusedEdge*>(piece->GetConfusedEdge()))
        partner->RemoveFromContainerContents();
    }
    for (Carrier* carrier : carriers) {
      carrier->Isolate();
      carrier->DeleteFromArrays();
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  // The model vertices that the engine vertices stand for outlive them.
  KyrTestModel::HeldCells held_;
  KyrOrxJournalList journal_;
  std::vector<KyrSubdConfusedEdge*> zones_;
  static constexpr const char* kPools[3] = {"KyrSubdConfusedEdge", "KyrSubdIntersectionVertex",
                                            "KyrSubdConfusionLimitVertex"};
  long live_[3] = {};
};

// ---- The merge of two operands' edges ----------------------------------------------------------

struct MergeRow {
  const char* name;
  double partnerFrom, partnerTo;  // the partner's model edge
  double from, to;                // the confusion, on the x axis
  KyrSubdBoolean relative;
  int level;
};
void PrintTo(const MergeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdConfusedEdgeMergeRows : public KyrSubdConfusedEdgeMerge,
                                     public ::testing::WithParamInterface<MergeRow> {};

// One new model edge in the result body on a merged curve that carries both operands' curves,
// between the model vertices at the ends of the confusion; both confused edges become its
// occurrences, the four limits stand on points of the merged curve where the confusion starts
// and ends (the partner's crosswise when it runs against the edge), the macro points of the
// end vertices gather the limits' points, and the journal reports one creation.
TEST_P(KyrSubdConfusedEdgeMergeRows, BothSidesShareOneModelEdgeOnAMergedCurve) {
  const MergeRow& row = GetParam();
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(row.partnerFrom), X(row.partnerTo));
  KyrSubdConfusedEdge* edge = Zone(modelA, row.from, row.to);
  KyrSubdConfusedEdge* partner = row.relative == T ? Zone(modelB, row.from, row.to)
                                                   : Zone(modelB, row.to, row.from);
  Pair(edge, partner, row.relative);
  KyrMathSetOfPointsND* mapping = partner->GetMergeMapping();
  KyrVqEdge* made = nullptr;
  InSession(
      [&](KyrSubdParameters*) {
        KyrSubdBoolean degenerate = F;
        made = edge->CreateMergedCurve(modelA->GetCurve(), 1, modelB->GetCurve(), 1, nullptr,
                                       &degenerate, 1);
        EXPECT_EQ(degenerate, F);
      },
      row.level);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrEdgeCurve* merged = made->GetCurve();
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, modelA->GetCurve());
  EXPECT_TRUE(merged->HasCurve(modelA->GetCurve()));
  EXPECT_TRUE(merged->HasCurve(modelB->GetCurve()));
  EXPECT_EQ(edge->GetClass(), made);
  EXPECT_EQ(partner->GetClass(), made);
  EXPECT_EQ(edge->GetOriVsClass(), T);
  EXPECT_EQ(partner->GetOriVsClass(), row.relative);
  KyrVqVertex *first = nullptr, *last = nullptr;
  made->GetVerticesImpl(&first, &last);
  EXPECT_EQ(first, a_.Vertex(X(row.from)));
  EXPECT_EQ(last, a_.Vertex(X(row.to)));

  struct Stand {
    KyrSubdBoundingVertex* limit;
    double x;
  } stands[] = {{edge->GetStart(), row.from},
                {edge->GetEnd(), row.to},
                {partner->GetStart(), row.relative == T ? row.from : row.to},
                {partner->GetEnd(), row.relative == T ? row.to : row.from}};
  for (const Stand& s : stands) {
    ASSERT_NE(s.limit->GetPOEC(), nullptr);
    EXPECT_EQ(s.limit->GetPOEC()->GetEdgeCurve(), merged);
    EXPECT_LT(PositionOf(s.limit).DistanceTo(X(s.x)), 1e-9) << s.x;
  }
  // Each side's limit at one place stands on one point.
  EXPECT_EQ(stands[0].limit->GetPOEC(), (row.relative == T ? stands[2] : stands[3]).limit->GetPOEC());

  for (KyrSubdBoundingVertex* limit : {edge->GetStart(), edge->GetEnd()}) {
    auto* macro = static_cast<KyrMacroPoint*>(
        limit->CastToCLV()->GetLimit()->GetClass()->CastToVertex()->GetPoint());
    EXPECT_GT(macro->Locate(limit->GetPOEC()), 0);
  }

  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), kCreationItem);
  EXPECT_EQ(items[0]->GetFirstObjs().Size(), 0);
  ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetLastObjs()[1], made->GetInterface());

  // Only the partner still holds the mapping the two shared.
  EXPECT_EQ(edge->GetMergeMapping(), nullptr);
  EXPECT_EQ(partner->GetMergeMapping(), mapping);
}

INSTANTIATE_TEST_SUITE_P(
    Confusions, KyrSubdConfusedEdgeMergeRows,
    ::testing::Values(MergeRow{"common segment", 0, 10, 0, 10, T, kNewest},
                      MergeRow{"common segment, older level", 0, 10, 0, 10, T, kOldest},
                      MergeRow{"partner against the edge", 10, 0, 0, 10, F, kNewest},
                      MergeRow{"partner against the edge, older level", 10, 0, 0, 10, F, kOldest},
                      MergeRow{"partial overlap", 5, 15, 5, 10, T, kNewest},
                      MergeRow{"partial overlap, older level", 5, 15, 5, 10, T, kOldest},
                      MergeRow{"confusion at one end", 0, 4, 0, 4, T, kNewest},
                      MergeRow{"confusion at one end, reversed partner", 4, 0, 0, 4, F,
                               kNewest}));

// ---- One curve carries the other -------------------------------------------------------------

// When one curve already carries the other no merged curve is made: identical curves and a
// curve A that carries B give curve A, a curve B that carries A gives curve B. The limits take
// the points of their own intersection vertices, the partner's the same ones.
TEST_F(KyrSubdConfusedEdgeMerge, ACurveThatCarriesTheOtherIsTaken) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(0), X(10));
  KyrEdgeCurve* curveA = modelA->GetCurve();
  KyrEdgeCurve* both = KyrGeoFactoryProtected(&factory_).CreateMergedCurve(
      curveA, KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)), modelB->GetCurve(),
      KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  ASSERT_NE(both, nullptr);
  struct Row {
    const char* name;
    KyrEdgeCurve* a;
    KyrEdgeCurve* b;
    KyrEdgeCurve* taken;
  } rows[] = {{"identical curves", curveA, curveA, curveA},
              {"curve A carries curve B", both, curveA, both},
              {"curve B carries curve A", curveA, both, both}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdConfusedEdge* edge = Zone(modelA, 2, 6, row.taken);
    KyrSubdConfusedEdge* partner = Zone(modelA, 2, 6, row.taken);
    Pair(edge, partner, T);
    // The side whose curve is taken has limits without points of their own: they take those
    // of their intersection vertices, and the other side's limits the same.
    KyrSubdConfusedEdge* leader = row.taken == row.a ? edge : partner;
    KyrSubdConfusedEdge* follower = leader == edge ? partner : edge;
    leader->GetStart()->SetSupportPoint(nullptr);
    leader->GetEnd()->SetSupportPoint(nullptr);
    const int objectsBefore = factory_.Size();
    KyrVqEdge* made = nullptr;
    InSession([&](KyrSubdParameters*) {
      made = edge->CreateMergedCurve(row.a, 1, row.b, 1, nullptr, nullptr, 0);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(made->GetCurve(), row.taken);
    // The new model edge and nothing else: no merged curve, no new point.
    EXPECT_EQ(factory_.Size(), objectsBefore + 1);
    EXPECT_EQ(leader->GetStart()->GetPOEC(), leader->GetExtremityLimit(1)->GetSupportPoint());
    EXPECT_EQ(leader->GetEnd()->GetPOEC(), leader->GetExtremityLimit(-1)->GetSupportPoint());
    EXPECT_EQ(follower->GetStart()->GetPOEC(), leader->GetStart()->GetPOEC());
    EXPECT_EQ(follower->GetEnd()->GetPOEC(), leader->GetEnd()->GetPOEC());
    EXPECT_EQ(edge->GetClass(), made);
    EXPECT_EQ(partner->GetClass(), made);
  }
}

// A merged curve whose component is a merged curve carrying the other side's curve carries it
// too, two levels down: that side's curve is taken, whichever side it is, and nothing is built.
TEST_F(KyrSubdConfusedEdgeMerge, ACurveThatCarriesTheOtherTwoLevelsDownIsTaken) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(0), X(10));
  KyrVqEdge* modelC = b_.Edge(X(0), X(10));
  KyrEdgeCurve* curveA = modelA->GetCurve();
  KyrEdgeCurve* curveB = modelB->GetCurve();
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrGeoFactoryProtected protectedFactory(&factory_);
  KyrEdgeCurve* inner = protectedFactory.CreateMergedCurve(curveA, whole, curveB, whole);
  ASSERT_NE(inner, nullptr);
  KyrEdgeCurve* outer = protectedFactory.CreateMergedCurve(inner, whole, modelC->GetCurve(), whole);
  ASSERT_NE(outer, nullptr);
  struct Row {
    const char* name;
    KyrEdgeCurve* a;
    KyrEdgeCurve* b;
  } rows[] = {{"curve A carries curve B two levels down", outer, curveB},
              {"curve B carries curve A two levels down", curveA, outer}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdConfusedEdge* edge = Zone(modelA, 2, 6, outer);
    KyrSubdConfusedEdge* partner = Zone(modelA, 2, 6, outer);
    Pair(edge, partner, T);
    KyrSubdConfusedEdge* leader = row.a == outer ? edge : partner;
    leader->GetStart()->SetSupportPoint(nullptr);
    leader->GetEnd()->SetSupportPoint(nullptr);
    const int objectsBefore = factory_.Size();
    KyrVqEdge* made = nullptr;
    InSession([&](KyrSubdParameters*) {
      made = edge->CreateMergedCurve(row.a, 1, row.b, 1, nullptr, nullptr, 0);
    });
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(made->GetCurve(), outer);
    EXPECT_EQ(factory_.Size(), objectsBefore + 1);
    EXPECT_EQ(edge->GetClass(), made);
    EXPECT_EQ(partner->GetClass(), made);
  }
}

// ---- Degenerate confusions and failures ------------------------------------------------------

// A confusion shorter than the resolution merges into nothing: with a flag and leave to be
// degenerate the answer is null with the flag set; without a flag it is the internal error.
// Either way no model edge is left and neither side has one.
TEST_F(KyrSubdConfusedEdgeMerge, ConfusionShorterThanTheResolution_LeavesNoModelEdge) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(0), X(10));
  for (bool flagged : {true, false}) {
    SCOPED_TRACE(flagged ? "with a degenerate flag" : "without flag");
    KyrSubdConfusedEdge* edge = Zone(modelA, 5, 5.0002);
    KyrSubdConfusedEdge* partner = Zone(modelB, 5, 5.0002);
    Pair(edge, partner, T);
    const int objectsBefore = factory_.Size();
    InSession([&](KyrSubdParameters*) {
      KyrSubdBoolean degenerate = F;
      if (flagged) {
        EXPECT_EQ(edge->CreateMergedCurve(modelA->GetCurve(), 1, modelB->GetCurve(), 1, nullptr,
                                          &degenerate, 1),
                  nullptr);
        EXPECT_EQ(degenerate, T);
      } else {
        EXPECT_EQ(CodeOf([&] {
                    edge->CreateMergedCurve(modelA->GetCurve(), 1, modelB->GetCurve(), 1,
                                            nullptr, nullptr, 1);
                  }),
                  kAbort);
      }
    });
    EXPECT_EQ(factory_.Size(), objectsBefore);
    EXPECT_EQ(edge->GetClass(), nullptr);
    EXPECT_EQ(partner->GetClass(), nullptr);
    // One of the two holds the mapping: it is deleted once.
    EXPECT_EQ(edge->GetMergeMapping(), nullptr);
    EXPECT_NE(partner->GetMergeMapping(), nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Orientations that contradict the geometry: the partner is said to run against the edge while
// it runs along it. A confusion of more than twice the resolution is the internal error; one
// of at most twice the resolution is degenerate with a flag from the level on which small
// curves merge, and the internal error before it.
TEST_F(KyrSubdConfusedEdgeMerge, ContradictoryOrientations_DegenerateOnlyForASmallConfusion) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(0), X(10));
  struct Row {
    const char* name;
    double length;
    int level;
    bool degenerate;
  } rows[] = {{"long confusion", 2.0, kNewest, false},
              {"small confusion", 0.0015, kNewest, true},
              {"small confusion, before small curves merge", 0.0015, 5800, false},
              {"small confusion, older merge", 0.0015, kBeforeComputation, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* edge = Zone(modelA, 3, 3 + row.length);
    KyrSubdConfusedEdge* partner = Zone(modelB, 3, 3 + row.length);
    edge->SetOriVsClass(T);
    partner->SetOriVsClass(F);
    Pair(edge, partner, F);
    const int objectsBefore = factory_.Size();
    InSession(
        [&](KyrSubdParameters*) {
          KyrSubdBoolean degenerate = F;
          const auto merge = [&] {
            return edge->CreateMergedCurve(modelA->GetCurve(), 1, modelB->GetCurve(), 1, nullptr,
                                           &degenerate, 1);
          };
          if (row.degenerate) {
            EXPECT_EQ(merge(), nullptr);
            EXPECT_EQ(degenerate, T);
          } else {
            EXPECT_EQ(CodeOf([&] { merge(); }), kAbort);
          }
        },
        row.level);
    EXPECT_EQ(factory_.Size(), objectsBefore);
    EXPECT_EQ(edge->GetClass(), nullptr);
  }
}

// The edge must be a confusion still without model edge, inside a session with a result body,
// and its limits must agree on having points.
TEST_F(KyrSubdConfusedEdgeMerge, RefusedWithoutBodyOrWithAModelEdgeAlready) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(0), X(10));
  KyrSubdConfusedEdge* edge = Zone(modelA, 0, 10);
  KyrSubdConfusedEdge* partner = Zone(modelB, 0, 10);
  Pair(edge, partner, T);
  const auto merge = [&] {
    edge->CreateMergedCurve(modelA->GetCurve(), 1, modelB->GetCurve(), 1, nullptr, nullptr, 0);
  };
  RunInConfiguredSession([&] { EXPECT_EQ(CodeOf(merge), kAbort); });
  // Identical curves: the limits must agree on having points.
  KyrPoint* kept = edge->GetEnd()->GetSupportPoint();
  edge->GetStart()->SetSupportPoint(nullptr);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] {
                edge->CreateMergedCurve(modelA->GetCurve(), 1, modelA->GetCurve(), 1, nullptr,
                                        nullptr, 0);
              }),
              kAbort);
  });
  EXPECT_EQ(edge->GetClass(), nullptr);
  EXPECT_EQ(edge->GetEnd()->GetSupportPoint(), kept);
  modelA->LinkOccurence(edge);
  InSession([&](KyrSubdParameters*) { EXPECT_EQ(CodeOf(merge), kAbort); });
  EXPECT_EQ(edge->GetClass(), modelA);
  EXPECT_EQ(partner->GetClass(), nullptr);
}

// ---- The cut at an intersection vertex -------------------------------------------------------

// The vertex bounds the piece after it with a new start limit and the piece before it with a
// new end limit, in the corners that the relative orientation of the pair gives (1 without
// partner); both stand on the vertex's point. A vertex on another edge curve than the
// container's (a merged curve holding it) moves onto a new point of the container's curve at
// the same place, which the macro point of its model vertex gathers; it becomes a content
// inside the container.
TEST_F(KyrSubdConfusedEdgeMerge, CutAtAVertex_BindsTwoNewLimitsAndPutsTheVertexInTheContainer) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(0), X(10));
  KyrEdgeCurve* curveA = modelA->GetCurve();
  KyrCurve* lineA = curveA->GetReferenceCurve();
  KyrEdgeCurve* both = KyrGeoFactoryProtected(&factory_).CreateMergedCurve(
      curveA, KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)), modelB->GetCurve(),
      KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  ASSERT_NE(both, nullptr);
  struct Row {
    const char* name;
    int partner;  // 0 none, else the relative orientation
    bool foreignPoint;
    int afterCorner, beforeCorner;
  } rows[] = {{"no partner", 0, false, 0, 3},
              {"partner along", 1, false, 0, 3},
              {"partner against", -1, false, 1, 2},
              {"vertex on a merged curve", 0, true, 0, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Carrier carrier = WholeCarrier(curveA);
    KyrSubdConfusedEdge* edge = Zone(modelA, 2, 8);
    edge->SetContainerAndDimension(&carrier, 0);
    if (row.partner != 0)
      Pair(edge, Zone(modelB, 2, 8), static_cast<KyrSubdBoolean>(row.partner));
    // A foreign point lies on the merged curve of both operands' curves.
    KyrEdgeCurve* curveOfPoint = row.foreignPoint ? both : curveA;
    KyrPointOnEdgeCurve* point =
        factory_.CreatePointOnEdgeCurve(lineA, KyrCrvParam(0.5), curveOfPoint);
    auto* vertex = new KyrSubdIntersectionVertex();
    vertex->SetSupportPoint(point);
    vertex->SetCuttingKind(7);  // a cutting vertex inside the container
    KyrVqVertex* model = held_(a_.Vertex(X(5)));
    vertex->SetClass(model);

    KyrSubdBoundingVertex* after = nullptr;
    KyrSubdBoundingVertex* before = nullptr;
    InSession([&](KyrSubdParameters*) { edge->BuildCutVertices(vertex, after, before); });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(after, nullptr);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after->CastToCLV(), nullptr);
    EXPECT_EQ(vertex->FindConfusionLimitCorner(after->CastToCLV()), row.afterCorner);
    EXPECT_EQ(vertex->FindConfusionLimitCorner(before->CastToCLV()), row.beforeCorner);
    EXPECT_EQ(after->GetSupportPoint(), point);
    EXPECT_EQ(before->GetSupportPoint(), point);
    auto* now = static_cast<KyrPointOnEdgeCurve*>(vertex->GetSupportPoint());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetEdgeCurve(), curveA);
    EXPECT_LT(now->GetMathPoint().DistanceTo(X(5)), 1e-9);
    EXPECT_EQ(now == point, !row.foreignPoint);
    auto* macro = static_cast<KyrMacroPoint*>(model->GetPoint());
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->Locate(now) > 0, row.foreignPoint);
    EXPECT_EQ(vertex->GetContainer(), &carrier);
    EXPECT_EQ(carrier.GetLowerDimContentsCount(), 1);
    EXPECT_EQ(vertex->GetCuttingKind(), 7);

    // The vertex and its new limits go back to their pools with the confusion; the model
    // vertex stays with the model.
    carrier.UnlinkLowerDimContent(vertex, 0);
    vertex->SetClass(nullptr);
    edge->ResetContainer();
    zones_.push_back(nullptr);  // marks the end of the edges bound to `carrier`
    Discard({after, before, vertex});
    carrier.Isolate();
    carrier.DeleteFromArrays();
  }
}

// ---- The copy on another container --------------------------------------------------------

// The copy lies on the new container as an iso-dimension content, between duplicates of the
// two intersection vertices on it, in the class of the source. With containers that agree
// against their class the copy runs as the source (same orientation, start on the source's
// start); with containers that disagree it runs the other way: orientation negated, the
// duplicates and the points exchanged. Each duplicate keeps the extremity state of the vertex
// it stands for.
TEST_F(KyrSubdConfusedEdgeMerge, DuplicateOnContainer_FollowsTheSenseOfTheNewContainer) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrEdgeCurve* curveA = modelA->GetCurve();
  for (KyrSubdBoolean containerSense : {T, F}) {
    SCOPED_TRACE(containerSense);
    ForgetOwedMembersMet();
    Carrier source = WholeCarrier(curveA);
    Carrier target = WholeCarrier(curveA);
    source.SetOriVsClass(T);
    target.SetOriVsClass(containerSense);
    KyrSubdConfusedEdge* edge = Zone(modelA, 2, 8);
    edge->SetOriVsClass(T);
    edge->SetContainerAndDimension(&source, 0);
    modelA->LinkOccurence(edge);
    KyrSubdIntersectionVertex* bound[2] = {edge->GetExtremityLimit(1),
                                           edge->GetExtremityLimit(-1)};
    for (KyrSubdIntersectionVertex* vertex : bound) {
      vertex->SetCuttingKind(7);
      target.LinkLowerDimContent(vertex, 0);
    }
    bound[0]->SetOrigin(T);
    bound[1]->SetOrigin(F);

    KyrSubdConfusedEdge* copy = nullptr;
    InSession([&](KyrSubdParameters*) { copy = edge->DuplicateOnContainer(&target, 1); });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(copy, nullptr);
    zones_.push_back(copy);
    const bool along = containerSense == T;
    EXPECT_EQ(copy->GetOriVsClass(), along ? T : F);
    EXPECT_EQ(copy->GetContainer(), &target);
    EXPECT_EQ(copy->GetClass(), modelA);
    KyrSubdIntersectionVertex* copyStart = copy->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* copyEnd = copy->GetExtremityLimit(-1);
    ASSERT_NE(copyStart, nullptr);
    ASSERT_NE(copyEnd, nullptr);
    for (KyrSubdIntersectionVertex* made : {copyStart, copyEnd}) {
      EXPECT_NE(made, bound[0]);
      EXPECT_NE(made, bound[1]);
    }
    KyrSubdIntersectionVertex* standsForStart = along ? copyStart : copyEnd;
    EXPECT_EQ(standsForStart->GetClass(), bound[0]->GetClass());
    EXPECT_EQ(standsForStart->GetOrigin(), T);
    EXPECT_EQ((along ? copyEnd : copyStart)->GetOrigin(), F);
    EXPECT_EQ(copy->GetStart()->GetSupportPoint(),
              (along ? edge->GetStart() : edge->GetEnd())->GetSupportPoint());
    EXPECT_EQ(copy->GetEnd()->GetSupportPoint(),
              (along ? edge->GetEnd() : edge->GetStart())->GetSupportPoint());

    // Everything leaves the two stack containers before they go.
    for (KyrSubdIntersectionVertex* vertex : {bound[0], bound[1], copyStart, copyEnd})
      if (vertex->GetContainer() == &target) target.UnlinkLowerDimContent(vertex, 0);
    copy->RemoveFromContainerContents();
    edge->ResetContainer();
    modelA->RemoveOccurence(edge, 0);
    modelA->RemoveOccurence(copy, 0);
    for (Carrier* carrier : {&source, &target}) {
      carrier->Isolate();
      carrier->DeleteFromArrays();
    }
  }
}

// ---- The cut of a confusion at its inner vertices ---------------------------------------------

// A confusion without inner vertex stays whole. With one vertex inside, the edge and its partner
// are each cut in two; the pieces pair along the confusion, each pair shares a new model edge on
// the class's curve, and the journal reports the old model edge subdivided into the two new
// ones.
TEST_F(KyrSubdConfusedEdgeMerge, CutAtInnerVertices_PairsThePiecesOnNewModelEdges) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(0), X(10));
  KyrEdgeCurve* curveA = modelA->GetCurve();
  KyrEdgeCurve* curveB = modelB->GetCurve();
  KyrCurve* lineA = curveA->GetReferenceCurve();
  Carrier onA = WholeCarrier(curveA);
  Carrier onB = WholeCarrier(curveB);
  KyrSubdConfusedEdge* edge = Zone(modelA, 2, 8);
  KyrSubdConfusedEdge* partner = Zone(modelB, 2, 8);
  onA.LinkIsoDimContent(edge, 0);
  onB.LinkIsoDimContent(partner, 0);
  Pair(edge, partner, T);
  KyrVqEdge* merged = nullptr;
  InSession([&](KyrSubdParameters*) {
    merged = edge->CreateMergedCurve(curveA, 1, curveB, 1, nullptr, nullptr, 0);
  });
  ASSERT_NE(merged, nullptr);
  KyrEdgeCurve* curve = merged->GetCurve();

  // Whole: no vertex inside.
  {
    KyrSubdArrayOccurenceP pieces;
    InSession([&](KyrSubdParameters*) {
      EXPECT_EQ(edge->DisconnectInterior(pieces), KyrSubdStatusKept);
    });
    ASSERT_EQ(pieces.GetCount(), 1);
    EXPECT_EQ(pieces[0], edge);
  }

  InnerVertex(edge, factory_.CreatePointOnEdgeCurve(lineA, KyrCrvParam(0.5), curve), 5);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  InSession([&](KyrSubdParameters*) { status = edge->DisconnectInterior(pieces); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 2);
  const double bounds[2][2] = {{2, 5}, {5, 8}};
  std::vector<KyrIOrxObject*> made;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* piece = dynamic_cast<KyrSubdConfusedEdge*>(pieces[i]);
    ASSERT_NE(piece, nullptr);
    auto* other = dynamic_cast<KyrSubdConfusedEdge*>(piece->GetConfusedEdge());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetConfusedEdge(), piece);
    auto* pieceModel = dynamic_cast<KyrVqEdge*>(piece->GetClass());
    ASSERT_NE(pieceModel, nullptr);
    EXPECT_NE(pieceModel, merged);
    EXPECT_EQ(other->GetClass(), pieceModel);
    EXPECT_EQ(pieceModel->GetCurve(), curve);
    EXPECT_LT(PositionOf(piece->GetStart()).DistanceTo(X(bounds[i][0])), 1e-9);
    EXPECT_LT(PositionOf(piece->GetEnd()).DistanceTo(X(bounds[i][1])), 1e-9);
    EXPECT_LT(PositionOf(other->GetStart()).DistanceTo(X(bounds[i][0])), 1e-9);
    made.push_back(pieceModel->GetInterface());
    zones_.push_back(piece);
    zones_.push_back(other);
  }
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items);
  ASSERT_FALSE(items.empty());
  KyrOrxJournalItem* last = items.back();
  EXPECT_EQ(last->GetType(), 24);
  ASSERT_EQ(last->GetFirstObjs().Size(), 1);
  EXPECT_EQ(last->GetFirstObjs()[1], merged->GetInterface());
  ASSERT_EQ(last->GetLastObjs().Size(), 2);
  EXPECT_EQ(last->GetLastObjs()[1], made[0]);
  EXPECT_EQ(last->GetLastObjs()[2], made[1]);

  // The cut edge is the caller's to drop (its partner went with the cut).
  DropCutEdge(edge, partner);
  ReleaseCarriers({&onA, &onB}, pieces);
}

// A partner running against the edge is cut into pieces that run against it too: the first
// piece of the edge pairs with the last piece of the partner, each pair on the same stretch.
TEST_F(KyrSubdConfusedEdgeMerge, CutAgainstThePartner_PairsTheFirstPieceWithItsLast) {
  KyrVqEdge* modelA = a_.Edge(X(0), X(10));
  KyrVqEdge* modelB = b_.Edge(X(10), X(0));
  KyrEdgeCurve* curveA = modelA->GetCurve();
  KyrEdgeCurve* curveB = modelB->GetCurve();
  KyrCurve* lineA = curveA->GetReferenceCurve();
  Carrier onA = WholeCarrier(curveA);
  Carrier onB = WholeCarrier(curveB);
  KyrSubdConfusedEdge* edge = Zone(modelA, 2, 8);
  KyrSubdConfusedEdge* partner = Zone(modelB, 8, 2);
  onA.LinkIsoDimContent(edge, 0);
  onB.LinkIsoDimContent(partner, 0);
  Pair(edge, partner, F);
  KyrVqEdge* merged = nullptr;
  InSession([&](KyrSubdParameters*) {
    merged = edge->CreateMergedCurve(curveA, 1, curveB, 1, nullptr, nullptr, 0);
  });
  ASSERT_NE(merged, nullptr);
  KyrEdgeCurve* curve = merged->GetCurve();

  InnerVertex(edge, factory_.CreatePointOnEdgeCurve(lineA, KyrCrvParam(0.5), curve), 5);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  InSession([&](KyrSubdParameters*) { status = edge->DisconnectInterior(pieces); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 2);
  const double bounds[2][2] = {{2, 5}, {5, 8}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* piece = dynamic_cast<KyrSubdConfusedEdge*>(pieces[i]);
    ASSERT_NE(piece, nullptr);
    auto* other = dynamic_cast<KyrSubdConfusedEdge*>(piece->GetConfusedEdge());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetConfusedEdge(), piece);
    EXPECT_EQ(other->GetClass(), piece->GetClass());
    EXPECT_LT(PositionOf(piece->GetStart()).DistanceTo(X(bounds[i][0])), 1e-9);
    EXPECT_LT(PositionOf(piece->GetEnd()).DistanceTo(X(bounds[i][1])), 1e-9);
    // The partner's piece runs the other way over the same stretch.
    EXPECT_LT(PositionOf(other->GetStart()).DistanceTo(X(bounds[i][1])), 1e-9);
    EXPECT_LT(PositionOf(other->GetEnd()).DistanceTo(X(bounds[i][0])), 1e-9);
    zones_.push_back(piece);
    zones_.push_back(other);
  }

  DropCutEdge(edge, partner);
  ReleaseCarriers({&onA, &onB}, pieces);
}

// A confusion without partner that belongs to a report ring keeps its place when it is cut: its
// pieces, each on a new model edge of the class's curve, go in order into a new array that the
// caller's array of arrays receives, at the index at which the edge entered the caller's
// confused-edge array. Without the caller's arrays it is refused.
TEST_F(KyrSubdConfusedEdgeMerge, CutOfARingMember_HandsItsPiecesToTheCaller) {
  KyrVqEdge* model = a_.Edge(X(0), X(10));
  KyrEdgeCurve* curve = model->GetCurve();
  KyrCurve* line = curve->GetReferenceCurve();
  Carrier onA = WholeCarrier(curve);
  KyrSubdConfusedEdge* edge = Zone(model, 2, 8);
  KyrSubdConfusedEdge* member = Zone(model, 2, 8);
  onA.LinkIsoDimContent(edge, 0);
  model->LinkOccurence(edge);
  edge->SetOriVsClass(T);
  KyrSubdConfusedEdge::MergeConfusionRings(edge, member);
  InnerVertex(edge, factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.5), curve), 5);

  // Without the caller's arrays: refused, uncut.
  {
    KyrSubdArrayOccurenceP pieces;
    unsigned code = 0;
    InSession([&](KyrSubdParameters*) {
      code =
          KyrTestModel::SubdCodeOf([&] { edge->EdgeDisconnectInterior(pieces, nullptr, nullptr); });
    });
    EXPECT_EQ(code, 0x2000du);
    EXPECT_EQ(pieces.GetCount(), 0);
    EXPECT_EQ(edge->GetLowerDimContentsCount(), 1) << "the edge is not cut";
  }

  KyrSubdArrayOccurenceP pieces;
  KyrSubdArrayConfusedEdgeP kept;
  KyrSubdArrayArrayConfusedEdgePP keptPieces;
  KyrSubdConfusedEdge* before = member;
  kept.Add(before);
  keptPieces.Add(nullptr);
  KyrSubdStatus status = KyrSubdStatusUnset;
  InSession([&](KyrSubdParameters*) {
    status = edge->EdgeDisconnectInterior(pieces, &kept, &keptPieces);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 2);
  ASSERT_EQ(kept.GetCount(), 2);
  EXPECT_EQ(kept[1], edge);
  ASSERT_EQ(keptPieces.GetCount(), 2);
  std::unique_ptr<KyrSubdArrayConfusedEdgeP> handed(keptPieces[1]);
  ASSERT_NE(handed, nullptr);
  ASSERT_EQ(handed->GetCount(), 2);
  std::vector<KyrVqEdge*> made;
  for (int i = 0; i < 2; ++i) {
    auto* piece = dynamic_cast<KyrSubdConfusedEdge*>(pieces[i]);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ((*handed)[i], piece) << "piece " << i;
    auto* pieceModel = dynamic_cast<KyrVqEdge*>(piece->GetClass());
    ASSERT_NE(pieceModel, nullptr);
    EXPECT_NE(pieceModel, model);
    EXPECT_EQ(pieceModel->GetCurve(), curve);
    EXPECT_EQ(std::count(made.begin(), made.end(), pieceModel), 0);
    made.push_back(pieceModel);
    zones_.push_back(piece);
  }

  // The cut edge is the caller's to drop.
  DropCutEdge(edge);
  ReleaseCarriers({&onA}, pieces);
}

// The projection of a confusion is cut with it. A projection that does not come out in as many
// pieces as the edge (here a vertex of its own cuts it once more: the edge's inner vertices are
// all reported onto it first, so it never has fewer cuts) is refused with the disconnection
// error, once the records of the other confusions projected onto it, set aside for the cut,
// are given back.
TEST_F(KyrSubdConfusedEdgeMerge, CutWithAProjectionInOtherPieces_RefusedAfterTheRecordsGoBack) {
  KyrVqEdge* model = a_.Edge(X(0), X(10));
  KyrEdgeCurve* curve = model->GetCurve();
  KyrCurve* line = curve->GetReferenceCurve();
  const auto at = [&](double t) {
    return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), curve);
  };
  Carrier onA(line, at(0.0), at(1.0), curve);
  KyrSubdConfusedEdge* edge = Zone(model, 2, 8);
  KyrSubdConfusedEdge* other = Zone(model, 5, 8);
  onA.LinkIsoDimContent(edge, 0);
  model->LinkOccurence(edge);
  edge->SetOriVsClass(T);
  auto* projection = new KyrSubdIntersectionEdge(line, at(0.2), at(0.8));
  model->LinkOccurence(projection);
  projection->SetOriVsClass(T);
  projection->GetStart()->SetClass(held_(a_.Vertex(X(2))));
  projection->GetEnd()->SetClass(held_(a_.Vertex(X(8))));
  edge->SetProjectionResult(projection);
  edge->SetThisVsProjection(T);
  projection->LinkProjectionData(new KyrSubdProjectionData(nullptr, edge));
  auto* record = new KyrSubdProjectionData(nullptr, other);
  projection->LinkProjectionData(record);
  other->SetProjectionResult(projection);
  other->SetThisVsProjection(T);
  InnerVertex(edge, at(0.5), 5);
  InnerVertex(projection, at(0.7), 7);

  KyrSubdArrayOccurenceP pieces;
  unsigned code = 0;
  InSession([&](KyrSubdParameters*) {
    code = KyrTestModel::SubdCodeOf([&] { edge->DisconnectInterior(pieces); });
  });
  EXPECT_EQ(code, 0x20004u);
  EXPECT_EQ(other->GetProjectionResult(), projection);
  ASSERT_NE(projection->GetProjectionSources(), nullptr);
  EXPECT_GE(projection->GetProjectionSources()->Find(record), 0);

  // Clean-up. The cut edge is the caller's to drop, its pieces go with the zones; the
  // projection, its pieces (on the model edge) and the vertices inside the carrier go too.
  edge->SetProjectionResult(nullptr);
  other->SetProjectionResult(nullptr);
  projection->UnlinkProjectionData(other);
  for (int i = 0; i < pieces.GetCount(); ++i)
    zones_.push_back(static_cast<KyrSubdConfusedEdge*>(pieces[i]));
  zones_.erase(std::remove(zones_.begin(), zones_.end(), edge), zones_.end());
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    std::vector<KyrSubdOccurence*> dropped{edge};
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (occurrences[i] && occurrences[i]->CastToIntersectionEdge())
        dropped.push_back(occurrences[i]);
    for (KyrSubdOccurence* occurrence : dropped) {
      if (KyrSubdEdge* piece = occurrence->CastToIntersectionEdge()) {
        while (piece->GetLowerDimContentsCount() > 0) {
          KyrSubdOccurence* inside = (*piece->GetLowerDimContents())[0];
          piece->UnlinkLowerDimContent(inside, 0);
          inside->Isolate();
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(inside);
        }
        model->RemoveOccurence(piece, 0);
      }
      occurrence->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
  ReleaseCarriers({&onA}, pieces);
}

}  // namespace
