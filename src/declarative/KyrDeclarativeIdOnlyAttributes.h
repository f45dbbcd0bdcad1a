#pragma once

#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepName.h"
#include "KyrTextStampOrx.h"
#include "KyrCellManifoldThinWallDraftGroupNavigator.h"
#include "KyrCellManifoldVolatileDraftGroupNavigator.h"
#include "KyrThinWallDraftGroupManifoldAttribute.h"
#include "KyrThinWallDraftSideManifoldAttribute.h"
#include "KyrVolatileDraftGroupManifoldAttribute.h"
#include "KyrSlotManifoldCreator.h"
#include "KyrThreadParameters.h"
#include "KyrVqIdOnlyAttribute.h"
#include "KyrtfoCopyPasteAttribut.h"

// The attribute classes of the declarative subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrDeclarativeIdOnlyAttributes.cpp.

class KyrSubdivisionRecognizer : public KyrVqIdOnlyAttribute<KyrSubdivisionRecognizer> {};
