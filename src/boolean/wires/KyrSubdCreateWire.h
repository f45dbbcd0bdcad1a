#pragma once

// The model wires and vertices made from the cuttings the engine recorded on a shell or a wire
// (KyrSubdCreateWire.cpp). Each runs inside the caller's subdivision session: the cells are
// made in the session's result body, which must be `result`.

class KyrSubdFace;
class KyrVqBody;
class KyrVqShell;
class KyrVqWire;

/// Gathers the cutting edges of every face of `shell` that has an engine face, and the
/// intersection edges limited by the loops of the faces cutting them, and builds the wires of
/// those edges in `result`: `flag` 1 builds them with mode +1, 0 with mode -1. Another flag, a
/// missing argument, a cutting face whose loop holds an edge that is not a live confusion limit
/// edge of a live intersection edge: the engine internal error 0x2000d. A platform error is
/// written to the trace output and goes on.
void KyrSubdCreateWiresOfShellCuttings(KyrVqShell* shell, KyrVqBody* result, unsigned char flag);
/// Makes in `result` the model vertices of the cutting vertices of every face of `shell` that
/// has an engine face (KyrSubdCreateVerticesOfFaceCuttings). A missing argument: 0x2000d; a
/// platform error is written to the trace output and goes on.
void KyrSubdCreateVerticesOfShellCuttings(KyrVqShell* shell, KyrVqBody* result);
/// Makes in `result` the model vertex of every cutting vertex of the engine face `face`. The
/// face and the engine face of its model face must be live; a missing argument, a null entry or
/// one that is no intersection vertex: 0x2000d (line 547 of "KyrSubdCreateWire").
void KyrSubdCreateVerticesOfFaceCuttings(KyrSubdFace* face, KyrVqBody* result);
/// Makes in `result` the model cell of every cutting of `wire` (the cutting vertices inside,
/// those on its boundary, then its cutting edges): an intersection vertex makes its vertex, an
/// intersection edge hands the request to its confused edge, a confused edge builds its own. A
/// missing argument, a null entry, an intersection edge without confused edge or another kind
/// of cutting: 0x2000d (line 596 of "KyrSubdCreateWire").
void KyrSubdCreateCellsOfWireCuttings(KyrVqWire* wire, KyrVqBody* result);
