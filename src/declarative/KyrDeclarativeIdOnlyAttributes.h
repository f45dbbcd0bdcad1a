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

// The declarative subsystem has no attribute class left that holds only its identifier: the
// subdivision recognizer, the last of them, is an agent of its own.
#include "KyrSubdivisionRecognizer.h"
