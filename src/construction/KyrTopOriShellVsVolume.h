#pragma once

#include <cstdint>

class KyrGeoFactory;
class KyrShell;
class KyrSoftwareConfiguration;

/// The orientation of `shell` against the volume it bounds, tried face after face by ray parity
/// until one decides: 1 when the faces point out of that volume (the shell is oriented as its
/// boundary), -1 when they point into it; 2 when no face decides (or the shell has none); 0
/// when the factory or the shell is missing.
int16_t KyrTopOriShellVsVolume(KyrGeoFactory* factory, KyrShell* shell,
                               const KyrSoftwareConfiguration* configuration);
