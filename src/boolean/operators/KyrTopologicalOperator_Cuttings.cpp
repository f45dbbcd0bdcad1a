/*
 * Queries, creates and removes the engine occurrences that record how edges, vertices and faces
 * cut one another, and recomputes the touched flags. The public methods take model cells, turn
 * them into their implementation cells, find the engine occurrence that stands for the cut, then
 * read it, link a new one or isolate it. Setters mark the shells of the face touched, while the
 * shell and wire forms of UnsetCutting work down to the simpler ones. RecalculateTouched goes the
 * other way and gathers flags from faces and edges up to the body. Broken expectations raise the
 * internal error 0x2000d, and queries, setters and unsetters run inside Traced.
 */
#include "KyrTopologicalOperator.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdFace.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCutting.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

// Runs `body` in the error context of the cutting queries and setters: an error of the platform
// family has its text written on the trace output and is thrown again, unchanged.
template <class Body>
auto Traced(Body body) -> decltype(body()) {
  // Callers test their arguments for null before entering, so those errors are not written here.
  // Calls can nest: an error in the face form of UnsetCutting, reached through the wire and edge
  // forms, passes three of these handlers and is written three times. Exceptions outside the
  // KyrError family pass through without a trace.
  try {
    return body();
  } catch (KyrError& error) {
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    throw;
  }
}

// The status of a cutting vertex: its code -1 reads 0, 1 reads 1; any other code, and a missing
// or dead occurrence, is the internal error.
int StatusOf(KyrSubdVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
  if (!iv) KyrSubdBlockThrowInternalError(0x2000d);
  switch (iv->GetTopoStatus()) {
    case -1: return 0;
    case 1: return 1;
    default: KyrSubdBlockThrowInternalError(0x2000d);
  }
}

// The engine edge of `edge` on `face`'s side for `orientation`, else its cutting intersection
// edge in the face; null when neither exists.
KyrSubdEdge* EdgeOnFaceSide(KyrFace* face, KyrEdge* edge, short orientation) {
  // The bounding edge wins when both exist. `orientation` matters only for that first lookup; the
  // fallback searches by face and edge alone.
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrSubdBoundingEdge* bounding = vqEdge->GetSubdEdge(face, orientation)) return bounding;
  return KyrSubdCuttingFindCuttingEdge(face, edge);
}

}  // namespace

// With `allEdges` nonzero the answer is 1 only if each edge of the wire cuts; with zero, one
// cutting edge is enough. For three edges of which only the second cuts, `allEdges` 0 gives 1,
// while `allEdges` 1 gives 0 at the first edge.
int KyrTopologicalOperator::IsCutting(KyrBody* body, KyrShell* shell, KyrWire* wire, int allEdges) {
  if (!body || !shell || !wire) KyrSubdBlockThrowInternalError(0x2000d);
  return Traced([&] {
    KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
    if (!vqBody || !vqShell || !vqWire) KyrSubdBlockThrowInternalError(0x2000d);
    // Readied once, before the loop asks about the same body and shell for edge after edge.
    vqShell->EnsureInverseCache(vqBody, "IsCutting", 0);
    KyrSubdBoundingEdge* first = vqWire->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
    int result = 0;
    KyrSubdBoundingEdge* e = first;
    do {
      KyrCell* modelEdge = e->GetClassItf();
      if (!modelEdge) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrSubdBooleanOperators::IsCutting(body, shell, modelEdge)) {
        // The walk goes on after a hit: with `allEdges` a later edge can still turn the answer to
        // 0, and without it the remaining edges are still checked for a model edge.
        result = 1;
      } else if (allEdges) {
        return 0;
      }
      // A closed wire comes back to `first`, an open one ends in null; the loop stops on either.
      e = e->GetNextInEdgeDomain();
    } while (e && e != first);
    return result;
  });
}

// Status of a vertex on an edge of the face. The edge may border the face on the given side or cut
// through it, and the vertex is then searched inside that one engine edge.
int KyrTopologicalOperator::RetrieveCuttingStatus(KyrFace* face, KyrEdge* edge, short orientation,
                                                  KyrVertex* vertex) {
  if (!face || !edge || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  return Traced([&] {
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* container = EdgeOnFaceSide(face, edge, orientation);
    // A missing edge is an error for this query, whereas the UnsetCutting form with the same
    // arguments just returns.
    if (!container) KyrSubdBlockThrowInternalError(0x2000d);
    return StatusOf(KyrSubdCuttingFindVertexInContainer(container, vqVertex, nullptr));
  });
}

// Status of one vertex lying on another: the search is for the occurrence of `cutting` on `cut`
// within this face, so the two vertices are not interchangeable.
int KyrTopologicalOperator::RetrieveCuttingStatus(KyrFace* face, KyrVertex* cut,
                                                  KyrVertex* cutting) {
  if (!face || !cut || !cutting) KyrSubdBlockThrowInternalError(0x2000d);
  return Traced([&] {
    KyrVqVertex* vqCut = KyrOrxTopologyImpl::GetImplementVqVertex(cut);
    KyrVqVertex* vqCutting = KyrOrxTopologyImpl::GetImplementVqVertex(cutting);
    if (!vqCut || !vqCutting) KyrSubdBlockThrowInternalError(0x2000d);
    return StatusOf(KyrSubdCuttingFindVertexOnVertexInFace(face, vqCut, vqCutting, nullptr));
  });
}

// Status of a vertex looked up in the face itself, with no edge or cut vertex to narrow the
// search.
int KyrTopologicalOperator::RetrieveCuttingStatus(KyrFace* face, KyrVertex* vertex) {
  if (!face || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  return Traced([&] {
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    return StatusOf(KyrSubdCuttingFindVertexInFace(face, vqVertex));
  });
}

// The edge curves of the edge in the face change sides against the 3D disconnector: in and out
// swap, any other position becomes unknown. An edge curve keeps that position in its twin data.
void KyrTopologicalOperator::InvertCuttingPositionning(KyrFace* face, KyrEdge* edge) {
  // Two calls restore in and out, but not the rest: in goes to out and back to in, while any other
  // position is unknown after the first call and stays so.
  if (!face || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqFace || !vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* engineFace = vqFace->GetSubdFace();
  KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
    // A model edge can have edge curves in several faces, so only those of this engine face are
    // inverted. Without an engine face nothing changes.
    if (!curve || !engineFace || curve->RetrieveFace() != engineFace) continue;
    // The stored position: the retrieval answers unknown while no disconnector is recorded.
    const KyrSubdTwinEdgeData* twin = curve->GetTwinData();
    const KyrSubdPosition position = twin ? twin->GetPositionVs3DDisconnector()
                                          : curve->RetrievePositionVs3DDisconnector();
    curve->SetPositionVs3DDisconnector(position == KyrSubdPositionIn    ? KyrSubdPositionOut
                                       : position == KyrSubdPositionOut ? KyrSubdPositionIn
                                                                        : KyrSubdPositionUnknown);
  }
}

// A body is touched when one of its shells or wires is after their own recomputation.
void KyrTopologicalOperator::RecalculateTouched(KyrBody* body) {
  // Works bottom up: the shells and wires refresh their own flags first, then the body takes the
  // OR of them. A body with neither ends up untouched.
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) KyrSubdBlockThrowInternalError(0x2000d);
  bool touched = false;
  KyrVqBodyIterator shells(vqBody);
  while (KyrVqShell* shell = shells.NextShell()) {
    // The recomputation is a statement of its own, apart from the `||` below, so it runs for each
    // shell even once `touched` is true.
    RecalculateTouched(static_cast<KyrShell*>(shell->GetInterface()));
    touched = touched || shell->IsTouched();
  }
  KyrVqBodyIterator wires(vqBody);
  while (KyrVqWire* wire = wires.NextWire()) {
    RecalculateTouched(static_cast<KyrWire*>(wire->GetInterface()));
    touched = touched || wire->IsTouched();
  }
  vqBody->SetTouched(touched);
}

// The per-operation marks of the loop edges and their vertices are cleared first, so that the
// faces recompute from scratch; the shell is touched when one of its faces is.
void KyrTopologicalOperator::RecalculateTouched(KyrShell* shell) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);
  // This whole pass must finish before the one that recomputes. An edge shared by faces 1 and 2
  // would otherwise have its mark cleared again for face 2 after face 1 had already been computed
  // with it. Faces are numbered from 1, domains from 0.
  for (int i = 1; i <= vqShell->GetNbFaces(); ++i) {
    KyrSubdFace* engineFace = vqShell->GetFaceImpl(i)->GetSubdFace();
    KyrVqLocatedDomains* domains = engineFace ? engineFace->GetDomains() : nullptr;
    for (int k = 0; domains && k < domains->Size(); ++k) {
      // Domains that are not loops give null here and are passed over.
      KyrVqLoop* loop = (*domains)[k] ? (*domains)[k]->CastToLoop() : nullptr;
      KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
      for (KyrSubdBoundingEdge* e = first; e;) {
        KyrVqCell* cell = e->GetClass();
        KyrVqEdge* modelEdge = cell ? cell->CastToEdge() : nullptr;
        if (!modelEdge) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        modelEdge->GetVerticesImpl(&start, &end);
        if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
        modelEdge->SetRecalculateDone(0);
        start->SetRecalculateDone(0);
        end->SetRecalculateDone(0);
        // The step comes before the test, so a loop of a single edge, whose next is itself, is
        // handled once and then left.
        e = e->GetNextInEdgeDomain();
        if (e == first) break;
      }
    }
  }
  bool touched = false;
  for (int i = 1; i <= vqShell->GetNbFaces(); ++i) {
    KyrVqFace* face = vqShell->GetFaceImpl(i);
    // A face without an engine face is not recomputed, but the flag it already has still counts
    // for the shell.
    if (KyrSubdFace* engineFace = face->GetSubdFace())
      KyrSubdFace::CalculateTouched(engineFace, GetConfig(), KyrSubdBooleanTrue);
    touched = touched || face->IsTouched();
  }
  vqShell->SetTouched(touched);
}

// Refreshes one face only. Unlike the shell form, it clears no marks beforehand, passes false as
// the last argument of CalculateTouched, and does not update the shells around the face.
void KyrTopologicalOperator::RecalculateTouched(KyrFace* face) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrSubdFace* engineFace = vqFace->GetSubdFace())
    KyrSubdFace::CalculateTouched(engineFace, GetConfig(), KyrSubdBooleanFalse);
}

// A wire without bounding edge is untouched; otherwise it is touched when one of its model
// edges is after each engine edge recomputed itself.
void KyrTopologicalOperator::RecalculateTouched(KyrWire* wire) {
  KyrVqWire* vqWire = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  if (!vqWire) KyrSubdBlockThrowInternalError(0x2000d);
  bool touched = false;
  KyrSubdBoundingEdge* first = vqWire->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e;) {
    // Must come before the flag of the model cell is read on the next line, which would otherwise
    // be the old one. An edge without a model cell is recomputed but adds nothing to the wire's
    // flag.
    e->CalculateTouched(GetConfig(), KyrSubdBooleanFalse);
    if (KyrVqCell* cell = e->GetClass()) touched = touched || cell->IsTouched();
    e = e->GetNextInEdgeDomain();
    if (e == first) break;
  }
  vqWire->SetTouched(touched);
}

namespace {

// Marks `loop` and the shells on both sides of `face` touched.
void TouchLoopAndShells(KyrVqLoop* loop, KyrSubdFace* face) {
  // The loop may be null, as when an edge is set inside the face; then only the shells are marked.
  // A side of the face with no shell leaves its pointer null and is skipped.
  if (loop) loop->SetTouched(true);
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  face->RetrieveShells(first, second);
  if (first) first->SetTouched(true);
  if (second) second->SetTouched(true);
}

// The macro point of `vertex`, to which its cutting vertices add their points; a vertex without
// one is the internal error.
KyrMacroPoint* MacroPointOf(KyrVqVertex* vertex) {
  // dynamic_cast gives null both for a vertex with no point and for one whose point is of another
  // type, so the two cases end in the same error.
  KyrMacroPoint* point = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  if (!point) KyrSubdBlockThrowInternalError(0x2000d);
  return point;
}

// Makes the cutting vertex of `vertex` on `point` with `pcurve` and `kind`, puts it in
// `container` (`lowerDim` as a lower-dimension content, else iso-dimension) and links it to the
// vertex and its macro point. A failure after the creation takes the new vertex back before the
// error goes on.
void MakeCuttingVertex(KyrVqVertex* vertex, KyrSubdOccurence* container, bool lowerDim,
                       KyrPointOnEdgeCurve* point, KyrPCurve* pcurve, int kind) {
  // Fetched before the creation, so that a vertex with the wrong kind of point fails while there
  // is still nothing to undo.
  KyrMacroPoint* macro = MacroPointOf(vertex);
  KyrSubdIntersectionVertex* made = KyrSubdIntersectionVertex::Create(point, pcurve, kind);
  if (!made) KyrSubdBlockThrowInternalError(0x2000d);
  // The macro point is extended last: if either link fails, it has not yet received the point. The
  // catch takes any exception type, since the new vertex must be taken back whatever went wrong.
  try {
    if (lowerDim)
      container->LinkLowerDimContent(made, 0);
    else
      container->LinkIsoDimContent(made, 0);
    vertex->LinkOccurence(made);
    macro->AddPoint(point);
  } catch (...) {
    made->IsolateAndDelete();
    throw;
  }
}

}  // namespace

// Makes the vertex a cut of the edge in this face. The call can be repeated: when the edge already
// holds the vertex, nothing is created and no flag changes.
void KyrTopologicalOperator::SetCutting(KyrFace* face, KyrEdge* edge, short orientation,
                                        KyrVertex* vertex, KyrPointOnEdgeCurve* point, KyrEdge*) {
  if (!face || !edge || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqFace || !vqEdge || !vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* engineFace = vqFace->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
    // Two cases decide which loop is marked touched. An edge bordering the face on this side gives
    // its own loop. An edge cutting through the face is found by the second search, and the first
    // loop of the face stands in for it.
    KyrSubdEdge* container = vqEdge->GetSubdEdge(face, orientation);
    KyrVqLoop* loop = nullptr;
    if (container) {
      loop = container->RetrieveLoop();
    } else {
      container = KyrSubdCuttingFindCuttingEdge(face, edge);
      KyrVqLocatedDomains* domains = engineFace->GetDomains();
      KyrVqDomain* first = domains ? domains->FirstLoopFound() : nullptr;
      loop = first ? first->CastToLoop() : nullptr;
    }
    // An edge that neither borders nor cuts the face is ignored without an error. The loop is
    // checked only after this, because it matters only when there is an edge to cut.
    if (!container) return;
    if (!loop) KyrSubdBlockThrowInternalError(0x2000d);
    int extra = 0;
    if (KyrSubdCuttingFindVertexInContainer(container, vqVertex, &extra)) return;
    // The point is required only here, when a vertex really has to be made; a caller may pass null
    // if the cut already exists.
    if (!point) KyrSubdBlockThrowInternalError(0x2000d);
    // The vertex goes in as lower-dimension content because its container is an edge. The
    // vertex-on-vertex setter passes false, its container being a vertex too.
    MakeCuttingVertex(vqVertex, container, true, point, container->RetrievePCurve(), 7);
    TouchLoopAndShells(loop, engineFace);
  });
}
// The edge lies in the face along the p-curve: an intersection edge of the edge on it, inside
// the engine face. A free edge curve of the edge on that p-curve says the same thing and goes.
void KyrTopologicalOperator::SetCutting(KyrFace* face, KyrEdge* edge, KyrPCurve* pcurve) {
  if (!face || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqFace || !vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* engineFace = vqFace->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionEdge* cutting = vqEdge->CreateIntersectionEdge(
        nullptr, pcurve, static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
    if (!cutting) KyrSubdBlockThrowInternalError(0x2000d);
    engineFace->LinkLowerDimContent(cutting, 0);
    // Isolated before it is handed over, so that it no longer hangs in the topology by the time it
    // is collected or deleted. The pointer must not be used after that.
    if (KyrSubdEdgeCurve* free = KyrSubdSplitEdgeFindFreeEdgeCurve(vqEdge, pcurve, nullptr)) {
      KyrSubdOccurence* gone = free;
      gone->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    }
    // The edge lies inside the face and not on a border, so there is no loop to mark.
    TouchLoopAndShells(nullptr, engineFace);
  });
}
// The occurrence of the cut vertex chosen is the first whose bounding edge runs in a loop of the
// face, else the first whose loopless bounding edge lies in the face (with the face's first
// loop).
void KyrTopologicalOperator::SetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting, KyrEdge*) {
  if (!face || !cut || !cutting) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqVertex* vqCut = KyrOrxTopologyImpl::GetImplementVqVertex(cut);
    KyrVqVertex* vqCutting = KyrOrxTopologyImpl::GetImplementVqVertex(cutting);
    if (!vqFace || !vqCut || !vqCutting) KyrSubdBlockThrowInternalError(0x2000d);
    int extra = 0;
    // Searched first, so that setting an existing cut again changes nothing and needs no bounding
    // edge to be chosen.
    if (KyrSubdCuttingFindVertexOnVertexInFace(face, vqCut, vqCutting, &extra)) return;
    KyrSubdFace* engineFace = vqFace->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* chosen = nullptr;
    KyrVqLoop* loop = nullptr;
    KyrSubdArrayMemVertexP& occurrences = vqCut->GetSubdVertices();
    // Pass 0 looks only for an edge with a loop in this face, pass 1 only for one without. If the
    // list holds a loopless edge of the face first and a loop edge second, pass 0 still picks the
    // second. `!chosen` in both conditions ends the search at the first match.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
      for (int i = 0; i < occurrences.GetCount() && !chosen; ++i) {
        KyrSubdVertex* o = occurrences[i];
        if (!o) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdBoundingVertex* bv = o->CastToBoundingVertex();
        KyrSubdEdge* e = bv ? bv->GetEdge() : nullptr;
        if (!e) continue;
        KyrVqLoop* own = e->ReturnLoop();
        if (pass == 0 && own && own->RetrieveFace() == engineFace) {
          chosen = bv;
          loop = own;
        } else if (pass == 1 && !own && e->RetrieveContainerFace(nullptr) == engineFace) {
          chosen = bv;
          KyrVqLocatedDomains* domains = engineFace->GetDomains();
          KyrVqDomain* first = domains ? domains->FirstLoopFound() : nullptr;
          loop = first ? first->CastToLoop() : nullptr;
        }
      }
    }
    // Covers an unsuccessful search as well as a pass 1 match in a face that has no loop to offer.
    if (!KyrSubdOccurence::IsLive(chosen) || !KyrSubdOccurence::IsLive(chosen->GetEdge()) || !loop)
      KyrSubdBlockThrowInternalError(0x2000d);
    // The caller gives no point: the new vertex takes the one of the chosen bounding vertex, with
    // the p-curve of that vertex's edge.
    MakeCuttingVertex(vqCutting, chosen, false, chosen->GetPOEC(), chosen->GetEdge()->RetrievePCurve(),
                      9);
    TouchLoopAndShells(loop, engineFace);
  });
}
// The edge-on-edge SetCutting is in KyrTopologicalOperator_EdgeOnEdge.cpp.

namespace {

// The trace of an intersection edge that also cuts a face: it is left in place.
void ReleaseConfusionLinks(KyrSubdArrayEdgeP& links) {
  // The entries are deleted here, so callers that care whether there were links test the count
  // before calling.
  for (int i = 0; i < links.GetCount(); ++i) {
    KyrSubdEdge* ie = links[i];
    if (ie->HasContainer()) {
      KyrOrxOutput::GetOut() << "UnsetCutting Edge/Edge : IE coupante dans une face !!! ANALYSER"
                             << "\n";
      continue;
    }
    ie->IsolateAndDelete();
  }
}

}  // namespace

// Removes the cutting of one edge by another. `shell` is optional: null is passed on to the
// collecting call, but a shell that is given must have an implementation.
void KyrTopologicalOperator::UnsetCutting(KyrEdge* cut, KyrEdge* cutting, KyrShell* shell) {
  if (!cut || !cutting) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqEdge* vqCut = KyrOrxTopologyImpl::GetImplementVqEdge(cut);
    KyrVqEdge* vqCutting = KyrOrxTopologyImpl::GetImplementVqEdge(cutting);
    KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    if (!vqCut || !vqCutting || (shell && !vqShell)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayEdgeP links, confused;
    KyrSubdCuttingCollectEdgeOnEdge(vqCut, vqCutting, links, &confused, vqShell);
    KyrSoftwareConfiguration* configuration = GetConfig();
    // From this level on, a cutting edge with a multi-confused occurrence is refused. The test
    // runs before anything is released, so a refusal leaves the topology as it was. Without a
    // configuration the test is skipped.
    if (configuration && configuration->GetOrxLevel("Orx_Versionning_ThrowForUnsetCuttingMultiConfEdge") >=
                             KyrOrxVersionLevel_ThrowForUnsetCuttingMultiConfEdge) {
      KyrSubdArrayMemEdgeP& occurrences = vqCutting->GetOccurences();
      for (int i = 0; i < occurrences.GetCount(); ++i) {
        KyrSubdEdge* e = occurrences[i];
        if (!e) KyrSubdBlockThrowInternalError(0x2000d);
        if (e->IsCE() == KyrSubdBooleanTrue && e->GetMultiConfused() == KyrSubdBooleanTrue)
          KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
    // Having no link at all is an error, raised while the confused edges are still in place.
    if (links.GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
    ReleaseConfusionLinks(links);
    // The edges gathered beside the links go as well, so that neither half of the relation
    // outlives the other.
    for (int i = 0; i < confused.GetCount(); ++i) confused[i]->IsolateAndDelete();
  });
}

// The one live occurrence of the edge whose container is the face's engine face is released.
void KyrTopologicalOperator::UnsetCutting(KyrFace* face, KyrEdge* edge) {
  if (!face || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqFace || !vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
    // Held as a plain occurrence because it is compared with what HasContainer returns.
    KyrSubdOccurence* engineFace = vqFace->GetSubdFace();
    KyrSubdEdge* found = nullptr;
    KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* e = occurrences[i];
      if (!e) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(e) || !engineFace || e->HasContainer() != engineFace) continue;
      // The whole list is read before anything is deleted, so a second match raises the error with
      // both occurrences still there. No match, which includes a face without an engine face, is
      // an error too.
      if (found) KyrSubdBlockThrowInternalError(0x2000d);
      found = e;
    }
    if (!found) KyrSubdBlockThrowInternalError(0x2000d);
    found->IsolateAndDelete();
  });
}

// Removes the cut that the SetCutting form with the same face, edge, orientation and vertex makes.
// An edge not found in the face, or a vertex not found on it, is no error: the call does nothing.
void KyrTopologicalOperator::UnsetCutting(KyrFace* face, KyrEdge* edge, short orientation,
                                          KyrVertex* vertex) {
  if (!face || !edge || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdge* container = EdgeOnFaceSide(face, edge, orientation);
    if (!container) return;
    int extra = 0;
    if (KyrSubdVertex* found = KyrSubdCuttingFindVertexInContainer(container, vqVertex, &extra))
      found->IsolateAndDelete();
  });
}

// Counterpart of the vertex-on-vertex setter, using the same search. When `cutting` is not on
// `cut` in this face, nothing happens.
void KyrTopologicalOperator::UnsetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting) {
  if (!face || !cut || !cutting) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqVertex* vqCut = KyrOrxTopologyImpl::GetImplementVqVertex(cut);
    KyrVqVertex* vqCutting = KyrOrxTopologyImpl::GetImplementVqVertex(cutting);
    if (!vqCut || !vqCutting) KyrSubdBlockThrowInternalError(0x2000d);
    int extra = 0;
    if (KyrSubdVertex* found = KyrSubdCuttingFindVertexOnVertexInFace(face, vqCut, vqCutting, &extra))
      found->IsolateAndDelete();
  });
}

// Every support of the edge is visited: a face of the shell loses the edge's cutting, an edge
// bordering the shell loses the edge lying on it; faces met at earlier supports vouch for an
// edge support whose confusion link is missing. The edge's vertices left without a cutting edge
// in the shell lose their own cutting.
void KyrTopologicalOperator::UnsetCutting(KyrShell* shell, KyrEdge* edge) {
  if (!shell || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqShell || !vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVertex* ends[2] = {nullptr, nullptr};
    vqEdge->GetVertices(&ends[0], &ends[1]);
    // Run after each support, since each removal can take away the last cutting edge at an end. An
    // end that still has one is kept and looked at again after the next support.
    auto unsetLoneEnds = [&] {
      for (KyrVertex* end : ends) {
        KyrVqVertex* vqEnd = end ? KyrOrxTopologyImpl::GetImplementVqVertex(end) : nullptr;
        if (vqEnd && KyrSubdCuttingCountCuttingEdges(vqEnd, vqShell, -1) == 0)
          UnsetCutting(shell, end);
      }
    };
    KyrListPtrKyrCell supports;
    GetAllCellSupports(edge, supports, 1);
    const int n = supports.Size();
    // Filled only by the edge supports, from the faces that contain their confused edges; face
    // supports add nothing to it.
    KyrSubdArrayFaceP facesMet;
    for (int i = 1; i <= n; ++i) {
      KyrCell* support = supports[i];
      if (support->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) {
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(support);
        KyrSubdFace* engineFace = face ? face->GetSubdFace() : nullptr;
        if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqShell* first = nullptr;
        KyrVqShell* second = nullptr;
        engineFace->RetrieveShells(first, second);
        // A face has a shell on each of two sides, and either one may be the shell asked for.
        // Faces of other shells keep their cutting.
        if (first != vqShell && second != vqShell) continue;
        UnsetCutting(static_cast<KyrFace*>(support), edge);
        unsetLoneEnds();
      } else if (support->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) {
        KyrVqEdge* supportEdge = KyrOrxTopologyImpl::GetImplementVqEdge(support);
        if (!supportEdge) KyrSubdBlockThrowInternalError(0x2000d);
        if (!KyrSubdCuttingEdgeBordersShell(supportEdge, vqShell)) continue;
        KyrSubdArrayEdgeP links, confused;
        KyrSubdCuttingCollectEdgeOnEdge(supportEdge, vqEdge, links, &confused, vqShell);
        bool throughFaces = false;
        // A missing link can be excused only by another support, so with a single one it is an
        // error at once. Suppose the first edge support has its link and a confused edge in face
        // F, which puts F in `facesMet`. If the second has no link but a confused edge also in F,
        // it is accepted; with its confused edges in other faces it is refused.
        if (links.GetCount() == 0) {
          if (n < 2) KyrSubdBlockThrowInternalError(0x2000d);
          throughFaces = true;
        }
        ReleaseConfusionLinks(links);
        KyrSubdArrayFaceP gathered;
        for (int k = 0; k < confused.GetCount(); ++k) {
          KyrSubdEdge* ce = confused[k];
          if (n >= 2) {
            // The containing face must be read before the edge is isolated, which cuts it off from
            // its container. With one support there is nothing to compare later, so the face is
            // not gathered.
            KyrSubdFace* container = ce->RetrieveContainerFace(nullptr);
            if (ce->IsCE() != KyrSubdBooleanTrue || !KyrSubdOccurence::IsLive(container))
              KyrSubdBlockThrowInternalError(0x2000d);
            gathered.FindOrAdd(container);
          }
          ce->IsolateAndDelete();
        }
        if (throughFaces) {
          bool met = false;
          for (int k = 0; k < gathered.GetCount() && !met; ++k) met = facesMet.Find(gathered[k]) >= 0;
          if (!met) KyrSubdBlockThrowInternalError(0x2000d);
        }
        // Added only after the check above, so that a support cannot vouch for itself.
        if (n >= 2)
          for (int k = 0; k < gathered.GetCount(); ++k) facesMet.FindOrAdd(gathered[k]);
        unsetLoneEnds();
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
  });
}

// The confused face of the face's engine face is taken out of its loops and its container and
// released; without one, the older levels refuse and the newer ones do nothing.
void KyrTopologicalOperator::UnsetCutting(KyrShell* shell, KyrFace* face) {
  // Undoes the confusion between this face and one lying on it. The argument names one of the
  // pair; what gets released is the other, held by the engine face as its confused face.
  if (!shell || !face) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    if (!vqShell || !vqFace) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* engineFace = vqFace->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* confused = engineFace->GetConfusedFace();
    if (!KyrSubdOccurence::IsLive(confused)) {
      KyrSoftwareConfiguration* configuration = GetConfig();
      // Without a configuration the level counts as 0.
      const int level = configuration ? configuration->GetOrxLevel("") : 0;
      if (level < KyrOrxVersionLevel_TopologicalOperator_SafeUnsetCutting)
        KyrSubdBlockThrowInternalError(0x2000d);
      return;
    }
    KyrSubdOccurence* container = confused->HasContainer();
    if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    // The shell is checked against the two sides of the container, not of `face`. This happens
    // before the isolation, which takes the confused face out of that container.
    container->RetrieveShells(first, second);
    if (first != vqShell && second != vqShell) KyrSubdBlockThrowInternalError(0x2000d);
    confused->IsolateFromContainer();
    KyrSubdOccurence* released = confused;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
  });
}

// Finding nothing is no error, so the edge form above can call this for an end that has no cutting
// of its own in the shell.
void KyrTopologicalOperator::UnsetCutting(KyrShell* shell, KyrVertex* vertex) {
  if (!shell || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqShell || !vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayOccurenceP found;
    // Collected into a separate array first, so that the deletions do not disturb the search
    // through the shell.
    KyrSubdCuttingCollectVertexOccurrencesInShell(vqShell, vqVertex, found);
    for (int i = 0; i < found.GetCount(); ++i) found[i]->IsolateAndDelete();
  });
}

// Applies the edge form to each edge of the wire in turn. The shell's implementation is checked
// there and not here, so a wire without edges does nothing. An error at one edge ends the walk,
// with the earlier edges already released.
void KyrTopologicalOperator::UnsetCutting(KyrShell* shell, KyrWire* wire) {
  if (!shell || !wire) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
    if (!vqWire) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingEdge* first = vqWire->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e;) {
      // Read before the edge is released, so that the walk does not depend on `e` after the
      // topology around it has changed.
      KyrSubdBoundingEdge* next = e->GetNextInEdgeDomain();
      KyrCell* modelEdge = e->GetClassItf();
      if (!modelEdge) KyrSubdBlockThrowInternalError(0x2000d);
      UnsetCutting(shell, static_cast<KyrEdge*>(modelEdge));
      if (next == first) break;
      e = next;
    }
  });
}

// Removes the cuts that the vertex makes on the wire; its occurrences elsewhere stay.
void KyrTopologicalOperator::UnsetCutting(KyrWire* wire, KyrVertex* vertex) {
  if (!wire || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  Traced([&] {
    KyrVqWire* vqWire = KyrOrxTopologyImpl::GetImplementVqWire(wire);
    KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    if (!vqWire || !vqVertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayMemVertexP& occurrences = vqVertex->GetSubdVertices();
    // Deleting an occurrence can shrink this very list. Going backwards, the removal of entry i
    // does not shift the entries still to come.
    for (int i = occurrences.GetCount() - 1; i >= 0; --i) {
      // One deletion may remove more than one entry. With 5 entries, if deleting number 4 leaves
      // 3, index 3 is past the end and is skipped, and the walk resumes at 2.
      if (i >= occurrences.GetCount()) continue;
      KyrSubdVertex* o = occurrences[i];
      if (!o) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrSubdCuttingVertexOnWire(vqWire, o, nullptr)) o->IsolateAndDelete();
    }
  });
}
