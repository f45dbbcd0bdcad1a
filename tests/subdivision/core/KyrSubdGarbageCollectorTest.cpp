// The global garbage collector of occurrences: blocks of 1000 pointers, count, flush, rollback
// by truncation, and the array members that drop or destroy collected occurrences.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageBlock.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTestOccurrence.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;
using KyrSubdTest::OccurrenceOf;
using KyrSubdTest::TheLog;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdGarbageCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override { TheLog().Clear(); }
  // Collects `n` new occurrences, marked as the engine marks them, and answers them in order.
  std::vector<const void*> Collect(KyrSubdGarbageCollector& collector, int n) {
    std::vector<const void*> made;
    for (int i = 0; i < n; ++i) {
      auto* o = new Occurrence;
      o->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
      collector.Add(o);
      made.push_back(o);
    }
    return made;
  }
};

}  // namespace

TEST_F(KyrSubdGarbageCollectorTest, Fresh_HoldsNothing) {
  KyrSubdGarbageCollector collector;
  EXPECT_EQ(collector.GetCount(), 0);
  EXPECT_EQ(collector.GetHeadBlock(), nullptr);
  collector.Flush();
  collector.Truncate(0);
  EXPECT_EQ(collector.GetCount(), 0);
  EXPECT_TRUE(TheLog().deleted.empty());
}

TEST_F(KyrSubdGarbageCollectorTest, ThousandAndOne_MakeTwoBlocks) {
  KyrSubdGarbageCollector collector;
  Collect(collector, 1001);
  EXPECT_EQ(collector.GetCount(), 1001);
  ASSERT_EQ(collector.GetBlockCount(), 2);
  EXPECT_EQ(collector.GetHeadBlock()->GetCount(), 1);
  EXPECT_EQ(collector.GetHeadBlock()->GetNext()->GetCount(), 1000);
  EXPECT_TRUE(collector.GetHeadBlock()->GetNext()->IsFull());
}

TEST_F(KyrSubdGarbageCollectorTest, Truncate_RollsBackTheMostRecentOccurrences) {
  KyrSubdGarbageCollector collector;
  const std::vector<const void*> made = Collect(collector, 1001);
  collector.Truncate(500);
  EXPECT_EQ(collector.GetCount(), 500);
  ASSERT_EQ(collector.GetBlockCount(), 1);
  EXPECT_EQ(collector.GetHeadBlock()->GetCount(), 500);
  // The head block's occurrence first, then the tail of the older block in collection order.
  std::vector<const void*> expected = {made[1000]};
  expected.insert(expected.end(), made.begin() + 500, made.begin() + 1000);
  EXPECT_EQ(TheLog().deleted, expected);
  EXPECT_EQ(TheLog().cleaned, expected);

  // Truncating to the current count deletes nothing; the head block takes the next additions.
  TheLog().Clear();
  collector.Truncate(500);
  EXPECT_TRUE(TheLog().deleted.empty());
  Collect(collector, 1);
  EXPECT_EQ(collector.GetBlockCount(), 1);
  EXPECT_EQ(collector.GetCount(), 501);
}

TEST_F(KyrSubdGarbageCollectorTest, Truncate_ToAnEarlierCountDeletesWhatCameSince) {
  KyrSubdGarbageCollector collector;
  Collect(collector, 3);
  const int noted = collector.GetCount();
  const std::vector<const void*> since = Collect(collector, 2000);
  collector.Truncate(noted);
  EXPECT_EQ(collector.GetCount(), 3);
  EXPECT_EQ(collector.GetBlockCount(), 1);
  EXPECT_EQ(TheLog().deleted.size(), since.size());
  for (const void* o : since) EXPECT_TRUE(TheLog().WasDeleted(o));
}

TEST_F(KyrSubdGarbageCollectorTest, Flush_DeletesNewestBlockFirstInCollectionOrder) {
  KyrSubdGarbageCollector collector;
  const std::vector<const void*> made = Collect(collector, 1002);
  collector.Flush();
  EXPECT_EQ(collector.GetCount(), 0);
  EXPECT_EQ(collector.GetHeadBlock(), nullptr);
  std::vector<const void*> expected(made.begin() + 1000, made.end());
  expected.insert(expected.end(), made.begin(), made.begin() + 1000);
  EXPECT_EQ(TheLog().deleted, expected);

  TheLog().Clear();
  collector.Flush();
  EXPECT_TRUE(TheLog().deleted.empty());
}

TEST_F(KyrSubdGarbageCollectorTest, Destructor_Flushes) {
  std::vector<const void*> made;
  {
    KyrSubdGarbageCollector collector;
    made = Collect(collector, 3);
  }
  EXPECT_EQ(TheLog().deleted, made);
}

// An occurrence that its model cell still lists refuses its clean-up. Whichever way the collector
// empties, that one stays allocated (deleting it would leave the cell's list dangling), every
// other occurrence is deleted, every block is freed, and the error comes out at the end (the
// destructor, which cannot raise, drops it).
TEST_F(KyrSubdGarbageCollectorTest, RefusedCleanUp_TheOthersAreStillDeleted) {
  const struct {
    const char* name;
    std::function<void(std::unique_ptr<KyrSubdGarbageCollector>&)> empty;
    unsigned code;
  } kRoads[] = {
      {"Flush", [](auto& c) { c->Flush(); }, kAbort},
      {"Truncate to 0", [](auto& c) { c->Truncate(0); }, kAbort},
      {"destructor", [](auto& c) { c.reset(); }, 0},
  };
  for (const auto& road : kRoads) {
    TheLog().Clear();
    auto collector = std::make_unique<KyrSubdGarbageCollector>();
    std::vector<const void*> made = Collect(*collector, 1001);  // a full older block and one
    auto* listed = new Occurrence;
    listed->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
    listed->SetContainedInClassOccurences();
    collector->Add(listed);
    const std::vector<const void*> after = Collect(*collector, 2);
    made.insert(made.end(), after.begin(), after.end());

    EXPECT_EQ(CodeOf([&] { road.empty(collector); }), road.code) << road.name;
    EXPECT_FALSE(TheLog().WasDeleted(listed)) << road.name;
    EXPECT_EQ(TheLog().deleted.size(), made.size()) << road.name;
    for (const void* o : made) EXPECT_TRUE(TheLog().WasDeleted(o)) << road.name;
    if (collector) {
      EXPECT_EQ(collector->GetCount(), 0) << road.name;
      EXPECT_EQ(collector->GetBlockCount(), 0) << road.name;
    }
    listed->UnSetContainedInClassOccurences();
    delete listed;
  }
}

// A rollback whose tail holds the refusing occurrence still deletes the rest of what it rolls
// back, and keeps what came before.
TEST_F(KyrSubdGarbageCollectorTest, Truncate_OverARefusedCleanUp_KeepsTheCountItWasGiven) {
  KyrSubdGarbageCollector collector;
  const std::vector<const void*> kept = Collect(collector, 3);
  auto* listed = new Occurrence;
  listed->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  listed->SetContainedInClassOccurences();
  collector.Add(listed);
  const std::vector<const void*> since = Collect(collector, 2);
  EXPECT_EQ(CodeOf([&] { collector.Truncate(3); }), kAbort);
  EXPECT_EQ(collector.GetCount(), 3);
  EXPECT_EQ(collector.GetBlockCount(), 1);
  EXPECT_EQ(TheLog().deleted, since);
  TheLog().Clear();
  collector.Flush();
  EXPECT_EQ(TheLog().deleted, kept);
  listed->UnSetContainedInClassOccurences();
  delete listed;
}

TEST_F(KyrSubdGarbageCollectorTest, Block_CountsRefusesWhenFullAndClearsItsChain) {
  auto* block = new KyrSubdGarbageBlock;
  EXPECT_EQ(KyrSubdGarbageBlock::_BlockSize, 1000);
  std::vector<Occurrence*> made;
  for (int i = 0; i < 1000; ++i) {
    made.push_back(new Occurrence);
    EXPECT_EQ(block->Add(made.back()), 1);
  }
  EXPECT_TRUE(block->IsFull());
  Occurrence extra;
  EXPECT_EQ(block->Add(&extra), 0);
  EXPECT_EQ(block->GetCount(), 1000);

  auto* older = new KyrSubdGarbageBlock;
  auto* oldest = new KyrSubdGarbageBlock;
  EXPECT_EQ(block->SetNext(older), nullptr);
  older->SetNext(oldest);
  EXPECT_EQ(block->SetNext(older), older);

  block->Truncate(998);
  EXPECT_EQ(TheLog().deleted, (std::vector<const void*>{made[998], made[999]}));
  EXPECT_EQ(block->Get(998), nullptr);
  block->Truncate(1000);  // at or above the count: only the count changes
  EXPECT_EQ(block->GetCount(), 1000);
  block->Truncate(998);
  EXPECT_EQ(TheLog().deleted.size(), 2u);  // emptied slots are skipped

  // Clear frees the chain behind and the buffer; it deletes no occurrence.
  block->Clear();
  EXPECT_EQ(block->GetCount(), 0);
  EXPECT_EQ(block->GetNext(), nullptr);
  EXPECT_EQ(TheLog().deleted.size(), 2u);
  delete block;
  for (int i = 0; i < 998; ++i) delete made[i];
}

// ---- Array members ------------------------------------------------------------------------------

namespace {
// An occurrence handed to the collector: the mark the engine sets.
template <class T>
T* Collected(T* o) {
  o->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  return o;
}
}  // namespace

TEST_F(KyrSubdGarbageCollectorTest, CleanGarbage_DropsNullAndCollectedElements) {
  auto* a = new Occurrence;
  auto* b = Collected(new Occurrence);
  auto* c = new Occurrence;
  KyrSubdArrayOccurenceP array(0);
  array.Add(a);
  array.Add(nullptr);
  array.Add(b);
  array.Add(c);
  array.CleanGarbage();
  ASSERT_EQ(array.GetCount(), 2);
  EXPECT_EQ(array[0], a);
  EXPECT_EQ(array[1], c);
  EXPECT_TRUE(TheLog().deleted.empty());

  KyrSubdArrayOccurenceP empty(0);
  empty.CleanGarbage();
  EXPECT_EQ(empty.GetCount(), 0);

  KyrSubdArrayOccurenceP onlyGarbage(0);
  onlyGarbage.Add(b);
  onlyGarbage.Add(nullptr);
  onlyGarbage.CleanGarbage();
  EXPECT_EQ(onlyGarbage.GetCount(), 0);
  delete a, delete b, delete c;
}

TEST_F(KyrSubdGarbageCollectorTest, CleanGarbage_OfFaceAndIntersectionVertexArrays) {
  auto* face = new OccurrenceOf<KyrSubdFace>;
  auto* deadFace = Collected(new OccurrenceOf<KyrSubdFace>);
  KyrSubdArrayFaceP faces;
  faces.Add(deadFace);
  faces.Add(face);
  faces.Add(nullptr);
  faces.CleanGarbage();
  ASSERT_EQ(faces.GetCount(), 1);
  EXPECT_EQ(faces[0], face);

  auto* vertex = new OccurrenceOf<KyrSubdIntersectionVertex>;
  auto* deadVertex = Collected(new OccurrenceOf<KyrSubdIntersectionVertex>);
  KyrSubdArrayIntersectionVertexP vertices(0);
  vertices.Add(vertex);
  vertices.Add(deadVertex);
  vertices.CleanGarbage();
  ASSERT_EQ(vertices.GetCount(), 1);
  EXPECT_EQ(vertices[0], vertex);
  delete face, delete deadFace, delete vertex, delete deadVertex;
}

// The cuttings' array drops its null and collected entries the same way: the last entry fills
// each hole.
TEST_F(KyrSubdGarbageCollectorTest, CleanGarbage_OfAnIntersectionEdgeArray) {
  auto* a = new OccurrenceOf<KyrSubdIntersectionEdge>;
  auto* dead = Collected(new OccurrenceOf<KyrSubdIntersectionEdge>);
  auto* c = new OccurrenceOf<KyrSubdIntersectionEdge>;
  KyrSubdArrayIntersectionEdgeP edges(0);
  edges.Add(dead);
  edges.Add(a);
  edges.Add(nullptr);
  edges.Add(c);
  edges.CleanGarbage();
  ASSERT_EQ(edges.GetCount(), 2);
  EXPECT_EQ(edges[0], c);
  EXPECT_EQ(edges[1], a);
  EXPECT_TRUE(TheLog().deleted.empty());
  delete a, delete dead, delete c;
}

TEST_F(KyrSubdGarbageCollectorTest, DestroyAll_DestroysAndHandsOverLiveElementsOnly) {
  auto* a = new Occurrence;
  auto* b = Collected(new Occurrence);
  KyrSubdArrayOccurenceP array(0);
  array.Add(a);
  array.Add(nullptr);
  array.Add(b);
  KyrSubdArrayOccurenceP replacements(0);
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    array.DestroyAll(&replacements);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_EQ(array.GetCount(), 0);
  EXPECT_EQ(array.Data()[0], a);  // the slots keep their pointers
  EXPECT_EQ(TheLog().destroyed, std::vector<const void*>{a});
  EXPECT_EQ(a->destroyedWith, &replacements);
  EXPECT_EQ(a->GetCollectorMark(), KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(collector.GetCount(), 1);
  collector.Flush();
  EXPECT_EQ(TheLog().deleted, std::vector<const void*>{a});
  delete b;

  // Outside a session the destroyed elements are deleted at once.
  TheLog().Clear();
  auto* c = new Occurrence;
  KyrSubdArrayOccurenceP other(0);
  other.Add(c);
  other.DestroyAll(nullptr);
  EXPECT_EQ(TheLog().deleted, std::vector<const void*>{c});

  KyrSubdArrayOccurenceP empty(0);
  empty.DestroyAll(nullptr);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(KyrSubdGarbageCollectorTest, DestroyAll_AFailingDestroyKeepsTheCount) {
  auto* a = new OccurrenceOf<KyrSubdEdge>;
  auto* b = new OccurrenceOf<KyrSubdEdge>;
  b->SetDestroyFails(true);
  auto* c = new OccurrenceOf<KyrSubdEdge>;
  KyrSubdArrayEdgeP edges;
  edges.Add(a);
  edges.Add(b);
  edges.Add(c);
  EXPECT_EQ(CodeOf([&] { edges.DestroyAll(nullptr); }), kAbort);
  EXPECT_EQ(edges.GetCount(), 3);
  EXPECT_EQ(TheLog().deleted, std::vector<const void*>{a});
  EXPECT_EQ(edges[2], c);
  b->SetDestroyFails(false);
  delete b, delete c;
}

// The intersection-edge and intersection-vertex arrays destroy their contents as the occurrence
// array does: live elements only, in order, then an empty array; a failing Destroy stops the
// walk with the count kept.
template <class Array, class Element>
struct DestroyAllCase {
  using ArrayType = Array;
  using ElementType = Element;
};

template <class Case>
class KyrSubdTypedDestroyAllTest : public KyrSubdGarbageCollectorTest {};

using DestroyAllCases =
    ::testing::Types<DestroyAllCase<KyrSubdArrayIntersectionEdgeP, KyrSubdIntersectionEdge>,
                     DestroyAllCase<KyrSubdArrayIntersectionVertexP, KyrSubdIntersectionVertex>>;
TYPED_TEST_SUITE(KyrSubdTypedDestroyAllTest, DestroyAllCases);

TYPED_TEST(KyrSubdTypedDestroyAllTest, DestroyAll_LiveElementsInOrderThenEmpty) {
  using Element = OccurrenceOf<typename TypeParam::ElementType>;
  auto* a = new Element;
  auto* dead = Collected(new Element);
  auto* c = new Element;
  typename TypeParam::ArrayType array(0);
  array.Add(a);
  array.Add(nullptr);
  array.Add(dead);
  array.Add(c);
  KyrSubdArrayOccurenceP replacements(0);
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    array.DestroyAll(&replacements);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_EQ(array.GetCount(), 0);
  EXPECT_EQ(TheLog().destroyed, (std::vector<const void*>{a, c}));
  EXPECT_EQ(a->destroyedWith, &replacements);
  EXPECT_EQ(c->destroyedWith, &replacements);
  EXPECT_EQ(collector.GetCount(), 2);
  collector.Flush();
  EXPECT_EQ(TheLog().deleted, (std::vector<const void*>{a, c}));
  delete dead;

  // A Destroy that raises passes its error on; what came before it is gone, the count stays.
  TheLog().Clear();
  auto* first = new Element;
  auto* failing = new Element;
  failing->SetDestroyFails(true);
  typename TypeParam::ArrayType other(0);
  other.Add(first);
  other.Add(failing);
  EXPECT_EQ(CodeOf([&] { other.DestroyAll(nullptr); }), kAbort);
  EXPECT_EQ(other.GetCount(), 2);
  EXPECT_EQ(TheLog().deleted, std::vector<const void*>{first});
  failing->SetDestroyFails(false);
  delete failing;
}
