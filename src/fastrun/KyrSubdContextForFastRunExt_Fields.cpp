#include "KyrMultiPAD.h"
#include "KyrPAD.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"

KyrSubdContextForFastRunExt::~KyrSubdContextForFastRunExt() { delete operationMultiVolumes_; }

void KyrSubdContextForFastRunExt::AddOperationMultiVolume(KyrSubdMultiVolume* multiVolume) {
  if (!multiVolume) return;
  if (!operationMultiVolumes_) operationMultiVolumes_ = new KyrSubdArrayMultiVolumeP();
  operationMultiVolumes_->Add(multiVolume);
}

void KyrSubdContextForFastRunExt::IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  KyrMultiPAD* analyses = GetMultiPAD();
  KyrPAD* first = analyses ? analyses->GetPAD(1) : nullptr;
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  first->IntegrateDuplication(duplicator);
}

void KyrSubdContextForFastRunExt::IntegrateOneDuplication(short operand, KyrVqTopology* replaced,
                                                          KyrVqTopology* copy, int nbExpected) {
  KyrMultiPAD* analyses = GetMultiPAD();
  KyrPAD* analysis =
      analyses && operand >= 1 && operand <= analyses->Size() ? analyses->GetPAD(operand) : nullptr;
  if (!analysis) KyrSubdBlockThrowInternalError(0x2000d);
  analysis->IntegrateDuplication(replaced, copy, nbExpected);
}

KyrOrxHashTableWithAssoc* KyrSubdContextForFastRunExt::GetDuplicatedInputObjectsWithAssoc(
    short operand) {
  if (operand != 1 && operand != 2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrMultiPAD* analyses = GetMultiPAD();
  KyrPAD* analysis = analyses ? analyses->GetPAD(operand) : nullptr;
  return analysis ? analysis->GetDuplicatedInputObjectsWithAssoc() : nullptr;
}

// A derived context (the boolean's, the relimitation's) supplies these.
void KyrSubdContextForFastRunExt::ToDoBeforeSmartDuplication(KyrSubdArrayOccurenceP*,
                                                             KyrSubdArrayVqTopologyP*) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrSubdContextForFastRunExt::ToDoBeforeShellDisconnection(KyrOrxJournalList*) {
  KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrSubdContextForFastRunExt::ToDoAfterShellDisconnection() {
  KyrSubdBlockThrowInternalError(0x2000d);
}
