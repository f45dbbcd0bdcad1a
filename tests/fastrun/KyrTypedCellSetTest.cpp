// The typed cell sets of fast run (faces, edges, vertices) share one behaviour: each case below
// runs for the three kinds.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrFastRunCubeCells.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"

namespace {

// Each kind ties a set class to its cell and list types and to the constants expected of it. The
// tests read them through TypeParam, so a body written once checks three classes.
struct FaceKind {
  using Set = KyrFaceHashTable;
  using Cell = KyrFace;
  using List = KyrListPtrKyrFace;
  // Serves twice: as the index into the cube's cells and as the value GetDimType must answer. It
  // has to agree with Cell, because At() downcasts with an unchecked static_cast.
  static constexpr int kDimension = 2;
  static constexpr unsigned kCode = 0x8012005;
  static constexpr const char* kPool = "KyrFaceHashTable";
};
struct EdgeKind {
  using Set = KyrEdgeHashTable;
  using Cell = KyrEdge;
  using List = KyrListPtrKyrEdge;
  static constexpr int kDimension = 1;
  static constexpr unsigned kCode = 0x8011005;
  static constexpr const char* kPool = "KyrEdgeHashTable";
};
struct VertexKind {
  using Set = KyrVertexHashTable;
  using Cell = KyrVertex;
  using List = KyrListPtrKyrVertex;
  static constexpr int kDimension = 0;
  static constexpr unsigned kCode = 0x8010005;
  static constexpr const char* kPool = "KyrVertexHashTable";
};

template <class Kind>
class KyrTypedCellSet : public ::testing::Test {
 protected:
  using Set = typename Kind::Set;
  using Cell = typename Kind::Cell;
  using List = typename Kind::List;

  // The cell of rank `i` of the set's dimension.
  Cell* At(int i) const { return static_cast<Cell*>(cube_.cells[Kind::kDimension][i]); }
  // The cases below use ranks up to 3, so the cube must supply at least four cells in each
  // dimension.
  int Count() const { return static_cast<int>(cube_.cells[Kind::kDimension].size()); }
  // A list of the cells of the given ranks (-1 stands for a null entry).
  List ListOf(const std::vector<int>& ranks) const {
    List list;
    for (int r : ranks) list.Append(r < 0 ? nullptr : At(r));
    return list;
  }
  // The ranks of the cells of `set` in position order.
  std::vector<int> RanksOf(const KyrCellHashTableOrx& set) const {
    std::vector<int> ranks;
    for (int i = 0; i < set.Size(); ++i) {
      // The rank stays -1 for a cell that is not one of the cube's cells of this dimension. Such a
      // cell then shows up as a mismatch in the compared vector instead of being dropped.
      int rank = -1;
      for (int r = 0; r < Count(); ++r) {
        if (set[i] == At(r)) rank = r;
      }
      ranks.push_back(rank);
    }
    return ranks;
  }

  KyrFastRunCubeCells cube_;
};

using Kinds = ::testing::Types<FaceKind, EdgeKind, VertexKind>;
// Supplies the readable suffix of each typed suite in place of a bare index. The last return
// catches whatever is neither faces nor edges, so a fourth kind would need its own branch.
class KindNames {
 public:
  template <class T>
  static std::string GetName(int) {
    if (std::is_same_v<T, FaceKind>) return "Faces";
    if (std::is_same_v<T, EdgeKind>) return "Edges";
    return "Vertices";
  }
};
TYPED_TEST_SUITE(KyrTypedCellSet, Kinds, KindNames);

TYPED_TEST(KyrTypedCellSet, Kind_TypeDimensionAndOwnCastOnly) {
  typename TypeParam::Set set;
  EXPECT_EQ(set.GetType(), TypeParam::kCode);
  EXPECT_EQ(set.GetDimType(), TypeParam::kDimension);
  EXPECT_EQ(set.GetAsFaceHT() != nullptr, TypeParam::kDimension == 2);
  EXPECT_EQ(set.GetAsEdgeHT() != nullptr, TypeParam::kDimension == 1);
  EXPECT_EQ(set.GetAsVertexHT() != nullptr, TypeParam::kDimension == 0);
  // This is a run-time test, so its body is compiled for the edge and vertex sets too. Comparing
  // through void* lets it compile there, where the two pointer types are unrelated.
  if (set.GetAsFaceHT()) {
    EXPECT_EQ(static_cast<void*>(set.GetAsFaceHT()), static_cast<void*>(&set));
  }
}

TYPED_TEST(KyrTypedCellSet, InsertList_CountsNewCellsAndRefusesDuplicatesAndNulls) {
  typename TypeParam::Set set;
  // Ranks 2, 0 and 1 go in; the second 2 and the null entry are refused, hence 3. The next list
  // holds nothing new, and the last one adds only rank 3. Positions follow first insertion: 2, 0,
  // 1, 3.
  EXPECT_EQ(set.Insert(this->ListOf({2, 0, 2, -1, 1})), 3);
  EXPECT_EQ(set.Insert(this->ListOf({0, 1})), 0);
  EXPECT_EQ(set.Insert(this->ListOf({3, 0})), 1);
  EXPECT_EQ(this->RanksOf(set), (std::vector<int>{2, 0, 1, 3}));
}

TYPED_TEST(KyrTypedCellSet, Order_RemovalKeepsTheOthersAndReinsertionGoesLast) {
  typename TypeParam::Set set(this->ListOf({0, 1, 2, 3}));
  EXPECT_EQ(set.Remove(this->At(1)), 1);
  EXPECT_EQ(this->RanksOf(set), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(set.Insert(this->At(1)), 1);
  EXPECT_EQ(this->RanksOf(set), (std::vector<int>{0, 2, 3, 1}));
  typename TypeParam::List out;
  // The null placed first shows that ConvertTo appends to the list and does not clear it: one
  // entry plus four cells makes 5. Lists count from 1 while sets count from 0, so set position 0
  // lands in out[2] and position 3 in out[5].
  out.Append(nullptr);
  set.ConvertTo(out);
  ASSERT_EQ(out.Size(), 5);
  EXPECT_EQ(out[1], nullptr);
  EXPECT_EQ(out[2], this->At(0));
  EXPECT_EQ(out[5], this->At(1));
  // Positions outside 0 to Size() - 1 answer null; with four cells, 4 is the first one past the
  // end.
  EXPECT_EQ(set[-1], nullptr);
  EXPECT_EQ(set[4], nullptr);
}

TYPED_TEST(KyrTypedCellSet, RemoveList_EmptySetAnswersZeroOtherwiseCountsPresentOnes) {
  typename TypeParam::Set empty;
  EXPECT_EQ(empty.Remove(this->ListOf({0, 1})), 0);
  typename TypeParam::Set set(this->ListOf({0, 1, 2}));
  // Only the first 1 counts: rank 3 was never in the set, the null is ignored, and by the second 1
  // that cell is already gone.
  EXPECT_EQ(set.Remove(this->ListOf({1, 3, -1, 1})), 1);
  EXPECT_EQ(this->RanksOf(set), (std::vector<int>{0, 2}));
}

TYPED_TEST(KyrTypedCellSet, CopyAndAssignment_SameCellsSameOrderSelfAssignmentKeeps) {
  typename TypeParam::Set set(this->ListOf({3, 1, 2}));
  typename TypeParam::Set copy(set);
  EXPECT_EQ(this->RanksOf(copy), (std::vector<int>{3, 1, 2}));
  typename TypeParam::Set other(this->ListOf({0}));
  other = set;
  EXPECT_EQ(this->RanksOf(other), (std::vector<int>{3, 1, 2}));
  // Both sides of the next assignment are the same object. An assignment that emptied its target
  // before reading the source would lose the three cells here.
  typename TypeParam::Set& alias = other;
  other = alias;
  EXPECT_EQ(this->RanksOf(other), (std::vector<int>{3, 1, 2}));
  // Removing from the copy must leave the source at three cells, which shows that the two do not
  // share storage.
  copy.Remove(this->At(1));
  EXPECT_EQ(set.Size(), 3);
}

TYPED_TEST(KyrTypedCellSet, Pickout_OnlyCellsOfTheSetsDimension) {
  typename TypeParam::Set fromList;
  // The list mixes cells of every dimension, and the answer counts only those added. A second pass
  // therefore gives 0, as all the matching cells are already present.
  EXPECT_EQ(fromList.Pickout(this->cube_.AllCells()), this->Count());
  EXPECT_EQ(fromList.Pickout(this->cube_.AllCells()), 0);

  KyrCellHashTable platform;
  for (KyrCell* cell : this->cube_.AllCells()) platform.Insert(cell);
  // Rank 1 is there beforehand, so the platform table adds one cell fewer than Count(), and rank 1
  // keeps the first position.
  typename TypeParam::Set fromTable(this->ListOf({1}));
  EXPECT_EQ(fromTable.Pickout(platform), this->Count() - 1);
  EXPECT_EQ(this->RanksOf(fromTable).front(), 1);

  typename TypeParam::Set fromSet(this->ListOf({0}));
  EXPECT_EQ(fromSet.Pickout(fromTable), this->Count() - 1);
  EXPECT_EQ(fromSet.Size(), this->Count());
}

TYPED_TEST(KyrTypedCellSet, SetOfAnotherDimension_PickoutAndRemoveAnswerZero) {
  typename TypeParam::Set set(this->ListOf({0, 1}));
  std::vector<std::unique_ptr<KyrCellHashTableOrx>> others;
  others.push_back(std::make_unique<KyrFaceHashTable>());
  others.push_back(std::make_unique<KyrEdgeHashTable>());
  others.push_back(std::make_unique<KyrVertexHashTable>());
  for (auto& other : others) {
    // Filling each set with the cells of its own dimension matters: with an empty argument the
    // zeros expected below would prove nothing.
    other->Pickout(this->cube_.AllCells());
    if (other->GetDimType() == TypeParam::kDimension) continue;
    // Every cell of `other` is foreign to `set`, so either call would change it if it ran.
    EXPECT_EQ(set.Pickout(*other), 0) << other->GetDimType();
    EXPECT_EQ(set.Remove(*other), 0) << other->GetDimType();
    EXPECT_EQ(set.Size(), 2);
  }
  typename TypeParam::Set same(this->ListOf({1, 2}));
  // With a set of the same dimension the removal does run: of ranks 1 and 2 only 1 is present, so
  // one cell goes and rank 0 remains.
  EXPECT_EQ(set.Remove(same), 1);
  EXPECT_EQ(this->RanksOf(set), (std::vector<int>{0}));
}

TYPED_TEST(KyrTypedCellSet, Storage_NoReferenceTakenAndOwnNamedPool) {
  const KyrOrxObject* impl = this->At(0)->GetBoundImplementation();
  const unsigned long before = impl->GetRefCount();
  // Pool and reference counts are compared with values taken beforehand, so sets or references
  // that already exist do not disturb the test.
  const long live = KyrOrxPoolStats::Live(TypeParam::kPool);
  // The set is allocated with new so that its pool can be seen to gain and lose one object. The
  // temporary list is destroyed at the end of this statement, so the reference count read below is
  // not taken while it exists.
  auto* set = new typename TypeParam::Set(this->ListOf({0, 1}));
  EXPECT_EQ(KyrOrxPoolStats::Live(TypeParam::kPool), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family(TypeParam::kPool), kyrorxPoolTEMP);
  EXPECT_EQ(impl->GetRefCount(), before);
  delete set;
  EXPECT_EQ(KyrOrxPoolStats::Live(TypeParam::kPool), live);
  EXPECT_EQ(impl->GetRefCount(), before);
}

}  // namespace
