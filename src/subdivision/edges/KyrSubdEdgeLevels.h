#pragma once

// Version levels read by the cutting and reporting of engine edges.

/// The level that the running session's software configuration gives for `name` (the empty
/// name gives its general level); 0 outside a subdivision session or without configuration.
int KyrSubdEdgeSessionLevel(const char* name);

/// The threshold of the behaviour switch `name` (a name without the "Orx_Versionning_"
/// prefix): the level forced for it (Get_BOO_Versionning_OrxLevel) when one is forced, else
/// the exported constant of that name, else 32000, which no configuration reaches. Not cached:
/// callers keep it in a KyrReadOnce so that it is read once per process.
int KyrSubdEdgeSwitchThreshold(const char* name);
