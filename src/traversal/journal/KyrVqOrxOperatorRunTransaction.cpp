/*
 * Holds the warning settings and the stored warning diagnoses of one transaction. Each stored
 * diagnosis carries a reference taken in AppendWarning, which RemoveAllWarnings gives back, at the
 * latest on destruction.
 */
#include "KyrVqOrxOperatorRunTransaction.h"

#include <new>

#include "KyrOrxDiagnosis.h"
#include "KyrOrxOperator.h"
#include "KyrOrxnull.h"
#include "KyrTopGatherWarningDiagnoses.h"
#include "KyrTopOpInError.h"

KyrVqOrxOperatorRunTransaction::KyrVqOrxOperatorRunTransaction(KyrGeoFactory* factory)
    : KyrOrxOperatorRunTransaction(factory), factory_(factory) {}

// A virtual call made in a destructor runs this class's version, even for an object of a derived
// class.
KyrVqOrxOperatorRunTransaction::~KyrVqOrxOperatorRunTransaction() { RemoveAllWarnings(); }

KyrVqOrxOperatorRunTransaction* KyrVqOrxOperatorRunTransaction::Create(KyrGeoFactory* factory) {
  return new (std::nothrow) KyrVqOrxOperatorRunTransaction(factory);
}

KyrVqOrxOperatorRunTransaction* KyrVqOrxOperatorRunTransaction::Create(
    KyrGeoFactory* factory, unsigned char (*interrupt)(int, int)) {
  KyrVqOrxOperatorRunTransaction* transaction = Create(factory);
  if (transaction) transaction->interrupt_ = interrupt;
  return transaction;
}

KyrGeoFactory* KyrVqOrxOperatorRunTransaction::GetFactory() const { return factory_; }

int KyrVqOrxOperatorRunTransaction::GetWarningMode() const { return warningMode_; }

int KyrVqOrxOperatorRunTransaction::GetWarningAdvancedMode(int kind) const {
  // The result is the matching bits, not 0 or 1: with kinds 1 and 4 added, asking for 4 gives 4
  // and asking for 2 gives 0.
  return warningMode_ == kKyrOrxWarningAdvanced ? advancedKinds_ & kind : 0;
}

void KyrVqOrxOperatorRunTransaction::SetWarningMode(int mode) {
  warningMode_ = mode;
  if (mode == kKyrOrxWarningAdvanced) advancedKinds_ = 0;
}

void KyrVqOrxOperatorRunTransaction::AddWarningAdvancedMode(int kind) {
  // Select the advanced mode first, as kinds added before it are lost.
  if (warningMode_ == kKyrOrxWarningAdvanced) advancedKinds_ |= kind;
}

void KyrVqOrxOperatorRunTransaction::SetStoreWarningInTransaction(bool store) {
  storeWarnings_ = store;
}

bool KyrVqOrxOperatorRunTransaction::IsStoreWarningInTransactionAllowed() const {
  return storeWarnings_;
}

KyrTopOpInError* KyrVqOrxOperatorRunTransaction::GetWarnings() {
  if (warningMode_ == kKyrOrxWarningOff) return nullptr;
  return KyrTopGatherWarningDiagnoses(warnings_);
}

void KyrVqOrxOperatorRunTransaction::AppendWarning(KyrOrxDiagnosis* diagnosis) {
  if (warningMode_ == kKyrOrxWarningOff || !storeWarnings_) KyrOrxnull(__FILE__, __LINE__);
  if (!diagnosis) return;
  diagnosis->AddRef();
  warnings_.Append(diagnosis);
}

void KyrVqOrxOperatorRunTransaction::RemoveAllWarnings() {
  // The member list is emptied before the releases, so it never holds a pointer already released.
  // List indices start at 1.
  KyrListPtrKyrOrxDiagnosis released;
  released.Append(warnings_);
  warnings_.RemoveAll();
  for (int i = 1; i <= released.Size(); ++i)
    if (released[i]) released[i]->Release();
}

void KyrVqOrxOperatorRunTransaction::ReadWarningDiagnosis(
    KyrListPtrKyrOrxDiagnosis& diagnoses) const {
  // The pointers are only lent: a caller that keeps one beyond the next removal needs its own
  // reference.
  diagnoses.Append(warnings_);
}
