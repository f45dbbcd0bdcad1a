// The coupling of confusion limit vertices: two limit vertices whose limits stand at one place
// make one model vertex, and a limit vertex of one wire's confusion is connected to one of a
// candidate's (by the report distance of the two limits, by their edges crossing at a bounding
// vertex, by the direction the confusion was projected along), after which the candidate's
// model vertex joins the vertex's.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdOperation.h"
#include "KyrTestOwedMembers.h"
#include "subdivision/composite/KyrSubdConfusionLimitCouplingFixture.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdConfusionLimitCouplingTest : public KyrSubdConfusionLimitCouplingFixture {};

}  // namespace

// ---- Homologues ------------------------------------------------------------------------------

// Limits 0.05 apart with a tolerance of 0.1: the plain distance is not below 0.01, its square is;
// a coupling makes this limit's model vertex take the other's.
TEST_F(KyrSubdConfusionLimitCouplingTest, CoupleWithHomologue_ByModelVertexThenByDistance) {
  KyrSubdEdgeCurve* carrier = Carrier();
  const int squared = KyrOrxVersionLevel_Projection_ToleranceOnHomologueCoupling;
  struct Row {
    const char* name;
    double otherAt;  // the other limit's parameter (this one stands at 0.2); <0: no limit
    double tolerance;
    int level;
    KyrSubdBoolean expected;
    bool merged;
  };
  const Row rows[] = {
      {"the other without limit", -1.0, 0.1, squared, KyrSubdBooleanFalse, false},
      {"0.05 apart, plain distance", 0.205, 0.1, squared - 1, KyrSubdBooleanFalse, false},
      {"0.05 apart, squared distance", 0.205, 0.1, squared, KyrSubdBooleanTrue, true},
      {"0.05 apart, a tolerance of 0.04", 0.205, 0.04, squared, KyrSubdBooleanFalse, false},
      {"far apart", 0.6, 0.1, squared, KyrSubdBooleanFalse, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* mine = On(carrier, 0.2);
    KyrSubdIntersectionVertex* theirs = row.otherAt < 0.0 ? nullptr : On(carrier, row.otherAt);
    KyrSubdConfusionLimitVertex* a = Alone(mine);
    KyrSubdConfusionLimitVertex* b = Alone(theirs);
    KyrVqVertex* kept = mine->GetVqVertex();
    InSession([&] { EXPECT_EQ(a->CoupleWithHomologue(b, row.tolerance, row.level), row.expected); });
    if (theirs) {
      EXPECT_EQ(theirs->GetVqVertex() == kept, row.merged);
    }
    EXPECT_EQ(mine->GetVqVertex(), kept);
  }
  // Without the other vertex, or without this vertex's limit: FALSE.
  KyrSubdConfusionLimitVertex* limited = Alone(On(carrier, 0.3));
  EXPECT_EQ(limited->CoupleWithHomologue(nullptr, 1.0, squared), KyrSubdBooleanFalse);
  EXPECT_EQ(Alone(nullptr)->CoupleWithHomologue(limited, 1.0, squared), KyrSubdBooleanFalse);

  // Limits on one model vertex answer TRUE without measuring: these have no point at all.
  KyrVqVertex* shared = ModelVertex();
  auto* first = new KyrSubdIntersectionVertex;
  auto* second = new KyrSubdIntersectionVertex;
  for (KyrSubdIntersectionVertex* v : {first, second}) {
    v->SetClass(shared);
    Keep(v);
  }
  EXPECT_EQ(Alone(first)->CoupleWithHomologue(Alone(second), 0.0, squared), KyrSubdBooleanTrue);
  // Limits without model vertex are not one: they are measured, and these raise.
  first->SetClass(nullptr);
  second->SetClass(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Alone(first)->CoupleWithHomologue(Alone(second), 1.0, squared); }),
            kAbort);
}

// ---- Connection with a candidate --------------------------------------------------------------

// Two confusions on one carrier: the limits' report distance, then a direct link, then the
// direction of projection of this vertex's confused edge decide.
TEST_F(KyrSubdConfusionLimitCouplingTest, ConnectionOnOneContainer_ByDistanceDirectLinkDirection) {
  KyrSubdEdgeCurve* carrier = Carrier();
  const KyrMathDirection along(1, 0, 0);
  const KyrMathDirection across(0, 1, 0);
  const int normal = KyrOrxVersionLevel_Projection_NormalcouplingWireOnFaces;
  const int direct = KyrOrxVersionLevel_SmartProject_AllerRetour;
  struct Row {
    const char* name;
    double otherAt;  // this limit stands at 0.2
    const KyrMathDirection* direction;
    bool withDirectLink;
    int level;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"one place", 0.2, &across, false, normal - 1, KyrSubdBooleanTrue},
      {"apart, projected along the line", 0.6, &along, false, normal - 1, KyrSubdBooleanTrue},
      {"apart, projected across it", 0.6, &across, false, normal - 1, KyrSubdBooleanFalse},
      {"apart, no direction below the normal plane", 0.6, nullptr, false, normal - 1,
       KyrSubdBooleanFalse},
      {"apart, a direct link from its level on", 0.6, &across, true, direct, KyrSubdBooleanTrue},
      {"apart, a direct link below it", 0.6, &across, true, direct - 1, KyrSubdBooleanFalse},
  };
  int marker = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* mine = On(carrier, 0.2);
    KyrSubdIntersectionVertex* theirs = On(carrier, row.otherAt);
    Zone a = MakeZone(carrier, mine, On(carrier, 0.9));
    Zone b = MakeZone(carrier, theirs, On(carrier, 0.95));
    if (row.direction) a.edge->SetProjectionDirection(new KyrMathDirection(*row.direction));
    AtLevel(row.level, [&] {
      EXPECT_EQ(a.start->ComputeConnectionWithCandidate(b.start, mine, theirs,
                                                        row.withDirectLink ? &marker : nullptr,
                                                        0.0),
                row.expected);
    });
  }
}

// What the connection needs: a live other vertex, an intersection vertex and a session; edges
// on both sides and limits on both sides.
TEST_F(KyrSubdConfusionLimitCouplingTest, ConnectionNeeds_EdgesLimitsAndASession) {
  KyrSubdEdgeCurve* carrier = Carrier();
  KyrSubdIntersectionVertex* mine = On(carrier, 0.2);
  KyrSubdIntersectionVertex* theirs = On(carrier, 0.2);
  Zone a = MakeZone(carrier, mine, On(carrier, 0.9));
  Zone b = MakeZone(carrier, theirs, On(carrier, 0.95));
  KyrSubdConfusionLimitVertex* edgeless = Alone(theirs);
  AtLevel(KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces, [&] {
    EXPECT_EQ(a.start->ComputeConnectionWithCandidate(edgeless, mine, theirs, nullptr, 0.0),
              KyrSubdBooleanFalse);
    EXPECT_EQ(edgeless->ComputeConnectionWithCandidate(a.start, theirs, mine, nullptr, 0.0),
              KyrSubdBooleanFalse);
    // The same pair connects once both stand on confused edges.
    EXPECT_EQ(a.start->ComputeConnectionWithCandidate(b.start, mine, theirs, nullptr, 0.0),
              KyrSubdBooleanTrue);
    // A limit vertex on an edge without limit connects nothing.
    b.start->SetLimit(nullptr);
    EXPECT_EQ(a.start->ComputeConnectionWithCandidate(b.start, mine, theirs, nullptr, 0.0),
              KyrSubdBooleanFalse);
    b.start->SetLimit(theirs);
    EXPECT_EQ(SubdCodeOf([&] {
                a.start->ComputeConnectionWithCandidate(nullptr, mine, theirs, nullptr, 0.0);
              }),
              kAbort);
    EXPECT_EQ(SubdCodeOf([&] {
                a.start->ComputeConnectionWithCandidate(b.start, nullptr, theirs, nullptr, 0.0);
              }),
              kAbort);
  });
  EXPECT_EQ(SubdCodeOf([&] {
              a.start->ComputeConnectionWithCandidate(b.start, mine, theirs, nullptr, 0.0);
            }),
            kAbort);  // no session
}

// Confusions on two carriers P and Q meet only where a limit stands at a bounding vertex whose
// model vertex X an end of the other carrier has. This limit stands at the start of a third edge
// H, on Q's model edge so that the report distance of the two limits is measured, and H's start
// is on X; the other limit lies inside Q at its start. When Q's start is on X, H's start is
// selected and the other limit moves onto Q's start. When the other limit stands at Q's start
// already and P's start is on X too, each side selects the other's bounding vertex: the
// selections cancel out and nothing moves.
TEST_F(KyrSubdConfusionLimitCouplingTest, ConnectionAcrossContainers_AtABoundingVertexOfOneClass) {
  const int gapInShell = KyrOrxVersionLevel_SmartProjection_GapInShell;
  struct Row {
    const char* name;
    int level;
    bool qStartOnX;       // Q's start shares H's model vertex
    bool otherAtQStart;   // the other limit stands at Q's start (else inside Q, at 0)
    bool pStartOnX;       // P's start shares it too
    KyrSubdBoolean expected;
    bool moved;           // the other limit now stands at Q's start
  };
  const Row rows[] = {
      {"below the gap-in-shell level", gapInShell - 1, true, false, false, KyrSubdBooleanFalse,
       false},
      {"no end of the other carrier on the class", gapInShell, false, false, false,
       KyrSubdBooleanFalse, false},
      {"the other limit moves onto the selected class", gapInShell, true, false, false,
       KyrSubdBooleanTrue, true},
      {"both sides select: nothing moves", gapInShell, true, true, true, KyrSubdBooleanTrue,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqEdge* shared = ModelEdge();
    KyrSubdEdgeCurve* p = Carrier();
    KyrSubdEdgeCurve* q = Carrier(shared);
    KyrSubdEdgeCurve* h = Carrier(shared);
    KyrVqVertex* x = ModelVertex();
    h->GetStart()->SetClass(x);
    if (row.qStartOnX) q->GetStart()->SetClass(x);
    if (row.pStartOnX) p->GetStart()->SetClass(x);
    KyrSubdIntersectionVertex* mine = On(h, 0.0, 1);
    KyrSubdIntersectionVertex* theirs = row.otherAtQStart ? On(q, 0.0, 1) : On(q, 0.0);
    // A vertex that moves takes the bounding vertex's point into its model vertex's.
    theirs->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
    Zone a = MakeZone(p, mine, On(p, 0.9));
    Zone b = MakeZone(q, theirs, On(q, 0.9));
    AtLevel(row.level, [&] {
      EXPECT_EQ(a.start->ComputeConnectionWithCandidate(b.start, mine, theirs, nullptr, 0.0),
                row.expected);
    });
    EXPECT_EQ(theirs->GetContainer() == q->GetStart(), row.moved);
    EXPECT_EQ(mine->GetContainer(), h->GetStart());
  }
}

// ---- Connection of a vertex with a candidate of its class ------------------------------------

// V and its candidate W (one model vertex, on one carrier) each name at a corner a limit vertex
// of a confusion whose own limit (X for V, Y1 and Y2 for W) stands on a model vertex of its own.
// Each pair that connects makes the model vertex of its W-side holder the one of X. The distance
// between V and W widens the limits' report distance from the gap-in-shell level on.
TEST_F(KyrSubdConfusionLimitCouplingTest, ConnectionWithCandidateClass_MergesTheHoldersOfPairs) {
  KyrSubdEdgeCurve* carrier = Carrier();
  const int gapInShell = KyrOrxVersionLevel_SmartProjection_GapInShell;
  struct Row {
    const char* name;
    double candidateAt;  // W's place; V stands at 0.2
    double holdersAt;    // the place of W's limits' holders; X stands at 0.2
    int level;
    int limitsOnW;
    bool merged;
  };
  const Row rows[] = {
      {"at one place", 0.2, 0.2, gapInShell, 1, true},
      {"every connecting pair joins the first", 0.2, 0.2, gapInShell, 2, true},
      {"0.1 away, widened from the gap-in-shell level on", 0.21, 0.21, gapInShell, 1, true},
      {"0.1 away below it", 0.21, 0.21, gapInShell - 1, 1, false},
      {"holders apart", 0.2, 0.6, gapInShell, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = On(carrier, 0.2);
    KyrSubdIntersectionVertex* w = On(carrier, row.candidateAt);
    InSession([&] { w->GetVqVertex()->Merge(v->GetVqVertex(), nullptr); });
    ASSERT_EQ(v->GetVqVertex(), w->GetVqVertex());
    KyrSubdIntersectionVertex* x = On(carrier, 0.2);
    Zone a = MakeZone(carrier, x, On(carrier, 0.9));
    // Projected across the line: only the report distance connects.
    a.edge->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
    // V's corner names the limit vertex whose back link stays on X, as one reached through a
    // projection source does.
    v->SetConfusionLimit(1, a.start);
    a.start->SetLimit(x);
    std::vector<KyrSubdIntersectionVertex*> holders;
    for (int i = 0; i < row.limitsOnW; ++i) {
      holders.push_back(On(carrier, row.holdersAt));
      Zone b = MakeZone(carrier, holders.back(), On(carrier, 0.95));
      w->SetConfusionLimit(1 + 2 * i, b.start);
      b.start->SetLimit(holders.back());
    }
    AtLevel(row.level, [&] {
      KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, w, nullptr);
    });
    for (KyrSubdIntersectionVertex* holder : holders)
      EXPECT_EQ(holder->GetVqVertex() == x->GetVqVertex(), row.merged);
    EXPECT_EQ(v->GetVqVertex(), w->GetVqVertex());
    EXPECT_NE(v->GetVqVertex(), x->GetVqVertex());
    v->ReplaceConfusionLimit(1, nullptr);
    for (int i = 0; i < row.limitsOnW; ++i) w->ReplaceConfusionLimit(1 + 2 * i, nullptr);
  }
}

// An edge is cut at V into two intersection-edge pieces; the first piece's end at the cut stands
// for V's model vertex. The vertex held there is V's candidate: with the limits of the test
// above, W's limit holder joins X. V itself or no vertex there connects nothing; a piece of
// another kind than the cut edge, or one that misses the model vertex, is refused. A confused
// edge cut into confused pieces is read through the intersection edge of each piece's ring.
TEST_F(KyrSubdConfusionLimitCouplingTest,
       ConnectWithSplitPieces_TheVertexHeldAtTheCutIsTheCandidate) {
  KyrSubdEdgeCurve* carrier = Carrier();
  enum Held { kCandidate, kItself, kNothing };
  struct Row {
    const char* name;
    Held held;
    bool endAtTheVertex;
    bool confusedPiece;
    bool confusedCut;
    unsigned code;
    bool merged;
  };
  const Row rows[] = {
      {"the candidate at the cut", kCandidate, true, false, false, 0, true},
      {"the vertex itself at the cut", kItself, true, false, false, 0, false},
      {"nothing held at the cut", kNothing, true, false, false, 0, false},
      {"no end at the model vertex", kCandidate, false, false, false, kAbort, false},
      {"a piece of another kind", kCandidate, true, true, false, kAbort, false},
      {"a confused cut, through the rings", kCandidate, true, false, true, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = On(carrier, 0.2);
    KyrSubdIntersectionVertex* w = On(carrier, 0.2);
    InSession([&] { w->GetVqVertex()->Merge(v->GetVqVertex(), nullptr); });
    KyrSubdIntersectionVertex* x = On(carrier, 0.2);
    Zone a = MakeZone(carrier, x, On(carrier, 0.9));
    a.edge->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
    v->SetConfusionLimit(1, a.start);
    a.start->SetLimit(x);
    KyrSubdIntersectionVertex* holder = On(carrier, 0.2);
    Zone b = MakeZone(carrier, holder, On(carrier, 0.95));
    w->SetConfusionLimit(1, b.start);
    b.start->SetLimit(holder);

    // The pieces as intersection edges; for a confused cut each stands in the ring of a
    // confused piece on the carrier, through a second member whose confused edge it is.
    KyrSubdEdge* split = row.confusedCut ? static_cast<KyrSubdEdge*>(new KyrSubdConfusedEdge())
                                         : new KyrSubdIntersectionEdge();
    KyrSubdArrayOccurenceP pieces;
    std::vector<KyrSubdEdge*> made;
    std::vector<KyrSubdConfusedEdge*> rings;
    for (int i = 0; i < 2; ++i) {
      KyrSubdEdge* piece = nullptr;
      if (i == 1 && row.confusedPiece) {
        piece = new KyrSubdConfusedEdge();
      } else {
        piece = new KyrSubdIntersectionEdge();
      }
      piece->LinkStart(new KyrSubdBoundingVertex());
      piece->LinkEnd(new KyrSubdBoundingVertex());
      made.push_back(piece);
      if (!row.confusedCut) {
        pieces.Add(piece);
        continue;
      }
      auto* confused = new KyrSubdConfusedEdge();
      auto* member = new KyrSubdConfusedEdge();
      for (KyrSubdConfusedEdge* edge : {confused, member}) {
        carrier->LinkIsoDimContent(edge, 0);
        rings.push_back(edge);
      }
      confused->SetReport(member);
      member->SetReport(confused);
      member->SetConfusedEdge(piece);
      pieces.Add(confused);
    }
    // The first piece ends at the cut, the second starts there.
    KyrSubdBoundingVertex* atCut = made[0]->GetEnd();
    if (row.endAtTheVertex) {
      atCut->SetClass(v->GetVqVertex());
      made[1]->GetStart()->SetClass(v->GetVqVertex());
    }
    atCut->CreateTwinData();
    atCut->GetTwinData()->SetInter(row.held == kCandidate ? w : row.held == kItself ? v : nullptr);
    AtLevel(KyrOrxVersionLevel_SmartProjection_GapInShell, [&] {
      EXPECT_EQ(
          SubdCodeOf([&] { KyrSubdIntersectionVertex::ConnectWithSplitPieces(v, split, &pieces); }),
          row.code);
    });
    EXPECT_EQ(holder->GetVqVertex() == x->GetVqVertex(), row.merged);

    atCut->GetTwinData()->SetInter(nullptr);
    for (KyrSubdConfusedEdge* edge : rings) {
      carrier->UnlinkIsoDimContent(edge, 0);
      edge->SetReport(nullptr);
      edge->SetConfusedEdge(nullptr);
      delete edge;
    }
    for (KyrSubdEdge* piece : made) {
      for (KyrSubdBoundingVertex* end : {piece->GetStart(), piece->GetEnd()})
        end->SetClass(nullptr);
      piece->Isolate();
      KyrSubdOccurence* collected = piece;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    split->Isolate();
    KyrSubdOccurence* collected = split;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    v->ReplaceConfusionLimit(1, nullptr);
    w->ReplaceConfusionLimit(1, nullptr);
  }
}

// ---- The normal plane ------------------------------------------------------------------------

// A and B lie inside one carrier, A at 0.2: the plane normal to the carrier at A. The stretch of
// the container between the two limits must come onto that plane as one point within the
// resolution: both limits at A, not elsewhere and not apart.
TEST_F(KyrSubdConfusionLimitCouplingTest, CheckCouplingByNormalPlane_TheStretchBetweenTheLimits) {
  KyrSubdEdgeCurve* carrier = Carrier();
  KyrSubdEdgeCurve* elsewhere = Carrier();
  struct Row {
    const char* name;
    double mineAt, theirsAt;
    bool otherOnAnotherContainer;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"both limits at the vertex", 0.2, 0.2, false, KyrSubdBooleanTrue},
      {"both at one place away from it", 0.3, 0.3, false, KyrSubdBooleanFalse},
      {"apart", 0.2, 0.6, false, KyrSubdBooleanFalse},
      {"the other's edge on another container", 0.2, 0.2, true, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* first = On(carrier, 0.2);
    KyrSubdIntersectionVertex* second = On(carrier, 0.7);
    Zone a = MakeZone(carrier, On(carrier, row.mineAt), On(carrier, 0.9));
    KyrSubdEdgeCurve* other = row.otherOnAnotherContainer ? elsewhere : carrier;
    Zone b = MakeZone(other, On(other, row.theirsAt), On(other, 0.95));
    AtLevel(KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces, [&] {
      EXPECT_EQ(a.start->CheckCouplingByNormalPlane(b.start, first, second), row.expected);
    });
  }
  Zone a = MakeZone(carrier, On(carrier, 0.2), On(carrier, 0.9));
  KyrSubdIntersectionVertex* first = On(carrier, 0.2);
  AtLevel(KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces, [&] {
    for (const auto& missing : {std::make_pair(a.start, static_cast<KyrSubdIntersectionVertex*>(
                                                            nullptr)),
                                std::make_pair(static_cast<KyrSubdConfusionLimitVertex*>(nullptr),
                                               first)}) {
      EXPECT_EQ(SubdCodeOf([&] {
                  a.start->CheckCouplingByNormalPlane(missing.first, first, missing.second);
                }),
                kAbort);
    }
  });
  // Without a session there are no parameters.
  EXPECT_EQ(SubdCodeOf([&] { a.start->CheckCouplingByNormalPlane(a.start, first, first); }),
            kAbort);
}

// Without direction of projection the normal plane answers from its level on: limits at one
// place on an edge without model edge (no report distance is measured there).
TEST_F(KyrSubdConfusionLimitCouplingTest, ConnectionWithoutDirection_TheNormalPlaneFromItsLevel) {
  const int normal = KyrOrxVersionLevel_Projection_NormalcouplingWireOnFaces;
  for (const auto& [level, expected] : {std::make_pair(normal - 1, KyrSubdBooleanFalse),
                                        std::make_pair(normal, KyrSubdBooleanTrue)}) {
    SCOPED_TRACE(level);
    KyrSubdIntersectionVertex* mine = On(edge_, 0.4);
    KyrSubdIntersectionVertex* theirs = On(edge_, 0.4);
    Zone a = MakeZone(edge_, mine, On(edge_, 0.9));
    Zone b = MakeZone(edge_, theirs, On(edge_, 0.95));
    AtLevel(level, [&] {
      EXPECT_EQ(a.start->ComputeConnectionWithCandidate(b.start, mine, theirs, nullptr, 0.0),
                expected);
    });
  }
}

// A stands at the start S of its edge E. When S's adjacent vertex ends the next edge G, E's vertex
// at A is S (which has the adjacent vertex's model vertex), and both limits stand there. Without
// adjacent vertex, no vertex of E is found at A.
TEST_F(KyrSubdConfusionLimitCouplingTest, CheckCouplingByNormalPlane_AtABoundingVertex) {
  for (const auto& [adjacent, expected] : {std::make_pair(true, KyrSubdBooleanTrue),
                                           std::make_pair(false, KyrSubdBooleanFalse)}) {
    SCOPED_TRACE(adjacent ? "S adjacent to G's end" : "S alone");
    KyrVqEdge* model = ModelEdge();
    KyrSubdEdgeCurve* e = Carrier(model);
    KyrSubdEdgeCurve* g = Carrier(model);
    KyrVqVertex* x = ModelVertex();
    g->GetEnd()->SetClass(x);
    e->GetStart()->SetClass(x);
    if (adjacent) e->GetStart()->SetAdjacentVertex(g->GetEnd());
    KyrSubdIntersectionVertex* first = On(e, 0.0, 1);
    KyrSubdIntersectionVertex* second = On(e, 0.7);
    Zone a = MakeZone(e, On(e, 0.0), On(e, 0.9));
    Zone b = MakeZone(e, On(e, 0.0), On(e, 0.95));
    AtLevel(KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces, [&] {
      EXPECT_EQ(a.start->CheckCouplingByNormalPlane(b.start, first, second), expected);
    });
    e->GetStart()->SetAdjacentVertex(nullptr);
  }
}
