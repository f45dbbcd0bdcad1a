#include "KyrIPGMTopGNCommonTopologyDataImpl.h"

#include "KyrNotYetBuilt.h"

KyrBaseUnknown* KyrIPGMTopGNCommonTopologyDataImpl::MakeRootItf(void*, int) {
  KYR_NOT_YET_BUILT("KyrIPGMTopGNCommonTopologyDataImpl::MakeRootItf");
}

KyrBaseUnknown* KyrIPGMTopGNCommonTopologyDataImpl::MakeLinkedItf(KyrBaseUnknown*) {
  KYR_NOT_YET_BUILT("KyrIPGMTopGNCommonTopologyDataImpl::MakeLinkedItf");
}
