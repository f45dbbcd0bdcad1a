#include "KyrRecognitionIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrFilletAdvancedRecognizer, "Orx_DRep_Agent", "KyrFilletRecognizer") {
  KYR_NOT_YET_BUILT("KyrFilletAdvancedRecognizer::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrFilletManifoldCreator, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrFilletManifoldCreatorInfraContext, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorInfraContext::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrFilletRecognizer, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrFilletRecognizer::CreateAttribute");
}


