#pragma once

#include "KyrSubdTypes.h"

class KyrEdge;
class KyrEdgeCurve;
class KyrFace;
class KyrSubdArrayOccurenceP;
class KyrSubdFace;
class KyrVqEdge;
class KyrVqVertex;

// The steps the splits of a model edge share: the model edges of the engine pieces, and the
// side codes of the pieces against a face (KyrSubdSplitEdge_Result.cpp). A side code is the
// opposite sign of the piece's engine position: 1 outside the face, -1 inside, 0 on its
// boundary, 10 when the position is unknown.

/// The model edges of `pieces`, the engine pieces of the split model edge `edge` whose edge
/// curve is `curve` with orientation `orientation` (1 or -1) on it; `pieceOrientation` is the
/// orientation of the pieces against the edge. `combined` receives the orientation of the walk
/// (the edge's orientation times `pieceOrientation`), in which the pieces are walked: forwards
/// for TRUE, backwards for FALSE, so that the first edge starts where the split edge starts.
/// Each piece's model edge takes the piece's end vertices and is inverted where its curve runs
/// against the split edge on `curve`. With `clean` TRUE the cutting redundancies of each edge's
/// two vertices are eliminated. `first` and `last` (when given) receive the start vertex of the
/// first edge and the end vertex of the last. Answers a new array (delete[]) of one edge per
/// piece. Internal error 0x2000d for no piece, an empty slot, a piece without model edge, an
/// orientation other than 1 or -1 or an edge left running the other way; 0x20006 when the walk's
/// orientation is not TRUE or FALSE. No array is left behind on an error.
KyrEdge** KyrSubdSplitEdgeBuildResult(KyrVqEdge* edge, KyrEdgeCurve* curve, short orientation,
                                      KyrSubdBoolean pieceOrientation,
                                      KyrSubdArrayOccurenceP& pieces, KyrSubdBoolean clean,
                                      KyrSubdBoolean& combined, KyrVqVertex** first = nullptr,
                                      KyrVqVertex** last = nullptr);

/// The side codes of `pieces` in the engine face `face`, in the order of the edges of
/// KyrSubdSplitEdgeBuildResult for the walk orientation `combined`: `*codes` receives a new
/// array (delete[]) of one code per piece. The face positions each piece: outside (1), a piece
/// in a wire loses its twins, an intersection edge its boundary twin; inside (-1) or on the
/// boundary (0), an intersection edge loses its boundary twin, a piece in a wire both twins, and
/// any other piece leaves the pieces (its slot emptied) and is isolated and collected. Another
/// position leaves the code at 10 and the piece as it is. Internal error 0x2000d for no piece,
/// a dead face, no output or an empty slot; 0x20006 for a walk orientation that is not TRUE or
/// FALSE.
void KyrSubdSplitEdgeSidesInFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& pieces,
                                 KyrSubdBoolean combined, short** codes);

/// The side codes of the `count` edges of a split cutting edge against `face`, in the edges'
/// order: each edge's cutting intersection edge in the face is read at its inner ends (not the
/// start of the first edge, not the end of the last), walked in the orientation `combined`; an
/// end's recorded position (RetrievePositionVs2DDisconnector: its twin data's code, else that of
/// the edge next to it in its edge domain, else UNKNOWN) is, when IN or OUT, turned to the model
/// orientation of the edge that carries it (in a wire, the carrier of the intersection vertex its
/// twin data records; else the edge of its left twin, or of its right one). OUT gives 1, IN -1,
/// BOUNDARY 0; UNKNOWN gives 0 when the cutting lies confused on a cutting of the face itself,
/// else 10. Internal error 0x2000d for a missing argument, cutting or carrier, 0x20006 for an
/// undetermined walk or carrier orientation, 0x20003 for an end without recorded position,
/// 0x2000c for an end inside or outside without twin data and 0x20010 for contradictory ends.
void KyrSubdSplitEdgeSidesOfCuttings(KyrFace* face, KyrEdge** edges, int count,
                                     KyrSubdBoolean combined, short** codes);
