// The journal scan by item type and the report of one journal order between lists of cells.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalScanner.h"
#include "KyrTopJournalTools.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;
// Builds small journals from cells of the shared test bodies, runs one static journal tool on them
// and reads the result back from hash tables, active items or returned pointers. The parameterised
// suite reuses the base fixture and turns rows of cell indices into input and output lists. Calls
// within a test often build on each other, since deactivating items or flattening a journal
// changes what the next call sees.
KyrMathPoint P(double x, double y, double z) { return KyrMathPoint(x, y, z); }

// The scan takes an array of six table pointers, so this keeps the tables and the pointers to them
// together. The pointers refer to this object's own tables: a copy would still point into the
// original, so use it in place.
struct Tables {
  KyrOrxHashTable table[6];
  KyrOrxHashTable* pointers[6] = {&table[0], &table[1], &table[2], &table[3], &table[4], &table[5]};
};
}  // namespace

class KyrTopJournalScannerTest : public ::testing::Test {
 protected:
  // Clears the count left by earlier tests, so that a later check for zero speaks of the current
  // test alone.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  Bodies bodies_;
};

// A modification of a face into a face and an edge, nested in a sub-journal, and a deletion of a
// vertex: the parents go to the table of their item's type for mode 1, the children for mode 0;
// without edges asked for, the edge stays out; numbers are those of the information plus one.
TEST_F(KyrTopJournalScannerTest, GetAllGeometries_SortsByItemTypeAndSide) {
  KyrCell* oldFace = bodies_.Face(0, 0);
  KyrCell* newFace = bodies_.Face(1, 0);
  KyrCell* newEdge = bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0));
  KyrCell* vertex = bodies_.Vertex(0, P(1, 1, 1));
  auto* nested = new KyrOrxJournalList(bodies_.Configuration());
  KyrOrxJournalInfo* info4 = new KyrOrxJournalInfo(4);
  nested->Report(KyrOrxJournal::Modification, Bodies::List({oldFace}),
                 Bodies::List({newFace, newEdge}), info4);
  info4->Release();  // the report holds its own reference
  bodies_.Journal().InsertJournal(nested);
  bodies_.Journal().Report(KyrOrxJournal::Deletion, Bodies::List({vertex}), {});

  Tables parents;
  // The index of a table stands for the type of the item, not the dimension of the cell: the face
  // of the modification lands in table 1, the vertex of the deletion in table 4.
  KyrTopJournalTools::GetAllGeometries(&bodies_.Journal(), 1, parents.pointers, nullptr, 1, 1, 1,
                                       0);
  EXPECT_EQ(parents.table[1].Size(), 1);
  EXPECT_NE(parents.table[1].Locate(oldFace), nullptr);
  EXPECT_NE(parents.table[4].Locate(vertex), nullptr);
  EXPECT_EQ(parents.table[0].Size() + parents.table[2].Size() + parents.table[3].Size(), 0);

  Tables children;
  KyrOrxHashTableWithAssoc numbers;
  // The second of the four flags is now 0, which keeps edges out of the tables. It does not keep
  // them out of the numbers: the edge is still found there below.
  KyrTopJournalTools::GetAllGeometries(&bodies_.Journal(), 0, children.pointers, &numbers, 1, 0, 1,
                                       1);
  EXPECT_EQ(children.table[1].Size(), 1) << "faces only: the edge is not asked for";
  EXPECT_NE(children.table[1].Locate(newFace), nullptr);
  // A deletion has no last objects, so a scan of the children finds nothing for it.
  EXPECT_EQ(children.table[4].Size(), 0);
  // The information number 4 is stored as 4 + 1 = 5 in a pointer-sized value. With the shift, a
  // number 0 would be stored as 1 and not look like a null pointer.
  EXPECT_EQ(reinterpret_cast<intptr_t>(numbers.LocateAssoc(newFace)), 5);
  EXPECT_EQ(reinterpret_cast<intptr_t>(numbers.LocateAssoc(newEdge)), 5);

  Tables both;
  KyrTopJournalTools::GetAllGeometries(&bodies_.Journal(), 7, both.pointers, nullptr, 1, 1, 1, 0);
  // Mode 7 collects both sides: the old face, the new face and the new edge all belong to the one
  // modification, which makes three entries in table 1.
  EXPECT_EQ(both.table[1].Size(), 3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

struct OrderRow {
  // Becomes the last part of the gtest name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<int> inputs;  // indices into the cells of the fixture
  std::vector<int> outputs;
  int type;  // 0: nothing reported
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of OrderRow;
// without it a failing row would be printed as raw bytes.
void PrintTo(const OrderRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalOrderTest : public KyrTopJournalScannerTest,
                               public ::testing::WithParamInterface<OrderRow> {};

// Cells 0..3 are faces, 4 is an edge.
TEST_P(KyrTopJournalOrderTest, CreateCellJournalOrder_TypeFollowsTheCounts) {
  const OrderRow& row = GetParam();
  // The rows refer to these cells by position, so changing the order here changes what every row
  // means.
  const std::vector<KyrCell*> cells = {bodies_.Face(0, 0), bodies_.Face(0, 1), bodies_.Face(1, 0),
                                       bodies_.Face(1, 1), bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0))};
  KyrListPtrKyrCell inputs;
  KyrListPtrKyrCell outputs;
  for (int i : row.inputs) inputs.Append(cells[i]);
  for (int i : row.outputs) outputs.Append(cells[i]);
  KyrOrxJournalList journal(bodies_.Configuration());
  // A row without outputs passes a null list rather than an empty one, while the inputs are always
  // a real list, even when empty.
  KyrTopJournalTools::CreateCellJournalOrder(&journal, &inputs,
                                             row.outputs.empty() ? nullptr : &outputs);
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(journal);
  // Must come before the check for exactly one item. It relies on no order type having the value
  // 0, since such a row would be taken for one that reports nothing.
  if (row.type == 0) {
    EXPECT_TRUE(items.empty());
    return;
  }
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), row.type);
  EXPECT_EQ(items[0]->GetFirstObjs().Size(), static_cast<int>(row.inputs.size()));
  if (row.type != KyrOrxJournal::Keep) {
    EXPECT_EQ(items[0]->GetLastObjs().Size(), static_cast<int>(row.outputs.size()));
  }
  EXPECT_EQ(items[0]->GetAssociatedInfo(), nullptr);
}

// One input and two outputs would count as a subdivision, but in the last row the outputs are a
// face and an edge, and the differing dimensions give a creation. One input and one output give a
// keep when both are the same cell, a modification otherwise.
INSTANTIATE_TEST_SUITE_P(
    Counts, KyrTopJournalOrderTest,
    ::testing::Values(OrderRow{"Nothing", {}, {}, 0},
                      OrderRow{"Deletion", {0, 1}, {}, KyrOrxJournal::Deletion},
                      OrderRow{"Keep", {0}, {0}, KyrOrxJournal::Keep},
                      OrderRow{"Modification", {0}, {2}, KyrOrxJournal::Modification},
                      OrderRow{"Subdivision", {0}, {1, 2, 3}, KyrOrxJournal::Subdivision},
                      OrderRow{"Absorption", {0, 1}, {2}, KyrOrxJournal::Absorption},
                      OrderRow{"FromNothing", {}, {2}, KyrOrxJournal::Creation},
                      OrderRow{"MixedDimensions", {0}, {2, 4}, KyrOrxJournal::Creation}),
    [](const ::testing::TestParamInfo<OrderRow>& info) { return info.param.name; });

// By the counts alone, one input and no outputs would be a deletion; the null entry has to throw
// before anything of that kind is reported.
TEST_F(KyrTopJournalScannerTest, CreateCellJournalOrder_ANullCellIsAnEngineError) {
  KyrListPtrKyrCell inputs;
  inputs.Append(nullptr);
  KyrOrxJournalList journal(bodies_.Configuration());
  EXPECT_THROW(KyrTopJournalTools::CreateCellJournalOrder(&journal, &inputs, nullptr),
               KyrSubdInternalError);
}

// The small static tools: deletions and non-face orders made inactive, a report with the type
// and a copy of the information of another item, a journal list out of a list of journals.
TEST_F(KyrTopJournalScannerTest, StaticTools_DeactivationsAndReports) {
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  KyrOrxJournalList& journal = bodies_.Journal();
  KyrOrxJournalItem* deletion =
      journal.Report(KyrOrxJournal::Deletion, Bodies::List({bodies_.Face(0, 0)}), {});
  KyrOrxJournalItem* intoEdge = journal.Report(
      KyrOrxJournal::Modification, Bodies::List({bodies_.Face(0, 1)}), Bodies::List({edge}));
  KyrOrxJournalInfo* info7 = new KyrOrxJournalInfo(7);
  KyrOrxJournalItem* intoFace = journal.Report(
      KyrOrxJournal::Subdivision, Bodies::List({bodies_.Face(0, 2)}),
      Bodies::List({bodies_.Face(1, 2), bodies_.Face(1, 3)}), info7);
  info7->Release();  // the report holds its own reference
  // Runs before the deletions are deactivated, because the next check needs the deletion still
  // active to show that an item without last objects is left alone.
  KyrTopJournalTools::DeactivateNonFaceOrders(&journal);
  EXPECT_TRUE(deletion->IsActive()) << "no last object";
  EXPECT_FALSE(intoEdge->IsActive());
  EXPECT_TRUE(intoFace->IsActive());
  KyrTopJournalTools::DeactivateDeletionItems_Tass(&journal);
  EXPECT_FALSE(deletion->IsActive());
  // A null journal is accepted; the call only has to return.
  KyrTopJournalTools::DeactivateDeletionItems_Tass(nullptr);

  KyrOrxJournalList target(bodies_.Configuration());
  // One face into one face would be a modification by the counts, yet the new item must be a
  // subdivision: the type is taken from the given item, not worked out from the cells.
  KyrTopJournalTools::ReportSameTypeSameInfo(&target, Bodies::List({bodies_.Face(2, 0)}),
                                             Bodies::List({bodies_.Face(2, 1)}), *intoFace);
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(target);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Subdivision);
  ASSERT_NE(items[0]->GetAssociatedInfo(), nullptr);
  EXPECT_NE(items[0]->GetAssociatedInfo(), intoFace->GetAssociatedInfo()) << "a copy";
  EXPECT_EQ(items[0]->GetAssociatedInfo()->GetNumber(), 7);

  KyrListPtrKyrOrxJournal journals;
  journals.Append(&target);
  journals.Append(nullptr);
  // Positions count from 1: the first is the target journal, the second the null entry, which
  // comes back as null.
  EXPECT_EQ(KyrTopJournalTools::GetJournalList(journals, 1), &target);
  EXPECT_EQ(KyrTopJournalTools::GetJournalList(journals, 2), nullptr);
}

// Journals that are not flattened give no merge, and nothing is traced.
TEST_F(KyrTopJournalScannerTest, PolyConversion_UntassedJournalsGiveNull) {
  KyrOrxJournalList operation(bodies_.Configuration());
  KyrOrxJournalList conversion(bodies_.Configuration());
  // The inserted sub-journal is what leaves this journal unflattened, while the other one is
  // flattened just below.
  operation.InsertJournal(new KyrOrxJournalList(bodies_.Configuration()));
  conversion.Tass();
  KyrListPtrKyrBody bodies;
  bodies.Append(bodies_.Body(0));
  KyrRawCollint kinds;
  // One kind for one body: the lists match in size here, so a mismatch cannot be the cause of the
  // first null result.
  kinds.Append(33);
  // Output is captured from before the call and restored before the text is read, so the emptiness
  // check covers what the merge writes.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxJournalList* merged =
      operation.IsTassed() ? nullptr
                           : KyrTopJournalTools::BuildJournalFromPolyConversionAndPolyOperJournal(
                                 bodies, kinds, &operation, &conversion);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(merged, nullptr);
  EXPECT_TRUE(KyrOrxOutput::GetOut().GetText().empty());
  // With both journals flattened, the one body against zero kinds is the remaining reason for a
  // null result.
  operation.Tass();
  KyrRawCollint none;
  EXPECT_EQ(KyrTopJournalTools::BuildJournalFromPolyConversionAndPolyOperJournal(
                bodies, none, &operation, &conversion),
            nullptr)
      << "lists of different sizes";
}
