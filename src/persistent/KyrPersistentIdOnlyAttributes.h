#pragma once

#include "KyrAdvancedManifoldCarrier.h"
#include "KyrBRepCopyManifoldAttribute.h"
#include "KyrCellManifoldBRepCopyNavigator.h"
#include "KyrVqIdOnlyAttribute.h"

// The list of the persistent-manifold subsystem's attribute classes that would hold only their
// identifier (KyrVqIdOnlyAttribute), their domains and parents in the rows of
// KyrPersistentIdOnlyAttributes.cpp. Every class of the subsystem has files of its own: the list
// is empty.

