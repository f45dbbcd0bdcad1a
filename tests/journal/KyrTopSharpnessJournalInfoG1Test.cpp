// The numbering of journal items when the faces of one group are G1-connected: two side faces of
// a prism on one plane lie in one propagation, so the group that creates them keeps its item as
// it is, with no number given; two faces across a sharp edge get a number.

#include <gtest/gtest.h>

#include <memory>

#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestPrism.h"
#include "KyrTopData.h"
#include "KyrTopSharpnessJournalInfoBuilder.h"

namespace {

TEST(KyrTopSharpnessJournalInfoG1, GroupInOnePropagation_ItemsKeptUnnumbered) {
  KyrOrxnullHooks::Reset();
  // Side faces 0 and 1 lie on z = 0, on either side of the corner (1, 0): a smooth edge.
  KyrTestPrism prism({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}});
  struct Row {
    const char* name;
    int first, second;
    bool numbered;
  };
  for (const Row& row :
       {Row{"one propagation", 0, 1, false}, Row{"two propagations", 2, 3, true}}) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration();
    {
      KyrOrxJournalList journal(configuration);
      KyrListPtrKyrIOrxObject lasts;
      lasts.Append(prism.Face(row.first));
      lasts.Append(prism.Face(row.second));
      KyrOrxJournalItem* item =
          journal.Report(KyrOrxJournal::Creation, KyrListPtrKyrIOrxObject(), lasts);
      KyrTopData data(configuration, &journal);
      std::unique_ptr<KyrTopSharpnessJournalInfoBuilder> builder(
          KyrCreateSharpnessJournalInfoBuilder(&data, prism.Body(), 0, 0, 5, 0.5));
      ASSERT_TRUE(builder);
      EXPECT_EQ(builder->Run(), 1);
      EXPECT_EQ(item->GetAssociatedInfo() != nullptr, row.numbered);
      if (row.numbered) {
        EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), 1);
      }
    }
    configuration->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
