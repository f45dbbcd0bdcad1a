// The intersection-edge image of the part of an edge curve between two intersection vertices:
// the closing edge that a missing intersection takes along a free edge.

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// Orders the corner limits of `vertex` for the side `material` of the edge curve; the corner
// the new limit will take must then be free.
void FreeCorner(KyrSubdIntersectionVertex* vertex, int material, int corner) {
  if (KyrSubdVertexHasConfusionLimit(vertex) != KyrSubdBooleanTrue) return;
  vertex->ReorderConfusionLimits(material, 1);
  if (KyrSubdOccurence::IsLive(vertex->GetSetConfusionLimit(corner)))
    KyrSubdBlockThrowInternalError();
}

void Collect(KyrSubdOccurence* made) {
  if (!made) return;
  made->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

}  // namespace

KyrSubdIntersectionEdge* KyrSubdEdgeCurve::RestrictedDuplicate(KyrSubdIntersectionVertex* first,
                                                               KyrSubdIntersectionVertex* second) {
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  KyrCurve* support = RetrieveCurve();
  KyrPointOnEdgeCurve* firstPoint = first->RetrievePOECOnEdge(this, 1);
  KyrPointOnEdgeCurve* secondPoint = second->RetrievePOECOnEdge(this, 1);

  KyrSubdIntersectionEdge* image = nullptr;
  KyrSubdConfusedEdge* confused = nullptr;
  try {
    image = new KyrSubdIntersectionEdge(support, firstPoint, secondPoint);
    confused = new KyrSubdConfusedEdge();
    if (!IsLive(image) || !IsLive(confused)) KyrSubdBlockThrowInternalError();

    KyrVqEdge* model = body->CreateEdgeInContainer();
    if (!model) KyrSubdBlockThrowInternalError();
    short orientation = 1;
    KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(&orientation);
    model->SetGeometry(edgeCurve, orientation);
    model->LinkOccurence(image);
    image->SetOriVsClass(GetOriVsClass());
    image->SetTopoStatus(5, 1, 5);
    image->SetPositions(4, 4, 4, 4);

    const int material = RetrieveOriVsMaterial();
    FreeCorner(first, material, 0);
    FreeCorner(second, material, 3);
    confused->CreateLimitVertices(support, first, second, KyrSubdBooleanTrue);
    first->ReorderConfusionLimits(material, 1);
    second->ReorderConfusionLimits(material, 1);
    if (!IsLive(confused->GetStart()) || !IsLive(confused->GetEnd()))
      KyrSubdBlockThrowInternalError();
    confused->GetStart()->SetSupportPoint(firstPoint);
    confused->GetEnd()->SetSupportPoint(secondPoint);

    // A new edge has no flattened confused edge: confusing it with the new one is all.
    image->LinkConfusedEdge(confused, KyrSubdBooleanTrue);
    LinkIsoDimContent(confused, 0);
    KyrVqVertex* firstModel = first->GetVqVertex();
    KyrVqVertex* secondModel = second->GetVqVertex();
    if (!firstModel || !secondModel) KyrSubdBlockThrowInternalError();
    firstModel->LinkOccurence(confused->GetStart());
    secondModel->LinkOccurence(confused->GetEnd());
    // The image's own ends stand on the same model vertices, which bound the new model edge: its
    // users read them there.
    if (!IsLive(image->GetStart()) || !IsLive(image->GetEnd())) KyrSubdBlockThrowInternalError();
    firstModel->LinkOccurence(image->GetStart());
    secondModel->LinkOccurence(image->GetEnd());
    model->UpdateRefToVertices(image);
  } catch (KyrError&) {
    Collect(image);
    Collect(confused);
    throw;
  }
  return image;
}

KyrSubdIntersectionEdge* KyrSubdEdgeCurve::RelimitedDuplicate(KyrPointOnEdgeCurve*,
                                                              KyrPointOnEdgeCurve*, KyrCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::RelimitedDuplicate");
}
