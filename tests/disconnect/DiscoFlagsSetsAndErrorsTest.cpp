/*
 * Checks the small building blocks of the disconnect code: orientation arithmetic, the failure
 * helpers, the walkable set and the pair list. Results are judged by return values together with
 * the captured standard and error text, which is mostly compared whole, so an extra or missing
 * message fails a test. The set tests depend on call order, since a walk stays open from BeginWalk
 * until Next answers null.
 */
#include <gtest/gtest.h>

#include <string>

#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrDiscoPairList.h"
#include "KyrDiscoSet.h"
#include "KyrOrxOutput.h"
#include "KyrTopOpIntError.h"

namespace {

class DiscoFlagsSetsAndErrorsFixture : public ::testing::Test {
 protected:
  // The capture is static state of KyrOrxOutput, so TearDown has to switch it off again, and the
  // whole-text comparisons need each test to start with empty text.
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
  static std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }
  static std::string Errors() { return KyrOrxOutput::GetErr().GetText(); }
  void* E(int i) { return &entries_[i]; }

  int entries_[64] = {};
};

// ---- Flags -------------------------------------------------------------------------------

struct ProductRow {
  // Becomes the suffix of the test name, which googletest requires to be unique and built from
  // letters, digits or underscores.
  const char* name;
  int a, b, product;
};
// googletest finds this overload through the argument's type and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const ProductRow& row, std::ostream* os) { *os << row.name; }

class FlagsProduct : public DiscoFlagsSetsAndErrorsFixture, public ::testing::WithParamInterface<ProductRow> {};

// Equal sides give 1 and different sides give 2, so (2, 2) gives 1 and (2, 1) gives 2. Valid input
// must also leave the trace empty.
TEST_P(FlagsProduct, Product_IsTheSecondSeenFromTheFirst) {
  EXPECT_EQ(Flags::Product(GetParam().a, GetParam().b), GetParam().product);
  EXPECT_TRUE(Trace().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagsProduct,
                         ::testing::Values(ProductRow{"LeftLeft", 1, 1, 1},
                                           ProductRow{"LeftRight", 1, 2, 2},
                                           ProductRow{"RightLeft", 2, 1, 2},
                                           ProductRow{"RightRight", 2, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscoFlagsSetsAndErrorsFixture, FlagsOnValuesNotLeftOrRight_WarnAndAnswerZero) {
  EXPECT_EQ(Flags::Product(0, 1), 0);
  EXPECT_EQ(Flags::Product(1, -1), 0);
  EXPECT_EQ(Flags::Product(2, 0), 0);
  EXPECT_EQ(Flags::LR(1), 1);
  EXPECT_EQ(Flags::LR(2), 0);
  EXPECT_EQ(Flags::InvertLR(1), 2);
  EXPECT_EQ(Trace(),
            "Stop, message: Flags::Product, bad input orientation, not left or right\n"
            "Stop, message: Flags::LR, bad input orientation, not left or right\n"
            "Stop, message: Flags::InvertLR, bad input orientation, not left or right\n");
  // Nonzero values count as true: 3 against 0 differs and gives 1, while 3 against -1 agrees and
  // gives 0.
  EXPECT_EQ(Flags::Xor(3, 0), 1);
  EXPECT_EQ(Flags::Xor(3, -1), 0);
  EXPECT_STREQ(Flags::Name(-1), "U");
  EXPECT_STREQ(Flags::Name(0), "F");
  EXPECT_STREQ(Flags::Name(1), "L");
  EXPECT_STREQ(Flags::Name(2), "R");
  EXPECT_STREQ(Flags::Name(3), "ErrorUnknownCase");
}

// ---- Failures ------------------------------------------------------------------------------

TEST_F(DiscoFlagsSetsAndErrorsFixture, DiscoAssertAndBadError_TraceAndThrowTheBadGeometryError) {
  int* missing = nullptr;
  try {
    DiscoAssert(missing);
    // Reached only if DiscoAssert returns; without it a missing throw would bypass the handler and
    // its checks unnoticed.
    FAIL() << "no throw";
  } catch (const KyrTopOpIntError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpIntBadGeometry");
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalOperators");
  }
  EXPECT_THROW(BadError("inconsistent"), KyrTopOpIntError);
  // Stop writes its message and returns, whereas BadError writes its message and throws.
  Stop("going on");
  EXPECT_EQ(Trace(),
            "DiscoAssert, null pointer found\nBad error, message: inconsistent\n"
            "Stop, message: going on\n");
  int present = 0;
  EXPECT_NO_THROW(DiscoAssert(&present));
}

// ---- Set -----------------------------------------------------------------------------------

TEST_F(DiscoFlagsSetsAndErrorsFixture, NestedWalk_IsReportedWithItsOriginAndRestarts) {
  KyrDiscoSet set;
  set.Append(E(0));
  set.Append(E(1));
  set.BeginWalk("first walk");
  EXPECT_EQ(set.Next(), E(0));
  // The first walk is still open after one Next, so this call reports it under the name given to
  // that walk, then starts again from E(0).
  set.BeginWalk();
  EXPECT_EQ(Trace(),
            "Set.h, origin of problem: first walk\n"
            "Stop, message: Set.h: Warning: possible nested loop bug\n");
  EXPECT_EQ(set.Next(), E(0));
  EXPECT_EQ(set.Next(), E(1));
  EXPECT_EQ(set.Next(), nullptr);
  EXPECT_EQ(set.GetCursor(), KyrDiscoSet::kNoWalk);
  KyrOrxOutput::GetOut().ClearText();
  // The previous walk ran to its null answer, which reset the cursor to kNoWalk, so a new walk
  // starts without a warning.
  set.BeginWalk();
  EXPECT_TRUE(Trace().empty());
  set.Next();
  // The interrupted walk had no name, so only the warning appears, without an origin line.
  set.BeginWalk();
  EXPECT_EQ(Trace(), "Stop, message: Set.h: Warning: possible nested loop bug\n");
}

TEST_F(DiscoFlagsSetsAndErrorsFixture, RemovingBeforeTheCursor_KeepsTheWalkOnTheNextElement) {
  KyrDiscoSet set;
  for (int i = 0; i < 4; ++i) set.Append(E(i));
  set.BeginWalk();
  EXPECT_EQ(set.Next(), E(0));
  EXPECT_EQ(set.Next(), E(1));
  // E(1) was just visited at position 1. Its removal slides E(2) into that position, so the cursor
  // has to step back or Next would skip E(2).
  EXPECT_EQ(set.Remove(E(1)), 1);
  EXPECT_EQ(set.Next(), E(2));
  // The list is now E(0), E(2), E(3), so E(3) is found at 2, ahead of the cursor, and the walk
  // simply ends earlier.
  EXPECT_EQ(set.Remove(E(3)), 2);
  EXPECT_EQ(set.Next(), nullptr);
  EXPECT_EQ(set.Size(), 2);
}

// ---- Pair list -------------------------------------------------------------------------

TEST_F(DiscoFlagsSetsAndErrorsFixture, PairList_GrowsByDoublingAndAnswersSharedPairsOutside) {
  KyrDiscoPairList pairs;
  int capacities[4] = {};
  int seen = 0;
  for (int i = 0; i < 40; ++i) {
    pairs.Append({E(i), i});
    // Samples the first entry and the 11th, 21st and 40th; the number of sampled indices must
    // match the size of capacities.
    if (i == 0 || i == 10 || i == 20 || i == 39) capacities[seen++] = pairs.Capacity();
  }
  EXPECT_EQ(capacities[0], 10);
  EXPECT_EQ(capacities[1], 20);
  EXPECT_EQ(capacities[2], 40);
  EXPECT_EQ(capacities[3], 40);
  pairs.SetSize(10);
  EXPECT_TRUE(pairs.IsInline());
  EXPECT_EQ(pairs.At(9).element, E(9));
  EXPECT_EQ(pairs.At(10).element, nullptr);
  // Index 12 is outside the ten pairs, so the 7 lands in a shared pair that reads 0 again on the
  // next call.
  pairs.Ref(12).multiplicity = 7;
  EXPECT_EQ(pairs.Ref(12).multiplicity, 0);
  EXPECT_EQ(pairs.Locate(E(4)), 4);
  const KyrDiscoPairList::Pair removed = pairs.RemoveByIndex(4);
  EXPECT_EQ(removed.element, E(4));
  EXPECT_EQ(removed.multiplicity, 4);
  // A refused removal answers a null element with multiplicity 1, unlike the outside pair above,
  // whose multiplicity is 0.
  const KyrDiscoPairList::Pair bad = pairs.RemoveByIndex(20);
  EXPECT_EQ(bad.element, nullptr);
  EXPECT_EQ(bad.multiplicity, 1);
  EXPECT_EQ(Errors(), "ERROR: BasicList::RemoveByIndex, bad index or empty loop\n");

  KyrDiscoPairList subset;
  EXPECT_EQ(subset.IsIncludedIn(pairs), 1);
  // Inclusion goes by element alone: pairs holds E(0) with multiplicity 0, yet multiplicity 3 here
  // still counts as included. E(4) was removed above, so adding it ends the inclusion.
  subset.Append({E(0), 3});
  EXPECT_EQ(subset.IsIncludedIn(pairs), 1);
  subset.Append({E(4), 1});
  EXPECT_EQ(subset.IsIncludedIn(pairs), 0);
}

}  // namespace
