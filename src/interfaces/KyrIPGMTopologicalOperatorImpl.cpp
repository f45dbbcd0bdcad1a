/*
 * Defines the plain toolbox interface object, using the metaclass of KyrIPGMTopOperator.
 */
#include "KyrIPGMTopologicalOperatorImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopologicalOperatorImpl, KyrIPGMTopologicalOperator,
                    KyrTopologicalOperator, KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())
