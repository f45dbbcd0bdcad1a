#include "KyrDeclarativeIdOnlyAttributes.h"

#include "KyrVqIdOnlyAttributeRow.h"

// One row per class: its name, its domain and its parent; the body is its creation function.

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldCreator, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrCellManifoldCreator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldCreatorTransfoContext, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrCellManifoldCreatorTransfoContext::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldGroupCarrier, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupCarrier::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldGroupSplitterData, "Orx_DRep_Agent",
                         "KyrCellManifoldGroupCarrier") {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupSplitterData::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldGroupSplitterSCrt, "Orx_DRep_Agent",
                         "KyrCellManifoldGroupCarrier") {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupSplitterSCrt::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldMerger, "Orx_DRep_Agent", "KyrCellManifoldCreator") {
  KYR_NOT_YET_BUILT("KyrCellManifoldMerger::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldOffsetCreatorData, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrCellManifoldOffsetCreatorData::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldPatternGroupCarrierData, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierData::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldSimplePatternCreatorData, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrCellManifoldSimplePatternCreatorData::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldSlotNavigator, "Orx_DRep_Navigator",
                         "KyrManifoldNavigator") {
  KYR_NOT_YET_BUILT("KyrCellManifoldSlotNavigator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldThinWallDraftGroupNavigator, "Orx_DRep_Navigator",
                         "KyrCellManifoldVolatileDraftGroupNavigator") {
  KYR_NOT_YET_BUILT("KyrCellManifoldThinWallDraftGroupNavigator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldVolatileDraftGroupNavigator, "Orx_DRep_Navigator",
                         "KyrManifoldNavigator") {
  KYR_NOT_YET_BUILT("KyrCellManifoldVolatileDraftGroupNavigator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrCellManifoldWallNavigator, "Orx_DRep_Navigator",
                         "KyrManifoldNavigator") {
  KYR_NOT_YET_BUILT("KyrCellManifoldWallNavigator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDatumManifoldCarrier, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrDatumManifoldCarrier::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDatumManifoldCreator, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrDatumManifoldCreator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDebugPersistentAttribute, "NoAppDef", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrDebugPersistentAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDeclarativeManifoldCarrier, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrDeclarativeManifoldCarrier::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDeclarativeManifoldCarrierTransfoContext, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrDeclarativeManifoldCarrierTransfoContext::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDeclarativeManifoldDuplicationCarrier, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrDeclarativeManifoldDuplicationCarrier::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrDeclarativeReference, "Orx_DRep", "KyrOrxStreamAttribute") {
  KYR_NOT_YET_BUILT("KyrDeclarativeReference::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrFacePairingAttribute, "Dftr", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrFacePairingAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrGMCellSupportOfConstraintAttribute, "Orx_DRep", "KyrOrxAttribute") {
  KYR_NOT_YET_BUILT("KyrGMCellSupportOfConstraintAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrManifoldGroupCarrier, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrManifoldGroupCarrier::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrManifoldLocalSpec, "Orx_DRep", "KyrOrxStreamAttribute") {
  KYR_NOT_YET_BUILT("KyrManifoldLocalSpec::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrManifoldLocalRadius, "Orx_DRep", "KyrManifoldLocalSpec") {
  KYR_NOT_YET_BUILT("KyrManifoldLocalRadius::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrPatternManifoldAttribute, "Orx_DRep", "KyrManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrPatternManifoldAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrPatternManifoldSpecificationAttribute, "Orx_DRep",
                         "KyrManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrPatternManifoldSpecificationAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrPatternReferenceManifoldAttribute, "Orx_DRep", "KyrManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrPatternReferenceManifoldAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrSharedManifoldAgent, "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrSharedManifoldAgent::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrSlotManifoldCreator, "Orx_DRep_Agent",
                         "KyrExtrusionManifoldCreatorBase") {
  KYR_NOT_YET_BUILT("KyrSlotManifoldCreator::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrSubdivisionRecognizer, "Orx_DRep_Agent",
                         "KyrDeclarativeManifoldAgent") {
  KYR_NOT_YET_BUILT("KyrSubdivisionRecognizer::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrTextStampOrx, "Orx_DRep", "KyrOrxStreamAttribute") {
  KYR_NOT_YET_BUILT("KyrTextStampOrx::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrThinWallDraftGroupManifoldAttribute, "Orx_DRep",
                         "KyrVolatileDraftGroupManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrThinWallDraftGroupManifoldAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrThinWallDraftSideManifoldAttribute, "Orx_DRep",
                         "KyrVolatileDraftGroupManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrThinWallDraftSideManifoldAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrThreadSpecParams, "Orx_DRep", "KyrGroupSpecParams") {
  KYR_NOT_YET_BUILT("KyrThreadSpecParams::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrVolatileDraftGroupManifoldAttribute, "Orx_DRep",
                         "KyrManifoldAttribute") {
  KYR_NOT_YET_BUILT("KyrVolatileDraftGroupManifoldAttribute::CreateAttribute");
}

KYR_VQ_ID_ONLY_ATTRIBUTE(KyrtfoCopyPasteAttribut, "Orx_DRep", "KyrOrxStreamAttribute") {
  KYR_NOT_YET_BUILT("KyrtfoCopyPasteAttribut::CreateAttribute");
}
