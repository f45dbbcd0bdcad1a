#include "KyrLiveEditIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttr, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttr::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrActivationInstance, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrActivationInstance::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrComplete, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrComplete::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrLinearTransfo, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrLinearTransfo::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrOriginPoint, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrOriginPoint::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrReference, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrReference::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrRotationAngle, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrRotationAngle::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrRotationAxis, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrRotationAxis::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrRotationVectorToCenter, "NoAppDef",
                         "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrRotationVectorToCenter::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMLivePatternAttrSecondaryTransformation, "NoAppDef",
                         "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMLivePatternAttrSecondaryTransformation::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrtfoContextualManifoldDependencies, "Orx_DRep", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrtfoContextualManifoldDependencies::CreateAttribute");
}
