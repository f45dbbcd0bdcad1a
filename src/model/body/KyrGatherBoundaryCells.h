#pragma once

#include "KyrListPtrOf.h"

class KyrSubdOccurence;
class KyrVqEdge;
class KyrVqFace;
class KyrVqTopology;
class KyrVqVertex;

/// Collects the model faces, edges and vertices that bound the engine occurrence `occurrence`:
/// the cells of its boundary occurrences of every dimension (GetBoundaries, recursive) that
/// stand for a model face, edge or vertex (their class cell; a skin or an occurrence without
/// cell gives none). Each cell is appended once, in the order the boundaries give them, to the
/// list of its kind; a null list is skipped, and so is a null occurrence.
void KyrGatherBoundaryCells(KyrSubdOccurence* occurrence, KyrListPtrOf<KyrVqFace>* faces,
                            KyrListPtrOf<KyrVqEdge>* edges, KyrListPtrOf<KyrVqVertex>* vertices);

/// Collects the faces, edges and vertices under the model topology `topology` (itself when it
/// is such a cell) into the lists of their kinds, each cell once; a null list is skipped, and
/// so is a null topology.
void KyrGatherTopologyCells(KyrVqTopology* topology, KyrListPtrOf<KyrVqFace>* faces,
                            KyrListPtrOf<KyrVqEdge>* edges, KyrListPtrOf<KyrVqVertex>* vertices);
