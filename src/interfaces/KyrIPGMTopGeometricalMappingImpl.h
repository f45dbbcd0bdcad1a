#pragma once

#include "KyrIPGMTopGeometricalMapping.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopGeometricalMapping.h"

/// The interface object of KyrIPGMTopGeometricalMapping over a KyrTopGeometricalMapping: the
/// operations of the topological operator interface and its own, each forwarding to the operator.
class KyrIPGMTopGeometricalMappingImpl final
    : public KyrIPGMTopOperatorItfImpl<KyrIPGMTopGeometricalMapping, KyrTopGeometricalMapping> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopGeometricalMappingImpl, KyrIPGMTopGeometricalMapping,
                       KyrTopGeometricalMapping)

 public:
  unsigned int GetStrategy() override;
  unsigned int GetOption() override;
  unsigned int GetFilter() override;
};
