// The two definition states of an edge domain: compaction of the chain into a block of slots,
// expansion back into a chain, the queries answered from the block without expanding it, and the
// release of either state by Clear.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrOrxArrayPtrs.h"
#include "KyrOrxIndexOutOfRangeError.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrString.h"
#include "KyrMathBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSession.h"
#include "KyrVqEdgeDomainTest.h"
#include "KyrVqBody.h"
#include "KyrVqLinkType.h"

namespace {

/// A wire of three uses with mixed orientations: 0-1 forwards, 1-2 on an edge whose curve runs
/// against it, and 3-2 read backwards (so that the wire runs 0, 1, 2, 3).
class KyrVqEdgeDomainCompactTest : public KyrVqEdgeDomainTest {
 protected:
  // The edges go in one after another in the wire's direction, so edges_[i] is use i and runs from
  // vertices_[i] to vertices_[i + 1]; the tests below index both arrays on that basis. The third
  // edge is built from 3 to 2 and inserted with orientation -1, which turns it back into 2 to 3.
  // The domain is returned as a chain; a test that wants the block compacts it itself.
  KyrTestEdgeDomain* NewMixedWire() {
    KyrTestEdgeDomain* domain = NewDomain();
    edges_ = {NewEdge(0, 1), NewEdge(1, 2, -1), NewEdge(3, 2)};
    domain->InsertEdgeImpl(Itf(edges_[0]), 0, 1, 1, nullptr);
    domain->InsertEdgeImpl(Itf(edges_[1]), 0, 1, 1, nullptr);
    domain->InsertEdgeImpl(Itf(edges_[2]), 0, -1, 1, nullptr);
    return domain;
  }

  /// Everything the queries answer for valid indices and ranks, as text.
  static std::string Answers(KyrVqEdgeDomain* domain) {
    // The answers are joined into one string so that the chained and the compact state can be
    // compared with a single equality. Only indices and ranks that a wire of three uses can answer
    // are asked, because the others throw or report a null.
    std::string text;
    auto add = [&](const std::string& item) { text += item + ";"; };
    const int n = domain->GetNbCellUses();
    add("n=" + std::to_string(n));
    for (int i : {1, 2, 3, -1}) {
      short orientation = 0;
      // The start value is not null, so "/g" appears in the text unless the call itself sets the
      // pointer to null.
      KyrGeometry* geometry = reinterpret_cast<KyrGeometry*>(1);
      KyrVqEdge* edge = domain->GetCellImplGeom(i, &orientation, &geometry);
      add("use" + std::to_string(i) + "=" + std::to_string(edge ? edge->GetTag() : -1) + "/" +
          std::to_string(orientation) + (geometry ? "/g" : ""));
    }
    // Three uses in an open wire have four vertices, ranks 0 to 3; rank -1 asks for the last one
    // and must give the same vertex as rank 3.
    for (int r : {0, 1, 2, 3, -1}) {
      KyrVertex* vertex = domain->GetVertex(r);
      KyrVqVertex* impl = vertex ? KyrOrxTopologyImpl::GetControlledVqVertex(vertex) : nullptr;
      add("v" + std::to_string(r) + "=" + std::to_string(impl ? impl->GetTag() : -1));
      // The vertex is asked back for its rank, so the text also records the round trip from rank
      // to vertex to rank.
      if (impl) add("rank=" + std::to_string(domain->GetVertexRank(vertex)));
    }
    add("closed=" + std::to_string(domain->IsClosed()));
    // The argument changes the answer: for three edges 0 gives the count 3, while 1 gives just 1
    // for "there is one". The text therefore reads "down=3/1".
    add("down=" + std::to_string(domain->GetNumberOfDownwardLinks(0)) + "/" +
        std::to_string(domain->GetNumberOfDownwardLinks(1)));
    KyrListPtrKyrIOrxObject links;
    KyrListValKyrString names;
    domain->GetLinksOrx(links, 0, nullptr, &names);
    for (int i = 1; i <= names.Size(); ++i) add(std::string(names[i].CastToCharPtr()));
    return text;
  }
};

TEST_F(KyrVqEdgeDomainCompactTest, CompactDefinition_OfAWireOfThreeHoldsFourSlotsAndNoChain) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  // Both counters are read after the wire is built, so the differences checked below come from the
  // compaction alone.
  const long blocks = KyrOrxArrayPtrsHooks::LiveBlocks();
  const long slots = KyrOrxArrayPtrsHooks::LiveSlots();
  domain->CompactDefinition();
  EXPECT_EQ(domain->IsCompactFirstEdge(), 1);
  EXPECT_EQ(domain->DefinitionWasCompacted(), 1);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), nullptr);
  ASSERT_NE(domain->GetCompactBlock(), nullptr);
  EXPECT_EQ(KyrVqEdgeDomain::GetCompactCount(domain->GetCompactBlock()), 3u);
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveBlocks(), blocks + 1);
  // One slot holds the count and each edge takes one more: 1 + 3 = 4.
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveSlots(), slots + 4);
  // Four slots of eight bytes make the 32 bytes. The call qualified with the base class gives the
  // part that does not depend on the chain or the block.
  EXPECT_EQ(domain->GetDynamicMemoryBytes(), domain->KyrVqDomain::GetDynamicMemoryBytes() + 32);
  // No engine edge stands for the edges any more; the domain still holds them.
  for (KyrVqEdge* edge : edges_) {
    EXPECT_EQ(edge->GetTopologyUsage(), 1);
    EXPECT_EQ(edge->GetOccurences().GetCount(), 0);
  }
  // A second compaction changes nothing.
  domain->CompactDefinition();
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveBlocks(), blocks + 1);
}

TEST_F(KyrVqEdgeDomainCompactTest, CompactThenExpand_GivesBackTheSameUsesInOrder) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  const auto before = Uses(domain);
  // The reference counts are noted while the domain is still a chain. Going to the block and back
  // must leave them unchanged, so what one step takes the other has to give back.
  std::vector<unsigned long> references;
  for (KyrVqEdge* edge : edges_) references.push_back(edge->GetRefCount());
  const long blocks = KyrOrxArrayPtrsHooks::LiveBlocks();
  domain->CompactDefinition();
  domain->ExpandDefinition();
  EXPECT_EQ(domain->IsCompactFirstEdge(), 0);
  // Despite its name this answer follows the present state: it is 1 while the block is in place
  // and 0 again after the expansion.
  EXPECT_EQ(domain->DefinitionWasCompacted(), 0);
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveBlocks(), blocks);
  EXPECT_EQ(Uses(domain), before);
  EXPECT_EQ(Chain(domain).size(), 3u);
  for (size_t i = 0; i < edges_.size(); ++i) {
    EXPECT_EQ(edges_[i]->GetTopologyUsage(), 1);
    EXPECT_EQ(edges_[i]->GetRefCount(), references[i]) << i;
  }
  // The new chain stands on the edges' vertices, in the wire's direction.
  const auto chain = Chain(domain);
  // Both limits are filled anew by each call in the loop.
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  for (size_t i = 0; i < chain.size(); ++i) {
    chain[i]->RetrieveLimitsVsEdgeDomain(start, end);
    // For i = 2 the edge was built from 3 to 2 but is used with orientation -1, so its start in
    // the domain's direction is vertices_[2] and its end vertices_[3].
    EXPECT_EQ(start->GetClass(), vertices_[i]);
    EXPECT_EQ(end->GetClass(), vertices_[i + 1]);
  }
}

// The expansion rebuilds the chain edge by edge, and each edge a reader's block links into the
// domain is a change below it: the domain's box, which the block describes as well as the chain,
// is kept through it, whether the block was made by compaction or installed by a reader.
TEST_F(KyrVqEdgeDomainCompactTest, ExpandDefinition_KeepsTheCachedBox) {
  for (const bool byReader : {false, true}) {
    SCOPED_TRACE(byReader ? "installed by a reader" : "made by compaction");
    KyrTestEdgeDomain* domain = NewDomain();
    std::vector<KyrVqEdge*> edges;
    if (byReader) {
      edges = {NewEdge(0, 1), NewEdge(1, 2)};
      // A block made by hand shows the layout: slot 0 holds the number of edges as an integer of
      // pointer size, and the edges follow from slot 1. Two edges therefore need three slots.
      void** block = KyrOrxArrayPtrsNew(3);
      block[0] = reinterpret_cast<void*>(uintptr_t{2});
      for (size_t i = 0; i < edges.size(); ++i) {
        edges[i]->AddRef();  // the block's reference
        block[1 + i] = Itf(edges[i]);
      }
      // The block goes to the domain as it stands, together with the one reference added for each
      // entry; the test does not release either of them afterwards.
      domain->SetCompactEdges(block);
    } else {
      edges = {NewEdge(0, 1), NewEdge(1, 2)};
      for (KyrVqEdge* edge : edges) domain->InsertEdgeImpl(Itf(edge), 0, 1, 1, nullptr);
      domain->CompactDefinition();
    }
    // The box is set only when the block is already in place, so nothing but the expansion could
    // drop it. The check below compares pointers, so a new box with equal bounds would not pass.
    auto* box = new KyrSubdBoundingBoxXYZ(KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1)));
    domain->SetCachedBox(box);
    domain->ExpandDefinition();
    ASSERT_EQ(domain->IsCompactFirstEdge(), 0);
    EXPECT_EQ(Chain(domain).size(), 2u);
    EXPECT_EQ(domain->GetCachedBox(), box);
    EXPECT_EQ(domain->GetCachedBoxStatus(), 324);
    // The two ways start differently: edges that went through InsertEdgeImpl keep their usage of 1
    // during compaction, while those of the hand-made block were never inserted. After the
    // expansion both must stand at exactly 1, neither missing nor counted twice.
    for (KyrVqEdge* edge : edges) EXPECT_EQ(edge->GetTopologyUsage(), 1);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeDomainCompactTest, Queries_AnswerTheSameOnBothStatesAndLeaveTheBlock) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  const std::string chained = Answers(domain);
  domain->CompactDefinition();
  const std::string compact = Answers(domain);
  // This is checked after the queries have run: a query that expanded the domain in order to
  // answer would leave 0 here even if its text were right.
  EXPECT_EQ(domain->IsCompactFirstEdge(), 1);
  EXPECT_EQ(compact, chained);
  domain->ExpandDefinition();
  EXPECT_EQ(Answers(domain), chained);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The uses were read as the wire runs.
  EXPECT_NE(chained.find("n=3;"), std::string::npos);
  // The equality above would also hold for two texts that are wrong in the same way, so a few
  // answers are compared with known values as well.
  EXPECT_NE(chained.find("closed=0;"), std::string::npos);
  EXPECT_NE(chained.find("Edge 1;Edge 2;Edge 3;"), std::string::npos);
}

TEST_F(KyrVqEdgeDomainCompactTest, VertexRanks_FollowTheWiresDirection) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  // The first pass works on the chain. The compaction at the end of the loop body prepares the
  // second pass, which repeats the same questions on the block.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "compact" : "chained");
    for (int rank = 0; rank <= 3; ++rank) {
      EXPECT_EQ(domain->GetVertexFromRank(rank), vertices_[rank]);
      EXPECT_EQ(domain->GetVertexRank(Itf(vertices_[rank])), rank);
    }
    EXPECT_EQ(domain->GetVertexFromRank(-1), vertices_[3]);
    EXPECT_EQ(domain->GetVertexRank(nullptr), -1);
    EXPECT_EQ(domain->GetVertex(-2), nullptr);
    // Rank -1 is an ordinary question for the last vertex. The two reports come from the null
    // vertex and from rank -2.
    EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
    // Without the reset the second pass would count four reports instead of two.
    KyrOrxnullHooks::Reset();
    domain->CompactDefinition();
  }
}

TEST_F(KyrVqEdgeDomainCompactTest, GetVertexRank_OfAClosedWireGivesZeroForItsStart) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  // The fourth edge leads from 3 back to 0, so vertices_[0] now stands at rank 0 and at rank 4.
  // Looking up its rank gives the first of the two, while asking for rank 4 still finds the
  // vertex.
  domain->InsertEdgeImpl(Itf(NewEdge(3, 0)), 0, 1, 1, nullptr);
  ASSERT_TRUE(domain->IsClosed());
  EXPECT_EQ(domain->GetVertexRank(Itf(vertices_[0])), 0);
  EXPECT_EQ(domain->GetVertexFromRank(4), vertices_[0]);
  domain->CompactDefinition();
  EXPECT_TRUE(domain->IsClosed());
  EXPECT_EQ(domain->GetVertexRank(Itf(vertices_[0])), 0);
}

TEST_F(KyrVqEdgeDomainCompactTest, GetVertexFromRank_GivesTheTangentAlongTheWire) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  KyrMathVector tangent;
  // The last use runs backwards on the edge 3-2: at the wire's end the tangent points to 3.
  EXPECT_EQ(domain->GetVertexFromRank(-1, &tangent), vertices_[3]);
  // The curve of this edge leads from 3 to 2, so the tangent has to be turned round to give +1
  // along x.
  EXPECT_NEAR(tangent.GetX(), 1.0, 1e-12);
  EXPECT_EQ(domain->GetVertexFromRank(0, &tangent), vertices_[0]);
  EXPECT_NEAR(tangent.GetX(), 1.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A tangent is given only at the two ends of the wire. At the inner rank 1 the request returns
  // null and reports it, although the same rank without a tangent gives vertices_[1].
  EXPECT_EQ(domain->GetVertexFromRank(1, &tangent), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// ---- Index errors ----------------------------------------------------------------------------

struct IndexCase {
  // The name also becomes the last part of the test's name, so it must be unique and made of
  // letters, digits or underscores.
  const char* name;
  bool compact;
  int index;
  // When false, the call is expected to return null with one report instead, and `high` is not
  // read.
  bool throws;
  long high;  // high end of the range of the error
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class KyrVqEdgeDomainIndexTest : public KyrVqEdgeDomainCompactTest,
                                 public ::testing::WithParamInterface<IndexCase> {};

TEST_P(KyrVqEdgeDomainIndexTest, GetCellImplGeom_OutOfRangeThrowsWithItsRangeOrReportsNull) {
  const IndexCase& c = GetParam();
  KyrTestEdgeDomain* domain = NewMixedWire();
  if (c.compact) domain->CompactDefinition();
  bool thrown = false;
  try {
    // If the call throws, the comparison is never made and control goes straight to the handler;
    // it therefore tests only the cases that return.
    EXPECT_EQ(domain->GetCellImplGeom(c.index), nullptr);
  } catch (const KyrOrxIndexOutOfRangeError& error) {
    thrown = true;
    EXPECT_EQ(error.GetIndex(), c.index);
    EXPECT_EQ(error.GetLow(), 1);
    EXPECT_EQ(error.GetHigh(), c.high);
    EXPECT_NE(error.GetSourceFile(), nullptr);
  }
  EXPECT_EQ(thrown, c.throws);
  // An index error and a null report exclude each other: a bad index gives one or the other.
  EXPECT_EQ(KyrOrxnullHooks::Count(), c.throws ? 0 : 1);
  // A refused index must not change the state either, so a compact domain is still compact.
  EXPECT_EQ(domain->IsCompactFirstEdge(), c.compact ? 1 : 0);
}

// Past the end both states throw, and the range runs to the number of uses plus one, 3 + 1 = 4,
// for index 4 as for index 9. For 0 and -2 the states differ: the chain throws with the range 1 to
// 1, while the block returns null and reports it. Index -1 is absent because it is valid and means
// the last use.
INSTANTIATE_TEST_SUITE_P(
    Indices, KyrVqEdgeDomainIndexTest,
    ::testing::Values(IndexCase{"ChainedFour", false, 4, true, 4},
                      IndexCase{"CompactFour", true, 4, true, 4},
                      IndexCase{"ChainedNine", false, 9, true, 4},
                      IndexCase{"ChainedZero", false, 0, true, 1},
                      IndexCase{"ChainedMinusTwo", false, -2, true, 1},
                      IndexCase{"CompactZero", true, 0, false, 0},
                      IndexCase{"CompactMinusTwo", true, -2, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Downward links --------------------------------------------------------------------------

TEST_F(KyrVqEdgeDomainCompactTest, DownwardLinks_CarryTheBoundingEdgeOrTheEntryPosition) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  const auto chain = Chain(domain);
  for (int i = 0; i < 3; ++i) {
    KyrVqTopology* topology = nullptr;
    KyrVqLinkType link;
    // Positions of links start at 0, unlike the indices of GetCellImplGeom, which start at 1.
    domain->GetDownwardLink(i, topology, link);
    EXPECT_EQ(topology, edges_[i]);
    EXPECT_EQ(link.GetKind(), 3u);
    EXPECT_EQ(link, KyrVqLinkType::ThroughSubdEdge(chain[i]));
  }
  domain->CompactDefinition();
  for (int i = 0; i < 3; ++i) {
    KyrVqTopology* topology = nullptr;
    KyrVqLinkType link;
    domain->GetDownwardLink(i, topology, link);
    EXPECT_EQ(topology, edges_[i]);
    // A compact domain has no bounding edge to put into the link, so the link carries the position
    // of the entry in its place. Links taken in one state therefore do not equal those taken in
    // the other.
    EXPECT_EQ(link, KyrVqLinkType::CompactEntry(i));
  }
  EXPECT_EQ(domain->IsCompactFirstEdge(), 1);
  KyrVqTopology* topology = nullptr;
  KyrVqLinkType link;
  // These are the nearest positions outside 0 to 2, one on either side.
  for (int bad : {-1, 3}) {
    EXPECT_EQ(KyrTestModel::CodeOf([&] { domain->GetDownwardLink(bad, topology, link); }),
              0x20009);
  }
  domain->ExpandDefinition();
  EXPECT_EQ(KyrTestModel::CodeOf([&] { domain->GetDownwardLink(3, topology, link); }), 0x20009);
}

TEST_F(KyrVqEdgeDomainCompactTest, NumberOfDownwardLinks_CountsOrOnlyTellsWhetherThereIsOne) {
  KyrTestEdgeDomain* empty = NewDomain();
  EXPECT_EQ(empty->GetNumberOfDownwardLinks(0), 0);
  EXPECT_EQ(empty->GetNumberOfDownwardLinks(1), 0);
  KyrTestEdgeDomain* domain = NewMixedWire();
  EXPECT_EQ(domain->GetNumberOfDownwardLinks(0), 3);
  EXPECT_EQ(domain->GetNumberOfDownwardLinks(1), 1);
  domain->CompactDefinition();
  EXPECT_EQ(domain->GetNumberOfDownwardLinks(0), 3);
}

TEST_F(KyrVqEdgeDomainCompactTest, DownwardScan_OfACompactDomainWalksTheEntriesInPlace) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  domain->CompactDefinition();
  KyrListPtrKyrCell edges;
  domain->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), 3);
  KyrListPtrKyrCell vertices;
  domain->GetAllCells(vertices, 0);
  // The three edges have six ends, but the two inner vertices are shared and listed once, which
  // leaves four.
  EXPECT_EQ(vertices.Size(), 4);
  EXPECT_EQ(domain->IsCompactFirstEdge(), 1);
  domain->ExpandDefinition();
  KyrListPtrKyrCell again;
  domain->GetAllCells(again, 1);
  EXPECT_EQ(again.Size(), 3);
}

// An activation scan asks for the real link types (the per-class option): the compact domain
// expands into its chain to hand its bounding edges, keeping its uses, and its edges become
// active in the body.
TEST_F(KyrVqEdgeDomainCompactTest, ActivationScan_ExpandsTheCompactDomain) {
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrTestEdgeDomain* domain = NewMixedWire();
  // The uses are noted before the compaction, so the comparison below covers the way into the
  // block and the expansion out of it.
  const auto uses = Uses(domain);
  domain->CompactDefinition();
  ASSERT_EQ(domain->IsCompactFirstEdge(), 1);
  domain->Down(KyrVqTopology::ScanActivation, KyrVqTopology::ActionActivateWithLinks, nullptr,
               body, 0, nullptr);
  EXPECT_EQ(domain->IsCompactFirstEdge(), 0);
  EXPECT_EQ(Uses(domain), uses);
  EXPECT_TRUE(domain->HasUpwardLinksInContextOfBody(body));
  for (KyrVqEdge* edge : edges_) EXPECT_TRUE(edge->HasUpwardLinksInContextOfBody(body));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// ---- Links for the platform -----------------------------------------------------------------

TEST_F(KyrVqEdgeDomainCompactTest, GetLinksOrx_ListsTheEdgesWithNamesAndCounts) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  for (int pass = 0; pass < 2; ++pass) {
    KyrListPtrKyrIOrxObject links;
    // The entry put in here and the "stale" name below must disappear: a call that appended to the
    // lists would return four items instead of three.
    links.Append(Itf(edges_[0]));
    KyrListValKyrString names;
    names.Append(KyrString("stale"));
    KyrRawCollint counts;
    domain->GetLinksOrx(links, 17, &counts, &names);
    ASSERT_EQ(links.Size(), 3);
    ASSERT_EQ(names.Size(), 3);
    EXPECT_EQ(counts.Size(), 3);
    for (int i = 1; i <= 3; ++i) {
      // The lists count from 1 and edges_ from 0, hence the shift by one.
      EXPECT_EQ(links[i], edges_[i - 1]->GetInterface());
      EXPECT_EQ(std::string(names[i].CastToCharPtr()), "Edge " + std::to_string(i));
    }
    domain->CompactDefinition();
  }
}

// ---- Walks and neighbours ---------------------------------------------------------------------

TEST_F(KyrVqEdgeDomainCompactTest, WalksByPosition_ExpandAndFindEachBoundingEdge) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  domain->CompactDefinition();
  // The caller wants a bounding edge, which the block does not hold, so this walk expands the
  // domain and leaves it expanded. The calls that follow work on the chain.
  KyrSubdBoundingEdge* second = domain->RetrieveEdge(1);
  EXPECT_EQ(domain->IsCompactFirstEdge(), 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetVqEdge(), edges_[1]);
  EXPECT_EQ(domain->GetPosition(second), 1);
  EXPECT_EQ(domain->RetrieveEdge(3), nullptr);
  EXPECT_EQ(domain->RetrieveEdge(-1), nullptr);
  EXPECT_EQ(domain->GetPosition(nullptr), -1);
  EXPECT_EQ(domain->GetNbEdges(), 3);
  EXPECT_EQ(domain->GetNbEdgeOccurrences(), 3);
  KyrSubdArrayBoundingEdgeP all;
  domain->ComputeEdges(&all);
  EXPECT_EQ(all.GetCount(), 3);
}

TEST_F(KyrVqEdgeDomainCompactTest, GetNeighborEdge_HasNoneAtTheFreeEndsOfAnOpenWire) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  const auto chain = Chain(domain);
  EXPECT_EQ(domain->GetNeighborEdge(chain[0], vertices_[0]), nullptr);
  // The neighbour is the other edge at the given vertex: at vertices_[1] the first edge finds the
  // second, and the second finds the first.
  EXPECT_EQ(domain->GetNeighborEdge(chain[0], vertices_[1]), edges_[1]);
  EXPECT_EQ(domain->GetNeighborEdge(chain[1], vertices_[1]), edges_[0]);
  EXPECT_EQ(domain->GetNeighborEdge(chain[2], vertices_[2]), edges_[1]);
  EXPECT_EQ(domain->GetNeighborEdge(chain[2], vertices_[3]), nullptr);
  // Having no neighbour at a free end is a regular answer, so the two null results above are not
  // reported.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // An edge that does not touch the vertex is an engine error.
  EXPECT_EQ(EngineCodeOf([&] { domain->GetNeighborEdge(chain[0], vertices_[3]); }), 0x2000du);
}

TEST_F(KyrVqEdgeDomainCompactTest, GetNeighborEdge_InAClosedWireGoesRound) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  KyrVqEdge* closing = NewEdge(3, 0);
  domain->InsertEdgeImpl(Itf(closing), 0, 1, 1, nullptr);
  // The chain is read after the insertion so that the closing edge is its fourth item, chain[3].
  const auto chain = Chain(domain);
  // In the open wire the same question at vertices_[0] gave null; here the walk passes from the
  // first edge to the last, and the next line goes the opposite way.
  EXPECT_EQ(domain->GetNeighborEdge(chain[0], vertices_[0]), closing);
  EXPECT_EQ(domain->GetNeighborEdge(chain[3], vertices_[0]), edges_[0]);
}

// ---- Clear -----------------------------------------------------------------------------------

TEST_F(KyrVqEdgeDomainCompactTest, Clear_OfACompactDomainReleasesOneReferencePerEntry) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  domain->CompactDefinition();
  std::vector<unsigned long> references;
  // The counts are taken after the compaction, so the drop by one is the reference that the block
  // held for its entry and that Clear gives back.
  for (KyrVqEdge* edge : edges_) references.push_back(edge->GetRefCount());
  const long blocks = KyrOrxArrayPtrsHooks::LiveBlocks();
  domain->Clear();
  EXPECT_EQ(KyrOrxArrayPtrsHooks::LiveBlocks(), blocks - 1);
  EXPECT_EQ(domain->IsCompactFirstEdge(), 0);
  EXPECT_EQ(domain->GetNbCellUses(), 0);
  for (size_t i = 0; i < edges_.size(); ++i)
    EXPECT_EQ(edges_[i]->GetRefCount(), references[i] - 1) << i;
}

TEST_F(KyrVqEdgeDomainCompactTest, Clear_OfAChainUnlinksEveryEdge) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  domain->Clear();
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), nullptr);
  // Clear takes the edges out of the domain, so their usage falls from 1 to 0.
  for (KyrVqEdge* edge : edges_) EXPECT_EQ(edge->GetTopologyUsage(), 0);
}

TEST_F(KyrVqEdgeDomainCompactTest, Clear_DuringASubdivisionSessionKeepsTheChain) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  const auto before = Chain(domain);
  // The session is not passed to Clear; that it is alive is enough to change the result. Without
  // it the same call on the same wire leaves no first edge, as in the test before.
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 0);
  domain->Clear();
  // Bounding edges are compared by address, so the chain must consist of the same objects and not
  // of rebuilt ones.
  EXPECT_EQ(Chain(domain), before);
  for (KyrVqEdge* edge : edges_) EXPECT_EQ(edge->GetTopologyUsage(), 1);
  // The session is cleaned before it is deleted, and only after the checks that depend on it.
  session->SubdCleaner(nullptr);
  delete session;
}

// ---- Degenerate edges ------------------------------------------------------------------------

TEST_F(KyrVqEdgeDomainCompactTest, IsEdgeDegenerate_MeasuresShortStraightEdges) {
  // No length is negative, so the 0.0 expected after the first call shows that the measure was
  // written.
  double measure = -1;
  EXPECT_EQ(IsEdgeDegenerate(nullptr, nullptr, 0.1, &measure), 1);
  EXPECT_EQ(measure, 0.0);
  KyrVqEdge* unit = NewEdge(0, 1);
  EXPECT_EQ(IsEdgeDegenerate(nullptr, Itf(unit), 0.1, &measure), 0);
  // The edge is 1 long, yet with the small tolerance the measure reads 0. A caller cannot take the
  // measure for the length when the answer is 0.
  EXPECT_EQ(measure, 0.0);
  EXPECT_EQ(IsEdgeDegenerate(nullptr, Itf(unit), 2.5, &measure), 1);
  EXPECT_NEAR(measure, 1.0, 1e-12);
  // A length equal to the tolerance does not count as degenerate: 1.0 is not below 1.0. Here the
  // measure does carry the length, although the answer is 0.
  EXPECT_EQ(IsEdgeDegenerate(nullptr, Itf(unit), 1.0, &measure), 0);
  EXPECT_NEAR(measure, 1.0, 1e-12);
}

}  // namespace

namespace {

// Setting the first edge of a compact domain clears the compact bit; giving it its block again
// sets the bit, and the domain expands from that block as before.
TEST_F(KyrVqEdgeDomainCompactTest, SetFirstEdgeClearsTheCompactBitAndSetCompactEdgesSetsIt) {
  KyrTestEdgeDomain* domain = NewMixedWire();
  const auto before = Uses(domain);
  domain->CompactDefinition();
  // The test keeps the address because SetFirstEdge makes the domain forget the block without
  // releasing it. Until SetCompactEdges hands it back, this variable is the only way to reach the
  // block and the references it holds.
  void** block = domain->GetCompactBlock();
  ASSERT_NE(block, nullptr);
  domain->SetFirstEdge(nullptr);
  EXPECT_EQ(domain->IsCompactFirstEdge(), 0);
  EXPECT_EQ(domain->GetFirstEdgeNoExpand(), nullptr);
  domain->SetCompactEdges(block);
  EXPECT_EQ(domain->IsCompactFirstEdge(), 1);
  EXPECT_EQ(domain->GetCompactBlock(), block);
  domain->ExpandDefinition();
  EXPECT_EQ(domain->IsCompactFirstEdge(), 0);
  // The uses match those of the original chain, which shows that the block and its entries came
  // through the detour unchanged.
  EXPECT_EQ(Uses(domain), before);
}

}  // namespace
