// The evaluation toolkit of cells in space: points, tangents, normals, planes and axis systems
// of edges and faces, each derived from a few base evaluations on the cells' geometry.

#include "KyrTopMathEvalToolKit.h"

#include <memory>
#include <utility>
#include <vector>

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopGuardedWork.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
// The evaluations answer with one of two codes, and callers in this toolkit test `status != kOk`
// before they use an output.
constexpr long kOk = 0;
// Compare with kOk, not by sign: where `long` has 64 bits this value stays positive (2147500037),
// while with 32 bits it is negative.
constexpr long kFail = static_cast<long>(0x80004005L);

// A unit direction of `v`; a null vector gives (1, 0, 0).
KyrMathDirection Unit(const KyrMathVector& v) {
  KyrMathVector u = v;
  // Only an exactly null vector takes the fallback; a tiny one is still normalised. Callers get a
  // valid direction either way and are not told which case applied.
  if (u.Normalize() == 0.0) return KyrMathDirection(1.0, 0.0, 0.0);
  return KyrMathDirection(u);
}

// Runs `work`, turning an error of the geometry into a failure. A not-yet-built error is never
// hidden.
template <class Work>
long Guarded(Work&& work) {
  // kFail also fixes the result type as `long`, so the lambdas passed in have to answer a status
  // code.
  return KyrTopGuardedWork(kFail, std::forward<Work>(work));
}

// The side of `vertex` on `edge`: 1 at its start, -1 at its end (the start for a closed edge),
// 2 when the vertex bounds neither end.
short SideOf(KyrEdge* edge, KyrVertex* vertex) {
  if (!edge || !vertex) return 2;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  // The start is tested first, which is why a closed edge, with one vertex at both ends, answers
  // 1.
  if (vertex == start) return 1;
  if (vertex == end) return -1;
  return 2;
}

// False for a null cell as well, so a caller can combine the null test and the exactness test.
bool IsExact(KyrTopology* cell) { return cell && KyrOrxTopologyImpl::IsOrxExact(cell); }

// The parameter of the start (extremity 0) or the end (1) of the edge on its edge curve.
bool ExtremityParam(KyrEdge* edge, int extremity, KyrCrvParam& param) {
  // An extremity other than 0 or 1 is refused here. Callers rely on this when they pass
  // ExtremityOfSide(side) straight in, because an unknown side arrives as -1.
  if (!edge || (extremity != 0 && extremity != 1) || !edge->GetCurve()) return false;
  if (extremity == 0)
    edge->GetVerticesParamsOnEdgeCurve(&param, nullptr);
  else
    edge->GetVerticesParamsOnEdgeCurve(nullptr, &param);
  return true;
}

// Translates between the two ways of naming an end: side 1 is extremity 0, side -1 is extremity 1.
// Any other side, including the 2 of SideOf, gives -1, which is no extremity.
int ExtremityOfSide(short side) { return side == 1 ? 0 : side == -1 ? 1 : -1; }

// The parameter at `ratio` of the way from the start of the edge to its end, on its edge curve.
bool RatioParam(KyrEdge* edge, double ratio, KyrCrvParam& param) {
  // The ratio is not checked against 0..1. Both end parameters must be available, so an edge
  // without a curve fails here before any evaluation.
  KyrCrvParam start, end;
  if (!ExtremityParam(edge, 0, start) || !ExtremityParam(edge, 1, end)) return false;
  param.SetParam(ratio, start, end);
  return true;
}

// The estimated centre of the face's (u, v) domain; false for a face without support.
bool CenterParam(KyrFace* face, KyrSurParam& param) {
  // Only the support is required, not exactness. The result is an estimate in the surface's
  // parameters and need not be a special point of the face.
  if (!face || !face->GetSurface()) return false;
  face->EstimateCenterParam(param);
  return true;
}

// `geoPoint` as a point on the edge's own curve; null when it is not one.
KyrPointOnCurve* PointOnEdgeCurve(KyrEdge* edge, KyrPoint* geoPoint) {
  // `edge` and `geoPoint` must not be null; callers test them first. The type test has to precede
  // the static_cast, which does no check of its own.
  if (!geoPoint->IsATypeOf(KyrGeometricTypes::kPointOnCurve)) return nullptr;
  auto* onCurve = static_cast<KyrPointOnCurve*>(geoPoint);
  KyrEdgeCurve* curve = edge->GetCurve();
  // The point must lie on this very curve object. A point on another curve with the same shape is
  // refused, because its parameter would mean nothing on this edge.
  if (!curve || onCurve->GetCurve() != static_cast<KyrCurve*>(curve)) return nullptr;
  return onCurve;
}

// The start or end vertex of the edge (extremity 0 or 1), null when none.
KyrVertex* VertexAt(KyrEdge* edge, int extremity) {
  if (!edge) return nullptr;
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edge->GetVertices(&start, &end);
  // An extremity other than 0 or 1 gives null, just like a missing edge, and the methods that
  // receive the vertex refuse null.
  return extremity == 0 ? start : extremity == 1 ? end : nullptr;
}

// The p-curve of the edge on the face for `side` (2: any) with the edge-curve parameter
// carried onto it.
KyrPCurve* CurveOnFace(KyrEdge* edge, KyrFace* face, short side, const KyrCrvParam& param,
                       KyrCrvParam& onCurve) {
  // `edge` must not be null. The p-curve has its own parametrisation, so a parameter of the edge
  // curve cannot be used on it directly; `onCurve` is to be used only when a p-curve is returned.
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrEdgeCurve* curve = edge->GetCurve();
  if (!vq || !curve) return nullptr;
  KyrPCurve* pcurve = vq->GetGeometryOnFace(face, side);
  if (!pcurve || !curve->ConvertParam(curve, param, pcurve, onCurve)) return nullptr;
  return pcurve;
}

// Runs `eval` at the (u, v) point of the face where the edge's p-curve on it is at the edge-curve
// parameter `param`, for an exact face and an exact edge with a curve; a geometry error is a
// failure.
template <class Eval>
long AtEdgeParamOnFace(KyrFace* face, KyrEdge* edge, const KyrCrvParam& param, Eval&& eval) {
  // Checked outside the guard, so unsuitable cells are refused without entering the geometry.
  // Polyhedral cells fail at this point because they have no exact p-curve route.
  if (!face || !edge || !IsExact(face) || !IsExact(edge) || !edge->GetCurve()) return kFail;
  return Guarded([&] {
    KyrCrvParam onCurve;
    KyrPCurve* pcurve = CurveOnFace(edge, face, 2, param, onCurve);
    if (!pcurve) return kFail;
    // The chain is edge-curve parameter, p-curve parameter, then (u, v) on the face. `eval`
    // receives only the last one and its status becomes the result.
    return eval(pcurve->EvalParam(onCurve));
  });
}
}  // namespace

KyrTopMathEvalToolKit::KyrTopMathEvalToolKit(const KyrGeoFactory& factory,
                                             KyrSoftwareConfiguration* configuration)
    : tolerance_(&factory.GetTolerance()), configuration_(configuration) {
  // Holds one reference on the configuration for as long as the toolkit uses it; the destructor or
  // SetSoftwareConfiguration gives it back.
  if (configuration_) configuration_->AddRef();
}

KyrTopMathEvalToolKit::KyrTopMathEvalToolKit(const KyrTolerance& tolerance,
                                             KyrSoftwareConfiguration* configuration)
    : tolerance_(&tolerance), configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrTopMathEvalToolKit::~KyrTopMathEvalToolKit() {
  if (configuration_) configuration_->Release();
}

void KyrTopMathEvalToolKit::SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) {
  // The new configuration is referenced before the old one is released. When both are the same
  // object, the reverse order could drop its last reference and destroy it. Null is allowed and
  // leaves the toolkit without a configuration.
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
}

KyrTopMathEvalToolKit* KyrCreateTopMathEvalToolKit(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration) {
  // The constructor binds a reference to the factory, so a null one must be stopped here.
  if (!factory) return nullptr;
  return new KyrTopMathEvalToolKit(*factory, configuration);
}

// ---- Points of vertices and edges.

long KyrTopMathEvalToolKit::GetPointFromVertex(KyrVertex* vertex, KyrMathPoint& point) {
  if (!vertex) return kFail;
  // Real geometry has priority. A vertex without a point falls back to the centre estimated by its
  // implementation.
  if (KyrPoint* geometry = vertex->GetPoint()) {
    point = geometry->GetMathPoint();
    return kOk;
  }
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vq) return kFail;
  vq->EstimateCenter(point);
  return kOk;
}

long KyrTopMathEvalToolKit::GetPointsFromVertex(KyrVertex* vertex, KyrListValKyrMathPoint& points) {
  // Cleared before any test, so a failure leaves an empty list and not points from an earlier
  // call.
  points.RemoveAll();
  if (!vertex) return kFail;
  KyrPoint* geometry = vertex->GetPoint();
  // A macro point contributes each of its members, so one with three points gives three entries
  // where GetPointFromVertex gives one. Other vertices take the single-point route below.
  if (geometry && geometry->IsATypeOf(KyrGeometricTypes::kMacroPoint)) {
    auto* macro = static_cast<KyrMacroPoint*>(geometry);
    // Members are numbered from 1, so the upper bound is included.
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
      points.Append(macro->GetPoint(i)->GetMathPoint());
    return kOk;
  }
  KyrMathPoint point;
  const long status = GetPointFromVertex(vertex, point);
  if (status == kOk) points.Append(point);
  return status;
}

long KyrTopMathEvalToolKit::GetPointFromEdgeVtxSide(KyrEdge* edge, short side,
                                                    KyrMathPoint& point) {
  const int extremity = ExtremityOfSide(side);
  // Side 2 or any other unknown value becomes -1 and is refused before the edge is touched.
  if (extremity < 0) return kFail;
  return GetPointFromEdgeExtremity(edge, extremity, point);
}

long KyrTopMathEvalToolKit::GetPointFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                      KyrMathPoint& point) {
  if (!edge || (extremity != 0 && extremity != 1)) return kFail;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  // The ends are read as points on the edge curve, which may differ slightly from the point of the
  // vertex. That is why the vertex is not used first.
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrPointOnEdgeCurve* wanted = extremity == 0 ? start : end;
  if (wanted) {
    point = wanted->GetMathPoint();
    return kOk;
  }
  // A polyhedral edge may have no points on a curve, so its vertex supplies the position. For any
  // other edge the missing point is a failure.
  if (KyrOrxTopologyImpl::IsOrxPolyhedral(edge))
    return GetPointFromVertex(VertexAt(edge, extremity), point);
  return kFail;
}

long KyrTopMathEvalToolKit::GetPointsFromEdgeExtremities(KyrEdge* edge, KyrMathPoint& start,
                                                         KyrMathPoint& end) {
  const long status = GetPointFromEdgeExtremity(edge, 0, start);
  // When the end fails, `start` has already been written, so both outputs count only with kOk.
  if (status != kOk) return status;
  return GetPointFromEdgeExtremity(edge, 1, end);
}

long KyrTopMathEvalToolKit::GetStartPointOnEdge(KyrEdge* edge, KyrMathPoint& point) {
  return GetPointFromEdgeExtremity(edge, 0, point);
}

long KyrTopMathEvalToolKit::GetEndPointOnEdge(KyrEdge* edge, KyrMathPoint& point) {
  return GetPointFromEdgeExtremity(edge, 1, point);
}

long KyrTopMathEvalToolKit::GetPointOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                     KyrMathPoint& point) {
  const short side = SideOf(edge, vertex);
  // The vertex must bound the edge, even if it has a usable point of its own.
  if (side == 2) return kFail;
  // A polyhedral vertex gives its own point; otherwise the side found above selects the matching
  // end on the edge curve.
  if (KyrOrxTopologyImpl::IsOrxPolyhedral(vertex)) return GetPointFromVertex(vertex, point);
  return GetPointFromEdgeVtxSide(edge, side, point);
}

long KyrTopMathEvalToolKit::EvalPointOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                            KyrMathPoint& point) {
  // Covers a null edge and an edge without a curve in one test, before the guarded evaluation.
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) return kFail;
  return Guarded([&] {
    point = curve->EvalPoint(param);
    return kOk;
  });
}

long KyrTopMathEvalToolKit::EvalPointOnEdge(KyrEdge* edge, double ratio, KyrMathPoint& point) {
  KyrCrvParam param;
  // The ratio becomes a curve parameter first, so both overloads share one evaluation and its
  // error handling.
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalPointOnEdge(edge, param, point);
}

long KyrTopMathEvalToolKit::EstimateCenterPointOnEdge(KyrEdge* edge, KyrMathPoint& point) {
  // 0.5 is halfway in the parameter between the two ends, which is not necessarily halfway along
  // the length.
  return EvalPointOnEdge(edge, 0.5, point);
}

// ---- Points on faces.

long KyrTopMathEvalToolKit::EvalPointOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                                           KyrMathPoint& point) {
  const int extremity = ExtremityOfSide(side);
  if (extremity < 0) return kFail;
  return EvalPointOnFaceFromEdgeVertex(face, edge, VertexAt(edge, extremity), point);
}

long KyrTopMathEvalToolKit::EvalPointOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge,
                                                             int extremity, KyrMathPoint& point) {
  if (extremity != 0 && extremity != 1) return kFail;
  return EvalPointOnFaceFromEdgeVertex(face, edge, VertexAt(edge, extremity), point);
}

long KyrTopMathEvalToolKit::EvalPointOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex,
                                                          KyrEdge* edge1, KyrEdge* edge2,
                                                          KyrMathPoint& point) {
  // Works on local points, so `point` stays untouched unless both edges succeed.
  KyrMathPoint first, second;
  long status = EvalPointOnFaceFromEdgeVertex(face, edge1, vertex, first);
  if (status != kOk) return status;
  status = EvalPointOnFaceFromEdgeVertex(face, edge2, vertex, second);
  if (status != kOk) return status;
  // The two edges can reach slightly different places on the face at their common vertex, and the
  // midpoint settles the difference. Points at x = 2.000 and x = 2.002 give x = 2.001.
  point = first + (second - first) * 0.5;
  return kOk;
}

long KyrTopMathEvalToolKit::EvalPointOnFaceFromEdge(KyrFace* face, KyrEdge* edge,
                                                    const KyrCrvParam& param, KyrMathPoint& point) {
  if (!face || !edge || !IsExact(face) || !IsExact(edge)) return kFail;
  if (!edge->GetCurve()) {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    if (!vqFace || !vqFace->IsOnBorder(edge)) return kFail;
    return EvalPointOnEdge(edge, param, point);
  }
  // The point is taken from the surface through the edge's p-curve, not from the edge curve, so it
  // lies on the face's support even where the edge deviates from it within tolerance.
  return Guarded([&] {
    KyrCrvParam onCurve;
    KyrPCurve* pcurve = CurveOnFace(edge, face, 2, param, onCurve);
    KyrSurface* surface = face->GetSurface();
    // Both are tested together before the surface is evaluated, because the p-curve may be missing
    // when the edge does not belong to this face.
    if (!pcurve || !surface) return kFail;
    point = surface->EvalPoint(pcurve->EvalParam(onCurve));
    return kOk;
  });
}

long KyrTopMathEvalToolKit::EvalPointOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                                    KyrMathPoint& point) {
  KyrCrvParam param;
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalPointOnFaceFromEdge(face, edge, param, point);
}

long KyrTopMathEvalToolKit::EvalPointOnFace(KyrFace* face, const KyrSurParam& param,
                                            KyrMathPoint& point) {
  // Any face with a surface will do. Exactness is not asked for here, unlike in EvalNormalOnFace.
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface) return kFail;
  return Guarded([&] {
    point = surface->EvalPoint(param);
    return kOk;
  });
}

long KyrTopMathEvalToolKit::EstimateCenterPointOnFaceSupport(KyrFace* face, KyrMathPoint& point) {
  KyrSurParam param;
  // The estimated parameter refers to the support, so the resulting point is on the surface and is
  // not tested against the boundary of the face.
  if (!CenterParam(face, param)) return kFail;
  return EvalPointOnFace(face, param, point);
}

long KyrTopMathEvalToolKit::EvalPointOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge,
                                                          KyrVertex* vertex, KyrMathPoint& point) {
  if (!face || !edge || !vertex) return kFail;
  // When a cell is not exact there is no p-curve to evaluate. The vertex's own point then serves,
  // provided that the vertex is polyhedral, bounds the edge, and the edge is on the border of the
  // face.
  if (!IsExact(face) || !IsExact(edge)) {
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    if (KyrOrxTopologyImpl::IsOrxPolyhedral(vertex) && SideOf(edge, vertex) != 2 && vqFace &&
        vqFace->IsOnBorder(edge))
      return GetPointFromVertex(vertex, point);
    return kFail;
  }
  // From here on both cells are exact: the vertex selects an end, the end gives a curve parameter,
  // and the parameter is carried to the face.
  const short side = SideOf(edge, vertex);
  if (side == 2) return kFail;
  KyrCrvParam param;
  if (!ExtremityParam(edge, ExtremityOfSide(side), param)) return kFail;
  return EvalPointOnFaceFromEdge(face, edge, param, point);
}

// ---- Tangents of edges.

long KyrTopMathEvalToolKit::GetTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                       KyrMathDirection& tangent, short* side) {
  const short found = SideOf(edge, vertex);
  if (found == 2) return kFail;
  // The side is reported before the tangent is evaluated, so it may be set even when the method
  // fails.
  if (side) *side = found;
  return GetTangentFromEdgeVtxSide(edge, found, tangent);
}

long KyrTopMathEvalToolKit::GetTangentFromEdgeVtxSide(KyrEdge* edge, short side,
                                                      KyrMathDirection& tangent) {
  const int extremity = ExtremityOfSide(side);
  if (extremity < 0) return kFail;
  return GetTangentFromEdgeExtremity(edge, extremity, tangent);
}

long KyrTopMathEvalToolKit::GetTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                        KyrMathDirection& tangent) {
  KyrCrvParam param;
  // Refuses a missing edge or curve and a bad extremity at once. The start, end and side variants
  // all come down to this line.
  if (!ExtremityParam(edge, extremity, param)) return kFail;
  return EvalTangentOnEdge(edge, param, tangent);
}

long KyrTopMathEvalToolKit::GetTangentsFromEdgeExtremities(KyrEdge* edge, KyrMathDirection& start,
                                                           KyrMathDirection& end) {
  const long status = GetTangentFromEdgeExtremity(edge, 0, start);
  // The second tangent is not attempted after a failure of the first; a failure of the second
  // leaves `start` written.
  if (status != kOk) return status;
  return GetTangentFromEdgeExtremity(edge, 1, end);
}

long KyrTopMathEvalToolKit::GetStartTangentOnEdge(KyrEdge* edge, KyrMathDirection& tangent) {
  return GetTangentFromEdgeExtremity(edge, 0, tangent);
}

long KyrTopMathEvalToolKit::GetEndTangentOnEdge(KyrEdge* edge, KyrMathDirection& tangent) {
  return GetTangentFromEdgeExtremity(edge, 1, tangent);
}

long KyrTopMathEvalToolKit::EvalTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                              KyrMathDirection& tangent) {
  // The tangent comes from the edge's implementation, not from the curve object. The curve is
  // still required, because `param` is a parameter on it.
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vq || !edge->GetCurve()) return kFail;
  return Guarded([&] {
    KyrMathVector derivative;
    // An evaluation that answers false is replaced by a null vector, which Unit turns into (1, 0,
    // 0). The status is then kOk, so success does not prove that the edge has a real tangent
    // there. Only a thrown geometry error gives kFail.
    if (!vq->EvalTangent(param, derivative, 1)) derivative = KyrMathVector();
    tangent = Unit(derivative);
    return kOk;
  });
}

long KyrTopMathEvalToolKit::EvalTangentOnEdge(KyrEdge* edge, double ratio,
                                              KyrMathDirection& tangent) {
  KyrCrvParam param;
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalTangentOnEdge(edge, param, tangent);
}

long KyrTopMathEvalToolKit::GetPointAndTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                               KyrMathPoint& point,
                                                               KyrMathDirection& tangent,
                                                               short* side) {
  // The guard covers the reading of the end points as well as the evaluation. EvalTangentOnEdge
  // has a guard of its own, and its failure comes back as a status.
  return Guarded([&] {
    const short found = SideOf(edge, vertex);
    if (found == 2) return kFail;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    KyrPointOnEdgeCurve* onEdge = found == 1 ? start : end;
    // The end point on the curve carries both position and parameter, so point and tangent are
    // taken at the same place without a second lookup of the extremity.
    if (onEdge) {
      point = onEdge->GetMathPoint();
      const long status = EvalTangentOnEdge(edge, onEdge->GetParam(), tangent);
      if (status != kOk) return status;
      // The side is reported only after point and tangent have both succeeded, unlike in
      // GetTangentOnEdgeFromVertex.
      if (side) *side = found;
      return kOk;
    }
    // Without an end point on the curve only a polyhedral vertex can supply a position. The
    // tangent still goes through the extremity parameter and therefore needs an edge curve.
    if (!KyrOrxTopologyImpl::IsOrxPolyhedral(vertex)) return kFail;
    long status = GetPointFromVertex(vertex, point);
    if (status != kOk) return status;
    status = GetTangentFromEdgeVtxSide(edge, found, tangent);
    if (status == kOk && side) *side = found;
    return status;
  });
}

long KyrTopMathEvalToolKit::GetPointAndTangentFromEdgeVtxSide(KyrEdge* edge, short side,
                                                              KyrMathPoint& point,
                                                              KyrMathDirection& tangent) {
  // The side is translated only to find its vertex; the vertex-based method then does the work for
  // the extremity variant too.
  const int extremity = ExtremityOfSide(side);
  if (extremity < 0) return kFail;
  return GetPointAndTangentOnEdgeFromVertex(edge, VertexAt(edge, extremity), point, tangent,
                                            nullptr);
}

long KyrTopMathEvalToolKit::GetPointAndTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                                KyrMathPoint& point,
                                                                KyrMathDirection& tangent) {
  if (extremity != 0 && extremity != 1) return kFail;
  return GetPointAndTangentOnEdgeFromVertex(edge, VertexAt(edge, extremity), point, tangent,
                                            nullptr);
}

long KyrTopMathEvalToolKit::GetStartPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                                          KyrMathDirection& tangent) {
  KyrVertex* start = VertexAt(edge, 0);
  // VertexAt gives null for a null edge or an edge without that vertex, so one test covers both.
  if (!start) return kFail;
  return GetPointAndTangentOnEdgeFromVertex(edge, start, point, tangent, nullptr);
}

long KyrTopMathEvalToolKit::GetEndPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                                        KyrMathDirection& tangent) {
  KyrVertex* end = VertexAt(edge, 1);
  if (!end) return kFail;
  return GetPointAndTangentOnEdgeFromVertex(edge, end, point, tangent, nullptr);
}

long KyrTopMathEvalToolKit::EvalPointAndTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                                      KyrMathPoint& point,
                                                      KyrMathDirection& tangent) {
  // The point is written first. If the tangent then fails, `point` holds a new value although the
  // call has failed.
  const long status = EvalPointOnEdge(edge, param, point);
  if (status != kOk) return status;
  return EvalTangentOnEdge(edge, param, tangent);
}

long KyrTopMathEvalToolKit::EvalPointAndTangentOnEdge(KyrEdge* edge, double ratio,
                                                      KyrMathPoint& point,
                                                      KyrMathDirection& tangent) {
  KyrCrvParam param;
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalPointAndTangentOnEdge(edge, param, point, tangent);
}

long KyrTopMathEvalToolKit::EstimateCenterPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint& point,
                                                                KyrMathDirection& tangent) {
  // Both results are taken at the parameter halfway between the ends, the same place as in
  // EstimateCenterPointOnEdge.
  return EvalPointAndTangentOnEdge(edge, 0.5, point, tangent);
}

// ---- Normals of faces.

long KyrTopMathEvalToolKit::EvalNormalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge,
                                                              int extremity,
                                                              KyrMathDirection& normal) {
  KyrCrvParam param;
  // Normals at an end start from the extremity's parameter on the edge curve; the face comes in
  // only with the p-curve lookup of the next call.
  if (!ExtremityParam(edge, extremity, param)) return kFail;
  return EvalNormalOnFaceFromEdge(face, edge, param, normal);
}

long KyrTopMathEvalToolKit::EvalNormalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge,
                                                            short side, KyrMathDirection& normal) {
  KyrCrvParam param;
  // An unknown side needs no test of its own, because ExtremityOfSide answers -1 and
  // ExtremityParam refuses it.
  if (!ExtremityParam(edge, ExtremityOfSide(side), param)) return kFail;
  return EvalNormalOnFaceFromEdge(face, edge, param, normal);
}

long KyrTopMathEvalToolKit::EvalNormalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge,
                                                           KyrVertex* vertex,
                                                           KyrMathDirection& normal) {
  const short side = SideOf(edge, vertex);
  // A vertex that does not bound the edge stops here. For one that does, the end found by SideOf
  // decides where the normal is taken.
  if (side == 2) return kFail;
  return EvalNormalOnFaceFromEdgeVtxSide(face, edge, side, normal);
}

long KyrTopMathEvalToolKit::EvalNormalOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex,
                                                           KyrEdge* edge1, KyrEdge* edge2,
                                                           KyrMathDirection& normal) {
  KyrMathDirection first, second;
  long status = EvalNormalOnFaceFromEdgeVertex(face, edge1, vertex, first);
  if (status != kOk) return status;
  status = EvalNormalOnFaceFromEdgeVertex(face, edge2, vertex, second);
  if (status != kOk) return status;
  // Adding the two unit normals weights them equally and gives their bisector: (1, 0, 0) and (0,
  // 1, 0) give about (0.707, 0.707, 0). Two exactly opposite normals cancel out, and Unit then
  // answers (1, 0, 0).
  normal = Unit(first.GetVector() + second.GetVector());
  return kOk;
}

long KyrTopMathEvalToolKit::EvalNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge,
                                                     const KyrCrvParam& param,
                                                     KyrMathDirection& normal) {
  // The helper finds the (u, v) point and the lambda evaluates there, so this method and the
  // point-and-normal variant share the same checks and conversion.
  return AtEdgeParamOnFace(face, edge, param, [&](const KyrSurParam& onFace) {
    return EvalNormalOnFace(face, onFace, normal);
  });
}

long KyrTopMathEvalToolKit::EvalNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                                     KyrMathDirection& normal) {
  KyrCrvParam param;
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalNormalOnFaceFromEdge(face, edge, param, normal);
}

long KyrTopMathEvalToolKit::EvalNormalOnFace(KyrFace* face, const KyrSurParam& param,
                                             KyrMathDirection& normal) {
  // A normal requires an exact face, so a face that can give a point through EvalPointOnFace may
  // still fail here.
  if (!face || !IsExact(face)) return kFail;
  return Guarded([&] {
    KyrMathVector vector;
    // Unlike the tangent of an edge, a normal that cannot be evaluated is reported as a failure
    // and leaves `normal` unchanged.
    if (!face->EvalNormal(param, vector, 1)) return kFail;
    normal = Unit(vector);
    return kOk;
  });
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge,
                                                                      int extremity,
                                                                      KyrMathPoint& point,
                                                                      KyrMathDirection& normal) {
  KyrCrvParam param;
  // The end is resolved to a parameter once, and point and normal are then taken at the same (u,
  // v).
  if (!ExtremityParam(edge, extremity, param)) return kFail;
  return EvalPointAndNormalOnFaceFromEdge(face, edge, param, point, normal);
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge,
                                                                    short side, KyrMathPoint& point,
                                                                    KyrMathDirection& normal) {
  KyrCrvParam param;
  if (!ExtremityParam(edge, ExtremityOfSide(side), param)) return kFail;
  return EvalPointAndNormalOnFaceFromEdge(face, edge, param, point, normal);
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge,
                                                                   KyrVertex* vertex,
                                                                   KyrMathPoint& point,
                                                                   KyrMathDirection& normal) {
  const short side = SideOf(edge, vertex);
  if (side == 2) return kFail;
  return EvalPointAndNormalOnFaceFromEdgeVtxSide(face, edge, side, point, normal);
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFaceFromLoopVertex(KyrFace* face, KyrVertex* vertex,
                                                                   KyrEdge* edge1, KyrEdge* edge2,
                                                                   KyrMathPoint& point,
                                                                   KyrMathDirection& normal) {
  // Separate locals for each edge keep the outputs unchanged until both evaluations have
  // succeeded.
  KyrMathPoint p1, p2;
  KyrMathDirection n1, n2;
  long status = EvalPointAndNormalOnFaceFromEdgeVertex(face, edge1, vertex, p1, n1);
  if (status != kOk) return status;
  status = EvalPointAndNormalOnFaceFromEdgeVertex(face, edge2, vertex, p2, n2);
  if (status != kOk) return status;
  // Position and normal are averaged separately: the midpoint of the two points, and the unit
  // direction of the sum of the two normals.
  point = p1 + (p2 - p1) * 0.5;
  normal = Unit(n1.GetVector() + n2.GetVector());
  return kOk;
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge,
                                                             const KyrCrvParam& param,
                                                             KyrMathPoint& point,
                                                             KyrMathDirection& normal) {
  return AtEdgeParamOnFace(face, edge, param, [&](const KyrSurParam& onFace) {
    return EvalPointAndNormalOnFace(face, onFace, point, normal);
  });
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFaceFromEdge(KyrFace* face, KyrEdge* edge,
                                                             double ratio, KyrMathPoint& point,
                                                             KyrMathDirection& normal) {
  KyrCrvParam param;
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalPointAndNormalOnFaceFromEdge(face, edge, param, point, normal);
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFace(KyrFace* face, const KyrSurParam& param,
                                                     KyrMathPoint& point,
                                                     KyrMathDirection& normal) {
  // The point is evaluated first, so a face with a surface that is not exact gets its point
  // written and then fails on the normal.
  const long status = EvalPointOnFace(face, param, point);
  if (status != kOk) return status;
  return EvalNormalOnFace(face, param, normal);
}

long KyrTopMathEvalToolKit::EstimateCenterPointAndNormalOnFaceSupport(KyrFace* face,
                                                                      KyrMathPoint& point,
                                                                      KyrMathDirection& normal) {
  KyrSurParam param;
  // Requires a support for the centre estimate; the exactness needed for the normal is checked
  // further down the chain.
  if (!CenterParam(face, param)) return kFail;
  return EvalPointAndNormalOnFace(face, param, point, normal);
}

// ---- Point, tangent and normal on a face along one of its edges.

long KyrTopMathEvalToolKit::EvalOnFaceFromEdgeExtremity(KyrFace* face, KyrEdge* edge, int extremity,
                                                        KyrMathPoint& point,
                                                        KyrMathDirection& tangent,
                                                        KyrMathDirection& normal) {
  KyrCrvParam param;
  // The end, side and vertex variants only choose the parameter. The orientation of the tangent is
  // settled in EvalOnFaceFromEdge.
  if (!ExtremityParam(edge, extremity, param)) return kFail;
  return EvalOnFaceFromEdge(face, edge, param, point, tangent, normal);
}

long KyrTopMathEvalToolKit::EvalOnFaceFromEdgeVtxSide(KyrFace* face, KyrEdge* edge, short side,
                                                      KyrMathPoint& point,
                                                      KyrMathDirection& tangent,
                                                      KyrMathDirection& normal) {
  KyrCrvParam param;
  if (!ExtremityParam(edge, ExtremityOfSide(side), param)) return kFail;
  return EvalOnFaceFromEdge(face, edge, param, point, tangent, normal);
}

long KyrTopMathEvalToolKit::EvalOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge,
                                                     KyrVertex* vertex, KyrMathPoint& point,
                                                     KyrMathDirection& tangent,
                                                     KyrMathDirection& normal) {
  const short side = SideOf(edge, vertex);
  if (side == 2) return kFail;
  return EvalOnFaceFromEdgeVtxSide(face, edge, side, point, tangent, normal);
}

long KyrTopMathEvalToolKit::EvalOnFaceFromEdge(KyrFace* face, KyrEdge* edge,
                                               const KyrCrvParam& param, KyrMathPoint& point,
                                               KyrMathDirection& tangent,
                                               KyrMathDirection& normal) {
  // Does the p-curve lookup itself instead of using AtEdgeParamOnFace, because it needs the
  // p-curve's derivative and the edge's side on the face as well as the (u, v) point.
  if (!face || !edge || !IsExact(face) || !IsExact(edge)) return kFail;
  return Guarded([&] {
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    // Receives the orientation of the edge relative to its curve, which the tangent is compared
    // with below.
    short curveOrientation = 1;
    KyrEdgeCurve* curve = edge->GetCurve(&curveOrientation);
    if (!vq || !curve) return kFail;
    const short side = vq->GetSideOnFace(face);
    // Only 1, -1 and 0 are accepted as a side of the edge on this face; any other answer is a
    // failure.
    if (side != 1 && side != -1 && side != 0) return kFail;
    // Side 0 names no single side, so it is replaced by 2, which asks for any p-curve of the edge
    // on the face. Sides 1 and -1 request their own, which matters when the edge has two on the
    // same face.
    KyrPCurve* pcurve = vq->GetGeometryOnFace(face, side == 0 ? 2 : side);
    KyrCrvParam onCurve;
    if (!pcurve || !curve->ConvertParam(curve, param, pcurve, onCurve)) return kFail;
    const KyrSurParam surParam = pcurve->EvalParam(onCurve);
    // Point and normal are written before the tangent is derived, all three from the same surface
    // parameter.
    const long status = EvalPointAndNormalOnFace(face, surParam, point, normal);
    if (status != kOk) return status;
    KyrMathVector derivative = pcurve->EvalFirstDerivative(onCurve);
    // The p-curve may run against the edge. Its derivative is reversed when its orientation
    // relative to the edge curve differs from the edge's own, so the vector then follows the edge.
    if (curve->GetOrientation(pcurve) != curveOrientation) derivative = -derivative;
    // On side -1 the direction is turned again, so the tangent follows the edge as the face uses
    // it. The two reversals are independent: when both apply, the p-curve's original direction is
    // left.
    if (side == -1) derivative = -derivative;
    tangent = Unit(derivative);
    return kOk;
  });
}

long KyrTopMathEvalToolKit::EvalOnFaceFromEdge(KyrFace* face, KyrEdge* edge, double ratio,
                                               KyrMathPoint& point, KyrMathDirection& tangent,
                                               KyrMathDirection& normal) {
  KyrCrvParam param;
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalOnFaceFromEdge(face, edge, param, point, tangent, normal);
}

// ---- Axis systems and planes.

long KyrTopMathEvalToolKit::Eval3DAxisSystemOnFaceSupport(KyrFace* face, const KyrSurParam& param,
                                                          KyrMathAxis& axis) {
  // The axis system is read off the tangent plane: its origin, its two directions and its normal
  // as the third axis. The orientation of the face is therefore handled once, in
  // EvalTangentPlaneOnFace.
  KyrMathPlane plane;
  const long status = EvalTangentPlaneOnFace(face, param, plane);
  if (status != kOk) return status;
  axis.Set(plane.GetOrigin(), plane.GetFirstDirection().GetVector(),
           plane.GetSecondDirection().GetVector(), plane.GetNormal().GetVector());
  return kOk;
}

long KyrTopMathEvalToolKit::EstimateCenter3DAxisSystemOnFaceSupport(KyrFace* face,
                                                                    KyrMathAxis& axis) {
  KyrSurParam param;
  if (!CenterParam(face, param)) return kFail;
  return Eval3DAxisSystemOnFaceSupport(face, param, axis);
}

long KyrTopMathEvalToolKit::EvalTangentOnEdgeFromGeoPoint(KyrEdge* edge, KyrPoint* geoPoint,
                                                          KyrMathDirection& tangent) {
  // Null arguments are filtered before PointOnEdgeCurve, which dereferences both. A point that is
  // not on this edge's own curve fails too.
  KyrPointOnCurve* onCurve = edge && geoPoint ? PointOnEdgeCurve(edge, geoPoint) : nullptr;
  if (!onCurve) return kFail;
  return EvalTangentOnEdge(edge, onCurve->GetParam(), tangent);
}

long KyrTopMathEvalToolKit::EvalPointAndTangentOnEdgeFromGeoPoint(KyrEdge* edge, KyrPoint* geoPoint,
                                                                  KyrMathPoint& point,
                                                                  KyrMathDirection& tangent) {
  // The tangent comes first because this call also rejects a null `geoPoint`; the line that reads
  // its position relies on that.
  const long status = EvalTangentOnEdgeFromGeoPoint(edge, geoPoint, tangent);
  if (status != kOk) return status;
  point = geoPoint->GetMathPoint();
  return kOk;
}

long KyrTopMathEvalToolKit::EvalNormalOnFaceFromGeoPoint(KyrFace* face, KyrCell* cell,
                                                         KyrPoint* geoPoint,
                                                         KyrMathDirection& normal) {
  // `cell` says where the point lies: on the face itself, on one of its edges or at a vertex. Each
  // case below finds the normal in its own way.
  if (!face || !cell || !geoPoint) return kFail;
  return Guarded([&]() -> long {
    // The point lies inside the face, so it must be a point on the face's own surface and already
    // carries its (u, v).
    if (cell == face) {
      short orientation = 2;
      KyrSurface* surface = face->GetSurface(&orientation);
      if (!surface || !geoPoint->IsATypeOf(KyrGeometricTypes::kPointOnSurface)) return kFail;
      auto* onSurface = static_cast<KyrPointOnSurface*>(geoPoint);
      // Compared by address: parameters taken on another surface would give the normal of an
      // unrelated place.
      if (onSurface->GetSurface() != surface) return kFail;
      KyrMathVector du, dv;
      surface->EvalFirstDerivatives(onSurface->GetSurParam(), du, dv);
      // The cross product gives the surface normal, which is reversed when the face is oriented
      // against its surface. With du = (1, 0, 0) and dv = (0, 2, 0) it is (0, 0, 2); orientation
      // -1 makes it (0, 0, -2), and the result is (0, 0, -1).
      KyrMathVector n = du.Cross(dv);
      if (orientation == -1) n = -n;
      normal = Unit(n);
      return kOk;
    }
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
      // For an edge the point supplies its parameter on the edge curve, and the p-curve route then
      // leads to the normal on the face.
      KyrPointOnCurve* onCurve = PointOnEdgeCurve(edge, geoPoint);
      if (!onCurve) return kFail;
      return EvalNormalOnFaceFromEdge(face, edge, onCurve->GetParam(), normal);
    }
    // What remains must be a vertex; other kinds of cell are refused. `geoPoint` is not used for
    // the normal in this case, only the vertex is.
    auto* vertex = dynamic_cast<KyrVertex*>(cell);
    if (!vertex) return kFail;
    // Walk the loops of the face: the vertex where an edge begins in its loop gives the normal
    // between the edge before it and that edge.
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    if (!vqFace) return kFail;
    // The iterator is created for this call, and the unique_ptr deletes it on every return as well
    // as when an error is thrown.
    std::unique_ptr<KyrBoundaryIterator> iterator(vqFace->CreateBoundaryIterator());
    if (!iterator) return kFail;
    iterator->SetCell(face);
    // The edges of the current loop in walking order, each with the side on which the face uses
    // it. A whole loop has to be collected first, because the edge before the first one is the
    // last.
    std::vector<std::pair<KyrEdge*, short>> loop;
    auto tryLoop = [&]() -> bool {
      for (size_t i = 0; i < loop.size(); ++i) {
        KyrEdge* current = loop[i].first;
        // The size is added before subtracting 1 because `i` is unsigned and would wrap at 0. In a
        // loop of four edges, i = 0 gives (0 + 4 - 1) % 4 = 3, the last edge. A loop of one edge
        // is its own predecessor.
        KyrEdge* previous = loop[(i + loop.size() - 1) % loop.size()].first;
        KyrVertex* start = VertexAt(current, 0);
        KyrVertex* end = VertexAt(current, 1);
        // An edge used on side 1 is walked from its start vertex to its end. On any other side it
        // is walked backwards, so it begins at its end vertex.
        KyrVertex* begins = loop[i].second == 1 ? start : end;
        // A match whose normal cannot be evaluated does not end the search: the vertex may begin
        // another edge of the same loop.
        if (begins == vertex &&
            EvalNormalOnFaceFromLoopVertex(face, vertex, previous, current, normal) == kOk)
          return true;
      }
      return false;
    };
    // Covers a vertex that lies inside the face with no edge to lead to it. It needs a geometric
    // point of the vertex that lies on the face's surface.
    const auto NormalAtVertexInFace = [this](KyrFace* onFace, KyrVertex* at,
                                             KyrMathDirection& out) {
      KyrPoint* point = at->GetPoint();
      KyrSurface* surface = onFace->GetSurface();
      if (!point || !surface) return false;
      // A plain point is handled as a list of one, so the search below is the same for plain and
      // macro points.
      std::vector<KyrPoint*> members{point};
      if (point->IsATypeOf(KyrGeometricTypes::kMacroPoint)) {
        auto* macro = static_cast<KyrMacroPoint*>(point);
        members.clear();
        for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) members.push_back(macro->GetPoint(i));
      }
      for (KyrPoint* member : members) {
        if (!member->IsATypeOf(KyrGeometricTypes::kPointOnSurface)) continue;
        // A macro point can hold points on several supports; only a member on this face's surface
        // has usable parameters.
        if (static_cast<KyrPointOnSurface*>(member)->GetSurface() != surface) continue;
        // Passing the face as the cell too leads into the first case above, so this call does not
        // walk the boundary again. The first matching member decides; later ones are not tried,
        // even if it fails.
        return EvalNormalOnFaceFromGeoPoint(onFace, onFace, member, out) == kOk;
      }
      return false;
    };
    bool found = false;
    short side = 2;
    int newDomain = 0;
    while (!found) {
      KyrCell* next = iterator->Next(&side, nullptr, &newDomain);
      // A loop is known to be complete only when the next domain begins or the cells run out, so
      // it is tested at that moment. An empty loop, as at the first domain, simply finds nothing.
      if (!next || newDomain) {
        found = tryLoop();
        loop.clear();
        // Leaves only after the last loop has been tested above; breaking out earlier would skip
        // it. Below this line `next` is not null.
        if (!next) break;
      }
      if (auto* edge = dynamic_cast<KyrEdge*>(next)) {
        // The side is stored together with its edge because the iterator overwrites `side` on the
        // next step.
        loop.emplace_back(edge, side);
      } else if (next == vertex) {
        // A vertex-in-face domain of the vertex: its point on the face's surface gives the
        // normal as a point of the face.
        found = NormalAtVertexInFace(face, vertex, normal);
      }
    }
    return found ? kOk : kFail;
  });
}

long KyrTopMathEvalToolKit::EvalPointAndNormalOnFaceFromGeoPoint(KyrFace* face, KyrCell* cell,
                                                                 KyrPoint* geoPoint,
                                                                 KyrMathPoint& point,
                                                                 KyrMathDirection& normal) {
  // Evaluates the normal first, since that call rejects a null `geoPoint` before its position is
  // read.
  const long status = EvalNormalOnFaceFromGeoPoint(face, cell, geoPoint, normal);
  if (status != kOk) return status;
  point = geoPoint->GetMathPoint();
  return kOk;
}

long KyrTopMathEvalToolKit::EvalNormalPlaneFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                             KyrMathPlane& plane) {
  KyrCrvParam param;
  // The plane variants for an end or a side only look up the parameter and leave the construction
  // to EvalNormalPlaneOnEdge.
  if (!ExtremityParam(edge, extremity, param)) return kFail;
  return EvalNormalPlaneOnEdge(edge, param, plane);
}

long KyrTopMathEvalToolKit::EvalNormalPlaneFromEdgeVtxSide(KyrEdge* edge, short side,
                                                           KyrMathPlane& plane) {
  KyrCrvParam param;
  if (!ExtremityParam(edge, ExtremityOfSide(side), param)) return kFail;
  return EvalNormalPlaneOnEdge(edge, param, plane);
}

long KyrTopMathEvalToolKit::EvalNormalPlaneOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                            KyrMathPlane& plane, short* side) {
  const short found = SideOf(edge, vertex);
  if (found == 2) return kFail;
  // Written before the plane is evaluated, so the caller may see a side even when the status is a
  // failure.
  if (side) *side = found;
  return EvalNormalPlaneFromEdgeVtxSide(edge, found, plane);
}

long KyrTopMathEvalToolKit::EvalNormalPlaneOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                                  KyrMathPlane& plane) {
  KyrMathPoint point;
  KyrMathDirection tangent(1.0, 0.0, 0.0);
  // The plane is cut across the edge: its origin is the point on the edge and its normal is the
  // tangent there. Where the edge has no usable tangent, the (1, 0, 0) of EvalTangentOnEdge
  // becomes the normal.
  const long status = EvalPointAndTangentOnEdge(edge, param, point, tangent);
  if (status != kOk) return status;
  plane = KyrMathPlane(point, tangent);
  return kOk;
}

long KyrTopMathEvalToolKit::EvalNormalPlaneOnEdge(KyrEdge* edge, double ratio,
                                                  KyrMathPlane& plane) {
  KyrCrvParam param;
  // As in the other ratio variants, the ends of the edge are mapped to curve parameters before the
  // shared evaluation.
  if (!RatioParam(edge, ratio, param)) return kFail;
  return EvalNormalPlaneOnEdge(edge, param, plane);
}

long KyrTopMathEvalToolKit::EvalTangentPlaneOnFaceFromEdgeVertex(KyrFace* face, KyrEdge* edge,
                                                                 KyrVertex* vertex,
                                                                 KyrMathPlane& plane) {
  KyrMathPoint point;
  KyrMathDirection tangent, normal;
  // All three vectors come from one evaluation, so the tangent already has the direction in which
  // the face uses the edge.
  const long status = EvalOnFaceFromEdgeVertex(face, edge, vertex, point, tangent, normal);
  if (status != kOk) return status;
  // The second direction is normal x tangent, so that first x second gives the face normal back.
  // With tangent (1, 0, 0) and normal (0, 0, 1) it is (0, 1, 0), and their cross product is (0, 0,
  // 1) again.
  plane = KyrMathPlane(point, tangent.GetVector(), normal.Cross(tangent.GetVector()));
  return kOk;
}

long KyrTopMathEvalToolKit::EvalTangentPlaneOnFace(KyrFace* face, const KyrSurParam& param,
                                                   KyrMathPlane& plane) {
  KyrMathPoint origin;
  // Also ensures that `face` is not null and has a surface before it is dereferenced below.
  long status = EvalPointOnFace(face, param, origin);
  if (status != kOk) return status;
  short orientation = 1;
  KyrSurface* surface = face->GetSurface(&orientation);
  // For an exact face the plane is spanned by the surface derivatives, so its axes follow the u
  // and v directions. The fallback further down knows only a normal and leaves the in-plane
  // directions to KyrMathPlane.
  if (surface && IsExact(face)) {
    return Guarded([&] {
      KyrMathVector du, dv;
      surface->EvalFirstDerivatives(param, du, dv);
      // Reversing one of the two directions turns the plane's normal to the side of the face.
      // Reversing both would leave du x dv unchanged.
      if (orientation == -1) dv = -dv;
      plane = KyrMathPlane(origin, du, dv);
      return kOk;
    });
  }
  KyrMathDirection normal;
  status = EvalNormalOnFace(face, param, normal);
  if (status != kOk) return status;
  plane = KyrMathPlane(origin, normal);
  return kOk;
}

long KyrTopMathEvalToolKit::EstimateCenterTangentPlaneOnFaceSupport(KyrFace* face,
                                                                    KyrMathPlane& plane) {
  KyrSurParam param;
  // The same centre estimate serves the point, normal, axis and plane variants, so for one face
  // they all refer to the same place.
  if (!CenterParam(face, param)) return kFail;
  return EvalTangentPlaneOnFace(face, param, plane);
}
