#include "KyrIPGMTopRelimitByVolumeImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopRelimitByVolumeImpl, KyrIPGMTopRelimitByVolume, KyrTopRelimitByVolume,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())

bool KyrIPGMTopRelimitByVolumeImpl::GetCheckJournal() {
  KyrTopRelimitByVolume* op = Handled();
  return op ? op->GetCheckJournal() : false;
}

int KyrIPGMTopRelimitByVolumeImpl::GetSelectionType() {
  KyrTopRelimitByVolume* op = Handled();
  return op ? op->GetSelectionType() : 0;
}

void KyrIPGMTopRelimitByVolumeImpl::SetComputationOfBoundary(int) {
  if (!Handled()) return;
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolume::SetComputationOfBoundary");
}

void KyrIPGMTopRelimitByVolumeImpl::SetJournalMode(int) {
  if (!Handled()) return;
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolume::SetJournalMode");
}

void KyrIPGMTopRelimitByVolumeImpl::SetCheckJournal(bool check) {
  if (KyrTopRelimitByVolume* op = Handled()) op->SetCheckJournal(check);
}

void KyrIPGMTopRelimitByVolumeImpl::SetSelectionType(int type) {
  if (KyrTopRelimitByVolume* op = Handled()) op->SetSelectionType(type);
}

KyrTopRelimitByVolumeContextForFastRun*
KyrIPGMTopRelimitByVolumeImpl::GetTopRelimitByVolumeContextForFastRun(bool current) {
  KyrTopRelimitByVolume* op = Handled();
  return op ? op->GetTopRelimitByVolumeContextForFastRun(current) : nullptr;
}
