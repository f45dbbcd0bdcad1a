#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the live-body subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrLiveIdOnlyAttributes.cpp.

class KyrLiveBodyOrx : public KyrVqIdOnlyAttribute<KyrLiveBodyOrx> {};
