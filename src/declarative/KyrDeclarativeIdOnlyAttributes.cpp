#include "KyrDeclarativeIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrSubdivisionRecognizer, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrSubdivisionRecognizer::CreateAttribute");
}
