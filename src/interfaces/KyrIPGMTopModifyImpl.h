#pragma once

#include "KyrIPGMTopModify.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopModify.h"

/// The interface object of KyrIPGMTopModify over a KyrTopModify: the operations of the topological
/// operator interface and its own, each forwarding to the operator.
class KyrIPGMTopModifyImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopModify, KyrTopModify> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopModifyImpl, KyrIPGMTopModify, KyrTopModify)

 public:
  void AddExternalTopology(KyrTopology* topology) override;
  void AddExternalBody(KyrBody* body) override;
  KyrCell* GetInsideCell(KyrCell* cell) override;
};
