#include "KyrIPGMExplicitCheckOperatorImpl.h"

#include "KyrNotYetBuilt.h"

KyrBaseUnknown* KyrIPGMExplicitCheckOperatorImpl::MakeRootItf(void*, int) {
  KYR_NOT_YET_BUILT("KyrIPGMExplicitCheckOperatorImpl::MakeRootItf");
}

KyrBaseUnknown* KyrIPGMExplicitCheckOperatorImpl::MakeLinkedItf(KyrBaseUnknown*) {
  KYR_NOT_YET_BUILT("KyrIPGMExplicitCheckOperatorImpl::MakeLinkedItf");
}
