// Moving the children of a journal into another: order, identity and references of the items,
// nested journals, the internal journal, and refused arguments.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrTopJournalTools.h"

namespace {

// Fixture for moving one journal's children into another. Every test builds a source from the
// shared points, calls the static MoveItemJournal, then checks both lists by pointer, so an item
// that was copied instead of moved would fail. The journals are locals of each test and are
// destroyed before the factory and the points their items name.
class KyrTopJournalToolsMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The refusal test expects an exact count, so whatever earlier tests raised must be cleared
    // first.
    KyrOrxnullHooks::Reset();
    for (int i = 0; i < 4; ++i)
      objects_.push_back(factory_.CreateCartesianPoint(KyrMathPoint(i, 0, 0))->GetInterface());
  }
  // A list of one object, the point at x = i; i must stay within 0 to 3.
  KyrListPtrKyrIOrxObject L(int i) const {
    KyrListPtrKyrIOrxObject list;
    list.Append(objects_[i]);
    return list;
  }
  KyrGeoFactory factory_;
  std::vector<KyrIOrxObject*> objects_;
};

TEST_F(KyrTopJournalToolsMoveTest, Move_AppendsTheChildrenInOrderAndEmptiesTheSource) {
  KyrOrxJournalList target;
  KyrOrxJournalItem* first = target.ReportCreation(L(0), objects_[1]);
  KyrOrxJournalList source;
  KyrOrxJournalItem* a = source.ReportCreation(L(1), objects_[2]);
  auto* nested = new KyrOrxJournalList();
  nested->SetKind(KyrOrxJournalList::kCells);
  KyrOrxJournalItem* b = nested->ReportDeletion(L(3));
  // The nested journal and, below, the last item are made inactive to show that the move carries
  // inactive children too and leaves their mode alone.
  nested->SetActiveMode(0);
  source.InsertJournal(nested);
  KyrOrxJournalItem* c = source.ReportUnspecModify(L(2), L(3));
  c->SetActiveMode(0);

  KyrTopJournalTools::MoveItemJournal(&source, &target);

  EXPECT_EQ(source.GetNumberOfChildren(), 0);
  // One child was there before, and three arrive: a, the nested journal and c. The item b is not
  // counted, being a child of the nested journal.
  ASSERT_EQ(target.GetNumberOfChildren(), 4);
  EXPECT_EQ(target.Next(nullptr), first);
  EXPECT_EQ(target.Next(first), a);
  KyrOrxJournalList* moved = target.Next(a)->CastToReportList();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Next(nullptr), b);
  EXPECT_EQ(moved->GetKind(), KyrOrxJournalList::kCells);
  EXPECT_FALSE(moved->IsActive());
  EXPECT_EQ(target.Last(), c);
  EXPECT_FALSE(c->IsActive());
  // Each moved item is held by its new journal alone.
  for (KyrOrxJournalItem* item : {a, b, c}) EXPECT_EQ(item->GetReferenceCount(), 1u);
  EXPECT_EQ(a->GetParent(), &target);
  // Only the top level changes parent: b still belongs to the nested journal, which moved whole.
  EXPECT_EQ(b->GetParent(), moved);
}

TEST_F(KyrTopJournalToolsMoveTest, Move_AnItemListedTwiceMovesTwiceKeepingItsReferences) {
  KyrOrxJournalList source;
  KyrOrxJournalItem* twice = source.ReportCreation(L(0), objects_[1]);
  KyrOrxJournalItem* between = source.ReportDeletion(L(2));
  source.InsertItem(twice);
  twice->AddReference();  // a holder outside the journals
  KyrOrxJournalList target;

  KyrTopJournalTools::MoveItemJournal(&source, &target);

  EXPECT_EQ(source.GetNumberOfChildren(), 0);
  ASSERT_EQ(target.GetNumberOfChildren(), 3);
  EXPECT_EQ(target.Next(nullptr), twice);
  // Next finds the first of the two places of the item, hence the one between follows it; Last
  // shows the second place.
  EXPECT_EQ(target.Next(twice), between);
  EXPECT_EQ(target.Last(), twice);
  // Two references for the two places in the target, plus the one added above.
  EXPECT_EQ(twice->GetReferenceCount(), 3u);
  EXPECT_EQ(between->GetReferenceCount(), 1u);
  EXPECT_EQ(twice->GetParent(), &target);
  // Gives back the outside reference; the target still holds its two.
  twice->RemoveReference();
}

TEST_F(KyrTopJournalToolsMoveTest, Move_HandsTheInternalJournalOver) {
  KyrOrxJournalList source;
  KyrOrxJournalItem* imprint = source.ReportInternal(KyrOrxJournal::Creation, L(0), L(1));
  auto* info = new KyrOrxJournalInfo(4);
  KyrOrxJournalItem* item = source.Report(KyrOrxJournal::Keep, L(2), L(2), info);
  // Drops the creator's reference; the item keeps the information alive, as its number is read
  // after the move.
  info->Release();
  KyrOrxJournalList target;
  target.ReportInternal(KyrOrxJournal::Deletion, L(3), KyrListPtrKyrIOrxObject());

  KyrTopJournalTools::MoveItemJournal(&source, &target);

  EXPECT_EQ(source.GetInternalJournal(), nullptr);
  ASSERT_NE(target.GetInternalJournal(), nullptr);
  // One child, not two: the source's internal journal replaces the target's, whose deletion is
  // gone, instead of being appended to it.
  ASSERT_EQ(target.GetInternalJournal()->GetNumberOfChildren(), 1);
  EXPECT_EQ(target.GetInternalJournal()->Next(nullptr), imprint);
  EXPECT_EQ(target.Next(nullptr), item);
  ASSERT_NE(item->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), 4);
}

TEST_F(KyrTopJournalToolsMoveTest, Move_RefusesNullsAndATargetInsideTheSource) {
  KyrOrxJournalList source;
  source.ReportCreation(L(0), objects_[1]);
  KyrTopJournalTools::MoveItemJournal(&source, nullptr);
  KyrTopJournalTools::MoveItemJournal(nullptr, &source);
  auto* inner = new KyrOrxJournalList();
  source.InsertJournal(inner);
  KyrTopJournalTools::MoveItemJournal(&source, inner);
  KyrTopJournalTools::MoveItemJournal(&source, &source);
  // One report for each refused call: null target, null source, a target nested in the source, and
  // the source itself.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  // The creation and the inner journal are still there, so a refused call moves nothing.
  EXPECT_EQ(source.GetNumberOfChildren(), 2);
}

}  // namespace
