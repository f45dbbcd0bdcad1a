#include "KyrRecognitionIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrChamferAdvancedRecognizer, "Orx_DRep_Agent", "KyrChamferRecognizer") {
  KYR_NOT_YET_BUILT("KyrChamferAdvancedRecognizer::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrChamferManifoldCreator, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrChamferManifoldCreator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrChamferManifoldCreatorInfraContext, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrChamferManifoldCreatorInfraContext::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrChamferRecognizer, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrChamferRecognizer::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDrivenChamferRecognizer, "Orx_DRep_Agent",
                         "KyrChamferAdvancedRecognizer") {
  KYR_NOT_YET_BUILT("KyrDrivenChamferRecognizer::CreateAttribute");
}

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

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrLogoRecognizer, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrLogoRecognizer::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrNotchManifoldCreator, "Orx_DRep_Agent",
                         "KyrExtrusionManifoldCreatorBase") {
  KYR_NOT_YET_BUILT("KyrNotchManifoldCreator::CreateAttribute");
}
