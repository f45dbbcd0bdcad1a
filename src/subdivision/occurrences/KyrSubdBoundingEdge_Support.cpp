#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kBadSide = 0x20006;

// The orientation against the edge domain negated, an unset one staying unset.
KyrSubdBoolean Negated(KyrSubdBoolean orientation) {
  if (orientation == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  if (orientation == KyrSubdBooleanFalse) return KyrSubdBooleanTrue;
  return orientation;
}

// The product of the orientations of `mine` and `theirs` in `curve`: 1 when they run the same way,
// -1 the other way, 0 when either is not one of its curves.
int RelativeSense(const KyrEdgeCurve* curve, const KyrCurve* mine, const KyrCurve* theirs) {
  return curve->GetOrientation(mine) * curve->GetOrientation(theirs);
}

// The twin bounding vertex that the twin data of `vertex` record, null without.
KyrSubdBoundingVertex* TwinVertexOf(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* data = vertex ? vertex->GetTwinData() : nullptr;
  return data ? data->GetTwin() : nullptr;
}

// The other extremity of the edge of `vertex`: its end for orientation 1, its start for -1.
KyrSubdBoundingVertex* OppositeVertexOf(KyrSubdBoundingVertex* vertex) {
  KyrSubdEdge* edge = vertex->GetEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  if (vertex->GetOriVsEdge() == KyrSubdBooleanTrue) return edge->GetEnd();
  if (vertex->GetOriVsEdge() == KyrSubdBooleanFalse) return edge->GetStart();
  KyrSubdBlockThrowInternalError();
}

// The extremity of `second` that stands for `vertex`, an extremity of `first` (both live edges
// of one class): the start when the orientation of `vertex` on `first` times the relative
// orientation of the two edges against the class is 1, the end when it is -1.
KyrSubdBoundingVertex* CorrespondingVertexOn(KyrSubdBoundingVertex* vertex, KyrSubdEdge* first,
                                             KyrSubdEdge* second) {
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(second) ||
      first->GetClass() != second->GetClass() || vertex->GetEdge() != first)
    KyrSubdBlockThrowInternalError();
  const int sense = vertex->GetOriVsEdge() * first->GetOriVsClass() * second->GetOriVsClass();
  if (sense == 1) return second->GetStart();
  if (sense == -1) return second->GetEnd();
  KyrSubdBlockThrowInternalError();
}

}  // namespace

void KyrSubdBoundingEdge::ChangeGeometricalSupport(KyrCurve* curve, KyrSubdBoolean allowReversal) {
  if (!curve) KyrSubdBlockThrowInternalError();
  KyrCurve* support = GetSupportCurve();
  if (curve == support) return;
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(nullptr);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  // A curve or support outside the edge curve has no sense against the other one.
  const int sense = RelativeSense(edgeCurve, support, curve);
  if (sense == 0) KyrSubdBlockThrowInternalError();
  if (sense == 1) {
    SetSupportCurve(curve);
    ResetBoundingBox();
    return;
  }
  if (allowReversal != KyrSubdBooleanTrue) return;
  SetSupportCurve(curve);
  ResetBoundingBox();
  SetOriVsClass(Negated(GetOriVsClass()));
  SetOriVsEdgeDomain(Negated(GetOriVsEdgeDomain()));
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  SetStart(nullptr);
  SetEnd(nullptr);
  LinkStart(end);
  LinkEnd(start);
}

void KyrSubdBoundingEdge::OptimizeGeometricalSupport(KyrSubdBoundingEdge* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  KyrPCurve* mine = nullptr;
  KyrPCurve* theirs = nullptr;
  if (FindPCurvesOnSameSurface(other, mine, theirs) != KyrSubdBooleanTrue) return;
  for (auto [edge, found] : {std::pair<KyrSubdBoundingEdge*, KyrPCurve*>{this, mine},
                             std::pair<KyrSubdBoundingEdge*, KyrPCurve*>{other, theirs}}) {
    if (!found) KyrSubdBlockThrowInternalError();
    KyrCurve* support = edge->GetSupportCurve();
    if (found == support) continue;
    KyrEdgeCurve* edgeCurve = edge->RetrieveEdgeCurve(nullptr);
    if (!edgeCurve) KyrSubdBlockThrowInternalError();
    if (RelativeSense(edgeCurve, support, found) != 1) continue;
    edge->SetSupportCurve(found);
    edge->ResetBoundingBox();
  }
}

void KyrSubdBoundingEdge::OptimizeGeometricalSupport(KyrSubdBoundingFace* face) {
  KyrVqEdge* cell = GetVqEdge();
  if (!cell || !face) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* edgeCurve = cell->GetCurve();
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  KyrPCurve* found = cell->GetGeometryOnSurface(face->RetrieveSurface());
  KyrCurve* support = GetSupportCurve();
  if (!found || found == support) return;
  if (RelativeSense(edgeCurve, support, found) != 1) return;
  SetSupportCurve(found);
  ResetBoundingBox();
}

// The edge stands in for `other`: same support and orientation, and extremities on the points
// of `other`'s, crossed when the confusion runs the other way. A confused edge must stand for
// `other`: be it, or be a confusion limit edge that `other` bounds (the edge laid onto the
// intersection edge of the limit edge it is confused with); its orientation against the class
// is its limit's, so the relative orientation read through it holds for `other` too.
void KyrSubdBoundingEdge::CopySupportLinks(KyrSubdEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  int relative = 1;
  if (KyrSubdEdge* confused = GetConfusedEdge()) {
    if (confused != other && confused->RetrieveIE() != other) KyrSubdBlockThrowInternalError();
    relative = RetrieveConfusionRelativeOri();
  }
  KyrSubdBoundingVertex* otherStart = other->GetStart();
  KyrSubdBoundingVertex* otherEnd = other->GetEnd();
  if (!IsLive(otherStart) || !IsLive(otherEnd)) KyrSubdBlockThrowInternalError();
  SetSupportCurve(other->RetrievePCurve());

  KyrSubdBoundingVertex* madeStart = nullptr;
  KyrSubdBoundingVertex* madeEnd = nullptr;
  try {
    SetOriVsClass(other->GetOriVsClass());
    if (relative != 1 && relative != -1) KyrSubdBlockThrowInternalError(kBadSide);
    KyrSubdBoundingVertex* fromStart = relative == 1 ? otherStart : otherEnd;
    KyrSubdBoundingVertex* fromEnd = relative == 1 ? otherEnd : otherStart;
    if (!GetStart() && !GetEnd()) {
      madeStart = new KyrSubdBoundingVertex(fromStart->RetrievePOEC());
      madeEnd = new KyrSubdBoundingVertex(fromEnd->RetrievePOEC());
      if (!madeStart || !madeEnd) KyrSubdBlockThrowInternalError();
      if (KyrVqVertex* cell = fromStart->GetVqVertex()) cell->LinkOccurence(madeStart);
      if (KyrVqVertex* cell = fromEnd->GetVqVertex()) cell->LinkOccurence(madeEnd);
      LinkStart(madeStart);
      LinkEnd(madeEnd);
    } else if (GetStart() && GetEnd()) {
      KyrSubdBoundingVertex* start = GetStart();
      KyrSubdBoundingVertex* end = GetEnd();
      start->SetSupportPoint(fromStart->RetrievePOEC());
      end->SetSupportPoint(fromEnd->RetrievePOEC());
      if (relative == -1) {
        SetStart(nullptr);
        SetEnd(nullptr);
        LinkStart(end);
        LinkEnd(start);
        ResetBoundingBox();
        if (ReturnEdgeDomain()) SetOriVsEdgeDomain(Negated(GetOriVsEdgeDomain()));
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } catch (const KyrError&) {
    for (KyrSubdBoundingVertex* made : {madeStart, madeEnd}) {
      if (!made) continue;
      made->Isolate();
      KyrSubdOccurence* dead = made;
      AddInGlobalGarbageCollectorOrDelete(dead);
    }
    throw;
  }
}

KyrSubdBoolean KyrSubdBoundingEdge::IsSimplifiableInFace(KyrVqShell* shell,
                                                         KyrSubdIntersectionEdge*& edge,
                                                         KyrSubdFace*& face, int& flag) {
  if (!shell || !GetVqEdge()) KyrSubdBlockThrowInternalError();
  edge = nullptr;
  face = nullptr;
  flag = -1;
  KyrSubdArrayIntersectionEdgeP onShell;
  GetVqEdge()->RetrieveIEsOnShell(shell, &onShell);
  if (onShell.GetCount() == 0) return KyrSubdBooleanFalse;
  for (int i = 0; i < onShell.GetCount(); ++i) {
    if (!onShell[i]) KyrSubdBlockThrowInternalError();
    if (onShell[i]->GetConfusedEdge()) return KyrSubdBooleanFalse;
  }
  KyrSubdIntersectionEdge* first = onShell[0];
  auto* container = dynamic_cast<KyrSubdFace*>(first->GetContainer());
  if (!container) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  first->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  edge = first;
  face = container;
  flag = end->IsCarriedByFace(dynamic_cast<KyrSubdBoundingFace*>(container)) == KyrSubdBooleanTrue
             ? 1
             : -1;
  return KyrSubdBooleanTrue;
}

KyrSubdBoolean KyrSubdBoundingEdge::IsSimplifiableOnBorder(KyrVqShell* shell,
                                                           KyrSubdIntersectionEdge*& edge,
                                                           KyrSubdBoundingEdge*& border,
                                                           int& flag) {
  if (!shell || !GetVqEdge()) KyrSubdBlockThrowInternalError();
  edge = nullptr;
  border = nullptr;
  flag = -1;
  KyrSubdArrayIntersectionEdgeP onShell;
  GetVqEdge()->RetrieveIEsOnShell(shell, &onShell);
  KyrSubdIntersectionEdge* confusedOne = nullptr;
  for (int i = 0; i < onShell.GetCount() && !confusedOne; ++i) {
    if (!onShell[i]) KyrSubdBlockThrowInternalError();
    if (onShell[i]->GetConfusedEdge()) confusedOne = onShell[i];
  }
  if (!confusedOne) return KyrSubdBooleanFalse;
  KyrSubdEdge* confused = confusedOne->GetConfusedEdge();
  KyrSubdOccurence* holder = confused->GetContainer();
  KyrSubdBoundingEdge* container = holder ? holder->CastToBoundingEdge() : nullptr;
  if (!container) KyrSubdBlockThrowInternalError();
  // The end of this edge is where the run would go on: its limits, mapped onto the border's
  // confused edge, tell whether it falls on a vertex of the shell.
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  edge = confusedOne;
  border = container;
  // The confused edge's extremity there is a confusion limit: the intersection vertex it
  // limits is the one it carries (an extremity of another kind carries it among its iso-dim
  // contents).
  KyrSubdBoundingVertex* corresponding = end->RetrieveCorrespondingVertexOnEdge(this, confused);
  KyrSubdConfusionLimitVertex* limit = corresponding ? corresponding->CastToCLV() : nullptr;
  KyrSubdIntersectionVertex* carried =
      limit ? limit->GetLimit()
      : corresponding && corresponding->GetIsoDimContentsCount() > 0
          ? (*corresponding->GetIsoDimContents())[0]->CastToIntersectionVertex()
          : nullptr;
  if (!carried) KyrSubdBlockThrowInternalError();
  const int dimension = carried->GetContainerDimension();
  if (dimension == 0)
    flag = 1;
  else if (dimension == 1)
    flag = -1;
  else
    KyrSubdBlockThrowInternalError();
  return KyrSubdBooleanTrue;
}

// Every occurrence e of the class loses the vertex between it and its neighbour n, and takes
// n's far vertex instead; the neighbours of the other occurrences die with their vertices.
KyrSubdBoolean KyrSubdBoundingEdge::SimplifyOn(KyrSubdBoundingEdge* other,
                                               KyrSubdBoundingVertex*& vertex) {
  if (!other || !vertex) KyrSubdBlockThrowInternalError();
  if (GetSupportCurve() != other->GetSupportCurve()) return KyrSubdBooleanFalse;
  if (EdgeFromWireIsConfused() != KyrSubdBooleanFalse ||
      other->EdgeFromWireIsConfused() != KyrSubdBooleanFalse)
    return KyrSubdBooleanFalse;
  KyrVqEdge* cell = GetVqEdge();
  if (!cell) KyrSubdBlockThrowInternalError();

  KyrSubdArrayMemEdgeP& occurrences = cell->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* e = occurrences[i];
    if (!e) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* onE = vertex;
    KyrSubdBoundingVertex* t = nullptr;
    if (e == this) {
      t = TwinVertexOf(vertex);
    } else {
      onE = CorrespondingVertexOn(vertex, this, e);
      if (!onE) KyrSubdBlockThrowInternalError();
      if (e->IsCE() == KyrSubdBooleanTrue) {
        // On a confused edge the vertex is a confusion limit: the next confused edge starts at
        // the limit its intersection vertex holds at the opposite corner, and that intersection
        // vertex goes with the merge.
        KyrSubdConfusionLimitVertex* limit = onE->CastToCLV();
        KyrSubdIntersectionVertex* limited = limit ? limit->GetLimit() : nullptr;
        if (!IsLive(limited)) KyrSubdBlockThrowInternalError();
        t = limited->GetSetConfusionLimit(
            KyrSubdLimitSideReverse(limited->FindConfusionLimitCorner(limit)));
        if (!t) KyrSubdBlockThrowInternalError();
        limited->Isolate();
        KyrSubdOccurence* gone = limited;
        AddInGlobalGarbageCollectorOrDelete(gone);
      } else if (e->IsIE() == KyrSubdBooleanTrue) {
        t = TwinVertexOf(onE);
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
    if (!t) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* n = e == this ? static_cast<KyrSubdEdge*>(other) : t->GetEdge();
    KyrSubdBoundingVertex* far = OppositeVertexOf(t);
    if (!far || !n || e->GetSupportCurve() != n->GetSupportCurve())
      KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean where = onE->GetOriVsEdge();
    if (where != KyrSubdBooleanTrue && where != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError();
    if (e != this) {
      onE->Isolate();
      KyrSubdOccurence* dead = onE;
      AddInGlobalGarbageCollectorOrDelete(dead);
    }
    const KyrSubdBoolean farSide = far->GetOriVsEdge();
    far->SetEdge(nullptr);
    if (farSide == KyrSubdBooleanTrue)
      n->SetStart(nullptr);
    else if (farSide == KyrSubdBooleanFalse)
      n->SetEnd(nullptr);
    else
      KyrSubdBlockThrowInternalError();
    if (where == KyrSubdBooleanTrue)
      e->LinkStart(far);
    else
      e->LinkEnd(far);
    e->ResetBoundingBox();
    if (e != this) {
      n->Isolate();
      KyrSubdOccurence* dead = n;
      AddInGlobalGarbageCollectorOrDelete(dead);
    }
  }
  // The class keeps references to the vertices of its occurrences, which the merge changed.
  cell->UpdateRefToVertices(this);
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  AddInGlobalGarbageCollectorOrDelete(dead);
  vertex = nullptr;
  return KyrSubdBooleanTrue;
}
