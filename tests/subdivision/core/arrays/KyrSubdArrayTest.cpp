// The engine's typed arrays: growth of the inline-block and heap-only families, the search and
// edit members, misuse refused before any change, copies, memory queries and pools.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArrayArrayArrayVqEdgePPP.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayArrayBoundingFaceP.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayArrayDisco3DSkinP.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayArrayFacePP.h"
#include "KyrSubdArrayArrayInt.h"
#include "KyrSubdArrayArrayIntersectionVertexPP.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayArrayVqShellPP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayCompositeVolumeP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayConfusedLoopP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayContourMaxP.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayDisco3DVolP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayFullDomDataP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdArrayLayDownIntervalP.h"
#include "KyrSubdArrayMapXP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemInt.h"
#include "KyrSubdArrayMemOccurenceP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayOrxObjectP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdArrayProjectEdgeOnFaceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArraySharedFaceSubdDataP.h"
#include "KyrSubdArrayShellGapDataP.h"
#include "KyrSubdArraySurfaceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqBodyP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqFaceP.h"
#include "KyrSubdArrayVqLoopP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqTopologyP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqVolumeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdArrayWireLimitsP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSet3DBarP.h"
#include "KyrSubdSetBarP.h"
#include "KyrTopObjInternalError.h"

namespace {

// Runs `f` and expects the array error (KyrTopObjInternalError 0x20009).
template <class F>
void ExpectArrayError(F f, const char* what) {
  // A call that returns normally reaches the failure line after it. An exception of another type
  // is not caught here: it leaves the helper and fails the calling test.
  try {
    f();
    ADD_FAILURE() << what << ": no error";
  } catch (const KyrTopObjInternalError& error) {
    // The code is compared as well as the type, so an error of the same class raised for another
    // reason does not pass as the array error.
    EXPECT_EQ(error.GetCode(), 0x20009) << what;
  }
}

// Runs `f` and expects the engine internal error with `code`.
template <class F>
void ExpectEngineError(F f, unsigned int code, const char* what) {
  // Same pattern as the array helper, but this error class gives its number through GetId and the
  // caller chooses the code, because different misuses have different ones: 0x20002 for a refused
  // copy, 0x2000d for a null inner array.
  try {
    f();
    ADD_FAILURE() << what << ": no error";
  } catch (const KyrSubdInternalError& error) {
    EXPECT_EQ(error.GetId(), code) << what;
  }
}

// Taking the array by const reference selects the read-only operator[], which checks the index
// against the count. The non-const one extends the array when it is given an index past the count,
// so reading through it could change what is being tested.
template <class A>
std::vector<int> Values(const A& array) {
  std::vector<int> values;
  for (int i = 0; i < array.GetCount(); ++i) values.push_back(array[i]);
  return values;
}

// Elements go in one at a time through Add, so a list longer than the inline block also takes the
// array through its growth steps. Seven values in a KyrSubdArrayInt, which has five inline slots,
// end up in a heap buffer.
template <class A>
void Fill(A& array, std::initializer_list<int> values) {
  for (int v : values) array.Add(v);
}

// Distinct fake element pointers: the arrays only store and compare them.
template <class T>
T* Fake(int i) {
  // The storage is static, so the same type and number give the same address in every call and a
  // later Fake can be compared with a stored one. Numbers must stay within 0 to 63. Number 0 is
  // still a non-null pointer, and the result must not be dereferenced.
  static char storage[64];
  return reinterpret_cast<T*>(storage + i);
}

// ---- inline slots and limits of every class ----------------------------------------------

struct Shape {
  const char* name;
  int inlineSlots;  // 0 for the heap-only arrays
  int limit;
  // The expected values are written out by hand in the table, while inlineSlots and limit are read
  // from the class. Changing a constant in a class therefore fails its row until the table is
  // changed too.
  int expectedInline;
  int expectedLimit;
};

// Googletest finds this by argument lookup and prints the class name for a failing parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// The class is named once: the macro turns it into the row's name and also reads both constants
// from it, so a row cannot carry the name of one class and the numbers of another.
#define KYR_INLINE(Cls, n, l) \
  Shape { #Cls, Cls::kInlineSlots, Cls::_Limit, n, l }
// Heap-only arrays have no inline block, so 0 is put on both the actual and the expected side. For
// these rows the slot comparison holds by construction and the limit is what is really tested.
#define KYR_MEM(Cls, l) \
  Shape { #Cls, 0, Cls::_Limit, 0, l }

// Each array class has one row. The limit matters beyond this check because it sets the growth
// step of large arrays, as the growth tests show. Most rows have 100; the exceptions are 1000 for
// bounding faces and occurrences, 500 for connectors and 5 for the integer and real arrays.
const Shape kShapes[] = {
    KYR_INLINE(KyrSubdArray3DBarP, 10, 100),
    KYR_INLINE(KyrSubdArray3DConnectorP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayArrayVqEdgePPP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayBndingEdgePP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayBoundingFaceP, 8, 100),
    KYR_INLINE(KyrSubdArrayArrayVqEdgePP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayVqShellPP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayConfusedEdgePP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayDisco3DSkinP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayEdgePP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayFacePP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayInt, 8, 100),
    KYR_INLINE(KyrSubdArrayArrayIntersectionVertexPP, 10, 100),
    KYR_INLINE(KyrSubdArrayArrayOccurencePP, 10, 100),
    KYR_INLINE(KyrSubdArrayBarP, 10, 100),
    KYR_INLINE(KyrSubdArrayBoolean, 10, 100),
    KYR_INLINE(KyrSubdArrayBoundingEdgeP, 10, 100),
    KYR_INLINE(KyrSubdArrayBoundingFaceP, 10, 1000),
    KYR_INLINE(KyrSubdArrayBoundingVertexP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqBodyP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqCellP, 8, 100),
    KYR_INLINE(KyrSubdArrayVqEdgeP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqFaceP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqLoopP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqShellP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqTopologyP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqVertexP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqVolumeP, 10, 100),
    KYR_INLINE(KyrSubdArrayVqWireP, 10, 100),
    KYR_INLINE(KyrSubdArrayComponentShellP, 10, 100),
    KYR_INLINE(KyrSubdArrayCompositeVolumeP, 10, 100),
    KYR_INLINE(KyrSubdArrayConfusedEdgeP, 10, 100),
    KYR_INLINE(KyrSubdArrayConfusedLoopP, 10, 100),
    KYR_INLINE(KyrSubdArrayConnectorP, 10, 500),
    KYR_INLINE(KyrSubdArrayContourMaxP, 10, 100),
    KYR_INLINE(KyrSubdArrayCurveP, 8, 100),
    KYR_INLINE(KyrSubdArrayDisco3DConnectorP, 10, 100),
    KYR_INLINE(KyrSubdArrayDisco3DSkinP, 10, 100),
    KYR_INLINE(KyrSubdArrayDisco3DVolP, 10, 100),
    KYR_INLINE(KyrSubdArrayEdgeCurveP, 10, 100),
    KYR_INLINE(KyrSubdArrayEdgeGapDataP, 4, 100),
    KYR_INLINE(KyrSubdArrayEdgeP, 10, 100),
    KYR_INLINE(KyrSubdArrayFaceP, 10, 100),
    KYR_INLINE(KyrSubdArrayFullDomDataP, 10, 100),
    KYR_INLINE(KyrSubdArrayInt, 5, 5),
    KYR_INLINE(KyrSubdArrayInterFaceFaceP, 10, 100),
    KYR_INLINE(KyrSubdArrayIntersectionEdgeP, 10, 100),
    KYR_INLINE(KyrSubdArrayIntersectionSkinP, 10, 100),
    KYR_INLINE(KyrSubdArrayIntersectionVertexP, 10, 100),
    KYR_INLINE(KyrSubdArrayIntervalP, 10, 100),
    KYR_INLINE(KyrSubdArrayLayDownIntervalP, 10, 100),
    KYR_INLINE(KyrSubdArrayMapXP, 4, 100),
    KYR_MEM(KyrSubdArrayMemEdgeP, 100),
    KYR_MEM(KyrSubdArrayMemInt, 5),
    KYR_MEM(KyrSubdArrayMemOccurenceP, 100),
    KYR_MEM(KyrSubdArrayMemVertexP, 100),
    KYR_INLINE(KyrSubdArrayMissingDataP, 10, 100),
    KYR_INLINE(KyrSubdArrayMissingToTrackDataP, 8, 100),
    KYR_INLINE(KyrSubdArrayMultiVolumeP, 8, 100),
    KYR_INLINE(KyrSubdArrayOccurenceP, 10, 1000),
    KYR_INLINE(KyrSubdArrayPCurveP, 8, 100),
    KYR_INLINE(KyrSubdArrayPathP, 10, 100),
    KYR_INLINE(KyrSubdArrayPointOnEdgeCurveP, 10, 100),
    KYR_INLINE(KyrSubdArrayProjectEdgeOnFaceP, 10, 100),
    KYR_INLINE(KyrSubdArrayProjectionDataP, 10, 100),
    KYR_INLINE(KyrSubdArrayReal, 5, 5),
    KYR_INLINE(KyrSubdArraySharedFaceSubdDataP, 10, 100),
    KYR_INLINE(KyrSubdArrayShellGapDataP, 4, 100),
    KYR_INLINE(KyrSubdArraySurfaceP, 8, 100),
    KYR_INLINE(KyrSubdArrayTouchDownDataP, 10, 100),
    KYR_INLINE(KyrSubdArrayVertexGapDataP, 4, 100),
    KYR_INLINE(KyrSubdArrayVertexP, 8, 100),
    KYR_INLINE(KyrSubdArrayVolumeP, 8, 100),
    KYR_INLINE(KyrSubdArrayWireLimitsP, 4, 100),
};

#undef KYR_INLINE
#undef KYR_MEM

class KyrSubdArrayShapeTest : public ::testing::TestWithParam<Shape> {};

// This pins both constants because the tests below count on them: with another inline size, a
// store at index 10 or a list of seven integers might no longer cross into the heap buffer.
TEST_P(KyrSubdArrayShapeTest, Class_HasItsInlineSlotsAndLimit) {
  EXPECT_EQ(GetParam().inlineSlots, GetParam().expectedInline);
  EXPECT_EQ(GetParam().limit, GetParam().expectedLimit);
}

// The class name becomes the test name, so names in the table must be unique and made of letters,
// digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(AllClasses, KyrSubdArrayShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- growth -------------------------------------------------------------------------------

TEST(KyrSubdArrayGrowthTest, StorePastInline_MakesHeapBufferOfCapacityPlusInline) {
  KyrSubdArrayEdgeP edges;
  EXPECT_FALSE(edges.HasHeapBuffer());
  EXPECT_EQ(edges.GetSize(), 10);
  // Index 25 lies beyond what one ordinary step would give, 10 + 10 = 20 slots, so the new size is
  // taken from the index instead: 25 + 10 = 35.
  edges[25] = Fake<KyrSubdEdge>(1);
  EXPECT_EQ(edges.GetCount(), 26);
  EXPECT_TRUE(edges.HasHeapBuffer());
  EXPECT_EQ(edges.GetSize(), 35);
  // The store skips indices 0 to 24, yet they now lie below the count and can be read. They must
  // hold null and not leftover memory.
  for (int i = 0; i < 25; ++i) EXPECT_EQ(edges[i], nullptr) << i;
  EXPECT_EQ(edges[25], Fake<KyrSubdEdge>(1));
}

TEST(KyrSubdArrayGrowthTest, IntFilledOneByOne_GrowsFiveSlotsAtATimeFromTheLimit) {
  KyrSubdArrayInt values;
  std::vector<int> sizes;
  // The size is recorded after each Add, so the list shows the exact element that triggers a step.
  // The sixth element, at index 5, takes the size from 5 to 10, the eleventh to 15, the sixteenth
  // to 20 and the twenty-first to 25.
  for (int i = 0; i <= 20; ++i) {
    values.Add(100 + i);
    sizes.push_back(values.GetSize());
  }
  const std::vector<int> expected = {5,  5,  5,  5,  5,  10, 10, 10, 10, 10, 15,
                                     15, 15, 15, 15, 20, 20, 20, 20, 20, 25};
  EXPECT_EQ(sizes, expected);
  // Reading everything back after four growth steps shows that each one carried the earlier
  // elements over in order.
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(values[i], 100 + i);
}

TEST(KyrSubdArrayGrowthTest, AfterReset_FirstGrowthStartsFromZero) {
  KyrSubdArrayEdgeP fresh, reset;
  // Index 12 is past the ten inline slots, so this array owns a heap buffer before the reset, and
  // the checks below show that the reset gives it up.
  reset[12] = Fake<KyrSubdEdge>(1);
  reset.Reset(0);
  EXPECT_EQ(reset.GetCount(), 0);
  EXPECT_FALSE(reset.HasHeapBuffer());
  EXPECT_EQ(reset.GetDynamicMemoryBytes(), 0u);
  // The same store gives different sizes. The fresh array counts from 10, and 10 + 10 = 20 slots
  // are enough for index 15. The reset one counts from 0, where one step does not reach index 15,
  // so it gets 15 + 10 = 25.
  fresh[15] = nullptr;
  reset[15] = nullptr;
  EXPECT_EQ(fresh.GetSize(), 20);
  EXPECT_EQ(reset.GetSize(), 25);

  // At index 10 the two starting points meet: the fresh array steps from 10 to 20, and the reset
  // one takes index + 10, which is also 20. The difference shows just when the index lies further
  // out, as with 15 above.
  KyrSubdArrayEdgeP fresh10, reset10;
  reset10.Reset();
  fresh10[10] = nullptr;
  reset10[10] = nullptr;
  EXPECT_EQ(fresh10.GetSize(), 20);
  EXPECT_EQ(reset10.GetSize(), 20);
}

TEST(KyrSubdArrayGrowthTest, OccurenceArray_GrowsFromItsSizeAndByItsLimit) {
  struct Case {
    // Each row makes an array of the given size, stores at index first and then at index second,
    // and gives the size expected after each store.
    int size, first, expectedFirst, second, expectedSecond;
  };
  const Case cases[] = {
      {990, 10, 1000, 1000, 2000},  // at the limit: limit + index
      {590, 10, 600, 600, 1200},    // below the limit: capacity + index
      {0, 50, 60, 59, 60},          // index past size + 10: index + 10; then room enough
  };
  for (const Case& c : cases) {
    KyrSubdArrayOccurenceP occurrences(c.size);
    // The size given to the constructor is not yet storage: with 990 asked for, a store at index
    // 10 still leaves the inline block and grows the array, to 990 + 10 = 1000.
    occurrences[c.first] = nullptr;
    EXPECT_EQ(occurrences.GetSize(), c.expectedFirst) << c.size;
    occurrences[c.second] = nullptr;
    EXPECT_EQ(occurrences.GetSize(), c.expectedSecond) << c.size;
    EXPECT_EQ(occurrences.GetCount(), c.second + 1);
  }
  // The same holds for an array with the lower limit of 100: size 40 is only a starting figure,
  // and the first store past the inline slots gives 40 + 10 = 50.
  KyrSubdArrayIntersectionVertexP vertices(40);
  vertices[10] = nullptr;
  EXPECT_EQ(vertices.GetSize(), 50);
}

TEST(KyrSubdArrayGrowthTest, MemoryQueries_FollowTheHeapBuffer) {
  KyrSubdArrayFaceP faces;
  EXPECT_EQ(faces.GetStaticMemoryBytes(), sizeof(KyrSubdArrayFaceP));
  EXPECT_EQ(faces.GetDynamicMemoryBytes(), 0u);
  // Index 10 is the first one outside the inline block. It takes the size to 20, and the dynamic
  // figure counts those 20 slots rather than the 11 elements in use. The estimate is the object
  // itself plus that buffer.
  faces[10] = nullptr;
  EXPECT_EQ(faces.GetDynamicMemoryBytes(), 20 * sizeof(KyrSubdFace*));
  EXPECT_EQ(faces.GetEstimatedMemoryBytes(), sizeof(KyrSubdArrayFaceP) + 20 * sizeof(KyrSubdFace*));
}

TEST(KyrSubdArrayGrowthTest, PointerConversion_GivesTheCurrentStorage) {
  KyrSubdArrayInt values;
  values.Add(7);
  // The conversion hands out the address of whatever storage is current, here the inline block.
  // Growth moves the elements elsewhere, so a pointer taken earlier no longer follows the array
  // and has to be fetched again, as heapData is.
  int* inlineData = values;
  EXPECT_EQ(inlineData[0], 7);
  values[6] = 9;
  int* heapData = values;
  EXPECT_NE(heapData, inlineData);
  EXPECT_EQ(heapData[0], 7);
  EXPECT_EQ(heapData[6], 9);
}

// ---- search and edit ----------------------------------------------------------------------

TEST(KyrSubdArrayEditTest, FindOrAdd_AppendsAndAnswersMinusOneOrFindsWithoutChange) {
  KyrSubdArrayInt values;
  Fill(values, {4, 5, 6});
  // The answer -1 means that the element was absent and has just been appended, not that the call
  // failed. An index of 0 or more means it was already there and the array is unchanged.
  EXPECT_EQ(values.FindOrAdd(7), -1);
  EXPECT_EQ(Values(values), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(values.FindOrAdd(5), 1);
  EXPECT_EQ(Values(values), (std::vector<int>{4, 5, 6, 7}));
}

TEST(KyrSubdArrayEditTest, FindAndFindLast_AnswerFirstAndLastOrMinusOne) {
  KyrSubdArrayBoolean booleans;
  // The value sits at both ends, so a search from the front gives 0 and one from the back gives 2;
  // with a single occurrence the two could not be told apart.
  booleans.Add(KyrSubdBooleanTrue);
  booleans.Add(KyrSubdBooleanFalse);
  booleans.Add(KyrSubdBooleanTrue);
  EXPECT_EQ(booleans.Find(KyrSubdBooleanTrue), 0);
  EXPECT_EQ(booleans.FindLast(KyrSubdBooleanTrue), 2);
  EXPECT_EQ(booleans.Find(KyrSubdBooleanUnset), -1);
  EXPECT_EQ(booleans.FindLast(KyrSubdBooleanUnset), -1);
}

TEST(KyrSubdArrayEditTest, Reorder_RotatesTheFoundElementToTheFront) {
  struct Case {
    const char* name;
    int element;
    int expectedIndex;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"first", 1, 0, {1, 2, 3, 4}},
      {"absent", 9, -1, {1, 2, 3, 4}},
      {"third", 3, 2, {3, 4, 1, 2}},
      {"last", 4, 3, {4, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    KyrSubdArrayInt values;
    Fill(values, {1, 2, 3, 4});
    // The elements before the found one move to the end in their order, so this is a rotation and
    // not a swap: with 3 at index 2, {1, 2, 3, 4} becomes {3, 4, 1, 2}. The returned index is
    // where the element was before the move.
    EXPECT_EQ(values.Reorder(c.element), c.expectedIndex) << c.name;
    EXPECT_EQ(Values(values), c.expected) << c.name;
  }
  // Seven elements go through the heap-only family after several growth steps. Element 6 is at
  // index 5, so 6 and 7 come first and 1 to 5 follow.
  KyrSubdArrayMemInt heap(2);
  Fill(heap, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(heap.Reorder(6), 5);
  EXPECT_EQ(Values(heap), (std::vector<int>{6, 7, 1, 2, 3, 4, 5}));
}

TEST(KyrSubdArrayEditTest, FindAndInsert_ReplacesTheElementByTheItems) {
  KyrSubdArrayInt values;
  Fill(values, {1, 2, 3});
  const int items[] = {7, 8, 9};
  // The found element goes away and the items take its place, so the count changes by the number
  // of items minus one: 3 + 3 - 1 = 5. The answer is the index at which the element was found.
  EXPECT_EQ(values.FindAndInsert(2, items, 3), 1);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 7, 8, 9, 3}));
  EXPECT_EQ(values.FindAndInsert(5, items, 3), -1);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 7, 8, 9, 3}));
  // One item for one element leaves the count at five, so this is a plain replacement at index 3.
  EXPECT_EQ(values.FindAndInsert(9, items, 1), 3);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 7, 8, 7, 3}));
  // Items taken from the array itself survive the growth of its storage.
  EXPECT_EQ(values.FindAndInsert(3, static_cast<int*>(values), 5), 4);
  // The element 3 at index 4 was replaced by the array's own five elements. The count goes from 5
  // to 9, past the five inline slots, so the items have to be read as they were before the storage
  // moved and before index 4 was overwritten.
  EXPECT_EQ(Values(values), (std::vector<int>{1, 7, 8, 7, 1, 7, 8, 7, 3}));
}

TEST(KyrSubdArrayEditTest, FindAndInsert_WithoutItemsIsRefusedUnchanged) {
  KyrSubdArrayInt values;
  Fill(values, {1, 2, 3});
  const int items[] = {7};
  // Both a count of 0 and a null item pointer are errors, even though 2 is present. An empty
  // replacement therefore cannot serve as a removal; Remove does that.
  ExpectArrayError([&] { values.FindAndInsert(2, items, 0); }, "no item");
  ExpectArrayError([&] { values.FindAndInsert(2, nullptr, 1); }, "null items");
  EXPECT_EQ(Values(values), (std::vector<int>{1, 2, 3}));
}

TEST(KyrSubdArrayEditTest, InsertByIndex_ShiftsOrStoresPastTheCount) {
  KyrSubdArrayInt values;
  Fill(values, {1, 2, 3});
  values.InsertByIndex(1, 9);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 9, 2, 3}));
  // Index 4 equals the count, so nothing is shifted and the value is appended. The insert at 0
  // that follows shifts all five elements and needs a sixth slot, so it grows the array as well.
  values.InsertByIndex(4, 8);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 9, 2, 3, 8}));
  values.InsertByIndex(0, 7);
  EXPECT_EQ(Values(values), (std::vector<int>{7, 1, 9, 2, 3, 8}));
  KyrSubdArrayInt sparse;
  // An insert beyond the count behaves like a store there: the array gets count 4 and the skipped
  // entries 0 to 2 are zero.
  sparse.InsertByIndex(3, 5);
  EXPECT_EQ(Values(sparse), (std::vector<int>{0, 0, 0, 5}));
}

TEST(KyrSubdArrayEditTest, RemoveAndRemoveByIndex_MoveTheTailDown) {
  KyrSubdArrayInt values;
  Fill(values, {1, 2, 3, 2});
  // The value 2 occurs twice, at 1 and 3. Only the first goes, and the returned index is the place
  // it had.
  EXPECT_EQ(values.Remove(2), 1);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(values.Remove(5), -1);
  values.RemoveByIndex(2);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 3}));
  values.RemoveByIndex(0);
  EXPECT_EQ(Values(values), (std::vector<int>{3}));
  // With one element left, index 1 is the count itself, one past the last valid index, and is
  // refused.
  ExpectArrayError([&] { values.RemoveByIndex(1); }, "index at count");
  EXPECT_EQ(Values(values), (std::vector<int>{3}));
}

// An occurrence array emptied from near its front (as containers unlink their contents) keeps
// its elements in order, and its capacity and growth stay those of the plain rule afterwards:
// the stores past the end and the edits that follow see the same array as before the removals.
TEST(KyrSubdArrayEditTest, OccurrencesRemovedNearTheFront_KeepOrderAndGrowth) {
  struct Case {
    const char* name;
    // Each index refers to the array as the earlier removals left it, so it must lie below the
    // count at that moment. In the third row 23 is the last element, because one of the 25 is
    // already gone.
    std::vector<int> removedAt;  // indices given to RemoveByIndex, one after the other
    int appended;                // elements stored at the count afterwards
  };
  const Case cases[] = {
      {"front one by one", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 40},
      {"second then front", {1, 1, 0, 2, 0, 1, 3, 0}, 30},
      {"front, back, middle", {0, 23, 0, 11, 0, 0, 15, 5, 0}, 45},
      {"all from the front", std::vector<int>(25, 0), 60},
      {"then none appended", {0, 3, 0}, 0},
  };
  // Distinct fake occurrences: the array only stores and compares them.
  static char pool[128];
  // The loops below use numbers 0 to 24, 30 to 89 and 120. They fit in the 128 bytes and none
  // repeats, so a search can match just one position.
  const auto fake = [](int i) { return reinterpret_cast<KyrSubdOccurence*>(pool + i); };
  for (const Case& c : cases) {
    KyrSubdArrayOccurenceP array;
    // The vector gets the same edits by plain means and serves as the reference for order and
    // count.
    std::vector<KyrSubdOccurence*> model;
    for (int i = 0; i < 25; ++i) {
      array.Add(fake(i));
      model.push_back(fake(i));
    }
    int capacity = array.GetSize();
    for (int k : c.removedAt) {
      array.RemoveByIndex(k);
      model.erase(model.begin() + k);
    }
    // Removing elements must not give storage back, even when the array has been emptied
    // completely.
    EXPECT_EQ(array.GetSize(), capacity) << c.name;
    for (int i = 0; i < c.appended; ++i) {
      const int index = static_cast<int>(model.size());
      // Elements arrive one at a time, so the first index without room equals the capacity and the
      // sum doubles it: from 40, a store at index 40 gives 80. The counts here stay far below the
      // limit of 1000, where the step would change.
      if (index >= capacity) capacity += index;  // the plain rule below the limit
      array.Add(fake(30 + i));
      model.push_back(fake(30 + i));
      EXPECT_EQ(array.GetSize(), capacity) << c.name << " at " << index;
    }
    // The removals of the middle and the front that follow, and the searches, agree too.
    EXPECT_EQ(array.Remove(model.front()), 0) << c.name;
    model.erase(model.begin());
    EXPECT_EQ(array.Find(model[2]), 2) << c.name;
    EXPECT_EQ(array.Reorder(model[2]), 2) << c.name;
    // Reorder is mirrored by a rotation that brings index 2 to the front, which is the same as
    // moving the first two elements to the end.
    std::rotate(model.begin(), model.begin() + 2, model.end());
    array.InsertByIndex(1, fake(120));
    model.insert(model.begin() + 1, fake(120));
    // This stops the test on a mismatch, because the loop below runs to the array's count and
    // would otherwise index past the end of the vector.
    ASSERT_EQ(array.GetCount(), static_cast<int>(model.size())) << c.name;
    // The raw pointer is taken after the last edit and must start at element 0, whatever was
    // removed from the front. Code that walks the storage directly has to see the same sequence as
    // operator[].
    KyrSubdOccurence** data = array;
    for (int i = 0; i < array.GetCount(); ++i) {
      EXPECT_EQ(array[i], model[i]) << c.name << " element " << i;
      EXPECT_EQ(data[i], model[i]) << c.name << " through the pointer, element " << i;
    }
  }
}

TEST(KyrSubdArrayEditTest, RemoveAllFrom_KeepsTheFirstElements) {
  KyrSubdArrayInt values;
  Fill(values, {1, 2, 3});
  values.RemoveAllFrom(1);
  EXPECT_EQ(Values(values), (std::vector<int>{1}));
  values.RemoveAllFrom(0);
  EXPECT_EQ(values.GetCount(), 0);
  // Cutting an empty array at 0 is allowed: the index may equal the count, and only one beyond it
  // is refused, as the misuse tests check.
  values.RemoveAllFrom(0);
  EXPECT_EQ(values.GetCount(), 0);
}

TEST(KyrSubdArrayEditTest, ConcatAndConcatBefore_AppendAndPrepend) {
  KyrSubdArrayInt values, other, empty;
  Fill(values, {1, 2, 3});
  Fill(other, {4, 5, 6});
  EXPECT_EQ(&values.Concat(other), &values);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  values.ConcatBefore(other);
  EXPECT_EQ(Values(values), (std::vector<int>{4, 5, 6, 1, 2, 3, 4, 5, 6}));
  values.RemoveAllFrom(2);
  // Here the source is the array being extended. The number of elements to copy has to be fixed
  // before the first one is appended; a bound that followed the growing count would not be
  // reached.
  values.Concat(values);
  EXPECT_EQ(Values(values), (std::vector<int>{4, 5, 4, 5}));
  // Prepending the array to itself also moves the elements being read, so the source must be kept
  // intact while room is made in front: four elements become eight.
  values.ConcatBefore(values);
  EXPECT_EQ(Values(values), (std::vector<int>{4, 5, 4, 5, 4, 5, 4, 5}));
}

TEST(KyrSubdArrayEditTest, ConcatOfEmpty_ChangesNothing) {
  KyrSubdArrayEdgeP edges, empty;
  edges.Add(Fake<KyrSubdEdge>(1));
  edges.Concat(empty);
  // No heap buffer appears, so joining an empty array does not reserve room in advance.
  edges.ConcatBefore(empty);
  EXPECT_EQ(edges.GetCount(), 1);
  EXPECT_FALSE(edges.HasHeapBuffer());
  KyrSubdArrayEdgeP none;
  none.Concat(empty);
  EXPECT_EQ(none.GetCount(), 0);
}

int CompareInts(const void* a, const void* b) {
  const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  // The two comparisons give -1, 0 or 1: for 3 and 5 it is 0 - 1 = -1. Subtracting the values
  // directly could overflow for integers far apart.
  return (x > y) - (x < y);
}

TEST(KyrSubdArrayEditTest, Sort_OrdersTheCountElements) {
  KyrSubdArrayInt values;
  // Seven elements lie in a buffer with spare slots after them. The sort has to cover the count
  // and not the size, or values from unused slots would be mixed in.
  Fill(values, {5, 3, 9, 1, 7, 2, 8});
  values.Sort(&CompareInts);
  EXPECT_EQ(Values(values), (std::vector<int>{1, 2, 3, 5, 7, 8, 9}));
  KyrSubdArrayMemInt heap;
  heap.Sort(&CompareInts);  // no buffer: nothing to sort
  EXPECT_EQ(heap.GetCount(), 0);
}

TEST(KyrSubdArrayEditTest, ContainsBoundingFace_SearchesTheInnerArrays) {
  KyrSubdArrayBoundingFaceP first, second;
  first.Add(Fake<KyrSubdBoundingFace>(1));
  second.Add(Fake<KyrSubdBoundingFace>(2));
  second.Add(Fake<KyrSubdBoundingFace>(3));
  KyrSubdArrayArrayBoundingFaceP arrays;
  EXPECT_FALSE(arrays.ContainsBoundingFace(Fake<KyrSubdBoundingFace>(1)));
  arrays.Add(&first);
  arrays.Add(&second);
  EXPECT_TRUE(arrays.ContainsBoundingFace(Fake<KyrSubdBoundingFace>(3)));
  EXPECT_FALSE(arrays.ContainsBoundingFace(Fake<KyrSubdBoundingFace>(4)));
  // The null entry now stands between the two inner arrays. Face 1 is found in the first one
  // before the null is reached, while the search for face 3 has to pass it and raises the error.
  // The outcome thus depends on the order of the inner arrays.
  arrays.InsertByIndex(1, nullptr);
  EXPECT_TRUE(arrays.ContainsBoundingFace(Fake<KyrSubdBoundingFace>(1)));
  ExpectEngineError([&] { arrays.ContainsBoundingFace(Fake<KyrSubdBoundingFace>(3)); }, 0x2000d,
                    "null inner array");
}

// ---- misuse -------------------------------------------------------------------------------

TEST(KyrSubdArrayMisuseTest, OutOfRangeIndices_RaiseTheArrayErrorUnchanged) {
  KyrSubdArrayEdgeP edges;
  edges.Add(Fake<KyrSubdEdge>(1));
  // Through this const reference operator[] refuses index 1. Through edges itself the same index
  // would be a valid store that extends the array, so the read checks need the reference.
  const KyrSubdArrayEdgeP& read = edges;
  ExpectArrayError([&] { (void)read[1]; }, "read at count");
  ExpectArrayError([&] { (void)read[-1]; }, "read at -1");
  ExpectArrayError([&] { edges[-1] = nullptr; }, "store at -1");
  ExpectArrayError([&] { edges.InsertByIndex(-1, nullptr); }, "insert at -1");
  ExpectArrayError([&] { edges.RemoveAllFrom(2); }, "remove from past the count");
  ExpectArrayError([&] { edges.RemoveAllFrom(-1); }, "remove from -1");
  ExpectArrayError([] { KyrSubdArrayEdgeP bad(-1); }, "negative size");
  // After the refused calls the count, the element and the storage are as before: each index is
  // checked before anything is moved or allocated.
  EXPECT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], Fake<KyrSubdEdge>(1));
  EXPECT_FALSE(edges.HasHeapBuffer());

  KyrSubdArrayMemInt heap;
  heap.Add(1);
  const KyrSubdArrayMemInt& readHeap = heap;
  ExpectArrayError([&] { (void)readHeap[1]; }, "mem read at count");
  ExpectArrayError([&] { heap[-1] = 0; }, "mem store at -1");
  ExpectArrayError([&] { heap.InsertByIndex(-2, 0); }, "mem insert at -2");
  ExpectArrayError([&] { heap.RemoveAllFrom(3); }, "mem remove from past the count");
  EXPECT_EQ(Values(heap), (std::vector<int>{1}));
  KyrSubdArrayMemInt emptyHeap;
  // Without a buffer and with count 0, index 1 is still past the count, so the empty array gets no
  // special treatment here.
  ExpectArrayError([&] { emptyHeap.RemoveAllFrom(1); }, "mem remove from on empty");
}

TEST(KyrSubdArrayMisuseTest, Copies_RaiseTheirClassError) {
  KyrSubdArrayFaceP faces, otherFaces;
  faces.Add(Fake<KyrSubdFace>(1));
  // Copying compiles but raises at run time, so passing such an array by value shows up when the
  // call is made, not in the build.
  ExpectArrayError([&] { KyrSubdArrayFaceP copy(faces); }, "copy of a face array");
  ExpectArrayError([&] { otherFaces = faces; }, "assignment of a face array");
  EXPECT_EQ(otherFaces.GetCount(), 0);

  KyrSubdArrayOccurenceP occurrences, otherOccurrences;
  // The occurrence and intersection-vertex arrays refuse copies too, but with the engine error and
  // code 0x20002. A caller that catches the array error alone would miss it.
  ExpectEngineError([&] { KyrSubdArrayOccurenceP copy(occurrences); }, 0x20002,
                    "copy of an occurrence array");
  ExpectEngineError([&] { otherOccurrences = occurrences; }, 0x20002,
                    "assignment of an occurrence array");
  KyrSubdArrayIntersectionVertexP vertices;
  ExpectEngineError([&] { KyrSubdArrayIntersectionVertexP copy(vertices); }, 0x20002,
                    "copy of an intersection-vertex array");
}

// ---- heap-only arrays ---------------------------------------------------------------------

TEST(KyrSubdArrayMemTest, Copy_IsDeepAndAssignmentChangesNothing) {
  KyrSubdArrayMemInt source(3);
  Fill(source, {1, 2, 3, 4});
  KyrSubdArrayMemInt copy(source);
  EXPECT_EQ(copy.GetSize(), source.GetSize());
  EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3, 4}));
  // Different addresses show that the copy has a buffer of its own; the write through the copy
  // below then leaves the source alone.
  EXPECT_NE(static_cast<int*>(copy), static_cast<int*>(source));
  copy[0] = 9;
  EXPECT_EQ(source[0], 1);

  KyrSubdArrayMemInt target(2);
  target.Add(7);
  // Unlike the copy constructor, assignment copies nothing: target keeps its one element and its
  // size of 2, and no error is raised. Code that needs the contents has to use the copy
  // constructor or add the elements.
  target = source;
  EXPECT_EQ(Values(target), (std::vector<int>{7}));
  EXPECT_EQ(target.GetSize(), 2);

  // The buffer is made at the first store, so an array that was only given a size has none. Its
  // copy takes over the size of 6 and has no buffer either.
  KyrSubdArrayMemInt withoutBuffer(6);
  KyrSubdArrayMemInt copyWithoutBuffer(withoutBuffer);
  EXPECT_EQ(copyWithoutBuffer.GetSize(), 6);
  EXPECT_EQ(static_cast<int*>(copyWithoutBuffer), nullptr);
}

TEST(KyrSubdArrayMemTest, Growth_FollowsCapacityCountAndLimit) {
  KyrSubdArrayMemInt values(2);
  EXPECT_EQ(static_cast<int*>(values), nullptr);
  EXPECT_EQ(values.GetSize(), 2);
  std::vector<int> sizes;
  for (int i = 0; i < 10; ++i) {
    values.Add(i);
    sizes.push_back(values.GetSize());
  }
  // 2, then count + capacity while the count is below 5, then count + 5.
  EXPECT_EQ(sizes, (std::vector<int>{2, 2, 4, 4, 8, 8, 8, 8, 13, 13}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(values[i], i);

  KyrSubdArrayMemEdgeP edges(10);
  // The step depends on the index stored at. Below the limit of 100 the capacity is added to it,
  // 15 + 10 = 25. At 150 the limit is added instead, 150 + 100 = 250, although the capacity is
  // only 25 at that point.
  edges[15] = Fake<KyrSubdEdge>(1);
  EXPECT_EQ(edges.GetSize(), 25);
  edges[150] = Fake<KyrSubdEdge>(2);
  EXPECT_EQ(edges.GetSize(), 250);
  EXPECT_EQ(edges.GetCount(), 151);
  EXPECT_EQ(edges[15], Fake<KyrSubdEdge>(1));
  EXPECT_EQ(edges[14], nullptr);
}

TEST(KyrSubdArrayMemTest, CapacityZero_GivesRoomForTheElementStored) {
  KyrSubdArrayMemInt stored(0);
  // With capacity 0 the usual sum of index and capacity is 3, which has no slot for index 3. The
  // growth has to give at least index + 1 slots, and the test asks for just that minimum, not for
  // an exact size.
  stored[3] = 7;
  EXPECT_GE(stored.GetSize(), 4);
  EXPECT_EQ(Values(stored), (std::vector<int>{0, 0, 0, 7}));
  stored[0] = 5;
  EXPECT_EQ(stored[0], 5);

  KyrSubdArrayMemVertexP added(0);
  for (int i = 0; i < 3; ++i) added.Add(Fake<KyrSubdVertex>(i));
  EXPECT_EQ(added.GetCount(), 3);
  EXPECT_GE(added.GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(added[i], Fake<KyrSubdVertex>(i));

  KyrSubdArrayMemOccurenceP zeroIndex(0);
  // This is the smallest case: index 0 plus capacity 0 would ask for no slots at all, yet one is
  // needed.
  zeroIndex[0] = nullptr;
  EXPECT_EQ(zeroIndex.GetCount(), 1);
  EXPECT_GE(zeroIndex.GetSize(), 1);
}

TEST(KyrSubdArrayMemTest, WithoutBuffer_SearchesAnswerMinusOne) {
  KyrSubdArrayMemEdgeP edges(4);
  // Null is also what unused slots are filled with, so the search has to go by the count of 0 and
  // not by slot contents.
  EXPECT_EQ(edges.Find(nullptr), -1);
  EXPECT_EQ(edges.Remove(nullptr), -1);
  EXPECT_EQ(edges.Reorder(nullptr), -1);
  // With no buffer this removal is quietly ignored, whereas the inline integer array above raises
  // the array error for an index at its count.
  edges.RemoveByIndex(0);
  EXPECT_EQ(edges.GetCount(), 0);
  EXPECT_EQ(edges.FindOrAdd(Fake<KyrSubdEdge>(1)), -1);
  EXPECT_EQ(edges.Find(Fake<KyrSubdEdge>(1)), 0);
  edges.Reset();
  EXPECT_EQ(edges.GetSize(), 0);
  EXPECT_EQ(edges.GetCount(), 0);
  EXPECT_EQ(edges.GetDynamicMemoryBytes(), 0u);
}

// ---- pools --------------------------------------------------------------------------------

TEST(KyrSubdArrayPoolTest, Arrays_ComeFromTheirClassPool) {
  const char* name = "KyrSubdArrayBoundingFaceP";
  // The live number is compared as a difference, since other arrays of the class may exist at the
  // time.
  const long live = KyrOrxPoolStats::Live(name);
  auto* faces = new KyrSubdArrayBoundingFaceP(3);
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live(name), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family(name), "kyrorxPoolTOPO");
  EXPECT_EQ(KyrOrxPoolStats::BlockCount(name), 100);
  delete faces;
  EXPECT_EQ(KyrOrxPoolStats::Live(name), live);

  KyrOrxPoolStats::FailNextAllocations(1);
  // The forced failure makes the class's operator new return null and not throw, so the new
  // expression yields null and no constructor runs. Callers must test the result. One failure was
  // asked for, and the set created next is allocated normally.
  EXPECT_EQ(new KyrSubdArrayMemInt(2), nullptr);

  const long barsLive = KyrOrxPoolStats::Live("KyrSubdSet3DBarP");
  auto* bars = new KyrSubdSet3DBarP(8);
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdSet3DBarP"), "kyrorxPoolTOPO");
  // Insert answers 1 for a new element and 0 for one already present, and the size stays at 1.
  EXPECT_EQ(bars->Insert(Fake<KyrSubd3DBar>(1)), 1);
  EXPECT_EQ(bars->Insert(Fake<KyrSubd3DBar>(1)), 0);
  EXPECT_EQ(bars->Size(), 1);
  delete bars;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdSet3DBarP"), barsLive);
  KyrSubdSetBarP plain;
  EXPECT_EQ(plain.Insert(Fake<KyrSubdBar>(2)), 1);
  EXPECT_EQ(plain.Locate(Fake<KyrSubdBar>(2)), Fake<KyrSubdBar>(2));
}

// ---- non-zero query of an integer array ---------------------------------------------------

struct NonZeroCase {
  const char* name;
  std::vector<int> values;
  bool expected;
};

void PrintTo(const NonZeroCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdArrayIntHasNonZeroTest : public ::testing::TestWithParam<NonZeroCase> {};

// The query must look at every entry, the ones past the inline slots included, and leave the
// array as it found it.
TEST_P(KyrSubdArrayIntHasNonZeroTest, AnswersWhetherAnEntryIsNonZero) {
  KyrSubdArrayInt values;
  for (int v : GetParam().values) values.Add(v);
  EXPECT_EQ(KyrSubdArrayIntHasNonZero(values), GetParam().expected);
  // The entries are compared after the query, so an implementation that reached them through the
  // extending operator[] and lengthened the array would fail here.
  EXPECT_EQ(Values(values), GetParam().values);
}

// The cases with eight entries go past the five inline slots. In one the only non-zero value is at
// index 7, so a scan that stopped at the inline block would answer false. The negative case rules
// out a test for values above zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdArrayIntHasNonZeroTest,
    ::testing::Values(NonZeroCase{"Empty", {}, false}, NonZeroCase{"AllZero", {0, 0, 0}, false},
                      NonZeroCase{"FirstEntry", {3, 0, 0}, true},
                      NonZeroCase{"Negative", {0, -1}, true},
                      NonZeroCase{"OnlyPastTheInlineSlots", {0, 0, 0, 0, 0, 0, 0, 1}, true},
                      NonZeroCase{"ZerosPastTheInlineSlots", {0, 0, 0, 0, 0, 0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
