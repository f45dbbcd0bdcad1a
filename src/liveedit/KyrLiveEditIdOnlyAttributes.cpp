#include "KyrLiveEditIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrtfoContextualManifoldDependencies, "Orx_DRep", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrtfoContextualManifoldDependencies::CreateAttribute");
}
