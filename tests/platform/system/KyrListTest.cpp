// The generated header comes first so that it is compiled on its own.
#include "KyrListTypes.h"
// Then what the tests use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "KyrListPtrOf.h"
#include "KyrListValOf.h"
#include "KyrRawColl.h"
#include "KyrString.h"

namespace {

// EXPECT_DEATH searches the error output of the dying process for these texts, read as regular
// expressions. The lists and the raw collections share them.
constexpr const char* kOutOfRange = "AssertionFailed:iPos > 0 && iPos <= _Size";
// The plus sign is escaped because a bare one would mean repetition in a regular expression.
constexpr const char* kInsertOutOfRange = "AssertionFailed:iPos >= 1 && iPos <= _Size\\+1";
constexpr const char* kSwapOutOfRange =
    "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size";

// ---------------------------------------------------------------------------------------------
// Generated typedefs.

TEST(KyrListTypes, SpecialNames_MapToTheirTemplates) {
  // These checks are made at compile time; a wrong typedef stops the build, and running the test
  // adds nothing.
  static_assert(std::is_same_v<KyrListPtr, KyrListPtrOf<void>>);
  static_assert(std::is_same_v<KyrListPtrOrxVoid, KyrListPtrOf<void>>);
  static_assert(std::is_same_v<KyrListPtrOrxVoidP, KyrListPtrOf<void*>>);
  static_assert(std::is_same_v<KyrListValShort, KyrListValOf<short>>);
  static_assert(std::is_same_v<KyrListPtrKyrFace, KyrListPtrOf<KyrFace>>);
  static_assert(std::is_same_v<KyrListPtrListPOfKyrFace, KyrListPtrOf<KyrListPtrKyrFace>>);
  static_assert(std::is_same_v<KyrListPtrKyrListPtrKyrVqCell, KyrListPtrOf<KyrListPtrKyrVqCell>>);
  static_assert(std::is_same_v<KyrListPtrListPtrDisco3DAssocSkinBoolori,
                               KyrListPtrOf<KyrListPtrDisco3DAssocSkinBoolori>>);
  // The inner list of a nested name is defined even when the list file does not name it.
  static_assert(std::is_same_v<KyrListPtrListPOfKyrGMLiveDraftPiece,
                               KyrListPtrOf<KyrListPtrKyrGMLiveDraftPiece>>);
  static_assert(std::is_same_v<KyrListValKyrString, KyrListValOf<KyrString>>);
}

TEST(KyrListTypes, ListsOfIncompleteAndNestedTypes_Work) {
  // Pointer lists of a class that is only declared.
  KyrListPtrKyrFace faces;
  // Null is an ordinary entry here, and storing or finding it needs no definition of KyrFace.
  faces.Append(nullptr);
  EXPECT_EQ(faces.Locate(nullptr), 1);

  KyrListPtrKyrFace first, second;
  KyrListPtrListPOfKyrFace nested;
  nested.Append(&first);
  nested.Append(&second);
  // The outer list holds the address of second, not a copy, so the append shows in second.Size()
  // below.
  nested[2]->Append(nullptr);
  EXPECT_EQ(nested.Locate(&second), 2);
  EXPECT_EQ(second.Size(), 1);

  int a = 0;
  void* slot = &a;
  KyrListPtrOrxVoidP slots;
  // The element type is void*, so an entry is a void**: reading through slots[1] gives slot, which
  // holds the address of a.
  slots.Append(&slot);
  EXPECT_EQ(*slots[1], &a);

  KyrListValShort shorts;
  shorts.Append(short{7});
  EXPECT_EQ(shorts[1], 7);

  KyrListValKyrString names;
  names.Append("edge");
  EXPECT_EQ(names.Locate("edge"), 1);
}

// ---------------------------------------------------------------------------------------------
// Behaviour shared by the pointer and the value lists. A list is built from small integer keys;
// each traits class turns a key into an element of its list and back.

struct Item {
  int key;
};

// Elements are addresses in a pool, so one key gives the same pointer each time, as Locate and
// RemoveDuplicates need to find a match.
struct PtrListTraits {
  using List = KyrListPtrOf<Item>;
  using Element = Item*;
  // Item i has key i, which limits the keys of a test to 0 through 63.
  Item pool[64];
  PtrListTraits() {
    for (int i = 0; i < 64; ++i) pool[i].key = i;
  }
  Element Make(int key) { return &pool[key]; }
  static int Key(const Item* e) { return e->key; }
  // Orders by tens only, so that keys 10..19 compare equal.
  static int ByTens(Item* a, Item* b) { return a->key / 10 - b->key / 10; }
  // Says "before" for both (a, b) and (b, a), which no real order can satisfy.
  static int AlwaysBefore(Item*, Item*) { return -1; }
  static void Sort(List& list, bool consistent) {
    list.QuickSort(consistent ? &ByTens : &AlwaysBefore);
  }
};

// Each call of Make builds a new string, so entries of this list match by value, where those of
// the pointer list match by address.
struct ValListTraits {
  using List = KyrListValOf<std::string>;
  using Element = std::string;
  Element Make(int key) { return std::to_string(key); }
  static int Key(const std::string& e) { return std::stoi(e); }
  // The comparison function of a value list gets pointers to the values, so both kinds of list
  // pass two pointers to it.
  static int ByTens(const std::string* a, const std::string* b) {
    return Key(*a) / 10 - Key(*b) / 10;
  }
  static int AlwaysBefore(const std::string*, const std::string*) { return -1; }
  static void Sort(List& list, bool consistent) {
    list.QuickSort(consistent ? &ByTens : &AlwaysBefore);
  }
};

// Deriving from the traits makes the pool part of the fixture, so the pointers stored in a list
// stay valid for the whole test. Members that depend on Traits must be reached through this->.
template <class Traits>
class KyrListCommon : public ::testing::Test, protected Traits {
 protected:
  using List = typename Traits::List;

  List Build(std::vector<int> keys) {
    List list;
    for (int key : keys) list.Append(this->Make(key));
    return list;
  }
  // Reads the list by iteration and not by position, so the checks on order don't depend on
  // operator[].
  static std::vector<int> Keys(const List& list) {
    std::vector<int> keys;
    for (const auto& e : list) keys.push_back(Traits::Key(e));
    return keys;
  }
};

using ListKinds = ::testing::Types<PtrListTraits, ValListTraits>;
class ListKindNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, PtrListTraits> ? "Ptr" : "Val";
  }
};
TYPED_TEST_SUITE(KyrListCommon, ListKinds, ListKindNames);

TYPED_TEST(KyrListCommon, InsertAt_CountsFromOneAndAppendsAtSizePlusOne) {
  auto list = this->Build({});
  list.InsertAt(1, this->Make(2));  // empty list: 1 = Size() + 1
  list.InsertAt(1, this->Make(0));  // before everything
  list.InsertAt(2, this->Make(1));  // in the middle
  list.InsertAt(4, this->Make(3));  // Size() + 1 appends
  EXPECT_EQ(this->Keys(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.Size(), 4);
  EXPECT_EQ(TypeParam::Key(list[1]), 0);
  EXPECT_EQ(TypeParam::Key(list[4]), 3);
  const auto& constList = list;
  EXPECT_EQ(TypeParam::Key(constList[2]), 1);
}

TYPED_TEST(KyrListCommon, Locate_FindsFirstAtOrAfterFrom_ZeroWhenAbsent) {
  const auto list = this->Build({5, 6, 5, 7});
  EXPECT_EQ(list.Locate(this->Make(5)), 1);
  // The search starts at position 2 and so skips the 5 at position 1; the answer still counts from
  // the start of the list.
  EXPECT_EQ(list.Locate(this->Make(5), 2), 3);
  EXPECT_EQ(list.Locate(this->Make(5), 3), 3);
  EXPECT_EQ(list.Locate(this->Make(5), 4), 0);
  // Position 5 is past the last entry, yet Locate answers 0 where operator[] would end in the
  // fatal error.
  EXPECT_EQ(list.Locate(this->Make(7), 5), 0);
  EXPECT_EQ(list.Locate(this->Make(6), 0), 2);  // from below 1 searches from the start
  EXPECT_EQ(list.Locate(this->Make(9)), 0);
}

TYPED_TEST(KyrListCommon, RemoveValue_RemovesFirstAndAnswersItsPosition) {
  auto list = this->Build({5, 6, 5});
  EXPECT_EQ(list.RemoveValue(this->Make(5)), 1);
  EXPECT_EQ(this->Keys(list), (std::vector<int>{6, 5}));
  // The first removal moved the second 5 from position 3 to position 2.
  EXPECT_EQ(list.RemoveValue(this->Make(5)), 2);
  EXPECT_EQ(list.RemoveValue(this->Make(5)), 0);
  EXPECT_EQ(this->Keys(list), (std::vector<int>{6}));
}

TYPED_TEST(KyrListCommon, RemoveDuplicates_KeepsFirstOccurrencesInOrder) {
  struct Row {
    const char* name;
    std::vector<int> input, kept, removed;
  };
  // In "a b a a b" the kept 1 first gives up its copies at positions 3 and 4, then the kept 2
  // gives up the one at 5: 1, 1, 2 are removed and 1, 2 remain.
  const Row rows[] = {
      {"empty", {}, {}, {}},
      {"no duplicate", {3, 1, 2}, {3, 1, 2}, {}},
      {"a b a a b", {1, 2, 1, 1, 2}, {1, 2}, {1, 1, 2}},
      {"a b a c b", {1, 2, 1, 3, 2}, {1, 2, 3}, {1, 2}},
      // Removed entries come grouped by the kept entry they copy, not in list order.
      {"a b b a", {1, 2, 2, 1}, {1, 2}, {1, 2}},
      {"all equal", {4, 4, 4}, {4}, {4, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto list = this->Build(row.input);
    // The 9 is there beforehand to show that removed entries are appended to the output list and
    // don't replace its content.
    auto removed = this->Build({9});
    EXPECT_EQ(list.RemoveDuplicates(&removed), static_cast<int>(row.removed.size()));
    EXPECT_EQ(this->Keys(list), row.kept);
    std::vector<int> expectedRemoved{9};
    expectedRemoved.insert(expectedRemoved.end(), row.removed.begin(), row.removed.end());
    EXPECT_EQ(this->Keys(removed), expectedRemoved);

    // Without an output list the count and the kept entries must be the same.
    auto again = this->Build(row.input);
    EXPECT_EQ(again.RemoveDuplicates(), static_cast<int>(row.removed.size()));
    EXPECT_EQ(this->Keys(again), row.kept);
  }
}

TYPED_TEST(KyrListCommon, QuickSort_IsStableForEqualKeys) {
  // Four keys fall in the tens group, 12, 17, 14 and 10, and must come out in just that order
  // although the function calls them equal.
  auto list = this->Build({25, 12, 31, 3, 17, 20, 1, 14, 38, 10, 22});
  TypeParam::Sort(list, true);
  // Sorted by tens; within a ten the original order stays.
  EXPECT_EQ(this->Keys(list), (std::vector<int>{3, 1, 12, 17, 14, 10, 25, 20, 22, 31, 38}));
}

TYPED_TEST(KyrListCommon, QuickSort_InconsistentFunctionStillPermutesTheSameWay) {
  std::vector<int> keys;
  // 17 and 37 have no common factor, so the keys are 0 to 36 once each in a scattered order: 0,
  // 17, 34, 14 and so on.
  for (int i = 0; i < 37; ++i) keys.push_back((i * 17) % 37);
  auto list = this->Build(keys);
  auto twin = this->Build(keys);
  TypeParam::Sort(list, false);
  TypeParam::Sort(twin, false);
  // Even with contradictory answers the result may depend only on the input and the function, so
  // two equal lists must end up equal.
  EXPECT_EQ(this->Keys(list), this->Keys(twin));
  // Sorting both sides removes the order from the comparison; what remains shows that no entry was
  // lost or doubled.
  std::vector<int> sorted = this->Keys(list);
  std::sort(sorted.begin(), sorted.end());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(sorted, keys);
}

TYPED_TEST(KyrListCommon, EditingMembers_ChangeTheRightPositions) {
  auto list = this->Build({0, 1, 2, 3, 4});
  list.RemovePosition(1);
  // The first removal shifted the rest down and left {1, 2, 3, 4}, so Size() is 4 here and names
  // the last entry.
  list.RemovePosition(list.Size());
  EXPECT_EQ(this->Keys(list), (std::vector<int>{1, 2, 3}));
  list.Replace(2, this->Make(7));
  EXPECT_EQ(this->Keys(list), (std::vector<int>{1, 7, 3}));
  list.Swap(1, 3);
  // Swapping a position with itself is allowed and changes nothing.
  list.Swap(2, 2);
  EXPECT_EQ(this->Keys(list), (std::vector<int>{3, 7, 1}));
  list.Reverse();
  EXPECT_EQ(this->Keys(list), (std::vector<int>{1, 7, 3}));
  // The non-const operator[] gives a reference, so assigning to it replaces the entry in the list.
  list[1] = this->Make(8);
  EXPECT_EQ(this->Keys(list), (std::vector<int>{8, 7, 3}));
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0);
  list.InsertAt(1, this->Make(5));
  EXPECT_EQ(this->Keys(list), (std::vector<int>{5}));
}

TYPED_TEST(KyrListCommon, AppendList_AddsInOrderAndDoublesItself) {
  auto list = this->Build({1, 2});
  list.Append(this->Build({3}));
  list.Append(this->Build({}));
  EXPECT_EQ(this->Keys(list), (std::vector<int>{1, 2, 3}));
  // The argument grows while it is being read. Only the three entries present at the start may be
  // added; a loop up to the current size would never end.
  list.Append(list);
  EXPECT_EQ(this->Keys(list), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TYPED_TEST(KyrListCommon, CopyMoveAndEquality_FollowTheEntries) {
  const auto original = this->Build({1, 2, 3});
  auto copy = original;
  EXPECT_TRUE(copy == original);
  // Changes the copy's own slots. In the pointer list both lists still point to the same items,
  // but their orders are independent.
  copy.Swap(1, 2);
  EXPECT_FALSE(copy == original);
  EXPECT_TRUE(copy != original);
  EXPECT_EQ(this->Keys(original), (std::vector<int>{1, 2, 3}));
  auto moved = std::move(copy);
  EXPECT_EQ(this->Keys(moved), (std::vector<int>{2, 1, 3}));
  // A list that is only the beginning of another is not equal to it.
  EXPECT_FALSE(this->Build({1, 2}) == this->Build({1, 2, 3}));
  // The number is room, not size: the list starts empty and equals any other empty list, because
  // equality ignores room.
  typename TestFixture::List reserved(100);
  EXPECT_EQ(reserved.Size(), 0);
  EXPECT_TRUE(reserved == this->Build({}));
}

// Every out-of-range position ends in the fatal error.
template <class Traits>
class KyrListDeathTest : public KyrListCommon<Traits> {};
// Googletest runs suites whose names end in DeathTest ahead of the others.
TYPED_TEST_SUITE(KyrListDeathTest, ListKinds, ListKindNames);

// EXPECT_DEATH runs its statement in a child process, so the list here keeps its three entries
// from one check to the next.
TYPED_TEST(KyrListDeathTest, OutOfRangePositions_EndInFatalError) {
  auto list = this->Build({1, 2, 3});
  const auto& constList = list;
  auto e = this->Make(4);
  EXPECT_DEATH(list[0], kOutOfRange);
  EXPECT_DEATH(list[4], kOutOfRange);
  EXPECT_DEATH(constList[-1], kOutOfRange);
  EXPECT_DEATH(constList[4], kOutOfRange);
  EXPECT_DEATH(list.InsertAt(0, e), kInsertOutOfRange);
  // Inserting allows one position more than the other members: with three entries 4 would append,
  // and 5 is the first one refused.
  EXPECT_DEATH(list.InsertAt(5, e), kInsertOutOfRange);
  EXPECT_DEATH(list.RemovePosition(0), kOutOfRange);
  EXPECT_DEATH(list.RemovePosition(4), kOutOfRange);
  EXPECT_DEATH(list.Replace(4, e), kOutOfRange);
  EXPECT_DEATH(list.Swap(0, 1), kSwapOutOfRange);
  // One valid position is not enough; the check covers both, and the message names both.
  EXPECT_DEATH(list.Swap(1, 4), kSwapOutOfRange);
  auto empty = this->Build({});
  EXPECT_DEATH(empty[1], kOutOfRange);
}

// ---------------------------------------------------------------------------------------------
// Value lists own their values: an entry passed back to the list that holds it stays valid even
// when the list grows.

TEST(KyrListValOf, InsertingOwnEntry_CopiesBeforeGrowing) {
  // Room for one entry makes the list grow early, while its own entries are being passed back to
  // it.
  KyrListValOf<std::string> list(1);
  // Forty characters don't fit in the small-string buffer of the usual standard libraries, so a
  // reference left behind by growth would read freed memory instead of appearing to work.
  list.Append(std::string(40, 'a'));
  for (int i = 0; i < 6; ++i) {
    // The argument refers into the list's own storage, which the insertion may move and whose
    // entries it shifts. The value must be taken before either happens. One entry plus six rounds
    // of two gives 13.
    list.InsertAt(1, list[list.Size()]);
    list.Append(list[1]);
  }
  ASSERT_EQ(list.Size(), 13);
  for (const std::string& s : list) EXPECT_EQ(s, std::string(40, 'a'));
}

TEST(KyrListPtrOf, VoidList_HoldsNullsAndLocatesThem) {
  int a = 0, b = 0;
  KyrListPtr list;
  list.Append(&a);
  list.Append(nullptr);
  list.Append(&b);
  list.Append(nullptr);
  EXPECT_EQ(list.Locate(nullptr), 2);
  EXPECT_EQ(list.Locate(nullptr, 3), 4);
  // The null at position 4 counts as a copy of the one at 2, which leaves &a, null, &b.
  EXPECT_EQ(list.RemoveDuplicates(), 1);
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list[3], &b);
}

// ---------------------------------------------------------------------------------------------
// Raw collections.

template <class Coll>
class KyrRawCollCommon : public ::testing::Test {
 protected:
  // Distinct values of the collection's element type.
  static auto Value(int i) {
    // The branches return different types; if constexpr keeps just one of them for each
    // collection, so auto has a single type to deduce.
    if constexpr (std::is_same_v<Coll, KyrRawCollPV>) {
      // Only the addresses serve as values. The array must be static for them to be the same on
      // every call, and i must stay below 16.
      static char storage[16];
      return static_cast<void*>(&storage[i]);
    } else if constexpr (std::is_same_v<Coll, KyrRawCollint>) {
      return i * 3;
    } else if constexpr (std::is_same_v<Coll, KyrRawCollfloat>) {
      return 0.5f * static_cast<float>(i);
    } else {
      // The same i gives the same double each time, so comparing for exact equality works although
      // 0.1 is not exact in binary.
      return 0.1 * i;
    }
  }
};
using RawColls = ::testing::Types<KyrRawCollint, KyrRawCollfloat, KyrRawColldouble, KyrRawCollPV>;
TYPED_TEST_SUITE(KyrRawCollCommon, RawColls);

TYPED_TEST(KyrRawCollCommon, Members_CountFromOne) {
  // The 4 adds no entries: four appends and two insertions give a size of 6 below.
  TypeParam coll(4);
  for (int i = 0; i < 4; ++i) coll.Append(this->Value(i));
  coll.InsertAt(5, this->Value(1));  // Size() + 1 appends
  coll.InsertAt(1, this->Value(5));
  ASSERT_EQ(coll.Size(), 6);  // 5 0 1 2 3 1
  EXPECT_EQ(coll[1], this->Value(5));
  EXPECT_EQ(coll.Locate(this->Value(1)), 3);
  // Starting at 4 skips the match at position 3 and finds the appended one at 6.
  EXPECT_EQ(coll.Locate(this->Value(1), 4), 6);
  EXPECT_EQ(coll.Locate(this->Value(7)), 0);
  coll.Set(2, this->Value(6));  // 5 6 1 2 3 1
  EXPECT_EQ(coll[2], this->Value(6));
  EXPECT_EQ(coll.RemoveValue(this->Value(1)), 3);  // 5 6 2 3 1
  EXPECT_EQ(coll.RemoveValue(this->Value(7)), 0);
  coll.RemovePosition(1);  // 6 2 3 1
  ASSERT_EQ(coll.Size(), 4);
  const TypeParam& constColl = coll;
  EXPECT_EQ(constColl[1], this->Value(6));
  EXPECT_EQ(constColl[4], this->Value(1));
  coll[4] = this->Value(0);
  EXPECT_EQ(coll.Locate(this->Value(0)), 4);
  coll.RemoveAll();
  EXPECT_EQ(coll.Size(), 0);
}

template <class Coll>
class KyrRawCollDeathTest : public KyrRawCollCommon<Coll> {};
TYPED_TEST_SUITE(KyrRawCollDeathTest, RawColls);

TYPED_TEST(KyrRawCollDeathTest, OutOfRangePositions_EndInFatalError) {
  TypeParam coll;
  coll.Append(this->Value(1));
  const TypeParam& constColl = coll;
  EXPECT_DEATH(coll[0], kOutOfRange);
  EXPECT_DEATH(constColl[2], kOutOfRange);
  EXPECT_DEATH(coll.Set(2, this->Value(1)), kOutOfRange);
  // With one entry, position 2 would still append, so 3 is the first position refused above the
  // range.
  EXPECT_DEATH(coll.InsertAt(3, this->Value(1)), kInsertOutOfRange);
  EXPECT_DEATH(coll.InsertAt(0, this->Value(1)), kInsertOutOfRange);
  EXPECT_DEATH(coll.RemovePosition(2), kOutOfRange);
}

}  // namespace
