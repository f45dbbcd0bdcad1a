// The vertex's point on an edge curve re-synchronised after the edge curves were simplified:
// the parameters of the vertex on the curves of one edge must still answer each other through
// the edge curve; when they do only from one side, the point is rebuilt from the parameters
// that agree.

#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kMacroPointType = 0x4200003;

// How two occurrences of the vertex agree: 0 before any pair, 1 consistent, -1 not.
constexpr int kNoPair = 0;
constexpr int kConsistent = 1;
constexpr int kInconsistent = -1;

// The parameter of `point` on `curve`; a point that cannot answer one is a broken engine state.
double ParamOn(const KyrPointOnEdgeCurve* point, const KyrCurve* curve) {
  KyrCrvParam param;
  if (!point->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param.GetParam();
}

// `param` on `from` carried onto `to` through `edgeCurve`.
double Carried(const KyrEdgeCurve* edgeCurve, const KyrCurve* from, double param,
               const KyrCurve* to) {
  KyrCrvParam carried;
  if (!edgeCurve->ConvertParam(from, KyrCrvParam(param), to, carried))
    KyrSubdBlockThrowInternalError();
  return carried.GetParam();
}

}  // namespace

void KyrVqVertex::Simplify(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double tol = GetFactoryResolution();
  KyrEdgeCurve* curve = edge->GetCurve();
  if (!curve) KyrSubdBlockThrowInternalError();

  // The bounding occurrences of the vertex on the edge's engine edge curves.
  std::vector<KyrSubdBoundingVertex*> onEdge;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding) continue;
    KyrSubdEdge* own = bounding->GetEdge();
    if (!own || own->IsEC() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    if (own->GetVqEdge() == edge) onEdge.push_back(bounding);
  }
  const int n = static_cast<int>(onEdge.size());
  std::vector<KyrCurve*> curves(static_cast<size_t>(n), nullptr);
  std::vector<KyrCrvParam> params(static_cast<size_t>(n));
  KyrPointOnEdgeCurve* shared = nullptr;
  int state = kNoPair;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      KyrSubdBoundingVertex* vi = onEdge[static_cast<size_t>(i)];
      KyrSubdBoundingVertex* vj = onEdge[static_cast<size_t>(j)];
      KyrSubdEdge* ei = vi->GetEdge();
      KyrSubdEdge* ej = vj->GetEdge();
      if (!KyrSubdOccurence::IsLive(vi) || !KyrSubdOccurence::IsLive(vj) ||
          !KyrSubdOccurence::IsLive(ei) || !KyrSubdOccurence::IsLive(ej))
        KyrSubdBlockThrowInternalError();
      KyrPCurve* ci = ei->RetrievePCurve();
      KyrPCurve* cj = ej->RetrievePCurve();
      KyrPointOnEdgeCurve* point = vi->RetrievePOEC();
      if (!shared) shared = point;
      if (!point || !ci || !cj || point != shared || vj->RetrievePOEC() != shared)
        KyrSubdBlockThrowInternalError();
      const double ti = ParamOn(point, ci);
      const double tj = ParamOn(point, cj);
      const double uj = Carried(curve, ci, ti, cj);
      const double ui = Carried(curve, cj, tj, ci);
      const double d1 = ti > ui ? ti - ui : ui - ti;
      const double d2 = tj > uj ? tj - uj : uj - tj;
      // Only a pair that agrees from exactly one side is out of step; one that agrees from
      // neither is left alone, as one that agrees from both.
      int verdict = kConsistent;
      double keptI = ti;
      double keptJ = tj;
      if (d1 < tol && d2 > tol) {
        verdict = kInconsistent;
        keptJ = uj;
      } else if (d1 > tol && d2 < tol) {
        verdict = kInconsistent;
        keptI = ui;
      }
      if (state != kNoPair && state != verdict) KyrSubdBlockThrowInternalError();
      state = verdict;
      curves[static_cast<size_t>(i)] = ci;
      params[static_cast<size_t>(i)] = KyrCrvParam(keptI);
      curves[static_cast<size_t>(j)] = cj;
      params[static_cast<size_t>(j)] = KyrCrvParam(keptJ);
    }
  }
  if (state != kInconsistent) return;

  KyrPointOnEdgeCurve* rebuilt =
      factory->CreatePointOnEdgeCurve(n, curves.data(), params.data(), curve);
  if (!rebuilt) KyrSubdBlockThrowInternalError();
  KyrPoint* own = GetPoint();
  if (!own || own->GetVolatileType() != kMacroPointType) KyrSubdBlockThrowInternalError();
  auto* macro = static_cast<KyrMacroPoint*>(own);
  for (KyrSubdBoundingVertex* occurrence : onEdge) occurrence->SetSupportPoint(rebuilt);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (start == this)
    edge->SetStartPointOnEdgeCurve(rebuilt, 1, 1);
  else if (end == this)
    edge->SetEndPointOnEdgeCurve(rebuilt, 1, 1);
  else
    KyrSubdBlockThrowInternalError();
  macro->RemovePoint(shared);
  macro->AddPoint(rebuilt);
}
