// A journal of cells rewritten for a copy of the input: an expected cell reported only by a Keep
// item ends with no report at all (the Keep goes, no deletion is written); an expected cell no
// item names is reported deleted; a modified cell keeps its report and gets no deletion.

#include <memory>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "followers/KyrGMLiveFollowerTestFixture.h"

namespace {

TEST_F(KyrGMLiveFollowerTest, CopyInputJournal_KeepOnlyLeavesNoReportUnnamedIsDeleted) {
  std::unique_ptr<KyrCellHashTable> expected(infra_->GetExpectedCellsForReporting(input_));
  ASSERT_NE(expected, nullptr);
  ASSERT_NE(expected->Locate(Face(0)), nullptr);
  ASSERT_NE(expected->Locate(Face(1)), nullptr);
  ASSERT_NE(expected->Locate(Face(2)), nullptr);

  KyrOrxJournalList journal(configuration_);
  journal.ReportKeeping(Face(0));
  KyrListPtrKyrIOrxObject before, after;
  before.Append(Face(1));
  after.Append(Face(1));
  journal.Report(KyrOrxJournal::Modification, before, after);
  KyrGMTessformUtilities::ChangeJournalInputBodyToCopyInput(&journal, input_, infra_);

  std::vector<KyrOrxJournalItem*> about;
  EXPECT_EQ(journal.SearchReportsAbout(Face(0), &about), 0) << "the Keep is gone, no deletion";
  EXPECT_FALSE(journal.IsDeleted(Face(0)));
  about.clear();
  ASSERT_EQ(journal.SearchReportsAbout(Face(1), &about), 1);
  EXPECT_EQ(about[0]->GetType(), KyrOrxJournal::Modification);
  EXPECT_TRUE(journal.IsDeleted(Face(2))) << "no item named it";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
