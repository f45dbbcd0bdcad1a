#include "KyrIPGMTopGNCommonTopologyDataImpl.h"

// A root of no family: its meta-class has no parent.
KYR_ITF_IMPL_DEFINE(KyrIPGMTopGNCommonTopologyDataImpl, KyrIPGMTopGNCommonTopologyData,
                    KyrTopGNCommonTopologyRecord, nullptr)
