/*
 * Checks the generated table of version levels in three ways: its shape, with names sorted and
 * unique and values on a fixed step; the lookup by short or full name; and the order of pairs of
 * levels. The pairs come from rows written here and from the text list the table is generated
 * from, so a stale table can fail even when its shape is right. The tests only read the table and
 * do not depend on one another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "KyrOrxVersionLevels.h"

namespace {

TEST(KyrOrxVersionLevels, Table_HoldsEveryConstantOnceSortedByName) {
  // The count is written out, so adding or removing a constant means changing it here too.
  ASSERT_EQ(kKyrOrxVersionLevelCount, 1055);
  std::set<std::string> names;
  for (int i = 0; i < kKyrOrxVersionLevelCount; ++i) {
    names.insert(kKyrOrxVersionLevelTable[i].name);
    // A strict comparison of neighbours proves the order and rules out equal names at once; it
    // starts at 1 because entry 0 has none before it.
    if (i > 0) {
      EXPECT_LT(std::strcmp(kKyrOrxVersionLevelTable[i - 1].name, kKyrOrxVersionLevelTable[i].name),
                0)
          << "at " << i;
    }
  }
  EXPECT_EQ(static_cast<int>(names.size()), kKyrOrxVersionLevelCount);
}

TEST(KyrOrxVersionLevels, Values_AreDistinctRanksBelowTheCurrentLevel) {
  std::set<int> values;
  for (int i = 0; i < kKyrOrxVersionLevelCount; ++i) {
    int v = kKyrOrxVersionLevelTable[i].value;
    values.insert(v);
    EXPECT_GE(v, kKyrOrxFirstVersionLevel) << kKyrOrxVersionLevelTable[i].name;
    // A value is the first level plus a whole number of steps, so a remainder means a value that
    // is not a rank.
    EXPECT_EQ((v - kKyrOrxFirstVersionLevel) % kKyrOrxVersionLevelStep, 0)
        << kKyrOrxVersionLevelTable[i].name;
    EXPECT_LT(v, kKyrOrxCurrentVersionLevel) << kKyrOrxVersionLevelTable[i].name;
  }
  EXPECT_EQ(static_cast<int>(values.size()), kKyrOrxVersionLevelCount);
  // The ranks fill the range without holes, and the build's level is the next rank.
  EXPECT_EQ(*values.begin(), kKyrOrxFirstVersionLevel);
  EXPECT_EQ(*values.rbegin() + kKyrOrxVersionLevelStep, kKyrOrxCurrentVersionLevel);
  EXPECT_LT(kKyrOrxCurrentVersionLevel, kKyrOrxNeverReachedVersionLevel);
  EXPECT_EQ(kKyrOrxNeverReachedVersionLevel, 32000);
}

TEST(KyrOrxVersionLevels, Find_AnswersTheExportedConstantByShortOrFullName) {
  // Set to -1 before a lookup, so that a result left by the one before cannot pass for a new one.
  int value = -1;
  ASSERT_TRUE(KyrOrxFindVersionLevel("Junction_Edges", value));
  EXPECT_EQ(value, KyrOrxVersionLevel_Junction_Edges);
  value = -1;
  ASSERT_TRUE(KyrOrxFindVersionLevel("KyrOrxVersionLevel_Junction_Edges", value));
  EXPECT_EQ(value, KyrOrxVersionLevel_Junction_Edges);
  // The constant of the general level has the empty short name.
  value = -1;
  ASSERT_TRUE(KyrOrxFindVersionLevel("", value));
  EXPECT_EQ(value, KyrOrxVersionLevel_);
  // The first and the last names of the table are found (bounds of the search).
  for (int i : {0, kKyrOrxVersionLevelCount - 1}) {
    value = -1;
    ASSERT_TRUE(KyrOrxFindVersionLevel(kKyrOrxVersionLevelTable[i].name, value));
    EXPECT_EQ(value, kKyrOrxVersionLevelTable[i].value);
  }
}

TEST(KyrOrxVersionLevels, Find_UnknownOrNullName_AnswersFalseAndKeepsValue) {
  int value = 7;
  EXPECT_FALSE(KyrOrxFindVersionLevel("NoSuchBehaviour", value));
  EXPECT_FALSE(KyrOrxFindVersionLevel("Junction_Edge", value));  // a prefix of a real name
  // With the prefix above, this shows that the whole name must match: a letter too few or too many
  // finds nothing.
  EXPECT_FALSE(KyrOrxFindVersionLevel("Junction_EdgesX", value));
  EXPECT_FALSE(KyrOrxFindVersionLevel(nullptr, value));
  // The output is written only on success: the 7 outlasts all four failures.
  EXPECT_EQ(value, 7);
}

// Orders the library relies on: in each row the first level must be below the second.
struct OrderRow {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int before;
  int after;
};

void PrintTo(const OrderRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxVersionLevelOrder : public ::testing::TestWithParam<OrderRow> {};

TEST_P(KyrOrxVersionLevelOrder, FirstLevel_IsBelowSecond) {
  EXPECT_LT(GetParam().before, GetParam().after);
}

// Rows that share a level form a chain: V1 below V2, V2 below V4 and V4 below V7 together put V1
// below V7.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxVersionLevelOrder,
    ::testing::Values(
        OrderRow{"DeployV1BeforeV2", KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV1,
                 KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2},
        OrderRow{"DeployV2BeforeV4", KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2,
                 KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4},
        OrderRow{"DeployV4BeforeV7", KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4,
                 KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7},
        OrderRow{"CloseScarWindow", KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells,
                 KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells2},
        OrderRow{"SmartificationWindow", KyrOrxVersionLevel_DynBoolean_Smartification,
                 KyrOrxVersionLevel_SmartificationAfterFreeze},
        OrderRow{"ParallelInterTopoWindow", KyrOrxVersionLevel_Parallelized_InterTopo,
                 KyrOrxVersionLevel_InterFaceFace_Activation},
        OrderRow{"LowerDimAbsorption", KyrOrxVersionLevel_SaveLowerDimInAbsorption,
                 KyrOrxVersionLevel_SaveLowerDimInAbsorption2},
        OrderRow{"CloneTransformations", KyrOrxVersionLevel_Smartification_CloneWithoutMove,
                 KyrOrxVersionLevel_Smartification_LocalClone},
        OrderRow{"ChamferThreeSidedFaces", KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement,
                 KyrOrxVersionLevel_ChamferRecognizer_3SidedFaces},
        OrderRow{"ChamferChainFirst", KyrOrxVersionLevel_ChamferRecognizer_Matrix_Invertibility,
                 KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer},
        OrderRow{"ChamferChainSecond", KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer,
                 KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation}),
    [](const ::testing::TestParamInfo<OrderRow>& info) { return std::string(info.param.name); });

// The generated table keeps every order of the list it was made from: a list changed without
// running the generator again shows here. Short and full names are accepted, as the generator
// does.
TEST(KyrOrxVersionLevels, EveryOrderOfTheList_HoldsInTheTable) {
  std::ifstream list(std::string(KYR_TEST_SOURCE_DIR) + "/../tools/gen/version-level-orders.txt");
  ASSERT_TRUE(list.is_open());
  // Takes off spaces and tabs at both ends; a text of blanks alone is answered early, which keeps
  // npos out of the substr.
  auto trim = [](std::string text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  };
  int orders = 0;
  std::string line;
  // The step is in the loop header, so skipped lines count too and messages give the line's number
  // in the list.
  for (int number = 1; std::getline(list, line); ++number) {
    // Without a '#', find gives npos and the whole line is kept. From "  A < B  # why" the text is
    // "A < B", which splits at index 2 into "A" and "B".
    const std::string text = trim(line.substr(0, line.find('#')));
    if (text.empty()) continue;
    const size_t less = text.find('<');
    ASSERT_NE(less, std::string::npos) << "line " << number << ": " << text;
    const std::string before = trim(text.substr(0, less));
    const std::string after = trim(text.substr(less + 1));
    int low = 0, high = 0;
    // An empty side is found too, as the short name of the general level.
    ASSERT_TRUE(KyrOrxFindVersionLevel(before.c_str(), low)) << "line " << number << ": " << before;
    ASSERT_TRUE(KyrOrxFindVersionLevel(after.c_str(), high)) << "line " << number << ": " << after;
    EXPECT_LT(low, high) << "line " << number << ": " << text;
    ++orders;
  }
  // A list with no orders in it would otherwise pass without checking anything.
  EXPECT_GT(orders, 0);
}

}  // namespace
