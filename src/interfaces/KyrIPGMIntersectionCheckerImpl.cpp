/*
 * Defines the KyrIPGMIntersectionChecker interface object under KyrIPGMChecker's meta class.
 */
#include "KyrIPGMIntersectionCheckerImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMIntersectionCheckerImpl, KyrIPGMIntersectionChecker,
                    KyrIntersectionChecker, KyrIPGMCheckerImpl::KyrIPGMChecker_MetaClass())
