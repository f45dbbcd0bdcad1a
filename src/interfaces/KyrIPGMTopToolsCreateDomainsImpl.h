#pragma once

#include "KyrIPGMTopToolsCreateDomains.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopToolsCreateDomains.h"

/// The interface object of KyrIPGMTopToolsCreateDomains over a KyrTopToolsCreateDomains: the
/// operations of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopToolsCreateDomainsImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopToolsCreateDomains, KyrTopToolsCreateDomains> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopToolsCreateDomainsImpl, KyrIPGMTopToolsCreateDomains,
                       KyrTopToolsCreateDomains)

 public:
  int RunOperator() override;
  void RequireInverseCache() override;
  void ForceInactivate() override;
};
