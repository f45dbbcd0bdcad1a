// The edit's inputs in the pattern's terms: the angle brought back into one turn, and whether a
// pattern replicator is needed given the changed parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrGMLivePatternUtilities.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldValue.h"

namespace {

// Drives three static helpers of KyrGMLivePatternUtilities. The angle reduction and the replicator
// decision each run over a table whose rows carry a name, an input and the expected result, and
// gtest makes one test of each row. HaveSameTarget is checked on pairs of parameters built by
// hand. The parameters are passed as raw pointers, so the tests keep the owners alive across each
// call.
constexpr double kPi = 3.141592653589793238462643383279;

struct AngleRow {
  // Becomes the suffix of the test's name, so it must be unique in its table and hold only
  // characters gtest accepts there.
  const char* name;
  double angle;
  double expected;
};
// Found by gtest through argument-dependent lookup, so it must stay in the namespace of the row
// type; failures then show the row's name instead of its bytes.
void PrintTo(const AngleRow& row, std::ostream* os) { *os << row.name; }

// Only angles above one turn are reduced: 5 pi loses two turns and gives pi, while 2 pi itself and
// negative angles of any listed size come back unchanged.
const AngleRow kAngles[] = {
    {"ThreePiBecomesPi", 3 * kPi, kPi},       {"FivePiBecomesPi", 5 * kPi, kPi},
    {"TwoPiStays", 2 * kPi, 2 * kPi},         {"MinusPiStays", -kPi, -kPi},
    {"MinusFivePiStays", -5 * kPi, -5 * kPi},
    // Whole turns of the machine's 2 pi taken off exactly, however many: 2^20 turns and 1.5 (a
    // sum held exactly) leave 1.5; 2^60 turns (where one turn less rounds back to the same
    // number) leave one whole turn, the most the reduction leaves.
    {"TwoTurnsLeaveOneTurn", 4 * kPi, 2 * kPi},
    {"ManyTurnsTakenOffExactly", std::ldexp(2 * kPi, 20) + 1.5, 1.5},
    {"TurnsBeyondThePrecisionLeaveOneTurn", std::ldexp(2 * kPi, 60), 2 * kPi},
    {"InfinityStays", HUGE_VAL, HUGE_VAL},
};

class KyrGMLivePatternAngleTest : public ::testing::TestWithParam<AngleRow> {};

TEST_P(KyrGMLivePatternAngleTest, CorrectedAngle_AtMostOneTurn) {
  // A local copy, because the helper writes its result into its argument and the row is const.
  double angle = GetParam().angle;
  EXPECT_EQ(KyrGMLivePatternUtilities::GetCorrectedAngle(angle), 0);
  // Infinity needs the exact comparison: the difference of two infinities is NaN, which no
  // tolerance accepts.
  if (std::isinf(GetParam().expected))
    EXPECT_EQ(angle, GetParam().expected);
  else
    EXPECT_NEAR(angle, GetParam().expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGMLivePatternAngleTest, ::testing::ValuesIn(kAngles),
                         [](const auto& info) { return std::string(info.param.name); });

// Parameters given by key and changed flag; a key of 0 stands for a null entry.
struct ReplicatorRow {
  const char* name;
  std::vector<std::pair<int, bool>> parameters;
  bool expected;
};
void PrintTo(const ReplicatorRow& row, std::ostream* os) { *os << row.name; }

// What counts is a changed key, not a present one: 15 unchanged still needs a replicator. The rows
// pin both borders, as a change of 12 or 20 rules it out and a change of 11 or 21 does not. One
// such change is enough, as {3, 20} shows, and an empty list needs none.
const ReplicatorRow kReplicators[] = {
    {"EmptyListNeedsNone", {}, false},
    {"UnchangedPatternKeyNeedsOne", {{15, false}}, true},
    {"ChangedKey12NeedsNone", {{12, true}}, false},
    {"ChangedKey20NeedsNone", {{3, true}, {20, true}}, false},
    {"ChangedKeysOutsideNeedOne", {{11, true}, {21, true}}, true},
    {"NullEntriesAreSkipped", {{0, true}, {5, true}}, true},
};

class KyrGMLivePatternReplicatorTest : public ::testing::TestWithParam<ReplicatorRow> {};

TEST_P(KyrGMLivePatternReplicatorTest, NeedPatternReplicator_ByChangedKeys) {
  ForgetOwedMembersMet();
  // Keeps the values alive while the list points at them. Growth of the vector moves the
  // unique_ptrs but not the values, so pointers already in the list stay good.
  std::vector<std::unique_ptr<KyrManifoldValue>> owned;
  KyrListPtrKyrManifoldParameter parameters;
  for (const auto& [key, changed] : GetParam().parameters) {
    if (key == 0) {
      // The null goes into the list itself, so the helper has to step over it to reach the entries
      // behind it.
      parameters.Append(nullptr);
      continue;
    }
    owned.push_back(std::make_unique<KyrManifoldValue>(nullptr, key, 1.0, 0, true, true));
    owned.back()->SetHasChanged(changed);
    parameters.Append(owned.back().get());
  }
  EXPECT_EQ(KyrGMLivePatternUtilities::NeedPatternReplicator(parameters), GetParam().expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGMLivePatternReplicatorTest, ::testing::ValuesIn(kReplicators),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Key and flags are fixed, so two results differ only in the instance number.
std::unique_ptr<KyrManifoldParameter> Activation(int number) {
  KyrPatternActivationInstanceStructure value;
  value.number = number;
  return std::make_unique<KyrManifoldPatternActivationInstanceValue>(nullptr, 17, value, 0, true,
                                                                     true);
}

TEST(KyrGMLivePatternTargetTest, HaveSameTarget_SameKindAndForInstancesSameNumber) {
  ForgetOwedMembersMet();
  // Key and value both differ between these two, yet they count as the same target: for plain
  // values the kind alone decides.
  auto d1 = std::make_unique<KyrManifoldValue>(nullptr, 15, 1.0, 0, true, true);
  auto d2 = std::make_unique<KyrManifoldValue>(nullptr, 21, 2.0, 0, true, true);
  auto i1 = std::make_unique<KyrManifoldIntValue>(nullptr, 12, 3, 0, true, true);
  auto b1 = std::make_unique<KyrManifoldBooleanValue>(nullptr, 18, true, 0, true, true);
  auto b2 = std::make_unique<KyrManifoldBooleanValue>(nullptr, 18, false, 0, true, true);
  // Two separate objects with number 2 show that the numbers are compared, not the addresses; the
  // one with number 3 is the same kind but another target.
  auto a2 = Activation(2), a2bis = Activation(2), a3 = Activation(3);
  EXPECT_TRUE(KyrGMLivePatternUtilities::HaveSameTarget(d1.get(), d2.get()));
  EXPECT_FALSE(KyrGMLivePatternUtilities::HaveSameTarget(d1.get(), i1.get()));
  EXPECT_TRUE(KyrGMLivePatternUtilities::HaveSameTarget(b1.get(), b2.get()));
  EXPECT_TRUE(KyrGMLivePatternUtilities::HaveSameTarget(a2.get(), a2bis.get()));
  EXPECT_FALSE(KyrGMLivePatternUtilities::HaveSameTarget(a2.get(), a3.get()));
  EXPECT_FALSE(KyrGMLivePatternUtilities::HaveSameTarget(a2.get(), b1.get()));
  // Null is tried as the first argument only, and the answer is false, not a failure.
  EXPECT_FALSE(KyrGMLivePatternUtilities::HaveSameTarget(nullptr, d1.get()));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
