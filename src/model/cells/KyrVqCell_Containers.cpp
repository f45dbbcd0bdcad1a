// The containers of the engine occurrences of a model edge or vertex (the cells a cutting lies
// in), and the intersection edges a model edge is given.

#include "KyrEdgeCurve.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCutting.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVolume.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqSubdTools.h"
#include "KyrVqVertex.h"

namespace {
// Hands the occurrences whose lying-on data has gone to the garbage collector.
void Collect(KyrSubdArrayOccurenceP& lost) {
  for (int i = 0; i < lost.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = lost[i];
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

// Runs `visit` on every engine edge of `edges` that still stands; those whose cell flag says
// they have gone are collected once the walk is over. A null entry is an internal error.
template <typename Edges, typename Visit>
void ForEachStandingOccurrence(Edges& edges, Visit visit) {
  // Collection waits until the loop has ended, so that whatever it does to the edge list cannot
  // shift the positions still to be visited.
  KyrSubdArrayOccurenceP lost;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* occurrence = edges[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (KyrSubdOccurenceTestCellFlag(occurrence) != 0) {
      lost.Add(occurrence);
      continue;
    }
    visit(occurrence);
  }
  Collect(lost);
}
}  // namespace

// Collects the containers of the standing engine edges, each one once. With flag 0 the container
// face goes in ahead of the container itself; when both are the same object, FindOrAdd keeps a
// single entry.
void KyrVqEdge::RetrieveContainers(KyrSubdArrayOccurenceP* containers, int flag) {
  if (!containers) KyrSubdBlockThrowInternalError(0x2000d);
  ForEachStandingOccurrence(subdEdges_, [&](KyrSubdEdge* occurrence) {
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) return;
    if (flag == 0) {
      if (KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr))
        containers->FindOrAdd(face);
    }
    containers->FindOrAdd(container);
  });
}

void KyrVqEdge::RetrieveContainerFaces(KyrSubdArrayFaceP* faces) {
  if (!faces) KyrSubdBlockThrowInternalError(0x2000d);
  ForEachStandingOccurrence(subdEdges_, [&](KyrSubdEdge* occurrence) {
    if (KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr)) faces->FindOrAdd(face);
  });
}

// A vertex needs its own walk because its test is narrower than that for edges. An occurrence
// without a container is skipped before its flag is looked at, and one is collected as lost only
// if it is marked as lying on something and its cell flag is set. The flag parameter plays no part
// here.
void KyrVqVertex::RetrieveContainers(KyrSubdArrayOccurenceP* containers, int) {
  if (!containers) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP lost;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) continue;
    if (occurrence->IsLyingOn() == KyrSubdBooleanTrue &&
        KyrSubdOccurenceTestCellFlag(occurrence) != 0) {
      lost.Add(occurrence);
      continue;
    }
    containers->FindOrAdd(container);
  }
  Collect(lost);
}

// ---- Intersection edges of a model edge ------------------------------------------------------

void KyrVqEdge::CalculateOriVsClass(KyrCurve* curve, KyrSubdBoolean& orientation) const {
  KyrEdgeCurve* edgeCurve = GetCurve();
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  // Only the senses 1 and -1 have a meaning for the caller; anything else is an internal error, so
  // orientation is never left undecided on return.
  const short sense = edgeCurve->GetOrientation(curve);
  if (sense == 1)
    orientation = KyrSubdBooleanTrue;
  else if (sense == -1)
    orientation = KyrSubdBooleanFalse;
  else
    KyrSubdBlockThrowInternalError(0x20006);
}

void KyrVqEdge::GetOrientedPoecsAndVertices(KyrSubdBoolean direction,
                                            KyrPointOnEdgeCurve* points[2],
                                            KyrVqVertex* vertices[2]) const {
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrVqVertex* first = nullptr;
  KyrVqVertex* last = nullptr;
  GetVerticesImpl(&first, &last);
  // The direction is a sense on the edge curve: the edge's own ends come in that order when the
  // edge runs along the curve that way.
  short orientation = 0;
  GetCurve(&orientation);
  // The orientation starts at 0, so an edge curve that gives no sense is caught here together with
  // an undecided direction.
  if ((direction != KyrSubdBooleanTrue && direction != KyrSubdBooleanFalse) ||
      (orientation != 1 && orientation != -1))
    KyrSubdBlockThrowInternalError(0x20006);
  // The comparison is numeric, so KyrSubdBooleanTrue and KyrSubdBooleanFalse must keep the same
  // values as the senses 1 and -1. For direction true on an edge of orientation -1, forward is
  // false: points[0] is the edge's end and vertices[0] its last vertex. Points and vertices are
  // swapped together so that each pair stays matched.
  const bool forward = static_cast<int>(direction) == orientation;
  points[0] = forward ? start : end;
  points[1] = forward ? end : start;
  vertices[0] = forward ? first : last;
  vertices[1] = forward ? last : first;
}

// Builds an engine edge on the given curve and ties it into the model: the edge is linked to this
// model edge, and its two ends to the model vertices. The face is optional, and without one the
// new edge gets no container.
KyrSubdIntersectionEdge* KyrVqEdge::CreateIntersectionEdge(KyrSubdFace* face, KyrCurve* curve,
                                                           KyrSubdBoolean orientation, int order,
                                                           int s1, int s2, int s3, int s4) {
  // An orientation of 0 means that the caller has not decided it, so it is worked out from the
  // curve. This has to come before the ends are fetched, as their order depends on it.
  if (orientation == 0) CalculateOriVsClass(curve, orientation);
  KyrPointOnEdgeCurve* points[2];
  KyrVqVertex* vertices[2];
  GetOrientedPoecsAndVertices(orientation, points, vertices);
  auto* edge = new KyrSubdIntersectionEdge(curve, points[0], points[1]);
  edge->SetOriVsClass(orientation);
  edge->SetPositions(s1, s2, s3, s4);
  LinkOccurence(edge);
  if (!vertices[0] || !vertices[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The new edge's start was built from points[0], so it must be linked to vertices[0], and its
  // end to vertices[1]. Crossing them would tie the ends to the wrong model vertices.
  vertices[0]->LinkOccurence(edge->GetStart());
  vertices[1]->LinkOccurence(edge->GetEnd());
  // The container and the lying-on mark are set together, since the retrieval methods of this file
  // look at occurrences through their containers.
  if (face) {
    edge->SetContainerAndDimension(face, 1);
    edge->SetLyingOn(KyrSubdBooleanTrue);
  }
  // The sentinel value leaves the edge's own initial order untouched.
  if (order != KyrSubdIntersectionEdge::kOrderUnset) edge->SetInitialOrder(order);
  return edge;
}

// ---- The cell's rows on occurrences and containers ---------------------------------------------

void KyrVqCell::RetrieveContainers(KyrSubdArrayOccurenceP*, int) {
  // This is the answer for a cell class without its own version; edges and vertices override it.
  KyrSubdBlockThrowInternalError(0x20002);
}

KyrSubdBoolean KyrVqCell::HasContainer(KyrVqCell*) { return KyrSubdBooleanFalse; }

// Appends the occurrences as they stand, without testing for null, for duplicates or for the cell
// flag, so the caller's list keeps what it already held.
bool KyrVqEdge::GetOccurences(KyrSubdArrayOccurenceP& occurrences) {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) occurrences.Add(subdEdges_[i]);
  return true;
}

bool KyrVqVertex::GetOccurences(KyrSubdArrayOccurenceP& occurrences) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) occurrences.Add(subdVertices_[i]);
  return true;
}

// Faces and volumes answer false and leave the list untouched, which tells the caller that they
// have no occurrences to give.
bool KyrVqFace::GetOccurences(KyrSubdArrayOccurenceP&) { return false; }

bool KyrVqVolume::GetOccurences(KyrSubdArrayOccurenceP&) { return false; }

KyrSubdOccurence* KyrVqFace::RetrieveContainer(KyrVqCell*, int*, KyrSubdArrayVqCellP*) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
}

KyrSubdOccurence* KyrVqVolume::RetrieveContainer(KyrVqCell*, int*, KyrSubdArrayVqCellP*) {
  KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
}

// The first occurrence in a container gives the answer; every further one counts, so that a
// caller asking with a count learns that the answer is not unique.
KyrSubdOccurence* KyrVqEdge::RetrieveContainer(KyrVqCell* cell, int* count,
                                               KyrSubdArrayVqCellP* exclusions) {
  // The exclusions name cells whose containers are already being looked for, as the vertex version
  // shows by adding itself before passing its list on. Finding this edge there means that the
  // search has come back to itself.
  if (exclusions && exclusions->Find(this) >= 0) KyrSubdBlockThrowInternalError();
  if (count) *count = 0;
  KyrSubdOccurence* result = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* occurrence = subdEdges_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) continue;
    KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr);
    // An occurrence with a container must also have a live container face. If not, the whole
    // search ends with a null report, even when an earlier occurrence had given a result.
    if (!KyrSubdOccurence::IsLive(face)) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    // The filter compares the model class of the face, while the value kept is the container. A
    // null cell accepts every container.
    if (cell && face->GetClass() != cell) continue;
    if (!result) {
      result = container;
      continue;
    }
    // A caller who passes no count cannot be told of a second match, so this is an internal error.
    if (!count) KyrSubdBlockThrowInternalError();
    ++*count;
  }
  if (count && *count > 1) return nullptr;
  return result;
}

namespace {
// The face that tells whether the intersection vertex on `carrier` concerns `cell`: the
// carrier's bounding face, else its container face, else the container face of the first
// engine edge of the carrier's model edge that lies in a face of `cell`. Null after a null
// report when the carrier's model edge is missing.
KyrSubdOccurence* FaceOfCarrier(KyrSubdEdge* carrier, KyrVqCell* cell, bool& stop) {
  stop = false;
  // These two faces are returned whatever their class; it is the caller who compares them with the
  // cell. Only the search through the model edge below checks the class itself.
  if (KyrSubdOccurence* face = carrier->RetrieveFace()) return face;
  if (KyrSubdOccurence* face = carrier->RetrieveContainerFace(nullptr)) return face;
  auto* edge = dynamic_cast<KyrVqEdge*>(carrier->GetClass());
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    stop = true;
    return nullptr;
  }
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) continue;
    KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr);
    if (!face) continue;
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    if (face->GetClass() == cell) return face;
  }
  // Reaching this point is an internal error, so the function returns null only together with stop
  // set to true.
  KyrSubdBlockThrowInternalError();
}
}  // namespace

KyrSubdOccurence* KyrVqVertex::RetrieveContainer(KyrVqCell* cell, int* count,
                                                 KyrSubdArrayVqCellP* exclusions) {
  if (exclusions && exclusions->Find(this) >= 0) KyrSubdBlockThrowInternalError();
  // The exclusions are copied so that this vertex can be added for the nested search without
  // changing the caller's list.
  KyrSubdArrayVqCellP working;
  if (exclusions)
    for (int i = 0; i < exclusions->GetCount(); ++i) working.Add((*exclusions)[i]);
  working.Add(this);
  int found = 0;
  KyrSubdOccurence* result = nullptr;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) continue;
    // The container dimension chooses the treatment: 0 and 1 go through the edge that carries an
    // intersection vertex, and 2 takes the container directly. Occurrences with any other value
    // are passed over.
    const int gap = occurrence->GetContainerDimension();
    if (gap == 0 || gap == 1) {
      KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex();
      KyrSubdEdge* carrier = iv ? iv->GetCarrier() : nullptr;
      // An occurrence that is no intersection vertex leaves the carrier null and ends the search
      // here, as a carrier that is no longer live does. The count then holds what was found so
      // far.
      if (!KyrSubdOccurence::IsLive(carrier)) {
        KyrOrxnull(__FILE__, __LINE__);
        if (count) *count = found;
        return nullptr;
      }
      // A carrier that belongs to the cell itself is accepted at once. Otherwise the face found
      // for the carrier must belong to the cell, or the occurrence is skipped.
      if (cell && carrier->GetClass() != cell) {
        bool stop = false;
        KyrSubdOccurence* face = FaceOfCarrier(carrier, cell, stop);
        if (stop) {
          if (count) *count = found;
          return nullptr;
        }
        if (!face || face->GetClass() != cell) continue;
      }
      // Merges candidates so that one cutting seen several times is not counted again. A container
      // of the same class as the result changes nothing, and a container of this vertex's own
      // class gives way to any other. If the first container belongs to this vertex and the second
      // to an edge, the edge's container replaces it and found stays 1. Two different foreign
      // classes are settled by KyrSubdCuttingHigherCutting, which can also change found.
      if (!result) {
        result = container;
        ++found;
      } else if (result->GetClass() == container->GetClass()) {
      } else if (result->GetClass() == this) {
        result = container;
      } else if (container->GetClass() != this) {
        result = KyrSubdCuttingHigherCutting(result, container, cell, &found, &working);
      }
    } else if (gap == 2) {
      if (cell && container->GetClass() != cell) continue;
      // A container of dimension 2 is not merged with an earlier one: a live result already held
      // at this point is an internal error.
      if (KyrSubdOccurence::IsLive(result)) KyrSubdBlockThrowInternalError();
      result = container;
      ++found;
    }
  }
  if (count) {
    *count = found;
    // More than one container means that there is no unique answer, so a caller with a count gets
    // null and the number. Without a count the result is returned as it stands.
    if (found > 1) return nullptr;
  }
  return result;
}
