#pragma once

#include "KyrSubdTypes.h"

class KyrSubdIntersectionSkin;
class KyrSubdOccurence;
class KyrSubdVolume;

// Owed by another step, stubbed here: engine members that the skin groups call and that the
// engine's own steps will build. They stay free functions until then so that the engine's
// widely included headers are not touched; each raises the not-yet-built error with the
// member's name.

/// KyrSubdVolume::CalculateContainerPosition: the position of `container`'s lower-dimension
/// contents against `volume`.
KyrSubdPosition KyrSubdGroupsCalculateContainerPosition(KyrSubdVolume* volume,
                                                        KyrSubdOccurence* container);

