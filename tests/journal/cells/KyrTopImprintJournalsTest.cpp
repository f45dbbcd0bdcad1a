// The imprint journals kept as internal journals of a journal of cells: their dump through
// nested journals and the deactivation of their deletions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopImprintCellServices.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;

class KyrTopImprintJournalsTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrCell* Edge() { return bodies_.Edge(0, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }
  Bodies bodies_;
};

// Two nested journals of one parent, each with an imprint journal: both are dumped at the
// parent's depth + 1, after the parent's own.
TEST_F(KyrTopImprintJournalsTest, DumpImprintJournal_TwoNestedJournalsAtTheParentsDepthPlusOne) {
  KyrOrxJournalList& standard = bodies_.Journal();
  standard.ReportInternal(KyrOrxJournal::Creation, {}, Bodies::List({Edge()}));
  for (int i = 0; i < 2; ++i) {
    auto* nested = new KyrOrxJournalList(bodies_.Configuration());
    nested->ReportInternal(KyrOrxJournal::Creation, {}, Bodies::List({bodies_.Face(1, i)}));
    standard.InsertJournal(nested);
  }
  KyrOrxOutput out;
  KyrTopImprintCellServices::DumpImprintJournal(&standard, out, 1);
  const std::string text = out.GetText();
  std::vector<size_t> starts;
  for (size_t at = text.find("<Internal_Journal_Start>\n"); at != std::string::npos;
       at = text.find("<Internal_Journal_Start>\n", at + 1))
    starts.push_back(at);
  ASSERT_EQ(starts.size(), 3u) << text;
  EXPECT_EQ(text.rfind("  <Internal_Journal_Start>\n", 0), 0u) << text;
  for (size_t k = 1; k < 3; ++k) {
    ASSERT_GE(starts[k], 5u);
    EXPECT_EQ(text.substr(starts[k] - 5, 5), "\n    ") << text;
  }
  size_t ends = 0;
  for (size_t at = text.find("    <Internal_Journal_End>\n"); at != std::string::npos;
       at = text.find("    <Internal_Journal_End>\n", at + 1))
    ++ends;
  EXPECT_EQ(ends, 2u) << text;
}

// With the flag off, a flattened imprint journal keeps its deletions active; with it on, they
// are made inactive and the other items stay.
TEST_F(KyrTopImprintJournalsTest, RattrapImprintJournals_FlagOffChangesNothing) {
  KyrOrxJournalList& standard = bodies_.Journal();
  standard.ReportInternal(KyrOrxJournal::Deletion, Bodies::List({Edge()}), Bodies::List({Edge()}));
  standard.ReportInternal(KyrOrxJournal::Creation, {}, Bodies::List({bodies_.Face(0, 0)}));
  KyrOrxJournalList* imprints = standard.GetInternalJournal();
  ASSERT_NE(imprints, nullptr);
  imprints->Tass();
  ASSERT_TRUE(imprints->IsTassed());
  KyrTopImprintCellServices::RattrapImprintJournals(&standard, 0);
  std::vector<KyrOrxJournalItem*> active = Bodies::ActiveItems(*imprints);
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0]->GetType(), KyrOrxJournal::Deletion);
  KyrTopImprintCellServices::RattrapImprintJournals(&standard, 1);
  active = Bodies::ActiveItems(*imprints);
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]->GetType(), KyrOrxJournal::Creation);
}
}  // namespace
