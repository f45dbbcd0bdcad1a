#include "KyrOrxAttrId.h"
#include "KyrOrxFatal.h"
#include "KyrVqAttributeIds.h"
#include "KyrVqIdOnlyAttributeRow.h"

short KyrVqSecureIdOnlyAttribute(const KyrVqIdOnlyAttributeRow& row,
                                 KyrVqIdOnlyAttributeState& state,
                                 KyrOrxAttribute* (*creation)()) {
  if (state.marker != 0) return state.marker;
  const KyrOrxAttrId* parent = KyrOrxAttrId::Root(row.parent);
  if (parent) {
    state.marker = KyrOrxAttrId::kRootMarker;
  } else {
    state.marker = KyrVqAttributeIds::KyrOrxAttrIdSecureInit(row.parent);
    parent = KyrVqAttributeIds::GetId(row.parent);
  }
  if (!parent || state.marker == 0)
    KyrOrxFatalError("AssertionFailed:the parent of an attribute class is a known class");
  KyrVqIdOnlyAttributeId(state).SecureInit(row.name, row.domain, parent, 1, creation, 0,
                                           state.definition);
  return state.marker;
}

KyrOrxAttrId& KyrVqIdOnlyAttributeId(KyrVqIdOnlyAttributeState& state) {
  if (!state.id) state.id = new KyrOrxAttrId;
  return *state.id;
}
