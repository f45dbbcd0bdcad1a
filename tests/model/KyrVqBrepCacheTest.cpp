// The B-rep neighbour cache of faces and the face cell-neighbours behaviour that chooses it.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopBRepCache.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// Puts the face cell-neighbours behaviour back as it was.
class BehaviourScope {
 public:
  explicit BehaviourScope(int value)
      : previous_(KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours()) {
    KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(value);
  }
  ~BehaviourScope() { KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(previous_); }

 private:
  int previous_;
};

class KyrVqBrepCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
  }
  KyrBody* Body() const { return brep_.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

TEST_F(KyrVqBrepCacheTest, GetBRepCache_CreatesOnceThenFindsTheSame) {
  KyrTopBRepCache* cache = nullptr;
  EXPECT_FALSE(KyrTopBRepCache::GetBRepCache(Body(), Itf(cube_[0]), cache, 0));
  EXPECT_EQ(cache, nullptr);
  EXPECT_FALSE(cube_[0]->OwnsBRepCache());

  ASSERT_TRUE(KyrTopBRepCache::GetBRepCache(Body(), Itf(cube_[0]), cache, 1));
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetNeighbourCount(), -1);
  EXPECT_TRUE(cache->IsValid());
  EXPECT_EQ(cache->GetBody(), Body());
  EXPECT_EQ(cache->GetCell(), Itf(cube_[0]));
  EXPECT_EQ(cache->GetMeta(), KyrTopBRepCache::_GetMeta());
  EXPECT_TRUE(cube_[0]->OwnsBRepCache());

  KyrTopBRepCache* again = nullptr;
  EXPECT_TRUE(KyrTopBRepCache::GetBRepCache(Body(), Itf(cube_[0]), again, 0));
  EXPECT_EQ(again, cache);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqBrepCacheTest, GetBRepCache_RefusedInputs) {
  KyrTestBrep other(factory_);
  const std::array<KyrVqFace*, 6> otherCube = other.MakeUnitCube();
  KyrTopBRepCache* cache = reinterpret_cast<KyrTopBRepCache*>(this);
  EXPECT_FALSE(KyrTopBRepCache::GetBRepCache(nullptr, Itf(cube_[0]), cache, 1));
  EXPECT_EQ(cache, nullptr);
  EXPECT_FALSE(KyrTopBRepCache::GetBRepCache(Body(), nullptr, cache, 1));
  // A face of another body gets no cache in this one.
  EXPECT_FALSE(KyrTopBRepCache::GetBRepCache(Body(), Itf(otherCube[0]), cache, 1));
  EXPECT_EQ(cache, nullptr);
  EXPECT_FALSE(otherCube[0]->OwnsBRepCache());
}

TEST_F(KyrVqBrepCacheTest, Behaviour2_NeighboursStoredThenAnsweredFromTheCache) {
  BehaviourScope scope(2);
  KyrListPtrKyrCell first;
  ASSERT_EQ(cube_[0]->CellNeighbours(Body(), first), 0);
  ASSERT_EQ(first.Size(), 4);
  KyrTopBRepCache* cache = nullptr;
  ASSERT_TRUE(KyrTopBRepCache::GetBRepCache(Body(), Itf(cube_[0]), cache, 0));
  EXPECT_EQ(cache->GetNeighbourCount(), 4);
  KyrListPtrKyrCell stored;
  cache->AppendNeighbours(stored);
  EXPECT_EQ(stored, first);

  // What the cache holds is what the face answers now.
  KyrListPtrKyrCell planted;
  planted.Append(Itf(cube_[1]));
  cache->StoreNeighbours(planted);
  KyrListPtrKyrCell second;
  ASSERT_EQ(cube_[0]->CellNeighbours(Body(), second), 0);
  EXPECT_EQ(second, planted);
}

TEST_F(KyrVqBrepCacheTest, UpwardContextChange_ReleasesTheCache) {
  BehaviourScope scope(2);
  KyrListPtrKyrCell cells;
  ASSERT_EQ(cube_[2]->CellNeighbours(Body(), cells), 0);
  ASSERT_TRUE(cube_[2]->OwnsBRepCache());
  brep_.Reactivate();
  EXPECT_FALSE(cube_[2]->OwnsBRepCache());
  KyrTopBRepCache* cache = nullptr;
  EXPECT_FALSE(KyrTopBRepCache::GetBRepCache(Body(), Itf(cube_[2]), cache, 0));
  // Asked again, the face computes and stores its neighbours anew.
  ASSERT_EQ(cube_[2]->CellNeighbours(Body(), cells), 0);
  EXPECT_EQ(cells.Size(), 4);
  ASSERT_TRUE(KyrTopBRepCache::GetBRepCache(Body(), Itf(cube_[2]), cache, 0));
  EXPECT_EQ(cache->GetNeighbourCount(), 4);
}

TEST_F(KyrVqBrepCacheTest, BodyContentMovedIntoAnother_ReleasesTheCache) {
  BehaviourScope scope(2);
  KyrListPtrKyrCell cells;
  ASSERT_EQ(cube_[1]->CellNeighbours(Body(), cells), 0);
  ASSERT_TRUE(cube_[1]->OwnsBRepCache());
  KyrTestBrep other(factory_);
  brep_.Body()->EnsureInverseCache(other.Body(), "test", 0);
  // The faces, outside any shell, are not carried over: they leave the context.
  ASSERT_NE(cube_[1]->GetUpwardLinksBody(), brep_.Body());
  EXPECT_FALSE(cube_[1]->OwnsBRepCache());
  KyrTopBRepCache* cache = nullptr;
  EXPECT_FALSE(KyrTopBRepCache::GetBRepCache(other.BodyItf(), Itf(cube_[1]), cache, 0));
  EXPECT_EQ(cache, nullptr);
}

TEST_F(KyrVqBrepCacheTest, BehaviourOtherThan2_NoCacheMade) {
  for (int value : {0, 1}) {
    BehaviourScope scope(value);
    EXPECT_EQ(KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours(), value);
    KyrListPtrKyrCell cells;
    ASSERT_EQ(cube_[4]->CellNeighbours(Body(), cells), 0);
    EXPECT_EQ(std::set<KyrCell*>(cells.begin(), cells.end()).size(), 4u) << value;
    EXPECT_FALSE(cube_[4]->OwnsBRepCache()) << value;
  }
}
// A body that has no upward context computes its inverse links first; a face of another body
// is not active in it all the same, and gets no cache.
TEST_F(KyrVqBrepCacheTest, GetBRepCache_BodyWithoutLinksComputesThemThenRefusesAForeignFace) {
  KyrTestBrep other(factory_);
  const std::array<KyrVqFace*, 6> otherCube = other.MakeUnitCube();
  brep_.Body()->Inactivate(0);
  ASSERT_FALSE(brep_.Body()->IsActive());
  KyrTopBRepCache* cache = reinterpret_cast<KyrTopBRepCache*>(this);
  EXPECT_FALSE(KyrTopBRepCache::GetBRepCache(Body(), Itf(otherCube[0]), cache, 1));
  EXPECT_EQ(cache, nullptr);
  EXPECT_EQ(brep_.Body()->GetUpwardLinksBody(), brep_.Body());
  EXPECT_FALSE(otherCube[0]->OwnsBRepCache());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The switch is read once per process, at the first use: each row runs in a process of its own.
struct SwitchRow {
  const char* name;
  const char* text;  // the switch's text, null when unset
  int setFirst;      // a value set before the first use, -1 for none
  int expected;
};
void PrintTo(const SwitchRow& row, std::ostream* os) { *os << row.name; }

class KyrTopBRepFaceCellNeighboursSwitchTest : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(KyrTopBRepFaceCellNeighboursSwitchTest, FirstUse_ReadsTheSwitchUnlessAValueWasSet) {
  const SwitchRow row = GetParam();
  EXPECT_EXIT(
      {
        if (row.text)
          ::setenv("FaceCellNeighbours", row.text, 1);
        else
          ::unsetenv("FaceCellNeighbours");
        if (row.setFirst >= 0) KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(row.setFirst);
        const int first = KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours();
        const int second = KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours();
        std::exit(first == row.expected && second == row.expected ? 0 : 10 + first);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Switch, KyrTopBRepFaceCellNeighboursSwitchTest,
    ::testing::Values(SwitchRow{"SetToZero", "0", -1, 0}, SwitchRow{"Unset", nullptr, -1, 1},
                      SwitchRow{"SetToTwo", "2", -1, 2},
                      SwitchRow{"ValueSetBeforeFirstUseWins", "0", 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
