#include "KyrTraversalIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrOrxAttrTopData, "KyrOrxDUMMYDefTopData", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrOrxAttrTopData::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrOrxImprintAttributeDummy, "NoAppDef", "KyrOrxImprintAttribute") {
  KYR_NOT_YET_BUILT("KyrOrxImprintAttributeDummy::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrOrxSeamAttribute, "NoAppDef", "KyrOrxStreamAttribute") {
  KYR_NOT_YET_BUILT("KyrOrxSeamAttribute::CreateAttribute");
}
