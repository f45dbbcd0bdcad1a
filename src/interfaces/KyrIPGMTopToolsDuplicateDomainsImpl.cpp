/*
 * Defines the interface object's macro-made members, with the metaclass of KyrIPGMTopOperator as
 * last argument.
 */
#include "KyrIPGMTopToolsDuplicateDomainsImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopToolsDuplicateDomainsImpl, KyrIPGMTopToolsDuplicateDomains,
                    KyrTopToolsDuplicateDomains,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())
