#include "KyrPersistentIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrAdvancedManifoldCarrier, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrAdvancedManifoldCarrier::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrBRepCopyManifoldAttribute, "Orx_DRep", "KyrManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrBRepCopyManifoldAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrBRepCopyManifoldSpecificationAttribute, "Orx_DRep",
                         "KyrManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrBRepCopyManifoldSpecificationAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldBRepCopyNavigator, "Orx_DRep_Navigator",
                         "KyrManifoldNavigator") {
  KYR_NOT_YET_BUILT("KyrCellManifoldBRepCopyNavigator::CreateAttribute");
}
