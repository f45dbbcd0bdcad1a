#pragma once

// Support routines of the shell's boolean steps: the face-inversion routines of the boundary
// healing journal, the one-sided-link test of the missing-intersection treatment and the
// dangling-spur test of the report-and-missing step.

class KyrSubdArrayIntersectionEdgeP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayOccurenceP;
class KyrSubdIntersectionEdge;
class KyrSubdFace;
class KyrTopOpInError;
class KyrVqShell;
class KyrVqVertex;

#include <memory>

/// Turns the loop of every face of `faces` (may be null) over: a full loop (location 2) loses
/// its reversed-in-face flag, any other loop has it inverted. A null face raises 0x2000d; a
/// face whose domains are not exactly one located domain, or without loop, raises 0x2000d.
void KyrVqShellInvertLoopsOfFaces(KyrSubdArrayOccurenceP* faces);
/// Exchanges the left and right side shells of every bounding face of `faces` (may be null)
/// whose two sides differ. A null element raises 0x2000d.
void KyrVqShellSwapSideShellsOfFaces(KyrSubdArrayOccurenceP* faces);
/// TRUE when some intersection vertex of `vertices` has no confusion limit at its corners and
/// exactly one of its two bounding links set; FALSE otherwise (also when empty). A null list,
/// or a null or dead vertex, raises 0x2000d.
bool KyrVqShellOneSidedLinkTest(KyrSubdArrayIntersectionVertexP* vertices);
/// TRUE when the intersection edge `edge` runs along a model edge from a point where three
/// intersection edges of its shell meet to a dangling end on the model vertex `vertex`. A null
/// or dead edge, a null vertex, or an edge whose extremities are missing or dead raises 0x20002.
bool KyrVqShellDanglingSpurTest(KyrSubdIntersectionEdge* edge, KyrVqVertex* vertex);
/// Appends to `edges`, each once, every live intersection edge that is the edge of a live
/// bounding-vertex occurrence of `vertex` and whose carrying face is a live face surface with
/// `shell` on one side. A null vertex or shell raises 0x20002, a null occurrence 0x2000d.
void KyrVqShellCollectIntersectionEdgesAtVertex(KyrVqVertex* vertex, KyrVqShell* shell,
                                                KyrSubdArrayIntersectionEdgeP& edges);
/// The input error of a failed face/face intersection ("TopObInBoolFaceFaceFailed_ERR_4508"):
/// each face copied into a standalone body, the copy of `face1` in its diagnosis's first
/// location list, the copy of `face2` in the second. With `bothCopiesRequired`, a face that gives
/// no copy raises the engine's internal error; otherwise its list stays empty.
std::unique_ptr<KyrTopOpInError> KyrVqShellFaceFaceFailure(KyrSubdFace* face1, KyrSubdFace* face2,
                                                           bool bothCopiesRequired = false);
