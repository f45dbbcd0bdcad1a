#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the check subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrCheckIdOnlyAttributes.cpp.

class KyrEdgeCheckAttribute : public KyrVqIdOnlyAttribute<KyrEdgeCheckAttribute> {};
