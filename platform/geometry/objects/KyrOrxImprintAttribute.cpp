/*
 * Both functions use the same root name; the init discards the identifier found.
 */
#include "KyrOrxImprintAttribute.h"

#include "KyrOrxAttrId.h"

short KyrOrxImprintAttribute::KyrOrxAttrIdSecureInit() {
  GetId();
  return KyrOrxAttrId::kRootMarker;
}

const KyrOrxAttrId& KyrOrxImprintAttribute::GetId() {
  return *KyrOrxAttrId::Root("KyrOrxImprintAttribute");
}
