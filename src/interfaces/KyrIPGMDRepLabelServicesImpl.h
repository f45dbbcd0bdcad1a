#pragma once

#include "KyrGMDRepLabelServices.h"
#include "KyrIPGMDRepLabelServices.h"
#include "KyrOperatorItfImpl.h"

/// The interface object of KyrIPGMDRepLabelServices over a KyrGMDRepLabelServices: the operations
/// of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMDRepLabelServicesImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMDRepLabelServices, KyrGMDRepLabelServices> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMDRepLabelServicesImpl, KyrIPGMDRepLabelServices,
                       KyrGMDRepLabelServices)

 public:
  long GetDRepLabelImages(const KyrDRepLabel* label, KyrGMDRepLabelAssoc*& association) override;
  int RunOperator() override;
};
