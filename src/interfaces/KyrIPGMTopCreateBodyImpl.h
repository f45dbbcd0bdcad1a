#pragma once

#include "KyrIPGMTopCreateBody.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopCreateBody.h"

/// The interface object of KyrIPGMTopCreateBody over a KyrTopCreateBody: the operations of the
/// topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopCreateBodyImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopCreateBody, KyrTopCreateBody> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopCreateBodyImpl, KyrIPGMTopCreateBody, KyrTopCreateBody)
};
