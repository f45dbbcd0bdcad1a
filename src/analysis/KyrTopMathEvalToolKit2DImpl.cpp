// The planar evaluation toolkit: cells of one plane evaluated in the coordinates of its frame,
// through the curves that the cells' edge curves hold on that plane.

#include "KyrTopMathEvalToolKit2DImpl.h"

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection2D.h"
#include "KyrMathLine2D.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathPoint2D.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopGuardedWork.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"

namespace {
constexpr long kOk = 0;
// The methods here test a status against kOk, not by its sign. Besides these two values, the
// straight-line methods also return 1 for an edge that was read but not found straight.
constexpr long kFail = static_cast<long>(0x80004005L);

// Every lambda given to this wrapper must return long on all its paths, since its return type is
// deduced: kOk, kFail and 1L agree, while a plain 1 beside them would not compile.
template <class Work>
long Guarded(Work&& work) {
  return KyrTopGuardedWork(kFail, std::forward<Work>(work));
}

void Copy(const KyrMathVector& v, double out[3]) {
  out[0] = v.GetX();
  out[1] = v.GetY();
  out[2] = v.GetZ();
}

// The comparison is exact, without tolerance. It suits frames copied from one another; two planes
// that differ in the last bit of one coordinate count as different.
bool Same(const KyrMathVector& v, const double in[3]) {
  return v.GetX() == in[0] && v.GetY() == in[1] && v.GetZ() == in[2];
}

// Extremity 0 is the start and 1 the end. A null edge or another number gives null, so callers
// must rule out a null vertex before comparing, or null would match null.
KyrVertex* VertexAt(KyrEdge* edge, int extremity) {
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  if (edge) edge->GetVertices(&start, &end);
  return extremity == 0 ? start : extremity == 1 ? end : nullptr;
}

// Sides and extremities number the same two ends differently: side 1 is extremity 0, side -1 is
// extremity 1. Any other side becomes -1, which EvalAtExtremity refuses, so the callers pass the
// result on unchecked.
int ExtremityOfSide(short side) { return side == 1 ? 0 : side == -1 ? 1 : -1; }

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The coordinates (u, v) of the vector `d` along the frame's two directions `first` and
// `second`: d = u first + v second for a vector of the plane, as a plane's parameters are.
// False for directions that span no plane.
bool InFrame(const double first[3], const double second[3], const KyrMathVector& d, double& u,
             double& v) {
  // Solves the 2x2 system of dot products, so the directions need be neither unit nor
  // perpendicular. With first = (2,0,0), second = (1,1,0) and d = (4,1,0): ff = 4, fs = 2, ss = 2,
  // det = 4, fd = 8, sd = 5, hence u = (16 - 10) / 4 = 1.5 and v = (20 - 16) / 4 = 1. A part of d
  // normal to the plane is dropped silently, so points must be tested against the plane
  // beforehand.
  const double dv[3] = {d.GetX(), d.GetY(), d.GetZ()};
  const double ff = Dot(first, first), fs = Dot(first, second), ss = Dot(second, second);
  const double det = ff * ss - fs * fs;
  // The determinant is zero when the directions are parallel or one of them is null. Leaving here
  // avoids the division and keeps u and v as the caller set them.
  if (det <= 0.0) return false;
  const double fd = Dot(first, dv), sd = Dot(second, dv);
  u = (ss * fd - fs * sd) / det;
  v = (ff * sd - fs * fd) / det;
  return true;
}
}  // namespace

// Built from a bare mathematical frame, the toolkit has no plane object to compare by address, so
// IsThePlane can recognise a surface only by its type and coordinates.
KyrTopMathEvalToolKit2DImpl::KyrTopMathEvalToolKit2DImpl(const KyrMathPlane& frame,
                                                         const KyrTolerance& tolerance,
                                                         KyrSoftwareConfiguration* configuration)
    : plane_(nullptr), frame_(frame), tolerance_(&tolerance), configuration_(configuration) {
  // The toolkit holds one reference on the configuration for as long as it keeps the pointer; the
  // destructor or SetSoftwareConfiguration gives it back. Null is accepted and means no
  // configuration.
  if (configuration_) configuration_->AddRef();
  // Subtracting a default point turns the origin into a vector that Copy can take. IsThePlane does
  // the same subtraction, so both sides of its exact comparison are formed alike.
  Copy(frame_.GetOrigin() - KyrMathPoint(), origin_);
  Copy(frame_.GetFirstDirection().GetVector(), first_);
  Copy(frame_.GetSecondDirection().GetVector(), second_);
  TakeTolerance();
}

// The plane must not be null: the initializers already read its origin and directions to build the
// frame. The creation function below tests it before coming here.
KyrTopMathEvalToolKit2DImpl::KyrTopMathEvalToolKit2DImpl(KyrPlane* plane,
                                                         const KyrTolerance& tolerance,
                                                         KyrSoftwareConfiguration* configuration)
    : plane_(plane),
      frame_(plane->GetOrigin(), plane->GetFirstDirection(), plane->GetSecondDirection()),
      tolerance_(&tolerance),
      configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
  // The copies come from the plane itself, bit for bit, for the same-plane test.
  Copy(plane->GetOrigin() - KyrMathPoint(), origin_);
  // Taken from the plane and not from frame_, so that another plane with the same stored values
  // passes the exact test in IsThePlane whatever KyrMathPlane does to its directions.
  Copy(plane->GetFirstDirection(), first_);
  Copy(plane->GetSecondDirection(), second_);
  TakeTolerance();
}

KyrTopMathEvalToolKit2DImpl::~KyrTopMathEvalToolKit2DImpl() {
  if (configuration_) configuration_->Release();
}

// Both constructors call this last, once tolerance_ is set. The resolution is cached at that
// moment and serves as the distance limit for polylines: how far a point may be from the plane,
// and from the straight line.
void KyrTopMathEvalToolKit2DImpl::TakeTolerance() {
  if (tolerance_->GetErrorCount() > 0) KyrToleranceError(*tolerance_);
  distanceTolerance_ = tolerance_->GetResolution();
}

void KyrTopMathEvalToolKit2DImpl::SetSoftwareConfiguration(
    KyrSoftwareConfiguration* configuration) {
  // The new reference is taken before the old one is released. If the same configuration is set
  // again, the other order could drop its last reference and leave the toolkit with a destroyed
  // object.
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
}

// Being geometrically coplanar is not enough. Parameters on a surface are used directly as
// coordinates in the frame, which holds only if origin and both directions are the same; a plane
// with a shifted origin would give shifted points.
bool KyrTopMathEvalToolKit2DImpl::IsThePlane(KyrSurface* surface) const {
  if (!surface) return false;
  // The address test comes first as the cheap answer for the plane the toolkit was built on; other
  // surfaces go on to the type test, which also makes the downcast below valid.
  if (plane_ && surface == static_cast<KyrSurface*>(plane_)) return true;
  if (!surface->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
  auto* plane = static_cast<KyrPlane*>(surface);
  return Same(plane->GetOrigin() - KyrMathPoint(), origin_) &&
         Same(plane->GetFirstDirection(), first_) && Same(plane->GetSecondDirection(), second_);
}

// Accepts the plane itself or a surface directly supported by it. Just one level of support is
// followed, and a surface that names itself as its support is not tested twice.
bool KyrTopMathEvalToolKit2DImpl::LiesOnPlane(KyrSurface* surface) const {
  if (!surface) return false;
  if (IsThePlane(surface)) return true;
  KyrSurface* support = surface->GetUnderlyingSurface();
  return support && support != surface && IsThePlane(support);
}

// Gathers the edge curve's pcurves that lie on the plane, each with a sign in `note`: 1 if the
// pcurve runs with the edge, -1 if against it. With an edge orientation of -1, a pcurve of
// orientation -1 gets 1, since the two reversals cancel. Null or no match gives an empty list.
// Only pcurves enter the list, which is what the later casts of `entry.curve` to KyrPCurve rely
// on.
std::vector<KyrTopMathEvalToolKit2DImpl::CurveOnPlane> KyrTopMathEvalToolKit2DImpl::CurvesOnPlane(
    KyrEdgeCurve* curve, short orientation) const {
  std::vector<CurveOnPlane> kept;
  if (!curve) return kept;
  // The curves are numbered from 1, so the last index is the count itself.
  for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
    if (!pcurve || !LiesOnPlane(pcurve->GetSurface())) continue;
    // A pcurve listed twice is kept once; otherwise it would weigh double in the averages made
    // from this list.
    bool known = false;
    for (const CurveOnPlane& entry : kept) known = known || entry.curve == pcurve;
    if (known) continue;
    kept.push_back(
        {pcurve, static_cast<short>(curve->GetOrientation(pcurve) == orientation ? 1 : -1)});
  }
  return kept;
}

// The common entry for exact edges: it finds the edge curve and its pcurves on the plane, then
// runs `work` under the guard. `work` is never called with an empty list, so it may divide by the
// number of curves. An edge without a pcurve on this plane fails, even if its shape happens to lie
// there.
template <class Work>
long KyrTopMathEvalToolKit2DImpl::WithCurvesOnPlane(KyrEdge* edge, Work&& work) {
  if (!edge || !KyrOrxTopologyImpl::IsOrxExact(edge)) return kFail;
  return Guarded([&] {
    short orientation = 1;
    KyrEdgeCurve* curve = edge->GetCurve(&orientation);
    if (!curve) return kFail;
    const std::vector<CurveOnPlane> curves = CurvesOnPlane(curve, orientation);
    if (curves.empty()) return kFail;
    return work(curve, curves);
  });
}

// `param` is a parameter of the edge curve, not of a pcurve. Either output may be null to skip it.
// For an exact edge both are written only after all pcurves have been evaluated, so a failed
// conversion leaves them untouched.
long KyrTopMathEvalToolKit2DImpl::EvalAt(KyrEdge* edge, const KyrCrvParam& param,
                                         KyrMathPoint2D* point, KyrMathDirection2D* direction) {
  // Polyhedral edges must branch off here, because WithCurvesOnPlane accepts only exact edges and
  // looks for pcurves.
  if (edge && KyrOrxTopologyImpl::IsOrxPolyhedral(edge))
    return EvalAtOnPolyline(edge, param, point, direction);
  return WithCurvesOnPlane(edge, [&](KyrEdgeCurve* curve, const std::vector<CurveOnPlane>& curves) {
    // An edge may have several pcurves on the plane, which can differ slightly; the result is
    // their mean. Two curves giving u = 1.000 and u = 1.002 yield 1.001.
    double u = 0.0, v = 0.0, du = 0.0, dv = 0.0;
    for (const CurveOnPlane& entry : curves) {
      auto* pcurve = static_cast<KyrPCurve*>(entry.curve);
      KyrCrvParam onCurve;
      // Each pcurve has its own parameterization, so the parameter is converted before use. One
      // failed conversion fails the whole evaluation rather than averaging over the remaining
      // curves.
      if (!curve->ConvertParam(curve, param, pcurve, onCurve)) return kFail;
      const KyrSurParam uv = pcurve->EvalParam(onCurve);
      u += uv.GetU();
      v += uv.GetV();
      if (direction) {
        double cu = 0.0, cv = 0.0;
        pcurve->EvalParamFirstDerivative(onCurve, cu, cv);
        // The sign turns each derivative to the edge's direction before summing. Without it, two
        // opposed pcurves with derivatives (1,0) and (-1,0) would cancel; with notes 1 and -1 they
        // add up to (2,0), and the mean is (1,0).
        du += entry.note * cu;
        dv += entry.note * cv;
      }
    }
    const double n = static_cast<double>(curves.size());
    if (point) point->SetCoord(u / n, v / n);
    if (direction) direction->SetVector(KyrMathVector2D(du / n, dv / n));
    return kOk;
  });
}

// The counterpart of EvalAt for an edge whose curve is a polyline in space. `edge` must not be
// null, which both callers check; `param` is a parameter of the polyline.
long KyrTopMathEvalToolKit2DImpl::EvalAtOnPolyline(KyrEdge* edge, const KyrCrvParam& param,
                                                   KyrMathPoint2D* point,
                                                   KyrMathDirection2D* direction) {
  return Guarded([&] {
    short side = 1;
    auto* polyline = dynamic_cast<KyrPolyhedralEdgeCurve*>(edge->GetCurve(&side));
    if (!polyline) return kFail;
    // The polyline lies in space: its point must be in the plane, where it is read in the frame.
    const KyrMathPoint at = polyline->EvalPoint(param);
    // InFrame would quietly project a point lying off the plane, so such a point is refused first.
    if (frame_.DistanceTo(at) > distanceTolerance_) return kFail;
    const KyrMathPoint origin(origin_[0], origin_[1], origin_[2]);
    double u = 0.0, v = 0.0;
    if (!InFrame(first_, second_, at - origin, u, v)) return kFail;
    if (point) point->SetCoord(u, v);
    if (direction) {
      double du = 0.0, dv = 0.0;
      // The derivative is a vector, so the origin is not subtracted. This call solves with the
      // same two directions as the one for the point, so once that one has succeeded this one does
      // too, and the point is not left written on a failure.
      if (!InFrame(first_, second_, polyline->EvalFirstDerivative(param), du, dv)) return kFail;
      // The polyline's derivative follows the polyline; for an edge that runs against it both
      // components are reversed, to give the edge's own direction.
      if (side == -1) du = -du, dv = -dv;
      direction->SetVector(KyrMathVector2D(du, dv));
    }
    return kOk;
  });
}

// All point and tangent queries at an end of an edge come down to this method. Extremities are
// counted along the edge, not along its curve, and values other than 0 and 1 fail, including the
// -1 from ExtremityOfSide.
long KyrTopMathEvalToolKit2DImpl::EvalAtExtremity(KyrEdge* edge, int extremity,
                                                  KyrMathPoint2D* point,
                                                  KyrMathDirection2D* direction) {
  if (!edge || (extremity != 0 && extremity != 1) || !edge->GetCurve()) return kFail;
  if (KyrOrxTopologyImpl::IsOrxPolyhedral(edge)) {
    // The polyline's own start or end, as the edge runs along it.
    short side = 1;
    auto* polyline = dynamic_cast<KyrPolyhedralEdgeCurve*>(edge->GetCurve(&side));
    if (!polyline) return kFail;
    KyrCrvLimits limits;
    polyline->GetLimits(limits);
    // True when the wanted end is the polyline's low limit. For extremity 0 on a reversed edge
    // (side -1) it compares true with false, so the high limit is used; for extremity 1 on the
    // same edge, false equals false and the low limit is used.
    const bool atStart = (extremity == 0) == (side != -1);
    return EvalAtOnPolyline(edge, atStart ? limits.GetLow() : limits.GetHigh(), point, direction);
  }
  // An exact edge may cover only part of its edge curve, so the end is taken from the vertex's
  // parameter on that curve and not from the curve's limits.
  KyrCrvParam param;
  if (extremity == 0)
    edge->GetVerticesParamsOnEdgeCurve(&param, nullptr);
  else
    edge->GetVerticesParamsOnEdgeCurve(nullptr, &param);
  return EvalAt(edge, param, point, direction);
}

// Places a parameter between those of the edge's two vertices. The ratio applies to parameters,
// not to length: 0.5 need not be the middle of the edge measured along it, hence the centre
// methods that use it are estimates.
long KyrTopMathEvalToolKit2DImpl::ParamAtRatio(KyrEdge* edge, double ratio,
                                               KyrCrvParam& param) const {
  if (!edge || !edge->GetCurve()) return kFail;
  KyrCrvParam start, end;
  edge->GetVerticesParamsOnEdgeCurve(&start, &end);
  param.SetParam(ratio, start, end);
  return kOk;
}

// ---- Vertices.

long KyrTopMathEvalToolKit2DImpl::GetPointFromVertex(KyrVertex* vertex, KyrMathPoint2D& point) {
  if (!vertex || !KyrOrxTopologyImpl::IsOrxExact(vertex)) return kFail;
  KyrListValKyrMathPoint2D points;
  const long status = GetPointsFromVertex(vertex, points);
  if (status != kOk) return status;
  double u = 0.0, v = 0.0;
  for (int i = 1; i <= points.Size(); ++i) {
    u += points[i].GetU();
    v += points[i].GetV();
  }
  // The size cannot be zero here: GetPointsFromVertex returns kOk only when it has appended at
  // least one point.
  point.SetCoord(u / points.Size(), v / points.Size());
  return kOk;
}

// Collects a position for each way the vertex's macro point is tied to the plane: through an edge
// curve, a surface or a pcurve. The list is emptied first, even when the call then fails. Equal
// positions reached by different members are not merged, so they weigh accordingly in
// GetPointFromVertex.
long KyrTopMathEvalToolKit2DImpl::GetPointsFromVertex(KyrVertex* vertex,
                                                      KyrListValKyrMathPoint2D& points) {
  points.RemoveAll();
  if (!vertex || !KyrOrxTopologyImpl::IsOrxExact(vertex)) return kFail;
  return Guarded([&] {
    KyrPoint* geometry = vertex->GetPoint();
    if (!geometry || !geometry->IsATypeOf(KyrGeometricTypes::kMacroPoint)) return kFail;
    auto* macro = static_cast<KyrMacroPoint*>(geometry);
    for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
      KyrPoint* member = macro->GetPoint(i);
      if (auto* onEdgeCurve = dynamic_cast<KyrPointOnEdgeCurve*>(member)) {
        KyrEdgeCurve* edgeCurve = onEdgeCurve->GetEdgeCurve();
        // The orientation passed here has no effect on the result, as only the curve of each entry
        // is read and not its sign. A null edge curve gives an empty list and adds nothing.
        for (const CurveOnPlane& entry : CurvesOnPlane(edgeCurve, 1)) {
          KyrCrvParam on;
          // A pcurve on which the point has no parameter is skipped, not treated as a failure;
          // another member may still supply a position.
          if (onEdgeCurve->GetParam(entry.curve, on))
            points.Append(static_cast<KyrPCurve*>(entry.curve)->EvalParam(on).GetPoint2D());
        }
      } else if (member->IsATypeOf(KyrGeometricTypes::kPointOnSurface)) {
        auto* onSurface = static_cast<KyrPointOnSurface*>(member);
        // A point on a surface carries its parameters already, and on this plane they are the
        // coordinates in the frame, so nothing is evaluated.
        if (LiesOnPlane(onSurface->GetSurface()))
          points.Append(onSurface->GetSurParam().GetPoint2D());
      } else if (member->IsATypeOf(KyrGeometricTypes::kPointOnCurve)) {
        auto* onCurve = static_cast<KyrPointOnCurve*>(member);
        KyrCurve* curve = onCurve->GetCurve();
        if (curve && curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
          auto* edgeCurve = static_cast<KyrEdgeCurve*>(curve);
          for (const CurveOnPlane& entry : CurvesOnPlane(edgeCurve, 1)) {
            KyrCrvParam on;
            // The parameter is known on the edge curve and has to be converted for each pcurve,
            // since the pcurves are what gives coordinates in the plane.
            if (edgeCurve->ConvertParam(edgeCurve, onCurve->GetParam(), entry.curve, on))
              points.Append(static_cast<KyrPCurve*>(entry.curve)->EvalParam(on).GetPoint2D());
          }
        } else if (curve && curve->IsATypeOf(KyrGeometricTypes::kPCurve)) {
          auto* pcurve = static_cast<KyrPCurve*>(curve);
          if (LiesOnPlane(pcurve->GetSurface()))
            points.Append(pcurve->EvalParam(onCurve->GetParam()).GetPoint2D());
        }
      }
    }
    // Members away from the plane are passed over silently; the call fails only if none of them
    // gave a position.
    return points.Size() > 0 ? kOk : kFail;
  });
}

// ---- Points of edges and faces.

long KyrTopMathEvalToolKit2DImpl::GetPointOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                           KyrMathPoint2D& point) {
  // This test must come before the comparisons: for a null edge VertexAt returns null, which a
  // null vertex would match.
  if (!vertex) return kFail;
  // On a closed edge, whose two vertices are the same, the start is chosen and the end is never
  // reached.
  if (vertex == VertexAt(edge, 0)) return GetPointFromEdgeExtremity(edge, 0, point);
  if (vertex == VertexAt(edge, 1)) return GetPointFromEdgeExtremity(edge, 1, point);
  return kFail;
}

long KyrTopMathEvalToolKit2DImpl::GetPointFromEdgeVtxSide(KyrEdge* edge, short side,
                                                          KyrMathPoint2D& point) {
  return GetPointFromEdgeExtremity(edge, ExtremityOfSide(side), point);
}

long KyrTopMathEvalToolKit2DImpl::GetPointFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                            KyrMathPoint2D& point) {
  return EvalAtExtremity(edge, extremity, &point, nullptr);
}

// The start is written before the end is evaluated, so after a failure `start` may already hold a
// new value.
long KyrTopMathEvalToolKit2DImpl::GetPointsFromEdgeExtremities(KyrEdge* edge, KyrMathPoint2D& start,
                                                               KyrMathPoint2D& end) {
  const long status = GetPointFromEdgeExtremity(edge, 0, start);
  if (status != kOk) return status;
  return GetPointFromEdgeExtremity(edge, 1, end);
}

long KyrTopMathEvalToolKit2DImpl::GetStartPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) {
  return GetPointFromEdgeExtremity(edge, 0, point);
}

long KyrTopMathEvalToolKit2DImpl::GetEndPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) {
  return GetPointFromEdgeExtremity(edge, 1, point);
}

long KyrTopMathEvalToolKit2DImpl::EvalPointOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                                  KyrMathPoint2D& point) {
  return EvalAt(edge, param, &point, nullptr);
}

long KyrTopMathEvalToolKit2DImpl::EvalPointOnEdge(KyrEdge* edge, double ratio,
                                                  KyrMathPoint2D& point) {
  KyrCrvParam param;
  if (ParamAtRatio(edge, ratio, param) != kOk) return kFail;
  return EvalPointOnEdge(edge, param, point);
}

long KyrTopMathEvalToolKit2DImpl::EstimateCenterPointOnEdge(KyrEdge* edge, KyrMathPoint2D& point) {
  return EvalPointOnEdge(edge, 0.5, point);
}

// The parameters of a face on this plane are its coordinates in the frame, so they are returned as
// they are. Whether they fall inside the face's boundary is not tested.
long KyrTopMathEvalToolKit2DImpl::EvalPointOnFace(KyrFace* face, const KyrSurParam& param,
                                                  KyrMathPoint2D& point) {
  if (!face || !KyrOrxTopologyImpl::IsOrxExact(face)) return kFail;
  if (!LiesOnPlane(face->GetSurface())) return kFail;
  point = param.GetPoint2D();
  return kOk;
}

// Evaluates the face's estimated centre parameter. The tests for an exact face and for the right
// plane are left to EvalPointOnFace, whose status is returned.
long KyrTopMathEvalToolKit2DImpl::EstimateCenterPointOnFaceSupport(KyrFace* face,
                                                                   KyrMathPoint2D& point) {
  if (!face || !face->GetSurface()) return kFail;
  return Guarded([&] {
    KyrSurParam param;
    face->EstimateCenterParam(param);
    return EvalPointOnFace(face, param, point);
  });
}

// ---- Tangents of edges.

long KyrTopMathEvalToolKit2DImpl::GetTangentFromEdgeVtxSide(KyrEdge* edge, short side,
                                                            KyrMathDirection2D& tangent) {
  return GetTangentFromEdgeExtremity(edge, ExtremityOfSide(side), tangent);
}

// Goes through the combined point and tangent query and discards the point. The tangent follows
// the edge's direction at both ends: at the start it points into the edge, at the end out of it.
long KyrTopMathEvalToolKit2DImpl::GetTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                              KyrMathDirection2D& tangent) {
  KyrMathPoint2D point;
  return GetPointAndTangentFromEdgeExtremity(edge, extremity, point, tangent);
}

long KyrTopMathEvalToolKit2DImpl::GetTangentsFromEdgeExtremities(KyrEdge* edge,
                                                                 KyrMathDirection2D& start,
                                                                 KyrMathDirection2D& end) {
  const long status = GetTangentFromEdgeExtremity(edge, 0, start);
  if (status != kOk) return status;
  return GetTangentFromEdgeExtremity(edge, 1, end);
}

long KyrTopMathEvalToolKit2DImpl::GetStartTangentOnEdge(KyrEdge* edge,
                                                        KyrMathDirection2D& tangent) {
  return GetTangentFromEdgeExtremity(edge, 0, tangent);
}

long KyrTopMathEvalToolKit2DImpl::GetEndTangentOnEdge(KyrEdge* edge, KyrMathDirection2D& tangent) {
  return GetTangentFromEdgeExtremity(edge, 1, tangent);
}

// `side` may be null; if given, it tells which end the vertex was found at, which
// EvalAngleAtVertex needs to orient the tangent.
long KyrTopMathEvalToolKit2DImpl::GetTangentOnEdgeFromVertex(KyrEdge* edge, KyrVertex* vertex,
                                                             KyrMathDirection2D& tangent,
                                                             short* side) {
  KyrMathPoint2D point;
  return GetPointAndTangentOnEdgeFromVertex(edge, vertex, point, tangent, side);
}

long KyrTopMathEvalToolKit2DImpl::EvalTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                                    KyrMathDirection2D& tangent) {
  return EvalAt(edge, param, nullptr, &tangent);
}

long KyrTopMathEvalToolKit2DImpl::EvalTangentOnEdge(KyrEdge* edge, double ratio,
                                                    KyrMathDirection2D& tangent) {
  KyrCrvParam param;
  if (ParamAtRatio(edge, ratio, param) != kOk) return kFail;
  return EvalTangentOnEdge(edge, param, tangent);
}

long KyrTopMathEvalToolKit2DImpl::GetPointAndTangentOnEdgeFromVertex(KyrEdge* edge,
                                                                     KyrVertex* vertex,
                                                                     KyrMathPoint2D& point,
                                                                     KyrMathDirection2D& tangent,
                                                                     short* side) {
  int extremity = -1;
  // The vertex is tested in each comparison because VertexAt can return null. As in
  // GetPointOnEdgeFromVertex, a vertex closing the edge on itself counts as the start.
  if (vertex && vertex == VertexAt(edge, 0))
    extremity = 0;
  else if (vertex && vertex == VertexAt(edge, 1))
    extremity = 1;
  if (extremity < 0) {
    // Side 2 means that the vertex does not bound the edge, which keeps it distinct from 1 (start)
    // and -1 (end).
    if (side) *side = 2;
    return kFail;
  }
  // This is the inverse of ExtremityOfSide. It is written before the evaluation, so a valid side
  // does not prove that the point and tangent were computed; the status does.
  if (side) *side = extremity == 0 ? 1 : -1;
  return GetPointAndTangentFromEdgeExtremity(edge, extremity, point, tangent);
}

long KyrTopMathEvalToolKit2DImpl::GetPointAndTangentFromEdgeVtxSide(KyrEdge* edge, short side,
                                                                    KyrMathPoint2D& point,
                                                                    KyrMathDirection2D& tangent) {
  return GetPointAndTangentFromEdgeExtremity(edge, ExtremityOfSide(side), point, tangent);
}

long KyrTopMathEvalToolKit2DImpl::GetPointAndTangentFromEdgeExtremity(KyrEdge* edge, int extremity,
                                                                      KyrMathPoint2D& point,
                                                                      KyrMathDirection2D& tangent) {
  return EvalAtExtremity(edge, extremity, &point, &tangent);
}

long KyrTopMathEvalToolKit2DImpl::GetStartPointAndTangentOnEdge(KyrEdge* edge,
                                                                KyrMathPoint2D& point,
                                                                KyrMathDirection2D& tangent) {
  return GetPointAndTangentFromEdgeExtremity(edge, 0, point, tangent);
}

long KyrTopMathEvalToolKit2DImpl::GetEndPointAndTangentOnEdge(KyrEdge* edge, KyrMathPoint2D& point,
                                                              KyrMathDirection2D& tangent) {
  return GetPointAndTangentFromEdgeExtremity(edge, 1, point, tangent);
}

long KyrTopMathEvalToolKit2DImpl::EvalPointAndTangentOnEdge(KyrEdge* edge, const KyrCrvParam& param,
                                                            KyrMathPoint2D& point,
                                                            KyrMathDirection2D& tangent) {
  return EvalAt(edge, param, &point, &tangent);
}

// The ratio form first turns the ratio into an edge curve parameter and then shares the path of
// the parameter form. If the edge has no curve it fails before touching the outputs.
long KyrTopMathEvalToolKit2DImpl::EvalPointAndTangentOnEdge(KyrEdge* edge, double ratio,
                                                            KyrMathPoint2D& point,
                                                            KyrMathDirection2D& tangent) {
  KyrCrvParam param;
  if (ParamAtRatio(edge, ratio, param) != kOk) return kFail;
  return EvalPointAndTangentOnEdge(edge, param, point, tangent);
}

long KyrTopMathEvalToolKit2DImpl::EstimateCenterPointAndTangentOnEdge(KyrEdge* edge,
                                                                      KyrMathPoint2D& point,
                                                                      KyrMathDirection2D& tangent) {
  return EvalPointAndTangentOnEdge(edge, 0.5, point, tangent);
}

// ---- Straight edges and turning angles.

long KyrTopMathEvalToolKit2DImpl::GetLine2DFromEdge(KyrEdge* edge, unsigned char& straight,
                                                    KyrMathLine2D& line) {
  straight = 0;
  if (edge && KyrOrxTopologyImpl::IsOrxPolyhedral(edge))
    return PolylineAsLine(edge, straight, line);
  return WithCurvesOnPlane(edge, [&](KyrEdgeCurve* curve, const std::vector<CurveOnPlane>& curves) {
    KyrCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    std::vector<KyrSurParam> starts, ends;
    for (const CurveOnPlane& entry : curves) {
      // An exact edge is judged by the type of its pcurves, not by its shape: an edge that is
      // straight but described by another kind of curve is reported with status 1.
      if (!entry.curve->IsATypeOf(KyrGeometricTypes::kPLine)) continue;
      auto* pcurve = static_cast<KyrPCurve*>(entry.curve);
      KyrCrvParam s, e;
      // Unlike in EvalAt, a failed conversion only leaves this pcurve out, and the line is made
      // from the others. Both ends are converted before either is stored, so the two lists stay
      // paired.
      if (!curve->ConvertParam(curve, start, pcurve, s) ||
          !curve->ConvertParam(curve, end, pcurve, e))
        continue;
      starts.push_back(pcurve->EvalParam(s));
      ends.push_back(pcurve->EvalParam(e));
    }
    // No usable line is an answer and not an error, so the status is 1 and `line` keeps its value.
    if (starts.empty() || starts.size() != ends.size()) return 1L;
    double su = 0, sv = 0, eu = 0, ev = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
      su += starts[i].GetU();
      sv += starts[i].GetV();
      eu += ends[i].GetU();
      ev += ends[i].GetV();
    }
    // The starts and the ends are averaged separately, so several nearly equal lines give one.
    // They come from the edge's own vertices in order, so the line has the edge's direction
    // without any sign to apply.
    const double n = static_cast<double>(starts.size());
    line.Set(KyrMathPoint2D(su / n, sv / n), KyrMathPoint2D(eu / n, ev / n));
    straight = 1;
    return kOk;
  });
}

// A polyline has no line type to look for, so straightness is measured: the line joins its two
// ends and each inner point must lie within the distance tolerance of it.
long KyrTopMathEvalToolKit2DImpl::PolylineAsLine(KyrEdge* edge, unsigned char& straight,
                                                 KyrMathLine2D& line) {
  return Guarded([&] {
    short side = 1;
    auto* polyline = dynamic_cast<KyrPolyhedralEdgeCurve*>(edge->GetCurve(&side));
    if (!polyline) return kFail;
    // Its points in the frame; one out of the plane leaves none.
    const KyrMathPoint origin(origin_[0], origin_[1], origin_[2]);
    std::vector<KyrMathPoint2D> points;
    for (const KyrMathPoint& at : polyline->GetPoints()) {
      double u = 0.0, v = 0.0;
      // The distance is tested first because InFrame would accept a point off the plane and
      // project it. One such point empties the list, and the size test after the loop then fails
      // the whole edge.
      if (frame_.DistanceTo(at) > distanceTolerance_ ||
          !InFrame(first_, second_, at - origin, u, v)) {
        points.clear();
        break;
      }
      points.emplace_back(u, v);
    }
    if (points.size() < 2) return kFail;
    // The ends are swapped for an edge that runs against its polyline, so that the line follows
    // the edge. `line` is set before the test, hence on status 1 it still holds the chord.
    if (side == -1)
      line.Set(points.back(), points.front());
    else
      line.Set(points.front(), points.back());
    straight = 1;
    // Only inner points are tested; a polyline of two points is straight at once. For (0,0),
    // (5,0.2), (10,0) and a tolerance of 0.001, the middle point is 0.2 from the chord, so the
    // result is status 1.
    for (size_t i = 1; i + 1 < points.size(); ++i)
      if (line.DistanceTo(points[i]) > distanceTolerance_) {
        straight = 0;
        return 1L;
      }
    return kOk;
  });
}

// Gives the turn from edge1 to edge2 at their common vertex, whatever way each edge runs. An edge1
// from (0,0) to (1,0) and an edge2 from (1,0) to (1,1) give directions (1,0) and (0,1), a quarter
// turn; a straight continuation gives 0. A failure also leaves 0 in `angle`, so the status must be
// read.
long KyrTopMathEvalToolKit2DImpl::EvalAngleAtVertex(KyrEdge* edge1, KyrEdge* edge2,
                                                    KyrVertex* vertex, double& angle) {
  angle = 0.0;
  KyrMathDirection2D arriving, leaving;
  short side1 = 2, side2 = 2;
  long status = GetTangentOnEdgeFromVertex(edge1, vertex, arriving, &side1);
  if (status != kOk) return status;
  status = GetTangentOnEdgeFromVertex(edge2, vertex, leaving, &side2);
  if (status != kOk) return status;
  // The first edge has to be seen arriving at the vertex. If it starts there (side 1) its tangent
  // leaves, so it is reversed; if it ends there the tangent already arrives.
  KyrMathVector2D first = side1 == 1 ? -arriving : KyrMathVector2D(arriving);
  // The second edge has to leave the vertex, so the opposite case is reversed: an edge that ends
  // there (side -1).
  KyrMathVector2D second = side2 == -1 ? -leaving : KyrMathVector2D(leaving);
  angle = first.GetAngleTo(second);
  return kOk;
}

// ---- Creation.

KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(KyrGeoFactory* factory,
                                                       const KyrMathPlane& plane,
                                                       KyrSoftwareConfiguration* configuration) {
  // Without a factory there is no tolerance to work with, so null is returned and the caller must
  // test for it. The toolkit keeps the address of the factory's tolerance and does not copy it.
  if (!factory) return nullptr;
  return new KyrTopMathEvalToolKit2DImpl(plane, factory->GetTolerance(), configuration);
}

KyrTopMathEvalToolKit2D* KyrCreateTopMathEvalToolKit2D(KyrPlane* plane,
                                                       KyrSoftwareConfiguration* configuration) {
  if (!plane) return nullptr;
  // The tolerance comes from the plane's own factory; a plane that belongs to none gets the
  // default one instead of a refusal.
  KyrGeoFactory* factory = plane->GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  return new KyrTopMathEvalToolKit2DImpl(plane, tolerance, configuration);
}
