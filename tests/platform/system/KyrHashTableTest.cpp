/*
 * Checks pointer-keyed hash tables, plain sets and one with associated values, against the order
 * in which their keys went in. Short typed tests state the basic answers of the three set classes,
 * scripted sequences run through adapters on a set and on the table with values, and seeded random
 * runs drive those two side by side. The scripted and random runs repeat each change on a plain
 * vector, and size, order and positions must then agree with it. The rule behind it all is that a
 * removal closes the gap in the numbering without reordering the rest, and that a key inserted
 * again goes last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObjectHashTable.h"

namespace {

// Distinct addresses to use as keys. The key types are only declared here: the tables never
// look through their keys, so these pointers are compared and hashed only.
char gStorage[512];

// Turns a small number into a distinct address, so tests can speak of key 7 instead of a pointer.
// The number must stay within 0 to 511, the bounds of gStorage, and the result must not be
// dereferenced, since no Key object lives there.
template <class Key>
Key* KeyAt(int i) {
  return reinterpret_cast<Key*>(&gStorage[i]);
}

// ---------------------------------------------------------------------------------------------
// The three sets behave the same over their key types.

template <class Table>
struct KeyOf;
// The primary template has no definition, so adding a table to SetTables without a specialization
// here stops the build instead of testing with a wrong key type.
template <>
struct KeyOf<KyrOrxHashTable> {
  using Type = void;
};
template <>
struct KeyOf<KyrOrxObjectHashTable> {
  using Type = KyrOrxObject;
};
template <>
struct KeyOf<KyrCellHashTable> {
  using Type = KyrCell;
};

// The fixture depends on a template parameter, so the tests below must reach its helpers through
// `this->`.
template <class Table>
class KyrHashSet : public ::testing::Test {
 protected:
  using Key = typename KeyOf<Table>::Type;
  static Key* K(int i) { return KeyAt<Key>(i); }

  // Checks that the table holds exactly `expected`, in that order, through every query.
  static void ExpectOrder(const Table& table, const std::vector<int>& expected) {
    // A size mismatch has to stop the check here, because the loop indexes `expected` by the
    // table's size. The assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(table.Size(), static_cast<int>(expected.size()));
    for (int i = 0; i < table.Size(); ++i) {
      EXPECT_EQ(table.Get(i), K(expected[i])) << "index " << i;
      // The two lookups differ in their answer: KeyLocate gives the position, Locate gives the key
      // itself.
      EXPECT_EQ(table.KeyLocate(K(expected[i])), i);
      EXPECT_EQ(table.Locate(K(expected[i])), K(expected[i]));
    }
    // Indexes just outside either end must answer null. For an empty table the second check reads
    // index 0.
    EXPECT_EQ(table.Get(-1), nullptr);
    EXPECT_EQ(table.Get(table.Size()), nullptr);
  }
};

using SetTables = ::testing::Types<KyrOrxHashTable, KyrOrxObjectHashTable, KyrCellHashTable>;
TYPED_TEST_SUITE(KyrHashSet, SetTables);

TYPED_TEST(KyrHashSet, Insert_AnswersOneOnceAndKeepsInsertionOrder) {
  // Five keys go into a table sized for four, so the expected size is exceeded by one.
  TypeParam table(4);
  for (int i : {7, 3, 9, 1, 5}) EXPECT_EQ(table.Insert(this->K(i)), 1);
  EXPECT_EQ(table.Insert(this->K(3)), 0);
  // A null key is refused with the same 0 as a duplicate and must not take a place in the order,
  // which the next check confirms.
  EXPECT_EQ(table.Insert(nullptr), 0);
  this->ExpectOrder(table, {7, 3, 9, 1, 5});
  EXPECT_EQ(table.Locate(this->K(2)), nullptr);
  // Absence is -1 as a position, since 0 is a valid index, and null as a key.
  EXPECT_EQ(table.KeyLocate(this->K(2)), -1);
  EXPECT_EQ(table.Locate(nullptr), nullptr);
}

TYPED_TEST(KyrHashSet, Remove_KeepsOrderOfOthersAndReinsertGoesLast) {
  TypeParam table;
  for (int i : {7, 3, 9, 1, 5}) table.Insert(this->K(i));
  EXPECT_EQ(table.Remove(this->K(9)), 1);
  EXPECT_EQ(table.Remove(this->K(9)), 0);
  EXPECT_EQ(table.Remove(nullptr), 0);
  // With 9 gone from index 2, keys 1 and 5 move down from indexes 3 and 4 to 2 and 3. The failed
  // removals just above must have changed nothing.
  this->ExpectOrder(table, {7, 3, 1, 5});
  EXPECT_EQ(table.Remove(this->K(7)), 1);
  EXPECT_EQ(table.Remove(this->K(5)), 1);
  this->ExpectOrder(table, {3, 1});
  EXPECT_EQ(table.Insert(this->K(7)), 1);
  this->ExpectOrder(table, {3, 1, 7});
  table.RemoveAll();
  this->ExpectOrder(table, {});
  EXPECT_EQ(table.Insert(this->K(3)), 1);
  this->ExpectOrder(table, {3});
}

TYPED_TEST(KyrHashSet, ExpectedSize_IsOnlyAHint) {
  // The sizes cover a negative and a zero hint, one that is far too small, and one larger than the
  // 300 keys inserted.
  for (int expected : {-5, 0, 1, 1000}) {
    SCOPED_TRACE(expected);
    TypeParam table(expected);
    std::vector<int> keys;
    for (int i = 0; i < 300; ++i) {
      // As 7 and 300 share no factor, this visits each number from 0 to 299 once in a scattered
      // order: 0, 7, 14 and so on to 294, then 1. No insert meets a duplicate.
      keys.push_back((i * 7) % 300);
      table.Insert(this->K(keys.back()));
    }
    this->ExpectOrder(table, keys);
  }
}

TYPED_TEST(KyrHashSet, CopyIsIndependent) {
  TypeParam table;
  for (int i : {1, 2, 3}) table.Insert(this->K(i));
  TypeParam copy(table);
  copy.Remove(this->K(1));
  this->ExpectOrder(table, {1, 2, 3});
  this->ExpectOrder(copy, {2, 3});
}

// Random inserts and removals checked against a plain vector after every step.
class KyrOrxHashTableRandom : public ::testing::TestWithParam<unsigned> {};

TEST_P(KyrOrxHashTableRandom, MatchesOrderedModel_AfterEveryStep) {
  const unsigned seed = GetParam();
  // Puts the seed in the message of a failure, so the failing run can be picked out and repeated.
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  // An action of 0 removes, while 1 and 2 insert, so about a third of the steps are removals. With
  // 100 possible keys both present and absent ones are met often.
  std::uniform_int_distribution<int> pick(0, 99), action(0, 2);
  KyrOrxHashTable table(8);
  std::vector<void*> model;
  for (int step = 0; step < 2000; ++step) {
    void* key = KeyAt<void>(pick(random));
    const auto at = std::find(model.begin(), model.end(), key);
    if (action(random) == 0) {
      // The expected answer is read from `at` before the model changes, because erase and
      // push_back can invalidate that iterator.
      ASSERT_EQ(table.Remove(key), at != model.end() ? 1 : 0) << "step " << step;
      if (at != model.end()) model.erase(at);
    } else {
      ASSERT_EQ(table.Insert(key), at == model.end() ? 1 : 0) << "step " << step;
      if (at == model.end()) model.push_back(key);
    }
    ASSERT_EQ(table.Size(), static_cast<int>(model.size())) << "step " << step;
    for (int i = 0; i < table.Size(); ++i) {
      ASSERT_EQ(table.Get(i), model[i]) << "step " << step;
      ASSERT_EQ(table.KeyLocate(model[i]), i) << "step " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KyrOrxHashTableRandom, ::testing::Values(1u, 7u, 2024u));

// ---------------------------------------------------------------------------------------------
// Sequences of removals and insertions, checked against a plain vector after every step: the
// removals leave holes that the tables number around and compact, so the walks below cross
// holes, runs of holes longer than a walk's step, and compactions.

// One adapter per ordered table, so that the sequences run on both.
struct SetAdapter {
  // The small expected size makes the longer sequences, up to 250 keys, outgrow it.
  KyrOrxHashTable table{4};
  int Insert(int k) { return table.Insert(KeyAt<void>(k)); }
  int Remove(int k) { return table.Remove(KeyAt<void>(k)); }
  int Size() const { return table.Size(); }
  void* GetKey(int i) const { return table.Get(i); }
  // A set has no values, so the key stands in for its own value. Together with Expected this lets
  // ExpectSameAs treat both adapters alike.
  void* GetAssoc(int i) const { return table.Get(i); }
  int KeyLocate(int k) const { return table.KeyLocate(KeyAt<void>(k)); }
  bool Has(int k) const { return table.Locate(KeyAt<void>(k)) != nullptr; }
  static void* Expected(int k) { return KeyAt<void>(k); }
};

struct AssocAdapter {
  KyrOrxHashTableWithAssoc table{4};
  // The value lies 256 bytes above its key, so keys must stay below 256: key 255 gets the last
  // byte of gStorage, at 511. A key returned in place of a value would therefore be noticed.
  int Insert(int k) { return table.Insert(KeyAt<void>(k), KeyAt<void>(256 + k)); }
  int Remove(int k) { return table.Remove(KeyAt<void>(k)); }
  int Size() const { return table.Size(); }
  void* GetKey(int i) const { return table.GetKey(i); }
  void* GetAssoc(int i) const { return table.GetAssoc(i); }
  int KeyLocate(int k) const { return table.KeyLocate(KeyAt<void>(k)); }
  // Here Locate answers a number and not the key as in the sets, so each adapter turns its own
  // form into a bool.
  bool Has(int k) const { return table.Locate(KeyAt<void>(k)) != 0; }
  static void* Expected(int k) { return KeyAt<void>(256 + k); }
};

enum class Step {
  kFill,          // insert a, a + 1, ..., b - 1
  kRemove,        // remove a, a + c, ..., below b
  kDrainFront,    // remove Get(0) until a entries are left
  kReverseWalk,   // walk from the last index down, removing the keys k with k % a == b
  kForwardWalk,   // walk from index 0 up, removing the keys k with k % a == b
  kAlternateGet,  // read the indices 0, last, 1, last - 1, ... (far jumps between reads)
  kReadRemoveRead,  // read index a, remove the entry at index b, read a - 1, a and a + 1
};

// What a, b and c mean depends on the step, and unused ones are 0. For kRemove c is the loop's
// increment and must be positive; for the two walks a is a divisor and must not be 0.
struct SequenceStep {
  Step step;
  int a;
  int b;
  int c;
};

struct SequenceCase {
  const char* name;
  std::vector<SequenceStep> steps;
};

// Compares a table with the model through several read patterns, since a table may answer
// neighbouring reads differently from distant ones. Reads going up, going down and jumping must
// all agree.
template <class Adapter>
void ExpectSameAs(const Adapter& table, const std::vector<int>& model, const char* name, int at) {
  SCOPED_TRACE(::testing::Message() << name << ", after step " << at);
  ASSERT_EQ(table.Size(), static_cast<int>(model.size()));
  const int n = table.Size();
  for (int i = 0; i < n; ++i) {  // forward walk
    ASSERT_EQ(table.GetKey(i), KeyAt<void>(model[i])) << "index " << i;
    ASSERT_EQ(table.GetAssoc(i), Adapter::Expected(model[i])) << "index " << i;
    ASSERT_EQ(table.KeyLocate(model[i]), i);
  }
  for (int i = n - 1; i >= 0; --i) ASSERT_EQ(table.GetKey(i), KeyAt<void>(model[i])) << i;
  // Jumps about the table: with 200 entries the indexes run 0, 59, 118 and so on. An empty table
  // skips the loop, so the remainder is never taken by zero.
  for (int i = 0; i < n; i += 7) ASSERT_EQ(table.GetKey((i * 37) % n), KeyAt<void>(model[(i * 37) % n]));
  // Goes through the whole key range of the adapters, so a removed key that can still be found is
  // caught as well as a lost one.
  for (int k = 0; k < 256; ++k) {
    const bool present = std::find(model.begin(), model.end(), k) != model.end();
    ASSERT_EQ(table.Has(k), present) << "key " << k;
    if (!present) {
      ASSERT_EQ(table.KeyLocate(k), -1) << "key " << k;
    }
  }
  EXPECT_EQ(table.GetKey(-1), nullptr);
  EXPECT_EQ(table.GetKey(n), nullptr);
}

template <class Adapter>
void RunSequence(const SequenceCase& sequence) {
  Adapter table;
  std::vector<int> model;
  // Removes from table and model together and expects 0 for an absent key, so scripts may remove
  // keys that are not there. A failed assertion leaves only this lambda, not RunSequence.
  const auto remove = [&](int k) {
    const auto found = std::find(model.begin(), model.end(), k);
    ASSERT_EQ(table.Remove(k), found != model.end() ? 1 : 0) << sequence.name << " key " << k;
    if (found != model.end()) model.erase(found);
  };
  int at = 0;
  for (const SequenceStep& s : sequence.steps) {
    switch (s.step) {
      case Step::kFill:
        for (int k = s.a; k < s.b; ++k) {
          const bool present = std::find(model.begin(), model.end(), k) != model.end();
          // A key already present must answer 0 and keep its place, which lets a fill range
          // overlap what the table holds.
          ASSERT_EQ(table.Insert(k), present ? 0 : 1) << sequence.name << " key " << k;
          if (!present) model.push_back(k);
        }
        break;
      case Step::kRemove:
        for (int k = s.a; k < s.b; k += s.c) remove(k);
        break;
      case Step::kDrainFront:
        // The size is read anew on each pass because each removal lowers it. Index 0 must always
        // show the oldest entry left.
        while (table.Size() > s.a) {
          ASSERT_EQ(table.GetKey(0), KeyAt<void>(model.front())) << sequence.name;
          remove(model.front());
        }
        break;
      case Step::kReverseWalk:
        // Going down, a removal at i shifts only entries above i, which have been visited, so the
        // next index is still right.
        for (int i = table.Size() - 1; i >= 0; --i) {
          // The distance from the start of gStorage turns the address back into the key's number,
          // reversing KeyAt.
          const int k = static_cast<int>(static_cast<char*>(table.GetKey(i)) - gStorage);
          ASSERT_EQ(k, model[i]) << sequence.name << " index " << i;
          if (k % s.a == s.b) remove(k);
        }
        break;
      case Step::kForwardWalk:
        // The index advances only when nothing was removed. After a removal the next entry has
        // slid into index i, and stepping on would skip it.
        for (int i = 0; i < table.Size();) {
          const int k = static_cast<int>(static_cast<char*>(table.GetKey(i)) - gStorage);
          ASSERT_EQ(k, model[i]) << sequence.name << " index " << i;
          if (k % s.a == s.b) {
            remove(k);
          } else {
            ++i;
          }
        }
        break;
      case Step::kAlternateGet:
        // With an odd number of entries the two indexes meet and the middle one is read twice. An
        // empty table starts with hi at -1 and reads nothing.
        for (int lo = 0, hi = table.Size() - 1; lo <= hi; ++lo, --hi) {
          ASSERT_EQ(table.GetKey(lo), KeyAt<void>(model[lo])) << sequence.name;
          ASSERT_EQ(table.GetKey(hi), KeyAt<void>(model[hi])) << sequence.name;
        }
        break;
      case Step::kReadRemoveRead: {
        // Both s.a and s.b must be valid indexes in the model when the step starts; only the reads
        // after the removal are checked against its bounds.
        ASSERT_EQ(table.GetKey(s.a), KeyAt<void>(model[s.a])) << sequence.name;
        remove(model[s.b]);
        // A position remembered from the first read must not leak into these. In the first such
        // step of the scripts, index 10 holds key 14; removing index 3, key 5, must make index 10
        // answer key 15.
        for (int i = s.a - 1; i <= s.a + 1; ++i) {
          if (i < 0 || i >= static_cast<int>(model.size())) continue;
          ASSERT_EQ(table.GetKey(i), KeyAt<void>(model[i])) << sequence.name << " index " << i;
        }
        break;
      }
    }
    ExpectSameAs(table, model, sequence.name, at++);
    // Assertions in the lambda and in ExpectSameAs end only those functions, so the script has to
    // stop itself here. The query covers the whole running test, so after one failed sequence the
    // later ones stop after their first step.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The list is built on the first call and shared by both tests. The first script shows the rule:
// removing and refilling 4 puts it behind 9, removing 0, 3, 6 and 9 leaves 1, 2, 5, 7, 8, 4, and
// the last fill appends 0, 3, 6, 9, 10, 11.
const std::vector<SequenceCase>& SequenceCases() {
  static const std::vector<SequenceCase> cases = {
      {"remove in the middle, re-insert goes last",
       {{Step::kFill, 0, 10, 0}, {Step::kRemove, 4, 5, 1}, {Step::kFill, 4, 5, 0},
        {Step::kRemove, 0, 10, 3}, {Step::kFill, 0, 12, 0}}},
      {"drain from the front through compactions",
       {{Step::kFill, 0, 200, 0}, {Step::kDrainFront, 150, 0, 0}, {Step::kFill, 0, 50, 0},
        {Step::kDrainFront, 0, 0, 0}, {Step::kFill, 3, 9, 0}}},
      {"reverse walk removing every third, then re-insertion",
       {{Step::kFill, 0, 240, 0}, {Step::kReverseWalk, 3, 1, 0}, {Step::kFill, 0, 240, 0},
        {Step::kReverseWalk, 2, 0, 0}, {Step::kAlternateGet, 0, 0, 0}}},
      {"reverse walk removing everything",
       {{Step::kFill, 0, 100, 0}, {Step::kReverseWalk, 1, 0, 0}, {Step::kFill, 50, 60, 0}}},
      {"forward walk removing, then a far-jumping read",
       {{Step::kFill, 0, 250, 0}, {Step::kForwardWalk, 5, 2, 0}, {Step::kAlternateGet, 0, 0, 0},
        {Step::kForwardWalk, 4, 1, 0}, {Step::kFill, 0, 250, 0}}},
      {"long run of holes below the compaction threshold",
       {{Step::kFill, 0, 200, 0}, {Step::kRemove, 1, 100, 1}, {Step::kAlternateGet, 0, 0, 0},
        {Step::kFill, 1, 30, 0}, {Step::kRemove, 150, 200, 1}, {Step::kAlternateGet, 0, 0, 0}}},
      {"remove the last entry repeatedly",
       {{Step::kFill, 0, 64, 0}, {Step::kRemove, 63, 64, 1}, {Step::kRemove, 62, 63, 1},
        {Step::kReverseWalk, 1, 0, 0}, {Step::kFill, 0, 3, 0}}},
      {"removals before and after the last read index",
       {{Step::kFill, 0, 40, 0}, {Step::kRemove, 0, 40, 4}, {Step::kReadRemoveRead, 10, 3, 0},
        {Step::kReadRemoveRead, 10, 12, 0}, {Step::kReadRemoveRead, 0, 0, 0},
        {Step::kReadRemoveRead, 20, 19, 0}, {Step::kReadRemoveRead, 5, 6, 0}}},
      {"absent and repeated removals change nothing",
       {{Step::kFill, 10, 20, 0}, {Step::kRemove, 0, 10, 1}, {Step::kRemove, 12, 13, 1},
        {Step::kRemove, 12, 13, 1}, {Step::kFill, 10, 20, 0}}},
  };
  return cases;
}

TEST(KyrOrderedTableSequences, SetMatchesPlainVector) {
  for (const SequenceCase& sequence : SequenceCases()) RunSequence<SetAdapter>(sequence);
}

TEST(KyrOrderedTableSequences, AssocMatchesPlainVector) {
  for (const SequenceCase& sequence : SequenceCases()) RunSequence<AssocAdapter>(sequence);
}

// Copies taken while removals have left holes are independent of their source, and a table
// moved from is empty and usable.
TEST(KyrOrderedTableSequences, CopyAndMoveWithHoles) {
  KyrOrxHashTable table;
  for (int k = 0; k < 20; ++k) table.Insert(KeyAt<void>(k));
  // Takes out the seven multiples of 3, which leaves 13 entries with gaps between the original
  // insertions.
  for (int k = 0; k < 20; k += 3) table.Remove(KeyAt<void>(k));
  std::vector<void*> expected;
  for (int k = 0; k < 20; ++k)
    if (k % 3 != 0) expected.push_back(KeyAt<void>(k));

  KyrOrxHashTable copy(table);
  // Changes the copy at its front and its end: 2 becomes its first key and 0 its last, while the
  // source must still match `expected`.
  copy.Remove(KeyAt<void>(1));
  copy.Insert(KeyAt<void>(0));
  ASSERT_EQ(table.Size(), static_cast<int>(expected.size()));
  for (int i = 0; i < table.Size(); ++i) EXPECT_EQ(table.Get(i), expected[i]) << i;
  EXPECT_EQ(copy.KeyLocate(KeyAt<void>(0)), copy.Size() - 1);
  EXPECT_EQ(copy.Get(0), KeyAt<void>(2));

  KyrOrxHashTable moved(std::move(table));
  EXPECT_EQ(table.Size(), 0);  // NOLINT(bugprone-use-after-move): moved-from is specified empty
  EXPECT_EQ(table.Get(0), nullptr);
  // A key inserted after the move starts at index 0, so no numbering may be left from the entries
  // that were moved away.
  EXPECT_EQ(table.Insert(KeyAt<void>(5)), 1);
  EXPECT_EQ(table.KeyLocate(KeyAt<void>(5)), 0);
  ASSERT_EQ(moved.Size(), static_cast<int>(expected.size()));
  for (int i = 0; i < moved.Size(); ++i) EXPECT_EQ(moved.Get(i), expected[i]) << i;

  KyrOrxHashTableWithAssoc assoc;
  for (int k = 0; k < 10; ++k) assoc.Insert(KeyAt<void>(k), KeyAt<void>(256 + k));
  assoc.Remove(KeyAt<void>(4));
  KyrOrxHashTableWithAssoc assocMoved;
  // Covers move assignment, where the set above covered move construction.
  assocMoved = std::move(assoc);
  EXPECT_EQ(assoc.Size(), 0);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(assoc.GetKey(0), nullptr);
  ASSERT_EQ(assocMoved.Size(), 9);
  // Key 4 was removed, so index 4 now belongs to key 5 and must give that key's value. Key 9 has
  // likewise moved from index 9 to 8.
  EXPECT_EQ(assocMoved.GetAssoc(4), KeyAt<void>(256 + 5));
  EXPECT_EQ(assocMoved.KeyLocate(KeyAt<void>(9)), 8);
  // Replacing a value answers 1 for a present key, leaves the entry at its index and accepts null
  // as the new value.
  EXPECT_EQ(assocMoved.ReplaceAssoc(KeyAt<void>(9), nullptr), 1);
  EXPECT_EQ(assocMoved.GetAssoc(8), nullptr);
}

// Large tables against a plain vector of (key, value) pairs: `keys` addresses `stride` bytes
// apart, `operations` random inserts (with the step as value) and removals (`removeShare`
// percent) drawn with `seed`; the whole order, the positions and the values are checked every
// `checkEvery` steps and at the end, then the table is copied, cleared and filled again. The
// index grows through many sizes and is renumbered by each compaction while the order must
// never change.
struct GrowthRun {
  const char* name;
  int keys;
  int stride;
  int operations;
  int removeShare;
  // Passed to both constructors as the expected number of entries; it does not limit how many the
  // run inserts.
  int expectedSize;
  // Used as a divisor, so it must not be 0. A value of 1 compares everything after each step.
  int checkEvery;
  unsigned seed;
};

// Found by GoogleTest through the argument's type, so a failure shows the run's name instead of
// the raw bytes of the struct.
void PrintTo(const GrowthRun& run, std::ostream* os) { *os << run.name; }

class KyrOrderedTableGrowth : public ::testing::TestWithParam<GrowthRun> {};

TEST_P(KyrOrderedTableGrowth, RandomRun_OrderPositionsAndValuesAsAVector) {
  const GrowthRun& run = GetParam();
  // Real memory backs all the addresses, so the pointer arithmetic stays inside one allocation.
  // The product is formed as std::size_t, so it is not limited to the range of int.
  std::vector<char> block(static_cast<std::size_t>(run.keys) * run.stride + 1);
  auto key = [&](int k) -> void* { return &block[static_cast<std::size_t>(k) * run.stride]; };
  // The remainder keeps each value inside the block, so values repeat in long runs: 7 keys of 8
  // bytes make a block of 57, and step 57 gives the same value as step 0.
  auto value = [&](int step) -> void* {
    return &block[static_cast<std::size_t>(step) % block.size()];
  };

  // The table with values and the set receive the same operations, so one model serves both and
  // their answers can also be compared with each other.
  KyrOrxHashTableWithAssoc table(run.expectedSize);
  KyrOrxHashTable set(run.expectedSize);
  std::vector<std::pair<void*, void*>> model;
  // A full comparison in time proportional to the number of entries. Its assertions leave only the
  // lambda, so the callers test HasFatalFailure where they need to stop.
  auto check = [&](int step) {
    ASSERT_EQ(table.Size(), static_cast<int>(model.size())) << "step " << step;
    ASSERT_EQ(set.Size(), static_cast<int>(model.size())) << "step " << step;
    for (int i = 0; i < table.Size(); ++i) {
      ASSERT_EQ(table.GetKey(i), model[i].first) << "step " << step << " index " << i;
      ASSERT_EQ(table.GetAssoc(i), model[i].second) << "step " << step << " index " << i;
      ASSERT_EQ(table.KeyLocate(model[i].first), i) << "step " << step;
      ASSERT_EQ(table.LocateAssoc(model[i].first), model[i].second) << "step " << step;
      ASSERT_EQ(set.Get(i), model[i].first) << "step " << step << " index " << i;
      ASSERT_EQ(set.KeyLocate(model[i].first), i) << "step " << step;
    }
  };
  std::mt19937 random(run.seed);
  std::uniform_int_distribution<int> pick(0, run.keys - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int step = 0; step < run.operations; ++step) {
    // The key is drawn before the action, both from one generator. Swapping or adding a draw
    // changes the whole run that a seed produces.
    void* k = key(pick(random));
    const auto at =
        std::find_if(model.begin(), model.end(),
                     [k](const std::pair<void*, void*>& entry) { return entry.first == k; });
    const bool present = at != model.end();
    // The draw lies within 0 to 99, so a share of 20 removes on the draws 0 to 19.
    if (percent(random) < run.removeShare) {
      ASSERT_EQ(table.Remove(k), present ? 1 : 0) << "step " << step;
      ASSERT_EQ(set.Remove(k), present ? 1 : 0) << "step " << step;
      if (present) model.erase(at);
    } else {
      ASSERT_EQ(table.Insert(k, value(step)), present ? 0 : 1) << "step " << step;
      ASSERT_EQ(set.Insert(k), present ? 0 : 1) << "step " << step;
      // For a present key the model keeps its old value, as the table must: a second insert does
      // not overwrite.
      if (!present) model.emplace_back(k, value(step));
    }
    // Compares the two tables directly on the key just touched, whether it was inserted, removed
    // or absent all along. Set answers are pointers, hence the conversion to 1 or 0.
    ASSERT_EQ(table.Locate(k), set.Locate(k) ? 1 : 0) << "step " << step;
    if (step % run.checkEvery == 0) check(step);
    if (::testing::Test::HasFatalFailure()) return;
  }
  check(run.operations);
  if (::testing::Test::HasFatalFailure()) return;

  // A copy answers as its source; the source cleared and filled again in reverse holds exactly
  // the new entries, in their new order.
  const KyrOrxHashTable copy(set);
  ASSERT_EQ(copy.Size(), static_cast<int>(model.size()));
  for (int i = 0; i < copy.Size(); ++i) ASSERT_EQ(copy.Get(i), model[i].first) << i;
  set.RemoveAll();
  table.RemoveAll();
  // Each former key is looked up, since a size of 0 alone would not show that the lookup index was
  // cleared too.
  for (const auto& entry : model) EXPECT_EQ(set.Locate(entry.first), nullptr);
  std::reverse(model.begin(), model.end());
  for (const auto& entry : model) {
    // The model's keys are distinct, so each insert must answer 1; a 0 here would mean that an
    // entry survived RemoveAll.
    ASSERT_EQ(set.Insert(entry.first), 1);
    ASSERT_EQ(table.Insert(entry.first, entry.second), 1);
  }
  check(run.operations + 1);
}

// The numbers follow the field order of GrowthRun. PageApart_UnderSized, for example, has 2000
// keys 4096 bytes apart, 6000 steps with 15 percent removals, an expected size of 4, a check every
// 101 steps and seed 12. Names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, KyrOrderedTableGrowth,
    ::testing::Values(
        // Objects side by side: aligned addresses that differ in their low bits only.
        GrowthRun{"AlignedNeighbours_FromEmpty", 3000, 16, 9000, 20, 0, 97, 11},
        // Sized for far fewer entries than it gets: the index grows many times.
        GrowthRun{"PageApart_UnderSized", 2000, 4096, 6000, 15, 4, 101, 12},
        // Removals as often as inserts: compactions follow one another.
        GrowthRun{"ByteApart_RemovalsHalf", 800, 1, 12000, 50, 800, 53, 13},
        // A handful of keys: every entry comes and goes many times in the smallest index.
        GrowthRun{"FewKeys_ComeAndGo", 7, 8, 4000, 45, 0, 1, 14}),
    [](const ::testing::TestParamInfo<GrowthRun>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Table with associated values.

class KyrOrxHashTableWithAssocTest : public ::testing::Test {
 protected:
  static void* K(int i) { return KeyAt<void>(i); }
  // Values start 256 bytes above the keys, so with the small numbers used here no value equals a
  // key and a mix-up of the two shows.
  static void* V(int i) { return KeyAt<void>(256 + i); }

  // Checks pairs by index and by key, so a value that has parted from its key is caught either
  // way. For an empty list only the out-of-range reads remain.
  static void ExpectEntries(const KyrOrxHashTableWithAssoc& table,
                            const std::vector<std::pair<int, int>>& expected) {
    ASSERT_EQ(table.Size(), static_cast<int>(expected.size()));
    for (int i = 0; i < table.Size(); ++i) {
      EXPECT_EQ(table.GetKey(i), K(expected[i].first)) << "index " << i;
      EXPECT_EQ(table.GetAssoc(i), V(expected[i].second)) << "index " << i;
      EXPECT_EQ(table.LocateAssoc(K(expected[i].first)), V(expected[i].second));
      EXPECT_EQ(table.Locate(K(expected[i].first)), 1);
    }
    EXPECT_EQ(table.GetKey(table.Size()), nullptr);
    EXPECT_EQ(table.GetAssoc(-1), nullptr);
  }
};

TEST_F(KyrOrxHashTableWithAssocTest, SecondInsertOfKey_KeepsFirstValue) {
  KyrOrxHashTableWithAssoc table(128);
  EXPECT_EQ(table.Insert(K(4), V(40)), 1);
  EXPECT_EQ(table.Insert(K(2), V(20)), 1);
  // The refused insert must leave 40 in place. Giving key 4 a new value by Insert takes a removal
  // first, and that moves the key to the end, as the last check shows.
  EXPECT_EQ(table.Insert(K(4), V(41)), 0);
  EXPECT_EQ(table.Insert(nullptr, V(1)), 0);
  ExpectEntries(table, {{4, 40}, {2, 20}});
  EXPECT_EQ(table.Remove(K(4)), 1);
  EXPECT_EQ(table.Insert(K(4), V(41)), 1);
  ExpectEntries(table, {{2, 20}, {4, 41}});
}

TEST_F(KyrOrxHashTableWithAssocTest, NullValue_IsToldApartFromAbsentKey) {
  KyrOrxHashTableWithAssoc table;
  EXPECT_EQ(table.Insert(K(1), nullptr), 1);
  // LocateAssoc gives null both for a stored null and for a missing key, so Locate is the call
  // that tells them apart with 1 or 0.
  EXPECT_EQ(table.LocateAssoc(K(1)), nullptr);
  EXPECT_EQ(table.Locate(K(1)), 1);
  EXPECT_EQ(table.LocateAssoc(K(2)), nullptr);
  EXPECT_EQ(table.Locate(K(2)), 0);
  EXPECT_EQ(table.Locate(nullptr), 0);
}

TEST_F(KyrOrxHashTableWithAssocTest, Remove_KeepsOrderAndPairsOfOthers) {
  KyrOrxHashTableWithAssoc table;
  for (int i = 0; i < 6; ++i) table.Insert(K(i), V(10 + i));
  EXPECT_EQ(table.Remove(K(0)), 1);
  EXPECT_EQ(table.Remove(K(3)), 1);
  EXPECT_EQ(table.Remove(K(3)), 0);
  // Removing 0 and 3 from six entries leaves 1, 2, 4 and 5 at indexes 0 to 3, each still with its
  // own value, so keys and values must shift together.
  ExpectEntries(table, {{1, 11}, {2, 12}, {4, 14}, {5, 15}});
  table.RemoveAll();
  ExpectEntries(table, {});
  EXPECT_EQ(table.LocateAssoc(K(1)), nullptr);
}

}  // namespace
