#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopOperatorImpl, KyrIPGMTopOperator, KyrTopOperator,
                    KyrOrxPlatformItfMetaClass("KyrIPGMOperator"))
