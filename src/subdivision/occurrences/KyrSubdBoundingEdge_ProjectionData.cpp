// The projection data of a bounding edge that projects onto one point: a confused edge along
// the edge (over given limits, or the whole edge) whose projection result is an intersection
// vertex, with a model edge and model vertices of its own in the session's container body.

#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KyrSubdConfusedEdge* KyrSubdBoundingEdge::CreateDegenerateProjectionResultData(
    KyrSubdIntersectionVertex* vertex, const KyrMathDirection* direction, KyrCrvLimits* limits) {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!vertex || !factory || !body || !start || !end) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* startPoint = start->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = end->RetrievePOEC();
  short orientation = 0;
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(&orientation);
  KyrCurve* support = GetSupportCurve();
  if (!edgeCurve || !support) KyrSubdBlockThrowInternalError();

  // The ends of the datum: the points of the edge curve at the limits, else the extremities'.
  KyrPointOnEdgeCurve* first = startPoint;
  KyrPointOnEdgeCurve* second = endPoint;
  if (limits) {
    first = factory->CreatePointOnEdgeCurve(support, limits->GetLow(), edgeCurve);
    second = factory->CreatePointOnEdgeCurve(support, limits->GetHigh(), edgeCurve);
    if (!first || !second) KyrSubdBlockThrowInternalError();
  }

  // A model edge on the bounding edge's edge curve, and a model vertex on each end.
  KyrVqEdge* model = body->CreateEdgeInContainer();
  KyrVqVertex* firstVertex = body->CreateVertexInContainer();
  KyrVqVertex* secondVertex = body->CreateVertexInContainer();
  if (!model || !firstVertex || !secondVertex) KyrSubdBlockThrowInternalError();
  KyrMacroPoint* firstMacro = factory->CreateMacroPoint();
  KyrMacroPoint* secondMacro = factory->CreateMacroPoint();
  if (!firstMacro || !secondMacro) KyrSubdBlockThrowInternalError();
  auto* datum = new KyrSubdConfusedEdge(support, first, second, KyrSubdBooleanTrue);
  if (!IsLive(datum)) KyrSubdBlockThrowInternalError();
  model->SetGeometry(edgeCurve, orientation);
  model->LinkOccurence(datum);
  firstVertex->SetGeometry(firstMacro, 1);
  secondVertex->SetGeometry(secondMacro, 1);
  firstMacro->AddPoint(first);
  secondMacro->AddPoint(second);
  if (direction) datum->SetProjectionDirection(new KyrMathDirection(*direction));

  // The datum lies along this edge, as oriented against the class as this edge.
  datum->SetOriVsClass(GetOriVsClass());
  LinkIsoDimContent(datum, 0);
  KyrSubdIntersectionVertex* limitVertices[2] = {datum->GetExtremityLimit(1),
                                                 datum->GetExtremityLimit(-1)};
  if (!IsLive(limitVertices[0]) || !IsLive(limitVertices[1])) KyrSubdBlockThrowInternalError();
  firstVertex->LinkOccurence(limitVertices[0]);
  secondVertex->LinkOccurence(limitVertices[1]);
  model->UpdateRefToVertices(datum);
  // Each limit's intersection vertex stands on this edge by its location between the edge's
  // extremities; its p-curve is this edge's, taken from it once linked.
  const int sense = datum->RetrieveOriVsMaterial();
  for (KyrSubdIntersectionVertex* limit : limitVertices) {
    limit->SetPositions(4, 4, 4, 4);
    limit->ReorderConfusionLimits(sense, 1);
    limit->SetCuttingKindOnEdge(-1, -1, startPoint, endPoint);
    limit->LinkOnEdgeByKind(this);
  }

  // The target keeps the datum among its projection sources, without p-curve.
  vertex->LinkProjectionData(new KyrSubdProjectionData(nullptr, datum));

  if (parameters->_Journal && parameters->_JournalMode == 1) {
    KyrVqCell* cell = GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(cell->GetInterface());
    outputs.Append(model->GetInterface());
    parameters->_Journal->Report(KyrOrxJournal::Creation, inputs, outputs);
  }
  return datum;
}
