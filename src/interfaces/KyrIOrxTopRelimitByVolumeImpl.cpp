/*
 * Forwards the selection type, the journal check flag and the fast-run context request to the
 * handled operator. Setters are skipped when Handled() gives null, and getters then answer 0,
 * false or null.
 */
#include "KyrIOrxTopRelimitByVolumeImpl.h"

#include "KyrIOrxTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIOrxTopRelimitByVolumeImpl, KyrIOrxTopRelimitByVolume, KyrTopRelimitByVolume,
                    KyrIOrxTopOperatorImpl::KyrIOrxTopOperator_MetaClass())

int KyrIOrxTopRelimitByVolumeImpl::GetSelectionType() {
  KyrTopRelimitByVolume* op = Handled();
  // A 0 can be the operator's own answer or mean that there is no operator.
  return op ? op->GetSelectionType() : 0;
}

void KyrIOrxTopRelimitByVolumeImpl::SetSelectionType(int type) {
  if (KyrTopRelimitByVolume* op = Handled()) op->SetSelectionType(type);
}

bool KyrIOrxTopRelimitByVolumeImpl::GetCheckJournal() {
  KyrTopRelimitByVolume* op = Handled();
  return op ? op->GetCheckJournal() : false;
}

void KyrIOrxTopRelimitByVolumeImpl::SetCheckJournal(bool check) {
  if (KyrTopRelimitByVolume* op = Handled()) op->SetCheckJournal(check);
}

KyrTopRelimitByVolumeContextForFastRun*
KyrIOrxTopRelimitByVolumeImpl::GetTopRelimitByVolumeContextForFastRun(bool current) {
  KyrTopRelimitByVolume* op = Handled();
  // The caller has to test for null, which is the answer when no operator is handled.
  return op ? op->GetTopRelimitByVolumeContextForFastRun(current) : nullptr;
}
