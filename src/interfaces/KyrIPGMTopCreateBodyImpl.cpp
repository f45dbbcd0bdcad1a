#include "KyrIPGMTopCreateBodyImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopCreateBodyImpl, KyrIPGMTopCreateBody, KyrTopCreateBody,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())
