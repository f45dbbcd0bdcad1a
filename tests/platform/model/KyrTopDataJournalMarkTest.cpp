// The mark of topological data that asks the operator to create its journal: off by default,
// and carried by copies and assignments with the rest of the data.

#include <gtest/gtest.h>

#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"

namespace {

TEST(KyrTopDataJournalMark, NewData_MarkOff) {
  KyrTopData data;
  EXPECT_FALSE(data.IsJournalToBeCreatedByOperator());
  data.SetJournalToBeCreatedByOperator(true);
  EXPECT_TRUE(data.IsJournalToBeCreatedByOperator());
  data.SetJournalToBeCreatedByOperator(false);
  EXPECT_FALSE(data.IsJournalToBeCreatedByOperator());
}

TEST(KyrTopDataJournalMark, CopyAndAssignment_CarryTheMark) {
  auto* configuration = new KyrSoftwareConfiguration();
  for (const bool mark : {true, false}) {
    SCOPED_TRACE(mark ? "marked" : "not marked");
    KyrTopData data(configuration, nullptr);
    data.SetJournalToBeCreatedByOperator(mark);
    const KyrTopData copy(data);
    EXPECT_EQ(copy.IsJournalToBeCreatedByOperator(), mark);
    KyrTopData assigned;
    assigned.SetJournalToBeCreatedByOperator(!mark);
    assigned = data;
    EXPECT_EQ(assigned.IsJournalToBeCreatedByOperator(), mark);
    EXPECT_EQ(assigned.GetSoftwareConfiguration(), configuration);
  }
  EXPECT_EQ(configuration->GetRefCount(), 1u);
  configuration->Release();
}

}  // namespace
