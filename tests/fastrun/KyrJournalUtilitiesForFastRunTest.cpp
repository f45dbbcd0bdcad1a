// The journal utilities of fast run: the face and edge sets read from a small journal, which of
// them are kept from call to call, the check of the created faces and the switching-off of the
// deletion items that name faces the old inputs do not hold.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTableOrx.h"
#include "KyrEdgeHashTable.h"
#include "KyrFaceHashTable.h"
#include "KyrFastRunCubeCells.h"
#include "KyrIOrxObject.h"
#include "KyrJournalUtilitiesForFastRun.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"

namespace {

// Objects by name: a to f the faces of the old input cube, p to u six of its edges; g and h
// faces and x an edge of another cube, which is no old input.
class JournalObjects {
 public:
  JournalObjects() {
    for (int i = 0; i < 6; ++i) {
      names_[static_cast<char>('a' + i)] = input_.cells[2][static_cast<size_t>(i)];
      names_[static_cast<char>('p' + i)] = input_.cells[1][static_cast<size_t>(i)];
    }
    names_['g'] = other_.cells[2][0];
    names_['h'] = other_.cells[2][1];
    names_['x'] = other_.cells[1][0];
  }

  KyrBody* InputBody() const { return input_.brep.BodyItf(); }
  KyrCell* Cell(char name) { return names_[name]; }

  KyrListPtrKyrIOrxObject List(const std::string& names) {
    KyrListPtrKyrIOrxObject list;
    for (char c : names) list.Append(names_[c]);
    return list;
  }
  KyrListPtrKyrCell Cells(const std::string& names) {
    KyrListPtrKyrCell list;
    for (char c : names) list.Append(names_[c]);
    return list;
  }
  // The names of the cells of `set` in set order; "none" for a null set.
  std::string Text(const KyrCellHashTableOrx* set) const {
    if (!set) return "none";
    std::string text;
    for (int i = 0; i < set->Size(); ++i) {
      for (const auto& [name, cell] : names_) {
        if (cell == set->Get(i)) text += name;
      }
    }
    return text;
  }

 private:
  KyrFastRunCubeCells input_;
  KyrFastRunCubeCells other_;
  std::map<char, KyrCell*> names_;
};

// A journal of every item kind; the last two items sit in a nested journal, which the utility
// flattens, and an inactive deletion item is read by nobody.
class KyrJournalUtilitiesForFastRunTest : public ::testing::Test {
 protected:
  KyrJournalUtilitiesForFastRunTest() {
    journal_.Report(KyrOrxJournal::Creation, objects_.List("a"), objects_.List("b"));
    journal_.Report(KyrOrxJournal::Modification, objects_.List("cp"), objects_.List("d"));
    journal_.Report(KyrOrxJournal::Subdivision, objects_.List("e"), objects_.List("fq"));
    journal_.Report(KyrOrxJournal::Absorption, objects_.List("ra"), objects_.List("c"));
    journal_.Report(KyrOrxJournal::Deletion, objects_.List("d"), objects_.List(""))
        ->SetActiveMode(0);
    auto* nested = new KyrOrxJournalList();
    nested->Report(KyrOrxJournal::Deletion, objects_.List("fs"), objects_.List(""));
    nested->Report(KyrOrxJournal::Keep, objects_.List("e"), objects_.List("e"));
    journal_.InsertJournal(nested);
  }

  JournalObjects objects_;
  KyrOrxJournalList journal_;
};

struct SetCase {
  const char* name;
  std::function<KyrCellHashTableOrx*(KyrJournalUtilitiesForFastRun&)> get;
  const char* cells;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class KyrJournalUtilitiesSetTest : public KyrJournalUtilitiesForFastRunTest,
                                   public ::testing::WithParamInterface<SetCase> {};

TEST_P(KyrJournalUtilitiesSetTest, SmallJournal_GivesTheCellsOfItsItems) {
  KyrJournalUtilitiesForFastRun utilities(&journal_, nullptr);
  EXPECT_EQ(utilities.GetNumberOfOrders(), 7);
  EXPECT_EQ(objects_.Text(GetParam().get(utilities)), GetParam().cells);
}

const SetCase kSetCases[] = {
    {"CreatedFaces", [](KyrJournalUtilitiesForFastRun& u) { return u.GetCreatedFaces(); }, "b"},
    {"ModifiedFaces", [](KyrJournalUtilitiesForFastRun& u) { return u.GetModifiedFaces(); },
     "bdfc"},
    {"DeletedFaces", [](KyrJournalUtilitiesForFastRun& u) { return u.GetDeletedFaces(); }, "f"},
    {"OrigineFaces", [](KyrJournalUtilitiesForFastRun& u) { return u.GetOrigineFaces(); }, "ceaf"},
    {"OrigineEdges", [](KyrJournalUtilitiesForFastRun& u) { return u.GetOrigineEdges(); }, "prs"},
};

INSTANTIATE_TEST_SUITE_P(Sets, KyrJournalUtilitiesSetTest, ::testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CachingCase {
  const char* name;
  int level;  // configuration level, -1 for no configuration
  std::function<KyrCellHashTableOrx*(KyrJournalUtilitiesForFastRun&)> get;
  const char* first;
  const char* second;  // after the journal got one more modification item from t and b to a
};

void PrintTo(const CachingCase& c, std::ostream* os) { *os << c.name; }

class KyrJournalUtilitiesCachingTest : public KyrJournalUtilitiesForFastRunTest,
                                       public ::testing::WithParamInterface<CachingCase> {};

TEST_P(KyrJournalUtilitiesCachingTest, SecondCall_IsKeptOrReadAgain) {
  const CachingCase& c = GetParam();
  auto* configuration = c.level < 0 ? nullptr : new KyrSoftwareConfiguration(c.level);
  KyrJournalUtilitiesForFastRun utilities(&journal_, configuration);
  EXPECT_EQ(objects_.Text(c.get(utilities)), c.first);
  journal_.Report(KyrOrxJournal::Modification, objects_.List("tb"), objects_.List("a"));
  EXPECT_EQ(objects_.Text(c.get(utilities)), c.second);
  if (configuration) configuration->Release();
}

const int kBelowPartitioning =
    KyrOrxVersionLevel_FastFillet_PerfoImprovement_PartitioningComputation - 1;

const CachingCase kCachingCases[] = {
    {"CreatedFaces", -1, [](KyrJournalUtilitiesForFastRun& u) { return u.GetCreatedFaces(); }, "b",
     "b"},
    {"ModifiedFaces", -1, [](KyrJournalUtilitiesForFastRun& u) { return u.GetModifiedFaces(); },
     "bdfc", "bdfc"},
    {"OrigineFacesAtCurrentLevel", -1,
     [](KyrJournalUtilitiesForFastRun& u) { return u.GetOrigineFaces(); }, "ceaf", "ceaf"},
    {"OrigineFacesAtPartitioningLevel",
     KyrOrxVersionLevel_FastFillet_PerfoImprovement_PartitioningComputation,
     [](KyrJournalUtilitiesForFastRun& u) { return u.GetOrigineFaces(); }, "ceaf", "ceaf"},
    {"OrigineFacesBelowPartitioningLevel", kBelowPartitioning,
     [](KyrJournalUtilitiesForFastRun& u) { return u.GetOrigineFaces(); }, "ceaf", "ceafb"},
    {"OrigineEdges", -1, [](KyrJournalUtilitiesForFastRun& u) { return u.GetOrigineEdges(); },
     "prs", "prst"},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrJournalUtilitiesCachingTest, ::testing::ValuesIn(kCachingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrJournalUtilitiesNoJournalTest, EveryAnswer_IsEmptyAndTheUnexpectedOnesAreReported) {
  KyrJournalUtilitiesForFastRun utilities(nullptr, nullptr);
  struct Row {
    const char* what;
    std::function<bool()> call;  // true when the answer is the empty one
    long reports;
  } rows[] = {
      {"orders", [&] { return utilities.GetNumberOfOrders() == 0; }, 1},
      {"created", [&] { return utilities.GetCreatedFaces() == nullptr; }, 0},
      {"modified", [&] { return utilities.GetModifiedFaces() == nullptr; }, 1},
      {"deleted", [&] { return utilities.GetDeletedFaces() == nullptr; }, 1},
      {"origin faces", [&] { return utilities.GetOrigineFaces() == nullptr; }, 0},
      {"origin edges", [&] { return utilities.GetOrigineEdges() == nullptr; }, 0},
      {"check", [&] { return !utilities.CheckDefiningTopologyOfCreatedFaces(nullptr); }, 0},
      {"suppress",
       [&] {
         utilities.SuppressUnecessaryDeleteOrders();
         return true;
       },
       0},
  };
  for (const Row& row : rows) {
    const long before = KyrOrxnullHooks::Count();
    EXPECT_TRUE(row.call()) << row.what;
    EXPECT_EQ(KyrOrxnullHooks::Count() - before, row.reports) << row.what;
  }
}

TEST_F(KyrJournalUtilitiesForFastRunTest, DeletionWithoutObject_GivesNoDeletedFaces) {
  journal_.Report(KyrOrxJournal::Deletion, objects_.List(""), objects_.List(""));
  KyrJournalUtilitiesForFastRun utilities(&journal_, nullptr);
  for (int call = 0; call < 2; ++call) {
    const long before = KyrOrxnullHooks::Count();
    EXPECT_EQ(utilities.GetDeletedFaces(), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Created faces.

struct CreatedCase {
  const char* name;
  std::function<void(KyrOrxJournalList&, JournalObjects&)> fill;
  const char* removedKeepEdges;  // null: no list
  bool problem;
  const char* trace;
};

void PrintTo(const CreatedCase& c, std::ostream* os) { *os << c.name; }

class KyrJournalUtilitiesCreatedTest : public ::testing::TestWithParam<CreatedCase> {};

TEST_P(KyrJournalUtilitiesCreatedTest, Check_FindsTheFirstBadCreation) {
  const CreatedCase& c = GetParam();
  JournalObjects objects;
  KyrOrxJournalList journal;
  c.fill(journal, objects);
  KyrJournalUtilitiesForFastRun utilities(&journal, nullptr);
  KyrListPtrKyrCell edges;
  if (c.removedKeepEdges) edges = objects.Cells(c.removedKeepEdges);
  KyrOrxOutput::RedirectStandardToStrings(true);
  const bool problem =
      utilities.CheckDefiningTopologyOfCreatedFaces(c.removedKeepEdges ? &edges : nullptr);
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(problem, c.problem);
  EXPECT_EQ(trace, c.trace);
}

const char kNoFirstFace[] = "Created faces don't have a first face!!!\n";
const char kRemovedKeepEdge[] = "Created face depends on removed keep edge!!\n";

const CreatedCase kCreatedCases[] = {
    {"TwoFacesFromOneFace",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Creation, o.List("a"), o.List("bc"));
     },
     nullptr, true, kNoFirstFace},
    {"NoFirstObject",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Creation, o.List(""), o.List("b"));
     },
     "p", true, kNoFirstFace},
    {"OneFaceFromTwoFaces",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Creation, o.List("ab"), o.List("c"));
     },
     nullptr, false, ""},
    {"DependsOnRemovedKeepEdge",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Creation, o.List("ap"), o.List("b"));
     },
     "qp", true, kRemovedKeepEdge},
    {"DependsOnEdgeWithoutList",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Creation, o.List("ap"), o.List("b"));
     },
     nullptr, false, ""},
    {"DependsOnEdgeNotInList",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Creation, o.List("ap"), o.List("b"));
     },
     "q", false, ""},
    {"StopsAtTheFirstProblem",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Creation, o.List("a"), o.List("b"));
       j.Report(KyrOrxJournal::Creation, o.List("p"), o.List("cd"));
       j.Report(KyrOrxJournal::Creation, o.List("p"), o.List("e"));
     },
     "p", true, kNoFirstFace},
    {"OtherItemsAreNotChecked",
     [](KyrOrxJournalList& j, JournalObjects& o) {
       j.Report(KyrOrxJournal::Modification, o.List("p"), o.List("bc"));
       j.Report(KyrOrxJournal::Subdivision, o.List(""), o.List("d"));
     },
     "p", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrJournalUtilitiesCreatedTest, ::testing::ValuesIn(kCreatedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Deletion items of faces the old inputs do not hold.

struct DeletionCase {
  const char* name;
  bool withOldInputs;
  int type;
  const char* firsts;
  bool active;  // after SuppressUnecessaryDeleteOrders
};

void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.name; }

class KyrJournalUtilitiesDeletionTest : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(KyrJournalUtilitiesDeletionTest, Suppress_SwitchesOffDeletionsOfForeignFaces) {
  const DeletionCase& c = GetParam();
  JournalObjects objects;
  KyrOrxJournalList journal;
  KyrOrxJournalItem* kept =
      journal.Report(KyrOrxJournal::Deletion, objects.List("a"), objects.List(""));
  KyrOrxJournalItem* item = journal.Report(c.type, objects.List(c.firsts), objects.List(""));
  KyrJournalUtilitiesForFastRun utilities(&journal, nullptr);
  if (c.withOldInputs) {
    KyrListPtrKyrBody inputs;
    inputs.Append(objects.InputBody());
    utilities.SetOldInputs(inputs);
  }
  utilities.SuppressUnecessaryDeleteOrders();
  EXPECT_EQ(item->IsActive(), c.active);
  EXPECT_EQ(kept->IsActive(), c.withOldInputs);
  EXPECT_EQ(utilities.GetOldInputsFaces()->Size(), c.withOldInputs ? 6 : 0);
}

const DeletionCase kDeletionCases[] = {
    {"InputFaces", true, KyrOrxJournal::Deletion, "bc", true},
    {"ForeignFace", true, KyrOrxJournal::Deletion, "g", false},
    {"InputAndForeignFaces", true, KyrOrxJournal::Deletion, "bgc", false},
    {"ForeignEdgeOnly", true, KyrOrxJournal::Deletion, "x", true},
    {"ForeignFaceInModification", true, KyrOrxJournal::Modification, "g", true},
    {"NoOldInputs", false, KyrOrxJournal::Deletion, "b", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrJournalUtilitiesDeletionTest,
                         ::testing::ValuesIn(kDeletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
