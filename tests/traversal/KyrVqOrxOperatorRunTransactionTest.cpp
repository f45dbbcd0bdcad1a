/*
 * Opens an operator-run transaction and checks three things about it: that a search by kind finds
 * it while it is open, which mode values it accepts, and how it holds the warnings given to it.
 * Warnings are reference counted, so the last test follows the counts as diagnoses go from the
 * transaction into an error, or stay until the transaction closes.
 */
#include <gtest/gtest.h>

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
    // Deleting is what closes the transaction; the search after the block must find nothing again.
    delete transaction;
  }
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(0x4000), nullptr);
}

TEST(KyrVqOrxOperatorRunTransaction, Modes_OnlyTheThreeWarningModesAreTaken) {
  KyrVqOrxOperatorRunTransaction transaction(nullptr);
  EXPECT_EQ(transaction.GetWarningMode(), 701);
  KyrOrxnullHooks::Reset();
  // 703 is taken; 700, 704 and 0 are each reported and leave 703 in place.
  for (int mode : {703, 700, 704, 0}) transaction.SetWarningMode(mode);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_EQ(transaction.GetWarningMode(), 703);
  EXPECT_EQ(transaction.GetWarningAdvancedMode(1), 0);
  transaction.AddWarningAdvancedMode(1);
  transaction.AddWarningAdvancedMode(4);
  // Advanced modes add up as bits and are read through a mask: 1 and 4 make 5, so mask 2 gives 0
  // and mask 15 gives 5.
  EXPECT_EQ(transaction.GetWarningAdvancedMode(1), 1);
  EXPECT_EQ(transaction.GetWarningAdvancedMode(2), 0);
  EXPECT_EQ(transaction.GetWarningAdvancedMode(15), 5);
  EXPECT_FALSE(transaction.IsStoreWarningInTransactionAllowed());
  transaction.SetStoreWarningInTransaction(true);
  EXPECT_TRUE(transaction.IsStoreWarningInTransactionAllowed());
}

TEST(KyrVqOrxOperatorRunTransaction, StoredWarnings_AreGatheredOnceAndReleasedOnClose) {
  auto* kept = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  auto* dropped = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  auto* left = new KyrOrxDiagnosis("TopOpInB_6", "KyrTopologicalOperators");
  {
    KyrVqOrxOperatorRunTransaction transaction(nullptr);
    transaction.AppendWarning(kept);
    transaction.AppendWarning(dropped);
    KyrListPtrKyrOrxDiagnosis read;
    transaction.ReadWarningDiagnosis(read);
    EXPECT_EQ(read.Size(), 2);
    // One reference from this test and one from the transaction.
    EXPECT_EQ(kept->GetRefCount(), 2u);
    KyrTopOpInError* error = transaction.GetWarnings();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetDiagnosisCount(), 1);  // both are empty and of one identifier
    EXPECT_EQ(dropped->GetRefCount(), 1u);
    delete error;
    // The first call emptied the store, so a second finds nothing to gather.
    EXPECT_EQ(transaction.GetWarnings(), nullptr);
    // Not gathered on purpose, so that closing the transaction has to release it.
    transaction.AppendWarning(left);
    EXPECT_EQ(left->GetRefCount(), 2u);
  }
  EXPECT_EQ(left->GetRefCount(), 1u);
  EXPECT_EQ(kept->Release(), 0u);
  EXPECT_EQ(dropped->Release(), 0u);
  EXPECT_EQ(left->Release(), 0u);
}

}  // namespace
