#include "KyrIPGMTopRelimitByVolumeImpl.h"

#include "KyrIPGMTopOperatorImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopRelimitByVolumeImpl.h"

namespace {
// The two options the implementation class adds to the public class: any other class of
// relimitation is an impossible answer (null report, null).
KyrTopRelimitByVolumeImpl* ImplementationOf(KyrTopRelimitByVolume* op) {
  if (!op) return nullptr;
  auto* impl = dynamic_cast<KyrTopRelimitByVolumeImpl*>(op);
  if (!impl) KyrOrxnull(__FILE__, __LINE__);
  return impl;
}
}  // namespace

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

void KyrIPGMTopRelimitByVolumeImpl::SetComputationOfBoundary(int on) {
  if (KyrTopRelimitByVolumeImpl* impl = ImplementationOf(Handled()))
    impl->SetComputationOfBoundary(on != 0);
}

void KyrIPGMTopRelimitByVolumeImpl::SetJournalMode(int mode) {
  if (KyrTopRelimitByVolumeImpl* impl = ImplementationOf(Handled())) impl->SetJournalMode(mode);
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
