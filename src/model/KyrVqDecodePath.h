#pragma once

#include "KyrVqLinkType.h"

class KyrDomain;
class KyrGeometry;
class KyrVqTopology;

/// Decodes one step of a path recorded by a search into what a caller needs of it: the
/// orientation of `cell` in `upperCell` through `domain` along `link`, the domain's public
/// interface and the geometry of that use (for a vertex at an end of an edge, the edge curve's
/// point at that end).
///
/// `orientation` and `relativeOrientation` (each optional, may be null) receive the orientation:
/// +1, -1, or 2 when it cannot be told; the relative orientation is 0 for a vertex in a domain and
/// for an edge in a full loop. `mode` 1 accepts an edge in a wire and a face under something that
/// is not a volume when orientations are asked. `domainOut` and `geometryOut` (optional) receive
/// the domain's interface and the geometry, null when there is none. Answers the orientation.
///
/// Throws KyrTopObjInternalError 0x20009 (invalid upward modelling) for a link whose kind does
/// not fit the pair of topologies.
short KyrVqDecodePath(KyrVqTopology* cell, KyrVqTopology* upperCell, KyrVqTopology* domain,
                      KyrVqLinkType link, short* orientation, short* relativeOrientation,
                      unsigned char mode, KyrDomain** domainOut = nullptr,
                      KyrGeometry** geometryOut = nullptr);
