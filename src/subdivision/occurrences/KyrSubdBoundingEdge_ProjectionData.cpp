// The projection data of a bounding edge: a confused edge along the edge that records what the
// edge projects onto (an intersection edge, or an intersection vertex when the projection comes
// down to a point), with a model edge and model vertices of its own in the session's container
// body.

#include <memory>
#include <utility>

#include "KyrComputePointOnEdgeCurve.h"
#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionReportEdgeCrvSur.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// A datum with its own model cells: the model edge carrying it and the model vertices of its
// two ends.
struct DatumWithModel {
  KyrSubdConfusedEdge* datum;
  KyrVqEdge* model;
  KyrVqVertex* firstVertex;
  KyrVqVertex* secondVertex;
};

// A new datum on `support` from `first` to `second` with its model cells: a model edge on
// `edgeCurve` (`orientation`) carrying it and a model vertex on a new macro point at each end;
// the datum projects along a copy of `direction` when one is given.
DatumWithModel NewDatumWithModel(KyrGeoFactory* factory, KyrVqBody* body, KyrCurve* support,
                                 KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second,
                                 KyrEdgeCurve* edgeCurve, short orientation,
                                 const KyrMathDirection* direction) {
  KyrVqEdge* model = body->CreateEdgeInContainer();
  KyrVqVertex* firstVertex = body->CreateVertexInContainer();
  KyrVqVertex* secondVertex = body->CreateVertexInContainer();
  if (!model || !firstVertex || !secondVertex) KyrSubdBlockThrowInternalError();
  KyrMacroPoint* firstMacro = factory->CreateMacroPoint();
  KyrMacroPoint* secondMacro = factory->CreateMacroPoint();
  if (!firstMacro || !secondMacro) KyrSubdBlockThrowInternalError();
  auto* datum = new KyrSubdConfusedEdge(support, first, second, KyrSubdBooleanTrue);
  if (!KyrSubdOccurence::IsLive(datum)) KyrSubdBlockThrowInternalError();
  model->SetGeometry(edgeCurve, orientation);
  model->LinkOccurence(datum);
  firstVertex->SetGeometry(firstMacro, 1);
  secondVertex->SetGeometry(secondMacro, 1);
  firstMacro->AddPoint(first);
  secondMacro->AddPoint(second);
  if (direction) datum->SetProjectionDirection(new KyrMathDirection(*direction));
  return {datum, model, firstVertex, secondVertex};
}

// The end every datum shares: the datum lies along `edge`, as oriented against the class as it,
// among its iso-dimension contents; its limits' intersection vertices are occurrences of `first`
// and `second`, stand on the edge by their location between its extremities (`startPoint`,
// `endPoint`) and take the edge's p-curve once linked.
void SettleDatumOnEdge(KyrSubdBoundingEdge* edge, KyrSubdConfusedEdge* datum, KyrVqEdge* model,
                       KyrVqVertex* first, KyrVqVertex* second, KyrPointOnEdgeCurve* startPoint,
                       KyrPointOnEdgeCurve* endPoint) {
  datum->SetOriVsClass(edge->GetOriVsClass());
  edge->LinkIsoDimContent(datum, 0);
  KyrSubdIntersectionVertex* limitVertices[2] = {datum->GetExtremityLimit(1),
                                                 datum->GetExtremityLimit(-1)};
  if (!KyrSubdOccurence::IsLive(limitVertices[0]) || !KyrSubdOccurence::IsLive(limitVertices[1]))
    KyrSubdBlockThrowInternalError();
  first->LinkOccurence(limitVertices[0]);
  second->LinkOccurence(limitVertices[1]);
  model->UpdateRefToVertices(datum);
  const int sense = datum->RetrieveOriVsMaterial();
  for (KyrSubdIntersectionVertex* limit : limitVertices) {
    limit->SetPositions(4, 4, 4, 4);
    limit->ReorderConfusionLimits(sense, 1);
    limit->SetCuttingKindOnEdge(-1, -1, startPoint, endPoint);
    limit->LinkOnEdgeByKind(edge);
  }
}

// The creation item of a datum's new model edge `made`, from the edge's model edge, when the
// session keeps a journal.
void JournalNewDatum(KyrSubdBoundingEdge* edge, KyrSubdParameters* parameters, KyrVqEdge* made) {
  if (!parameters->_Journal || parameters->_JournalMode != 1) return;
  KyrVqCell* cell = edge->GetClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrIOrxObject inputs;
  KyrListPtrKyrIOrxObject outputs;
  inputs.Append(cell->GetInterface());
  outputs.Append(made->GetInterface());
  parameters->_Journal->Report(KyrOrxJournal::Creation, inputs, outputs);
}

}  // namespace

// The datum of this whole edge projected onto the intersection edge `target`: with mode FALSE it
// gets a model edge of its own on this edge's edge curve and a model vertex on each end; with
// mode TRUE it joins the target's class and the model vertices of the target's ends.
KyrSubdConfusedEdge* KyrSubdBoundingEdge::CreateProjectionData(KyrSubdIntersectionEdge* target,
                                                               KyrSubdBoolean mode) {
  if (!target) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!start || !end || !factory || !body) KyrSubdBlockThrowInternalError();
  if (mode != KyrSubdBooleanTrue && mode != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* startPoint = start->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = end->RetrievePOEC();
  short orientation = 0;
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(&orientation);
  KyrCurve* support = GetSupportCurve();
  if (!startPoint || !endPoint || !edgeCurve || !support) KyrSubdBlockThrowInternalError();

  // How this edge runs against the target: the product of the two edges' orientations against
  // their classes, unset when either is.
  const KyrSubdBoolean own = GetOriVsClass();
  const KyrSubdBoolean theirs = target->GetOriVsClass();
  const KyrSubdBoolean relative = own == KyrSubdBooleanUnset || theirs == KyrSubdBooleanUnset
                                      ? KyrSubdBooleanUnset
                                      : static_cast<KyrSubdBoolean>(own * theirs);

  KyrVqEdge* model = nullptr;
  KyrVqVertex* firstVertex = nullptr;
  KyrVqVertex* secondVertex = nullptr;
  KyrSubdConfusedEdge* datum = nullptr;
  if (mode == KyrSubdBooleanTrue) {
    // The datum joins the target's class, its ends the model vertices of the target's ends in
    // the order the relative orientation gives.
    model = target->GetVqEdge();
    KyrSubdBoundingVertex* targetStart = target->GetStart();
    KyrSubdBoundingVertex* targetEnd = target->GetEnd();
    if (!model || !targetStart || !targetEnd) KyrSubdBlockThrowInternalError();
    auto modelVertexOf = [](KyrSubdBoundingVertex* vertex) {
      KyrVqCell* cell = vertex->GetClass();
      return cell ? cell->CastToVertex() : nullptr;
    };
    if (relative == KyrSubdBooleanTrue) {
      firstVertex = modelVertexOf(targetStart);
      secondVertex = modelVertexOf(targetEnd);
    } else if (relative == KyrSubdBooleanFalse) {
      firstVertex = modelVertexOf(targetEnd);
      secondVertex = modelVertexOf(targetStart);
    } else {
      KyrSubdBlockThrowInternalError();
    }
    if (!firstVertex || !secondVertex) KyrSubdBlockThrowInternalError();
    datum = new KyrSubdConfusedEdge(support, startPoint, endPoint, KyrSubdBooleanTrue);
    if (!IsLive(datum)) KyrSubdBlockThrowInternalError();
    model->LinkOccurence(datum);
  } else {
    const DatumWithModel made = NewDatumWithModel(factory, body, support, startPoint, endPoint,
                                                  edgeCurve, orientation, nullptr);
    datum = made.datum;
    model = made.model;
    firstVertex = made.firstVertex;
    secondVertex = made.secondVertex;
  }
  // The reports of the target's contents and boundary onto this edge read it.
  datum->SetThisVsProjection(relative);
  SettleDatumOnEdge(this, datum, model, firstVertex, secondVertex, startPoint, endPoint);
  // The gap of the class, the datum among its occurrences.
  if (mode == KyrSubdBooleanTrue) datum->SetDistance(model->ComputeGap(0));
  target->LinkProjectionData(
      new KyrSubdProjectionData(dynamic_cast<KyrPCurve*>(target->GetSupportCurve()), datum));
  if (mode == KyrSubdBooleanFalse) JournalNewDatum(this, parameters, model);
  return datum;
}

// The datum of this edge projected onto the intersection edge `target` along `mapping`: it runs
// on this edge between the equivalents of the target's two points, gets a model edge and two
// model vertices of its own, and keeps the direction and the mapping.
KyrSubdConfusedEdge* KyrSubdBoundingEdge::CreateProjectionDataViaMapping(
    KyrSubdIntersectionEdge* target, KyrPCurve* pcurve, KyrEdgeCurve* targetCurve,
    KyrPointOnEdgeCurve* targetStart, KyrPointOnEdgeCurve* targetEnd, const KyrMapX* mapping,
    const KyrMathDirection* direction, short orientation) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!target || !pcurve || !targetCurve || !targetStart || !targetEnd || !mapping || !start ||
      !end)
    KyrSubdBlockThrowInternalError();
  const int relative = orientation == 1 ? 1 : (orientation == -1 ? -1 : 0);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_BooleanStabilization")
                    : 0;
  KyrPointOnEdgeCurve* startPoint = start->RetrievePOEC();
  KyrPointOnEdgeCurve* endPoint = end->RetrievePOEC();
  short edgeOrientation = 0;
  KyrEdgeCurve* edgeCurve = RetrieveEdgeCurve(&edgeOrientation);
  KyrCurve* support = GetSupportCurve();
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!startPoint || !endPoint || !edgeCurve || !support || !factory || !body)
    KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* p1 = startPoint;
  KyrPointOnEdgeCurve* p2 = endPoint;
  const KyrSubdBoolean own = GetOriVsClass();
  if (own == KyrSubdBooleanFalse)
    std::swap(p1, p2);
  else if (own != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();

  // The points of this edge that the target's two points stand for. The report pairs the ends
  // of the two curves in the order it is given them: against the target's curve (orientation
  // -1) this edge's first point stands for the target's end, so the target's points go to it
  // the other way round.
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
  {
    KyrPointOnEdgeCurve* imageFirst = relative == -1 ? targetEnd : targetStart;
    KyrPointOnEdgeCurve* imageSecond = relative == -1 ? targetStart : targetEnd;
    std::unique_ptr<KyrProjectionReportEdgeCrvSur> report(
        level < KyrOrxVersionLevel_Projection_LevelToMapX
            ? new KyrProjectionReportEdgeCrvSur(factory, mapping, edgeCurve, p1, p2, targetCurve,
                                                imageFirst, imageSecond, pcurve)
            : new KyrProjectionReportEdgeCrvSur(factory, configuration, mapping, edgeCurve, p1, p2,
                                                targetCurve, imageFirst, imageSecond, pcurve));
    first = report->GetEquivalentPoint(targetStart);
    second = report->GetEquivalentPoint(targetEnd);
  }
  if (relative == 0 || !first || !second) KyrSubdBlockThrowInternalError();
  if (relative == -1) std::swap(first, second);

  const auto [datum, model, firstVertex, secondVertex] = NewDatumWithModel(
      factory, body, support, first, second, edgeCurve, edgeOrientation, direction);
  datum->SetProjectionMapping(new KyrMapX(*mapping));
  datum->SetThisVsProjection(static_cast<KyrSubdBoolean>(relative));

  SettleDatumOnEdge(this, datum, model, firstVertex, secondVertex, startPoint, endPoint);
  target->LinkProjectionData(new KyrSubdProjectionData(pcurve, datum));
  JournalNewDatum(this, parameters, model);
  return datum;
}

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
  if (!startPoint || !endPoint || !edgeCurve || !support) KyrSubdBlockThrowInternalError();

  // The ends of the datum: the points of the edge curve at the limits, else the extremities'.
  // A limit at an extremity of the edge is that extremity's own point, so that the datum's limit
  // stands at the edge's vertex there and not inside the edge beside it.
  KyrPointOnEdgeCurve* first = startPoint;
  KyrPointOnEdgeCurve* second = endPoint;
  if (limits) {
    first = ComputePointOnEdgeCurve(factory, support, limits->GetLow(), edgeCurve, 2, startPoint,
                                    endPoint);
    second = ComputePointOnEdgeCurve(factory, support, limits->GetHigh(), edgeCurve, 2, startPoint,
                                     endPoint);
    if (!first || !second) KyrSubdBlockThrowInternalError();
  }

  // A model edge on the bounding edge's edge curve, and a model vertex on each end.
  const auto [datum, model, firstVertex, secondVertex] =
      NewDatumWithModel(factory, body, support, first, second, edgeCurve, orientation, direction);

  SettleDatumOnEdge(this, datum, model, firstVertex, secondVertex, startPoint, endPoint);

  // The target keeps the datum among its projection sources, without p-curve.
  vertex->LinkProjectionData(new KyrSubdProjectionData(nullptr, datum));

  JournalNewDatum(this, parameters, model);
  return datum;
}
