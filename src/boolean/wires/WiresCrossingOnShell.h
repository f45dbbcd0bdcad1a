#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

// The crossing test of two wires lying on a shell (KyrSubdBooleanOperators::
// TwoWiresAreCrossingOnShell) for callers outside the library, in three forms. The list forms
// work on full copies of what they are given, so the caller's objects are never touched.

/// TRUE when the wire made of `firstWire` crosses the one made of `secondWire` on the shell
/// made of `shellCells`; null entries are skipped. Runs the topologies form on the three lists.
unsigned char WiresCrossingOnShell(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrCell& shellCells,
                                   const KyrListPtrKyrEdge& firstWire,
                                   const KyrListPtrKyrEdge& secondWire);
/// TRUE when the wires crossing test answers so on bodies made in `factory` of full copies of
/// the three lists (shell, first wire, second wire). The three bodies are removed from the
/// factory before the answer is given (also when the test throws). Engine internal error
/// 0x2000d for a null factory or configuration or a list whose copies make no body.
unsigned char WiresCrossingOnShell(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrTopology& shell,
                                   const KyrListPtrKyrTopology& firstWire,
                                   const KyrListPtrKyrTopology& secondWire);
/// The crossing test on the given bodies as they stand: nothing copied, nothing removed.
unsigned char WiresCrossingOnShell(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   KyrBody* shell, KyrBody* firstWire, KyrBody* secondWire);
