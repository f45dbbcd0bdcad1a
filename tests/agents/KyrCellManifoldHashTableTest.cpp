// The typed hash tables of cell manifolds and of cell-manifold groups on a box's live body, and
// the map from cell manifold to feature attribute with its references.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrCellManifoldGroupHashTable.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
// A feature attribute of its own class, for the references the map holds.
class MapFeature : public KyrManifoldAttribute {
 public:
  explicit MapFeature(const char* name) : KyrManifoldAttribute(name) {}
  // Answers the root class's id. The map tests tell attributes apart by pointer and reference
  // count, so no id of its own is needed.
  const KyrOrxAttrId& GetOrxAttrId() const override { return KyrManifoldAttribute::GetRootId(); }
};

class KyrCellManifoldHashTableTest : public ::testing::Test {
 protected:
  // Makes three cell manifolds of one face each. A failed ASSERT here keeps the test body from
  // running, so the tests use live_ and cm_ without checking them again.
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 3; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface()));
      cm_[i] = live_->CreateCellManifold(cells);
      ASSERT_NE(cm_[i], nullptr);
    }
    // Cleared last, so that whatever the set-up itself met or reported does not count against the
    // test.
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  // Applies to each test of the fixture: meeting an owed member fails it, unless the test clears
  // the record first, as the group table test does.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Must be declared before brep_, which is initialised with it; members are built in declaration
  // order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* cm_[3] = {};
};

// The list 1, 0, 1, 2 becomes the table 1, 0, 2: the repeat is dropped and the first occurrence
// keeps its place. Table positions count from 0, unlike those of the lists, and a position past
// the end gives null.
TEST_F(KyrCellManifoldHashTableTest, FromList_HoldsEachOnceInListOrder) {
  KyrListPtrKyrCellManifold list;
  for (KyrCellManifold* cm : {cm_[1], cm_[0], cm_[1], cm_[2]}) list.Append(cm);
  KyrCellManifoldHashTable table(list);
  ASSERT_EQ(table.Size(), 3);
  EXPECT_EQ(table[0], cm_[1]);
  EXPECT_EQ(table.Get(1), cm_[0]);
  EXPECT_EQ(table.Get(2), cm_[2]);
  EXPECT_EQ(table.Get(3), nullptr);
  EXPECT_EQ(table.GetType(), 0x1100003u);
  EXPECT_EQ(table.GetAsCellManifoldHT(), &table);
  EXPECT_EQ(table.GetAsCMGroupHT(), nullptr);

  KyrCellManifoldHashTable empty;
  EXPECT_EQ(empty.Insert(list), 3) << "the number of distinct cell manifolds";
  EXPECT_EQ(empty.Insert(cm_[0]), 0);
  // The stored order is 1, 0, 2, so cm_[2] is at position 2 and follows cm_[0]. Next goes by this
  // order, not by tag, and gives null after the last entry.
  EXPECT_EQ(empty.LocateReturnPos(cm_[2]), 2);
  EXPECT_EQ(empty.Next(cm_[0]), cm_[2]);
  EXPECT_EQ(empty.Next(cm_[2]), nullptr);
  EXPECT_EQ(empty.KeyLocate(static_cast<unsigned>(cm_[0]->GetPersistentTag())), cm_[0]);
  // The list has four entries but the count is 3, since cm_[1] is already gone when it comes up
  // again.
  EXPECT_EQ(empty.Remove(list), 3) << "repeats are removed once";
  EXPECT_EQ(empty.Size(), 0);
  EXPECT_EQ(empty.Locate(cm_[1]), nullptr);
}

TEST_F(KyrCellManifoldHashTableTest, RemoveAndConvertTo_KeepOrderAndAppend) {
  KyrListPtrKyrCellManifold list;
  for (KyrCellManifold* cm : cm_) list.Append(cm);
  KyrCellManifoldHashTable table(list);
  EXPECT_EQ(table.Remove(cm_[0]), 1);
  EXPECT_EQ(table.Remove(cm_[0]), 0);
  EXPECT_EQ(table.LocateReturnPos(cm_[2]), 1) << "later entries move down";
  KyrListPtrKyrCellManifold out;
  // cm_[0] is no longer in the table, so finding it first in the result shows that ConvertTo kept
  // what was there.
  out.Append(cm_[0]);
  table.ConvertTo(out);
  ASSERT_EQ(out.Size(), 3) << "ConvertTo appends after what the list holds";
  EXPECT_EQ(out[1], cm_[0]);
  EXPECT_EQ(out[2], cm_[1]);
  EXPECT_EQ(out[3], cm_[2]);
  KyrCellManifoldHashTable copy(table);
  // Inserting a table counts the entries actually added: 0 here, as the copy already holds both.
  EXPECT_EQ(copy.Insert(table), 0);
  EXPECT_EQ(copy.Remove(table), 2);
  EXPECT_EQ(table.Size(), 2) << "the copy is independent";
}

TEST_F(KyrCellManifoldHashTableTest, CompareFunction_NullIsReported) {
  EXPECT_EQ(KyrCellManifoldHashTable::CompareFunction(cm_[0], cm_[0]), 0);
  EXPECT_NE(KyrCellManifoldHashTable::CompareFunction(cm_[0], cm_[1]), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A null also compares as 0, the answer for equal entries, so the result alone cannot tell a
  // match from a null. The report counted by the hook is what sets them apart.
  EXPECT_EQ(KyrCellManifoldHashTable::CompareFunction(nullptr, cm_[1]), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrCellManifoldHashTable::HashKeyFunction(nullptr), 0u);
}

TEST_F(KyrCellManifoldHashTableTest, GroupTable_HoldsGroupsOnceAndFindsThemByTag) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(cm_[0]);
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(group, nullptr);
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(group);
  groups.Append(group);
  KyrCellManifoldGroupHashTable table(groups);
  EXPECT_EQ(table.Size(), 1);
  // The persistent tag serves as the key, as in the cell manifold table.
  EXPECT_EQ(table.KeyLocate(static_cast<unsigned>(group->GetPersistentTag())), group);
  EXPECT_EQ(table.GetType(), 0x1620004u);
  EXPECT_EQ(table.GetAsCMGroupHT(), &table);
  EXPECT_EQ(table.GetAsCellManifoldHT(), nullptr);
  // Clears the record before TearDown reads it, so owed members met while making or using the
  // group do not fail this test.
  ForgetOwedMembersMet();
}

// The test keeps its own reference to both attributes throughout, which is why the counts can
// still be read once the map is gone. For `first` they run 1 when created, 2 in the map, 3 with
// the copy, 2 after the copy and 1 after the map.
TEST_F(KyrCellManifoldHashTableTest, AttributeMap_KeepsTheFirstAttributeAndReleasesEachOnce) {
  auto* first = new MapFeature("First");
  auto* second = new MapFeature("Second");
  {
    KyrCellManifoldHashTableWithAttributeAssoc map;
    EXPECT_EQ(map.Insert(cm_[0], first), 1);
    EXPECT_EQ(first->GetRefCount(), 2u);
    // A cell manifold already present keeps its attribute: the insert answers 0 and does not
    // replace it.
    EXPECT_EQ(map.Insert(cm_[0], second), 0);
    EXPECT_EQ(second->GetRefCount(), 1u) << "no reference on a refused attribute";
    EXPECT_EQ(map.LocateAssoc(cm_[0]), first);
    EXPECT_EQ(map.Insert(cm_[1], second), 1);
    KyrManifoldAttribute* found = nullptr;
    EXPECT_EQ(map.LocateItem(cm_[1], found), 1);
    EXPECT_EQ(found, second);
    // `found` still points to `second` from the call before, so the null shows that a miss clears
    // the output and leaves no stale pointer.
    EXPECT_EQ(map.LocateItem(cm_[2], found), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(map.GetItem(0), cm_[0]);
    EXPECT_EQ(map.GetItem(1), cm_[1]);
    EXPECT_EQ(map.GetItem(-1), nullptr);
    EXPECT_EQ(map.GetItem(2), nullptr);
    // cm_[2] is not in the map, so the error comes from the null attribute and not from a repeated
    // key.
    EXPECT_THROW(map.Insert(cm_[2], nullptr), KyrTopOpInError);
    {
      // The copy takes references of its own and gives them back at the end of this block, leaving
      // those of the map in place.
      KyrCellManifoldHashTableWithAttributeAssoc copy(map);
      EXPECT_EQ(first->GetRefCount(), 3u);
      EXPECT_EQ(copy.LocateAssoc(cm_[1]), second);
    }
    EXPECT_EQ(first->GetRefCount(), 2u);
  }
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_EQ(second->GetRefCount(), 1u);
  first->Release();
  second->Release();
}

// A second interface object over the implementation of another cell manifold, as a second tie
// of one implementation would be: every query answers for that cell manifold.
class SecondInterface final : public KyrCellManifold {
 public:
  explicit SecondInterface(KyrCellManifold* of) : of_(of) {}
  // Hands out the implementation of the wrapped object. This is what makes two different interface
  // addresses stand for one cell manifold.
  KyrOrxObject* GetImpl(int mode) const override { return of_->GetImpl(mode); }
  KyrOrxObject* GetBoundImplementation() const override { return of_->GetBoundImplementation(); }
  int IsImplementationOfType(unsigned int code) const override {
    return of_->IsImplementationOfType(code);
  }
  KyrOrxObject* GetImplementationForType(unsigned int code) const override {
    return of_->GetImplementationForType(code);
  }
  int IsATypeOf(unsigned int type) override { return of_->IsATypeOf(type); }
  KyrOrxObject* GetImplementation() override { return of_->GetImplementation(); }
  bool IsUnfrozen() override { return of_->IsUnfrozen(); }
  unsigned long GetUseCount(int kind) override { return of_->GetUseCount(kind); }
  int GetPersistentTag() override { return of_->GetPersistentTag(); }
  bool HasRemovalMark() override { return of_->HasRemovalMark(); }
  KyrOrxObject* CastToImplementation(unsigned int type) override {
    return of_->CastToImplementation(type);
  }
  KyrMathBox GetBoundingBox() override { return of_->GetBoundingBox(); }
  void GetBoundingBox(KyrMathBox& box) override { of_->GetBoundingBox(box); }
  long Check() override { return of_->Check(); }
  bool Contains(KyrCell* cell) override { return of_->Contains(cell); }
  void GetCells(KyrListPtrKyrCell& cells) override { of_->GetCells(cells); }
  KyrDeclarativeManifold* GetDeclarativeManifold() override {
    return of_->GetDeclarativeManifold();
  }
  int GetDimension() override { return of_->GetDimension(); }

 private:
  // Not owned: there is no release here, so the wrapped cell manifold must outlive this object.
  KyrCellManifold* of_;
};

// Two interface objects of one implementation are one entry: the second is not inserted, and
// each locates the entry stored for the first.
TEST_F(KyrCellManifoldHashTableTest, OneImplementation_OneEntry) {
  SecondInterface second(cm_[1]);
  // The addresses differ while the comparison below gives 0, so equality does not rest on the
  // interface pointer.
  ASSERT_NE(static_cast<KyrCellManifold*>(&second), cm_[1]);
  EXPECT_EQ(KyrCellManifoldHashTable::CompareFunction(cm_[1], &second), 0);
  KyrListPtrKyrCellManifold list;
  // The cast is needed because all elements of the braced list must have one type for the loop to
  // deduce it.
  for (KyrCellManifold* cm : {cm_[0], cm_[1], static_cast<KyrCellManifold*>(&second)})
    list.Append(cm);
  KyrCellManifoldHashTable table(list);
  EXPECT_EQ(table.Size(), 2);
  // Locate returns the stored pointer, cm_[1], and not the one it was asked with. Callers may get
  // back another interface object than they passed.
  EXPECT_EQ(table.Locate(&second), cm_[1]);
  KyrCellManifoldHashTable empty;
  EXPECT_EQ(empty.Insert(list), 2);
  // Removing through the second interface takes out the entry stored for the first, so cm_[1] is
  // no longer found.
  EXPECT_EQ(empty.Remove(&second), 1);
  EXPECT_EQ(empty.Locate(cm_[1]), nullptr);
}
}  // namespace
