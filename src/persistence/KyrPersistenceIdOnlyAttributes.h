#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the persistence subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrPersistenceIdOnlyAttributes.cpp.

class KyrOrxRecycleRate : public KyrVqIdOnlyAttribute<KyrOrxRecycleRate> {};
