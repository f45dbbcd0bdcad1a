// The set-like members of the typed pointer lists: construction from an array, removal of the
// entries of another list, occurrence counts, copying out, intersection, comparison and the
// sort through the C library.

#include <gtest/gtest.h>

#include <vector>

#include "KyrListPtrOf.h"

namespace {

// The lists hold addresses, so two items with equal keys are still different entries; the key
// counts only where a comparison function reads it.
struct Item {
  int key;
};
using List = KyrListPtrOf<Item>;

std::vector<Item*> Entries(const List& list) {
  return std::vector<Item*>(list.begin(), list.end());
}

// Answers exactly -1, 0 or 1, which lets the comparison table below expect exact values and not
// just signs.
int ByKey(Item* a, Item* b) { return a->key < b->key ? -1 : a->key > b->key ? 1 : 0; }
int ByKeyAddress(const void* a, const void* b) {
  // The C library sort passes the addresses of the slots, not the entries, so each argument is
  // read once through to get the Item pointer.
  return ByKey(*static_cast<Item* const*>(a), *static_cast<Item* const*>(b));
}

class KyrListPtrOfSetMembers : public ::testing::Test {
 protected:
  // By key the order is b_ (1), c_ (2), a_ (3), so sorting a_, b_, c_ has to move every entry.
  Item x_{3}, y_{1}, z_{2};
  Item* a_ = &x_;
  Item* b_ = &y_;
  Item* c_ = &z_;
};

TEST_F(KyrListPtrOfSetMembers, FromArray_FillArrayAndNbOccur) {
  Item* array[] = {a_, b_, a_, c_, a_};
  const List list(array, 5);
  EXPECT_EQ(Entries(list), (std::vector<Item*>{a_, b_, a_, c_, a_}));
  // A null array gives an empty list, whatever count comes with it.
  EXPECT_EQ(List(nullptr, 3).Size(), 0);
  EXPECT_GE(List(array, 2).Capacity(), 4);
  EXPECT_EQ(list.NbOccur(a_), 3);
  EXPECT_EQ(list.NbOccur(nullptr), 0);

  Item* out[4] = {nullptr, nullptr, nullptr, nullptr};
  list.FillArray(out, 2);
  EXPECT_EQ(out[0], a_);
  EXPECT_EQ(out[1], b_);
  EXPECT_EQ(out[2], nullptr);
  // The limit of 4 is larger than the two slots left in out, but the list has one entry and so
  // writes one slot: copying stops at the smaller of limit and size.
  List(array, 1).FillArray(out + 2, 4);
  EXPECT_EQ(out[2], a_);
  EXPECT_EQ(out[3], nullptr);
}

TEST_F(KyrListPtrOfSetMembers, RemoveOtherList_FirstOccurrencesAndItself) {
  Item* array[] = {a_, b_, a_, c_};
  List list(array, 4);
  // Each entry here takes away at most one occurrence: a_ the one at position 1, the first c_ the
  // only c_. The second c_ and the null find nothing, so the answer is 2.
  Item* gone[] = {a_, c_, c_, nullptr};
  EXPECT_EQ(list.Remove(List(gone, 4)), 2);
  EXPECT_EQ(Entries(list), (std::vector<Item*>{b_, a_}));
  // The list is both read and emptied here, and the answer must still count both entries.
  EXPECT_EQ(list.Remove(list), 2);
  EXPECT_EQ(list.Size(), 0);
  list.InsertAt(1, c_);
  EXPECT_EQ(Entries(list), (std::vector<Item*>{c_}));
}

// Emptied by itself, a list goes back to its room of four, whatever room it had grown to: four
// insertions fit in it and a fifth doubles it.
TEST_F(KyrListPtrOfSetMembers, RemoveItself_BackToRoomForFour) {
  Item* array[] = {a_, b_, c_, a_, b_, c_, a_, b_, c_};
  for (const int count : {2, 9}) {
    SCOPED_TRACE(count);
    List list(array, count);
    list.InsertAt(1, c_);
    EXPECT_EQ(list.Remove(list), count + 1);
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.Capacity(), 4);
    for (int i = 1; i <= 4; ++i) list.InsertAt(i, array[i - 1]);
    EXPECT_EQ(list.Capacity(), 4);
    list.InsertAt(5, c_);
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(Entries(list), (std::vector<Item*>{a_, b_, c_, a_, c_}));
  }
}

TEST_F(KyrListPtrOfSetMembers, Intersection_InTheFirstListsOrder) {
  Item* left[] = {a_, b_, a_, c_};
  Item* right[] = {c_, a_};
  const List a(left, 4), b(right, 2), empty;
  struct Case {
    const char* what;
    const List& first;
    const List& second;
    std::vector<Item*> expected;
  };
  const Case cases[] = {
      {"copies of the first kept", a, b, {a_, a_, c_}},
      {"one list", a, a, {a_, b_, a_, c_}},
      {"an empty second", a, empty, {}},
      {"an empty first", empty, a, {}},
  };
  for (const Case& c : cases) {
    List out;
    // The entry already in out must survive, because Intersection appends to its output.
    out.Append(b_);
    List::Intersection(c.first, c.second, out);
    std::vector<Item*> expected = {b_};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Entries(out), expected) << c.what;
  }
}

TEST_F(KyrListPtrOfSetMembers, CompareAndQuickSort_s) {
  // Same key as x_ at another address, so the "equal keys" row gives 0 only if the function
  // decides, not the pointers.
  Item w{3};
  Item* one[] = {a_};
  Item* two[] = {a_, b_};
  Item* same[] = {&w, b_};
  Item* other[] = {a_, c_};
  const List l1(one, 1), l2(two, 2), l2same(same, 2), l2other(other, 2);
  struct Case {
    const char* what;
    const List& a;
    const List& b;
    int expected;
  };
  const Case cases[] = {
      {"shorter", l1, l2, -1},
      {"longer", l2, l1, 1},
      {"one list", l2, l2, 0},
      {"equal keys", l2, l2same, 0},
      {"first difference", l2, l2other, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List::Compare(c.a, c.b, ByKey), c.expected) << c.what;
    EXPECT_EQ(List::Compare_s(c.a, c.b, ByKey), c.expected) << c.what;
  }
  // Lists of different lengths are told apart without asking the function.
  static int calls = 0;
  // A static keeps its value when the test is repeated in one process. Being static also lets the
  // lambda count without a capture, and only a lambda without captures converts to a function
  // pointer.
  calls = 0;
  const auto counted = [](Item* a, Item* b) {
    ++calls;
    return ByKey(a, b);
  };
  Item* three[] = {a_, b_, c_};
  const List l3(three, 3);
  EXPECT_EQ(List::Compare(l2, l3, counted), -1);
  EXPECT_EQ(List::Compare(l3, l2, counted), 1);
  EXPECT_EQ(calls, 0);
  Item* array[] = {a_, b_, c_};
  List list(array, 3);
  list.QuickSort_s(ByKeyAddress);
  EXPECT_EQ(Entries(list), (std::vector<Item*>{b_, c_, a_}));
}

}  // namespace
