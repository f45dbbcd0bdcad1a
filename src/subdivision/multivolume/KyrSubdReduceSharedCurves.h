#pragma once

class HashTableAssocList;
class KyrGeoFactory;
class KyrNewHashTable2Entries;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;

/// Registers, in `curves` (edge curve -> engine edges lying on it), the intersection edges of
/// `occurrences` whose two faces form a pair of `pairs` (the smart manager's pairs of bounding
/// faces): an intersection edge whose face and whose partner's face are such a pair, and, for a
/// confused face whose container and whose twin's container are such a pair, the intersection
/// edges holding the confusion limits of its confused loops that lie in the two container faces.
/// Only edges of intersection curves are registered. A null occurrence, or a limit's intersection
/// edge whose partner is not alive, raises the engine's internal error.
void KyrSubdCollectSharedCurveEdges(KyrSubdArrayOccurenceP* occurrences,
                                    KyrNewHashTable2Entries* pairs, HashTableAssocList* curves);

/// Reduces each shared intersection curve of the edges of `occurrences` (collected as above) to
/// the pieces its model edges use, one reduced curve per model edge, and moves each model edge
/// with its engine edges onto its piece. Answers 1 when at least one curve was reduced, else 0.
/// A curve the reducer cannot reduce stays as it is, with its edges.
unsigned char KyrSubdReduceSharedCurves(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        KyrSubdArrayOccurenceP* occurrences,
                                        KyrNewHashTable2Entries* pairs);
