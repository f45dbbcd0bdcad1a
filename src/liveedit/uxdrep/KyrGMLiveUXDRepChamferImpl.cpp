// The representation of a chamfer's values on its location face: the corner point A on the
// side of the chamfer's first support, the point M in the middle of the border edge towards that
// support and the point P2 on the border towards the other support, joined by segments (keys 7
// to 10).
//
// The iso-parametric kind of a curve on a face is read from its p-line: 1 when its first
// surface coordinate is constant (the curve runs along the second), 2 when its second is, 0
// otherwise or for any other p-curve.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveUXDRepOpeImpl.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrProjectionPtCrv.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldParameter.h"

namespace {
constexpr unsigned kChamferType = 0x1613306u;
constexpr unsigned kPLineType = 0x3740004u;
constexpr unsigned kPlaneType = 0x6090004u;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMLiveUXDRepChamferImpl", line));
}

double RelativeEpsilon() { return KyrGetDefaultTolerance().GetEpsgForRelativeTest(); }

// The tolerance of a comparison of `a` with `b`.
double ToleranceOf(double a, double b) {
  return (std::max(std::abs(a), std::abs(b)) + 1.0) * RelativeEpsilon();
}

// The iso-parametric kind of `curve` (see the file comment).
int IsoKind(const KyrPCurve* curve) {
  auto* line = dynamic_cast<const KyrPLine*>(curve);
  if (!line || !curve->IsATypeOf(kPLineType)) return 0;
  const KyrSurParam& start = line->GetStartParam();
  const KyrSurParam& end = line->GetEndParam();
  if (start.GetU() == end.GetU()) return 1;
  if (start.GetV() == end.GetV()) return 2;
  return 0;
}

// The coordinate of `param` that a curve of iso-parametric kind `kind` runs along.
double Along(const KyrSurParam& param, int kind) { return kind == 1 ? param.GetV() : param.GetU(); }

// The parameter of the p-line `curve` of kind `kind` at the surface parameter `param`; false
// when the curve is no such p-line.
bool ParamOnPLine(const KyrPCurve* curve, int kind, const KyrSurParam& param, KyrCrvParam& out) {
  auto* line = dynamic_cast<const KyrPLine*>(curve);
  if (!line || (kind != 1 && kind != 2)) return false;
  const double from = Along(line->GetStartParam(), kind);
  const double to = Along(line->GetEndParam(), kind);
  if (to == from) return false;
  out = KyrCrvParam((Along(param, kind) - from) / (to - from));
  return true;
}

// The angle between `a` and `b`, in [0, pi].
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  return std::atan2((a ^ b).Norm(), a.Dot(b));
}

// A border edge of the location face with the cell of a side that holds it.
struct Border {
  KyrEdge* edge;
  KyrFace* owner;
};

// The border cells that `face` shares with each cell of `manifolds`, each with the cell that
// holds it.
std::vector<Border> BordersOf(KyrFace* face, const KyrListPtrKyrCellManifold& manifolds) {
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  std::vector<Border> borders;
  for (KyrCell* cell : cells) {
    KyrListPtrKyrCell common;
    TopologicalBasic::GetCommonBorderCells(face, cell, 1, common);
    for (KyrCell* border : common) {
      KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(border);
      if (vq && vq->GetDimension() == 1)
        borders.push_back({dynamic_cast<KyrEdge*>(border), dynamic_cast<KyrFace*>(cell)});
    }
  }
  return borders;
}

// The interval that the border `edge` covers on `face` along its iso-parametric direction, with
// its p-curve and kind; false for an edge whose curve on the face is not iso-parametric. The
// missing p-curve and edge curve raise the errors at `noCurveLine` and `noEdgeCurveLine`.
struct Interval {
  double low = 0, high = 0;
  int kind = 0;
  KyrPCurve* curve = nullptr;
  KyrCrvParam start;
};
bool IntervalOf(KyrEdge* edge, KyrFace* face, int noCurveLine, int noEdgeCurveLine,
                Interval& interval) {
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrPCurve* curve =
      vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &interval.start) : nullptr;
  if (!curve) Invalid(noCurveLine);
  interval.curve = curve;
  interval.kind = IsoKind(curve);
  KyrEdgeCurve* edgeCurve = edge->GetCurve();
  if (!edgeCurve) Invalid(noEdgeCurveLine);
  KyrCrvParam a, b;
  edge->GetVerticesParamsOnEdgeCurve(&a, &b);
  KyrCrvParam onA = a, onB = b;
  edgeCurve->ConvertParam(edgeCurve, a, curve, onA);
  edgeCurve->ConvertParam(edgeCurve, b, curve, onB);
  if (interval.kind != 1 && interval.kind != 2) return false;
  interval.low = Along(curve->EvalParam(onA), interval.kind);
  interval.high = Along(curve->EvalParam(onB), interval.kind);
  if (interval.low - interval.high > ToleranceOf(interval.low, interval.high))
    std::swap(interval.low, interval.high);
  return true;
}
}  // namespace

int KyrGMLiveUXDRepChamferImpl::ComputeRepresentation() {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  if (!factory || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  KyrBody* result = CreateRepresentationBody();
  const KyrListPtrKyrManifoldParameter& parameters = GetParameters();
  const KyrListPtrKyrManifold& manifolds = GetCurrentManifolds();
  for (int i = 1; i <= parameters.Size(); ++i) {
    KyrManifoldParameter* parameter = parameters[i];
    if (!parameter || !parameter->GetActive()) continue;
    const int key = parameter->GetKey();
    if (key != 7 && key != 8 && key != 9 && key != 10) continue;
    KyrFace* face = GetLocationFaceInBody();
    if (!face) continue;

    KyrManifold* feature = manifolds.Size() > 0 ? manifolds[manifolds.Size()] : nullptr;
    KyrOrxObject* featureImpl = feature ? feature->GetImpl() : nullptr;
    KyrDeclarativeManifold* declarative = featureImpl && featureImpl->IsATypeOf(kChamferType)
                                              ? feature->GetAsDeclarativeManifold()
                                              : nullptr;
    KyrBoneChamfer* chamfer = declarative ? declarative->GetAsBoneChamfer() : nullptr;
    if (!chamfer) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    KyrListPtrKyrCellManifold cells, left, right;
    chamfer->GetCellManifolds(cells);
    KyrListPtrKyrFace chamferFaces;
    KyrGMTessformUtilities::GetFaces(cells, chamferFaces);
    chamfer->GetContexts(left, right);
    double d1 = 0, d2 = 0;
    chamfer->GetValues(d1, d2);

    KyrFace *support1 = nullptr, *support2 = nullptr;
    KyrEdge* edge1 = FindBorderEdge(face, left, support1);
    KyrEdge* edge2 = FindBorderEdge(face, right, support2);
    double overlapParam = 0;
    bool fromOverlap = false;
    if (!edge1 || !edge2)
      fromOverlap =
          FindOverlappingBorderEdges(left, right, support1, support2, edge1, edge2, overlapParam);
    if (chamferFaces.Locate(face) == 0 || !edge1 || !edge2 || !support1 || !support2) continue;

    // The edge point M and the direction of the first border there.
    KyrVqEdge* vq1 = KyrOrxTopologyImpl::GetImplementVqEdge(edge1);
    KyrVqEdge* vq2 = KyrOrxTopologyImpl::GetImplementVqEdge(edge2);
    KyrEdgeCurve* curve1 = edge1->GetCurve();
    if (!vq1 || !vq2 || !curve1) continue;
    KyrCrvParam a, b;
    edge1->GetVerticesParamsOnEdgeCurve(&a, &b);
    const KyrCrvParam t =
        fromOverlap ? KyrCrvParam(overlapParam) : KyrCrvParam(0.5 * (a.GetParam() + b.GetParam()));
    const KyrMathPoint m = curve1->EvalPoint(t);
    KyrMathVector tangent;
    vq1->EvalTangent(t, tangent, 1);

    // The normal of the first support at M, through the border's curve on it.
    KyrPCurve* onSupport = vq1->GetGeometryOnFace(support1, vq1->GetSideOnFace(support1));
    KyrMathVector normal;
    if (onSupport) {
      KyrCrvParam onSupportParam = t;
      curve1->ConvertParam(curve1, t, onSupport, onSupportParam);
      support1->EvalNormal(onSupport->EvalParam(onSupportParam), normal, 1);
    }
    KyrMathVector side = normal ^ tangent;
    side.Normalize();
    const KyrMathPoint plus = m + side * d1;
    const KyrMathPoint minus = m - side * d1;

    // M on the location face, and the second border's curve on it.
    KyrSurParam mOnFace;
    KyrPCurve* onFace1 = vq1->GetGeometryOnFace(face, vq1->GetSideOnFace(face));
    if (onFace1) {
      KyrCrvParam onFaceParam = t;
      curve1->ConvertParam(curve1, t, onFace1, onFaceParam);
      mOnFace = onFace1->EvalParam(onFaceParam);
    }
    KyrCrvParam pa, pb;
    KyrPCurve* onFace2 = vq2->GetGeometryOnFace(face, vq2->GetSideOnFace(face), nullptr, &pa, &pb);
    KyrSurface* surface = face->GetSurface();
    if (!surface) Invalid(261);
    KyrSurface* basic = surface->GetUnderlyingSurface();
    if (!basic) Invalid(263);

    // The opposite point P2: projected on a straight second border of a plane, else at M's
    // parameter moved to the second border across its direction.
    KyrMathPoint p2;
    if (onFace1 && onFace2 && onFace1->IsATypeOf(kPLineType) && IsoKind(onFace1) == 0 &&
        onFace2->IsATypeOf(kPLineType) && IsoKind(onFace2) == 0 && basic->IsATypeOf(kPlaneType)) {
      KyrEdgeCurve* curve2 = edge2->GetCurve();
      if (!curve2) Invalid(277);
      KyrCrvParam c, d;
      edge2->GetVerticesParamsOnEdgeCurve(&c, &d);
      if (ProjectPointOnCurve(m, curve2, KyrCrvLimits(std::min(c, d), std::max(c, d)), p2) != 0)
        continue;
    } else {
      if (!onFace2) continue;
      const KyrSurParam sa = onFace2->EvalParam(pa);
      const KyrSurParam sb = onFace2->EvalParam(pb);
      if (std::abs(sa.GetV() - sb.GetV()) > std::abs(sa.GetU() - sb.GetU()))
        mOnFace.SetParams(sa.GetU(), mOnFace.GetV());
      else
        mOnFace.SetParams(mOnFace.GetU(), sa.GetV());
      p2 = surface->EvalPoint(mOnFace);
    }

    // The corner A is the candidate farther in angle from P2 as seen from M.
    const KyrMathVector toP2 = p2 - m;
    const KyrMathPoint corner =
        AngleBetween(toP2, minus - m) > AngleBetween(toP2, plus - m) ? plus : minus;
    AddAnchor(result, corner);
    if (key == 10) {
      const KyrMathPoint points[3] = {corner, m, p2};
      if (AddParameterBody(result, i, points, 3) == SegmentFailure::kFirstEdge) {
        KyrOrxnull(__FILE__, __LINE__);
        return 1;
      }
    } else {
      const KyrMathPoint from = key == 9 ? m : corner;
      const KyrMathPoint to = key == 7 ? m : p2;
      const KyrMathPoint points[2] = {from, to};
      AddParameterBody(result, i, points, 2);
    }
  }
  CompleteRepresentation(result);
  return 0;
}

// The borders of the location face towards the two sides whose intervals along the face's
// iso-parametric direction overlap the most; the parameter is that of the overlap's middle on
// the first border's edge curve.
bool KyrGMLiveUXDRepChamferImpl::FindOverlappingBorderEdges(const KyrListPtrKyrCellManifold& left,
                                                            const KyrListPtrKyrCellManifold& right,
                                                            KyrFace*& leftSupport,
                                                            KyrFace*& rightSupport,
                                                            KyrEdge*& leftEdge, KyrEdge*& rightEdge,
                                                            double& parameter) {
  KyrVqTopology* location =
      GetLocationCell() ? KyrOrxTopologyImpl::GetImplementVqTopology(GetLocationCell()) : nullptr;
  auto* face = location && location->GetDimension() == 2 ? dynamic_cast<KyrFace*>(GetLocationCell())
                                                         : nullptr;
  if (!face) return false;
  leftSupport = rightSupport = nullptr;
  leftEdge = rightEdge = nullptr;
  const std::vector<Border> firsts = BordersOf(face, left);
  const std::vector<Border> seconds = BordersOf(face, right);
  double best = 0;
  bool found = false;
  for (const Border& first : firsts) {
    Interval one;
    if (!first.edge || !IntervalOf(first.edge, face, 528, 537, one)) continue;
    for (const Border& second : seconds) {
      Interval two;
      if (!second.edge || !IntervalOf(second.edge, face, 578, 587, two)) continue;
      if (two.low > one.high + ToleranceOf(two.low, one.high) ||
          two.high < one.low - ToleranceOf(two.high, one.low))
        continue;
      const double low = std::max(one.low, two.low);
      const double high = std::min(one.high, two.high);
      const double length = high - low;
      if (length - best <= ToleranceOf(length, best)) continue;
      KyrSurParam middle = one.curve->EvalParam(one.start);
      if (one.kind == 1)
        middle.SetParams(middle.GetU(), 0.5 * (low + high));
      else
        middle.SetParams(0.5 * (low + high), middle.GetV());
      KyrCrvParam onCurve;
      if (!ParamOnPLine(one.curve, one.kind, middle, onCurve)) continue;
      KyrEdgeCurve* edgeCurve = first.edge->GetCurve();
      KyrCrvParam onEdgeCurve = onCurve;
      if (!edgeCurve || !edgeCurve->ConvertParam(one.curve, onCurve, edgeCurve, onEdgeCurve))
        continue;
      best = length;
      leftSupport = first.owner;
      rightSupport = second.owner;
      leftEdge = first.edge;
      rightEdge = second.edge;
      parameter = onEdgeCurve.GetParam();
      found = true;
    }
  }
  return found;
}

// The foot of `point` on `curve` within `limits`, when the projection finds exactly one.
int KyrGMLiveUXDRepChamferImpl::ProjectPointOnCurve(const KyrMathPoint& point, KyrCurve* curve,
                                                    const KyrCrvLimits& limits,
                                                    KyrMathPoint& projected) {
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  if (!curve || !factory || !configuration) return 1;
  KyrProjectionPtCrv* projection = nullptr;
  int answer = 1;
  try {
    projection = KyrCreateProjection(factory, configuration, point, curve, &limits, nullptr, 1);
    projection->Run();
    projection->Beginning();
    if (projection->GetNumberOfSolutions() == 1 && projection->Next()) {
      projected = projection->GetMathPoint();
      answer = 0;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (projection) projection->Remove();
      throw;
    }
    error.Flush();
    answer = 1;
  }
  if (projection) projection->Remove();
  return answer;
}
