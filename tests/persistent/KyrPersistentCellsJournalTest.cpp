// The journal of persistent cells: orders recorded once and linked to their cells, chains of
// modifications by level, deletion and clean-up around removed cells, orphan created cells,
// user-created cells and the dump.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

using Item = KyrPersistentCellsJournalItem;

// Gives each test an empty journal of its own over the base fixture's factory, configuration and
// context. Tests report orders between bare persistent cells, then read the items back through
// Items() and the links back through the cells' starting and ending item lists. Both views must
// agree after each deletion or clean-up. The creation order tests go one step further and turn the
// items into reports of a modeler journal.
class KyrPersistentCellsJournalTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    journal_ = std::make_unique<KyrPersistentCellsJournal>(*factory_, *configuration_, context_);
  }
  // The journal is built on the base fixture's factory and unhooks its items from their cells when
  // destroyed, so it has to go before the base fixture tears down.
  void TearDown() override {
    journal_.reset();
    KyrPersistentTest::TearDown();
  }
  /// Remakes the journal with the level `level` for `name`.
  void UseJournalLevel(const char* name, int level) {
    // Orders reported so far go with the old journal, so tests call this before they report
    // anything. The level is set before the new journal is constructed, so it holds for the whole
    // life of that journal.
    journal_.reset();
    configuration_->SetOrxLevel(name, level);
    journal_ = std::make_unique<KyrPersistentCellsJournal>(*factory_, *configuration_, context_);
  }
  // Keeps the order given: Cells({a, b}) has a at position 1 and b at position 2, since these
  // lists count from 1.
  static KyrListPtrKyrPersistentCell Cells(std::initializer_list<KyrPersistentCell*> cells) {
    KyrListPtrKyrPersistentCell list;
    for (KyrPersistentCell* c : cells) list.Append(c);
    return list;
  }
  // Positions count from 1, in order of reporting. A position can hold null after DeleteItem, so
  // code walking the list has to test each entry.
  const KyrListPtrKyrPersistentCellsJournalItem& Items() { return journal_->GetItems(); }
  // The edge belongs to no order until a test reports one. It comes from the factory and not from
  // the journal, so it can still be examined after the journal is destroyed.
  KyrPersistentCell* Edge() { return factory_->CreatePersistentEdge(); }
  std::unique_ptr<KyrPersistentCellsJournal> journal_;
};

// An empty parent list is valid for ReportCreation: the item gets type 21 and has a child but no
// parents. That missing origin is what makes c an orphan created cell.
TEST_F(KyrPersistentCellsJournalTest, CreationFromNothing_LinkedAndOrphan) {
  KyrPersistentCell* c = Edge();
  KyrListPtrKyrPersistentCell none;
  journal_->ReportCreation(none, c, nullptr);
  ASSERT_EQ(Items().Size(), 1);
  Item* item = Items()[1];
  EXPECT_EQ(item->GetType(), 21);
  EXPECT_EQ(item->GetParents().Size(), 0);
  EXPECT_EQ(item->GetChildren(), Cells({c}));
  // Links run both ways. The item names c as child, and c names the item among its ending items,
  // the orders that result in it. Starting items are the orders a cell is a parent of.
  ASSERT_EQ(c->GetPersistentJournalEndingItems().Size(), 1);
  EXPECT_EQ(c->GetPersistentJournalEndingItems()[1], item);
  KyrListPtrKyrPersistentCell orphans;
  journal_->GetAllOrphanCreatedCells(orphans);
  EXPECT_EQ(orphans, Cells({c}));
}

// An order is a repeat only if its information matches too. The second a to b without information
// adds nothing, while a to b with information 7 becomes item 2.
TEST_F(KyrPersistentCellsJournalTest, SameModificationTwice_OneItemUnlessInformationDiffers) {
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  journal_->ReportModification(a, b, nullptr);
  journal_->ReportModification(a, b, nullptr);
  EXPECT_EQ(Items().Size(), 1);
  const int info = 7;
  journal_->ReportModification(a, b, &info);
  ASSERT_EQ(Items().Size(), 2);
  EXPECT_TRUE(Items()[2]->HasInfo());
  EXPECT_EQ(Items()[2]->GetInfo(), 7);
  // Two and not three: the repeated report that was dropped left no extra link on a either.
  EXPECT_EQ(a->GetPersistentJournalStartingItems().Size(), 2);
}

// The type follows the method called and not the cells involved: a is the parent in both orders,
// yet the modification is kept as 23 and the creation as 21.
TEST_F(KyrPersistentCellsJournalTest, OtherKinds_StoredAsCreation) {
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  KyrPersistentCell* c = Edge();
  journal_->ReportModification(Cells({a}), b, nullptr);
  EXPECT_EQ(Items()[1]->GetType(), 23);
  KyrListPtrKyrPersistentCell parents = Cells({a});
  journal_->ReportCreation(parents, c, nullptr);
  EXPECT_EQ(Items()[2]->GetType(), 21);
}

// The parent item of a modification is the earlier modification that ended in its parent cell.
// With a to b, b to c and c to d as items 1, 2 and 3, item 3 starts from c, the child of item 2,
// so item 2 is its parent item.
TEST_F(KyrPersistentCellsJournalTest, ModificationChain_ParentItemsBelowTheLevelOnly) {
  // Makes sure that one below Dune_02 is still not below Aster_02, so the level used here switches
  // the parent items on without also reaching down to levels older than Aster_02.
  ASSERT_GT(KyrOrxVersionLevel_GMTessform_Dune_02, KyrOrxVersionLevel_GMTessform_Aster_02);
  UseJournalLevel("", KyrOrxVersionLevel_GMTessform_Dune_02 - 1);
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  KyrPersistentCell* c = Edge();
  KyrPersistentCell* d = Edge();
  journal_->ReportModification(a, b, nullptr);
  journal_->ReportModification(b, c, nullptr);
  journal_->ReportModification(c, d, nullptr);
  ASSERT_EQ(Items().Size(), 3);
  EXPECT_EQ(Items()[2]->GetParentItem(), Items()[1]);
  EXPECT_EQ(Items()[3]->GetParentItem(), Items()[2]);
  // Deleting the middle of the chain hands its parent item on.
  Item* first = Items()[1];
  // The slot is set to null and the list is not closed up, so the third order stays at position 3
  // and positions held elsewhere remain right.
  journal_->DeleteItem(2);
  EXPECT_EQ(Items()[2], nullptr);
  EXPECT_EQ(Items()[3]->GetParentItem(), first);
  // Both ends of b to c are unhooked. Otherwise the two cells would still point to an item the
  // journal no longer has.
  EXPECT_EQ(b->GetPersistentJournalStartingItems().Size(), 0);
  EXPECT_EQ(c->GetPersistentJournalEndingItems().Size(), 0);
}

// Items 1 and 2 both end in e, so the order from e to f has two possible predecessors. Neither is
// picked by order of reporting; the parent item stays null.
TEST_F(KyrPersistentCellsJournalTest, ModificationChain_TwoCandidatesGiveNoParentItem) {
  UseJournalLevel("", KyrOrxVersionLevel_GMTessform_Dune_02 - 1);
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  KyrPersistentCell* e = Edge();
  KyrPersistentCell* f = Edge();
  journal_->ReportModification(a, e, nullptr);
  journal_->ReportModification(b, e, nullptr);
  journal_->ReportModification(e, f, nullptr);
  ASSERT_EQ(Items().Size(), 3);
  EXPECT_EQ(Items()[3]->GetParentItem(), nullptr);
  // The ambiguity is an ordinary outcome and must not raise a null report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The same kind of chain as above, but at the default level. Code that follows modifications
// cannot rely on GetParentItem here; the cells' starting and ending items still connect the
// orders.
TEST_F(KyrPersistentCellsJournalTest, ModificationChain_NoParentItemsAtTheNewLevel) {
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  KyrPersistentCell* c = Edge();
  journal_->ReportModification(a, b, nullptr);
  journal_->ReportModification(b, c, nullptr);
  EXPECT_EQ(Items()[2]->GetParentItem(), nullptr);
}

// With one item the only valid position is 1, so 0 and 2 are the nearest positions outside on
// either side.
TEST_F(KyrPersistentCellsJournalTest, DeleteItem_OutOfRangeChangesNothing) {
  journal_->ReportModification(Edge(), Edge(), nullptr);
  journal_->DeleteItem(0);
  journal_->DeleteItem(2);
  ASSERT_EQ(Items().Size(), 1);
  EXPECT_NE(Items()[1], nullptr);
}

// Removing c from x to c to y must not lose where y came from. The two orders are joined into one
// creation from x to y, which takes information 12 from the creation because the modification had
// none.
TEST_F(KyrPersistentCellsJournalTest, CleanUpCreatedThenModified_ModificationBecomesCreation) {
  KyrPersistentCell* x = Edge();
  KyrPersistentCell* c = Edge();
  KyrPersistentCell* y = Edge();
  KyrListPtrKyrPersistentCell fromX = Cells({x});
  const int info = 12;
  journal_->ReportCreation(fromX, c, &info);
  journal_->ReportModification(c, y, nullptr);
  KyrListPtrKyrPersistentCell removed = Cells({c});
  journal_->CleanUpPersistentCells(removed);
  // Unlike DeleteItem, the clean-up closes the list up: one of two items is left and it stands at
  // position 1, with no null slot.
  ASSERT_EQ(Items().Size(), 1);
  Item* item = Items()[1];
  EXPECT_EQ(item->GetType(), 21);
  EXPECT_EQ(item->GetParents(), Cells({x}));
  EXPECT_EQ(item->GetChildren(), Cells({y}));
  EXPECT_TRUE(item->HasInfo());
  EXPECT_EQ(item->GetInfo(), 12);
  EXPECT_EQ(c->GetPersistentJournalStartingItems().Size(), 0);
  EXPECT_EQ(c->GetPersistentJournalEndingItems().Size(), 0);
}

// When both orders around c are modifications, the joined order stays a modification (23), now
// from x to y.
TEST_F(KyrPersistentCellsJournalTest, CleanUpModifiedTwice_SecondStartsFromTheFirstParent) {
  KyrPersistentCell* x = Edge();
  KyrPersistentCell* c = Edge();
  KyrPersistentCell* y = Edge();
  journal_->ReportModification(x, c, nullptr);
  journal_->ReportModification(c, y, nullptr);
  KyrListPtrKyrPersistentCell removed = Cells({c});
  journal_->CleanUpPersistentCells(removed);
  ASSERT_EQ(Items().Size(), 1);
  EXPECT_EQ(Items()[1]->GetType(), 23);
  EXPECT_EQ(Items()[1]->GetParents(), Cells({x}));
  // x started the order that went and now starts the one that stays. Its link is replaced, so the
  // count is 1, neither 0 nor 2.
  EXPECT_EQ(x->GetPersistentJournalStartingItems().Size(), 1);
}

// With parent items (below the level that stops them), the item that followed the removed
// modification takes that modification's parent item.
TEST_F(KyrPersistentCellsJournalTest, CleanUpModifiedTwice_FollowerTakesTheParentItem) {
  UseJournalLevel("", KyrOrxVersionLevel_GMTessform_Dune_02 - 1);
  KyrPersistentCell* w = Edge();
  KyrPersistentCell* x = Edge();
  KyrPersistentCell* c = Edge();
  KyrPersistentCell* y = Edge();
  journal_->ReportModification(w, x, nullptr);
  journal_->ReportModification(x, c, nullptr);
  journal_->ReportModification(c, y, nullptr);
  ASSERT_EQ(Items().Size(), 3);
  // Pointers are kept because positions shift: the last item moves from 3 to 2, and the checks
  // below show that it is the same object with new parents, not a new item.
  Item* first = Items()[1];
  Item* last = Items()[3];
  ASSERT_EQ(last->GetParentItem(), Items()[2]);
  KyrListPtrKyrPersistentCell removed = Cells({c});
  journal_->CleanUpPersistentCells(removed);
  ASSERT_EQ(Items().Size(), 2);
  EXPECT_EQ(Items()[1], first);
  EXPECT_EQ(Items()[2], last);
  EXPECT_EQ(last->GetType(), 23);
  EXPECT_EQ(last->GetParents(), Cells({x}));
  EXPECT_EQ(last->GetChildren(), Cells({y}));
  // Its former parent item, x to c, is gone, so the link has to skip back to w to x.
  EXPECT_EQ(last->GetParentItem(), first);
  EXPECT_EQ(x->GetPersistentJournalStartingItems().Size(), 1);
  EXPECT_EQ(c->GetPersistentJournalStartingItems().Size(), 0);
  EXPECT_EQ(c->GetPersistentJournalEndingItems().Size(), 0);
}

// The modification to y has a second parent, so it is not joined with the creation of c as a
// single-parent one would be. Both items stay as they were and still name c, so a clean-up does
// not guarantee that the journal has dropped every mention of a cell.
TEST_F(KyrPersistentCellsJournalTest, CleanUpCreatedParentOfAMultipleModification_Unchanged) {
  KyrPersistentCell* x = Edge();
  KyrPersistentCell* c = Edge();
  KyrPersistentCell* other = Edge();
  KyrPersistentCell* y = Edge();
  KyrListPtrKyrPersistentCell fromX = Cells({x});
  journal_->ReportCreation(fromX, c, nullptr);
  journal_->ReportModification(Cells({c, other}), y, nullptr);
  KyrListPtrKyrPersistentCell removed = Cells({c});
  journal_->CleanUpPersistentCells(removed);
  ASSERT_EQ(Items().Size(), 2);
  EXPECT_EQ(Items()[1]->GetChildren(), Cells({c}));
  EXPECT_EQ(Items()[2]->GetParents(), Cells({c, other}));
}

// At this older level the orders on the two sides of c are dropped and not joined. No order from x
// to y is made, so z can be traced back to y but no longer to x.
TEST_F(KyrPersistentCellsJournalTest, CleanUpOldLevel_WholeItemsGo) {
  UseJournalLevel("NoTrackingForCellParents", KyrOrxVersionLevel_GMTessform_Aster_02 - 1);
  KyrPersistentCell* x = Edge();
  KyrPersistentCell* c = Edge();
  KyrPersistentCell* y = Edge();
  KyrPersistentCell* z = Edge();
  journal_->ReportModification(x, c, nullptr);
  journal_->ReportModification(c, y, nullptr);
  journal_->ReportModification(y, z, nullptr);
  KyrListPtrKyrPersistentCell removed = Cells({c});
  journal_->CleanUpPersistentCells(removed);
  // The order ending in c and the one starting only from c go; the last stays.
  ASSERT_EQ(Items().Size(), 1);
  EXPECT_EQ(Items()[1]->GetChildren(), Cells({z}));
  configuration_->ResetOrxLevel("NoTrackingForCellParents");
}

// Takes a out of the modification {a, b} to c, which goes on with b alone. The creation from a to
// c is left untouched although it links the same two cells.
TEST_F(KyrPersistentCellsJournalTest, RemoveParentsByModification_OnlyNonCreationOrders) {
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  KyrPersistentCell* c = Edge();
  journal_->ReportModification(Cells({a, b}), c, nullptr);
  KyrListPtrKyrPersistentCell fromA = Cells({a});
  journal_->ReportCreation(fromA, c, nullptr);
  journal_->RemoveParentsByModification(c, Cells({a}));
  EXPECT_EQ(Items()[1]->GetParents(), Cells({b}));
  EXPECT_EQ(Items()[2]->GetParents(), Cells({a}));
  // a started two orders, the modification and the creation. Only the link to the first is
  // removed, which leaves one.
  EXPECT_EQ(a->GetPersistentJournalStartingItems().Size(), 1);
}

// Being an orphan is inherited through modifications: a is created from nothing and b is made from
// a, so both count. c does not, because its parent input has no creation order.
TEST_F(KyrPersistentCellsJournalTest, OrphanCreatedCells_CachedUntilReset) {
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  KyrPersistentCell* c = Edge();
  KyrPersistentCell* input = Edge();
  KyrListPtrKyrPersistentCell none;
  journal_->ReportCreation(none, a, nullptr);
  journal_->ReportModification(a, b, nullptr);
  journal_->ReportModification(input, c, nullptr);
  KyrListPtrKyrPersistentCell orphans;
  journal_->GetAllOrphanCreatedCells(orphans);
  EXPECT_EQ(orphans, Cells({a, b}));
  KyrPersistentCell* d = Edge();
  journal_->ReportCreation(none, d, nullptr);
  // The first query fixed the answer, so d is not seen yet. The list passed in is refilled and not
  // added to: it comes back as a and b, not as a and b twice.
  journal_->GetAllOrphanCreatedCells(orphans);
  EXPECT_EQ(orphans, Cells({a, b}));
  // Needed after any report that follows a query, or the next query gives the earlier result.
  journal_->ResetOrphanCreatedCells();
  journal_->GetAllOrphanCreatedCells(orphans);
  EXPECT_EQ(orphans, Cells({a, b, d}));
}

// The getter sets the order, not the calls that fill the lists: the vertices are given first, yet
// the edge comes out at position 1.
TEST_F(KyrPersistentCellsJournalTest, UserCreatedCells_EdgesBeforeVertices) {
  KyrListPtrKyrPersistentCell cells;
  journal_->GetListOfUserCreatedPersistentCells(cells);
  EXPECT_EQ(cells.Size(), 0);
  KyrListPtrKyrPersistentVertex vertices;
  vertices.Append(factory_->CreatePersistentVertex());
  KyrListPtrKyrPersistentEdge edges;
  edges.Append(factory_->CreatePersistentEdge());
  journal_->SetListOfUserCreatedPersistentVertices(vertices);
  journal_->SetListOfUserCreatedPersistentEdges(edges);
  journal_->GetListOfUserCreatedPersistentCells(cells);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], edges[1]);
  EXPECT_EQ(cells[2], vertices[1]);
  // A cleaned-up user edge leaves the user list.
  KyrListPtrKyrPersistentCell removed = Cells({edges[1]});
  // No order mentions this edge, so the clean-up has to go through the user lists as well as the
  // items.
  journal_->CleanUpPersistentCells(removed);
  KyrListPtrKyrPersistentEdge left;
  journal_->GetListOfUserCreatedPersistentEdges(left);
  EXPECT_EQ(left.Size(), 0);
}

// The closing creations of the creation orders: an expected output cell that no input expects
// and no report ends in is created from nothing, once, even when listed twice.
TEST_F(KyrPersistentCellsJournalTest, CreationOrders_UnreportedOutputCellCreatedOnce) {
  // journal_ has no items in this test, so whatever the call adds to the modeler journal comes
  // from the lists of expected cells alone.
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrPersistentBody* input = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrCell* fresh = CellOf(cube.faces[0]);
  KyrCell* inInput = CellOf(cube.faces[1]);
  KyrCell* reported = CellOf(cube.faces[2]);
  KyrListPtrKyrCell inputExpected;
  inputExpected.Append(inInput);
  // One list per body in inputs, in the same order. Only the address is stored, so inputExpected
  // has to live until the call is over.
  KyrListPtrListPOfKyrCell perInput;
  perInput.Append(&inputExpected);
  KyrListPtrKyrCell outputExpected;
  for (KyrCell* cell : {fresh, inInput, reported, fresh}) outputExpected.Append(cell);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  KyrOrxJournalList modeler(configuration_);
  KyrListPtrKyrIOrxObject from;
  from.Append(CellOf(cube.faces[3]));
  // The lambda is called on the spot to build the one-cell list of results. The report is made
  // before the creation orders are filled, so that reported already has an order ending in it.
  modeler.Report(KyrOrxJournal::Modification, from, [&] {
    KyrListPtrKyrIOrxObject to;
    to.Append(reported);
    return to;
  }());
  journal_->FillOrxJournalCreationOrders(&modeler, inputs, output, &perInput, &outputExpected);
  struct Row {
    KyrCell* cell;
    int creations;  // reports of a creation from nothing ending in the cell
    int reports;    // every report ending in the cell
  };
  for (const Row& row : {Row{fresh, 1, 1}, Row{inInput, 0, 0}, Row{reported, 0, 1}}) {
    std::vector<KyrOrxJournalItem*> items;
    modeler.SearchReportsAbout(row.cell, &items);
    int creations = 0, reports = 0;
    for (KyrOrxJournalItem* item : items) {
      // The search also returns reports that have the cell on their first side; only those that
      // end in it count here.
      if (!item->GetLastObjs().Locate(row.cell)) continue;
      ++reports;
      if (item->GetType() == KyrOrxJournal::Creation && item->GetFirstObjs().Size() == 0)
        ++creations;
    }
    EXPECT_EQ(creations, row.creations);
    EXPECT_EQ(reports, row.reports);
  }
}

// The creation orders of the items: which output cells each item reports, and as what.
struct CreationOrderCase {
  // Also used as the suffix of the generated test name, so it must be unique among the cases and
  // made of letters and digits.
  const char* name;
  bool orphanParent;      // the parent was created from nothing (else from another cell)
  bool childInInput;      // the child still shows on the face among the input's expected cells
  bool twoFaces;          // the child shows on two faces of the output
  bool edge;              // the child also shows on an edge between two output faces
  // One group per report, each closed by a space. "23:0:1 " is one modification with no first
  // objects and one last object; an empty text means that no report ends in the cell.
  const char* faceReports;  // "type:first:last " per report ending in the first face
  const char* edgeReports;  // the same for the edge
};
// Found by GoogleTest when it prints a parameter, so a failure shows the case's name and not the
// bytes of the struct.
void PrintTo(const CreationOrderCase& c, std::ostream* os) { *os << c.name; }

class KyrPersistentCreationOrders : public KyrPersistentCellsJournalTest,
                                    public ::testing::WithParamInterface<CreationOrderCase> {};

// Records parent to child in the persistent journal, shows the child on cells of the output body,
// and checks which modeler reports the filling makes of that. The parent is never shown in a body,
// so it has no cell to offer as a first object.
TEST_P(KyrPersistentCreationOrders, ReportedOutputCells) {
  const CreationOrderCase& c = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrPersistentBody* input = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrCell* face = CellOf(cube.faces[0]);
  KyrCell* other = CellOf(cube.faces[1]);
  KyrCell* edge = CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrPersistentCell* parent = factory_->CreatePersistentFace();
  KyrPersistentCell* child = factory_->CreatePersistentFace();
  KyrListPtrKyrPersistentCell from;
  // Leaving the list empty makes the parent an orphan, and that alone changes the type reported
  // for its child from 23 to 21.
  if (!c.orphanParent) from.Append(factory_->CreatePersistentFace());
  journal_->ReportCreation(from, parent, nullptr);
  journal_->ReportModification(parent, child, nullptr);
  KyrListPtrKyrCell shown;
  shown.Append(face);
  if (c.twoFaces) shown.Append(other);
  if (c.edge) shown.Append(edge);
  KyrRawCollint orientations;
  // The orientations run parallel to the shown cells, so there must be exactly one for each.
  for (int i = 0; i < shown.Size(); ++i) orientations.Append(1);
  child->SetRepresentationInContainerFromList(context_, output, shown, orientations, nullptr, 1);
  KyrListPtrKyrCell inputExpected;
  if (c.childInInput) {
    // The child shows the same face in the input as in the output, and that face is listed as
    // expected from the input, so it is nothing new in the output.
    child->SetRepresentationInContainer(context_, input, face, 1, nullptr, 0);
    inputExpected.Append(face);
  }
  KyrListPtrListPOfKyrCell perInput;
  perInput.Append(&inputExpected);
  // Every shown cell is expected in the output, so one that the items leave unreported falls to
  // the closing creations.
  KyrListPtrKyrCell outputExpected = shown;
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  KyrOrxJournalList modeler(configuration_);
  journal_->FillOrxJournalCreationOrders(&modeler, inputs, output, &perInput, &outputExpected);
  // Turns the reports that end in a cell into the text form of the cases, in the order the search
  // returns them.
  auto reportsOf = [&](KyrCell* cell) {
    std::vector<KyrOrxJournalItem*> items;
    modeler.SearchReportsAbout(cell, &items);
    std::string text;
    for (KyrOrxJournalItem* item : items) {
      if (!item->GetLastObjs().Locate(cell)) continue;
      text += std::to_string(item->GetType()) + ":" +
              std::to_string(item->GetFirstObjs().Size()) + ":" +
              std::to_string(item->GetLastObjs().Size()) + " ";
    }
    return text;
  };
  EXPECT_EQ(reportsOf(face), c.faceReports);
  if (c.twoFaces) {
    EXPECT_EQ(reportsOf(other), c.faceReports);
  }
  if (c.edge) {
    EXPECT_EQ(reportsOf(edge), c.edgeReports);
  }
}

// In the case with two faces each face has its own "23:0:1 "; a single order for both would read
// "23:0:2 ".
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentCreationOrders,
    ::testing::Values(
        // A modification of a cell created from nothing, with no first objects: a creation.
        CreationOrderCase{"OrphanParent", true, false, false, false, "21:0:1 ", ""},
        CreationOrderCase{"CreatedParent", false, false, false, false, "23:0:1 ", ""},
        // A child still among the input's expected cells: no order, nor a creation from nothing.
        CreationOrderCase{"ChildInInput", false, true, false, false, "", ""},
        // One order per output cell of the child.
        CreationOrderCase{"TwoFaces", false, false, true, false, "23:0:1 ", ""},
        // An edge between two output faces is no last object of the order; it is then created
        // from nothing by the closing creations.
        CreationOrderCase{"BorderingEdge", false, false, false, true, "23:0:1 ", "21:0:1 "}),
    [](const ::testing::TestParamInfo<CreationOrderCase>& info) { return info.param.name; });

// The older creation orders keep an edge between two output faces as a last object; the journal
// mentioning it, it is then also reported deleted.
TEST_F(KyrPersistentCellsJournalTest, OlderCreationOrders_EdgeBetweenTwoFacesAlsoDeleted) {
  brep_.MakeClosedCube();
  KyrPersistentBody* input = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentBody* output = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrCell* edge = CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrPersistentCell* parent = factory_->CreatePersistentEdge();
  KyrPersistentCell* child = factory_->CreatePersistentEdge();
  KyrListPtrKyrPersistentCell from;
  // Gives the parent an origin, so that it is not an orphan and its modification is not turned
  // into a creation.
  from.Append(factory_->CreatePersistentEdge());
  journal_->ReportCreation(from, parent, nullptr);
  journal_->ReportModification(parent, child, nullptr);
  child->SetRepresentationInContainer(context_, output, edge, 1, nullptr, 0);
  KyrListPtrKyrCell inputExpected;
  KyrListPtrKyrCell outputExpected;
  outputExpected.Append(edge);
  KyrOrxJournalList modeler(configuration_);
  journal_->FillOrxJournal(&modeler, input, output, 0, 0, 0, &inputExpected, &outputExpected);
  std::vector<KyrOrxJournalItem*> items;
  modeler.SearchReportsAbout(edge, &items);
  int asLast = 0, deleted = 0;
  for (KyrOrxJournalItem* item : items) {
    // A deletion holds the edge on its first side, the other reports on their last side, so the
    // same edge has to be looked for in different lists.
    if (item->GetType() == KyrOrxJournal::Deletion && item->GetFirstObjs().Locate(edge)) ++deleted;
    if (item->GetType() != KyrOrxJournal::Deletion && item->GetLastObjs().Locate(edge)) ++asLast;
  }
  EXPECT_EQ(asLast, 1);
  EXPECT_EQ(deleted, 1);
}

TEST_F(KyrPersistentCellsJournalTest, Dump_ItemLinesThenCells) {
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = factory_->CreatePersistentFace();
  journal_->ReportModification(a, b, nullptr);
  // Tags are read from the objects, so the expected text does not depend on how many objects were
  // made before.
  const std::string tag = std::to_string(Items()[1]->GetTag());
  std::string text = OutputOf([&] { journal_->Dump(); });
  const std::string expected = "PCJournalItem#" + tag + " : {PE#" + std::to_string(a->GetTag()) +
                               "} ----> {PF#" + std::to_string(b->GetTag()) + "}\n";
  // Only the start is compared, because the lines of the cells follow the item lines. The arrow
  // runs from parents to children, with PE for an edge and PF for a face.
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  EXPECT_NE(text.find("PE#" + std::to_string(a->GetTag()) + " : \n"), std::string::npos);
}

// The cells outlive the journal, so its destruction must clear their links or they would point to
// destroyed items. The reset in TearDown then finds a null pointer and does nothing.
TEST_F(KyrPersistentCellsJournalTest, Destruction_UnhooksItemsFromTheirCells) {
  KyrPersistentCell* a = Edge();
  KyrPersistentCell* b = Edge();
  journal_->ReportModification(a, b, nullptr);
  journal_.reset();
  EXPECT_EQ(a->GetPersistentJournalStartingItems().Size(), 0);
  EXPECT_EQ(b->GetPersistentJournalEndingItems().Size(), 0);
}

}  // namespace
