// The two sides of a cutting edge of a confused face: the region where two faces coincide is
// bounded by confusion limit edges, so a cutting that crosses it is replaced by two such limits.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrPCurve.h"
#include "KyrVqVertex.h"

void KyrSubdConfusedFace::CreateTwinEdges(KyrSubdEdge* edge, KyrSubdEdge*& first,
                                          KyrSubdEdge*& second) {
  first = nullptr;
  second = nullptr;
  auto* inter = dynamic_cast<KyrSubdIntersectionEdge*>(edge);
  if (!inter || !IsLive(inter)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = inter->GetStart();
  KyrSubdBoundingVertex* end = inter->GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* startModel = start->GetVqVertex();
  KyrVqVertex* endModel = end->GetVqVertex();
  if (!startModel || !endModel) KyrSubdBlockThrowInternalError();
  KyrCurve* curve = inter->RetrievePCurve();
  KyrPointOnEdgeCurve* startPoint = start->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = end->RetrievePOEC();
  const KyrSubdBoolean orientation = inter->GetOriVsClass();
  if (orientation == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError();
  if (inter->GetContainer() != this) KyrSubdBlockThrowInternalError();
  // The partner's side of each limit follows this face's orientation against its partner,
  // which must be known before anything changes.
  const KyrSubdBoolean relative = GetOriVsConfusedFace();
  if (relative != KyrSubdBooleanTrue && relative != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();

  // The former limits leave the edge; those that no loop holds die.
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitEdge* limit = inter->GetConfusionLimit(corner);
    if (!limit) continue;
    const bool inLoop = limit->RetrieveLoop() != nullptr;
    inter->DetachConfusionLimit(corner);
    if (inLoop) continue;
    limit->Isolate();
    KyrSubdOccurence* collected = limit;
    AddInGlobalGarbageCollectorOrDelete(collected);
  }
  if (KyrSubdIntersectionEdge* partner = inter->GetInter()) {
    if (partner->GetInter() == inter) partner->SetInter(nullptr);
    inter->SetInter(nullptr);
  }

  // One limit on each side. Both lie on the edge's own curve between its own points, so both
  // run like the edge: each is attached with the relative orientation 1 and keeps the edge's
  // orientation against the class (the graph's cutting bars take the first forward and the
  // second backward). The face's orientation against its partner picks the partner's side of
  // each: the first on the left with it, the second on the right with the opposite one.
  const int opposite = -relative;
  auto* left = new KyrSubdConfusionLimitEdge(curve, startPoint, endPoint);
  auto* right = new KyrSubdConfusionLimitEdge(curve, startPoint, endPoint);
  if (!IsLive(left) || !IsLive(right)) KyrSubdBlockThrowInternalError();
  for (KyrSubdConfusionLimitEdge* limit : {left, right}) {
    limit->SetOriVsClass(orientation);
    startModel->LinkOccurence(limit->GetStart());
    endModel->LinkOccurence(limit->GetEnd());
  }
  inter->AttachLeftConfusionLimit(left, relative, KyrSubdBooleanTrue);
  inter->AttachRightConfusionLimit(right, opposite, KyrSubdBooleanTrue);

  // The edge now belongs to the face that holds this confused face, or to no face; without a
  // face, an edge that a confused edge stands for is held by it again (container dimension 0),
  // as when it was made.
  UnlinkLowerDimContent(inter, 0);
  if (_Container)
    _Container->LinkLowerDimContent(inter, 0);
  else if (inter->GetConfusedEdge())
    inter->SetContainerDimension(0);
  first = left;
  second = right;
}
