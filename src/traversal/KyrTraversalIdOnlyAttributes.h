#pragma once

#include "KyrVqEdgeSharpnessAttr.h"
#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the traversal subsystem whose attributes are not written yet: each
// holds only its identifier (KyrVqIdOnlyAttribute). Their domains and parents are the rows of
// KyrTraversalIdOnlyAttributes.cpp.

class KyrOrxAttrTopData : public KyrVqIdOnlyAttribute<KyrOrxAttrTopData> {};
class KyrOrxImprintAttributeDummy : public KyrVqIdOnlyAttribute<KyrOrxImprintAttributeDummy> {};
class KyrOrxSeamAttribute : public KyrVqIdOnlyAttribute<KyrOrxSeamAttribute> {};
