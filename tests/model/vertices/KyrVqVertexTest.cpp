// The vertex: its upward-link storage (inline, then on the heap, back inline), its links to
// edges and isolated-vertex domains, its macro point and its iterators.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrSubdVertex.h"
#include "KyrVqBody.h"
#include "KyrCartesianPoint.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrOrxQueryManager.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqLinkType.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVq_FREEZE.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::Make;

// Each test starts from a new factory and one bare vertex made in it, so counts, flags and link
// positions begin at known values. The helpers read the link storage through the vertex's public
// accessors: the count comes from GetNumberOfUpwardLinks, the capacity and the entries from
// GetUpwardVertex, the place from a flag. The storage tests resize that array directly with
// made-up entries, while the later tests add real edges and domains as links and read them back by
// position.
class KyrVqVertexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare the null report count with absolute values such as 0 or 1, so reports from
    // an earlier test must be cleared first.
    KyrOrxnullHooks::Reset();
    vertex_ = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
    ASSERT_NE(vertex_, nullptr);
  }

  KyrVqEdge* NewEdge() { return static_cast<KyrVqEdge*>(Make(factory_, &KyrVqEdge::CreationOrx)); }

  uint32_t Capacity() {
    uint32_t capacity = 0;
    // The capacity comes back through the out parameter; it is the room in the current storage,
    // not the number of links in use.
    vertex_->GetUpwardVertex(&capacity);
    return capacity;
  }
  bool OnHeap() const { return (vertex_->GetVertexFlags() & KyrVqVertex::kFlagLinksOnHeap) != 0; }

  /// Fills the entries with the tags of distinct fake addresses, so that moves can be checked.
  void FillEntries(uint32_t count) {
    // The allocation also sets the link count, so Entries() sees exactly `count` values. They are
    // 8, 16, 24 and so on, and point to no object, so a test that fills them may copy and compare
    // them but must not resolve them as links.
    KyrVqVertex::LinkEntry* entries = vertex_->AllocateUpwardVertex(count);
    for (uint32_t i = 0; i < count; ++i) entries[i] = (i + 1) * 8;
  }
  std::vector<KyrVqVertex::LinkEntry> Entries() {
    const int n = vertex_->GetNumberOfUpwardLinks(0);
    const KyrVqVertex::LinkEntry* entries = vertex_->GetUpwardVertex();
    // Returns a copy, because a resize can move the entries between the vertex and the heap and
    // would leave a pointer to the old place stale.
    return {entries, entries + n};
  }

  KyrGeoFactory factory_;
  KyrVqVertex* vertex_ = nullptr;
};

TEST_F(KyrVqVertexTest, NewVertex_HasNoPointNoLinkNoFlag) {
  EXPECT_EQ(vertex_->GetPoint(), nullptr);
  // Starts at 0 so that the 1 checked below proves the call wrote it even though there is no
  // geometry.
  short orientation = 0;
  EXPECT_EQ(vertex_->GetGeometry(&orientation), nullptr);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(vertex_->GetGeometryOrientation(), 1);
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinks(0), 0);
  EXPECT_EQ(vertex_->GetNumberOfDownwardLinks(0), 0);
  EXPECT_EQ(vertex_->GetVertexFlags(), 0u);
  // Three links fit inside the vertex itself, so this capacity is there before any allocation.
  EXPECT_EQ(Capacity(), 3u);
  EXPECT_EQ(vertex_->GetType(), 510);
}

// One resize: fill `from` entries, ask for `to`, then expect this capacity and place. Up to three
// entries the vertex uses its inline room of 3. The growing heap rows fit the old capacity plus
// the count asked: 3 + 4 = 7 and, from there, 7 + 9 = 16. Filling five from inline gives 3 + 5 =
// 8, which asking for five again leaves alone.
struct StorageCase {
  const char* name;
  uint32_t from;
  uint32_t to;
  uint32_t capacity;
  bool onHeap;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const StorageCase& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexStorageTest : public KyrVqVertexTest, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(KyrVqVertexStorageTest, Resize_MovesEntriesAsTheCountAsks) {
  const StorageCase& c = GetParam();
  FillEntries(c.from);
  // Taken before the resize, since the call may relocate or drop the storage being compared.
  const std::vector<KyrVqVertex::LinkEntry> before = Entries();
  vertex_->AllocateUpwardVertex(c.to);
  EXPECT_EQ(static_cast<uint32_t>(vertex_->GetNumberOfUpwardLinks(0)), c.to);
  EXPECT_EQ(Capacity(), c.capacity);
  EXPECT_EQ(OnHeap(), c.onHeap);
  const std::vector<KyrVqVertex::LinkEntry> after = Entries();
  // Only the entries present on both sides of the resize have a known value: two of them for 5 to
  // 2, four for 4 to 9. Entries gained by growing are not filled by the test.
  for (uint32_t i = 0; i < std::min(c.from, c.to); ++i) EXPECT_EQ(after[i], before[i]) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Capacities, KyrVqVertexStorageTest,
    ::testing::Values(StorageCase{"ThreeToFour_HeapOfSeven", 3, 4, 7, true},
                      StorageCase{"FourToNine_HeapOfSixteen", 4, 9, 16, true},
                      StorageCase{"FiveToTwo_BackInline", 5, 2, 3, false},
                      StorageCase{"ThreeOnHeapToThree_BackInline", 4, 3, 3, false},
                      StorageCase{"FiveToFive_Unchanged", 5, 5, 8, true},
                      StorageCase{"TwoToThree_StaysInline", 2, 3, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqVertexTest, HeapCountOfThreeAskedAgain_MovesBackInline) {
  FillEntries(4);
  FillEntries(5);
  // Five entries are on the heap here; three is exactly the inline limit, so the first three move
  // back and the other two are dropped.
  vertex_->AllocateUpwardVertex(3);
  EXPECT_FALSE(OnHeap());
  // Asking for the count already held must change nothing, neither the place nor the entries.
  vertex_->AllocateUpwardVertex(3);
  EXPECT_FALSE(OnHeap());
  EXPECT_EQ(Entries(), (std::vector<KyrVqVertex::LinkEntry>{8, 16, 24}));
}

TEST_F(KyrVqVertexTest, CountOfSixteenMillion_IsRefusedWithANullReport) {
  FillEntries(2);
  // 0xFFFFFF is 16,777,215. The refusal is a null report and not an exception, and it leaves the
  // two existing links in place, so a caller learns of it only from the count or the report.
  vertex_->AllocateUpwardVertex(0xFFFFFF);
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinks(0), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A link is identified by its edge together with its side. Adding the same pair again is ignored,
// but a closed edge meets the vertex at both ends and so keeps two links, one for side 1 and one
// for side -1.
TEST_F(KyrVqVertexTest, EdgeLinks_ClosedEdgeTwiceDuplicatesOnce) {
  KyrVqEdge* closed = NewEdge();
  vertex_->AddUpwardLink(closed, KyrVqLinkType::VertexOfEdge(1));
  vertex_->AddUpwardLink(closed, KyrVqLinkType::VertexOfEdge(1));
  vertex_->AddUpwardLink(closed, KyrVqLinkType::VertexOfEdge(-1));
  ASSERT_EQ(vertex_->GetNumberOfUpwardLinks(0), 2);
  KyrVqTopology* upper = nullptr;
  KyrVqLinkType link;
  vertex_->GetUpwardLink(0, upper, link);
  EXPECT_EQ(upper, closed);
  EXPECT_EQ(link, KyrVqLinkType::VertexOfEdge(1));
  vertex_->GetUpwardLink(1, upper, link);
  EXPECT_EQ(upper, closed);
  EXPECT_EQ(link, KyrVqLinkType::VertexOfEdge(-1));
  // The caller owns the returned list. It names each edge once, so the two links of the closed
  // edge give one entry.
  std::unique_ptr<KyrListPtrKyrVqCell> bounded(vertex_->GetBoundedCells());
  EXPECT_EQ(bounded->Size(), 1);
}

TEST_F(KyrVqVertexTest, FourthLink_GoesToTheHeapAndRemovingOneComesBack) {
  std::vector<KyrVqEdge*> edges;
  for (int i = 0; i < 4; ++i) {
    edges.push_back(NewEdge());
    // Sides alternate 1, -1, 1, -1, so the removal below has to name side -1 for edges[1] to match
    // the link that was stored.
    vertex_->AddUpwardLink(edges.back(), KyrVqLinkType::VertexOfEdge(i % 2 ? -1 : 1));
  }
  EXPECT_TRUE(OnHeap());
  EXPECT_EQ(Capacity(), 7u);
  // Going from four links to three crosses the inline limit, so the links return to the vertex.
  // The gap closes without reordering: edges 0, 2 and 3 end up at positions 0, 1 and 2.
  vertex_->RemoveUpwardLink(edges[1], KyrVqLinkType::VertexOfEdge(-1));
  EXPECT_FALSE(OnHeap());
  ASSERT_EQ(vertex_->GetNumberOfUpwardLinks(0), 3);
  const std::vector<KyrVqEdge*> expected = {edges[0], edges[2], edges[3]};
  for (int i = 0; i < 3; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    vertex_->GetUpwardLink(i, upper, link);
    EXPECT_EQ(upper, expected[i]) << i;
  }
  vertex_->RemoveAllUpwardLink();
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinks(0), 0);
}

TEST_F(KyrVqVertexTest, DomainLink_PlainToAVertexInVolume) {
  auto* domain = Make(factory_, &KyrVqVertexInVolume::CreationOrx);
  vertex_->AddUpwardLink(domain, KyrVqLinkType::Plain());
  KyrVqTopology* upper = nullptr;
  KyrVqLinkType link;
  vertex_->GetUpwardLink(0, upper, link);
  EXPECT_EQ(upper, domain);
  EXPECT_EQ(link, KyrVqLinkType::Plain());
  // The domain is an upward link but not a bounded cell, so the list exists and is empty.
  std::unique_ptr<KyrListPtrKyrVqCell> bounded(vertex_->GetBoundedCells());
  EXPECT_EQ(bounded->Size(), 0);
}

// The link type must suit the upper object: a vertex-of-edge link with side 1 or -1 for an edge, a
// plain link for an isolated-vertex domain. The check comes before anything is stored, which the
// final count of 0 confirms.
TEST_F(KyrVqVertexTest, MismatchedLinks_AreAnInvalidUpwardModel) {
  KyrVqEdge* edge = NewEdge();
  auto* domain = Make(factory_, &KyrVqVertexInVolume::CreationOrx);
  EXPECT_EQ(CodeOf([&] { vertex_->AddUpwardLink(edge, KyrVqLinkType::Plain()); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { vertex_->AddUpwardLink(domain, KyrVqLinkType::VertexOfEdge(1)); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { vertex_->AddUpwardLink(edge, KyrVqLinkType::VertexOfEdge(2)); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { vertex_->AddUpwardLink(edge, KyrVqLinkType::Located(1)); }), 0x20009);
  KyrVqTopology* lower = nullptr;
  KyrVqLinkType link;
  // A vertex has no downward links, so even index 0 is refused.
  EXPECT_EQ(CodeOf([&] { vertex_->GetDownwardLink(0, lower, link); }), 0x20009);
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinks(0), 0);
}

TEST_F(KyrVqVertexTest, UnavailableOperations_Raise20001) {
  EXPECT_EQ(CodeOf([&] { vertex_->AddDomain(nullptr, 1); }), 0x20001);
  EXPECT_EQ(CodeOf([&] { vertex_->RemoveDomain(nullptr, 0); }), 0x20001);
  EXPECT_EQ(CodeOf([&] { vertex_->AddBoundingCellImpl(vertex_, 1, nullptr, nullptr); }), 0x20001);
  EXPECT_EQ(CodeOf([&] { vertex_->RemoveBoundingCellImpl(vertex_, 1, 0); }), 0x20001);
  // This one has its own code, 0x20002, and is refused even for 1, the orientation a vertex
  // already reports.
  EXPECT_EQ(CodeOf([&] { vertex_->SetGeometryOrientation(1); }), 0x20002);
}

TEST_F(KyrVqVertexTest, MacroPoint_SetThroughTheInterfaceAndCentre) {
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  macro->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
  auto* itf = dynamic_cast<KyrVertex*>(vertex_->GetInterface());
  ASSERT_NE(itf, nullptr);
  itf->SetPoint(macro);
  EXPECT_EQ(itf->GetPoint(), macro);
  EXPECT_EQ(vertex_->GetGeometry(), macro);
  KyrMathPoint center;
  // The macro point holds a single point, so the centre is that point's position.
  vertex_->EstimateCenter(center);
  EXPECT_EQ(center, KyrMathPoint(1, 2, 3));
  // Null is accepted while the vertex is not frozen and detaches the point.
  itf->SetPoint(nullptr);
  EXPECT_EQ(vertex_->GetPoint(), nullptr);
}

TEST_F(KyrVqVertexTest, GeometryThatIsNotAPoint_Raises20010) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(CodeOf([&] { vertex_->SetGeometry(line, 1); }), 0x20010);
  EXPECT_EQ(vertex_->GetPoint(), nullptr);
}

TEST_F(KyrVqVertexTest, FrozenVertex_RefusesItsPointBeforeAnyChange) {
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  // Sets the frozen bit alone, without a completion, so that the refusal depends on the vertex's
  // own state and the macro point stays unmarked.
  vertex_->SetStateBits(KyrOrxObject::kFrozen1);
  try {
    vertex_->SetPoint(macro, 1);
    FAIL() << "no freeze error";
  } catch (const KyrOrxFrozenObjectError& e) {
    ASSERT_FALSE(e.GetParameters().empty());
    // The first parameter of the error names the refused operation, which lets a caller tell which
    // change hit the freeze.
    EXPECT_EQ(e.GetParameters()[0], "VertexSetPoint");
  }
  EXPECT_EQ(vertex_->GetPoint(), nullptr);
}

TEST_F(KyrVqVertexTest, Completion_MarksThePointAndThenRefusesANewOne) {
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  vertex_->SetPoint(macro, 1);
  // Completing the vertex freezes it and passes the mark down to its point. After that even
  // clearing the point with null is refused, which an unfrozen vertex would allow.
  vertex_->Completed(1, "Op", nullptr);
  EXPECT_TRUE(vertex_->IsFrozen());
  EXPECT_TRUE(macro->HasStateBits(KyrOrxObject::kFrozen1));
  try {
    vertex_->SetPoint(nullptr, 1);
    FAIL() << "no freeze error";
  } catch (const KyrOrxFrozenObjectError& e) {
    EXPECT_EQ(e.GetParameters().at(0), "VertexSetPoint");
  }
  EXPECT_EQ(vertex_->GetPoint(), macro);
}

TEST_F(KyrVqVertexTest, InvertSide_OnlyASingleLinkOfTheGivenSideTurns) {
  KyrVqEdge* open = NewEdge();
  KyrVqEdge* closed = NewEdge();
  vertex_->AddUpwardLink(open, KyrVqLinkType::VertexOfEdge(1));
  vertex_->AddUpwardLink(closed, KyrVqLinkType::VertexOfEdge(1));
  vertex_->AddUpwardLink(closed, KyrVqLinkType::VertexOfEdge(-1));
  auto linkOf = [&](int i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    vertex_->GetUpwardLink(i, upper, link);
    return link;
  };
  // The open edge is linked with side 1 only, so asking for side -1 finds nothing to turn.
  vertex_->InvertSide(open, -1);
  EXPECT_EQ(linkOf(0), KyrVqLinkType::VertexOfEdge(1));
  vertex_->InvertSide(open, 1);
  EXPECT_EQ(linkOf(0), KyrVqLinkType::VertexOfEdge(-1));
  // The closed edge already has both sides. Turning 1 into -1 would leave two equal links, so both
  // stay as they are.
  vertex_->InvertSide(closed, 1);
  EXPECT_EQ(linkOf(1), KyrVqLinkType::VertexOfEdge(1));
  EXPECT_EQ(linkOf(2), KyrVqLinkType::VertexOfEdge(-1));
  // An edge the vertex is not linked to is ignored: no error and no new link.
  vertex_->InvertSide(NewEdge(), 1);
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinks(0), 3);
}

// The answers are 1 for the vertex at the edge's start, 2 when the edge does not have it as an
// end, and 0 when the cell is not an edge. Null also gives 0, but adds a report, the only one in
// this test.
TEST_F(KyrVqVertexTest, GetSide_OfTheEdgeEndsAndOfOtherCells) {
  KyrVqEdge* edge = NewEdge();
  edge->SetStartVertex(vertex_, 0);
  EXPECT_EQ(vertex_->GetSide(edge), 1);
  auto* other = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
  EXPECT_EQ(other->GetSide(edge), 2);
  EXPECT_EQ(vertex_->GetSide(other), 0);
  EXPECT_EQ(vertex_->GetSide(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqVertexTest, GeometryOnEdge_EndChecks) {
  KyrVqEdge* edge = NewEdge();
  auto* other = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
  auto* itf = static_cast<KyrEdge*>(edge->GetInterface());
  short side = 2;
  // The edge has no vertices yet, so there is no end to find, even with side 2, which leaves the
  // end open.
  EXPECT_EQ(CodeOf([&] { vertex_->GetGeometryOnEdge(itf, side); }), 0x20009);
  edge->SetStartVertex(vertex_, 0);
  edge->SetEndVertex(other, 0);
  // The vertex is the start and `other` the end, so naming side -1 contradicts the edge and is
  // refused for reading and setting alike.
  side = -1;
  EXPECT_EQ(CodeOf([&] { vertex_->GetGeometryOnEdge(itf, side); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { vertex_->SetGeometryOnEdge(itf, side, nullptr); }), 0x20009);
  // Side 2 lets the vertex find its own end; being only the start, it is found without ambiguity.
  side = 2;
  EXPECT_EQ(CodeOf([&] { vertex_->GetGeometryOnEdge(itf, side); }), 0);
  // With the vertex at both ends, the query that just succeeded is refused with 0x20006, a
  // different code from the one for a wrong end.
  edge->SetEndVertex(vertex_, 0);
  EXPECT_EQ(CodeOf([&] { vertex_->GetGeometryOnEdge(itf, side); }), 0x20006);
  // Naming the end settles which one is meant, so the call passes on the closed edge, here with a
  // null point.
  side = 1;
  EXPECT_EQ(CodeOf([&] { vertex_->SetGeometryOnEdge(itf, side, nullptr); }), 0);
}

TEST_F(KyrVqVertexTest, BoundedCellsIterator_EdgesWithTheVertexSideInLinkOrder) {
  auto* body = static_cast<KyrVqBody*>(Make(factory_, &KyrVqBody::CreationOrx));
  body->EnsureInverseCache(body, "Test", 0);
  ASSERT_EQ(body->GetUpwardLinksBody(), body);
  // The links below are added by hand, so the vertex is marked as having its links computed for
  // this body, the one the iterator is then created with.
  vertex_->SetUpwardLinksComputedForBody(body);
  KyrVqEdge* open = NewEdge();
  KyrVqEdge* closed = NewEdge();
  vertex_->AddUpwardLink(open, KyrVqLinkType::VertexOfEdge(-1));
  vertex_->AddUpwardLink(closed, KyrVqLinkType::VertexOfEdge(1));
  vertex_->AddUpwardLink(closed, KyrVqLinkType::VertexOfEdge(-1));
  std::unique_ptr<KyrBoundedCellsIterator> iterator(
      vertex_->CreateBoundedCellsIterator(static_cast<KyrBody*>(body->GetInterface())));
  const struct {
    KyrVqEdge* edge;
    short side;
  } expected[] = {{open, -1}, {closed, 1}, {closed, -1}};
  for (const auto& e : expected) {
    short side = 0;
    // A non-null filler, never dereferenced, so that the null checked below proves Next wrote it.
    KyrDomain* domain = reinterpret_cast<KyrDomain*>(1);
    // The iterator follows the links, so the closed edge comes twice, once for each side, whereas
    // GetBoundedCells lists such an edge once.
    EXPECT_EQ(iterator->Next(&side, &domain), e.edge->GetInterface());
    EXPECT_EQ(side, e.side);
    EXPECT_EQ(domain, nullptr);
  }
  // Both outputs are optional, and the end of the iteration is a null cell. Reset then starts
  // again at the first link.
  EXPECT_EQ(iterator->Next(nullptr, nullptr), nullptr);
  iterator->Reset();
  EXPECT_EQ(iterator->Next(nullptr, nullptr), open->GetInterface());
  EXPECT_EQ(iterator->GetTypeOfCell(), 0x8010005);
  // Takes back the mark set above, so the vertex no longer refers to the body when the fixture is
  // torn down.
  vertex_->SetUpwardLinksComputedForBody(nullptr);
}

TEST_F(KyrVqVertexTest, Occurrence_LinkedOnceMovedBetweenVerticesAndRemoved) {
  auto* other = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
  KyrSubdOccurence* occurrence = new KyrSubdVertex();
  auto* subd = static_cast<KyrSubdVertex*>(occurrence);
  // Sets the value to 1 so that the -1 checked after linking shows that a new occurrence resets
  // it.
  vertex_->SetCleanedTwinTrue();
  EXPECT_EQ(vertex_->GetCleanedTwin(), 1);
  vertex_->LinkOccurence(subd);
  // Linking the same occurrence again must not count it twice.
  vertex_->LinkOccurence(subd);
  EXPECT_EQ(subd->GetVqVertex(), vertex_);
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), 1);
  EXPECT_EQ(vertex_->GetCleanedTwin(), -1);
  // An occurrence belongs to one vertex at a time: linking it here also takes it off the first
  // vertex, whose count falls to 0.
  other->LinkOccurence(subd);
  EXPECT_EQ(subd->GetVqVertex(), other);
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), 0);
  EXPECT_EQ(other->GetSubdVerticesCount(), 1);
  // The first vertex no longer holds the occurrence, so removing it there is an error and leaves
  // the link to `other` intact.
  EXPECT_EQ(CodeOf([&] { vertex_->RemoveOccurence(subd, 0); }), 0x20009);
  EXPECT_EQ(other->RemoveOccurence(subd, 1), KyrSubdStatusReplaced);
  EXPECT_EQ(subd->GetVqVertex(), nullptr);
  EXPECT_EQ(other->GetSubdVerticesCount(), 0);
  EXPECT_EQ(vertex_->RemoveOccurence(nullptr, 0), KyrSubdStatusKept);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The test created the occurrence with new, so it must hand it over for disposal, after no
  // vertex refers to it any more.
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

TEST_F(KyrVqVertexTest, BoundaryIterator_YieldsNothingWithSideTwo) {
  std::unique_ptr<KyrBoundaryIterator> iterator(vertex_->CreateBoundaryIterator());
  ASSERT_NE(iterator, nullptr);
  short side = 0;
  KyrDomain* domain = reinterpret_cast<KyrDomain*>(1);
  int newDomain = 5;
  // Nothing bounds a vertex, so the first call already ends the iteration. The outputs are still
  // written, which the starting values 0, 1 and 5 make visible.
  EXPECT_EQ(iterator->Next(&side, &domain, &newDomain), nullptr);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(domain, nullptr);
  EXPECT_EQ(newDomain, 0);
  EXPECT_EQ(iterator->GetCell(), vertex_->GetInterface());
}

}  // namespace

// A query handed on by a vertex: a limits query goes on to its point (and no further); a
// dependencies query learns nothing from a vertex no intersection vertex lies on; a null query
// is a null report.
TEST(KyrVqVertexQueryTest, LimitsReachThePointDependenciesNothingWithoutLyingOn) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_NE(vertex, nullptr);
  // Clears the count after the cube is built, so the totals below cover the queries alone.
  KyrOrxnullHooks::Reset();
  KyrOrxQueryManager limits(KyrOrxQueryManager::kUsefulLimits);
  vertex->PropagateQuery(nullptr, &limits);
  ASSERT_EQ(limits.GetReached().size(), 1u);
  EXPECT_EQ(limits.GetReached()[0], vertex->GetPoint()->GetInterface());
  EXPECT_TRUE(limits.GetDependencies().empty());
  KyrOrxQueryManager dependencies(KyrOrxQueryManager::kUsefulDependencies);
  // Turns the lying-on analysis on, so that the empty results below mean there was nothing to
  // find, not that the search was skipped.
  dependencies.ForceLyingOnAnalysis(true);
  vertex->PropagateQuery(nullptr, &dependencies);
  EXPECT_TRUE(dependencies.GetReached().empty());
  EXPECT_TRUE(dependencies.GetDependencies().empty());
  EXPECT_TRUE(dependencies.GetLyingOnNotifications().empty());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  vertex->PropagateQuery(nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}
