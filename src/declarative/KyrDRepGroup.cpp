#include "KyrDRepGroup.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"

KYR_DEFINE_POOL(KyrDRepGroup, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrDRepGroupThread, kyrorxPoolTEMP, 3)

KyrDRepGroup::KyrDRepGroup(const KyrListPtrKyrCellManifold& cellManifolds,
                           const KyrListPtrKyrCellManifold& contextual, const KyrListValShort* sides,
                           KyrGroupSpecParams* specification)
    : cellManifolds_(cellManifolds), contextual_(contextual) {
  if (sides) {
    sides_ = *sides;
  } else {
    for (int i = 1; i <= contextual_.Size(); ++i) sides_.Append(0);
  }
  if (specification) SetGroupSpecParams(specification);
}

KyrDRepGroup::KyrDRepGroup(const KyrListPtrKyrCellManifold& cellManifolds,
                           KyrGroupSpecParams* specification)
    : KyrDRepGroup(cellManifolds, KyrListPtrKyrCellManifold(), nullptr, specification) {}

KyrDRepGroup::KyrDRepGroup() = default;

// A group never holds a specification yet: SetGroupSpecParams, the only way in, is owed.
KyrDRepGroup::~KyrDRepGroup() = default;

void KyrDRepGroup::Stream(KyrOrxStream&) const { KYR_NOT_YET_BUILT("KyrDRepGroup::Stream"); }

void KyrDRepGroup::UnStream(KyrOrxStream&, KyrOrxNoxScaleManager*) {
  KYR_NOT_YET_BUILT("KyrDRepGroup::UnStream");
}

void KyrDRepGroup::Dump(KyrOrxOutput&) const { KYR_NOT_YET_BUILT("KyrDRepGroup::Dump"); }

void KyrDRepGroup::GetCellManifoldGroup(KyrListPtrKyrCellManifold& cellManifolds) const {
  cellManifolds = cellManifolds_;
}

void KyrDRepGroup::GetContextualGroup(KyrListPtrKyrCellManifold& contextual,
                                      KyrListValShort& sides) const {
  contextual = contextual_;
  sides = sides_;
}

void KyrDRepGroup::SetGroupSpecParams(KyrGroupSpecParams* specification) {
  if (!specification) return;
  KYR_NOT_YET_BUILT("KyrDRepGroup::SetGroupSpecParams");
}

KyrGroupSpecParams* KyrDRepGroupThread::LoadGroupSpecParams(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrDRepGroupThread::LoadGroupSpecParams");
}

void KyrDRepGroupThread::GetAxis(KyrMathAxis&) const {
  KYR_NOT_YET_BUILT("KyrDRepGroupThread::GetAxis");
}

void KyrDRepGroupThread::GetNumericalParam(double&, double&, double&, double&, int&,
                                           double&) const {
  KYR_NOT_YET_BUILT("KyrDRepGroupThread::GetNumericalParam");
}

void KyrDRepGroupThread::GetDescriptionParam(KyrString&, int&, int&, KyrString&) const {
  KYR_NOT_YET_BUILT("KyrDRepGroupThread::GetDescriptionParam");
}

KyrDRepGroup* KyrLoadDRepGroupItf(KyrOrxStream&, KyrOrxNoxScaleManager*) {
  KYR_NOT_YET_BUILT("KyrLoadDRepGroupItf");
}

void* KyrIPGMCreateDRepGroupThreadImpl(const KyrListPtrKyrCellManifold& cellManifolds,
                                       const KyrListPtrKyrCellManifold& contextual) {
  if (cellManifolds.Size() == 0 || contextual.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KYR_NOT_YET_BUILT("KyrIPGMCreateDRepGroupThreadImpl");
}

void* KyrLoadPGMDRepGroupThreadImpl(KyrOrxStream&, KyrOrxNoxScaleManager*) {
  KYR_NOT_YET_BUILT("KyrLoadPGMDRepGroupThreadImpl");
}
