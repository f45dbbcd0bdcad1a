// Questions asked of the journal of persistent cells over one history recorded on a box's
// persistent faces: parents, created cells by information and exclusivity, modified and
// previously modified cells, exclusive children, all created and modified cells; and the lock
// around the append of orders from several threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrPersistentTestFixture.h"
#include "KyrVqFace.h"

namespace {

// The history, A and B the persistent faces of two faces of the box, D and M shown by two other
// faces of the box, C to H persistent edges (E, F and G shown by edges of the box), N and O new
// faces:
//   1 Creation     {A}    -> C   info 7
//   2 Creation     {A, B} -> D
//   3 Modification {C}    -> E
//   4 Subdivision  {E}    -> F, G   (read from a modeler journal of the box's edges)
//   5 Creation     {F}    -> H   info 0
//   6 Modification {A}    -> M
//   7 Creation     {M}    -> N   info 3
//   8 Creation     {}     -> O
class KyrPersistentCellsJournalQueries : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    Record();
  }
  void TearDown() override {
    journal_.reset();
    KyrPersistentTest::TearDown();
  }

  void Record() {
    journal_.reset();
    factory_ = std::make_unique<KyrPersistentCellFactory>(configuration_);
    cube_ = brep_.MakeClosedCube();
    pb_ = factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, false, false);
    ASSERT_NE(pb_, nullptr);
    journal_ = std::make_unique<KyrPersistentCellsJournal>(*factory_, *configuration_, context_);
    const KyrCellHashTable* all = pb_->GetAllCells_NoDeleteHashTable(context_);
    ASSERT_NE(all, nullptr);
    edges_.clear();
    for (int i = 0; i < all->Size(); ++i)
      if (KyrPersistentCellTools::DimensionOf(all->Get(i)) == 1) edges_.push_back(all->Get(i));
    ASSERT_GE(edges_.size(), 3u);
    cells_.clear();
    cells_["A"] = PCellsOf(CellOf(cube_.faces[0]))[1];
    cells_["B"] = PCellsOf(CellOf(cube_.faces[1]))[1];
    for (const char* name : {"D", "M", "N", "O"}) cells_[name] = factory_->CreatePersistentFace();
    for (const char* name : {"C", "E", "F", "G", "H"}) cells_[name] = factory_->CreatePersistentEdge();
    Show("D", CellOf(cube_.faces[2]));
    Show("M", CellOf(cube_.faces[3]));
    Show("E", edges_[0]);
    Show("F", edges_[1]);
    Show("G", edges_[2]);
    const int seven = 7, zero = 0, three = 3;
    KyrListPtrKyrPersistentCell parents = L("A");
    journal_->ReportCreation(parents, P("C"), &seven);
    parents = L("A B");
    journal_->ReportCreation(parents, P("D"), nullptr);
    journal_->ReportModification(P("C"), P("E"), nullptr);
    KyrOrxJournalList modeler(configuration_);
    KyrListPtrKyrIOrxObject olds, news;
    olds.Append(edges_[0]);
    news.Append(edges_[1]);
    news.Append(edges_[2]);
    modeler.Report(24, olds, news);
    KyrListPtrKyrCell outputs;
    outputs.Append(edges_[1]);
    outputs.Append(edges_[2]);
    journal_->ReportCreationAndModificationFromOrxJournal(&modeler, outputs);
    parents = L("F");
    journal_->ReportCreation(parents, P("H"), &zero);
    journal_->ReportModification(P("A"), P("M"), nullptr);
    parents = L("M");
    journal_->ReportCreation(parents, P("N"), &three);
    parents = L("");
    journal_->ReportCreation(parents, P("O"), nullptr);
    ASSERT_EQ(journal_->GetItems().Size(), 8);
  }

  /// Gives `name` the view {cell} in the box's persistent body.
  void Show(const char* name, KyrCell* cell) {
    KyrRawCollint plus;
    plus.Append(1);
    KyrListPtrKyrCell shown;
    shown.Append(cell);
    P(name)->SetRepresentationInContainerFromList(context_, pb_, shown, plus, nullptr, 1);
  }

  KyrPersistentCell* P(const std::string& name) { return cells_.at(name); }
  /// The cells named, separated by spaces.
  KyrListPtrKyrPersistentCell L(const std::string& names) {
    KyrListPtrKyrPersistentCell list;
    std::string name;
    for (char c : names + " ") {
      if (c != ' ') {
        name += c;
      } else if (!name.empty()) {
        list.Append(P(name));
        name.clear();
      }
    }
    return list;
  }
  /// The names of `cells`, separated by spaces.
  std::string N(const KyrListPtrKyrPersistentCell& cells) {
    std::string text;
    for (KyrPersistentCell* cell : cells) {
      std::string name = "?";
      for (const auto& [key, value] : cells_)
        if (value == cell) name = key;
      text += (text.empty() ? "" : " ") + name;
    }
    return text;
  }

  KyrTestBrep::Solid cube_;
  KyrPersistentBody* pb_ = nullptr;
  std::vector<KyrCell*> edges_;
  std::unique_ptr<KyrPersistentCellsJournal> journal_;
  std::map<std::string, KyrPersistentCell*> cells_;
};

TEST_F(KyrPersistentCellsJournalQueries, TheHistoryRecorded) {
  const char* expected[][4] = {
      // type, parents, children, info ("-" none)
      {"21", "A", "C", "7"}, {"21", "A B", "D", "-"}, {"23", "C", "E", "-"},
      {"24", "E", "F G", "-"}, {"21", "F", "H", "0"}, {"23", "A", "M", "-"},
      {"21", "M", "N", "3"},   {"21", "", "O", "-"},
  };
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    KyrPersistentCellsJournalItem* item = journal_->GetItems()[i];
    EXPECT_EQ(std::to_string(item->GetType()), expected[i - 1][0]);
    EXPECT_EQ(N(item->GetParents()), expected[i - 1][1]);
    EXPECT_EQ(N(item->GetChildren()), expected[i - 1][2]);
    EXPECT_EQ(item->HasInfo() ? std::to_string(item->GetInfo()) : "-", expected[i - 1][3]);
  }
}

struct ParentsCase {
  const char* cell;
  unsigned char onlyCreation, onlyModification, withInputs;
  int newFillLevel;  // 0: newest, else the level for "NewFillJournal"
  const char* parents;
  int hasInfo, info;
};
std::ostream& operator<<(std::ostream& os, const ParentsCase& c) { return os << c.cell; }


class KyrPersistentCellsJournalParents
    : public KyrPersistentCellsJournalQueries,
      public ::testing::WithParamInterface<ParentsCase> {};

TEST_P(KyrPersistentCellsJournalParents, Table) {
  const ParentsCase& c = GetParam();
  if (c.newFillLevel) {
    configuration_->SetOrxLevel("NewFillJournal", c.newFillLevel);
    Record();
  }
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(pb_);
  KyrListPtrKyrPersistentCell parents = L("A");
  unsigned char hasInfo = 9;
  int info = 9;
  journal_->GetCellParents(P(c.cell), parents, hasInfo, info, c.onlyCreation, c.onlyModification,
                           c.withInputs ? &inputs : nullptr, nullptr);
  EXPECT_EQ(N(parents), c.parents);
  EXPECT_EQ(hasInfo, c.hasInfo);
  EXPECT_EQ(info, c.info);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentCellsJournalParents,
    ::testing::Values(
        // Up the whole ancestry; the information of the nearest item that has one.
        ParentsCase{"H", 0, 0, 0, 0, "F E C A", 1, 0},
        ParentsCase{"E", 0, 0, 0, 0, "C A", 1, 7},
        ParentsCase{"N", 0, 0, 0, 0, "M A", 1, 3},
        // Ancestry stops at cells already shown in an input body (M is).
        ParentsCase{"N", 0, 0, 1, 0, "M", 1, 3},
        ParentsCase{"H", 0, 0, 1, 0, "F E C A", 1, 0},
        // Only one kind of order.
        ParentsCase{"E", 0, 1, 0, 0, "C", 0, 0},
        ParentsCase{"C", 0, 1, 0, 0, "", 0, 0},
        ParentsCase{"N", 1, 0, 0, 0, "M", 1, 3},
        // Nothing before, and the direct parents only at an older level.
        ParentsCase{"A", 0, 0, 0, 0, "", 0, 0},
        ParentsCase{"O", 0, 0, 0, 0, "", 0, 0},
        ParentsCase{"H", 0, 0, 0, KyrOrxVersionLevel_GMTessform_Aster_01, "F", 1, 0},
        ParentsCase{"E", 0, 0, 0, KyrOrxVersionLevel_GMTessform_Aster_01, "C", 0, 0}));

TEST_F(KyrPersistentCellsJournalQueries, ParentsOfANullCell_Empty) {
  KyrListPtrKyrPersistentCell parents = L("A B");
  unsigned char hasInfo = 1;
  int info = 5;
  journal_->GetCellParents(nullptr, parents, hasInfo, info, 0, 0, nullptr, nullptr);
  EXPECT_EQ(parents.Size(), 0);
  EXPECT_EQ(hasInfo, 0);
  EXPECT_EQ(info, 0);
}

struct CreatedCase {
  const char* cell;
  int infoFilter;
  unsigned char exclusive, withInputs;
  int improveLevel;  // 0: newest, else the level for "ImprovePCellsJournal"
  const char* created;
};
std::ostream& operator<<(std::ostream& os, const CreatedCase& c) { return os << c.cell; }


class KyrPersistentCellsJournalCreated
    : public KyrPersistentCellsJournalQueries,
      public ::testing::WithParamInterface<CreatedCase> {};

TEST_P(KyrPersistentCellsJournalCreated, ListAndTableForms) {
  const CreatedCase& c = GetParam();
  if (c.improveLevel) {
    configuration_->SetOrxLevel("ImprovePCellsJournal", c.improveLevel);
    Record();
  }
  KyrListPtrKyrPersistentBody inputs;
  if (c.withInputs) inputs.Append(pb_);
  KyrListPtrKyrPersistentCell created = L("O");
  journal_->GetCreatedCells(P(c.cell), created, inputs, c.infoFilter, c.exclusive, nullptr);
  EXPECT_EQ(N(created), c.created);
  KyrTFOHashTable<KyrPersistentCell> table;
  journal_->GetCreatedCells(P(c.cell), table, inputs, c.infoFilter, c.exclusive, nullptr);
  KyrListPtrKyrPersistentCell fromTable;
  for (int i = 0; i < table.Size(); ++i) fromTable.Append(table.Get(i));
  EXPECT_EQ(N(fromTable), c.created);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrPersistentCellsJournalCreated,
    ::testing::Values(
        // Every item: through A's modification M, and on from what was created (C modified
        // into E, E cut into F and G which are not created, F giving H).
        CreatedCase{"A", INT_MIN, 0, 0, 0, "C E H D N"},
        // By information: 7 takes C and all that follows it; 0 the item without information
        // and the one with 0 (among A's own, only D's); 3 the creation from M.
        CreatedCase{"A", 7, 0, 0, 0, "C E H"},
        CreatedCase{"A", 0, 0, 0, 0, "D"},
        CreatedCase{"A", 3, 0, 0, 0, "N"},
        CreatedCase{"A", 11, 0, 0, 0, ""},
        // Exclusive: D also comes from B.
        CreatedCase{"A", INT_MIN, 1, 0, 0, "C E H N"},
        CreatedCase{"B", INT_MIN, 0, 0, 0, "D"},
        CreatedCase{"B", INT_MIN, 1, 0, 0, ""},
        // Children already shown in an input body are left out (D).
        CreatedCase{"A", INT_MIN, 0, 1, 0, "C E H N"},
        CreatedCase{"F", INT_MIN, 0, 0, 0, "H"},
        CreatedCase{"O", INT_MIN, 0, 0, 0, ""},
        // Older level: the children of every order from A, its modification included, and
        // nothing further.
        CreatedCase{"A", INT_MIN, 0, 0, KyrOrxVersionLevel_GMTessform_Aster_01 - 1, "C D M"}));

struct ModifiedCase {
  const char* cells;
  const char* modified;
  const char* previous;
};
std::ostream& operator<<(std::ostream& os, const ModifiedCase& c) { return os << c.cells; }


class KyrPersistentCellsJournalModified
    : public KyrPersistentCellsJournalQueries,
      public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(KyrPersistentCellsJournalModified, ModifiedAndPreviouslyModified) {
  const ModifiedCase& c = GetParam();
  KyrListPtrKyrPersistentCell out = L("O");
  journal_->GetModifiedCells(L(c.cells), out);
  EXPECT_EQ(N(out), c.modified);
  KyrOrxHashTable given, table;
  for (KyrPersistentCell* cell : L(c.cells)) given.Insert(cell);
  journal_->GetModifiedCellHashTab(given, table);
  KyrListPtrKyrPersistentCell fromTable;
  for (int i = 0; i < table.Size(); ++i)
    fromTable.Append(static_cast<KyrPersistentCell*>(table.Get(i)));
  // The table form scans the item list in order of reporting: the same cells, in that order.
  std::string sortedTable = N(fromTable), sortedList = c.modified;
  std::sort(sortedTable.begin(), sortedTable.end());
  std::sort(sortedList.begin(), sortedList.end());
  EXPECT_EQ(sortedTable, sortedList);
  out = L("O");
  journal_->GetPreviousModifiedCells(L(c.cells), out);
  EXPECT_EQ(N(out), c.previous);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrPersistentCellsJournalModified,
                         ::testing::Values(
                             // Modifications only: E's subdivision stops the walk.
                             ModifiedCase{"A", "M", ""}, ModifiedCase{"C", "E", ""},
                             ModifiedCase{"E", "", "C"}, ModifiedCase{"M", "", "A"},
                             ModifiedCase{"A C", "M E", ""}, ModifiedCase{"F", "", ""},
                             ModifiedCase{"H", "", ""}, ModifiedCase{"B", "", ""}));

TEST_F(KyrPersistentCellsJournalQueries, PreviousModified_OnlyParentsOfTheChildrensKind) {
  KyrPersistentCell* edge = factory_->CreatePersistentEdge();
  KyrPersistentCell* face = factory_->CreatePersistentFace();
  KyrPersistentCell* child = factory_->CreatePersistentEdge();
  KyrPersistentCell* before = factory_->CreatePersistentEdge();
  journal_->ReportModification(before, edge, nullptr);
  KyrListPtrKyrPersistentCell parents;
  parents.Append(face);
  parents.Append(edge);
  journal_->ReportModification(parents, child, nullptr);
  KyrListPtrKyrPersistentCell out, given;
  given.Append(child);
  journal_->GetPreviousModifiedCells(given, out);
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[1], edge);
  EXPECT_EQ(out[2], before);
}

struct ExclusiveCase {
  const char* cells;
  unsigned char withoutCreations;
  const char* children;
};
std::ostream& operator<<(std::ostream& os, const ExclusiveCase& c) { return os << c.cells; }


class KyrPersistentCellsJournalExclusive
    : public KyrPersistentCellsJournalQueries,
      public ::testing::WithParamInterface<ExclusiveCase> {};

TEST_P(KyrPersistentCellsJournalExclusive, Table) {
  const ExclusiveCase& c = GetParam();
  KyrListPtrKyrPersistentCell out = L("O");
  journal_->GetExclusiveChildrenCells(L(c.cells), out, c.withoutCreations);
  EXPECT_EQ(N(out), c.children);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrPersistentCellsJournalExclusive,
                         ::testing::Values(ExclusiveCase{"A", 0, "C M E N F G H"},
                                           ExclusiveCase{"A B", 0, "C D M E N F G H"},
                                           ExclusiveCase{"A", 1, "M"},
                                           ExclusiveCase{"C", 1, "E F G"},
                                           ExclusiveCase{"B", 0, ""}));

TEST_F(KyrPersistentCellsJournalQueries, AllCreatedAndAllModified) {
  KyrListPtrKyrPersistentCell out;
  journal_->GetAllCreatedCells(out, 0);
  EXPECT_EQ(N(out), "C D E F G H M N O");
  journal_->GetAllCreatedCells(out, 1);
  EXPECT_EQ(N(out), "C D E F G H M N");
  journal_->GetAllModifiedCells(out);
  EXPECT_EQ(N(out), "E M");
}

// Orders read from a modeler journal over the box's edges: the items' types and informations,
// the information the journal keeps for a cell by level, new persistent cells for output cells
// that had none, and a trace for an item of another type.
TEST_F(KyrPersistentCellsJournalQueries, OrdersFromAModelerJournal) {
  ASSERT_GE(edges_.size(), 5u);
  KyrOrxJournalList modeler(configuration_);
  KyrListPtrKyrIOrxObject e1, e2, e0;
  e0.Append(edges_[0]);
  e1.Append(edges_[1]);
  e2.Append(edges_[2]);
  KyrOrxJournalInfo* nine = new KyrOrxJournalInfo(9);
  modeler.Report(23, e1, e2, nine);
  nine->Release();
  modeler.ReportDeletion(e0);
  KyrListPtrKyrCell outputs;
  outputs.Append(edges_[2]);
  const std::string text = OutputOf(
      [&] { journal_->ReportCreationAndModificationFromOrxJournal(&modeler, outputs); });
  EXPECT_EQ(text, "AutoFilletObject#" + std::to_string(journal_->GetTag()) +
                      " : Journal incoherency (Type of Item is not Creation, Modification or "
                      "Subdivision)\n");
  ASSERT_EQ(journal_->GetItems().Size(), 9);
  KyrPersistentCellsJournalItem* item = journal_->GetItems()[9];
  EXPECT_EQ(item->GetType(), 23);
  EXPECT_EQ(N(item->GetParents()), "F");
  EXPECT_EQ(N(item->GetChildren()), "G");
  EXPECT_TRUE(item->HasInfo());
  EXPECT_EQ(item->GetInfo(), 9);

  // A creation of an edge without persistent cell: one is added to the body, created from E
  // with the information the journal keeps for the edge, at the newer level only.
  for (int level : {0, KyrOrxVersionLevel_BestPersistentJournalCreationOrders - 1}) {
    SCOPED_TRACE(level);
    KyrCell* edge = edges_[level ? 4 : 3];
    if (level) configuration_->SetOrxLevel("KyrPersistentCellsJournal", level);
    KyrListPtrKyrIOrxObject made;
    made.Append(edge);
    KyrOrxJournalInfo* eleven = new KyrOrxJournalInfo(11);
    modeler.Report(21, e0, made, eleven);
    eleven->Release();
    KyrListPtrKyrCell created;
    created.Append(edge);
    EXPECT_EQ(PCellsOf(edge).Size(), 0);
    journal_->ReportCreationFromOrxJournal(&modeler, created, nullptr, 1, 1, 0, pb_);
    ASSERT_EQ(PCellsOf(edge).Size(), 1);
    KyrPersistentCellsJournalItem* last = journal_->GetItems()[journal_->GetItems().Size()];
    EXPECT_EQ(last->GetChildren()[1], PCellsOf(edge)[1]);
    EXPECT_EQ(N(last->GetParents()), "E");
    EXPECT_EQ(last->HasInfo(), level == 0);
    EXPECT_EQ(last->GetInfo(), level == 0 ? 11 : 0);
  }
  KyrListPtrKyrCell created;
  created.Append(edges_[3]);
  // Nothing from a null journal, after a null report.
  const long before = KyrOrxnullHooks::Count();
  journal_->ReportModificationFromOrxJournal(nullptr, created, nullptr, 1, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

// Orders reported from several threads at once are all kept: the append is guarded.
TEST_F(KyrPersistentCellsJournalQueries, ReportsFromSeveralThreads_AllKept) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 3000;
  std::vector<std::vector<KyrPersistentCell*>> cells(kThreads);
  for (auto& own : cells)
    for (int i = 0; i <= kPerThread; ++i) own.push_back(factory_->CreatePersistentEdge());
  std::vector<std::thread> threads;
  std::atomic<bool> go{false};
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i)
        journal_->ReportModification(cells[t][i], cells[t][i + 1], nullptr);
    });
  go = true;
  for (std::thread& thread : threads) thread.join();
  ASSERT_EQ(journal_->GetItems().Size(), 8 + kThreads * kPerThread);
  int found = 0;
  for (KyrPersistentCellsJournalItem* item : journal_->GetItems())
    if (item && item->GetChildren().Size() == 1) found += item->GetType() == 23;
  EXPECT_EQ(found, 2 + kThreads * kPerThread);
}

}  // namespace
