#include "KyrIPGMTopOperatorImpl.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrTopOperator.h"

const KyrOrxItfMetaClass* KyrIPGMTopOperatorImpl::GetItfMetaClass() {
  // The root makers of the operator interfaces are written with the operator framework.
  static const KyrOrxItfMetaClass meta(KyrOrxInterfaceId("KyrIPGMTopOperator"),
                                       KyrOrxPlatformItfMetaClass("KyrIPGMOperator"),
                                       KyrTopOperator::StaticMetaClass(), nullptr, nullptr);
  return &meta;
}

// The interface objects that wrap an operator are not built yet: the meta-class registers no
// maker, and the makers stop here.
KyrBaseUnknown* KyrIPGMTopOperatorImpl::MakeRootItf(void*, int) {
  KYR_NOT_YET_BUILT("KyrIPGMTopOperatorImpl::MakeRootItf");
}

KyrBaseUnknown* KyrIPGMTopOperatorImpl::MakeLinkedItf(KyrBaseUnknown*) {
  KYR_NOT_YET_BUILT("KyrIPGMTopOperatorImpl::MakeLinkedItf");
}

KyrOrxItfInternalData* KyrIPGMTopOperatorImpl::GetInternalData() {
  KYR_NOT_YET_BUILT("KyrIPGMTopOperatorImpl::GetInternalData");
}

void KyrIPGMTopOperatorImpl::SetOperatorId(const char*) {
  KYR_NOT_YET_BUILT("KyrIPGMTopOperatorImpl::SetOperatorId");
}

int KyrIPGMTopOperatorImpl::GetNumberOfReplay() {
  KYR_NOT_YET_BUILT("KyrIPGMTopOperatorImpl::GetNumberOfReplay");
}
