// The clean-ups of a journal of cells on real bodies: netting of deletions, trimming of the
// vertices and edges brought into the output, forgetting of items whose parents lie outside the
// input bodies, deletions of cells still in the output, and whether a cell was modified.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalTools.h"

namespace {

using P = KyrMathPoint;
using Bodies = KyrJournalToolsTestBodies;

class KyrTopJournalToolsCleanUpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrOrxJournalItem* Report(int type, std::initializer_list<KyrIOrxObject*> firsts,
                            std::initializer_list<KyrIOrxObject*> lasts) {
    return bodies_.Journal().Report(type, Bodies::List(firsts), Bodies::List(lasts));
  }
  KyrOrxJournalItem* Deletion(std::initializer_list<KyrIOrxObject*> deleted) {
    return Report(KyrOrxJournal::Deletion, deleted, {});
  }
  // The edge of cube `i` along the x axis at the origin: it bounds two faces of its cube.
  KyrCell* InnerEdge(int i) { return bodies_.Edge(i, P(0, 0, 0), P(1, 0, 0)); }

  Bodies bodies_;
};

// A deletion of an edge that bounds two faces of its input body, or of an edge in no input body,
// is dropped; the deletion of a free edge of a wire body and the deletion of a face stay.
TEST_F(KyrTopJournalToolsCleanUpsTest, NetJournal_DropsDeletionsOfInnerOrForeignVerticesAndEdges) {
  KyrTestBrep wire(bodies_.Factory());
  wire.MakeWire();
  KyrCell* wireEdge = Bodies::Itf(wire.Edge(P(1, 0, 0), P(1, 1, 0)));
  KyrOrxJournalItem* inner = Deletion({InnerEdge(0)});
  KyrOrxJournalItem* free = Deletion({wireEdge});
  KyrOrxJournalItem* foreign = Deletion({InnerEdge(1)});
  KyrOrxJournalItem* face = Deletion({bodies_.Face(0, 0)});
  KyrOrxJournalItem* vertex = Deletion({bodies_.Vertex(0, P(1, 1, 1))});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(2), nullptr);
  tools.AddInputBody(bodies_.Body(0));
  tools.AddInputBody(wire.BodyItf());
  tools.NetJournal(0);
  EXPECT_FALSE(inner->IsActive());
  EXPECT_TRUE(free->IsActive());
  EXPECT_FALSE(foreign->IsActive());
  EXPECT_TRUE(face->IsActive());
  EXPECT_FALSE(vertex->IsActive()) << "a cube corner bounds three edges";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Creations bring into the output cube an inner edge (bounding two faces there), a face, and an
// edge of another cube (bounding nothing in the output and outside it).
struct TrimRow {
  const char* name;
  unsigned char deactivate;
  unsigned char freeCells;
  bool innerActive;
  bool foreignActive;
  bool innerDeleted;
};

void PrintTo(const TrimRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalToolsTrimTest : public KyrTopJournalToolsCleanUpsTest,
                                   public ::testing::WithParamInterface<TrimRow> {};

TEST_P(KyrTopJournalToolsTrimTest, TrimJournal_DropsOrDeletesTheCellsThatAreNotOnTheBorder) {
  const TrimRow& row = GetParam();
  KyrOrxJournalItem* inner = Report(KyrOrxJournal::Creation, {}, {InnerEdge(1)});
  KyrOrxJournalItem* face = Report(KyrOrxJournal::Creation, {}, {bodies_.Face(1, 0)});
  KyrOrxJournalItem* foreign =
      Report(KyrOrxJournal::Modification, {InnerEdge(0)}, {InnerEdge(2)});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.TrimJournal(row.deactivate, row.freeCells);
  EXPECT_EQ(inner->IsActive(), row.innerActive);
  EXPECT_TRUE(face->IsActive());
  EXPECT_EQ(foreign->IsActive(), row.foreignActive);
  // The edge outside the output is reported deleted in every mode; the inner one only when the
  // items are not dropped.
  KyrListPtrKyrIOrxObject expected;
  if (row.innerDeleted) expected.Append(InnerEdge(1));
  expected.Append(InnerEdge(2));
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(bodies_.Journal());
  ASSERT_FALSE(items.empty());
  KyrOrxJournalItem* last = items.back();
  ASSERT_EQ(last->GetType(), KyrOrxJournal::Deletion);
  ASSERT_EQ(last->GetFirstObjs().Size(), expected.Size());
  for (int k = 1; k <= expected.Size(); ++k) EXPECT_EQ(last->GetFirstObjs()[k], expected[k]);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrTopJournalToolsTrimTest,
    ::testing::Values(TrimRow{"DeactivateFree", 1, 1, false, false, false},
                      TrimRow{"DeactivateOnly", 1, 0, false, true, false},
                      TrimRow{"Report", 0, 0, true, true, true},
                      TrimRow{"FreeWithoutDeactivate", 0, 1, true, true, true}),
    [](const ::testing::TestParamInfo<TrimRow>& info) { return info.param.name; });

// With two input bodies, an item whose parent lies in only one of them goes, in a nested journal
// too; an item without parent stays. Without input body every item with a parent goes.
TEST_F(KyrTopJournalToolsCleanUpsTest, ForgetOrders_KeepsItemsWhoseParentsAreInEveryInput) {
  KyrOrxJournalItem* inBoth = Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)},
                                     {bodies_.Face(2, 0)});
  Report(KyrOrxJournal::Modification, {bodies_.Face(1, 0)}, {bodies_.Face(2, 1)});
  KyrOrxJournalItem* orphan = Report(KyrOrxJournal::Creation, {}, {bodies_.Face(2, 2)});
  auto* nested = new KyrOrxJournalList(bodies_.Configuration());
  nested->Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Face(1, 1)}), {});
  KyrOrxJournalItem* nestedKept =
      nested->Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Face(0, 1)}), {});
  bodies_.Journal().InsertJournal(nested);

  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(2), nullptr);
  tools.AddInputBody(bodies_.Body(0));
  tools.AddInputBody(bodies_.SharingBody());
  tools.ForgetOrdersWithCellsNotInInputBodies();
  EXPECT_EQ(Bodies::ActiveItems(bodies_.Journal()),
            (std::vector<KyrOrxJournalItem*>{inBoth, orphan, nestedKept}));

  KyrTopJournalTools noInput(&bodies_.Journal(), bodies_.Body(2), nullptr);
  noInput.ForgetOrdersWithCellsNotInInputBodies();
  EXPECT_EQ(Bodies::ActiveItems(bodies_.Journal()), (std::vector<KyrOrxJournalItem*>{orphan}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A deletion naming a face the output still holds is dropped and what else it deleted is
// reported in a new journal; a deletion of cells the output does not hold, or of an edge inner
// to the output, stays; one that named only kept faces is dropped with nothing reported.
TEST_F(KyrTopJournalToolsCleanUpsTest, CellsInSeveralBodies_DeletionsOfKeptCellsAreTakenBack) {
  KyrOrxJournalItem* mixed = Deletion({bodies_.Face(0, 0), bodies_.Face(1, 0)});
  KyrOrxJournalItem* elsewhere = Deletion({bodies_.Face(1, 1)});
  KyrOrxJournalItem* kept = Deletion({bodies_.Face(0, 1)});
  KyrOrxJournalItem* innerEdge = Deletion({InnerEdge(0)});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(0), nullptr);
  tools.CellsInSeveralBodiesComputation();
  EXPECT_FALSE(mixed->IsActive());
  EXPECT_TRUE(elsewhere->IsActive());
  EXPECT_FALSE(kept->IsActive());
  EXPECT_TRUE(innerEdge->IsActive());
  KyrOrxJournalList* made = bodies_.Journal().Last()->CastToReportList();
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->GetNumberOfChildren(), 1);
  KyrOrxJournalItem* reported = made->Next()->CastToReportItem();
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->GetType(), KyrOrxJournal::Deletion);
  EXPECT_EQ(reported->GetFirstObjs().Size(), 1);
  EXPECT_EQ(reported->GetFirstObjs()[1], bodies_.Face(1, 0));

  KyrTopJournalTools noOutput(&bodies_.Journal(), nullptr, nullptr);
  noOutput.CellsInSeveralBodiesComputation();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A cell is modified when a creation, modification, subdivision or absorption of the journal
// starts from it; a deletion does not count, nor does anything without output body.
TEST_F(KyrTopJournalToolsCleanUpsTest, IsCellModification_WhenAChangeStartsFromTheCell) {
  Report(KyrOrxJournal::Subdivision, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  Deletion({bodies_.Face(0, 1)});
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  EXPECT_EQ(tools.IsCellModification(bodies_.Face(0, 0)), 1);
  EXPECT_EQ(tools.IsCellModification(bodies_.Face(0, 1)), 0);
  EXPECT_EQ(tools.IsCellModification(bodies_.Face(1, 0)), 0) << "a child is no modified cell";
  EXPECT_EQ(tools.IsCellModification(nullptr), 0);
  KyrTopJournalTools noOutput(&bodies_.Journal(), nullptr, nullptr);
  EXPECT_EQ(noOutput.IsCellModification(bodies_.Face(0, 0)), 0);
}

}  // namespace
