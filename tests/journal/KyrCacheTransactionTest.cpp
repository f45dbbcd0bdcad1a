// The cache of a cell-neighbours transaction: inside it, the group-cells and cell-neighbours
// services store each answer and hand a stored one back for the same body and cells; outside it
// (or inside a plain transaction of the same kind) every question is computed.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCacheTransaction.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopGN_Services.h"
#include "KyrVqFace.h"

namespace {

constexpr long kFailed = static_cast<long>(0x80004005);

class KyrCacheTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    cube_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrCell* Face(int i) const { return static_cast<KyrCell*>(cube_.Faces()[i]->GetInterface()); }
  KyrListPtrKyrCell Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrCell cells;
    for (int i : indices) cells.Append(Face(i));
    return cells;
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  const KyrRawCollKyrLONG32 none_;  // no orientation given
};

TEST_F(KyrCacheTransactionTest, GroupCells_StoresAndFindsTheAnswer) {
  const KyrListPtrKyrCell asked = Faces({0, 1});  // opposite faces: two groups
  KyrCacheTransaction transaction;
  ASSERT_EQ(KyrCacheTransaction::Current(), &transaction);
  KyrListPtrKyrCell grouped;
  KyrRawCollKyrLONG32 sizes;
  ASSERT_EQ(KyrTopGN_GroupCells(cube_.BodyItf(), &asked, sizes, grouped, 0, nullptr), 0);
  EXPECT_EQ(sizes.Size(), 2);
  KyrListPtrKyrCell stored;
  KyrRawCollKyrLONG32 storedSizes;
  ASSERT_TRUE(transaction.LocateInGroupCellCache(cube_.BodyItf(), &asked, stored, storedSizes));
  EXPECT_EQ(stored, grouped);
  EXPECT_EQ(storedSizes, sizes);

  // A stored answer is handed back as it stands, not computed again.
  KyrListPtrKyrCell fake = Faces({4});
  KyrRawCollKyrLONG32 fakeSizes;
  fakeSizes.Append(1);
  transaction.InsertInGroupCellCache(cube_.BodyItf(), &asked, fake, fakeSizes);
  KyrListPtrKyrCell again;
  KyrRawCollKyrLONG32 againSizes;
  ASSERT_EQ(KyrTopGN_GroupCells(cube_.BodyItf(), &asked, againSizes, again, 0, nullptr), 0);
  EXPECT_EQ(again, fake);
  EXPECT_EQ(againSizes, fakeSizes);

  // Other cells, or the same cells in another order, are another question.
  const KyrListPtrKyrCell reversed = Faces({1, 0});
  KyrListPtrKyrCell other;
  KyrRawCollKyrLONG32 otherSizes;
  ASSERT_EQ(KyrTopGN_GroupCells(cube_.BodyItf(), &reversed, otherSizes, other, 0, nullptr), 0);
  EXPECT_EQ(otherSizes.Size(), 2);
}

// A found neighbour answer comes without its orientations, with the failure status.
TEST_F(KyrCacheTransactionTest, CellNeighbours_StoredAnswerComesBackWithTheFailureStatus) {
  const KyrListPtrKyrCell asked = Faces({0});
  KyrCacheTransaction transaction;
  KyrListPtrKyrCell neighbours;
  KyrRawCollKyrLONG32 runs;
  ASSERT_EQ(KyrTopGN_CellNeighbours(cube_.BodyItf(), &asked, &none_, neighbours, runs, 2, nullptr),
            0);
  ASSERT_EQ(neighbours.Size(), 4);
  KyrListPtrKyrCell again;
  KyrRawCollKyrLONG32 againRuns;
  EXPECT_EQ(KyrTopGN_CellNeighbours(cube_.BodyItf(), &asked, &none_, again, againRuns, 2, nullptr),
            kFailed);
  EXPECT_EQ(again, neighbours);
  EXPECT_EQ(againRuns.Size(), 0);
}

// Without a cache transaction, or in a plain transaction of its kind, nothing is stored.
TEST_F(KyrCacheTransactionTest, NoCache_EveryQuestionIsComputed) {
  const KyrListPtrKyrCell asked = Faces({0});
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain transaction" : "no transaction");
    std::unique_ptr<KyrOrxTransaction> transaction(
        plain ? new KyrOrxTransaction(KyrCacheTransaction::kKind, nullptr) : nullptr);
    EXPECT_EQ(KyrCacheTransaction::Current(), nullptr);
    for (int round = 0; round < 2; ++round) {
      KyrListPtrKyrCell neighbours;
      KyrRawCollKyrLONG32 runs;
      EXPECT_EQ(
          KyrTopGN_CellNeighbours(cube_.BodyItf(), &asked, &none_, neighbours, runs, 2, nullptr), 0);
      EXPECT_EQ(neighbours.Size(), 4);
    }
  }
}

}  // namespace
