#pragma once

#include "KyrVqIdOnlyAttribute.h"

// The attribute classes of the check subsystem that hold only their identifier
// (KyrVqIdOnlyAttribute). Their domains and parents are the rows of KyrCheckIdOnlyAttributes.cpp.

/// The edge check attribute of the domain "Topology", over KyrOrxStreamAttribute: its creation
/// function makes an attribute of the class that carries no data of its own.
class KyrEdgeCheckAttribute : public KyrVqIdOnlyAttribute<KyrEdgeCheckAttribute> {};
