/*
 * Decides whether a mapping accepts polyhedral inputs, by testing the operator's class first and
 * its filter second.
 */
#include "KyrExtTopGeometricalMapping.h"

#include "KyrTopGeometricalMapping.h"

KYR_DEFINE_POOL(KyrExtTopGeometricalMapping, kyrorxPoolTEMP, 16)

namespace {
constexpr unsigned int kVertexType = 0x8010005;
}  // namespace

bool KyrExtTopGeometricalMapping::Is_PolyInputs_Allowed() {
  // The cast also yields null for a null operator, so both cases end in false.
  const auto* mapping = dynamic_cast<const KyrTopGeometricalMapping*>(GetOperator());
  return mapping && mapping->GetFilter() == kVertexType;
}
