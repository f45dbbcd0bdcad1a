// The journal services of compatible operations and the imprint journals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopCompatibleJournalTools.h"
#include "KyrTopImprintCellServices.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;
}  // namespace

class KyrTopCompatibleJournalToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrCell* F(int f) { return bodies_.Face(0, f); }
  Bodies bodies_;
};

// Deletions of {a, b} and {b, c}: one deletion of b, and every other item of both journals.
TEST_F(KyrTopCompatibleJournalToolsTest, Concatenate_KeepsOnlyTheCommonDeletions) {
  KyrOrxJournalList first(bodies_.Configuration());
  KyrOrxJournalList second(bodies_.Configuration());
  first.Report(KyrOrxJournal::Deletion, Bodies::List({F(0), F(1)}), {});
  first.Report(KyrOrxJournal::Modification, Bodies::List({F(3)}), Bodies::List({F(4)}));
  second.Report(KyrOrxJournal::Deletion, Bodies::List({F(1), F(2)}), {});
  second.Report(KyrOrxJournal::Creation, {}, Bodies::List({F(5)}));
  KyrListPtrKyrOrxJournal journals;
  journals.Append(&first);
  journals.Append(&second);
  KyrOrxJournalList target(bodies_.Configuration());
  ConcatenateWithoutNonCommonDelete(journals, &target);
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(target);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Deletion);
  ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
  EXPECT_EQ(items[0]->GetFirstObjs()[1], F(1));
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(items[2]->GetType(), KyrOrxJournal::Creation);

  KyrOrxJournalList none(bodies_.Configuration());
  none.Report(KyrOrxJournal::Creation, {}, Bodies::List({F(2)}));
  journals.Append(&none);
  KyrOrxJournalList merged(bodies_.Configuration());
  ConcatenateWithoutNonCommonDelete(journals, &merged);
  for (KyrOrxJournalItem* item : Bodies::ActiveItems(merged))
    EXPECT_NE(item->GetType(), KyrOrxJournal::Deletion) << "a journal without deletion";
}

// An information that counts the live ones of its kind; its copies are of its kind too.
class CountedInfo : public KyrOrxJournalInfo {
 public:
  explicit CountedInfo(int number) : KyrOrxJournalInfo(number) { ++live; }
  ~CountedInfo() override { --live; }
  KyrOrxJournalInfo* Duplicate() const override { return new CountedInfo(GetNumber()); }
  static inline int live = 0;
};

// The merged journal carries a copy of every item's information, which goes with the journal:
// once the journals are gone no information is left alive (the copies were held twice).
TEST_F(KyrTopCompatibleJournalToolsTest, Concatenate_InformationCopiesGoWithTheMergedJournal) {
  {
    KyrOrxJournalList first(bodies_.Configuration());
    KyrOrxJournalList second(bodies_.Configuration());
    for (KyrOrxJournalList* journal : {&first, &second}) {
      auto* info = new CountedInfo(journal == &first ? 4 : 7);
      journal->Report(KyrOrxJournal::Modification, Bodies::List({F(3)}), Bodies::List({F(4)}),
                      info);
      info->Release();
    }
    KyrListPtrKyrOrxJournal journals;
    journals.Append(&first);
    journals.Append(&second);
    KyrOrxJournalList target(bodies_.Configuration());
    ConcatenateWithoutNonCommonDelete(journals, &target);
    const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(target);
    ASSERT_EQ(items.size(), 2u);
    for (size_t i = 0; i < items.size(); ++i) {
      ASSERT_NE(items[i]->GetAssociatedInfo(), nullptr);
      EXPECT_EQ(items[i]->GetAssociatedInfo()->GetNumber(), i == 0 ? 4 : 7);
    }
    EXPECT_EQ(CountedInfo::live, 4);  // the two given and their copies in the target
  }
  EXPECT_EQ(CountedInfo::live, 0);
}

// A creation A, a deletion B and a modification C give C, then A; the do-nothing service makes
// one null report and changes nothing.
TEST_F(KyrTopCompatibleJournalToolsTest, SuppressDelete_LastChildFirst) {
  KyrOrxJournalList source(bodies_.Configuration());
  source.Report(KyrOrxJournal::Creation, {}, Bodies::List({F(0)}));
  source.Report(KyrOrxJournal::Deletion, Bodies::List({F(1)}), {});
  source.Report(KyrOrxJournal::Modification, Bodies::List({F(2)}), Bodies::List({F(3)}));
  KyrOrxJournalList target(bodies_.Configuration());
  SuppressDeleteInJournal(&source, &target);
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(target);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Modification);
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Creation);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrListPtrKyrOrxJournal journals;
  journals.Append(&source);
  SuppressNonCommonDelete({}, {}, journals);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(Bodies::ActiveItems(source).size(), 3u);
}

// Without imprint journal the merge is a duplicate of the standard journal; an imprint item
// about an edge hides the standard item whose result is that edge; an unflattened journal fails.
TEST_F(KyrTopCompatibleJournalToolsTest, ImprintJournals_MergeWithTheStandardJournal) {
  KyrCell* edge = bodies_.Edge(0, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrOrxJournalList& standard = bodies_.Journal();
  standard.Report(KyrOrxJournal::Creation, {}, Bodies::List({edge}));
  standard.Report(KyrOrxJournal::Modification, Bodies::List({F(0)}), Bodies::List({F(1)}));
  standard.Tass();
  KyrOrxJournalList* imprints = nullptr;
  EXPECT_EQ(
      KyrTopImprintCellServices::GetImprintJournal(bodies_.Configuration(), &standard, imprints),
      0);
  EXPECT_EQ(imprints, nullptr);
  KyrOrxJournalList* merged = nullptr;
  ASSERT_EQ(KyrTopImprintCellServices::GetStandardAndImprintJournal(bodies_.Configuration(),
                                                                    &standard, merged),
            0);
  std::unique_ptr<KyrOrxJournalList> owned(merged);
  EXPECT_EQ(Bodies::ActiveItems(*merged).size(), 2u);

  KyrTopImprintCellServices::Report(&standard, KyrOrxJournal::Creation, Bodies::List({F(2)}),
                                    Bodies::List({edge}), nullptr);
  merged = nullptr;
  ASSERT_EQ(KyrTopImprintCellServices::GetStandardAndImprintJournal(bodies_.Configuration(),
                                                                    &standard, merged),
            0);
  owned.reset(merged);
  const std::vector<KyrOrxJournalItem*> items = Bodies::ActiveItems(*merged);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetFirstObjs().Size(), 1) << "the imprint item";
  EXPECT_EQ(items[1]->GetType(), KyrOrxJournal::Modification);

  KyrOrxJournalList unflattened(bodies_.Configuration());
  unflattened.InsertJournal(new KyrOrxJournalList(bodies_.Configuration()));
  KyrOrxJournalList* none = nullptr;
  if (!unflattened.IsTassed()) {
    EXPECT_EQ(KyrTopImprintCellServices::GetStandardAndImprintJournal(bodies_.Configuration(),
                                                                      &unflattened, none),
              KyrTopImprintCellServices::kFailure);
  }
  EXPECT_EQ(none, nullptr);

  KyrTopImprintCellServices::RattrapImprintJournals(&standard, 0);
  standard.GetInternalJournal()->Report(KyrOrxJournal::Deletion, Bodies::List({edge}),
                                        Bodies::List({edge}));
  standard.GetInternalJournal()->Tass();
  KyrTopImprintCellServices::RattrapImprintJournals(&standard, 1);
  for (KyrOrxJournalItem* item : Bodies::ActiveItems(*standard.GetInternalJournal()))
    EXPECT_NE(item->GetType(), KyrOrxJournal::Deletion);
  KyrOrxOutput out;
  KyrTopImprintCellServices::DumpImprintJournal(&standard, out, 1);
  EXPECT_EQ(out.GetText().rfind("  <Internal_Journal_Start>\n", 0), 0u);
}
