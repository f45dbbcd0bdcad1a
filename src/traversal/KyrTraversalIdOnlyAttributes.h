#pragma once

#include "KyrOrxImprintAttributeDummy.h"
#include "KyrOrxSeamAttribute.h"
#include "KyrVqEdgeSharpnessAttr.h"
#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the traversal subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrTraversalIdOnlyAttributes.cpp. The seam and imprint attributes have files of their own and
// are reached from here by the callers of this list.

class KyrOrxAttrTopData : public KyrVqIdOnlyAttribute<KyrOrxAttrTopData> {};
