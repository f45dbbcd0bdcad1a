/*
 * Exercises the table of cell pairs held by KyrTopOpEnvironment: pairs are appended, looked up in
 * either order, and pushed past the starting size of the table. The fixture supplies the cells,
 * taken from the faces of a cube, and the parameterised suite replays one growth scenario for
 * several starting sizes. The last test pins the fixed answers of the solution calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopOpEnvironment.h"
#include "KyrVqFace.h"

namespace {

// The faces, edges and vertices of a closed cube as cells with distinct tags.
class KyrTopOpEnvironmentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) cells_.push_back(static_cast<KyrCell*>(KyrTestModel::Itf(face)));
    ASSERT_EQ(cells_.size(), 6u);
  }
  KyrGeoFactory factory_;
  // Built from factory_, which must stay declared above it because members are initialised in
  // declaration order.
  KyrTestBrep brep_{factory_};
  std::vector<KyrCell*> cells_;
};

TEST_F(KyrTopOpEnvironmentFixture, IsInserted_FindsAPairInEitherOrderOnly) {
  KyrTopOpEnvironment env(10);
  EXPECT_FALSE(env.IsInserted(cells_[0], cells_[1])) << "empty table";
  env.Append(cells_[1], cells_[0]);
  EXPECT_TRUE(env.IsInserted(cells_[0], cells_[1]));
  EXPECT_TRUE(env.IsInserted(cells_[1], cells_[0]));
  EXPECT_FALSE(env.IsInserted(cells_[0], cells_[2]));
  EXPECT_FALSE(env.IsInserted(cells_[0], cells_[0]));
}

struct SizeRow {
  const char* name;
  int size;
  // Table size expected after a single Append: 10 stays 10, while 0 and -4 both give 50.
  int sizeAfterFirst;
};

void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOpEnvironmentSizes : public KyrTopOpEnvironmentFixture,
                                 public ::testing::WithParamInterface<SizeRow> {};

TEST_P(KyrTopOpEnvironmentSizes, Append_GrowsAndKeepsEveryPair) {
  const SizeRow& row = GetParam();
  KyrTopOpEnvironment env(row.size);
  EXPECT_FALSE(env.IsInserted(cells_[0], cells_[1]));
  env.Append(cells_[0], cells_[1]);
  EXPECT_EQ(env.GetTableSize(), row.sizeAfterFirst);
  // 15 distinct unordered pairs of 6 cells, appended several rounds (duplicates are allowed).
  std::vector<std::pair<KyrCell*, KyrCell*>> pairs;
  // Odd rounds swap the two cells: for i = 0 and j = 1, round 0 stores (cells_[1], cells_[0]) and
  // round 1 stores (cells_[0], cells_[1]).
  for (int round = 0; round < 4; ++round)
    for (std::size_t i = 0; i < cells_.size(); ++i)
      for (std::size_t j = i + 1; j < cells_.size(); ++j)
        pairs.emplace_back(cells_[round % 2 ? i : j], cells_[round % 2 ? j : i]);
  for (const auto& [a, b] : pairs) env.Append(a, b);
  // 4 rounds of 15 pairs plus the first Append make 61, so repeated pairs are counted again.
  EXPECT_EQ(env.GetEntryCount(), 61);
  // The bound is 72, which starting sizes 10 and 50 reach only by growing; 500 meets it from the
  // start.
  EXPECT_GE(static_cast<double>(env.GetTableSize()), 1.2 * 60) << "the table grew";
  for (const auto& [a, b] : pairs) {
    EXPECT_TRUE(env.IsInserted(a, b));
    EXPECT_TRUE(env.IsInserted(b, a));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KyrTopOpEnvironmentSizes,
                         ::testing::Values(SizeRow{"Ten", 10, 10}, SizeRow{"Zero", 0, 50},
                                           SizeRow{"Negative", -4, 50},
                                           SizeRow{"Large", 500, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTopOpEnvironment, SolutionCache_IsInert) {
  KyrTopOpEnvironment env(3);
  env.AddSolutions();
  env.StoreSolutions();
  EXPECT_FALSE(env.HasSolutions());
  EXPECT_FALSE(env.OperationComputed());
  EXPECT_EQ(env.SearchSolutions(), -1);
  EXPECT_EQ(env.SearchInitialisation(), -1);
  EXPECT_EQ(env.DeletedSolutionsAuthorised(), 0);
}

}  // namespace
