#pragma once

#include "KyrUnicodeString.h"

class KyrOrxOutput;
class KyrVqTopology;

/// Writes the short label of a model topology, as trace and error texts name model objects:
/// "NULL" for none; a cell "V_" (vertex), "E_" (edge), "F_" (face) or "Vol_" (volume); a domain
/// "Lu_" (lump), "Sh_" (shell), "W_" (wire), "Loop_" (loop), "VIF_" (vertex in face) or "VIV_"
/// (vertex in volume), "UnsupportedDomain_" for another kind; a body "B_"; anything else
/// "UnsupportedTopo_"; each followed by the object's tag ("Lu_12").
void KyrVqTopologyLabelDump(const KyrVqTopology* topology, KyrOrxOutput& out);

/// The label of KyrVqTopologyLabelDump as a string.
KyrUnicodeString KyrVqTopologyLabelString(const KyrVqTopology* topology);
