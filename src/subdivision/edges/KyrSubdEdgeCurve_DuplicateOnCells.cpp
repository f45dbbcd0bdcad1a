// The image of a whole edge curve on new model cells: when an edge lies on the support surface
// of a face of the other operand, the engine gives it a new model edge carried by an
// intersection edge, whose inter lies on the edge itself through a confused edge.

#include <initializer_list>

#include "KyrError.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr int kUnset = 4;

void Collect(KyrSubdOccurence* made) {
  if (!made) return;
  made->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

// A new intersection edge on `support` between `start` and `end`, its sides not yet known.
KyrSubdIntersectionEdge* NewIntersectionEdge(KyrCurve* support, KyrPointOnEdgeCurve* start,
                                             KyrPointOnEdgeCurve* end) {
  auto* made = new KyrSubdIntersectionEdge(support, start, end);
  made->SetPositions(kUnset, kUnset, kUnset, kUnset);
  made->SetTopoStatus(5, 1, 5);
  return made;
}

}  // namespace

KyrSubdIntersectionEdge* KyrSubdEdgeCurve::Duplicate(KyrVqEdge* edge, KyrVqVertex* start,
                                                     KyrVqVertex* end) {
  if (!edge || !start || !end) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCurve* support = RetrieveCurve();
  KyrSubdVertex* first = GetStart();
  KyrSubdVertex* last = GetEnd();
  KyrPointOnEdgeCurve* s = IsLive(first) ? first->RetrievePOEC() : nullptr;
  KyrPointOnEdgeCurve* t = IsLive(last) ? last->RetrievePOEC() : nullptr;
  if (!support || !s || !t) KyrSubdBlockThrowInternalError(0x2000d);
  KyrPCurve* onSurface = dynamic_cast<KyrPCurve*>(support);
  // The snap onto an extremity measures on the vertex's p-curve; an edge in space has none.
  const int mode = onSurface ? 1 : -1;

  KyrSubdIntersectionEdge* image = nullptr;
  KyrSubdIntersectionEdge* inter = nullptr;
  KyrSubdConfusedEdge* confused = nullptr;
  KyrSubdIntersectionVertex* w1 = nullptr;
  KyrSubdIntersectionVertex* w2 = nullptr;
  try {
    // Both intersection edges run as this edge does, from its start point to its end point. A
    // new model edge takes this edge's curve with its orientation, so the image runs with it;
    // on this edge's own model edge the image runs as this edge does against it.
    image = NewIntersectionEdge(support, s, t);
    inter = NewIntersectionEdge(support, s, t);
    edge->LinkOccurence(image);
    image->SetOriVsClass(edge == GetVqEdge() ? GetOriVsClass() : KyrSubdBooleanTrue);
    image->LinkInter(inter, KyrSubdBooleanTrue);

    confused = new KyrSubdConfusedEdge;
    w1 = new KyrSubdIntersectionVertex;
    w2 = new KyrSubdIntersectionVertex;
    confused->CreateLimitVertices(support, w1, w2, KyrSubdBooleanTrue);
    KyrSubdBoundingVertex* startLimit = confused->GetStart();
    KyrSubdBoundingVertex* endLimit = confused->GetEnd();
    if (!IsLive(startLimit) || !IsLive(endLimit)) KyrSubdBlockThrowInternalError(0x2000d);
    w1->SetCuttingData(s, onSurface, 5, 9, KyrSubdBooleanFalse);
    w2->SetCuttingData(t, onSurface, 5, 9, KyrSubdBooleanFalse);
    startLimit->SetSupportPoint(s);
    endLimit->SetSupportPoint(t);
    for (KyrSubdIntersectionVertex* w : {w1, w2}) {
      w->SetPositions(kUnset, kUnset, kUnset, kUnset);
      w->SetPositionMerge(KyrSubdBooleanFalse);
      w->SetCuttingKindOnEdge(mode, mode, s, t);
      w->LinkOnEdgeByKind(this);
    }

    LinkIsoDimContent(confused, 0);
    inter->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
    inter->SetContainerDimension(0);

    // Each new model vertex stands for one end of the image, of the confused edge and of its
    // limit vertex.
    if (!IsLive(image->GetStart()) || !IsLive(image->GetEnd()) || !IsLive(inter->GetStart()) ||
        !IsLive(inter->GetEnd()))
      KyrSubdBlockThrowInternalError(0x2000d);
    start->LinkOccurence(image->GetStart());
    end->LinkOccurence(image->GetEnd());
    start->LinkOccurence(w1);
    end->LinkOccurence(w2);
    start->LinkOccurence(inter->GetStart());
    end->LinkOccurence(inter->GetEnd());
  } catch (KyrError&) {
    for (KyrSubdOccurence* made :
         std::initializer_list<KyrSubdOccurence*>{w1, w2, confused, inter, image})
      Collect(made);
    throw;
  }
  return image;
}
