#pragma once

#include "KyrOrxAttrTopData.h"
#include "KyrOrxImprintAttributeDummy.h"
#include "KyrOrxSeamAttribute.h"
#include "KyrVqEdgeSharpnessAttr.h"
#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the traversal subsystem. None of them holds only its identifier any
// more: the topological-data, seam and imprint attributes have files of their own and are
// reached from here by the callers of this list.
