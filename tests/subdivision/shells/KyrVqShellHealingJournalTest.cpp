// The journal of a healed shell rewritten for its readers, on the open unit-cube shell (the face
// x = 1 missing, so the four edges around it are used once and the others twice).

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

// A journal item of a case: its type, old and new edges by name.
struct Item {
  int type;
  std::vector<std::string> olds;
  std::vector<std::string> news;
};

// One case of the older rewriting: the items written, whether each stays active, and the items
// the rewriting adds (in order).
struct Case {
  const char* name;
  std::vector<Item> items;
  std::vector<bool> active;
  std::vector<Item> added;
};

void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }

class KyrVqShellHealingJournalTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    shell_ = brep_.MakeOpenShell();
    // A and B are edges of the healing, X is not; E1 is used once in the shell, E2 twice.
    edges_["A"] = brep_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
    edges_["B"] = brep_.Edge(KyrMathPoint(0, 1, 1), KyrMathPoint(1, 1, 1));
    edges_["X"] = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    edges_["O"] = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    edges_["E1"] = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    edges_["E2"] = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    group_ = new KyrSubdArrayEdgeP(4);
    for (const char* name : {"A", "B"}) group_->Add(edges_[name]->GetSubdEdges()[0]);
    groups_.Add(group_);
  }
  void TearDown() override {
    delete group_;
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrListPtrKyrIOrxObject Objects(const std::vector<std::string>& names) {
    KyrListPtrKyrIOrxObject objects;
    for (const std::string& name : names) objects.Append(edges_.at(name)->GetInterface());
    return objects;
  }
  std::vector<std::string> Names(const KyrListPtrKyrIOrxObject& objects) {
    std::vector<std::string> names;
    for (int i = 1; i <= objects.Size(); ++i) {
      std::string found = "?";
      for (const auto& [name, edge] : edges_)
        if (edge->GetInterface() == objects[i]) found = name;
      names.push_back(found);
    }
    return names;
  }
  template <class Work>
  void InSession(Work&& work, int level = -1) {
    auto* configuration = new KyrSoftwareConfiguration();
    if (level >= 0) configuration->SetOrxLevel("", level);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      work();
    });
    configuration->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  std::map<std::string, KyrVqEdge*> edges_;
  KyrSubdArrayEdgeP* group_ = nullptr;
  KyrSubdArrayArrayEdgePP groups_;
};

TEST_P(KyrVqShellHealingJournalTest, OlderVariant_RewritesTheReports) {
  const Case& row = GetParam();
  ASSERT_EQ(shell_->GetNbSubdInThis(edges_["E1"]), 1);
  ASSERT_EQ(shell_->GetNbSubdInThis(edges_["E2"]), 2);
  KyrOrxJournalList journal;
  std::vector<KyrOrxJournalItem*> written;
  for (const Item& item : row.items)
    written.push_back(journal.Report(item.type, Objects(item.olds), Objects(item.news)));
  InSession([&] { shell_->HealingJournalPostTreatment(&groups_, &journal); });
  for (size_t i = 0; i < written.size(); ++i)
    EXPECT_EQ(written[i]->IsActive(), row.active[i]) << "item " << i;
  std::vector<KyrOrxJournalItem*> all;
  journal.CollectItems(all, true);
  ASSERT_EQ(all.size(), written.size() + row.added.size());
  for (size_t i = 0; i < row.added.size(); ++i) {
    KyrOrxJournalItem* added = all[written.size() + i];
    SCOPED_TRACE("added item " + std::to_string(i));
    EXPECT_EQ(added->GetType(), row.added[i].type);
    EXPECT_EQ(Names(added->GetFirstObjs()), row.added[i].olds);
    EXPECT_EQ(Names(added->GetLastObjs()), row.added[i].news);
    EXPECT_TRUE(added->IsActive());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqShellHealingJournalTest,
    ::testing::Values(Case{"AbsorptionOfEdgesOfTheHealing", {{25, {"A", "B"}, {"E1"}}}, {true}, {}},
                      Case{"AbsorptionOfAnEdgeOutsideBecomesModification",
                           {{25, {"A", "X"}, {"E1"}}},
                           {false},
                           {{23, {"A"}, {"E1"}}}},
                      Case{"CreationOfAnEdgeOfTwoPieces", {{21, {}, {"E2"}}}, {false}, {}},
                      Case{"CreationOfAnEdgeOfOnePiece", {{21, {}, {"E1"}}}, {true}, {}},
                      Case{"OneSuccessorOfOnePieceKeepsTheEdge",
                           {{23, {"O"}, {"E1"}}, {23, {"O"}, {"E2"}}},
                           {true, false},
                           {}},
                      Case{"OneSuccessorOfOnePieceKeepsTheEdgeInEitherOrder",
                           {{23, {"O"}, {"E2"}}, {23, {"O"}, {"E1"}}},
                           {false, true},
                           {}},
                      Case{"OnlySuccessorOfTwoPiecesDeletesTheEdge",
                           {{23, {"O"}, {"E2"}}},
                           {false},
                           {{26, {"O"}, {}}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Both variants need their edge groups and their journal, inside a session with a
// configuration; from the journal-optimisation level on the newer one needs its tag table.
TEST_F(KyrVqShellHealingJournalTest, Variants_RefuseMissingArguments) {
  KyrOrxJournalList journal;
  EXPECT_EQ(SubdCodeOf([&] { shell_->HealingJournalPostTreatment(&groups_, &journal); }), 0x2000du)
      << "outside any session";
  InSession([&] {
    EXPECT_EQ(SubdCodeOf([&] { shell_->HealingJournalPostTreatment(nullptr, &journal); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { shell_->HealingJournalPostTreatment(&groups_, nullptr, nullptr); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { shell_->HealingJournalPostTreatment(&groups_, &journal, nullptr); }),
              0x2000du)
        << "no tag table at the newest level";
  });
}

// The newer variant reads no report about a cell that the tag table does not hold.
TEST_F(KyrVqShellHealingJournalTest, NewerVariant_LeavesCellsOutsideTheTagTable) {
  KyrOrxJournalList journal;
  KyrOrxJournalItem* absorption = journal.Report(25, Objects({"A", "X"}), Objects({"E1"}));
  KyrOrxJournalItem* modification = journal.Report(23, Objects({"A"}), Objects({"E2"}));
  KyrCellTagHashTable tags;
  InSession([&] { shell_->HealingJournalPostTreatment(&groups_, &journal, &tags); });
  EXPECT_TRUE(absorption->IsActive());
  EXPECT_TRUE(modification->IsActive());
  EXPECT_EQ(journal.GetNumberOfChildren(), 2);
  EXPECT_EQ(tags.Size(), 0);
}

// The newer variant: an absorption of an edge from outside the healing into a free edge becomes
// a modification, and an edge of the healing whose only report leads to a successor of two
// pieces is reported deleted; both enter the tag table.
TEST_F(KyrVqShellHealingJournalTest, NewerVariant_RewritesTaggedCells) {
  KyrOrxJournalList journal;
  KyrOrxJournalItem* absorption = journal.Report(25, Objects({"A", "X"}), Objects({"E1"}));
  KyrOrxJournalItem* modification = journal.Report(23, Objects({"B"}), Objects({"E2"}));
  KyrCellTagHashTable tags;
  for (const char* name : {"E1", "B"})
    tags.Insert(static_cast<KyrCell*>(edges_[name]->GetInterface()));
  InSession([&] { shell_->HealingJournalPostTreatment(&groups_, &journal, &tags); });
  EXPECT_FALSE(absorption->IsActive());
  EXPECT_FALSE(modification->IsActive());
  std::vector<KyrOrxJournalItem*> all;
  journal.CollectItems(all, true);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2]->GetType(), 23);
  EXPECT_EQ(Names(all[2]->GetFirstObjs()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Names(all[2]->GetLastObjs()), (std::vector<std::string>{"E1"}));
  EXPECT_EQ(all[3]->GetType(), 26);
  EXPECT_EQ(Names(all[3]->GetFirstObjs()), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(tags.Locate(static_cast<KyrCell*>(edges_["A"]->GetInterface())));
}

// The newer variant gathers the absorptions into one free edge: OLD and NEW run on over the
// reports of that edge, so the first report with an old edge outside the healing is rewritten
// into a modification from the found old edges of both reports to the free edge twice; the
// report before it, all of whose old edges belong to the healing, stays.
TEST_F(KyrVqShellHealingJournalTest, NewerVariant_AbsorptionsIntoOneFreeEdgeAddUp) {
  KyrOrxJournalList journal;
  KyrOrxJournalItem* inside = journal.Report(25, Objects({"A", "B"}), Objects({"E1"}));
  KyrOrxJournalItem* outside = journal.Report(25, Objects({"A", "X"}), Objects({"E1"}));
  KyrCellTagHashTable tags;
  tags.Insert(static_cast<KyrCell*>(edges_["E1"]->GetInterface()));
  InSession([&] { shell_->HealingJournalPostTreatment(&groups_, &journal, &tags); });
  EXPECT_TRUE(inside->IsActive());
  EXPECT_FALSE(outside->IsActive());
  std::vector<KyrOrxJournalItem*> all;
  journal.CollectItems(all, true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]->GetType(), 23);
  EXPECT_EQ(Names(all[2]->GetFirstObjs()), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(Names(all[2]->GetLastObjs()), (std::vector<std::string>{"E1", "E1"}));
  for (const char* name : {"A", "B"})
    EXPECT_TRUE(tags.Locate(static_cast<KyrCell*>(edges_[name]->GetInterface()))) << name;
}

// The newer variant: an edge of the healing with two reports, only one of which leads to a
// successor of two pieces, loses that report but is not reported deleted.
TEST_F(KyrVqShellHealingJournalTest, NewerVariant_OneReportToTwoPiecesDeletesNothing) {
  KyrOrxJournalList journal;
  KyrOrxJournalItem* toPieces = journal.Report(23, Objects({"B"}), Objects({"E2"}));
  KyrOrxJournalItem* toOne = journal.Report(23, Objects({"B"}), Objects({"E1"}));
  KyrCellTagHashTable tags;
  tags.Insert(static_cast<KyrCell*>(edges_["B"]->GetInterface()));
  InSession([&] { shell_->HealingJournalPostTreatment(&groups_, &journal, &tags); });
  EXPECT_FALSE(toPieces->IsActive());
  EXPECT_TRUE(toOne->IsActive());
  std::vector<KyrOrxJournalItem*> all;
  journal.CollectItems(all, true);
  EXPECT_EQ(all.size(), 2u) << "no deletion is reported";
}

}  // namespace
