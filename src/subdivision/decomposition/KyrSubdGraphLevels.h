#pragma once

/// The general level of the session's software configuration (its level for the empty name),
/// 0 outside a session or without configuration.
int KyrSubdGraphGeneralLevel();

/// The threshold of a named behaviour of the decomposition graph in the platform's versioning
/// table; a name without entry (-2) gives 32000, which no level reaches. Callers keep it in a
/// KyrReadOnce, so that it is read once per process; the behaviour applies when the general
/// level is at least the threshold.
int KyrSubdGraphReadThreshold(const char* name);

/// The same threshold where the behaviour names an exported level as its fallback: `fallback`
/// when the versioning table has no entry for `name`.
int KyrSubdGraphReadThresholdOr(const char* name, int fallback);

/// The level that the session's software configuration gives for `name`, 0 outside a session
/// or without configuration.
int KyrSubdGraphNamedLevel(const char* name);
