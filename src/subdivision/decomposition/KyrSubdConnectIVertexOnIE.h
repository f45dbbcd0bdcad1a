#pragma once

#include <cstdint>

class KyrSubdOccurence;
class KyrSubdVertex;

/// One end of a projection result along the projected edge: its rank, the index of the result
/// and which end it is (0 the result's start, 1 its end).
struct KyrSubdRankRecord {
  int32_t rank;
  int32_t index;
  int32_t end;
};

/// Makes the results of one projection that meet at the same rank along the projected edge
/// share one model vertex. `occurrences` holds `count` intersection edges or intersection
/// vertices (a collected one is the internal error 0x2000d); `startRanks` and `endRanks` give
/// the rank of each result's start and end. From the level of "Vb yu v kqgn !" that reaches
/// `KyrOrxVersionLevel_Projection_ConnectCEinInputEdges` on, the ends of the single source edge
/// of each result are merged in the same way (a result without exactly one live source is the
/// internal error 0x2000d).
void KyrSubdConnectIVertexOnIE(int count, KyrSubdOccurence* const* occurrences,
                               const int32_t* startRanks, const int32_t* endRanks);

/// The merging pass: `records` (2 x `count`, sorted by rank) are walked in runs of one rank;
/// the model vertex of the first record's vertex (`ends` for an end record, else `starts`)
/// absorbs every other model vertex of its run.
void KyrSubdConnectIVertexOnIEMerge(int count, KyrSubdVertex* const* starts,
                                    KyrSubdVertex* const* ends, const KyrSubdRankRecord* records);
