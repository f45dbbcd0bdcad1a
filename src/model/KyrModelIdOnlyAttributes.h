#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the topology model subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrModelIdOnlyAttributes.cpp.

class KyrVqLyingOnAttrForUnstream : public KyrVqIdOnlyAttribute<KyrVqLyingOnAttrForUnstream> {};
