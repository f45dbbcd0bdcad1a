// The journal refinement for selectability on a filled cube: a result face with two parents
// drops the parent that lives on in a neighbouring face.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdRefineJournal.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {

KyrCell* Public(KyrVqCell* cell) { return dynamic_cast<KyrCell*>(cell->GetInterface()); }

KyrListPtrKyrIOrxObject Objects(std::initializer_list<KyrVqCell*> cells) {
  KyrListPtrKyrIOrxObject list;
  for (KyrVqCell* cell : cells) list.Append(Public(cell));
  return list;
}

// The active items of `journal` as (type, parents, children) in journal order.
struct Seen {
  int type;
  std::vector<KyrIOrxObject*> parents, children;
};
std::vector<Seen> ActiveItems(const KyrOrxJournalList& journal) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  std::vector<Seen> seen;
  for (KyrOrxJournalItem* item : items) {
    Seen s{item->GetType(), {}, {}};
    for (int i = 1; i <= item->GetFirstObjs().Size(); ++i) s.parents.push_back(item->GetFirstObjs()[i]);
    for (int i = 1; i <= item->GetLastObjs().Size(); ++i) s.children.push_back(item->GetLastObjs()[i]);
    seen.push_back(s);
  }
  return seen;
}

class KyrSubdRefineJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    result_ = brep_.MakeClosedCube();
    inputs_ = inputBrep_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Runs the refinement of `journal` with the result cube filled into the engine.
  void Refine(KyrOrxJournalList& journal, KyrCellHashTable& lost) {
    KyrOrxJournalList simplification;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      KyrSubdMultiVolume multiVolume;
      multiVolume.FillWithBody(brep_.Body());
      RefineJournalForSelectability(&journal, brep_.BodyItf(), lost, &simplification, nullptr,
                                    nullptr);
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep inputBrep_{factory_};
  KyrTestBrep::Solid result_;
  KyrTestBrep::Solid inputs_;
};

// faces[0] is z = 0, faces[1] z = 1 (opposite), faces[2] y = 0 (adjacent to z = 0).
TEST_F(KyrSubdRefineJournalTest, ParentLivingOnBesideTheCellIsDropped) {
  KyrVqFace* bottom = result_.faces[0];
  KyrVqFace* side = result_.faces[2];
  KyrVqFace* p = inputs_.faces[0];
  KyrVqFace* q = inputs_.faces[1];
  KyrOrxJournalList journal;
  KyrOrxJournalItem* merged =
      journal.Report(KyrOrxJournal::Absorption, Objects({p, q}), Objects({bottom}));
  journal.Report(KyrOrxJournal::Modification, Objects({q}), Objects({side}));
  KyrCellHashTable lost;
  Refine(journal, lost);

  EXPECT_FALSE(merged->IsActive());
  const std::vector<Seen> items = ActiveItems(journal);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].type, KyrOrxJournal::Modification);  // q -> side, untouched
  EXPECT_EQ(items[1].type, KyrOrxJournal::Modification);  // the rewritten item
  EXPECT_EQ(items[1].parents, std::vector<KyrIOrxObject*>{Public(p)});
  EXPECT_EQ(items[1].children, std::vector<KyrIOrxObject*>{Public(bottom)});
  // q has no child left through the rewritten item: the builder reports it unless another item
  // names it.
  ASSERT_EQ(lost.Size(), 1);
  EXPECT_EQ(lost.Get(0), Public(q));
}

// Journals the refinement leaves as they are: every item of one parent; two parents of which
// neither lives on beside the cell (a tie keeps both); a neighbour on the opposite face only.
TEST_F(KyrSubdRefineJournalTest, JournalsWithoutParentLivingBesideAreUnchanged) {
  struct Row {
    const char* name;
    int second;  // the face that q becomes besides the merged face, -1 for none
    bool singleParents;
  };
  for (const Row& row : {Row{"single parents", -1, true}, Row{"tie of two parents", -1, false},
                         Row{"q lives on the opposite face", 1, false}}) {
    SCOPED_TRACE(row.name);
    KyrVqFace* bottom = result_.faces[0];
    KyrVqFace* p = inputs_.faces[0];
    KyrVqFace* q = inputs_.faces[1];
    KyrOrxJournalList journal;
    if (row.singleParents) {
      journal.Report(KyrOrxJournal::Modification, Objects({p}), Objects({bottom}));
      journal.Report(KyrOrxJournal::Subdivision, Objects({q}),
                     Objects({result_.faces[2], result_.faces[3]}));
    } else {
      journal.Report(KyrOrxJournal::Absorption, Objects({p, q}), Objects({bottom}));
      if (row.second >= 0)
        journal.Report(KyrOrxJournal::Modification, Objects({q}),
                       Objects({result_.faces[row.second]}));
    }
    const std::vector<Seen> before = ActiveItems(journal);
    KyrCellHashTable lost;
    Refine(journal, lost);
    const std::vector<Seen> after = ActiveItems(journal);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].type, before[i].type);
      EXPECT_EQ(after[i].parents, before[i].parents);
      EXPECT_EQ(after[i].children, before[i].children);
    }
    EXPECT_EQ(lost.Size(), 0);
  }
}

// The pruning repeats: a cell of three parents, two of them living on beside it in faces of one
// parent each, keeps the third alone.
TEST_F(KyrSubdRefineJournalTest, PruningKeepsTheParentsOfTheBestScore) {
  KyrVqFace* bottom = result_.faces[0];
  KyrVqFace* p = inputs_.faces[0];
  KyrVqFace* q = inputs_.faces[1];
  KyrVqFace* r = inputs_.faces[2];
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Absorption, Objects({p, q, r}), Objects({bottom}));
  journal.Report(KyrOrxJournal::Modification, Objects({q}), Objects({result_.faces[2]}));
  journal.Report(KyrOrxJournal::Modification, Objects({r}), Objects({result_.faces[4]}));
  KyrCellHashTable lost;
  Refine(journal, lost);

  const std::vector<Seen> items = ActiveItems(journal);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2].parents, std::vector<KyrIOrxObject*>{Public(p)});
  EXPECT_EQ(items[2].children, std::vector<KyrIOrxObject*>{Public(bottom)});
  EXPECT_EQ(lost.Size(), 2);
  EXPECT_TRUE(lost.Locate(Public(q)));
  EXPECT_TRUE(lost.Locate(Public(r)));
}

}  // namespace
