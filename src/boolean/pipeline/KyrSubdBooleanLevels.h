#pragma once

/// The level from which the boolean behaviour `name` runs: the level forced for the name
/// (Get_BOO_Versionning_OrxLevel) when one is, else the version-level constant of that name,
/// else 32000, which no configuration reaches. Callers read it once per process.
int KyrSubdBooleanThresholdLevel(const char* name);
