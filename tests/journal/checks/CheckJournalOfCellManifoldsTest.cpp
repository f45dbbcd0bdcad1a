// The judgement of a journal of cell manifolds on the live bodies of cubes: one cell manifold
// per face, a result cube and an input cube in copy mode.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CheckJournalOfCellManifolds.h"
#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalToolsCells.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;

class CheckJournalOfCellManifoldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int b = 0; b < 2; ++b) {
      KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(bodies_.Body(b), nullptr);
      ASSERT_NE(live, nullptr);
      for (int f = 0; f < 6; ++f) {
        KyrListPtrKyrCell cells;
        cells.Append(bodies_.Face(b, f));
        manifolds_[b][f] = live->CreateCellManifold(cells);
        ASSERT_NE(manifolds_[b][f], nullptr);
      }
    }
    copies_.Append(bodies_.Body(0));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The input's cell manifold `f` modified into the result's.
  void Modify(int f) {
    KyrListPtrKyrIOrxObject from, into;
    from.Append(manifolds_[0][f]);
    into.Append(manifolds_[1][f]);
    journal_.Report(KyrOrxJournal::Modification, from, into);
  }
  int Check(KyrBody* result, unsigned char html = 0) {
    detail_.str("");
    verdict_.str("");
    return CheckJournalOfCellManifolds(&journal_, 1, nullptr, &detail_, &verdict_, result, &copies_,
                                       &noCopies_, html);
  }

  Bodies bodies_;
  KyrCellManifold* manifolds_[2][6] = {};
  KyrListPtrKyrBody copies_, noCopies_;
  KyrOrxJournalList journal_;
  std::ostringstream detail_, verdict_;
};

// The input itself as result, without items: every cell manifold comes unchanged from it.
TEST_F(CheckJournalOfCellManifoldsTest, UnchangedCopyBody_Passes) {
  EXPECT_EQ(Check(bodies_.Body(0)), 0);
  EXPECT_NE(verdict_.str().find(" OK\n"), std::string::npos);
  EXPECT_EQ(verdict_.str().find(" KO\n"), std::string::npos);
  EXPECT_NE(verdict_.str().find("TOPOLOGICAL JOURNAL FOR FEATURE Unknown Feature OK\n"),
            std::string::npos);
  EXPECT_NE(verdict_.str().find("\n---------------------------------------\n"), std::string::npos);
}

// Items whose objects were all forgotten name nothing: a creation, a deletion and a keep of
// nothing account for no cell manifold, so the unchanged copy still passes; the keep of nothing
// is warned about, as a kept object outside the inputs is.
TEST_F(CheckJournalOfCellManifoldsTest, ItemsWithoutObjects_AccountForNothing) {
  const KyrListPtrKyrIOrxObject none;
  for (int type : {KyrOrxJournal::Creation, KyrOrxJournal::Deletion, KyrOrxJournal::Keep})
    journal_.Report(type, none, none);
  EXPECT_EQ(Check(bodies_.Body(0)), 0);
  EXPECT_NE(verdict_.str().find("TOPOLOGICAL JOURNAL FOR FEATURE Unknown Feature OK\n"),
            std::string::npos);
  EXPECT_NE(detail_.str().find(" parent cell is not in any input body"), std::string::npos);
  EXPECT_EQ(detail_.str().find("ERROR"), std::string::npos);
}

// A new cube: passes once every face of the input is modified into one of the result; with one
// face left out, the input's manifold is neither in the result nor deleted and the result's
// cannot be traced back.
TEST_F(CheckJournalOfCellManifoldsTest, ModificationsAccountForBothSides) {
  for (int f = 1; f < 6; ++f) Modify(f);
  EXPECT_EQ(Check(bodies_.Body(1)), 2);
  EXPECT_NE(detail_.str().find("Cells in Copy mode not in the result body and not deleted"),
            std::string::npos);
  EXPECT_NE(detail_.str().find("Cells of the result body that cannot be traced back"),
            std::string::npos);
  EXPECT_NE(verdict_.str().find("TOPOLOGICAL JOURNAL\n"), std::string::npos);
  EXPECT_NE(verdict_.str().find("->Modification"), std::string::npos);
  Modify(0);
  EXPECT_EQ(Check(bodies_.Body(1)), 0);
  EXPECT_EQ(detail_.str().find("ERROR"), std::string::npos);
}

// A copy manifold that leaves the result is accounted for by its deletion: with the input's
// face 0 deleted and the result's face 0 created from nothing (the others modified), the journal
// passes.
TEST_F(CheckJournalOfCellManifoldsTest, DeletedCopyManifold_IsAccountedFor) {
  for (int f = 1; f < 6; ++f) Modify(f);
  KyrListPtrKyrIOrxObject deleted, created;
  deleted.Append(manifolds_[0][0]);
  created.Append(manifolds_[1][0]);
  journal_.Report(KyrOrxJournal::Deletion, deleted, KyrListPtrKyrIOrxObject());
  journal_.Report(KyrOrxJournal::Creation, KyrListPtrKyrIOrxObject(), created);
  EXPECT_EQ(Check(bodies_.Body(1)), 0);
  EXPECT_EQ(detail_.str().find("ERROR"), std::string::npos) << detail_.str();
}

// The items of a failed journal are listed, and warned about, in the form of a journal of cell
// manifolds: each cell manifold as "CellManifold" and its tag, anything else (a face here) as
// "UnauthorizedType_" and its tag.
TEST_F(CheckJournalOfCellManifoldsTest, FailedJournal_ListsItsItemsByCellManifolds) {
  auto tag = [](const KyrIOrxObject* object) {
    return std::to_string(static_cast<int>(KyrTopJournalToolsCells::TagOf(object)));
  };
  for (int f = 1; f < 6; ++f) Modify(f);
  KyrListPtrKyrIOrxObject from, into;
  from.Append(bodies_.Face(1, 0));
  into.Append(manifolds_[1][0]);
  auto* info = new KyrOrxJournalInfo(3);
  journal_.Report(KyrOrxJournal::Modification, from, into, info);
  info->Release();
  EXPECT_EQ(Check(bodies_.Body(1)), 2);
  const std::string modified = "[CellManifold" + tag(manifolds_[0][1]) +
                               "]->Modification[CellManifold" + tag(manifolds_[1][1]) + "]\n";
  EXPECT_NE(verdict_.str().find("TOPOLOGICAL JOURNAL\n" + modified), std::string::npos)
      << verdict_.str();
  const std::string foreign = "[UnauthorizedType_" + tag(bodies_.Face(1, 0)) +
                              "]->Modification[CellManifold" + tag(manifolds_[1][0]) +
                              "] Info=3\n";
  EXPECT_NE(verdict_.str().find(foreign), std::string::npos) << verdict_.str();
  EXPECT_NE(detail_.str().find("WARNING\n" + foreign + tag(bodies_.Face(1, 0)) +
                               " parent cell is not in any input body\n * \n"),
            std::string::npos)
      << detail_.str();
}

// A copy manifold kept in the result and deleted too cannot be traced back; a parent outside the
// inputs is warned about and accounts for nothing.
TEST_F(CheckJournalOfCellManifoldsTest, DeletedButKeptAndForeignParents) {
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(manifolds_[0][0]);
  journal_.Report(KyrOrxJournal::Deletion, deleted, KyrListPtrKyrIOrxObject());
  EXPECT_EQ(Check(bodies_.Body(0)), 2);
  EXPECT_NE(detail_.str().find("cannot be traced back"), std::string::npos);

  KyrOrxJournalList foreign;
  KyrListPtrKyrIOrxObject from, into;
  from.Append(manifolds_[1][0]);
  into.Append(manifolds_[1][1]);
  foreign.Report(KyrOrxJournal::Modification, from, into);
  std::ostringstream detail;
  EXPECT_EQ(CheckJournalOfCellManifolds(&foreign, 0, nullptr, &detail, nullptr, bodies_.Body(0),
                                        &copies_, &noCopies_, 0),
            0);
  EXPECT_NE(detail.str().find("WARNING\n"), std::string::npos);
  EXPECT_NE(detail.str().find(" parent cell is not in any input body"), std::string::npos);
}

// A keep of a copy body's cell manifold is only warned about: the verdict stays OK. Each plain
// report ends with the summary line of the verdict and the rule.
TEST_F(CheckJournalOfCellManifoldsTest, KeepOfACopyManifold_WarnsOnly) {
  KyrListPtrKyrIOrxObject kept;
  kept.Append(manifolds_[0][2]);
  journal_.Report(KyrOrxJournal::Keep, kept, kept);
  EXPECT_EQ(Check(bodies_.Body(0)), 0);
  EXPECT_NE(detail_.str().find(" does not belong to any input body in No Copy mode"),
            std::string::npos)
      << detail_.str();
  const std::string end = "TOPOLOGICAL JOURNAL FOR FEATURE Unknown Feature OK\n";
  const std::string rule = "\n---------------------------------------\n";
  for (const std::string& text : {verdict_.str(), detail_.str()}) {
    const size_t summary = text.rfind(end);
    ASSERT_NE(summary, std::string::npos) << text;
    EXPECT_NE(text.find(rule, summary), std::string::npos) << text;
    EXPECT_EQ(text.find("<HTML>"), std::string::npos);
  }
}

// What the check cannot judge: no journal, no result body, a null body in a list.
TEST_F(CheckJournalOfCellManifoldsTest, AbandonedChecksAnswerOne) {
  EXPECT_EQ(CheckJournalOfCellManifolds(nullptr, 0, nullptr, nullptr, nullptr, bodies_.Body(0),
                                        &copies_, &noCopies_, 0),
            1);
  EXPECT_EQ(Check(nullptr), 1);
  EXPECT_TRUE(detail_.str().empty());
  noCopies_.Append(nullptr);
  EXPECT_EQ(Check(bodies_.Body(0)), 1);
}

// The HTML form opens the body with the result's anchor and ends with the rule.
TEST_F(CheckJournalOfCellManifoldsTest, HtmlReports) {
  EXPECT_EQ(Check(bodies_.Body(0), 1), 0);
  for (const std::string& text : {verdict_.str(), detail_.str()}) {
    EXPECT_EQ(text.rfind("<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL", 0), 0u);
    EXPECT_NE(text.find("<BODY bgcolor='#FCBD6A'>"), std::string::npos);
    EXPECT_NE(text.find("<hr width=\"50%\" align=\"left\">\n</body>\n</html>"), std::string::npos);
  }
}

}  // namespace
