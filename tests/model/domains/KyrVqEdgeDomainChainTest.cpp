// The chain of bounding edges of an edge domain: insertion of uses by position, the chain
// primitives (insert, remove, replace, reverse), removal of cells, the engine's editing of the
// boundary, completion and closing, and the flags.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrIOrxContainer.h"
#include "KyrLocation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdgeDomainTest.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"

namespace {
using KyrTestModel::CodeOf;

// ---- Insertion by position ----------------------------------------------------------------

struct InsertCase {
  // Ends up in the generated test name through the suite's name lambda, so it has to be unique in
  // the suite and made of letters and digits.
  const char* name;
  int usesBefore;  // edges 0-1, 1-2, 2-3 taken in order
  // One-based place asked for. A domain of n uses accepts 1 to n + 1: with three uses, 4 appends,
  // while 0 and 5 are refused.
  unsigned position;
  int code;          // model error, 0 when accepted
  int expectedRank;  // 1-based rank of the new use afterwards (when accepted)
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

// The first base supplies the model and its helpers, the second supplies GetParam(); TEST_P needs
// both in one fixture.
class KyrVqEdgeDomainInsertTest : public KyrVqEdgeDomainTest,
                                  public ::testing::WithParamInterface<InsertCase> {};

// Builds a domain of usesBefore edges, inserts one more at the position of the case, then checks
// either that it landed there or that the refusal left no trace.
TEST_P(KyrVqEdgeDomainInsertTest, InsertEdgeImpl_PlacesTheUseOrRefusesThePosition) {
  const InsertCase& c = GetParam();
  KyrTestEdgeDomain* domain = NewDomain();
  std::vector<KyrVqEdge*> existing;
  // Position 0 together with a fourth argument of 1 appends, which keeps the order 0-1, 1-2, 2-3.
  // The call under test passes 0 as fourth argument, and position 0 is then an error.
  for (int i = 0; i < c.usesBefore; ++i) {
    existing.push_back(NewEdge(i, i + 1));
    domain->InsertEdgeImpl(Itf(existing.back()), 0, 1, 1, nullptr);
  }
  // This edge need not join its neighbours: at position 2 it stands between 0-1 and 1-2 although
  // it ends at vertex 0. Only the position decides where it goes.
  KyrVqEdge* added = NewEdge(3, 0);
  KyrSubdEdgeCurve* use = nullptr;
  // If the call leaves by a throw, the assignment is skipped and the use keeps its null, which the
  // refusal branch checks.
  EXPECT_EQ(CodeOf([&] { use = domain->InsertEdgeImpl(Itf(added), c.position, 1, 0, nullptr); }),
            c.code);
  const auto uses = Uses(domain);
  // A refused insertion must change neither the domain nor the edge. The early return is needed as
  // well, because expectedRank is 0 in these cases and would index before the first element.
  if (c.code) {
    EXPECT_EQ(use, nullptr);
    ASSERT_EQ(static_cast<int>(uses.size()), c.usesBefore);
    EXPECT_EQ(added->GetTopologyUsage(), 0);
    return;
  }
  ASSERT_NE(use, nullptr);
  ASSERT_EQ(static_cast<int>(uses.size()), c.usesBefore + 1);
  // The rank counts from 1 and the vector from 0, so rank 2 is read at index 1.
  EXPECT_EQ(uses[c.expectedRank - 1].first, added);
  // The others keep their order around it.
  std::vector<KyrVqEdge*> others;
  // Dropping the new edge from the list must give back exactly the earlier sequence, which catches
  // an insertion that reorders or loses a neighbour.
  for (const auto& u : uses)
    if (u.first != added) others.push_back(u.first);
  EXPECT_EQ(others, existing);
  EXPECT_EQ(use->ReturnEdgeDomain(), domain);
  EXPECT_TRUE(use->IsInsertedInDomain());
  EXPECT_EQ(added->GetTopologyUsage(), 1);
  // A domain that has just received an edge is not complete; Done() still has to be called on it.
  EXPECT_EQ(domain->GetDone(), 0);
}

// The positions sit on both sides of each limit. An empty domain accepts 1 alone, a domain of
// three accepts 1 to 4.
INSTANTIATE_TEST_SUITE_P(
    Positions, KyrVqEdgeDomainInsertTest,
    ::testing::Values(InsertCase{"EmptyAtOne", 0, 1, 0, 1},
                      InsertCase{"EmptyAtZero", 0, 0, 0x2000f, 0},
                      InsertCase{"EmptyAtTwo", 0, 2, 0x2000f, 0},
                      InsertCase{"ThreeAtOneBecomesFirst", 3, 1, 0, 1},
                      InsertCase{"ThreeAtTwo", 3, 2, 0, 2},
                      InsertCase{"ThreeAtThree", 3, 3, 0, 3},
                      InsertCase{"ThreeAtFourAppends", 3, 4, 0, 4},
                      InsertCase{"ThreeAtFive", 3, 5, 0x2000f, 0},
                      InsertCase{"ThreeAtZero", 3, 0, 0x2000f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The third argument gives the sense of the edge in the domain, whatever the sense of the edge on
// its own curve, which is the third argument of NewEdge.
TEST_F(KyrVqEdgeDomainTest, InsertEdgeImpl_OrientationOfTheUseFollowsTheArgument) {
  KyrTestEdgeDomain* domain = NewDomain();
  KyrVqEdge* straight = NewEdge(0, 1);
  KyrVqEdge* reversedCurve = NewEdge(1, 2, -1);
  domain->InsertEdgeImpl(Itf(straight), 0, -1, 1, nullptr);
  KyrSubdEdgeCurve* use = domain->InsertEdgeImpl(Itf(reversedCurve), 0, 1, 1, nullptr);
  const auto uses = Uses(domain);
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].second, -1);
  EXPECT_EQ(uses[1].second, 1);
  // An edge against its curve gets an engine edge in the curve's sense, whose extremities are
  // the edge's end, then its start; it runs against the domain.
  EXPECT_EQ(use->GetStart()->GetClass(), vertices_[2]);
  EXPECT_EQ(use->GetEnd()->GetClass(), vertices_[1]);
  // Two senses combine here: the edge runs with the domain (1) but against its curve (-1), and the
  // product -1 makes the engine edge run against the domain, while Uses() still reports 1 for the
  // model edge.
  EXPECT_EQ(use->GetOriVsEdgeDomain(), KyrSubdBooleanFalse);
}

// An edge may hold an engine edge that belongs to no domain. The next insertion must reuse that
// one instead of making another, which the pointer comparison proves, and afterwards the edge has
// no free one left.
TEST_F(KyrVqEdgeDomainTest, InsertEdgeImpl_TakesOverTheEdgesFreeEdgeCurve) {
  KyrVqEdge* edge = NewEdge(0, 1);
  KyrTestEdgeDomain* first = NewDomain();
  KyrSubdEdgeCurve* use = first->InsertEdgeImpl(Itf(edge), 1, 1, 0, nullptr);
  // ChainRemove only takes the engine edge out of the ring. The link between model edge and domain
  // is a separate record, so RemovedFrom has to follow.
  first->ChainRemove(use);
  edge->RemovedFrom(first, KyrVqLinkType::ThroughSubdEdge(use),
                    KyrIOrxContainer::kKeepDependancies);
  // Listed by the edge, the edge curve is free once it left its domain.
  edge->LinkOccurence(use);
  ASSERT_EQ(edge->RetrieveNotFederatedEdge(), use);
  KyrTestEdgeDomain* second = NewDomain();
  EXPECT_EQ(second->InsertEdgeImpl(Itf(edge), 1, 1, 0, nullptr), use);
  EXPECT_EQ(use->ReturnEdgeDomain(), second);
  EXPECT_EQ(edge->RetrieveNotFederatedEdge(), nullptr);
}

// A null edge is not answered with an exception: the call returns null, the hook counts one report
// and the domain stays empty.
TEST_F(KyrVqEdgeDomainTest, InsertEdgeImpl_OfNullIsANullReport) {
  KyrTestEdgeDomain* domain = NewDomain();
  EXPECT_EQ(domain->InsertEdgeImpl(nullptr, 1, 1, 0, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(domain->GetNbCellUses(), 0);
}

// An object that is not an edge is refused as a null edge is, before a compact definition is
// expanded: the domain keeps its block and its uses.
TEST_F(KyrVqEdgeDomainTest, InsertEdgeImpl_OfANonEdgeLeavesACompactDomainCompact) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  domain->CompactDefinition();
  // The cast gets a vertex past the static type check, so the method has to recognise from the
  // object itself that it is no edge.
  auto* notAnEdge = reinterpret_cast<KyrEdge*>(Itf(vertices_[0]));
  EXPECT_EQ(domain->InsertEdgeImpl(notAnEdge, 0, 1, 1, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(domain->IsCompactFirstEdge(), 1);
  EXPECT_EQ(domain->GetNbCellUses(), 3);
}

// ---- Chain primitives ----------------------------------------------------------------------

/// Bounding edges made outside any domain.
class KyrVqEdgeDomainReplaceTest : public KyrVqEdgeDomainTest {
 protected:
  // The use is made without curve or points, which is enough for tests that look at links and
  // orientations. Whoever calls this must either put it into a domain or delete it with Drop.
  KyrSubdEdgeCurve* FreeUse(KyrVqEdge* edge, KyrSubdBoolean orientation) {
    auto* use = new KyrSubdEdgeCurve();
    use->SetClass(edge);
    // The engine edge runs with its model edge, so the orientation given by the caller is also
    // that of the model edge in the domain.
    use->SetOriVsClass(KyrSubdBooleanTrue);
    use->SetOriVsEdgeDomain(orientation);
    return use;
  }
  /// A bounding edge of `edge` on its curve and points, its extremities standing for the edge's
  /// vertices, running with the domain.
  KyrSubdEdgeCurve* UseWithVertices(KyrVqEdge* edge) {
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    // The extremities come from the two points, so the model vertices can be attached to them only
    // once the use is built.
    auto* use = new KyrSubdEdgeCurve(edge->GetCurve(), start, end);
    use->SetClass(edge);
    use->SetOriVsClass(KyrSubdBooleanTrue);
    use->SetOriVsEdgeDomain(KyrSubdBooleanTrue);
    KyrVqVertex* startVertex = nullptr;
    KyrVqVertex* endVertex = nullptr;
    edge->GetVerticesImpl(&startVertex, &endVertex);
    use->GetStart()->SetClass(startVertex);
    use->GetEnd()->SetClass(endVertex);
    return use;
  }
  /// Links the model edge of `edge` into `domain` as the callers of the chain primitives do.
  static void Adopt(KyrVqEdgeDomain* domain, KyrSubdBoundingEdge* edge) {
    // The chain primitives leave the usage of the model edge alone, so a test that changes the
    // ring through them has to record the link itself. The link is identified by the engine edge,
    // and Disown needs the same one.
    edge->GetVqEdge()->AddedInto(domain, KyrVqLinkType::ThroughSubdEdge(edge));
  }
  /// Unlinks it again.
  static void Disown(KyrVqEdgeDomain* domain, KyrSubdBoundingEdge* edge) {
    // This also works once the edge has left the ring, because the link is built from the edge
    // itself and not from its place in the chain.
    edge->GetVqEdge()->RemovedFrom(domain, KyrVqLinkType::ThroughSubdEdge(edge),
                                   KyrIOrxContainer::kKeepDependancies);
  }
  // Deletes the engine edge, so it must already be out of its chain and must not be touched
  // afterwards.
  static void Drop(KyrSubdBoundingEdge* edge) { edge->IsolateAndDelete(); }
};

struct ReplaceCase {
  const char* name;
  KyrSubdBoolean orientation;
  // The array follows the sense of the replaced edge, so an edge used backwards meets the pieces
  // in reverse: {2, 1, 0}.
  int expected[3];  // indices in the array, in chain order from the first edge
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class KyrVqEdgeDomainReplaceAloneTest : public KyrVqEdgeDomainReplaceTest,
                                        public ::testing::WithParamInterface<ReplaceCase> {};

// With a single edge there are no neighbours to tie the pieces to, so the replacement has to close
// the pieces on themselves and choose the first one from the orientation of the old edge.
TEST_P(KyrVqEdgeDomainReplaceAloneTest, ChainReplace_OfTheOnlyEdgeMakesARingOfThePieces) {
  const ReplaceCase& c = GetParam();
  KyrTestEdgeDomain* domain = NewDomain();
  KyrSubdEdgeCurve* old = FreeUse(NewEdge(0, 3), c.orientation);
  // A null anchor is accepted only because the chain is still empty.
  domain->ChainInsertAfter(old, nullptr);
  Adopt(domain, old);
  KyrSubdArrayOccurenceP pieces;
  std::vector<KyrSubdBoundingEdge*> array;
  // The vector mirrors the engine array, so the expected indices can be compared by pointer. The
  // pieces are 0-1, 1-2 and 2-3, which together cover the old edge 0-3.
  for (int i = 0; i < 3; ++i) {
    array.push_back(FreeUse(NewEdge(i, i + 1), c.orientation));
    pieces.Add(array.back());
  }
  domain->ChainReplace(old, &pieces, 0);
  Disown(domain, old);
  for (KyrSubdBoundingEdge* piece : array) Adopt(domain, piece);
  const auto chain = Chain(domain);
  ASSERT_EQ(chain.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // Backwards, chain[0] is array[2]: the domain walks from vertex 3 to vertex 0, so it crosses
    // the piece 2-3 first.
    EXPECT_EQ(chain[k], array[c.expected[k]]) << k;
    EXPECT_EQ(chain[k]->ReturnEdgeDomain(), domain);
    EXPECT_TRUE(chain[k]->IsInsertedInDomain());
    // The ring is whole both ways.
    EXPECT_EQ(chain[k]->GetNextLink()->GetPreviousLink(), chain[k]);
  }
  // The replaced edge must come out with no links and no domain, otherwise deleting it would leave
  // the ring with dangling neighbours.
  EXPECT_EQ(old->GetNextLink(), nullptr);
  EXPECT_EQ(old->GetPreviousLink(), nullptr);
  EXPECT_EQ(old->ReturnEdgeDomain(), nullptr);
  EXPECT_FALSE(old->IsInsertedInDomain());
  Drop(old);
}

INSTANTIATE_TEST_SUITE_P(Orientations, KyrVqEdgeDomainReplaceAloneTest,
                         ::testing::Values(ReplaceCase{"Forwards", KyrSubdBooleanTrue, {0, 1, 2}},
                                           ReplaceCase{"Backwards", KyrSubdBooleanFalse, {2, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces 1-3 and 3-2 have the same outer ends as the edge 1-2 they replace, and the three-edge
// ring grows to four without moving its first edge.
TEST_F(KyrVqEdgeDomainReplaceTest, ChainReplace_InTheMiddleKeepsTheNeighboursAndTheFirst) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdEdgeCurve* a = FreeUse(NewEdge(1, 3), KyrSubdBooleanTrue);
  KyrSubdEdgeCurve* b = FreeUse(NewEdge(3, 2), KyrSubdBooleanTrue);
  pieces.Add(a);
  pieces.Add(b);
  domain->ChainReplace(before[1], &pieces, 0);
  Disown(domain, before[1]);
  Adopt(domain, a);
  Adopt(domain, b);
  const std::vector<KyrSubdBoundingEdge*> expected = {before[0], a, b, before[2]};
  EXPECT_EQ(Chain(domain), expected);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), before[0]);
  Drop(before[1]);
}

TEST_F(KyrVqEdgeDomainReplaceTest, ChainReplace_OfTheFirstEdgeMakesTheFirstPieceFirst) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdEdgeCurve* a = FreeUse(NewEdge(0, 3), KyrSubdBooleanTrue);
  pieces.Add(a);
  // The domain keeps a pointer to its first edge. It has to move to the new piece, or it would
  // still designate an edge that has left the ring.
  domain->ChainReplace(before[0], &pieces, 0);
  Disown(domain, before[0]);
  Adopt(domain, a);
  const std::vector<KyrSubdBoundingEdge*> expected = {a, before[1], before[2]};
  EXPECT_EQ(Chain(domain), expected);
  Drop(before[0]);
}

// An empty array would leave the ring open around the edge: it is refused and nothing changes.
TEST_F(KyrVqEdgeDomainReplaceTest, ChainReplace_WithAnEmptyArrayIsRefusedAndKeepsTheRing) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  KyrSubdArrayOccurenceP none;
  EXPECT_EQ(CodeOf([&] { domain->ChainReplace(before[1], &none, 0); }), 0x20009);
  EXPECT_EQ(Chain(domain), before);
  EXPECT_EQ(before[1]->ReturnEdgeDomain(), domain);

  // The same refusal for a ring of one edge, whose next link is the edge itself.
  KyrTestEdgeDomain* single = NewDomain();
  KyrSubdEdgeCurve* alone = FreeUse(NewEdge(0, 1), KyrSubdBooleanTrue);
  single->ChainInsertAfter(alone, nullptr);
  Adopt(single, alone);
  EXPECT_EQ(CodeOf([&] { single->ChainReplace(alone, &none, 0); }), 0x20009);
  EXPECT_EQ(single->GetFirstEdgeNoExpand(), alone);
  EXPECT_EQ(alone->GetNextLink(), alone);
}

TEST_F(KyrVqEdgeDomainReplaceTest, ChainReplace_RefusesNullInsertedAndUnorientedPieces) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  // Each refusal must come before the first link is changed, so the chain is compared with its
  // earlier state after both attempts.
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(EngineCodeOf([&] { domain->ChainReplace(before[1], &withNull, 0); }), 0x2000du);
  // This piece is already in the ring; taking it again would give one edge two places with a
  // single pair of links.
  KyrSubdArrayOccurenceP inserted;
  inserted.Add(before[2]);
  EXPECT_EQ(EngineCodeOf([&] { domain->ChainReplace(before[1], &inserted, 0); }), 0x2000du);
  EXPECT_EQ(Chain(domain), before);

  // A lone edge without orientation gives no way to order the pieces, and here that is an error.
  // In a longer ring the same edge simply leaves.
  KyrTestEdgeDomain* single = NewDomain();
  KyrSubdEdgeCurve* alone = FreeUse(NewEdge(0, 1), KyrSubdBooleanUnset);
  single->ChainInsertAfter(alone, nullptr);
  Adopt(single, alone);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdEdgeCurve* piece = FreeUse(NewEdge(1, 2), KyrSubdBooleanTrue);
  pieces.Add(piece);
  EXPECT_EQ(EngineCodeOf([&] { single->ChainReplace(alone, &pieces, 0); }), 0x20006u);
  EXPECT_EQ(single->GetFirstEdgeNoExpand(), alone);
  Drop(piece);
}

// Without a definite orientation the pieces cannot be placed: the edge leaves and the ring
// closes over the hole instead of being left open.
TEST_F(KyrVqEdgeDomainReplaceTest, ChainReplace_OfAnUnorientedEdgeClosesTheRing) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  before[1]->SetOriVsEdgeDomain(KyrSubdBooleanUnset);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdEdgeCurve* piece = FreeUse(NewEdge(1, 2), KyrSubdBooleanTrue);
  pieces.Add(piece);
  domain->ChainReplace(before[1], &pieces, 0);
  Disown(domain, before[1]);
  const std::vector<KyrSubdBoundingEdge*> expected = {before[0], before[2]};
  EXPECT_EQ(Chain(domain), expected);
  // With two edges left, each is both the next and the previous of the other, so both directions
  // have to be checked.
  EXPECT_EQ(before[0]->GetPreviousLink(), before[2]);
  EXPECT_EQ(before[2]->GetNextLink(), before[0]);
  // The piece was not taken, so it still belongs to the test, which deletes it.
  EXPECT_EQ(piece->ReturnEdgeDomain(), nullptr);
  Drop(piece);
  Drop(before[1]);
}

// The first edge stays in front and the rest turn round: 0, 1, 2 becomes 0, 2, 1. Doing it twice
// restores the start.
TEST_F(KyrVqEdgeDomainTest, ChainReverse_ReversesTheRingAndKeepsTheFirst) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  domain->ChainReverse();
  const std::vector<KyrSubdBoundingEdge*> reversed = {before[0], before[2], before[1]};
  EXPECT_EQ(Chain(domain), reversed);
  domain->ChainReverse();
  EXPECT_EQ(Chain(domain), before);
}

TEST_F(KyrVqEdgeDomainReplaceTest, ChainRemove_OfTheFirstMakesTheNextFirstAndTheLastEmpties) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  domain->ChainRemove(before[0]);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), before[1]);
  EXPECT_EQ(before[0]->GetNextLink(), nullptr);
  EXPECT_FALSE(before[0]->IsInsertedInDomain());
  EXPECT_EQ(before[0]->ReturnEdgeDomain(), nullptr);
  const std::vector<KyrSubdBoundingEdge*> rest = {before[1], before[2]};
  EXPECT_EQ(Chain(domain), rest);
  // Removing the tail must not move the first edge; removing the one edge left must empty the
  // domain.
  domain->ChainRemove(before[2]);
  domain->ChainRemove(before[1]);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), nullptr);
  // The model links are still in place after the ring is empty. They are undone one by one,
  // edges_[i] matching before[i] because the wire was built in that order.
  for (int i = 0; i < 3; ++i) {
    edges_[i]->RemovedFrom(domain, KyrVqLinkType::ThroughSubdEdge(before[i]),
                           KyrIOrxContainer::kKeepDependancies);
    Drop(before[i]);
  }
}

// An edge leaving the chain takes with it the intersection vertices that lie weakly on the
// domain inside it; those held by another edge of the chain stay registered.
TEST_F(KyrVqEdgeDomainReplaceTest, ChainRemove_DeletesTheWeakLyingOnsItHolds) {
  ForgetOwedMembersMet();
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  // Makes an intersection vertex held by one bounding edge, listed by a model vertex, and lying on
  // the domain. This last relation is recorded in the weak link table of the factory under the
  // domain.
  auto lieOn = [&](KyrSubdBoundingEdge* holder, KyrVqVertex* vertex) {
    auto* iv = new KyrSubdIntersectionVertex();
    iv->SetContainerAndDimension(holder, 1);
    vertex->LinkOccurence(iv);
    iv->SetLyingOnDomain(domain);
    return iv;
  };
  lieOn(before[0], vertices_[0]);
  KyrSubdIntersectionVertex* kept = lieOn(before[2], vertices_[3]);
  KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(&factory_);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->FindEntry(domain), nullptr);
  ASSERT_EQ(table->FindEntry(domain)->occurrences->GetCount(), 2);

  domain->ChainRemove(before[0]);
  EXPECT_TRUE(NoOwedMemberMet());
  // The entry is looked up again because a removal can change the table: an entry disappears with
  // its last occurrence, as the end of the test shows.
  KyrOrxTopoWeakLink::Entry* entry = table->FindEntry(domain);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->occurrences->GetCount(), 1);
  EXPECT_EQ((*entry->occurrences)[0], kept);

  // Releasing the last lying vertex must remove the whole entry, not leave an empty one behind.
  kept->SetLyingOnDomain(nullptr);
  EXPECT_EQ(table->FindEntry(domain), nullptr);
  Disown(domain, before[0]);
  Drop(before[0]);
}

TEST_F(KyrVqEdgeDomainReplaceTest, ChainInsert_RefusesLinkedEdgesAndForeignAnchors) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  KyrTestEdgeDomain* other = NewDomain();
  const auto chain = Chain(domain);
  KyrSubdEdgeCurve* loose = FreeUse(NewEdge(3, 0), KyrSubdBooleanTrue);
  // The anchor belongs to another domain, so inserting after it would tie the edge into a ring
  // that this domain does not own.
  EXPECT_EQ(EngineCodeOf([&] { other->ChainInsertAfter(loose, chain[0]); }), 0x2000du);
  // An edge already in the chain cannot be inserted a second time.
  EXPECT_EQ(EngineCodeOf([&] { domain->ChainInsertBefore(chain[1], chain[0]); }), 0x2000du);
  // A non-empty chain needs an anchor.
  EXPECT_EQ(EngineCodeOf([&] { domain->ChainInsertAfter(loose, nullptr); }), 0x2000du);
  // In a ring, the place before the first is also the place after the last. What makes the new
  // edge lead is that the domain's first edge moves to it.
  domain->ChainInsertBefore(loose, chain[0]);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), loose);
  const std::vector<KyrSubdBoundingEdge*> expected = {loose, chain[0], chain[1], chain[2]};
  EXPECT_EQ(Chain(domain), expected);
  domain->ChainRemove(loose);
  Drop(loose);
}

// ---- Removal of cells and engine-side editing ----------------------------------------------

TEST_F(KyrVqEdgeDomainTest, RemoveCellImpl_TakesTheUseOutAndUnlinksTheEdge) {
  // Unlike ChainRemove, this call also undoes the link of the model edge, so its usage falls to 0
  // without a separate RemovedFrom.
  KyrTestEdgeDomain* domain = NewWireOfThree();
  domain->RemoveCellImpl(edges_[1], 0);
  const auto uses = Uses(domain);
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_EQ(uses[0].first, edges_[0]);
  EXPECT_EQ(uses[1].first, edges_[2]);
  EXPECT_EQ(edges_[1]->GetTopologyUsage(), 0);
  // A cell that is not used changes nothing.
  domain->RemoveCellImpl(edges_[1], 0);
  EXPECT_EQ(domain->GetNbCellUses(), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeDomainTest, RemoveCellImpl_WithRemovalTakesAnUnusedEdgeOutOfItsFactory) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  // The tag is read beforehand because the edge may no longer exist after the removal; the factory
  // is then asked by tag, not by pointer.
  const int tag = edges_[2]->GetTag();
  domain->RemoveCellImpl(edges_[2], 1);
  EXPECT_EQ(domain->GetNbCellUses(), 2);
  EXPECT_EQ(factory_.FindObjectFromTag(tag), nullptr);
  // An edge that something else holds stays in its factory.
  edges_[1]->AddRef();
  domain->RemoveCellImpl(edges_[1], 1);
  EXPECT_EQ(domain->GetNbCellUses(), 1);
  EXPECT_EQ(edges_[1]->GetContainer(), &factory_);
  // Gives back the reference taken above to keep the edge in its factory.
  edges_[1]->Release();
}

// These two calls edit ring and model link together, so the usage goes from 0 to 1 and back with
// no Adopt or Disown.
TEST_F(KyrVqEdgeDomainReplaceTest, LinkBoundaryAndRemoveEdge_KeepTheUsageOfTheModelEdge) {
  KyrTestEdgeDomain* domain = NewDomain();
  KyrVqEdge* edge = NewEdge(0, 1);
  KyrSubdEdgeCurve* use = FreeUse(edge, KyrSubdBooleanTrue);
  domain->LinkBoundary(use, KyrSubdBooleanFalse);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), use);
  // The orientation given to LinkBoundary replaces the one the use was made with.
  EXPECT_EQ(use->GetOriVsEdgeDomain(), KyrSubdBooleanFalse);
  EXPECT_EQ(edge->GetTopologyUsage(), 1);
  domain->RemoveEdge(use);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), nullptr);
  EXPECT_EQ(edge->GetTopologyUsage(), 0);
  EXPECT_EQ(EngineCodeOf([&] { domain->RemoveEdge(nullptr); }), 0x2000du);
  EXPECT_EQ(EngineCodeOf([&] { domain->LinkBoundary(nullptr, KyrSubdBooleanTrue); }), 0x2000du);
  Drop(use);
}

TEST_F(KyrVqEdgeDomainReplaceTest, ReplaceInBoundary_MovesTheUsageToTheNewModelEdge) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  KyrVqEdge* replacement = NewEdge(1, 2);
  // The use starts without orientation, so the check below shows that the replacement gives it
  // one.
  KyrSubdEdgeCurve* use = FreeUse(replacement, KyrSubdBooleanUnset);
  domain->ReplaceInBoundary(before[1], use);
  const std::vector<KyrSubdBoundingEdge*> expected = {before[0], use, before[2]};
  EXPECT_EQ(Chain(domain), expected);
  EXPECT_EQ(use->GetOriVsEdgeDomain(), before[0]->GetOriVsEdgeDomain());
  EXPECT_EQ(edges_[1]->GetTopologyUsage(), 0);
  EXPECT_EQ(replacement->GetTopologyUsage(), 1);
  Drop(before[1]);
}

// A new bounding edge of the same model edge takes the old one's place and orientation; the
// model edge is neither recorded as removed nor as added, so its usage stays as it was.
TEST_F(KyrVqEdgeDomainReplaceTest, ReplaceInBoundary_BySameModelEdgeKeepsItsUsage) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  KyrVqEdge* model = edges_[1];
  // The count is taken before the replacement and must be positive, otherwise finding it unchanged
  // would prove nothing.
  const int usage = model->GetTopologyUsage();
  ASSERT_GT(usage, 0);
  KyrSubdEdgeCurve* use = FreeUse(model, KyrSubdBooleanUnset);
  domain->ReplaceInBoundary(before[1], use);
  const std::vector<KyrSubdBoundingEdge*> expected = {before[0], use, before[2]};
  EXPECT_EQ(Chain(domain), expected);
  // The replaced edge keeps its orientation after leaving the ring, so the two can still be
  // compared.
  EXPECT_EQ(use->GetOriVsEdgeDomain(), before[1]->GetOriVsEdgeDomain());
  EXPECT_EQ(model->GetTopologyUsage(), usage);
  EXPECT_EQ(Uses(domain).size(), 3u);
  Drop(before[1]);
}

TEST_F(KyrVqEdgeDomainReplaceTest, ReplaceInBoundary_ByARunLinksEachPiece) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  KyrVqEdge* a = NewEdge(1, 3);
  KyrVqEdge* b = NewEdge(3, 2);
  KyrSubdArrayOccurenceP pieces;
  // The pieces are built with curve and vertices here, unlike the bare uses that replace a single
  // edge.
  pieces.Add(UseWithVertices(a));
  pieces.Add(UseWithVertices(b));
  domain->ReplaceInBoundary(before[1], &pieces);
  const auto uses = Uses(domain);
  // Three uses, less the one replaced, plus two pieces.
  ASSERT_EQ(uses.size(), 4u);
  EXPECT_EQ(uses[1].first, a);
  EXPECT_EQ(uses[2].first, b);
  EXPECT_EQ(a->GetTopologyUsage(), 1);
  EXPECT_EQ(b->GetTopologyUsage(), 1);
  EXPECT_EQ(edges_[1]->GetTopologyUsage(), 0);
  Drop(before[1]);
}

TEST_F(KyrVqEdgeDomainTest, ReplaceInBoundary_WithAnEmptyArrayIsRefused) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  const auto before = Chain(domain);
  KyrSubdArrayOccurenceP none;
  // The refusal has the same code as that of ChainReplace, and it must come before the old model
  // edge is unlinked: its usage is still 1.
  EXPECT_EQ(CodeOf([&] { domain->ReplaceInBoundary(before[0], &none); }), 0x20009);
  EXPECT_EQ(Chain(domain), before);
  EXPECT_EQ(edges_[0]->GetTopologyUsage(), 1);
}

// ---- Completion ------------------------------------------------------------------------------

TEST_F(KyrVqEdgeDomainTest, Done_OfAWireLinksTheInnerJunctionsOnce) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  domain->Done();
  EXPECT_EQ(domain->GetDone(), 1);
  const auto chain = Chain(domain);
  // A junction is linked from both sides. In the wire 0-1-2-3 the junctions are at vertices 1 and
  // 2, and vertices 0 and 3 are free ends.
  EXPECT_EQ(chain[0]->GetEnd()->GetAdjacentVertex(), chain[1]->GetStart());
  EXPECT_EQ(chain[1]->GetStart()->GetAdjacentVertex(), chain[0]->GetEnd());
  EXPECT_EQ(chain[1]->GetEnd()->GetAdjacentVertex(), chain[2]->GetStart());
  // An open wire leaves its free ends alone.
  EXPECT_EQ(chain[2]->GetEnd()->GetAdjacentVertex(), nullptr);
  EXPECT_EQ(chain[0]->GetStart()->GetAdjacentVertex(), nullptr);
}

TEST_F(KyrVqEdgeDomainTest, Done_OfAClosedWireLinksTheLastJunctionToo) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  // The fourth edge runs from 3 back to 0, which makes the end of the last edge and the start of
  // the first the same vertex.
  domain->InsertEdgeImpl(Itf(NewEdge(3, 0)), 0, 1, 1, nullptr);
  ASSERT_TRUE(domain->IsClosed());
  domain->Done();
  const auto chain = Chain(domain);
  EXPECT_EQ(chain[3]->GetEnd()->GetAdjacentVertex(), chain[0]->GetStart());
}

// The first edge ends at vertex 1 and the next starts at vertex 2. The mismatch must be found
// before any link is written, so both sides stay null.
TEST_F(KyrVqEdgeDomainTest, CloseBoundary_RefusesAJunctionOfTwoDifferentVertices) {
  KyrTestEdgeDomain* domain = NewDomain();
  domain->InsertEdgeImpl(Itf(NewEdge(0, 1)), 0, 1, 1, nullptr);
  domain->InsertEdgeImpl(Itf(NewEdge(2, 3)), 0, 1, 1, nullptr);
  EXPECT_EQ(EngineCodeOf([&] { domain->CloseBoundary(); }), 0x2000du);
  const auto chain = Chain(domain);
  EXPECT_EQ(chain[0]->GetEnd()->GetAdjacentVertex(), nullptr);
  EXPECT_EQ(chain[1]->GetStart()->GetAdjacentVertex(), nullptr);
}

// The inner junctions of this wire match, so the hermetic flag alone causes the error.
TEST_F(KyrVqEdgeDomainTest, CloseBoundary_OfAHermeticDomainIsAnEngineError) {
  KyrTestEdgeDomain* domain = NewWireOfThree();
  domain->SetIsHermetic();
  EXPECT_EQ(EngineCodeOf([&] { domain->CloseBoundary(); }), 0x2000du);
  domain->UnsetIsHermetic();
}

TEST_F(KyrVqEdgeDomainTest, Done_OfAFullLoopWritesTheRefusalAndThrows) {
  auto* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  ASSERT_NE(loop, nullptr);
  loop->SetLocation(KyrLocationFull);
  // The redirection is in place before Done() and is lifted only after the text has been copied,
  // so the refusal can be compared word for word.
  KyrOrxOutput::RedirectStandardToStrings(true);
  const int code = CodeOf([&] { loop->Done(); });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, 0x20009);
  EXPECT_EQ(text,
            "NewTopologicalObjects Error in KyrVqEdgeDomain::Done(). Full Loop is forbidden\n");
}

// Making the uses unmodifiable binds the model vertices to the extremities they stand for.
TEST_F(KyrVqEdgeDomainTest, SetCleanerReplaceModeDefinition_RepairsTheBoundaryWhenFreezing) {
  KyrTestEdgeDomain* domain = NewDomain();
  domain->InsertEdgeImpl(Itf(NewEdge(0, 1)), 0, 1, 1, nullptr);
  domain->InsertEdgeImpl(Itf(NewEdge(2, 1, -1)), 0, 1, 1, nullptr);
  const auto chain = Chain(domain);
  // Only the starts lose their vertices. The call with 0 has to find them again from the model
  // edges before it freezes the uses; 1 makes the uses modifiable again.
  chain[0]->GetStart()->SetClass(nullptr);
  chain[1]->GetStart()->SetClass(nullptr);
  domain->SetCleanerReplaceModeDefinition(0);
  for (KyrSubdBoundingEdge* e : chain) EXPECT_EQ(e->IsModifiable(), KyrSubdBooleanFalse);
  EXPECT_EQ(chain[0]->GetStart()->GetClass(), vertices_[0]);
  // The second edge runs against its curve: its engine edge starts at the edge's end.
  EXPECT_EQ(chain[1]->GetStart()->GetClass(), vertices_[1]);
  domain->SetCleanerReplaceModeDefinition(1);
  for (KyrSubdBoundingEdge* e : chain) EXPECT_EQ(e->IsModifiable(), KyrSubdBooleanTrue);
}

// ---- Flags ---------------------------------------------------------------------------------------

TEST_F(KyrVqEdgeDomainTest, Flags_EachAccessorSetsAndClearsItsOwnBit) {
  KyrTestEdgeDomain* domain = NewDomain();
  struct Flag {
    const char* name;
    // Two rows may share a bit: done and adjacent do, so setting either must make both read true.
    uint16_t bit;
    std::function<void()> set;
    std::function<void()> clear;
    std::function<bool()> read;
  };
  using D = KyrVqEdgeDomain;
  // Done is set with 7 and must read back as 1, so any non-zero value counts as set without
  // spilling into other bits.
  const std::vector<Flag> flags = {
      {"hermetic", D::kHermeticFlag, [&] { domain->SetIsHermetic(); },
       [&] { domain->UnsetIsHermetic(); },
       [&] { return domain->IsHermetic() == KyrSubdBooleanTrue; }},
      {"naturally hermetic", D::kFrozenAndNaturalyHermeticFlag,
       [&] { domain->SetIsFrozenAndNaturalyHermetic(); },
       [&] { domain->UnSetIsFrozenAndNaturalyHermetic(); },
       [&] { return domain->IsFrozenAndNaturalyHermetic() == KyrSubdBooleanTrue; }},
      {"done", D::kDoneFlag, [&] { domain->SetDone(7); }, [&] { domain->SetDone(0); },
       [&] { return domain->GetDone() == 1; }},
      {"adjacent", D::kDoneFlag, [&] { domain->SetAdjacentVertexEtablished(); },
       [&] { domain->UnsetAdjacentVertexEtablished(); }, [&] { return domain->GetDone() == 1; }},
      {"compact", D::kCompactFirstEdgeFlag, [&] { domain->SetCompactFirstEdge(); },
       [&] { domain->UnsetCompactFirstEdge(); }, [&] { return domain->IsCompactFirstEdge() == 1; }},
      {"compacted", D::kCompactedFlag, [&] { domain->SetDefinitionWasCompacted(1); },
       [&] { domain->SetDefinitionWasCompacted(0); },
       [&] { return domain->DefinitionWasCompacted() == 1; }},
      {"reversed", D::kReversedInFaceFlag, [&] { domain->SetReversedInFace(true); },
       [&] { domain->SetReversedInFace(false); }, [&] { return domain->IsReversedInFace(); }},
  };
  // Each flag is set alone and all of them are read, so an accessor that touches a foreign bit
  // fails on the row it disturbs. Clearing before the next round keeps the rounds independent.
  for (const Flag& flag : flags) {
    flag.set();
    for (const Flag& other : flags)
      EXPECT_EQ(other.read(), other.bit == flag.bit) << flag.name << " / " << other.name;
    flag.clear();
    EXPECT_FALSE(flag.read()) << flag.name;
  }
  // The engine boolean also has an unset value, which the readers above would take for cleared.
  // These two lines require a definite false.
  EXPECT_EQ(domain->IsHermetic(), KyrSubdBooleanFalse);
  EXPECT_EQ(domain->IsFrozenAndNaturalyHermetic(), KyrSubdBooleanFalse);
}

}  // namespace
