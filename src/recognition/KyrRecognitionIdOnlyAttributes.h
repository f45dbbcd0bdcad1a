#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the recognition subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrRecognitionIdOnlyAttributes.cpp.

class KyrFilletAdvancedRecognizer : public KyrVqIdOnlyAttribute<KyrFilletAdvancedRecognizer> {};
