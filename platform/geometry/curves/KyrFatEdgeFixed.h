#pragma once

class KyrSoftwareConfiguration;

/// Whether the fat-edge fix is active for `configuration` (the engine's mode in which one useful
/// p-curve is enough to simplify an edge, confused p-curves are paired, and the selected shells
/// of a boolean get composite shells of their own). The fix is a behaviour of the software
/// level: it is active from the version level KyrOrxVersionLevel_Compatible_FatEdge on (the
/// level of "Orx_Versionning_Compatible_FatEdge" in the configuration, its per-name level when it
/// has one), so the default configuration has it and a configuration made at an older level does
/// not. A null configuration answers false. `kind` is the engine's request number (1 for every call
/// of the engine); every kind answers the same.
bool KyrFatEdgeFixed(const KyrSoftwareConfiguration* configuration, int kind);
