#pragma once

#include "KyrAdvancedManifoldCarrier.h"
#include "KyrBRepCopyManifoldAttribute.h"
#include "KyrCellManifoldBRepCopyNavigator.h"
#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the persistent-manifold subsystem whose attributes are not written yet:
// each holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrPersistentIdOnlyAttributes.cpp.

