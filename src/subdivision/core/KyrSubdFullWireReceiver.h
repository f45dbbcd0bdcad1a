#pragma once

class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayVolumeP;
class KyrSubdVolume;

/// The candidate volume that receives a piece of a full wire cut at its cuttings: the first whose
/// position of the middle of the piece's first model edge is inside. Null when no candidate holds
/// it, or when the piece is one edge alone lying on a boundary of the other operand (such an edge
/// stays where it is). A null piece, first edge, model edge or candidate is the engine's internal
/// error.
KyrSubdVolume* KyrSubdVolumeHoldingWirePiece(const KyrSubdArrayBoundingEdgeP* piece,
                                             const KyrSubdArrayVolumeP& candidates);
