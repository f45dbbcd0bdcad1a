/*
 * Defines the KyrIOrxTopOperator interface object under the platform's KyrIOrxOperator meta class.
 */
#include "KyrIOrxTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIOrxTopOperatorImpl, KyrIOrxTopOperator, KyrTopOperator,
                    KyrOrxPlatformItfMetaClass("KyrIOrxOperator"))
