// The duplicates that the two bounding vertices of one junction carry for one meeting with the
// other operand: the adjacent vertex absorbs this vertex's duplicates and takes the rest, along
// loops by the report distance of their twins, along wires by the coincidence of the vertices
// themselves; the gap edges and wires run these eliminations.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

struct Codes {
  int bb, ba, ab, aa;
  bool operator==(const Codes& o) const {
    return bb == o.bb && ba == o.ba && ab == o.ab && aa == o.aa;
  }
};

std::ostream& operator<<(std::ostream& out, const Codes& c) {
  return out << "(" << c.bb << ", " << c.ba << ", " << c.ab << ", " << c.aa << ")";
}

Codes Of(const KyrSubdIntersectionVertex* v) {
  return {v->GetBeforeBefore(), v->GetBeforeAfter(), v->GetAfterBefore(), v->GetAfterAfter()};
}

constexpr Codes kGiven{0, 1, 2, 3};

// Two edge curves of two model edges meet at the model vertex `cell_`: V ends `mine_`, its
// adjacent vertex A starts `next_`. Intersection vertices of the other operand's edge `other_`
// are the twins of those placed at V and A. Every edge lies on one p-line of the plane z = 0
// along x, so that a vertex's point is its parameter on it.
class KyrSubdJunctionTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline_ = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    curve_ = factory_.CreateEdgeCurve(pline_);
    cell_ = brep_.Vertex(KyrMathPoint(1, 0, 0));
    int i = 0;
    for (EdgeWithEnds* e : {&mine_, &next_, &other_}) {
      e->edge.SetSupportCurve(pline_);
      e->edge.SetClass(brep_.Edge(KyrMathPoint(i, 1, 0), KyrMathPoint(i, 2, 0)));
      ++i;
    }
    V()->SetSupportPoint(Point(1.0));
    A()->SetSupportPoint(Point(1.0));
    cell_->LinkOccurence(V());
    cell_->LinkOccurence(A());
    V()->SetAdjacentVertex(A());
  }
  void TearDown() override {
    V()->SetAdjacentVertex(nullptr);
    for (KyrSubdBoundingVertex* b : {V(), A()})
      if (cell_->GetSubdVertices().Find(b) >= 0) cell_->RemoveOccurence(b, 0);
    for (KyrSubdBoundingVertex* b : {V(), A()}) b->SetSupportPoint(nullptr);
    for (EdgeWithEnds* e : {&mine_, &next_, &other_}) e->edge.SetClass(nullptr);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }

  KyrPointOnEdgeCurve* Point(double t) {
    return factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(t), curve_);
  }
  KyrSubdBoundingVertex* V() { return &mine_.end; }
  KyrSubdBoundingVertex* A() { return &next_.start; }

  // A vertex at parameter `t` of a model vertex of its own, with positions (0, 1, 2, 3) and
  // state code `state`; placed at `at`, or inside `other_` when `at` is null.
  KyrSubdIntersectionVertex* Make(KyrSubdBoundingVertex* at, double t,
                                  KyrSubdBoolean state = KyrSubdBooleanTrue) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(t), pline_, 7);
    if (at)
      at->LinkIsoDimContent(v, 0);
    else
      v->LinkOnEdgeByKind(&other_.edge);
    brep_.Vertex(KyrMathPoint(t, 5.0 + serial_++, 0))->LinkOccurence(v);
    v->SetPositions(kGiven.bb, kGiven.ba, kGiven.ab, kGiven.aa);
    v->SetOrigin(state);
    made_.push_back(v);
    return v;
  }
  // `v` gets a twin inside `other_` at parameter `t`.
  KyrSubdIntersectionVertex* Twin(KyrSubdIntersectionVertex* v, double t) {
    KyrSubdIntersectionVertex* twin = Make(nullptr, t, KyrSubdBooleanFalse);
    v->SetInterLink(twin);
    twin->SetInterLink(v);
    return twin;
  }
  // Runs `work` in a session with a garbage collector; what is left alive goes to it after.
  template <class Work>
  void InCase(Work&& work) {
    InSession({true, true, true}, edgeArray_, vertices_, garbage_, [&](KyrSubdParameters*) {
      work();
      for (KyrSubdIntersectionVertex* v : made_) {
        if (!KyrSubdOccurence::IsLive(v)) continue;
        v->Isolate();
        KyrSubdOccurence* dead = v;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
    });
    made_.clear();
    vertices_.RemoveAllFrom(0);
  }
  static std::vector<KyrSubdOccurence*> Contents(KyrSubdBoundingVertex* b) {
    std::vector<KyrSubdOccurence*> out;
    for (int i = 0; i < b->GetIsoDimContentsCount(); ++i)
      out.push_back((*b->GetIsoDimContents())[i]);
    return out;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPLine* pline_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqVertex* cell_ = nullptr;
  EdgeWithEnds mine_, next_, other_;
  KyrSubdArrayEdgeP edgeArray_;
  KyrSubdArrayIntersectionVertexP vertices_;
  std::vector<KyrSubdIntersectionVertex*> made_;
  int serial_ = 0;  // a model vertex of its own for every vertex made: merges take them away
  KyrSubdGarbageCollector garbage_;
};

}  // namespace

// A vertex a of A of state 1 absorbs each vertex b of V whose twin lies at its twin's point; b
// and its twin go. What V still holds moves to A, its positions first spread across its
// InterLink (V ends its edge: its before-before code fills its two after codes, its twin's fills
// the twin's before-after and after-after). A vertex of A that absorbed nothing has its
// positions spread too (A starts its edge: its after-after code fills its two before codes).
TEST_F(KyrSubdJunctionTest, WithAdjacent_TheAdjacentVertexAbsorbsDuplicatesAndTakesTheRest) {
  struct Row {
    const char* name;
    KyrSubdBoolean aState;
    bool aTwin;
    double tbAt;  // < 0: b without twin
    bool absorbed;
  };
  const Row rows[] = {
      {"twins at one point", KyrSubdBooleanTrue, true, 0.5, true},
      {"twins apart", KyrSubdBooleanTrue, true, 0.25, false},
      {"a of another state", KyrSubdBooleanFalse, true, 0.5, false},
      {"a without twin", KyrSubdBooleanTrue, false, 0.5, false},
      {"b without twin", KyrSubdBooleanTrue, true, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InCase([&] {
      KyrSubdIntersectionVertex* a = Make(A(), 1.0, row.aState);
      KyrSubdIntersectionVertex* ta = row.aTwin ? Twin(a, 0.5) : nullptr;
      KyrSubdIntersectionVertex* b = Make(V(), 1.0);
      KyrSubdIntersectionVertex* tb = row.tbAt >= 0 ? Twin(b, row.tbAt) : nullptr;
      V()->EliminateRedundancyWithAdjacent();
      EXPECT_EQ(V()->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(KyrSubdOccurence::IsLive(b), !row.absorbed);
      if (tb) {
        EXPECT_EQ(KyrSubdOccurence::IsLive(tb), !row.absorbed);
      }
      if (row.absorbed) {
        EXPECT_EQ(Contents(A()), std::vector<KyrSubdOccurence*>{a});
        EXPECT_EQ(a->GetInterLink(), ta);
        return;
      }
      EXPECT_EQ(Contents(A()), (std::vector<KyrSubdOccurence*>{a, b}));
      EXPECT_EQ(b->GetContainer(), A());
      EXPECT_EQ(Of(a), (ta ? Codes{3, 3, 2, 3} : kGiven));
      if (ta) {
        EXPECT_EQ(Of(ta), (Codes{3, 1, 3, 3}));
      }
      EXPECT_EQ(Of(b), (tb ? Codes{0, 1, 0, 0} : kGiven));
      if (tb) {
        EXPECT_EQ(Of(tb), (Codes{0, 0, 2, 0}));
      }
    });
  }
}

// Without intersection vertices at V, only A's are spread; a V without adjacent vertex raises
// before anything is done.
TEST_F(KyrSubdJunctionTest, WithAdjacent_NothingAtTheVertexOrNoAdjacentVertex) {
  InCase([&] {
    KyrSubdIntersectionVertex* a = Make(A(), 1.0);
    KyrSubdIntersectionVertex* ta = Twin(a, 0.5);
    V()->EliminateRedundancyWithAdjacent();
    EXPECT_EQ(Contents(A()), std::vector<KyrSubdOccurence*>{a});
    EXPECT_EQ(Of(a), (Codes{3, 3, 2, 3}));
    EXPECT_EQ(Of(ta), (Codes{3, 1, 3, 3}));
    KyrSubdIntersectionVertex* b = Make(V(), 1.0);
    V()->SetAdjacentVertex(nullptr);
    EXPECT_EQ(SubdCodeOf([&] { V()->EliminateRedundancyWithAdjacent(); }), kAbort);
    EXPECT_EQ(SubdCodeOf([&] { V()->EliminateRedundancyWithAdjacentFromWire(); }), kAbort);
    EXPECT_EQ(Contents(V()), std::vector<KyrSubdOccurence*>{b});
    V()->SetAdjacentVertex(A());
  });
}

// Along a wire a vertex of V that coincides with one of A (the two vertices within the gap of
// their model vertex) is merged into it and goes with its twin; a vertex bounding a confusion
// that the merge cannot move stays. What V still holds moves to A with its positions as they
// were.
TEST_F(KyrSubdJunctionTest, WithAdjacentFromWire_CoincidingVerticesMergeTheRestMoves) {
  struct Row {
    const char* name;
    double bAt;
    bool bLimited;
    bool merged;
  };
  const Row rows[] = {
      {"at one point", 1.0, false, true},
      {"apart", 1.25, false, false},
      {"bounding a confusion", 1.0, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusionLimitVertex limit;
    InCase([&] {
      KyrSubdIntersectionVertex* a = Make(A(), 1.0);
      KyrSubdIntersectionVertex* b = Make(V(), row.bAt);
      KyrSubdIntersectionVertex* tb = Twin(b, 0.5);
      if (row.bLimited) {
        limit.SetOriVsEdge(KyrSubdBooleanTrue);
        b->SetConfusionLimit(0, &limit);
      }
      V()->EliminateRedundancyWithAdjacentFromWire();
      EXPECT_EQ(V()->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(KyrSubdOccurence::IsLive(b), !row.merged);
      EXPECT_EQ(KyrSubdOccurence::IsLive(tb), !row.merged);
      EXPECT_TRUE(KyrSubdOccurence::IsLive(a));
      if (row.merged) {
        EXPECT_EQ(Contents(A()), std::vector<KyrSubdOccurence*>{a});
      } else {
        EXPECT_EQ(Contents(A()), (std::vector<KyrSubdOccurence*>{a, b}));
        EXPECT_EQ(Of(tb), kGiven);
      }
      if (row.bLimited) b->ReplaceConfusionLimit(0, nullptr);
    });
  }
}

// Between V and the next vertex W around it, V's vertex of state 1 absorbs each of W's of state
// 1 whose twin lies at its twin's point; W's vertex goes with its twin, and a mixed one makes
// the pair that absorbed it mixed.
TEST_F(KyrSubdJunctionTest, Redundancy2x2_TheMatchedVertexGoesAndPassesItsMixedState) {
  for (const KyrSubdBoolean mixed : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(mixed == KyrSubdBooleanTrue ? "mixed" : "not mixed");
    InCase([&] {
      KyrSubdIntersectionVertex* a = Make(V(), 1.0);
      KyrSubdIntersectionVertex* ta = Twin(a, 0.5);
      KyrSubdIntersectionVertex* b = Make(A(), 1.0);
      KyrSubdIntersectionVertex* tb = Twin(b, 0.5);
      b->SetMixed(mixed);
      V()->EliminateRedundancy2x2(A());
      EXPECT_FALSE(KyrSubdOccurence::IsLive(b));
      EXPECT_FALSE(KyrSubdOccurence::IsLive(tb));
      EXPECT_EQ(A()->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(Contents(V()), std::vector<KyrSubdOccurence*>{a});
      EXPECT_EQ(a->GetMixed() == KyrSubdBooleanTrue, mixed == KyrSubdBooleanTrue);
      EXPECT_EQ(ta->GetMixed() == KyrSubdBooleanTrue, mixed == KyrSubdBooleanTrue);
      // Matched: the positions stay as the absorption left them, not UNSET.
      EXPECT_NE(a->GetBeforeAfter(), 4);
    });
  }
}

// The wire form between V and the next vertex W around it: W's vertices absorb V's coinciding
// ones, and nothing moves. A free end has no next vertex and nothing is compared.
TEST_F(KyrSubdJunctionTest, Redundancy2x2FromWire_TheNextVertexAbsorbsAndNothingMoves) {
  for (const bool coincide : {true, false}) {
    SCOPED_TRACE(coincide ? "coinciding" : "apart");
    InCase([&] {
      KyrSubdIntersectionVertex* w = Make(A(), 1.0);
      KyrSubdIntersectionVertex* b = Make(V(), coincide ? 1.0 : 1.25);
      KyrSubdIntersectionVertex* kept = Make(V(), 1.5);
      V()->EliminateRedundancy2x2FromWire(A());
      EXPECT_EQ(KyrSubdOccurence::IsLive(b), !coincide);
      EXPECT_EQ(Contents(A()), std::vector<KyrSubdOccurence*>{w});
      EXPECT_EQ(Contents(V()), (coincide ? std::vector<KyrSubdOccurence*>{kept}
                                         : std::vector<KyrSubdOccurence*>{b, kept}));
      V()->EliminateRedundancy2x2FromWire(nullptr);
      EXPECT_EQ(V()->GetIsoDimContentsCount(), coincide ? 1 : 2);
    });
  }
}

// A gap edge hands the intersection vertices of both its extremities across their junctions:
// its elimination spreads their positions first, its single (wire) elimination leaves them. An
// extremity that is not live raises.
TEST_F(KyrSubdJunctionTest, GapEdge_BothExtremitiesHandOverAcrossTheirJunctions) {
  // The gap runs from S, adjacent to A, to E, adjacent to the start of `far`.
  EdgeWithEnds far;
  far.edge.SetSupportCurve(pline_);
  far.edge.SetClass(brep_.Edge(KyrMathPoint(9, 1, 0), KyrMathPoint(9, 2, 0)));
  KyrVqVertex* farCell = brep_.Vertex(KyrMathPoint(2, 0, 0));
  KyrSubdBoundingVertex gapStart, gapEnd;
  V()->SetAdjacentVertex(nullptr);
  gapStart.SetSupportPoint(Point(1.0));
  gapEnd.SetSupportPoint(Point(2.0));
  far.start.SetSupportPoint(Point(2.0));
  cell_->LinkOccurence(&gapStart);
  farCell->LinkOccurence(&gapEnd);
  farCell->LinkOccurence(&far.start);
  gapStart.SetAdjacentVertex(A());
  gapEnd.SetAdjacentVertex(&far.start);
  auto* gap = new KyrSubdVirtualEdge(&gapStart, &gapEnd);
  for (const bool single : {false, true}) {
    SCOPED_TRACE(single ? "single" : "edge domain");
    InCase([&] {
      KyrSubdIntersectionVertex* atStart = Make(&gapStart, 1.0);
      KyrSubdIntersectionVertex* startTwin = Twin(atStart, 0.5);
      KyrSubdIntersectionVertex* atEnd = Make(&gapEnd, 2.0);
      if (single)
        gap->SingleEliminateRedondancy();
      else
        gap->EliminateRedondancy();
      EXPECT_EQ(Contents(A()), std::vector<KyrSubdOccurence*>{atStart});
      EXPECT_EQ(Contents(&far.start), std::vector<KyrSubdOccurence*>{atEnd});
      EXPECT_EQ(gapStart.GetIsoDimContentsCount() + gapEnd.GetIsoDimContentsCount(), 0);
      // S starts the gap: its after-after code fills its two before codes.
      EXPECT_EQ(Of(atStart), (single ? kGiven : Codes{3, 3, 2, 3}));
      EXPECT_EQ(Of(startTwin), (single ? kGiven : Codes{3, 1, 3, 3}));
    });
  }
  gap->SetEnd(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { gap->EliminateRedondancy(); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { gap->SingleEliminateRedondancy(); }), kAbort);
  gap->SetStart(nullptr);
  delete gap;
  gapStart.SetAdjacentVertex(nullptr);
  gapEnd.SetAdjacentVertex(nullptr);
  cell_->RemoveOccurence(&gapStart, 0);
  farCell->RemoveOccurence(&gapEnd, 0);
  farCell->RemoveOccurence(&far.start, 0);
  far.edge.SetClass(nullptr);
  for (KyrSubdBoundingVertex* b : {&gapStart, &gapEnd, &far.start}) b->SetSupportPoint(nullptr);
}
