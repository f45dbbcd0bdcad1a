#include "KyrIOrxTopOperatorImpl.h"

#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrTopOperator.h"

const KyrOrxItfMetaClass* KyrIOrxTopOperatorImpl::GetItfMetaClass() {
  // The root makers of the operator interfaces are written with the operator framework.
  static const KyrOrxItfMetaClass meta(KyrOrxInterfaceId("KyrIOrxTopOperator"),
                                       KyrOrxPlatformItfMetaClass("KyrIOrxOperator"),
                                       KyrTopOperator::StaticMetaClass(), nullptr, nullptr);
  return &meta;
}

// The interface objects that wrap an operator are not built yet: the meta-class registers no
// maker, and the makers stop here.
KyrBaseUnknown* KyrIOrxTopOperatorImpl::MakeRootItf(void*, int) {
  KYR_NOT_YET_BUILT("KyrIOrxTopOperatorImpl::MakeRootItf");
}

KyrBaseUnknown* KyrIOrxTopOperatorImpl::MakeLinkedItf(KyrBaseUnknown*) {
  KYR_NOT_YET_BUILT("KyrIOrxTopOperatorImpl::MakeLinkedItf");
}

KyrOrxItfInternalData* KyrIOrxTopOperatorImpl::GetInternalData() {
  KYR_NOT_YET_BUILT("KyrIOrxTopOperatorImpl::GetInternalData");
}

void KyrIOrxTopOperatorImpl::SetOperatorId(const char*) {
  KYR_NOT_YET_BUILT("KyrIOrxTopOperatorImpl::SetOperatorId");
}
