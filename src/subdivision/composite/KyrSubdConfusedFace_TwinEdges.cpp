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

  // One limit on each side, both oriented like the edge against its class.
  const KyrSubdBoolean relative = GetOriVsConfusedFace();
  const KyrSubdBoolean opposite =
      relative == KyrSubdBooleanUnset ? KyrSubdBooleanUnset
                                      : static_cast<KyrSubdBoolean>(-relative);
  auto* left = new KyrSubdConfusionLimitEdge(curve, startPoint, endPoint);
  auto* right = new KyrSubdConfusionLimitEdge(curve, startPoint, endPoint);
  if (!IsLive(left) || !IsLive(right)) KyrSubdBlockThrowInternalError();
  for (KyrSubdConfusionLimitEdge* limit : {left, right}) {
    limit->SetOriVsClass(orientation);
    startModel->LinkOccurence(limit->GetStart());
    endModel->LinkOccurence(limit->GetEnd());
  }
  inter->AttachLeftConfusionLimit(left, 1, relative);
  inter->AttachRightConfusionLimit(right, 1, opposite);

  // The edge now belongs to the face that holds this confused face, or to no face.
  UnlinkLowerDimContent(inter, 0);
  if (_Container) _Container->LinkLowerDimContent(inter, 0);
  first = left;
  second = right;
}
