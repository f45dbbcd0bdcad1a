// The table of the library's attribute classes.

#include "KyrVqAttributeIds.h"

#include <cstring>

#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrAdvancedStampNavigator.h"
#include "KyrBendManifoldAttribute.h"
#include "KyrCellManifoldBendNavigator.h"
#include "KyrCellManifoldCutoutNavigator.h"
#include "KyrCellManifoldExtrusionNavigator.h"
#include "KyrCellManifoldGroupAttr.h"
#include "KyrCellManifoldHoleNavigator.h"
#include "KyrCellManifoldLogoNavigator.h"
#include "KyrCellManifoldNotchNavigator.h"
#include "KyrCellManifoldPadPocketNavigator.h"
#include "KyrCellManifoldPairingGroupNavigator.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupSplitterData.h"
#include "KyrCellManifoldGroupSplitterSCrt.h"
#include "KyrCellManifoldCreator.h"
#include "KyrButtonManifoldGlobalRecognizer.h"
#include "KyrButtonManifoldRecognizer.h"
#include "KyrCanonicAdvancedRecognizer.h"
#include "KyrDRepAdvancedStampGlobalRecognition.h"
#include "KyrDRepAdvancedStampLocalRecognition.h"
#include "KyrCellManifoldCreatorTransfoContext.h"
#include "KyrCellManifoldMerger.h"
#include "KyrCellManifoldOffsetCreatorData.h"
#include "KyrCellManifoldPatternGroupCarrierData.h"
#include "KyrCellManifoldSimplePatternCreatorData.h"
#include "KyrDatumManifoldCarrier.h"
#include "KyrDebugPersistentAttribute.h"
#include "KyrDatumManifoldCreator.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrGMCellSupportOfConstraintService.h"
#include "KyrDeclarativeReference.h"
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"
#include "KyrDeclarativeManifoldDuplicationCarrier.h"
#include "KyrManifoldGroupCarrier.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldSlotNavigator.h"
#include "KyrCellManifoldWallNavigator.h"
#include "KyrCheckIdOnlyAttributes.h"
#include "KyrCutoutManifoldAttribute.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrManifoldLocalDescription.h"
#include "KyrSharedManifoldAgent.h"
#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrHoleManifoldCreator.h"
#include "KyrNotchManifoldCreator.h"
#include "KyrLogoRecognizer.h"
#include "KyrPadPocketManifoldCreator.h"
#include "KyrFacePairingAttribute.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrFastRunAttribute.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrInstancesManifoldAttribute.h"
#include "KyrInstancesManifoldDefinitionAttribute.h"
#include "KyrInstancesReferenceManifoldAttribute.h"
#include "KyrGroupParameters.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMRibbonFaceDescription.h"
#include "KyrGMLivePatternAttributes.h"
#include "KyrLiveEditIdOnlyAttributes.h"
#include "KyrGMTessformButtonData.h"
#include "KyrGMTessformButtonNavigator.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrNotchManifoldAttribute.h"
#include "KyrOffsetLateralFacesManifoldAttribute.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxFatal.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxRecycleRate.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrBodyInputElementAttribute.h"
#include "KyrBodyPersistentBodyAttribute.h"
#include "KyrPersistentCellAttr.h"
#include "KyrPersistentIdOnlyAttributes.h"
#include "KyrRecognitionIdOnlyAttributes.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrChamferManifoldCreator.h"
#include "KyrChamferManifoldCreatorInfraContext.h"
#include "KyrDrivenChamferRecognizer.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrDraftManifoldCreator.h"
#include "KyrDraftManifoldCreatorInfraContext.h"
#include "KyrDraftRecognizer.h"
#include "KyrFilletManifoldCreator.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrFilletRecognizer.h"
#include "KyrSlotManifoldAttribute.h"
#include "KyrTopImprintCellAttribute.h"
#include "KyrTopToolsAttr.h"
#include "KyrTraversalIdOnlyAttributes.h"
#include "KyrVqLyingOnAttrForUnstream.h"
#include "KyrWallManifoldAttribute.h"
#include "KyrtfoEdgeRepAttr.h"
#include "KyrtfoVertexRepAttr.h"

namespace {
using Row = KyrVqAttributeIds::Row;

// Rows grouped by domain and parent; a child may come before its parent.
const Row kRows[] = {
    {"KyrAdvancedManifoldCarrier", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 36,
     &KyrAdvancedManifoldCarrier::KyrOrxAttrIdSecureInit, &KyrAdvancedManifoldCarrier::GetId,
     &KyrAdvancedManifoldCarrier::GetAttributeDef},
    {"KyrButtonManifoldGlobalRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrButtonManifoldGlobalRecognizer::KyrOrxAttrIdSecureInit,
     &KyrButtonManifoldGlobalRecognizer::GetId,
     &KyrButtonManifoldGlobalRecognizer::GetAttributeDef},
    {"KyrButtonManifoldRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrButtonManifoldRecognizer::KyrOrxAttrIdSecureInit, &KyrButtonManifoldRecognizer::GetId,
     &KyrButtonManifoldRecognizer::GetAttributeDef},
    {"KyrCanonicRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrCanonicRecognizer::KyrOrxAttrIdSecureInit, &KyrCanonicRecognizer::GetId,
     &KyrCanonicRecognizer::GetAttributeDef},
    {"KyrCellManifoldCreator", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrCellManifoldCreator::KyrOrxAttrIdSecureInit, &KyrCellManifoldCreator::GetId,
     &KyrCellManifoldCreator::GetAttributeDef},
    {"KyrCellManifoldCreatorTransfoContext", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrCellManifoldCreatorTransfoContext::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldCreatorTransfoContext::GetId,
     &KyrCellManifoldCreatorTransfoContext::GetAttributeDef},
    {"KyrCellManifoldGroupCarrier", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrCellManifoldGroupCarrier::KyrOrxAttrIdSecureInit, &KyrCellManifoldGroupCarrier::GetId,
     &KyrCellManifoldGroupCarrier::GetAttributeDef},
    {"KyrCellManifoldOffsetCreatorData", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrCellManifoldOffsetCreatorData::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldOffsetCreatorData::GetId, &KyrCellManifoldOffsetCreatorData::GetAttributeDef},
    {"KyrCellManifoldPatternGroupCarrierData", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrCellManifoldPatternGroupCarrierData::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldPatternGroupCarrierData::GetId,
     &KyrCellManifoldPatternGroupCarrierData::GetAttributeDef},
    {"KyrCellManifoldSimplePatternCreatorData", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrCellManifoldSimplePatternCreatorData::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldSimplePatternCreatorData::GetId,
     &KyrCellManifoldSimplePatternCreatorData::GetAttributeDef},
    {"KyrChamferManifoldCreator", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrChamferManifoldCreator::KyrOrxAttrIdSecureInit, &KyrChamferManifoldCreator::GetId,
     &KyrChamferManifoldCreator::GetAttributeDef},
    {"KyrChamferManifoldCreatorInfraContext", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrChamferManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit,
     &KyrChamferManifoldCreatorInfraContext::GetId,
     &KyrChamferManifoldCreatorInfraContext::GetAttributeDef},
    {"KyrChamferRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrChamferRecognizer::KyrOrxAttrIdSecureInit, &KyrChamferRecognizer::GetId,
     &KyrChamferRecognizer::GetAttributeDef},
    {"KyrDRepAdvancedStampGlobalRecognition", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrDRepAdvancedStampGlobalRecognition::KyrOrxAttrIdSecureInit,
     &KyrDRepAdvancedStampGlobalRecognition::GetId,
     &KyrDRepAdvancedStampGlobalRecognition::GetAttributeDef},
    {"KyrDRepAdvancedStampLocalRecognition", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrDRepAdvancedStampLocalRecognition::KyrOrxAttrIdSecureInit,
     &KyrDRepAdvancedStampLocalRecognition::GetId,
     &KyrDRepAdvancedStampLocalRecognition::GetAttributeDef},
    {"KyrDatumManifoldCarrier", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrDatumManifoldCarrier::KyrOrxAttrIdSecureInit, &KyrDatumManifoldCarrier::GetId,
     &KyrDatumManifoldCarrier::GetAttributeDef},
    {"KyrDatumManifoldCreator", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrDatumManifoldCreator::KyrOrxAttrIdSecureInit, &KyrDatumManifoldCreator::GetId,
     &KyrDatumManifoldCreator::GetAttributeDef},
    {"KyrDeclarativeManifoldCarrier", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrDeclarativeManifoldCarrier::KyrOrxAttrIdSecureInit, &KyrDeclarativeManifoldCarrier::GetId,
     &KyrDeclarativeManifoldCarrier::GetAttributeDef},
    {"KyrDeclarativeManifoldCarrierTransfoContext", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent",
     37, &KyrDeclarativeManifoldCarrierTransfoContext::KyrOrxAttrIdSecureInit,
     &KyrDeclarativeManifoldCarrierTransfoContext::GetId,
     &KyrDeclarativeManifoldCarrierTransfoContext::GetAttributeDef},
    {"KyrDeclarativeManifoldDuplicationCarrier", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent",
     37, &KyrDeclarativeManifoldDuplicationCarrier::KyrOrxAttrIdSecureInit,
     &KyrDeclarativeManifoldDuplicationCarrier::GetId,
     &KyrDeclarativeManifoldDuplicationCarrier::GetAttributeDef},
    {"KyrDraftManifoldCreator", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 42,
     &KyrDraftManifoldCreator::KyrOrxAttrIdSecureInit, &KyrDraftManifoldCreator::GetId,
     &KyrDraftManifoldCreator::GetAttributeDef},
    {"KyrDraftManifoldCreatorInfraContext", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 42,
     &KyrDraftManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit,
     &KyrDraftManifoldCreatorInfraContext::GetId,
     &KyrDraftManifoldCreatorInfraContext::GetAttributeDef},
    {"KyrDraftRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 42,
     &KyrDraftRecognizer::KyrOrxAttrIdSecureInit, &KyrDraftRecognizer::GetId,
     &KyrDraftRecognizer::GetAttributeDef},
    {"KyrExtrusionManifoldCreatorBase", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrExtrusionManifoldCreatorBase::KyrOrxAttrIdSecureInit,
     &KyrExtrusionManifoldCreatorBase::GetId, &KyrExtrusionManifoldCreatorBase::GetAttributeDef},
    {"KyrFilletManifoldCreator", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 41,
     &KyrFilletManifoldCreator::KyrOrxAttrIdSecureInit, &KyrFilletManifoldCreator::GetId,
     &KyrFilletManifoldCreator::GetAttributeDef},
    {"KyrFilletManifoldCreatorInfraContext", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 41,
     &KyrFilletManifoldCreatorInfraContext::KyrOrxAttrIdSecureInit,
     &KyrFilletManifoldCreatorInfraContext::GetId,
     &KyrFilletManifoldCreatorInfraContext::GetAttributeDef},
    {"KyrFilletRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 41,
     &KyrFilletRecognizer::KyrOrxAttrIdSecureInit, &KyrFilletRecognizer::GetId,
     &KyrFilletRecognizer::GetAttributeDef},
    {"KyrLogoRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 40,
     &KyrLogoRecognizer::KyrOrxAttrIdSecureInit, &KyrLogoRecognizer::GetId,
     &KyrLogoRecognizer::GetAttributeDef},
    {"KyrManifoldGroupCarrier", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 37,
     &KyrManifoldGroupCarrier::KyrOrxAttrIdSecureInit, &KyrManifoldGroupCarrier::GetId,
     &KyrManifoldGroupCarrier::GetAttributeDef},
    {"KyrSharedManifoldAgent", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 38,
     &KyrSharedManifoldAgent::KyrOrxAttrIdSecureInit, &KyrSharedManifoldAgent::GetId,
     &KyrSharedManifoldAgent::GetAttributeDef},
    {"KyrSubdivisionRecognizer", "Orx_DRep_Agent", "KyrDeclarativeManifoldAgent", 38,
     &KyrSubdivisionRecognizer::KyrOrxAttrIdSecureInit, &KyrSubdivisionRecognizer::GetId,
     &KyrSubdivisionRecognizer::GetAttributeDef},
    {"KyrHoleManifoldCreator", "Orx_DRep_Agent", "KyrExtrusionManifoldCreatorBase", 40,
     &KyrHoleManifoldCreator::KyrOrxAttrIdSecureInit, &KyrHoleManifoldCreator::GetId,
     &KyrHoleManifoldCreator::GetAttributeDef},
    {"KyrNotchManifoldCreator", "Orx_DRep_Agent", "KyrExtrusionManifoldCreatorBase", 40,
     &KyrNotchManifoldCreator::KyrOrxAttrIdSecureInit, &KyrNotchManifoldCreator::GetId,
     &KyrNotchManifoldCreator::GetAttributeDef},
    {"KyrPadPocketManifoldCreator", "Orx_DRep_Agent", "KyrExtrusionManifoldCreatorBase", 40,
     &KyrPadPocketManifoldCreator::KyrOrxAttrIdSecureInit, &KyrPadPocketManifoldCreator::GetId,
     &KyrPadPocketManifoldCreator::GetAttributeDef},
    {"KyrSlotManifoldCreator", "Orx_DRep_Agent", "KyrExtrusionManifoldCreatorBase", 38,
     &KyrSlotManifoldCreator::KyrOrxAttrIdSecureInit, &KyrSlotManifoldCreator::GetId,
     &KyrSlotManifoldCreator::GetAttributeDef},
    {"KyrCellManifoldGroupSplitterData", "Orx_DRep_Agent", "KyrCellManifoldGroupCarrier", 37,
     &KyrCellManifoldGroupSplitterData::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldGroupSplitterData::GetId, &KyrCellManifoldGroupSplitterData::GetAttributeDef},
    {"KyrCellManifoldGroupSplitterSCrt", "Orx_DRep_Agent", "KyrCellManifoldGroupCarrier", 37,
     &KyrCellManifoldGroupSplitterSCrt::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldGroupSplitterSCrt::GetId, &KyrCellManifoldGroupSplitterSCrt::GetAttributeDef},
    {"KyrCanonicAdvancedRecognizer", "Orx_DRep_Agent", "KyrCanonicRecognizer", 40,
     &KyrCanonicAdvancedRecognizer::KyrOrxAttrIdSecureInit, &KyrCanonicAdvancedRecognizer::GetId,
     &KyrCanonicAdvancedRecognizer::GetAttributeDef},
    {"KyrCellManifoldMerger", "Orx_DRep_Agent", "KyrCellManifoldCreator", 37,
     &KyrCellManifoldMerger::KyrOrxAttrIdSecureInit, &KyrCellManifoldMerger::GetId,
     &KyrCellManifoldMerger::GetAttributeDef},
    {"KyrDrivenChamferRecognizer", "Orx_DRep_Agent", "KyrChamferAdvancedRecognizer", 40,
     &KyrDrivenChamferRecognizer::KyrOrxAttrIdSecureInit, &KyrDrivenChamferRecognizer::GetId,
     &KyrDrivenChamferRecognizer::GetAttributeDef},
    {"KyrChamferAdvancedRecognizer", "Orx_DRep_Agent", "KyrChamferRecognizer", 40,
     &KyrChamferAdvancedRecognizer::KyrOrxAttrIdSecureInit, &KyrChamferAdvancedRecognizer::GetId,
     &KyrChamferAdvancedRecognizer::GetAttributeDef},
    {"KyrDraftAdvancedRecognizer", "Orx_DRep_Agent", "KyrDraftRecognizer", 42,
     &KyrDraftAdvancedRecognizer::KyrOrxAttrIdSecureInit, &KyrDraftAdvancedRecognizer::GetId,
     &KyrDraftAdvancedRecognizer::GetAttributeDef},
    {"KyrFilletAdvancedRecognizer", "Orx_DRep_Agent", "KyrFilletRecognizer", 41,
     &KyrFilletAdvancedRecognizer::KyrOrxAttrIdSecureInit, &KyrFilletAdvancedRecognizer::GetId,
     &KyrFilletAdvancedRecognizer::GetAttributeDef},
    {"KyrAdvancedStampManifoldGroupAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrAdvancedStampManifoldGroupAttribute::KyrOrxAttrIdSecureInit,
     &KyrAdvancedStampManifoldGroupAttribute::GetId,
     &KyrAdvancedStampManifoldGroupAttribute::GetAttributeDef},
    {"KyrBRepCopyManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 36,
     &KyrBRepCopyManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrBRepCopyManifoldAttribute::GetId,
     &KyrBRepCopyManifoldAttribute::GetAttributeDef},
    {"KyrBRepCopyManifoldSpecificationAttribute", "Orx_DRep", "KyrManifoldAttribute", 36,
     &KyrBRepCopyManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit,
     &KyrBRepCopyManifoldSpecificationAttribute::GetId,
     &KyrBRepCopyManifoldSpecificationAttribute::GetAttributeDef},
    {"KyrBendManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrBendManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrBendManifoldAttribute::GetId,
     &KyrBendManifoldAttribute::GetAttributeDef},
    {"KyrCutoutManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrCutoutManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrCutoutManifoldAttribute::GetId,
     &KyrCutoutManifoldAttribute::GetAttributeDef},
    {"KyrExtrusionManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrExtrusionManifoldAttribute::GetId,
     &KyrExtrusionManifoldAttribute::GetAttributeDef},
    {"KyrGroupSpecParams", "Orx_DRep", "KyrManifoldAttribute", 37,
     &KyrGroupSpecParams::KyrOrxAttrIdSecureInit, &KyrGroupSpecParams::GetId,
     &KyrGroupSpecParams::GetAttributeDef},
    {"KyrInstancesManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrInstancesManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrInstancesManifoldAttribute::GetId,
     &KyrInstancesManifoldAttribute::GetAttributeDef},
    {"KyrInstancesManifoldSpecificationAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrInstancesManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit,
     &KyrInstancesManifoldSpecificationAttribute::GetId,
     &KyrInstancesManifoldSpecificationAttribute::GetAttributeDef},
    {"KyrInstancesReferenceManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrInstancesReferenceManifoldAttribute::KyrOrxAttrIdSecureInit,
     &KyrInstancesReferenceManifoldAttribute::GetId,
     &KyrInstancesReferenceManifoldAttribute::GetAttributeDef},
    {"KyrLogoManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrLogoManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrLogoManifoldAttribute::GetId,
     &KyrLogoManifoldAttribute::GetAttributeDef},
    {"KyrOffsetLateralFacesManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrOffsetLateralFacesManifoldAttribute::KyrOrxAttrIdSecureInit,
     &KyrOffsetLateralFacesManifoldAttribute::GetId,
     &KyrOffsetLateralFacesManifoldAttribute::GetAttributeDef},
    {"KyrOffsetManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrOffsetManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrOffsetManifoldAttribute::GetId,
     &KyrOffsetManifoldAttribute::GetAttributeDef},
    {"KyrOffsetManifoldSpecificationAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrOffsetManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit,
     &KyrOffsetManifoldSpecificationAttribute::GetId,
     &KyrOffsetManifoldSpecificationAttribute::GetAttributeDef},
    {"KyrOffsetReferenceManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrOffsetReferenceManifoldAttribute::KyrOrxAttrIdSecureInit,
     &KyrOffsetReferenceManifoldAttribute::GetId,
     &KyrOffsetReferenceManifoldAttribute::GetAttributeDef},
    {"KyrPairingManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrPairingManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrPairingManifoldAttribute::GetId,
     &KyrPairingManifoldAttribute::GetAttributeDef},
    {"KyrPatternManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrPatternManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrPatternManifoldAttribute::GetId,
     &KyrPatternManifoldAttribute::GetAttributeDef},
    {"KyrPatternManifoldSpecificationAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrPatternManifoldSpecificationAttribute::KyrOrxAttrIdSecureInit,
     &KyrPatternManifoldSpecificationAttribute::GetId,
     &KyrPatternManifoldSpecificationAttribute::GetAttributeDef},
    {"KyrPatternReferenceManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrPatternReferenceManifoldAttribute::KyrOrxAttrIdSecureInit,
     &KyrPatternReferenceManifoldAttribute::GetId,
     &KyrPatternReferenceManifoldAttribute::GetAttributeDef},
    {"KyrVolatileDraftGroupManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit,
     &KyrVolatileDraftGroupManifoldAttribute::GetId,
     &KyrVolatileDraftGroupManifoldAttribute::GetAttributeDef},
    {"KyrWallManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute", 38,
     &KyrWallManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrWallManifoldAttribute::GetId,
     &KyrWallManifoldAttribute::GetAttributeDef},
    {"KyrBodyInputElementAttribute", "Orx_DRep", "KyrOrxAttribute", 36,
     &KyrBodyInputElementAttribute::KyrOrxAttrIdSecureInit, &KyrBodyInputElementAttribute::GetId,
     &KyrBodyInputElementAttribute::GetAttributeDef},
    {"KyrBodyPersistentBodyAttribute", "Orx_DRep", "KyrOrxAttribute", 36,
     &KyrBodyPersistentBodyAttribute::KyrOrxAttrIdSecureInit,
     &KyrBodyPersistentBodyAttribute::GetId, &KyrBodyPersistentBodyAttribute::GetAttributeDef},
    {"KyrDRepLabelIndexTable", "Orx_DRep", "KyrOrxAttribute", 39,
     &KyrDRepLabelIndexTable::KyrOrxAttrIdSecureInit, &KyrDRepLabelIndexTable::GetId,
     &KyrDRepLabelIndexTable::GetAttributeDef},
    {"KyrDRepName", "Orx_DRep", "KyrOrxAttribute", 39, &KyrDRepName::KyrOrxAttrIdSecureInit,
     &KyrDRepName::GetId, &KyrDRepName::GetAttributeDef},
    {"KyrGMCellSupportOfConstraintAttribute", "Orx_DRep", "KyrOrxAttribute", 37,
     &KyrGMCellSupportOfConstraintAttribute::KyrOrxAttrIdSecureInit,
     &KyrGMCellSupportOfConstraintAttribute::GetId,
     &KyrGMCellSupportOfConstraintAttribute::GetAttributeDef},
    {"KyrtfoContextualManifoldDependencies", "Orx_DRep", "KyrOrxAttribute", 47,
     &KyrtfoContextualManifoldDependencies::KyrOrxAttrIdSecureInit,
     &KyrtfoContextualManifoldDependencies::GetId,
     &KyrtfoContextualManifoldDependencies::GetAttributeDef},
    {"KyrtfoEdgeRepAttr", "Orx_DRep", "KyrOrxAttribute", 47,
     &KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit, &KyrtfoEdgeRepAttr::GetId,
     &KyrtfoEdgeRepAttr::GetAttributeDef},
    {"KyrtfoVertexRepAttr", "Orx_DRep", "KyrOrxAttribute", 47,
     &KyrtfoVertexRepAttr::KyrOrxAttrIdSecureInit, &KyrtfoVertexRepAttr::GetId,
     &KyrtfoVertexRepAttr::GetAttributeDef},
    {"KyrDeclarativeReference", "Orx_DRep", "KyrOrxStreamAttribute", 37,
     &KyrDeclarativeReference::KyrOrxAttrIdSecureInit, &KyrDeclarativeReference::GetId,
     &KyrDeclarativeReference::GetAttributeDef},
    {"KyrLiveBodyOrx", "Orx_DRep", "KyrOrxStreamAttribute", 35,
     &KyrLiveBodyOrx::KyrOrxAttrIdSecureInit, &KyrLiveBodyOrx::GetId,
     &KyrLiveBodyOrx::GetAttributeDef},
    {"KyrManifoldLocalSpec", "Orx_DRep", "KyrOrxStreamAttribute", 37,
     &KyrManifoldLocalSpec::KyrOrxAttrIdSecureInit, &KyrManifoldLocalSpec::GetId,
     &KyrManifoldLocalSpec::GetAttributeDef},
    {"KyrTextStampOrx", "Orx_DRep", "KyrOrxStreamAttribute", 38,
     &KyrTextStampOrx::KyrOrxAttrIdSecureInit, &KyrTextStampOrx::GetId,
     &KyrTextStampOrx::GetAttributeDef},
    {"KyrtfoCopyPasteAttribut", "Orx_DRep", "KyrOrxStreamAttribute", 39,
     &KyrtfoCopyPasteAttribut::KyrOrxAttrIdSecureInit, &KyrtfoCopyPasteAttribut::GetId,
     &KyrtfoCopyPasteAttribut::GetAttributeDef},
    {"KyrHoleManifoldAttribute", "Orx_DRep", "KyrExtrusionManifoldAttribute", 38,
     &KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrHoleManifoldAttribute::GetId,
     &KyrHoleManifoldAttribute::GetAttributeDef},
    {"KyrNotchManifoldAttribute", "Orx_DRep", "KyrExtrusionManifoldAttribute", 38,
     &KyrNotchManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrNotchManifoldAttribute::GetId,
     &KyrNotchManifoldAttribute::GetAttributeDef},
    {"KyrPadPocketManifoldAttribute", "Orx_DRep", "KyrExtrusionManifoldAttribute", 38,
     &KyrPadPocketManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrPadPocketManifoldAttribute::GetId,
     &KyrPadPocketManifoldAttribute::GetAttributeDef},
    {"KyrSlotManifoldAttribute", "Orx_DRep", "KyrExtrusionManifoldAttribute", 38,
     &KyrSlotManifoldAttribute::KyrOrxAttrIdSecureInit, &KyrSlotManifoldAttribute::GetId,
     &KyrSlotManifoldAttribute::GetAttributeDef},
    {"KyrThinWallDraftGroupManifoldAttribute", "Orx_DRep", "KyrVolatileDraftGroupManifoldAttribute",
     38, &KyrThinWallDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit,
     &KyrThinWallDraftGroupManifoldAttribute::GetId,
     &KyrThinWallDraftGroupManifoldAttribute::GetAttributeDef},
    {"KyrThinWallDraftSideManifoldAttribute", "Orx_DRep", "KyrVolatileDraftGroupManifoldAttribute",
     38, &KyrThinWallDraftSideManifoldAttribute::KyrOrxAttrIdSecureInit,
     &KyrThinWallDraftSideManifoldAttribute::GetId,
     &KyrThinWallDraftSideManifoldAttribute::GetAttributeDef},
    {"KyrThreadSpecParams", "Orx_DRep", "KyrGroupSpecParams", 38,
     &KyrThreadSpecParams::KyrOrxAttrIdSecureInit, &KyrThreadSpecParams::GetId,
     &KyrThreadSpecParams::GetAttributeDef},
    {"KyrManifoldLocalRadius", "Orx_DRep", "KyrManifoldLocalSpec", 37,
     &KyrManifoldLocalRadius::KyrOrxAttrIdSecureInit, &KyrManifoldLocalRadius::GetId,
     &KyrManifoldLocalRadius::GetAttributeDef},
    {"KyrAdvancedStampNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrAdvancedStampNavigator::KyrOrxAttrIdSecureInit, &KyrAdvancedStampNavigator::GetId,
     &KyrAdvancedStampNavigator::GetAttributeDef},
    {"KyrCellManifoldBRepCopyNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 36,
     &KyrCellManifoldBRepCopyNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldBRepCopyNavigator::GetId, &KyrCellManifoldBRepCopyNavigator::GetAttributeDef},
    {"KyrCellManifoldBendNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldBendNavigator::KyrOrxAttrIdSecureInit, &KyrCellManifoldBendNavigator::GetId,
     &KyrCellManifoldBendNavigator::GetAttributeDef},
    {"KyrCellManifoldCutoutNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldCutoutNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldCutoutNavigator::GetId, &KyrCellManifoldCutoutNavigator::GetAttributeDef},
    {"KyrCellManifoldExtrusionNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldExtrusionNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldExtrusionNavigator::GetId,
     &KyrCellManifoldExtrusionNavigator::GetAttributeDef},
    {"KyrCellManifoldHoleNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldHoleNavigator::KyrOrxAttrIdSecureInit, &KyrCellManifoldHoleNavigator::GetId,
     &KyrCellManifoldHoleNavigator::GetAttributeDef},
    {"KyrCellManifoldLogoNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldLogoNavigator::KyrOrxAttrIdSecureInit, &KyrCellManifoldLogoNavigator::GetId,
     &KyrCellManifoldLogoNavigator::GetAttributeDef},
    {"KyrCellManifoldNotchNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldNotchNavigator::KyrOrxAttrIdSecureInit, &KyrCellManifoldNotchNavigator::GetId,
     &KyrCellManifoldNotchNavigator::GetAttributeDef},
    {"KyrCellManifoldPadPocketNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldPadPocketNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldPadPocketNavigator::GetId,
     &KyrCellManifoldPadPocketNavigator::GetAttributeDef},
    {"KyrCellManifoldPairingGroupNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldPairingGroupNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldPairingGroupNavigator::GetId,
     &KyrCellManifoldPairingGroupNavigator::GetAttributeDef},
    {"KyrCellManifoldPatternNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldPatternNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldPatternNavigator::GetId, &KyrCellManifoldPatternNavigator::GetAttributeDef},
    {"KyrCellManifoldSlotNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldSlotNavigator::KyrOrxAttrIdSecureInit, &KyrCellManifoldSlotNavigator::GetId,
     &KyrCellManifoldSlotNavigator::GetAttributeDef},
    {"KyrCellManifoldVolatileDraftGroupNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldVolatileDraftGroupNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldVolatileDraftGroupNavigator::GetId,
     &KyrCellManifoldVolatileDraftGroupNavigator::GetAttributeDef},
    {"KyrCellManifoldWallNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 38,
     &KyrCellManifoldWallNavigator::KyrOrxAttrIdSecureInit, &KyrCellManifoldWallNavigator::GetId,
     &KyrCellManifoldWallNavigator::GetAttributeDef},
    {"KyrGMTessformButtonData", "Orx_DRep_Navigator", "KyrManifoldNavigator", 46,
     &KyrGMTessformButtonData::KyrOrxAttrIdSecureInit, &KyrGMTessformButtonData::GetId,
     &KyrGMTessformButtonData::GetAttributeDef},
    {"KyrGMTessformButtonNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 46,
     &KyrGMTessformButtonNavigator::KyrOrxAttrIdSecureInit, &KyrGMTessformButtonNavigator::GetId,
     &KyrGMTessformButtonNavigator::GetAttributeDef},
    {"KyrManifoldRibbonNavigator", "Orx_DRep_Navigator", "KyrManifoldNavigator", 39,
     &KyrManifoldRibbonNavigator::KyrOrxAttrIdSecureInit, &KyrManifoldRibbonNavigator::GetId,
     &KyrManifoldRibbonNavigator::GetAttributeDef},
    {"KyrCellManifoldThinWallDraftGroupNavigator", "Orx_DRep_Navigator",
     "KyrCellManifoldVolatileDraftGroupNavigator", 38,
     &KyrCellManifoldThinWallDraftGroupNavigator::KyrOrxAttrIdSecureInit,
     &KyrCellManifoldThinWallDraftGroupNavigator::GetId,
     &KyrCellManifoldThinWallDraftGroupNavigator::GetAttributeDef},
    {"KyrDebugPersistentAttribute", "NoAppDef", "KyrOrxAttribute", 37,
     &KyrDebugPersistentAttribute::KyrOrxAttrIdSecureInit, &KyrDebugPersistentAttribute::GetId,
     &KyrDebugPersistentAttribute::GetAttributeDef},
    {"KyrGMLivePatternAttr", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttr::KyrOrxAttrIdSecureInit, &KyrGMLivePatternAttr::GetId,
     &KyrGMLivePatternAttr::GetAttributeDef},
    {"KyrGMLivePatternAttrActivationInstance", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrActivationInstance::KyrOrxAttrIdSecureInit,
     &KyrGMLivePatternAttrActivationInstance::GetId,
     &KyrGMLivePatternAttrActivationInstance::GetAttributeDef},
    {"KyrGMLivePatternAttrComplete", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrComplete::KyrOrxAttrIdSecureInit, &KyrGMLivePatternAttrComplete::GetId,
     &KyrGMLivePatternAttrComplete::GetAttributeDef},
    {"KyrGMLivePatternAttrLinearTransfo", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrLinearTransfo::KyrOrxAttrIdSecureInit,
     &KyrGMLivePatternAttrLinearTransfo::GetId,
     &KyrGMLivePatternAttrLinearTransfo::GetAttributeDef},
    {"KyrGMLivePatternAttrOriginPoint", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrOriginPoint::KyrOrxAttrIdSecureInit,
     &KyrGMLivePatternAttrOriginPoint::GetId, &KyrGMLivePatternAttrOriginPoint::GetAttributeDef},
    {"KyrGMLivePatternAttrReference", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrReference::KyrOrxAttrIdSecureInit, &KyrGMLivePatternAttrReference::GetId,
     &KyrGMLivePatternAttrReference::GetAttributeDef},
    {"KyrGMLivePatternAttrRotationAngle", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrRotationAngle::KyrOrxAttrIdSecureInit,
     &KyrGMLivePatternAttrRotationAngle::GetId,
     &KyrGMLivePatternAttrRotationAngle::GetAttributeDef},
    {"KyrGMLivePatternAttrRotationAxis", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrRotationAxis::KyrOrxAttrIdSecureInit,
     &KyrGMLivePatternAttrRotationAxis::GetId, &KyrGMLivePatternAttrRotationAxis::GetAttributeDef},
    {"KyrGMLivePatternAttrRotationVectorToCenter", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrRotationVectorToCenter::KyrOrxAttrIdSecureInit,
     &KyrGMLivePatternAttrRotationVectorToCenter::GetId,
     &KyrGMLivePatternAttrRotationVectorToCenter::GetAttributeDef},
    {"KyrGMLivePatternAttrSecondaryTransformation", "NoAppDef", "KyrOrxAttribute", 45,
     &KyrGMLivePatternAttrSecondaryTransformation::KyrOrxAttrIdSecureInit,
     &KyrGMLivePatternAttrSecondaryTransformation::GetId,
     &KyrGMLivePatternAttrSecondaryTransformation::GetAttributeDef},
    {"KyrGMLiveSpecChg", "NoAppDef", "KyrOrxAttribute", 46,
     &KyrGMLiveSpecChg::KyrOrxAttrIdSecureInit, &KyrGMLiveSpecChg::GetId,
     &KyrGMLiveSpecChg::GetAttributeDef},
    {"KyrGMRibbonFaceSpec", "NoAppDef", "KyrOrxAttribute", 46,
     &KyrGMRibbonFaceSpec::KyrOrxAttrIdSecureInit, &KyrGMRibbonFaceSpec::GetId,
     &KyrGMRibbonFaceSpec::GetAttributeDef},
    {"KyrPersistentCellAttr", "NoAppDef", "KyrOrxAttribute", 36,
     &KyrPersistentCellAttr::KyrOrxAttrIdSecureInit, &KyrPersistentCellAttr::GetId,
     &KyrPersistentCellAttr::GetAttributeDef},
    {"KyrTopToolsAttr", "NoAppDef", "KyrOrxAttribute", 4, &KyrTopToolsAttr::KyrOrxAttrIdSecureInit,
     &KyrTopToolsAttr::GetId, &KyrTopToolsAttr::GetAttributeDef},
    {"KyrVqEdgeSharpnessAttr", "NoAppDef", "KyrOrxAttribute", 4,
     &KyrVqEdgeSharpnessAttr::KyrOrxAttrIdSecureInit, &KyrVqEdgeSharpnessAttr::GetId,
     &KyrVqEdgeSharpnessAttr::GetAttributeDef},
    {"KyrVqLyingOnAttrForUnstream", "NoAppDef", "KyrOrxAttribute", 1,
     &KyrVqLyingOnAttrForUnstream::KyrOrxAttrIdSecureInit, &KyrVqLyingOnAttrForUnstream::GetId,
     &KyrVqLyingOnAttrForUnstream::GetAttributeDef},
    {"KyrOrxImprintAttributeDummy", "NoAppDef", "KyrOrxImprintAttribute", 4,
     &KyrOrxImprintAttributeDummy::KyrOrxAttrIdSecureInit, &KyrOrxImprintAttributeDummy::GetId,
     &KyrOrxImprintAttributeDummy::GetAttributeDef},
    {"KyrTopImprintCellAttribute", "NoAppDef", "KyrOrxImprintAttribute", 6,
     &KyrTopImprintCellAttribute::KyrOrxAttrIdSecureInit, &KyrTopImprintCellAttribute::GetId,
     &KyrTopImprintCellAttribute::GetAttributeDef},
    {"KyrOrxSeamAttribute", "NoAppDef", "KyrOrxStreamAttribute", 4,
     &KyrOrxSeamAttribute::KyrOrxAttrIdSecureInit, &KyrOrxSeamAttribute::GetId,
     &KyrOrxSeamAttribute::GetAttributeDef},
    {"KyrOrxNonManifoldSensor", "KyrOrxNonManifoldSensor_001", "KyrOrxStreamAttribute", 1,
     &KyrOrxNonManifoldSensor::KyrOrxAttrIdSecureInit, &KyrOrxNonManifoldSensor::GetId,
     &KyrOrxNonManifoldSensor::GetAttributeDef},
    {"KyrEdgeCheckAttribute", "Topology", "KyrOrxStreamAttribute", 29,
     &KyrEdgeCheckAttribute::KyrOrxAttrIdSecureInit, &KyrEdgeCheckAttribute::GetId,
     &KyrEdgeCheckAttribute::GetAttributeDef},
    {"KyrOrxRecycleRate", "KyrOrxRecycleRateDomain", "KyrOrxStreamAttribute", 3,
     &KyrOrxRecycleRate::KyrOrxAttrIdSecureInit, &KyrOrxRecycleRate::GetId,
     &KyrOrxRecycleRate::GetAttributeDef},
    {"KyrFastRunAttribute", "FastRun", "KyrOrxStreamAttribute", 32,
     &KyrFastRunAttribute::KyrOrxAttrIdSecureInit, &KyrFastRunAttribute::GetId,
     &KyrFastRunAttribute::GetAttributeDef},
    {"KyrDeclarativeManifoldAgent", "KyrDeclarativeManifoldAgentAppName", "KyrOrxStreamAttribute",
     37, &KyrDeclarativeManifoldAgent::KyrOrxAttrIdSecureInit, &KyrDeclarativeManifoldAgent::GetId,
     &KyrDeclarativeManifoldAgent::GetAttributeDef},
    {"KyrOrxAttrDraftManifold", "KyrOrxDefAttrDraftManifold", "KyrOrxAttribute", 42,
     &KyrOrxDefAttrDraftManifold::KyrOrxAttrIdSecureInit, &KyrOrxDefAttrDraftManifold::GetId,
     &KyrOrxDefAttrDraftManifold::GetAttributeDef},
    {"KyrCellManifoldGroupAttr", "KyrCellManifoldGroupAttrId", "KyrOrxAttribute", 37,
     &KyrCellManifoldGroupAttr::KyrOrxAttrIdSecureInit, &KyrCellManifoldGroupAttr::GetId,
     &KyrCellManifoldGroupAttr::GetAttributeDef},
    {"KyrFacePairingAttribute", "Dftr", "KyrOrxAttribute", 38,
     &KyrFacePairingAttribute::KyrOrxAttrIdSecureInit, &KyrFacePairingAttribute::GetId,
     &KyrFacePairingAttribute::GetAttributeDef},
    {"KyrOrxAttrTopData", "KyrOrxDUMMYDefTopData", "KyrOrxAttribute", 4,
     &KyrOrxAttrTopData::KyrOrxAttrIdSecureInit, &KyrOrxAttrTopData::GetId,
     &KyrOrxAttrTopData::GetAttributeDef},
};
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
static_assert(kRowCount == 132, "the library's attribute classes");
}  // namespace

int KyrVqAttributeIds::Count() { return kRowCount; }

const KyrVqAttributeIds::Row& KyrVqAttributeIds::At(int index) {
  if (index < 0 || index >= kRowCount)
    KyrOrxFatalError("AssertionFailed:index >= 0 && index < Count()");
  return kRows[index];
}

const KyrVqAttributeIds::Row* KyrVqAttributeIds::Find(const char* name) {
  if (!name) return nullptr;
  for (const Row& row : kRows)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

short KyrVqAttributeIds::KyrOrxAttrIdSecureInit(const char* name) {
  const Row* row = Find(name);
  return row ? row->secureInit() : 0;
}

const KyrOrxAttrId* KyrVqAttributeIds::GetId(const char* name) {
  const Row* row = Find(name);
  return row ? &row->getId() : nullptr;
}

const KyrOrxAttributeDef* KyrVqAttributeIds::GetAttributeDef(const char* name) {
  const Row* row = Find(name);
  return row ? row->getAttributeDef() : nullptr;
}
