/*
 * Defines the KyrIPGMChecker interface object under KyrIPGMTopOperator's meta class.
 */
#include "KyrIPGMCheckerImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMCheckerImpl, KyrIPGMChecker, KyrChecker,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())
