#include "KyrIPGMTopFaceHealerOperatorImpl.h"

#include "KyrIPGMTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopFaceHealerOperatorImpl, KyrIPGMTopFaceHealerOperator,
                    KyrTopFaceHealerOperator,
                    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass())
