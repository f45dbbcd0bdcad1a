#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the live-edition subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrLiveEditIdOnlyAttributes.cpp.

class KyrtfoContextualManifoldDependencies
    : public KyrVqIdOnlyAttribute<KyrtfoContextualManifoldDependencies> {};
