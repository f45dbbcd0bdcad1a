/*
 * Tests a transaction that stores warning diagnoses while it is open. The first test follows its
 * lifetime: it can be searched by kind 0x4000 from creation until deletion. The others drive it
 * through its warning mode (701, 702 or 703) and its storing flag, then append diagnoses and
 * gather them with GetWarnings as one error that the caller deletes. Reference counts read between
 * the steps show who holds a diagnosis at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrTopOpInError.h"
#include "KyrVqOrxOperatorRunTransaction.h"

namespace {

TEST(KyrVqOrxOperatorRunTransaction, OpenTransaction_IsFoundByItsKindUntilClosed) {
  KyrGeoFactory factory;
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(0x4000), nullptr);
  {
    KyrVqOrxOperatorRunTransaction* transaction = KyrVqOrxOperatorRunTransaction::Create(&factory);
    ASSERT_NE(transaction, nullptr);
    EXPECT_EQ(KyrOrxTransaction::TrueSearch(0x4000), transaction);
    EXPECT_NE(KyrOrxTransaction::GetKindsInUse() & 0x4000, 0);
    EXPECT_EQ(transaction->GetFactory(), &factory);
    // Deleting the transaction closes it; if it stayed registered, the next search would return a
    // dangling pointer.
    delete transaction;
  }
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(0x4000), nullptr);
}

// A new transaction has warnings off and allows storing; the advanced mask is filled and read
// only in mode 703, and setting 703 again starts it from empty.
TEST(KyrVqOrxOperatorRunTransaction, Modes_OffAtFirstAndTheAdvancedMaskOnlyIn703) {
  KyrVqOrxOperatorRunTransaction transaction(nullptr);
  EXPECT_EQ(transaction.GetWarningMode(), 702);
  EXPECT_TRUE(transaction.IsStoreWarningInTransactionAllowed());
  transaction.AddWarningAdvancedMode(2);  // ignored outside 703
  transaction.SetWarningMode(703);
  // 15 covers the four lowest bits, so 0 shows that the 2 added in mode 702 left no trace.
  EXPECT_EQ(transaction.GetWarningAdvancedMode(15), 0);
  transaction.AddWarningAdvancedMode(1);
  transaction.AddWarningAdvancedMode(4);
  // The mask is now 1 | 4 = 5, and a query answers the bits it shares with it: 5 gives 5, 2 gives
  // 0, 1 gives 1.
  EXPECT_EQ(transaction.GetWarningAdvancedMode(5), 5);
  EXPECT_EQ(transaction.GetWarningAdvancedMode(2), 0);
  EXPECT_EQ(transaction.GetWarningAdvancedMode(1), 1);
  transaction.SetWarningMode(701);
  for (int kind : {1, 4, 5, 15}) EXPECT_EQ(transaction.GetWarningAdvancedMode(kind), 0) << kind;
  transaction.AddWarningAdvancedMode(2);
  transaction.SetWarningMode(703);
  // Neither the earlier 1 and 4 nor the 2 added in mode 701 survive the new switch to 703.
  EXPECT_EQ(transaction.GetWarningAdvancedMode(15), 0);
  transaction.SetStoreWarningInTransaction(false);
  EXPECT_FALSE(transaction.IsStoreWarningInTransactionAllowed());
  transaction.SetStoreWarningInTransaction(true);
  EXPECT_TRUE(transaction.IsStoreWarningInTransactionAllowed());
}

// Appending with warnings off or storing not allowed is reported, and a non-null diagnosis is
// stored all the same; the stored warnings are answered except in mode 702.
struct AppendRow {
  const char* name;
  int mode;
  bool store;
  bool null;
  // Expected KyrOrxnull reports from the one AppendWarning call.
  int reports;
  bool answered;
};

void PrintTo(const AppendRow& row, std::ostream* os) { *os << row.name; }

class KyrVqOrxOperatorRunTransactionAppend : public ::testing::TestWithParam<AppendRow> {};

TEST_P(KyrVqOrxOperatorRunTransactionAppend, AppendWarning_ReportsWhenOffOrNotStoring) {
  const AppendRow& row = GetParam();
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  {
    KyrVqOrxOperatorRunTransaction transaction(nullptr);
    transaction.SetWarningMode(row.mode);
    transaction.SetStoreWarningInTransaction(row.store);
    // Reset comes after the setters so that the count covers AppendWarning alone.
    KyrOrxnullHooks::Reset();
    transaction.AppendWarning(row.null ? nullptr : diagnosis);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
    KyrListPtrKyrOrxDiagnosis read;
    transaction.ReadWarningDiagnosis(read);
    EXPECT_EQ(read.Size(), row.null ? 0 : 1);
    // Two references are the test's own and the transaction's; the list filled by
    // ReadWarningDiagnosis adds none.
    EXPECT_EQ(diagnosis->GetRefCount(), row.null ? 1u : 2u);
    KyrTopOpInError* error = transaction.GetWarnings();
    EXPECT_EQ(error != nullptr, row.answered);
    if (error) {
      EXPECT_EQ(error->GetDiagnosisCount(), 1);
      delete error;
    }
  }
  // The test's reference must be the last one. In the "Off" row GetWarnings answers null, so
  // closing the transaction has to release the stored diagnosis.
  EXPECT_EQ(diagnosis->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrVqOrxOperatorRunTransactionAppend,
    ::testing::Values(AppendRow{"OnStoring", 701, true, false, 0, true},
                      AppendRow{"OnStoringNull", 701, true, true, 0, false},
                      AppendRow{"AdvancedStoring", 703, true, false, 0, true},
                      AppendRow{"Off", 702, true, false, 1, false},
                      AppendRow{"OffNull", 702, true, true, 1, false},
                      AppendRow{"OnNotStoring", 701, false, false, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVqOrxOperatorRunTransaction, StoredWarnings_AreGatheredOnceAndReleasedOnClose) {
  auto* kept = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  auto* dropped = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  auto* left = new KyrOrxDiagnosis("TopOpInB_6", "KyrTopologicalOperators");
  {
    KyrVqOrxOperatorRunTransaction transaction(nullptr);
    transaction.SetWarningMode(701);
    transaction.AppendWarning(kept);
    transaction.AppendWarning(dropped);
    KyrListPtrKyrOrxDiagnosis read;
    transaction.ReadWarningDiagnosis(read);
    EXPECT_EQ(read.Size(), 2);
    EXPECT_EQ(kept->GetRefCount(), 2u);
    KyrTopOpInError* error = transaction.GetWarnings();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetDiagnosisCount(), 1);  // both are empty and of one identifier
    // The merged duplicate is released during gathering, so just the test's reference is left,
    // although the read list still names it.
    EXPECT_EQ(dropped->GetRefCount(), 1u);
    delete error;
    // Gathering empties the store, so a second call finds nothing.
    EXPECT_EQ(transaction.GetWarnings(), nullptr);
    // Never gathered, so its second reference can go away only when the transaction closes.
    transaction.AppendWarning(left);
    EXPECT_EQ(left->GetRefCount(), 2u);
  }
  EXPECT_EQ(left->GetRefCount(), 1u);
  EXPECT_EQ(kept->Release(), 0u);
  EXPECT_EQ(dropped->Release(), 0u);
  EXPECT_EQ(left->Release(), 0u);
}

}  // namespace
