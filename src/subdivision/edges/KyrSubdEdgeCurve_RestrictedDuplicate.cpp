// The intersection-edge image of the part of an edge curve between two intersection vertices:
// the closing edge that a missing intersection takes along a free edge.

#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The sign field of a vertex that stands for a duplicated extremity: its low and high bits set,
// its middle bit clear.
constexpr int kDuplicatedPattern = 5;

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

KyrSubdIntersectionEdge* KyrSubdEdgeCurve::RelimitedDuplicate(KyrPointOnEdgeCurve* first,
                                                              KyrPointOnEdgeCurve* second,
                                                              KyrCurve* curve) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrSubdVertex* start = GetStart();
  KyrSubdVertex* end = GetEnd();
  if (!body || !configuration || !IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrCurve* support = RetrieveCurve();
  KyrCrvParam firstParam, secondParam;
  if (!curve || curve != support || !first->GetParam(support, firstParam) ||
      !second->GetParam(support, secondParam))
    KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory->GetResolution();
  // Confused within the resolution, measured along the support.
  auto confused = [&](KyrPoint* a, KyrPoint* b) {
    KyrConfusionPtOnCrvPtOnCrv* test =
        KyrCreateConfusion(factory, configuration, a, b, support, resolution, 1);
    const bool answer = test->GetConfusion();
    test->Remove();
    return answer;
  };
  if (confused(first, second)) KyrSubdBlockThrowInternalError();
  if (firstParam.GetParam() >= secondParam.GetParam()) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* startPoint = start->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = end->RetrievePOEC();
  if (!startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  // An end confused with an extremity of the edge is that extremity.
  if (confused(first, startPoint)) first = startPoint;
  if (confused(second, endPoint)) second = endPoint;
  KyrPCurve* onSurface = dynamic_cast<KyrPCurve*>(support);

  KyrSubdIntersectionEdge* image = nullptr;
  KyrSubdConfusedEdge* limits = nullptr;
  KyrSubdIntersectionVertex* w1 = nullptr;
  KyrSubdIntersectionVertex* w2 = nullptr;
  try {
    image = new KyrSubdIntersectionEdge(support, first, second);
    limits = new KyrSubdConfusedEdge();
    w1 = new KyrSubdIntersectionVertex();
    w2 = new KyrSubdIntersectionVertex();
    if (!IsLive(image) || !IsLive(limits)) KyrSubdBlockThrowInternalError();

    // The new model cells: two vertices on the ends' points, an edge on this edge's curve.
    KyrVqVertex* models[2] = {body->CreateVertexInContainer(), body->CreateVertexInContainer()};
    KyrVqEdge* model = body->CreateEdgeInContainer();
    KyrMacroPoint* macros[2] = {factory->CreateMacroPoint(), factory->CreateMacroPoint()};
    if (!models[0] || !models[1] || !model || !macros[0] || !macros[1])
      KyrSubdBlockThrowInternalError();
    macros[0]->AddPoint(first);
    macros[1]->AddPoint(second);
    models[0]->SetPoint(macros[0], 1);
    models[1]->SetPoint(macros[1], 1);
    short orientation = 1;
    KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(&orientation);
    model->SetGeometry(edgeCurve, orientation);
    model->LinkOccurence(image);
    image->SetOriVsClass(GetOriVsClass());
    image->SetTopoStatus(5, 1, 5);
    image->SetPositions(4, 4, 4, 4);

    // The vertices inside this edge (location 9), of the duplicated pattern, located on it.
    w1->SetCuttingData(first, onSurface, 5, 9, KyrSubdBooleanFalse);
    w2->SetCuttingData(second, onSurface, 5, 9, KyrSubdBooleanFalse);
    for (KyrSubdIntersectionVertex* w : {w1, w2}) {
      w->SetSign(kDuplicatedPattern);
      w->SetPositions(4, 4, 4, 4);
      w->SetCuttingKindOnEdge(1, 1, startPoint, endPoint);
      w->LinkOnEdgeByKind(this);
    }
    limits->CreateLimitVertices(support, w1, w2, KyrSubdBooleanTrue);
    if (!IsLive(limits->GetStart()) || !IsLive(limits->GetEnd())) KyrSubdBlockThrowInternalError();
    limits->GetStart()->SetSupportPoint(first);
    limits->GetEnd()->SetSupportPoint(second);
    image->LinkConfusedEdge(limits, KyrSubdBooleanTrue);
    LinkIsoDimContent(limits, 0);

    if (!IsLive(image->GetStart()) || !IsLive(image->GetEnd())) KyrSubdBlockThrowInternalError();
    models[0]->LinkOccurence(w1);
    models[1]->LinkOccurence(w2);
    models[0]->LinkOccurence(image->GetStart());
    models[1]->LinkOccurence(image->GetEnd());
    model->UpdateRefToVertices(image);
  } catch (KyrError&) {
    for (KyrSubdOccurence* made :
         {static_cast<KyrSubdOccurence*>(w1), static_cast<KyrSubdOccurence*>(w2),
          static_cast<KyrSubdOccurence*>(limits), static_cast<KyrSubdOccurence*>(image)})
      Collect(made);
    throw;
  }
  return image;
}
