#pragma once

#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepName.h"
#include "KyrTextStampOrx.h"
#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the declarative subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrDeclarativeIdOnlyAttributes.cpp.

class KyrAdvancedStampManifoldGroupAttribute
    : public KyrVqIdOnlyAttribute<KyrAdvancedStampManifoldGroupAttribute> {};
class KyrAdvancedStampNavigator : public KyrVqIdOnlyAttribute<KyrAdvancedStampNavigator> {};
class KyrBendManifoldAttribute : public KyrVqIdOnlyAttribute<KyrBendManifoldAttribute> {};
class KyrCellManifoldBendNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldBendNavigator> {};
class KyrCellManifoldCreator : public KyrVqIdOnlyAttribute<KyrCellManifoldCreator> {};
class KyrCellManifoldCreatorTransfoContext
    : public KyrVqIdOnlyAttribute<KyrCellManifoldCreatorTransfoContext> {};
class KyrCellManifoldCutoutNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldCutoutNavigator> {
};
class KyrCellManifoldExtrusionNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldExtrusionNavigator> {};
class KyrCellManifoldGroupCarrier : public KyrVqIdOnlyAttribute<KyrCellManifoldGroupCarrier> {};
class KyrCellManifoldGroupSplitterData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldGroupSplitterData> {};
class KyrCellManifoldGroupSplitterSCrt
    : public KyrVqIdOnlyAttribute<KyrCellManifoldGroupSplitterSCrt> {};
class KyrCellManifoldHoleNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldHoleNavigator> {};
class KyrCellManifoldLogoNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldLogoNavigator> {};
class KyrCellManifoldMerger : public KyrVqIdOnlyAttribute<KyrCellManifoldMerger> {};
class KyrCellManifoldNotchNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldNotchNavigator> {};
class KyrCellManifoldOffsetCreatorData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldOffsetCreatorData> {};
class KyrCellManifoldPadPocketNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldPadPocketNavigator> {};
class KyrCellManifoldPairingGroupNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldPairingGroupNavigator> {};
class KyrCellManifoldPatternGroupCarrierData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldPatternGroupCarrierData> {};
class KyrCellManifoldPatternNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldPatternNavigator> {};
class KyrCellManifoldSimplePatternCreatorData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldSimplePatternCreatorData> {};
class KyrCellManifoldSlotNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldSlotNavigator> {};
class KyrCellManifoldThinWallDraftGroupNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldThinWallDraftGroupNavigator> {};
class KyrCellManifoldVolatileDraftGroupNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldVolatileDraftGroupNavigator> {};
class KyrCellManifoldWallNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldWallNavigator> {};
class KyrCutoutManifoldAttribute : public KyrVqIdOnlyAttribute<KyrCutoutManifoldAttribute> {};
class KyrDatumManifoldCarrier : public KyrVqIdOnlyAttribute<KyrDatumManifoldCarrier> {};
class KyrDatumManifoldCreator : public KyrVqIdOnlyAttribute<KyrDatumManifoldCreator> {};
class KyrDebugPersistentAttribute : public KyrVqIdOnlyAttribute<KyrDebugPersistentAttribute> {};
class KyrDeclarativeManifoldCarrier : public KyrVqIdOnlyAttribute<KyrDeclarativeManifoldCarrier> {};
class KyrDeclarativeManifoldCarrierTransfoContext
    : public KyrVqIdOnlyAttribute<KyrDeclarativeManifoldCarrierTransfoContext> {};
class KyrDeclarativeManifoldDuplicationCarrier
    : public KyrVqIdOnlyAttribute<KyrDeclarativeManifoldDuplicationCarrier> {};
class KyrDeclarativeReference : public KyrVqIdOnlyAttribute<KyrDeclarativeReference> {};
class KyrFacePairingAttribute : public KyrVqIdOnlyAttribute<KyrFacePairingAttribute> {};
class KyrGMCellSupportOfConstraintAttribute
    : public KyrVqIdOnlyAttribute<KyrGMCellSupportOfConstraintAttribute> {};
class KyrGroupSpecParams : public KyrVqIdOnlyAttribute<KyrGroupSpecParams> {};
class KyrInstancesManifoldAttribute : public KyrVqIdOnlyAttribute<KyrInstancesManifoldAttribute> {};
class KyrInstancesManifoldSpecificationAttribute
    : public KyrVqIdOnlyAttribute<KyrInstancesManifoldSpecificationAttribute> {};
class KyrInstancesReferenceManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrInstancesReferenceManifoldAttribute> {};
class KyrLogoManifoldAttribute : public KyrVqIdOnlyAttribute<KyrLogoManifoldAttribute> {};
class KyrManifoldGroupCarrier : public KyrVqIdOnlyAttribute<KyrManifoldGroupCarrier> {};
class KyrManifoldLocalRadius : public KyrVqIdOnlyAttribute<KyrManifoldLocalRadius> {};
class KyrManifoldLocalSpec : public KyrVqIdOnlyAttribute<KyrManifoldLocalSpec> {};
class KyrManifoldRibbonNavigator : public KyrVqIdOnlyAttribute<KyrManifoldRibbonNavigator> {};
class KyrOffsetLateralFacesManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrOffsetLateralFacesManifoldAttribute> {};
class KyrOffsetManifoldAttribute : public KyrVqIdOnlyAttribute<KyrOffsetManifoldAttribute> {};
class KyrOffsetManifoldSpecificationAttribute
    : public KyrVqIdOnlyAttribute<KyrOffsetManifoldSpecificationAttribute> {};
class KyrOffsetReferenceManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrOffsetReferenceManifoldAttribute> {};
class KyrPairingManifoldAttribute : public KyrVqIdOnlyAttribute<KyrPairingManifoldAttribute> {};
class KyrPatternManifoldAttribute : public KyrVqIdOnlyAttribute<KyrPatternManifoldAttribute> {};
class KyrPatternManifoldSpecificationAttribute
    : public KyrVqIdOnlyAttribute<KyrPatternManifoldSpecificationAttribute> {};
class KyrPatternReferenceManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrPatternReferenceManifoldAttribute> {};
class KyrSharedManifoldAgent : public KyrVqIdOnlyAttribute<KyrSharedManifoldAgent> {};
class KyrSlotManifoldCreator : public KyrVqIdOnlyAttribute<KyrSlotManifoldCreator> {};
class KyrSubdivisionRecognizer : public KyrVqIdOnlyAttribute<KyrSubdivisionRecognizer> {};
class KyrThinWallDraftGroupManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrThinWallDraftGroupManifoldAttribute> {};
class KyrThinWallDraftSideManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrThinWallDraftSideManifoldAttribute> {};
class KyrThreadSpecParams : public KyrVqIdOnlyAttribute<KyrThreadSpecParams> {};
class KyrVolatileDraftGroupManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrVolatileDraftGroupManifoldAttribute> {};
class KyrWallManifoldAttribute : public KyrVqIdOnlyAttribute<KyrWallManifoldAttribute> {};
class KyrtfoCopyPasteAttribut : public KyrVqIdOnlyAttribute<KyrtfoCopyPasteAttribut> {};
