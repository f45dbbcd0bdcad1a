// The journal editors that work on cell manifolds of live bodies: the copy restricted to chosen
// live bodies, the copy of the items of fillet and chamfer ribbons, and the removal of the
// creations of ribbon faces.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoJournalUtilTestSupport.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

using J = KyrtfoJournalUtil;

using kyr_test::Record;
using kyr_test::ThrowsInternalData;

KyrListPtrKyrIOrxObject One(KyrIOrxObject* object) {
  KyrListPtrKyrIOrxObject list;
  if (object) list.Append(object);
  return list;
}

std::vector<KyrOrxJournalItem*> Items(KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.Tass();
  for (KyrOrxJournal* e = journal.Next(nullptr); e; e = journal.Next(e))
    if (KyrOrxJournalItem* item = e->CastToReportItem()) items.push_back(item);
  return items;
}

// Two boxes, each with its live body and one cell manifold per face; face 0 of the first box is
// the cell of a bone fillet between faces 2 and 4, the others are datum faces.
class KyrtfoJournalUtilLiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a_ = brepA_.MakeClosedCube();
    b_ = brepB_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
    liveA_ = Live(brepA_, a_, true);
    liveB_ = Live(brepB_, b_, false);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrLiveBody* Live(KyrTestBrep& brep, KyrTestBrep::Solid& solid, bool fillet) {
    auto* live =
        dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
    EXPECT_NE(live, nullptr);
    std::vector<KyrCellManifold*> cms;
    for (KyrVqFace* face : solid.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      cms.push_back(live->CreateCellManifold(cells));
    }
    for (size_t i = fillet ? 1 : 0; i < cms.size(); ++i) {
      KyrListPtrKyrCellManifold one;
      one.Append(cms[i]);
      live->CreateDatumManifold()->Init(one);
    }
    if (fillet) {
      KyrListPtrKyrCellManifold cells, left, right;
      cells.Append(cms[0]);
      left.Append(cms[2]);
      right.Append(cms[4]);
      KyrListPtrKyrCellManifold contexts[2] = {left, right};
      live->CreateBoneFillet()->Init(cells, contexts, 0.5);
    }
    return live;
  }
  static KyrCell* Cell(KyrTestBrep::Solid& s, int i) {
    return dynamic_cast<KyrCell*>(s.faces[static_cast<size_t>(i)]->GetInterface());
  }
  static KyrFace* Face(KyrTestBrep::Solid& s, int i) { return dynamic_cast<KyrFace*>(Cell(s, i)); }
  KyrCellManifold* CmA(int i) { return liveA_->GetCellManifoldFromCell(Cell(a_, i)); }
  KyrCellManifold* CmB(int i) { return liveB_->GetCellManifoldFromCell(Cell(b_, i)); }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_, b_;
  KyrLiveBody* liveA_ = nullptr;
  KyrLiveBody* liveB_ = nullptr;
};

TEST_F(KyrtfoJournalUtilLiveTest, KeepOnlyOrderWithRibbons_ItemsOfGivenCellsOrOfRibbons) {
  ASSERT_NE(CmA(0), nullptr);
  ASSERT_NE(CmA(0)->GetDeclarativeManifold(), nullptr);
  ASSERT_NE(CmA(0)->GetDeclarativeManifold()->GetAsBoneFillet(), nullptr);
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Modification, One(CmA(1)), One(CmA(3)), Record(5));
  journal.Report(KyrOrxJournal::Creation, KyrListPtrKyrIOrxObject(), One(CmA(0)));
  journal.Report(KyrOrxJournal::Modification, One(CmA(2)), One(CmA(3)));
  journal.Report(KyrOrxJournal::Modification, One(Cell(a_, 1)), One(CmA(0)));
  KyrListPtrKyrCell cells;
  cells.Append(Cell(a_, 1));

  KyrOrxJournalList copy;
  KyrOrxJournalList* target = &copy;
  J::KeepOnlyOrderWithRibbons(&journal, cells, liveA_, target);
  std::vector<KyrOrxJournalItem*> items = Items(copy);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], CmA(1)) << "its before cell manifold holds a given cell";
  ASSERT_NE(items[0]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetNumber(), 5);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetRefCount(), 1u) << "held by its item alone";
  EXPECT_NE(items[0]->GetAssociatedInfo(), Items(journal)[0]->GetAssociatedInfo()) << "a copy";
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Creation) << "it makes the fillet's manifold";
  EXPECT_EQ(items[2]->GetFirstObjs()[1], Cell(a_, 1))
      << "copied once for its ribbon image; a plain cell before it does not count";

  KyrOrxJournalList none;
  KyrOrxJournalList* noneTarget = &none;
  J::KeepOnlyOrderWithRibbons(&journal, cells, nullptr, noneTarget);
  KyrOrxJournalList* nullTarget = nullptr;
  J::KeepOnlyOrderWithRibbons(&journal, cells, liveA_, nullTarget);
  EXPECT_EQ(Items(none).size(), 0u);
  EXPECT_EQ(nullTarget, nullptr);
}

TEST_F(KyrtfoJournalUtilLiveTest, RemoveCreationAndDeletionOrder_DropsTheCreationsOfRibbonFaces) {
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Creation, KyrListPtrKyrIOrxObject(), One(Face(a_, 0)));
  journal.Report(KyrOrxJournal::Creation, One(Cell(a_, 5)), One(Face(a_, 2)));
  journal.ReportDeletion(One(Cell(a_, 3)));
  journal.Report(KyrOrxJournal::Modification, One(Cell(a_, 4)), One(Cell(a_, 4)));

  KyrListPtrKyrCell cells;
  J::RemoveCreationAndDeletionOrder(&journal, cells, liveA_, 1);
  std::vector<KyrOrxJournalItem*> items = Items(journal);
  ASSERT_EQ(items.size(), 3u) << "the creation of the fillet face is gone";
  EXPECT_EQ(items[0]->GetLastObjs()[1], Face(a_, 2));
  ASSERT_EQ(cells.Size(), 1) << "creations looked at give no cells";
  EXPECT_EQ(cells[1], Cell(a_, 3));

  // Another mode keeps every item and gives the cells before every creation and deletion.
  KyrListPtrKyrCell all;
  J::RemoveCreationAndDeletionOrder(&journal, all, liveA_, 0);
  EXPECT_EQ(Items(journal).size(), 3u);
  ASSERT_EQ(all.Size(), 2);
  EXPECT_EQ(all[1], Cell(a_, 5));
  EXPECT_EQ(all[2], Cell(a_, 3));
}

class FilterCopy : public KyrtfoJournalUtilLiveTest {
 protected:
  void SetUp() override {
    KyrtfoJournalUtilLiveTest::SetUp();
    both_.Append(liveA_);
    both_.Append(liveB_);
    journal_.Report(KyrOrxJournal::Modification, One(CmA(1)), One(CmA(3)), Record(4));
    journal_.Report(KyrOrxJournal::Modification, One(CmA(2)), One(CmB(1)), Record(6));
    journal_.Report(KyrOrxJournal::Creation, KyrListPtrKyrIOrxObject(), One(CmB(2)));
    journal_.Report(KyrOrxJournal::Modification, One(CmB(3)), One(CmA(4)), Record(8));
    journal_.ReportDeletion(One(CmB(5)));
  }
  KyrListPtrKyrLiveBody both_;
  KyrOrxJournalList journal_;
};

TEST_F(FilterCopy, EveryBodyChosen_PlainCopy) {
  KyrOrxJournalList target;
  J::FilterCopyJournalForSpecificLiveBodies(both_, both_, journal_, both_, both_, target);
  std::vector<KyrOrxJournalItem*> copied = Items(target);
  std::vector<KyrOrxJournalItem*> source = Items(journal_);
  ASSERT_EQ(copied.size(), source.size());
  for (size_t i = 0; i < copied.size(); ++i) {
    EXPECT_EQ(copied[i]->GetType(), source[i]->GetType());
    EXPECT_EQ(copied[i]->GetFirstObjs().Size(), source[i]->GetFirstObjs().Size());
  }
}

TEST_F(FilterCopy, OutputNotChosen_ItsImagesAreDeletionsAndItsOwnManifoldsAreLost) {
  KyrListPtrKyrLiveBody onlyA;
  onlyA.Append(liveA_);
  KyrOrxJournalList target;
  J::FilterCopyJournalForSpecificLiveBodies(both_, both_, journal_, both_, onlyA, target);
  std::vector<KyrOrxJournalItem*> items = Items(target);
  ASSERT_EQ(items.size(), 5u);
  // A to A: as it stands, with a copy of its record.
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Modification);
  ASSERT_NE(items[0]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetNumber(), 4);
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetRefCount(), 1u) << "held by its item alone";
  // A to B: a deletion without record.
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(items[1]->GetFirstObjs()[1], CmA(2));
  EXPECT_EQ(items[1]->GetAssociatedInfo(), nullptr);
  // The creation of a manifold of B has nothing left: not written. B to A stays.
  EXPECT_EQ(items[2]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(items[2]->GetFirstObjs()[1], CmB(3));
  EXPECT_EQ(items[2]->GetLastObjs()[1], CmA(4));
  // The deletion of a manifold of B keeps its before object (inputs are not filtered).
  EXPECT_EQ(items[3]->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(items[3]->GetFirstObjs()[1], CmB(5));
  // B is given and made but chosen as input only: all its manifolds are lost in one deletion.
  EXPECT_EQ(items[4]->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(items[4]->GetFirstObjs().Size(), 6);
  EXPECT_EQ(items[4]->GetAssociatedInfo(), nullptr);
}

TEST_F(FilterCopy, InputNotChosen_ItemsWithoutBeforeBecomeCreations) {
  KyrListPtrKyrLiveBody onlyA;
  onlyA.Append(liveA_);
  KyrOrxJournalList target;
  J::FilterCopyJournalForSpecificLiveBodies(both_, both_, journal_, onlyA, both_, target);
  std::vector<KyrOrxJournalItem*> items = Items(target);
  // A to A, A to B, the creation, B to A as a creation, then one creation per manifold of B
  // (chosen as output only) that is not a kept input manifold; the deletion of a manifold of B
  // has nothing left.
  ASSERT_EQ(items.size(), 4u + 6u);
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(items[3]->GetType(), KyrOrxJournal::Creation);
  EXPECT_EQ(items[3]->GetFirstObjs().Size(), 0);
  EXPECT_EQ(items[3]->GetLastObjs()[1], CmA(4));
  ASSERT_NE(items[3]->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(items[3]->GetAssociatedInfo()->GetNumber(), 8);
  EXPECT_EQ(items[3]->GetAssociatedInfo()->GetRefCount(), 1u) << "held by its item alone";
  for (size_t i = 4; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetType(), KyrOrxJournal::Creation);
    EXPECT_EQ(items[i]->GetFirstObjs().Size(), 0);
    EXPECT_EQ(items[i]->GetAssociatedInfo(), nullptr);
  }
}

TEST_F(FilterCopy, NullLiveBodyAmongTheKept_InternalDataError) {
  KyrListPtrKyrLiveBody withNull = both_;
  withNull.Append(nullptr);
  KyrListPtrKyrLiveBody onlyA;
  onlyA.Append(liveA_);
  onlyA.Append(nullptr);
  KyrOrxJournalList target;
  EXPECT_TRUE(ThrowsInternalData([&] {
    J::FilterCopyJournalForSpecificLiveBodies(withNull, both_, journal_, onlyA, both_, target);
  }));
}

}  // namespace
