// The 3D path: counting its bars by their side positions, its composite shell, the deletion of
// its bars and the refusals of its positions and export.

#include <gtest/gtest.h>

#include "KyrOrxPool.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdCompositeShell.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

// SubdCodeOf turns a refused call into its code, and the tests read 0 as a call that went through.
// Here kAbort answers a null argument or a bar without skin, and kOrientation a side position the
// path cannot count.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kOrientation = 0x20006;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

// The record of owed members is cleared before each test and must be empty after it, so a test
// answers for what it met itself and not for what an earlier one left.
class KyrSubd3DPathTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

// One code serves both AddBar and RemoveBar. The third count is a part of the second, not a
// separate class: sides F, T give 0, 1, 1.
struct CountRow {
  const char* name;
  KyrSubdBoolean first, second;
  int firstTrue, firstFalse, firstFalseSecondTrue;
  unsigned code;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountRow.
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class KyrSubd3DPathCountTest : public KyrSubd3DPathTest,
                               public ::testing::WithParamInterface<CountRow> {};

// The bar is stored before its sides are checked: a refused bar stays in the path.
TEST_P(KyrSubd3DPathCountTest, AddBarCountsBySidesAndRemoveBarUncounts) {
  const CountRow& row = GetParam();
  KyrSubd3DPath path;
  KyrSubd3DBar bar;
  bar.SetSides(row.first, row.second, F);
  // A refusal can come after a count has already moved: F, U raises kOrientation with the
  // first-false count at 1, while U, F raises it with all three at 0.
  EXPECT_EQ(SubdCodeOf([&] { path.AddBar(&bar); }), row.code);
  EXPECT_EQ(path.GetBars().GetCount(), 1);
  EXPECT_EQ(path.GetNbFirstTrue(), row.firstTrue);
  EXPECT_EQ(path.GetNbFirstFalse(), row.firstFalse);
  EXPECT_EQ(path.GetNbFirstFalseSecondTrue(), row.firstFalseSecondTrue);
  // Removal refuses the same sides with the same code, yet it still takes the bar out and undoes
  // the count: F, U goes from 1 back to 0.
  EXPECT_EQ(SubdCodeOf([&] { path.RemoveBar(&bar); }), row.code);
  EXPECT_EQ(path.GetBars().GetCount(), 0);
  EXPECT_EQ(path.GetNbFirstTrue(), 0);
  EXPECT_EQ(path.GetNbFirstFalse(), 0);
  EXPECT_EQ(path.GetNbFirstFalseSecondTrue(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KyrSubd3DPathCountTest,
    ::testing::Values(CountRow{"FirstTrue", T, F, 1, 0, 0, 0},
                      CountRow{"FirstTrueSecondUnset", T, U, 1, 0, 0, 0},
                      CountRow{"FirstFalse", F, F, 0, 1, 0, 0},
                      CountRow{"FirstFalseSecondTrue", F, T, 0, 1, 1, 0},
                      CountRow{"FirstFalseSecondUnset", F, U, 0, 1, 0, kOrientation},
                      CountRow{"FirstUnset", U, F, 0, 0, 0, kOrientation}),
    [](const ::testing::TestParamInfo<CountRow>& info) { return info.param.name; });

TEST_F(KyrSubd3DPathTest, SetAllFirstTrue_TurnsEveryBarAndEveryCount) {
  KyrSubd3DPath path;
  // These bars live on the stack and are still listed when the test ends, so the path's destructor
  // must not delete them.
  KyrSubd3DBar a, b;
  a.SetSides(F, T, F);
  b.SetSides(F, F, F);
  path.AddBar(&a);
  path.AddBar(&b);
  // The counts go from 0, 2, 1 to 2, 0, 0. The last one drops although `a` keeps its second side
  // true, because it needs a false first side.
  path.SetAllFirstTrue();
  EXPECT_EQ(a.GetFirstSide(), T);
  EXPECT_EQ(b.GetFirstSide(), T);
  EXPECT_EQ(a.GetSecondSide(), T) << "only the first side changes";
  EXPECT_EQ(path.GetNbFirstTrue(), 2);
  EXPECT_EQ(path.GetNbFirstFalse(), 0);
  EXPECT_EQ(path.GetNbFirstFalseSecondTrue(), 0);
  EXPECT_EQ(SubdCodeOf([&] { path.AddBar(nullptr); }), kAbort);
}

TEST_F(KyrSubd3DPathTest, CompositeShell_MadeOnceAndHandedOver) {
  auto* path = new KyrSubd3DPath();
  KyrSubdCompositeShell* shell = path->GetCompositeShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(path->GetCompositeShell(), shell);
  EXPECT_EQ(shell->GetNbComponentShells(), 0);
  EXPECT_EQ(path->TakeCompositeShell(), shell);
  // The handed shell is still alive here, so a new one cannot reuse its address and the comparison
  // is sound.
  EXPECT_NE(path->GetCompositeShell(), shell) << "a path that handed its shell makes a new one";
  delete path;  // deletes the new one, not the handed one
  // From the handover on the caller owns this shell, and it must remain usable after the path is
  // gone.
  shell->Isolate();
  delete shell;
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubd3DPath"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubd3DPath"), 20);
}

// Status 1 also deletes an opposite bar left without connector, never one the path holds
// further on (it goes in its own turn); status -1 keeps the opposites.
TEST_F(KyrSubd3DPathTest, DeleteBars_DeletesTheBarsAndBareOppositesWithStatusOne) {
  struct Row {
    const char* name;
    int status;
    bool oppositeHasConnector;
    bool oppositeInPath;
    int deleted;
  };
  const Row rows[] = {
      {"status 1, bare opposite", 1, false, false, 2},
      {"status 1, opposite on a connector", 1, true, false, 1},
      {"status -1, bare opposite", -1, false, false, 1},
      {"status 1, opposite held by the path", 1, false, true, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* bar = new KyrSubd3DBar();
    bar->SetSides(T, F, F);
    KyrSubd3DBar* opposite = bar->CreateOppositeBar();
    KyrSubd3DConnector* connector = nullptr;
    if (row.oppositeHasConnector) {
      connector = new KyrSubd3DConnector();
      connector->SetLeft3DBar(opposite);
    }
    KyrSubd3DPath path;
    path.AddBar(bar);
    if (row.oppositeInPath) path.AddBar(opposite);
    // Taken once all bars of the row exist, so the check measures only what DeleteBars removes,
    // whatever other bars are alive.
    const int live = KyrSubd3DBar::GetNbLiveBars();
    path.DeleteBars(row.status);
    EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), live - row.deleted);
    // Only here has the opposite survived, and its link to the deleted bar must be cleared. In the
    // other rows the pointer dangles and must not be read.
    if (row.deleted == 1) {
      EXPECT_EQ(opposite->GetOppositeBar(), nullptr);
      delete connector;
      delete opposite;
    }
  }
}

TEST_F(KyrSubd3DPathTest, PositionsAndExport_RefuseWhatIsMissing) {
  KyrSubd3DPath path;
  KyrSubd3DPath empty;
  // An empty argument is answered with unset rather than refused, unlike the null one below.
  EXPECT_EQ(path.PositionPath(&empty), U) << "an empty path";
  EXPECT_EQ(SubdCodeOf([&] { path.PositionPath(nullptr); }), kAbort);
  KyrSubd3DBar bar;
  EXPECT_EQ(SubdCodeOf([&] { path.PositionBar(&bar); }), kAbort) << "a bar without skin";
  EXPECT_EQ(SubdCodeOf([&] { path.ExportFaces(nullptr, nullptr, T); }), kAbort);
}

}  // namespace
