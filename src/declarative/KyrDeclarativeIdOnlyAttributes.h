#pragma once

#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepName.h"
#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the declarative subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrDeclarativeIdOnlyAttributes.cpp.

class KyrCellManifoldCreator : public KyrVqIdOnlyAttribute<KyrCellManifoldCreator> {};
class KyrCellManifoldCreatorTransfoContext
    : public KyrVqIdOnlyAttribute<KyrCellManifoldCreatorTransfoContext> {};
class KyrCellManifoldGroupCarrier : public KyrVqIdOnlyAttribute<KyrCellManifoldGroupCarrier> {};
class KyrCellManifoldGroupSplitterData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldGroupSplitterData> {};
class KyrCellManifoldGroupSplitterSCrt
    : public KyrVqIdOnlyAttribute<KyrCellManifoldGroupSplitterSCrt> {};
class KyrCellManifoldMerger : public KyrVqIdOnlyAttribute<KyrCellManifoldMerger> {};
class KyrCellManifoldOffsetCreatorData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldOffsetCreatorData> {};
class KyrCellManifoldPatternGroupCarrierData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldPatternGroupCarrierData> {};
class KyrCellManifoldSimplePatternCreatorData
    : public KyrVqIdOnlyAttribute<KyrCellManifoldSimplePatternCreatorData> {};
class KyrCellManifoldSlotNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldSlotNavigator> {};
class KyrCellManifoldThinWallDraftGroupNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldThinWallDraftGroupNavigator> {};
class KyrCellManifoldVolatileDraftGroupNavigator
    : public KyrVqIdOnlyAttribute<KyrCellManifoldVolatileDraftGroupNavigator> {};
class KyrCellManifoldWallNavigator : public KyrVqIdOnlyAttribute<KyrCellManifoldWallNavigator> {};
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
class KyrManifoldGroupCarrier : public KyrVqIdOnlyAttribute<KyrManifoldGroupCarrier> {};
class KyrManifoldLocalRadius : public KyrVqIdOnlyAttribute<KyrManifoldLocalRadius> {};
class KyrManifoldLocalSpec : public KyrVqIdOnlyAttribute<KyrManifoldLocalSpec> {};
class KyrPatternManifoldAttribute : public KyrVqIdOnlyAttribute<KyrPatternManifoldAttribute> {};
class KyrPatternManifoldSpecificationAttribute
    : public KyrVqIdOnlyAttribute<KyrPatternManifoldSpecificationAttribute> {};
class KyrPatternReferenceManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrPatternReferenceManifoldAttribute> {};
class KyrSharedManifoldAgent : public KyrVqIdOnlyAttribute<KyrSharedManifoldAgent> {};
class KyrSlotManifoldCreator : public KyrVqIdOnlyAttribute<KyrSlotManifoldCreator> {};
class KyrSubdivisionRecognizer : public KyrVqIdOnlyAttribute<KyrSubdivisionRecognizer> {};
class KyrTextStampOrx : public KyrVqIdOnlyAttribute<KyrTextStampOrx> {};
class KyrThinWallDraftGroupManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrThinWallDraftGroupManifoldAttribute> {};
class KyrThinWallDraftSideManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrThinWallDraftSideManifoldAttribute> {};
class KyrThreadSpecParams : public KyrVqIdOnlyAttribute<KyrThreadSpecParams> {};
class KyrVolatileDraftGroupManifoldAttribute
    : public KyrVqIdOnlyAttribute<KyrVolatileDraftGroupManifoldAttribute> {};
class KyrtfoCopyPasteAttribut : public KyrVqIdOnlyAttribute<KyrtfoCopyPasteAttribut> {};
