// Projection of engine edges onto faces: the image of an edge on a face's surface becomes an
// intersection edge of that face, and the cutting vertices of the source are carried onto it.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSimCurve.h"
#include "KyrSurface.h"
#include "KyrSimplifyManager.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrMathDirection.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"
#include "KyrSubdGraphLevels.h"
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrProjectionReportEdgeCrvSur.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrVqEdge.h"

namespace {

constexpr int kUnsetPosition = 4;
// The three words of a projected edge: sign 5 (unknown), status -1 (not redressed), crossing 5
// (unknown). The status takes 1, -1 or 2 only; a pair whose sides disagree on it cannot be
// redressed.
constexpr int kProjectedStatus = KyrSubdIntersectionEdge::kNonRedressed;
constexpr int kProjectedSign = 5;
constexpr int kProjectedCrossing = 5;

KyrSoftwareConfiguration* SessionConfiguration() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_SoftwareConfiguration : nullptr;
}

// A projected intersection edge on `curve` from `start` to `end`: sign and crossing unknown,
// not redressed, side positions UNSET, no partner, `orientation` against the class.
KyrSubdIntersectionEdge* MakeProjectedEdge(KyrCurve* curve, KyrPointOnEdgeCurve* start,
                                           KyrPointOnEdgeCurve* end, KyrSubdBoolean orientation) {
  auto* edge = new KyrSubdIntersectionEdge(curve, start, end);
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  edge->SetTopoStatus(kProjectedSign, kProjectedStatus, kProjectedCrossing);
  edge->SetSidePositions(kUnsetPosition, kUnsetPosition, kUnsetPosition, kUnsetPosition);
  edge->SetInter(nullptr);
  edge->SetOriVsClass(orientation);
  return edge;
}

}  // namespace

// The target projects itself onto this edge; the box is not passed on.
void KyrSubdEdge::ProjectXYZ(KyrSubdOccurence* target, KyrSubdBoundingBox*, KyrSubdBoolean first,
                             KyrSubdBoolean second, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(target)) KyrSubdBlockThrowInternalError();
  target->IsProjectedXYZOnParametricEdge(this, first, second, results);
}

void KyrSubdEdge::IsProjectedXYZOnFace(KyrSubdFace* face, KyrSubdBoundingBox*, KyrSubdBoolean strict,
                                       KyrSubdArrayOccurenceP& results,
                                       KyrSubdArrayIntersectionVertexP*, KyrSubdBoolean required) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (!GetFactory()) KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = RetrievePCurve();
  KyrCurve* modelCurve = model->GetCurve();
  if (!pcurve || !modelCurve) KyrSubdBlockThrowInternalError();
  KyrSurface* surface = pcurve->GetSurface();
  KyrSurface* faceSurface = face->RetrieveSurface();
  if (!surface || !faceSurface) KyrSubdBlockThrowInternalError();

  if (surface == faceSurface) {
    // The edge already lies on the face: its own p-curve is the projection.
    if (!CalculateBoxOnSupport()) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = GetStart();
    KyrSubdBoundingVertex* end = GetEnd();
    KyrPointOnEdgeCurve* first = start ? start->GetPOEC() : nullptr;
    KyrPointOnEdgeCurve* second = end ? end->GetPOEC() : nullptr;
    if (!first || !second) KyrSubdBlockThrowInternalError();
    results.Add(MakeProjectedEdge(pcurve, first, second, GetOriVsClass()));
    return;
  }
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* p0Point = GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* p1Point = GetEnd()->GetPOEC();
  if (!p0Point || !p1Point) KyrSubdBlockThrowInternalError();
  KyrCrvParam p0, p1;
  if (!p0Point->GetParam(pcurve, p0) || !p1Point->GetParam(pcurve, p1))
    KyrSubdBlockThrowInternalError();
  int sense = 1;
  KyrPCurve* image = nullptr;
  double q0 = 0, q1 = 0;

  // A confused face reads its surface's parameters through its map from the other support:
  // the image of the p-curve under that map is the projection.
  if (KyrMathTransformation2D* uv = face->GetTransformation2D()) {
    const int level =
        configuration->GetOrxLevel("Orx_Versionning_Projection_CreateProjectionWithConfig");
    KyrSimplifyManager manager(level >= KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12
                                   ? configuration
                                   : nullptr);
    manager.SetTargetFactory(GetFactory());
    manager.Add(static_cast<KyrOrxObject*>(pcurve), static_cast<KyrOrxObject*>(nullptr));
    manager.Add(static_cast<KyrOrxObject*>(surface), static_cast<KyrOrxObject*>(faceSurface));
    // The face's map reads its own surface's parameters on the other support (the identical
    // surfaces' convention); the image of the edge's surface needs the map the other way.
    KyrMathTransformation2D toFace;
    if (!uv->Inverse(toFace)) KyrSubdBlockThrowInternalError();
    manager.SetTransfoUV(surface, toFace);
    manager.Run();
    image = dynamic_cast<KyrPCurve*>(manager.ReadImage(static_cast<KyrOrxObject*>(pcurve)));
    if (image) {
      const KyrMathTransformation1D* w = manager.RetrieveTransfoW(pcurve);
      q0 = w ? w->Apply(p0.GetParam()) : p0.GetParam();
      q1 = w ? w->Apply(p1.GetParam()) : p1.GetParam();
      if (q0 > q1) sense = -1;
    }
  }
  if (!image) KYR_NOT_YET_BUILT("KyrSubdEdge::IsProjectedXYZOnFace (projection onto another surface)");

  // The merged curve of the edge's curve and its image.
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrGeoFactoryProtected protectedFactory(factory);
  KyrSimCurve* simple = protectedFactory.CreateSimCurve(image);
  if (!simple) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(image, KyrCrvParam(q0), simple);
  KyrPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(image, KyrCrvParam(q1), simple);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(modelCurve);
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  const int oA = edgeCurve->GetOrientation(pcurve);
  const int oB = simple->GetOrientation(image);
  const int o = oA == 2 || oB == 2 ? 2 : oA * oB;
  double tolerance = 0;
  if (strict == KyrSubdBooleanTrue)
    KYR_NOT_YET_BUILT("KyrSubdEdge::IsProjectedXYZOnFace (the edge curve's own tolerance)");
  else if (strict == KyrSubdBooleanFalse)
    tolerance = KyrSubdGetLayDownTolerance();
  else
    KyrSubdBlockThrowInternalError();
  tolerance = std::max(tolerance, GetFactoryResolution());
  KyrSubdBoolean found = KyrSubdBooleanUnset;
  KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
  void* result = nullptr;
  KyrEdgeCurve* merged = KyrSubdComputeEdgeCurve(
      1, edgeCurve, simple, pcurve, image, p0Point, p1Point, start, end, tolerance,
      static_cast<KyrSubdBoolean>(o), static_cast<KyrSubdBoolean>(oA),
      static_cast<KyrSubdBoolean>(oB), -1, &found, nullptr, &result, &diagnostic);
  if (!merged) {
    factory->Remove(start);
    factory->Remove(end);
    if (strict == KyrSubdBooleanTrue && required == KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    return;
  }
  KyrPointOnEdgeCurve* newStart = nullptr;
  KyrPointOnEdgeCurve* newEnd = nullptr;
  KyrVqEdge* merging = CreatePOECOnMergedCurveAndComputeClass(merged, p0Point, p1Point, start,
                                                               end, newStart, newEnd);
  if (!merging) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean own = GetOriVsClass();
  if (own == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError();
  const int along = own * sense;
  KyrSubdIntersectionEdge* projected =
      along == 1 ? MakeProjectedEdge(image, newStart, newEnd, static_cast<KyrSubdBoolean>(along))
                 : MakeProjectedEdge(image, newEnd, newStart, static_cast<KyrSubdBoolean>(along));
  if (model->IsFrozen()) merging->LinkOccurence(projected);
  merging->UpdateRefToVertices(this);
  results.Add(projected);
  if (configuration->GetOrxLevel("Orx_Versionning_POECCreationOptimisation") >=
      KyrOrxVersionLevel_POECCreationOptimisation) {
    factory->Remove(start);
    factory->Remove(end);
  }
}

// The class moves onto `merged` and the edge gets its two points there; the class answered is
// the edge's own one when it could take the merged curve, else a new model edge into which the
// old one was merged.
KyrVqEdge* KyrSubdEdge::CreatePOECOnMergedCurveAndComputeClass(
    KyrEdgeCurve* merged, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
    KyrPointOnEdgeCurve* otherStart, KyrPointOnEdgeCurve* otherEnd,
    KyrPointOnEdgeCurve*& newStart, KyrPointOnEdgeCurve*& newEnd) {
  if (!merged) KyrSubdBlockThrowInternalError();
  short o = 2;
  KyrEdgeCurve* own = RetrieveEdgeCurve(&o);
  const int m = own ? merged->GetOrientation(own) : 2;
  const KyrSubdBoolean vsClass = GetOriVsClass();
  int r = 2;
  if (m == 1)
    r = vsClass;
  else if (m == -1)
    r = vsClass == KyrSubdBooleanUnset ? 2 : -vsClass;
  KyrSoftwareConfiguration* configuration = SessionConfiguration();
  if (!configuration) KyrSubdBlockThrowInternalError();
  const bool oneCurve = configuration->GetOrxLevel("Orx_Versionning_POECCreationOptimisation") >=
                        KyrOrxVersionLevel_POECCreationOptimisation;
  if (!newStart && !newEnd) {
    KyrCurve* support = RetrievePCurve();
    if (!start || !end || !support) KyrSubdBlockThrowInternalError();
    KyrCrvParam a, b;
    if (!start->GetParam(support, a) || !end->GetParam(support, b))
      KyrSubdBlockThrowInternalError();
    KyrGeoFactory* factory = GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
    if (r == 1 || r == -1) {
      if (!oneCurve)
        KYR_NOT_YET_BUILT(
            "KyrSubdEdge::CreatePOECOnMergedCurveAndComputeClass (points from both curves)");
      (void)otherStart;
      (void)otherEnd;
      newStart = factory->CreatePointOnEdgeCurve(support, r == 1 ? a : b, merged);
      newEnd = factory->CreatePointOnEdgeCurve(support, r == 1 ? b : a, merged);
      if (!newStart || !newEnd) KyrSubdBlockThrowInternalError();
    }
  }
  if ((m != 1 && m != -1) || (o != 1 && o != -1)) KyrSubdBlockThrowInternalError(0x20006);
  const short g = static_cast<short>(o == 1 ? m : -m);
  KyrVqEdge* model = GetVqEdge();
  if (model && !model->IsFrozen()) {
    model->SetGeometry(merged, g);
  } else {
    KYR_NOT_YET_BUILT(
        "KyrSubdEdge::CreatePOECOnMergedCurveAndComputeClass (new class for a frozen one)");
  }
  const int propagateFrom = KyrSubdGraphReadThresholdOr("Boolean_UpdatePOECOnIV", 32000);
  const KyrSubdBoolean propagate = configuration->GetOrxLevel("Orx_Versionning_POECCreationOptimisation") >= propagateFrom
                                       ? KyrSubdBooleanTrue
                                       : KyrSubdBooleanFalse;
  NewChangePOECS(newStart, newEnd, propagate);
  return model;
}

void KyrSubdEdge::ProjectOnFace(KyrSubdFace* face, const KyrMathDirection&,
                                KyrSubdArrayPCurveP* curves, KyrSubdArrayBoolean* senses,
                                KyrSubdArrayMapXP* mappings) {
  if (!IsLive(face) || !curves || !senses || !mappings) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdEdge::ProjectOnFace");
}

namespace {

// From this level on the report operator is made with the session's software configuration.
KyrSubdEdgeSwitch gProjectionReportWithConfiguration("Projection_VersionningForProjectionReport");

// The points on edge curve of `edge`'s start and end in the order of its class (exchanged when
// the edge runs against it); an orientation other than 1 and -1 raises 0x2000d.
void EndsInClassOrder(KyrSubdEdge* edge, KyrPointOnEdgeCurve*& first,
                      KyrPointOnEdgeCurve*& second) {
  first = edge->GetStart()->GetPOEC();
  second = edge->GetEnd()->GetPOEC();
  const KyrSubdBoolean orientation = edge->GetOriVsClass();
  if (orientation == KyrSubdBooleanFalse)
    std::swap(first, second);
  else if (orientation != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
}

}  // namespace

// Each cutting vertex of `source` is carried onto this edge, its projection, through the
// projection's parameter mapping, and cuts this edge there on a model vertex of its own.
void KyrSubdEdge::ReportContentsUsingProjectionMapping(KyrSubdEdge* source, KyrSubdBoolean walk,
                                                       KyrMapX* mapping,
                                                       const KyrMathDirection&) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = source->GetLowerDimContents();
  if (!contents || contents->GetCount() == 0) return;
  KyrGeoFactory* factory = GetFactory();
  KyrEdgeCurve* ecE = RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* ecS = source->RetrieveEdgeCurve(nullptr);
  KyrPCurve* supportE = ReturnPCurve();
  KyrPCurve* supportS = source->ReturnPCurve();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Projection_DepositPoint");
  for (KyrSubdBoundingVertex* end : {GetStart(), GetEnd(), source->GetStart(), source->GetEnd()})
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve *a0 = nullptr, *a1 = nullptr, *b0 = nullptr, *b1 = nullptr;
  EndsInClassOrder(this, a0, a1);
  EndsInClassOrder(source, b0, b1);

  // The report operator runs from the source's edge curve to this edge's, in the direction its
  // kind asks: a confused edge reads its own curve first, an intersection edge the source's.
  KyrEdgeCurve* from = ecS;
  KyrEdgeCurve* to = ecE;
  KyrPCurve* surfaceArgument = nullptr;
  KyrEdgeCurve* first = nullptr;
  KyrEdgeCurve* second = nullptr;
  KyrPointOnEdgeCurve *firstStart = nullptr, *firstEnd = nullptr, *secondStart = nullptr,
                      *secondEnd = nullptr;
  KyrPCurve* operatorSupport = nullptr;
  if (IsCE() == KyrSubdBooleanTrue) {
    first = ecE, firstStart = a0, firstEnd = a1;
    second = ecS, secondStart = b0, secondEnd = b1;
    operatorSupport = supportS;
    surfaceArgument = supportS;
  } else if (IsIE() == KyrSubdBooleanTrue) {
    first = ecS, firstStart = b0, firstEnd = b1;
    second = ecE, secondStart = a0, secondEnd = a1;
    operatorSupport = supportE;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  std::unique_ptr<KyrProjectionReportEdgeCrvSur> report;
  if (level < gProjectionReportWithConfiguration.Threshold())
    report = std::make_unique<KyrProjectionReportEdgeCrvSur>(
        factory, mapping, first, firstStart, firstEnd, second, secondStart, secondEnd,
        operatorSupport);
  else
    report = std::make_unique<KyrProjectionReportEdgeCrvSur>(
        factory, configuration, mapping, first, firstStart, firstEnd, second, secondStart,
        secondEnd, operatorSupport);
  if (walk != KyrSubdBooleanTrue && walk != KyrSubdBooleanFalse) return;

  // The vertices are taken from a copy: each report adds to this edge's contents only.
  std::vector<KyrSubdOccurence*> cuttings;
  for (int i = 0; i < contents->GetCount(); ++i) cuttings.push_back((*contents)[i]);
  if (walk == KyrSubdBooleanFalse) std::reverse(cuttings.begin(), cuttings.end());
  for (KyrSubdOccurence* content : cuttings) {
    KyrSubdIntersectionVertex* vertex = content ? content->CastToIntersectionVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrPointOnEdgeCurve* point = vertex->GetPOEC();
    if (!point) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* reportedPoint = nullptr;
    if (!report->ReportPoint(point, from, to, reportedPoint, surfaceArgument) || !reportedPoint)
      KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* reported =
        KyrSubdIntersectionVertex::Create(reportedPoint, supportE, 7);
    if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
    reported->LinkOnEdgeByKind(this);
    reported->CreateVqVertex();
  }
}

namespace {

// From this level on a lay-down reports the cutting vertices of its source onto their own model
// vertices.
KyrSubdEdgeSwitch gLayDownReportSameClass("LayDown_ReportSameClass");

}  // namespace

// Each cutting vertex of `source` is carried along `direction` onto this confused edge's curve,
// within the edge's limits, and cuts the edge there.
void KyrSubdEdge::ReportProjectedContents(KyrSubdEdge* source, KyrSubdBoolean walk,
                                          const KyrMathDirection& direction) {
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  int kind = -1;
  if (!KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration =
        parameters ? parameters->_SoftwareConfiguration : nullptr;
    if (configuration && configuration->GetOrxLevel("") >= gLayDownReportSameClass.Threshold())
      kind = parameters->_OperationType;
  }
  KyrSubdArrayOccurenceP* contents = source->GetLowerDimContents();
  if (!contents || contents->GetCount() == 0) return;
  KyrEdgeCurve* own = RetrieveEdgeCurve(nullptr);
  for (KyrSubdBoundingVertex* end : {GetStart(), GetEnd(), source->GetStart(), source->GetEnd()})
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* first = GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* last = GetEnd()->GetPOEC();
  KyrCrvParam from, to;
  if (!own || !first || !last || !first->GetParam(own, from) || !last->GetParam(own, to))
    KyrSubdBlockThrowInternalError();
  if (to.GetParam() < from.GetParam()) std::swap(from, to);
  KyrCrvLimits limits(from, to);
  auto known = [](KyrSubdBoolean o) { return o == KyrSubdBooleanTrue || o == KyrSubdBooleanFalse; };
  if (!known(GetOriVsClass()) || !known(source->GetOriVsClass()) || IsCE() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  if (walk != KyrSubdBooleanTrue && walk != KyrSubdBooleanFalse) return;

  // The vertices are taken from a copy: each report adds to this edge's contents only.
  std::vector<KyrSubdOccurence*> cuttings;
  for (int i = 0; i < contents->GetCount(); ++i) cuttings.push_back((*contents)[i]);
  if (walk == KyrSubdBooleanFalse) std::reverse(cuttings.begin(), cuttings.end());
  KyrMathDirection along = direction;
  for (KyrSubdOccurence* content : cuttings) {
    KyrSubdIntersectionVertex* vertex = content ? content->CastToIntersectionVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    KyrPointOnEdgeCurve* projected = nullptr;
    vertex->ComputeProjectedPoint(source, own, &limits, projected, &along);
    if (!projected) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* reported =
        KyrSubdIntersectionVertex::Create(projected, ReturnPCurve(), 7);
    if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
    reported->LinkOnEdgeByKind(this);
    KyrVqVertex* model = vertex->GetVqVertex();
    if (kind == KyrSubdOperationPosage && model) {
      reported->SetClass(model);
      model->LinkOccurence(reported);
    } else {
      reported->CreateVqVertex();
    }
  }
}
