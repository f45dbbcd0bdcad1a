// What meets at a model vertex during a boolean: incident cutting edges, faces, wires and
// shells, the free edges around it and the two boundary tests.

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertex_SubdWalk.h"

using KyrVqVertexSubdWalk::EdgeOf;
using KyrVqVertexSubdWalk::Occurrence;

// Walks the occurrences of this vertex and lists the intersection edges that end on them, in
// occurrence order. Entries go in with Add and not FindOrAdd, so an edge reached through two
// occurrences is listed once for each. LogExtremityVerticesImmersedInFace builds its parents from
// this list and raises when it comes back empty.
void KyrVqVertex::RetrieveIncidentIE(KyrSubdArrayIntersectionEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    if (edge && edge->IsIE() == KyrSubdBooleanTrue) edges->Add(edge->CastToIntersectionEdge());
  }
}

// Answers with model edges, not engine edges: several engine edges of one model edge give a single
// entry through FindOrAdd.
void KyrVqVertex::RetrieveIncidentCuttingOrTwinEdges(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    // An edge already handed to the collector (a degenerate edge destroyed just before, whose
    // end vertices may still stand among the vertex's occurrences) meets the vertex no more.
    if (!edge || !KyrSubdOccurence::IsLive(edge)) continue;
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    // The ends are checked before the edge is known to be cutting, so a dead end or an end without
    // model vertex raises even on an edge that would have been skipped further down.
    if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
      KyrSubdBlockThrowInternalError();
    KyrVqCell* startClass = start->GetClass();
    KyrVqCell* endClass = end->GetClass();
    if (!startClass || !endClass) KyrSubdBlockThrowInternalError();
    // Both ends on the same model vertex means the edge is closed or degenerate there, and it is
    // left out whatever its kind. An edge from this vertex to another one goes on to the cutting
    // test.
    if (startClass == endClass) continue;
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    // Two kinds count as cutting: an intersection edge, or an edge curve that carries twin data.
    // An edge curve without twin data is passed over.
    const bool cutting = edge->IsIE() == KyrSubdBooleanTrue || (curve && curve->GetTwinData());
    if (!cutting) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    edges->FindOrAdd(model);
  }
}

// Lists the edge curves and confusion limit edges at this vertex that lie in the given face. The
// face must be live; edges are appended once per occurrence, without a search for duplicates.
void KyrVqVertex::RetrieveIncidentEdgesInFace(KyrSubdFace* face,
                                              KyrSubdArrayBoundingEdgeP* edges) {
  if (!KyrSubdOccurence::IsLive(face) || !edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    if (!edge) continue;
    if (edge->IsEC() != KyrSubdBooleanTrue && edge->IsCLE() != KyrSubdBooleanTrue) continue;
    // The face of the edge is the engine face owning its loop: a confusion limit edge lies in
    // a confused loop of a confused face, which is no bounding face.
    KyrVqLoop* loop = edge->ReturnLoop();
    KyrSubdFace* owner = loop ? loop->GetOwningSubdFace() : nullptr;
    // The loop is asked first; RetrieveFace is the fallback when the edge has no loop or its loop
    // names no engine face. Asking RetrieveFace first could miss a confusion limit edge, whose
    // face is not a bounding face.
    if (!owner) owner = edge->RetrieveFace();
    if (owner != face) continue;
    edges->Add(edge->CastToBoundingEdge());
  }
}

// Collects the distinct faces around the vertex, reached through its edge curves. Intersection
// edges do not contribute, and an edge curve without a face is passed over silently.
void KyrVqVertex::RetrieveIncidentFaces(KyrSubdArrayFaceP* faces) {
  if (!faces) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    if (KyrSubdBoundingFace* face = edge->RetrieveFace()) faces->FindOrAdd(face);
  }
}

// Collects the wires of the edge curves at this vertex, except the excluded one. Wires are
// appended once per occurrence: two edges of the same wire meeting here give two entries, so a
// count of the result is a count of edge ends and not of distinct wires. A null excluded wire
// filters nothing, because edges without a wire are dropped by the test before it.
void KyrVqVertex::RetrieveIncidentWires(KyrSubdArrayVqWireP* wires, KyrVqWire* excluded) {
  if (!wires) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqWire* wire = edge->ReturnWire();
    if (wire && wire != excluded) wires->Add(wire);
  }
}

// An intersection vertex on another model vertex follows that vertex's own shells, but never
// comes back to this vertex, so that two vertices lying on each other do not loop.
void KyrVqVertex::RetrieveShells(KyrSubdArrayVqShellP* shells) {
  if (!shells) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex()) {
      // A bounding occurrence must belong to a shell; unlike in the face and wire searches, its
      // absence raises instead of being skipped.
      KyrVqShell* shell = bounding->RetrieveShell();
      if (!shell) KyrSubdBlockThrowInternalError();
      shells->FindOrAdd(shell);
      continue;
    }
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv) continue;
    KyrSubdOccurence* support = iv->GetSupportOccurence();
    if (!KyrSubdOccurence::IsLive(support)) KyrSubdBlockThrowInternalError();
    // The dimension of the container decides who knows the shells: 0 asks the model vertex
    // underneath, 1 the model edge, 2 the face itself. Any other dimension raises.
    switch (iv->GetContainerDimension()) {
      case 0: {
        KyrVqCell* cell = support->GetClass();
        KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
        if (!vertex) KyrSubdBlockThrowInternalError();
        if (vertex != this) vertex->RetrieveShells(shells);
        break;
      }
      case 1: {
        KyrSubdEdge* edge = support->CastToEdge();
        if (!edge || !edge->GetVqEdge()) KyrSubdBlockThrowInternalError();
        // The model edge answers here, not the engine edge that carries the intersection vertex,
        // so the question is put to the whole edge.
        edge->GetVqEdge()->RetrieveShells(shells);
        break;
      }
      case 2: {
        KyrSubdFaceSurface* face = support->CastToFaceSurface();
        // The cast serves as a check: a support of dimension 2 that is no face surface leaves the
        // shell null and raises just below.
        KyrVqShell* shell = face ? support->RetrieveShell() : nullptr;
        if (!shell) KyrSubdBlockThrowInternalError();
        shells->FindOrAdd(shell);
        break;
      }
      default:
        KyrSubdBlockThrowInternalError();
    }
  }
}

// Finds an edge curve of the shell that joins this vertex to the other one. The first match in
// occurrence order wins, and null means there is none. Passing this vertex itself as the other one
// finds an edge closed on it, since its opposite end has the same class.
KyrSubdEdge* KyrVqVertex::RetrieveCommonEdge(KyrVqShell* shell, KyrVqVertex* other) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdEdge* edge = EdgeOf(occurrence);
    if (!edge || edge->IsEC() != KyrSubdBooleanTrue) continue;
    if (edge->BelongsToShell(shell) != KyrSubdBooleanTrue) continue;
    const KyrSubdBoolean orientation = occurrence->CastToBoundingVertex()->GetOriVsEdge();
    KyrSubdBoundingVertex* opposite = nullptr;
    // The orientation tells which end of the edge the occurrence is. TRUE makes it the start, so
    // the opposite vertex is the end; FALSE makes it the end, so the opposite is the start. Any
    // third value raises, as no opposite end could be chosen.
    if (orientation == KyrSubdBooleanTrue)
      opposite = edge->GetEnd();
    else if (orientation == KyrSubdBooleanFalse)
      opposite = edge->GetStart();
    else
      KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(opposite)) KyrSubdBlockThrowInternalError();
    // The comparison is made on model vertices, because each engine edge has bounding vertices of
    // its own.
    if (opposite->GetClass() == other) return edge;
  }
  return nullptr;
}

// Sorts the free edges at this vertex into two lists, according to which of the two faces they
// bound. It is stricter than the other searches: each occurrence must lead to a live edge curve
// with a live face, otherwise it raises, so it cannot be called on a vertex with an occurrence
// that has no such edge.
void KyrVqVertex::RetrieveFreeEdges(KyrSubdFace* first, KyrSubdFace* second,
                                    KyrSubdArrayBoundingEdgeP* firstEdges,
                                    KyrSubdArrayBoundingEdgeP* secondEdges) {
  if (!firstEdges || !secondEdges) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Whether an edge is free is judged in the session's current shell, which must therefore be set
  // before the call.
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* edge = EdgeOf(Occurrence(subdVertices_, i));
    if (!KyrSubdOccurence::IsLive(edge) || edge->IsEC() != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    KyrSubdFace* face = edge->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    // The first face is tested first, so when both arguments are the same face all its free edges
    // go to the first list and the second stays untouched. Edges of a third face get a null target
    // and are skipped.
    KyrSubdArrayBoundingEdgeP* target =
        face == first ? firstEdges : (face == second ? secondEdges : nullptr);
    // An edge with a neighbour in the current shell is shared, not free, and is left out.
    if (!target || edge->GetAdjacentEdge(shell, 1)) continue;
    target->Add(edge->CastToBoundingEdge());
  }
}

// Looks at what the intersection vertices lie on, not at the edges of this vertex: the result
// holds the free edges of the supporting vertices and edges. An intersection vertex in the
// interior of a face adds nothing.
void KyrVqVertex::RetrieveFreeEdgesContainers(KyrSubdArrayBoundingEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv) continue;
    const int dimension = iv->GetContainerDimension();
    if (dimension == 0) {
      KyrSubdOccurence* support = iv->GetSupportOccurence();
      KyrSubdBoundingVertex* vertex = support ? support->CastToBoundingVertex() : nullptr;
      KyrVqShell* shell = vertex ? vertex->RetrieveShell() : nullptr;
      // On a supporting vertex, that bounding vertex does its own search within its own shell. A
      // support that is no bounding vertex, or that has no shell, is passed over without an error.
      if (shell) vertex->RetrieveFreeEdges(shell, edges);
    } else if (dimension == 1) {
      KyrSubdEdge* carrier = iv->GetCarrier();
      // On a supporting edge the carrier must be live, but one that is not an edge curve is only
      // skipped.
      if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
      if (carrier->IsEC() != KyrSubdBooleanTrue) continue;
      KyrVqShell* shell = carrier->RetrieveShell();
      // The adjacency is asked in the carrier's own shell and not in the session's current one.
      // FindOrAdd keeps a single entry when several intersection vertices lie on the same free
      // edge.
      if (shell && !carrier->GetAdjacentEdge(shell, 1))
        edges->FindOrAdd(carrier->CastToBoundingEdge());
    }
  }
}

// Fills two parallel lists and one set. The entry at an index of shells is the shell of the
// bounding vertex at the same index of vertices, so the two must be appended together; distinct
// holds each shell once. Three occurrences in shells A, A and B give three vertices, the shells A,
// A, B, and A, B in distinct.
void KyrVqVertex::ComputeUsedShells(KyrSubdArrayBoundingVertexP* vertices,
                                    KyrSubdArrayVqShellP* shells,
                                    KyrSubdArrayVqShellP* distinct) {
  if (!vertices || !shells || !distinct) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding || !KyrSubdOccurence::IsLive(bounding) || !bounding->GetEdge()) continue;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    bounding->GetEdge()->RetrieveShells(first, second);
    // Keeps an edge only when exactly one of the two shells is found. With both set the shell
    // would be ambiguous, and with none there is nothing to record; either way the vertex is left
    // out of all three lists.
    if ((first != nullptr) == (second != nullptr)) continue;
    KyrVqShell* shell = first ? first : second;
    vertices->Add(bounding);
    shells->Add(shell);
    distinct->FindOrAdd(shell);
  }
}

void KyrVqVertex::GetIVOccurrences(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    if (KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex())
      vertices->FindOrAdd(iv);
  }
}

void KyrVqVertex::GetAllSubdConfusedEdge(KyrSubdArrayConfusedEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  // The corners are visited in this order and not by rising index. The order of the result follows
  // it, so a change here reorders the edges found for each intersection vertex.
  static constexpr int kCornerOrder[] = {1, 0, 2, 3};
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv) continue;
    for (int corner : kCornerOrder) {
      KyrSubdConfusionLimitVertex* limit = iv->GetSetConfusionLimit(corner);
      KyrSubdEdge* edge = limit ? limit->GetEdge() : nullptr;
      // A missing limit, a limit without an edge and an edge that is no confused edge all end here
      // without an error. A confused edge reached from two corners is appended twice.
      if (KyrSubdConfusedEdge* confused = edge ? edge->CastToConfusedEdge() : nullptr)
        edges->Add(confused);
    }
  }
}

// Collects the distinct model edges bounded at this vertex, including those reached only through
// the vertices attached to an intersection vertex.
void KyrVqVertex::GetBoundedEdges(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  // Accepts null, so that the links and corners below, which may be unset, can be passed without a
  // test.
  auto addClassOf = [edges](KyrSubdVertex* candidate) {
    KyrSubdEdge* edge = candidate ? EdgeOf(candidate) : nullptr;
    if (edge && edge->GetVqEdge()) edges->FindOrAdd(edge->GetVqEdge());
  };
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (occurrence->CastToBoundingVertex()) {
      addClassOf(occurrence);
      continue;
    }
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv) continue;
    // An intersection vertex is not tied to one edge: its bounding vertices hang on the links 1
    // and -1, and its confusion limits on four corners. Up to six candidates are tried for each
    // one.
    addClassOf(iv->GetBoundingLink(1));
    addClassOf(iv->GetBoundingLink(-1));
    for (int corner = 0; corner < 4; ++corner) addClassOf(iv->GetSetConfusionLimit(corner));
  }
}

// Tells whether one of the intersection vertices here is contained in the given model cell. The
// comparison uses the class of the container, so any engine occurrence of that cell matches;
// bounding occurrences are not considered.
KyrSubdBoolean KyrVqVertex::HasContainer(KyrVqCell* cell) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (!KyrSubdOccurence::IsLive(occurrence) || !occurrence->CastToIntersectionVertex()) continue;
    KyrSubdOccurence* container = occurrence->GetContainer();
    if (KyrSubdOccurence::IsLive(container) && container->GetClass() == cell)
      return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// TRUE as soon as one engine edge here belongs to a model edge other than the given one. Two
// occurrences of the given edge alone, as when it closes on this vertex, still answer FALSE, and
// so does a vertex without edges.
KyrSubdBoolean KyrVqVertex::IsConnectedToOther(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdEdge* own = EdgeOf(Occurrence(subdVertices_, i));
    if (!own) continue;
    // The check comes before the comparison because a null model edge would differ from the given
    // one and pass for a connection.
    if (!own->GetVqEdge()) KyrSubdBlockThrowInternalError();
    if (own->GetVqEdge() != edge) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// Gives no answer but fills a list: the model edges on which this vertex lies through its
// intersection vertices. A null list makes the call do nothing, where the other searches raise.
void KyrVqVertex::IsCuttingOnEdge(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) return;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv) continue;
    KyrSubdOccurence* support = iv->GetSupportOccurence();
    // When the support is a bounding vertex, the edge it bounds takes its place. That is the edge
    // of this one occurrence only; the other edges meeting at the same model vertex are not
    // searched.
    if (support && support->CastToBoundingVertex())
      support = support->CastToBoundingVertex()->GetEdge();
    KyrSubdEdge* edge = support ? support->CastToEdge() : nullptr;
    if (edge && edge->IsEC() == KyrSubdBooleanTrue && edge->GetVqEdge())
      edges->Add(edge->GetVqEdge());
  }
}

// The answer rests on the edge alone, not on the occurrences of this vertex. One projection record
// gives FALSE and two or more give TRUE; an edge that is dead or no intersection edge gives FALSE.
KyrSubdBoolean KyrVqVertex::IsResultOfCusp(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) return KyrSubdBooleanFalse;
  KyrSubdIntersectionEdge* ie = edge->CastToIntersectionEdge();
  KyrSubdArrayProjectionDataP* records = ie ? ie->GetProjectionSources() : nullptr;
  return records && records->GetCount() >= 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

namespace {

// The wire of the edge of a live bounding occurrence; `found` tells whether it was one.
KyrVqWire* WireOfBounding(KyrSubdVertex* occurrence, bool& found) {
  found = false;
  KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
  if (!bounding || !KyrSubdOccurence::IsLive(bounding)) return nullptr;
  KyrSubdEdge* edge = bounding->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  // Set even when the edge has no wire, so a null return with found TRUE means a bounding edge
  // outside any wire. The callers need both values to tell this from an occurrence that was not
  // looked at.
  found = true;
  return edge->ReturnWire();
}

}  // namespace

KyrSubdBoolean KyrVqVertex::IsUsedBy(KyrVqWire* wire) {
  if (!wire) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    bool bounding = false;
    KyrVqWire* own = WireOfBounding(Occurrence(subdVertices_, i), bounding);
    if (bounding && own == wire) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// Looks for a counterexample: one edge in another wire gives FALSE. Edges without a wire do not
// count against it, and a vertex with no live bounding occurrence answers TRUE, so TRUE here does
// not imply that IsUsedBy is TRUE.
KyrSubdBoolean KyrVqVertex::OnlyUsedBy(KyrVqWire* wire) {
  if (!wire) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    bool bounding = false;
    KyrVqWire* own = WireOfBounding(Occurrence(subdVertices_, i), bounding);
    if (bounding && own && own != wire) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

namespace {

// TRUE when the edge has no binomial neighbour and exactly one monomial one: a free edge.
bool IsFreeEdge(KyrSubdEdge* edge) {
  KyrSubdArrayBoundingEdgeP around;
  KyrSubdArrayEdgeP binomials;
  KyrSubdArrayEdgeP monomials;
  edge->RetrieveBinomialAndMonomialEdges(&around, &binomials, &monomials, KyrSubdBooleanFalse,
                                         nullptr);
  return binomials.GetCount() == 0 && monomials.GetCount() == 1;
}

}  // namespace

// TRUE when one of the intersection vertices lies on a free edge, or on a model vertex that bounds
// one. The bounding occurrences of this vertex itself are not tested, so a vertex without
// intersection vertices answers FALSE.
KyrSubdBoolean KyrVqVertex::IsOnBoundaryShell() {
  KyrSubdArrayIntersectionVertexP ivs;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
    if (!iv) continue;
    // All intersection vertices are checked in this first pass, so a dead one raises even when an
    // earlier one would have answered TRUE.
    if (!KyrSubdOccurence::IsLive(iv)) KyrSubdBlockThrowInternalError();
    ivs.Add(iv);
  }
  for (int i = 0; i < ivs.GetCount(); ++i) {
    KyrSubdOccurence* support = ivs[i] ? ivs[i]->GetSupportOccurence() : nullptr;
    if (!KyrSubdOccurence::IsLive(support)) KyrSubdBlockThrowInternalError();
    switch (support->GetDimension()) {
      case 1:
        if (IsFreeEdge(support->CastToEdge())) return KyrSubdBooleanTrue;
        break;
      case 2:
        // A support of dimension 2 says nothing about a boundary, and the search goes on with the
        // next intersection vertex.
        break;
      case 0: {
        KyrVqCell* cell = support->GetClass();
        KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
        if (!vertex) KyrSubdBlockThrowInternalError();
        // One free edge among all those ending on the supporting vertex is enough, so its whole
        // list of occurrences is walked and not just the support found above.
        KyrSubdArrayMemVertexP& around = vertex->GetSubdVertices();
        for (int j = 0; j < around.GetCount(); ++j) {
          KyrSubdBoundingVertex* bounding = Occurrence(around, j)->CastToBoundingVertex();
          if (!bounding || !KyrSubdOccurence::IsLive(bounding)) continue;
          KyrSubdEdge* edge = bounding->GetEdge();
          if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
          if (IsFreeEdge(edge)) return KyrSubdBooleanTrue;
        }
        break;
      }
      default:
        KyrSubdBlockThrowInternalError();
    }
  }
  return KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrVqVertex::IsProjectionOfExtremityWire() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Projection_ProjExtremityWire");
  // This answer holds only if no projection record is met: TRUE below level 32000, FALSE from
  // 32000 on. The first record read sets it to FALSE, and from then on only a wire end found below
  // can make the result TRUE.
  KyrSubdBoolean answer = level < 32000 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdArrayProjectionDataP* records = nullptr;
    int side = 0;
    if (KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex()) {
      if (!KyrSubdOccurence::IsLive(iv)) KyrSubdBlockThrowInternalError();
      records = iv->GetProjectionSources();
    } else if (KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex()) {
      if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* edge = bounding->GetEdge();
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
      if (edge->IsIE() != KyrSubdBooleanTrue) continue;
      records = edge->GetProjectionSources();
      // Notes which end of the intersection edge this occurrence is: -1 for the start, 1 for the
      // end, 2 for neither. An intersection vertex keeps the initial 0, as it has no side.
      side = edge->GetStart() == bounding ? -1 : (edge->GetEnd() == bounding ? 1 : 2);
    } else {
      continue;
    }
    if (!records) continue;
    for (int r = 0; r < records->GetCount(); ++r) {
      KyrSubdProjectionData* record = (*records)[r];
      if (!record) KyrSubdBlockThrowInternalError();
      // Must come before the skip on the side codes: a record counts as met, and cancels the
      // level's default, even if it is then passed over.
      answer = KyrSubdBooleanFalse;
      KyrSubdEdge* confused =
          record->GetConfusedEdge() ? record->GetConfusedEdge()->CastToEdge() : nullptr;
      if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
      const int code = KyrVqVertexSubdWalk::SideCodeOf(confused);
      if (side == 2 || code == 2) continue;
      KyrSubdBoundingVertex* limits[2] = {nullptr, nullptr};
      if (code * side <= 0) limits[0] = confused->GetStart();
      if (code * side < 2) limits[1] = confused->GetEnd();
      for (KyrSubdBoundingVertex* limit : limits) {
        if (!limit) continue;
        KyrSubdIntersectionVertex* inter = limit->GetTwinInter();
        if (!inter) KyrSubdBlockThrowInternalError();
        KyrSubdOccurence* support = inter->GetSupportOccurence();
        if (!KyrSubdOccurence::IsLive(support)) KyrSubdBlockThrowInternalError();
        KyrSubdBoundingVertex* end = support->CastToBoundingVertex();
        // A limit resting on a bounding vertex with no next vertex around it settles the question.
        // The other limits and records are then not examined, so their checks do not run either.
        if (end && !end->GetNextAround()) return KyrSubdBooleanTrue;
      }
    }
  }
  return answer;
}

// A point at the vertex's centre, in the colour, kept by the display holder of slot 1; it is
// made while the platform sends the events of implicitly made objects.
void KyrVqVertex::Visu(int red, int green, int blue) {
  KyrOrxDebug::SetEventsOnImplicit(true);
  try {
    KyrGeoFactory* factory = ::GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
    KyrMathPoint center(0, 0, 0);
    EstimateCenter(center);
    KyrCartesianPoint* point = factory->CreateCartesianPoint(center);
    if (!point) KyrSubdBlockThrowInternalError();
    point->PutColor(red, green, blue);
    GetVisuGarbage(1)->Append(point);
  } catch (...) {
    // The events are switched off on the failing path as well before the exception goes on;
    // otherwise a failed display would leave them on for all later code.
    KyrOrxDebug::SetEventsOnImplicit(false);
    throw;
  }
  KyrOrxDebug::SetEventsOnImplicit(false);
}
