#include "KyrIPGMTopGNCommonEdgeDataImpl.h"

#include "KyrNotYetBuilt.h"

KyrBaseUnknown* KyrIPGMTopGNCommonEdgeDataImpl::MakeRootItf(void*, int) {
  KYR_NOT_YET_BUILT("KyrIPGMTopGNCommonEdgeDataImpl::MakeRootItf");
}

KyrBaseUnknown* KyrIPGMTopGNCommonEdgeDataImpl::MakeLinkedItf(KyrBaseUnknown*) {
  KYR_NOT_YET_BUILT("KyrIPGMTopGNCommonEdgeDataImpl::MakeLinkedItf");
}
