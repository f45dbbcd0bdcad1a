#pragma once

class HashTableAssocIntList;
class KyrAdaptiveHashTable;
class KyrSoftwareConfiguration;
class KyrSubdArrayArrayVqEdgePP;

/// Inserts into `beyond` every edge of `wireEdges` and `extrapolationEdges` that a selection
/// grown from the laid-down edges along their wire codes does not reach: the pieces of the
/// prolongations past the first wire or prolongation they meet. Entry i of `wireEdges` holds the
/// edges of wire i (each carrying codes 2i and 2i+1 in `wireCodes`), entries of
/// `extrapolationEdges` may be null. From KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_
/// NewVersion on the codes are propagated (a piece takes a code only where one neighbour hands
/// it over without ambiguity), below it the selection grows by shared codes. A null
/// configuration, a null family or wire entry and an edge without both vertices are the engine
/// internal error.
void CollectEdgesBeyondFirstIntersection(KyrSoftwareConfiguration* configuration,
                                         KyrSubdArrayArrayVqEdgePP* wireEdges,
                                         KyrSubdArrayArrayVqEdgePP* extrapolationEdges,
                                         KyrAdaptiveHashTable& beyond,
                                         const HashTableAssocIntList& wireCodes);
