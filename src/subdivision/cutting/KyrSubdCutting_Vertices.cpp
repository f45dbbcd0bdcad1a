/*
 * Finds where a model vertex occurs in a face, cell, shell or wire, and tells whether an edge or
 * vertex is a free border of a shell. Each query goes through the occurrences of a model cell and
 * judges them by their container, which is read as an edge, a bounding vertex or a face according
 * to its dimension. The collecting functions add to the caller's array without emptying it, while
 * the finding functions return a single occurrence and treat further matches as extra. None of
 * them changes the topology.
 */
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdCuttingWalk.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrFace.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdCuttingWalk::HasShellOnSide;
using KyrSubdCuttingWalk::ThrowEmptySlot;


// A face without a model face is an error, but a model face without an engine face gives null;
// callers then find nothing.
KyrSubdFace* EngineFaceOf(KyrFace* face) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) KyrSubdBlockThrowInternalError(0x2000d);
  return vqFace->GetSubdFace();
}

// A vertex container read as an edge: a container vertex as the bounding edge it belongs to, a
// container edge as itself; a face container, and a vertex without bounding edge, give none.
KyrSubdEdge* ContainerAsEdge(KyrSubdVertex* occurrence) {
  KyrSubdOccurence* container = occurrence->HasContainer();
  if (!container) return nullptr;
  switch (occurrence->GetContainerDimension()) {
    case 0: {
      KyrSubdBoundingVertex* bv = container->CastToBoundingVertex();
      return bv ? bv->GetEdge() : nullptr;
    }
    case 1: return container->CastToEdge();
    case 2: return nullptr;
    default: KyrSubdBlockThrowInternalError(0x20006);
  }
}

bool FaceHasShell(KyrSubdBoundingFace* face, KyrVqShell* shell) {
  return face && HasShellOnSide(face, shell);
}

// Keeps the first match; counts the others, or refuses them without a count.
void Take(KyrSubdVertex* o, KyrSubdVertex*& found, int* extraCount) {
  // With three matches and a count starting at 0, the first is kept and the count ends at 2. The
  // count is only added to, so the caller sets its starting value.
  if (!found) {
    found = o;
    return;
  }
  if (!extraCount) KyrSubdBlockThrowInternalError(0x2000d);
  ++*extraCount;
}

}  // namespace

KyrSubdVertex* KyrSubdCuttingFindVertexOnVertexInFace(KyrFace* face, KyrVqVertex* cut,
                                                      KyrVqVertex* vertex, int* extraCount) {
  if (!cut || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* engineFace = EngineFaceOf(face);
  KyrSubdVertex* found = nullptr;
  KyrSubdCuttingWalk::EachOccurrence(vertex, [&](KyrSubdVertex* o) {
    KyrSubdOccurence* container = o->HasContainer();
    if (!container || container->GetClass() != cut) return;
    KyrSubdBoundingVertex* bv = container->CastToBoundingVertex();
    KyrSubdEdge* edge = bv ? bv->GetEdge() : nullptr;
    // A null engine face is refused here because an edge lying in no face could also answer null,
    // and the two would compare equal.
    if (!edge || !engineFace) return;
    KyrVqLoop* loop = edge->ReturnLoop();
    // An edge with a loop is judged by the loop's face alone; the container face is asked for only
    // when there is no loop.
    const bool inFace = loop ? loop->RetrieveFace() == engineFace
                             : edge->RetrieveContainerFace(nullptr) == engineFace;
    if (inFace) Take(o, found, extraCount);
    });
  return found;
}

// A vertex lying in the face itself has the face as container and no carrier edge: the
// container is then compared with the face.
KyrSubdVertex* KyrSubdCuttingFindVertexInFace(KyrFace* face, KyrVqVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* engineFace = EngineFaceOf(face);
  KyrSubdVertex* found = nullptr;
  KyrSubdCuttingWalk::EachOccurrence(vertex, [&](KyrSubdVertex* o) {
    KyrSubdOccurence* container = o->HasContainer();
    KyrSubdIntersectionVertex* iv = o->CastToIntersectionVertex();
    // Only intersection vertices qualify, since the carrier is read from them.
    if (!container || !iv || !engineFace) return;
    bool inFace = false;
    if (o->GetContainerDimension() == 2) {
      inFace = container == engineFace;
    } else {
      KyrSubdEdge* carrier = iv->GetCarrier();
      inFace = carrier && carrier->RetrieveFace() == engineFace;
    }
    // No count is passed, so a second occurrence in the same face is an internal error.
    if (inFace) Take(o, found, nullptr);
    });
  return found;
}

void KyrSubdCuttingCollectVertexInCell(KyrVqCell* cell, KyrVqVertex* vertex,
                                       KyrSubdArrayOccurenceP& found) {
  if (!cell || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCuttingWalk::EachOccurrence(vertex, [&](KyrSubdVertex* o) {
    KyrSubdOccurence* container = o->HasContainer();
    if (container && container->GetClass() == cell) found.Add(o);
    });
}

void KyrSubdCuttingCollectVertexOccurrencesInShell(KyrVqShell* shell, KyrVqVertex* vertex,
                                                   KyrSubdArrayOccurenceP& found) {
  if (!shell || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCuttingWalk::EachOccurrence(vertex, [&](KyrSubdVertex* o) {
    // Only a container edge that belongs to a loop can bring a match; a vertex contained in a
    // face, or on an edge without loop, is left out.
    KyrSubdEdge* edge = ContainerAsEdge(o);
    KyrVqLoop* loop = edge ? edge->ReturnLoop() : nullptr;
    if (loop && FaceHasShell(loop->RetrieveFace(), shell)) found.Add(o);
    });
}

// Returns 1 when the edge containing the vertex is on `wire`, directly or through another
// occurrence of the same model edge. `container` receives the vertex's own edge, not that other
// occurrence, and is left unwritten when the answer is 0.
int KyrSubdCuttingVertexOnWire(KyrVqWire* wire, KyrSubdVertex* occurrence, KyrSubdEdge** container) {
  if (!wire || !occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* edge = ContainerAsEdge(occurrence);
  if (!edge) return 0;
  bool onWire = edge->ReturnWire() == wire;
  // The other occurrences are consulted only when this edge has no wire at all; an edge on a
  // different wire is refused at once.
  if (!onWire && !edge->ReturnWire()) {
    KyrVqCell* cell = edge->GetClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (model) {
      KyrSubdArrayMemEdgeP& others = model->GetOccurences();
      for (int i = 0; i < others.GetCount() && !onWire; ++i) {
        KyrSubdEdge* e = others[i];
        if (!e) ThrowEmptySlot(__LINE__);
        onWire = e != edge && e->ReturnWire() == wire;
      }
    }
  }
  if (!onWire) return 0;
  if (container) *container = edge;
  return 1;
}

// An edge is a free border when at least one of its occurrences has the shell on a side and none
// of those has an adjacent edge in it. With two such occurrences, the first alone and the second
// with a neighbour, the answer goes from 1 back to 0. A vertex is one as soon as one edge it
// bounds is; cells of other dimensions give 0.
int KyrSubdCuttingIsFreeBorder(KyrVqCell* cell, KyrVqShell* shell) {
  if (!cell || !shell) KyrSubdBlockThrowInternalError(0x2000d);
  switch (cell->GetDimension()) {
    case 1: {
      KyrVqEdge* edge = cell->CastToEdge();
      if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
      int answer = 0;
      KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
      for (int i = 0; i < occurrences.GetCount(); ++i) {
        KyrSubdEdge* e = occurrences[i];
        if (!e) ThrowEmptySlot(__LINE__);
        KyrVqShell* first = nullptr;
        KyrVqShell* second = nullptr;
        e->RetrieveShells(first, second);
        if (first != shell && second != shell) continue;
        if (e->GetAdjacentEdge(shell, 1)) return 0;
        answer = 1;
      }
      return answer;
    }
    case 0: {
      KyrVqVertex* vertex = cell->CastToVertex();
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
      for (int i = 0; i < occurrences.GetCount(); ++i) {
        KyrSubdVertex* o = occurrences[i];
        if (!o) ThrowEmptySlot(__LINE__);
        KyrSubdBoundingVertex* bv = o->CastToBoundingVertex();
        KyrSubdEdge* e = bv ? bv->GetEdge() : nullptr;
        // Passed-over edges are not counted against the vertex; if nothing is left to ask, the
        // answer is 0.
        if (!e || e->IsCLE() == KyrSubdBooleanTrue || !e->GetClass()) continue;
        if (KyrSubdCuttingIsFreeBorder(e->GetClass(), shell)) return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}
