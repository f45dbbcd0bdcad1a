#include "KyrTraversalIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrOrxAttrTopData, "KyrOrxDUMMYDefTopData", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrOrxAttrTopData::CreateAttribute");
}
