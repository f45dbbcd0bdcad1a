// Whether two engine edges that meet at a common vertex leave it tangentially: the tangents of
// their supports at the vertex are compared within the resolution, after a look at the other
// cutting edges of the vertex that may single out a dead end to drop.

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"

namespace {

// The parameter of `point` on `curve` (0x2000d when the point cannot answer one).
KyrCrvParam ParamOn(KyrPoint* point, const KyrCurve* curve) {
  auto* onEdgeCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point);
  KyrCrvParam param;
  if (!onEdgeCurve || !onEdgeCurve->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// The number of cutting edges incident to `vertex`.
int CuttingEdgesAt(KyrVqVertex* vertex) {
  KyrSubdArrayVqEdgeP edges;
  vertex->RetrieveIncidentCuttingEdges(&edges);
  return edges.GetCount();
}

}  // namespace

KyrSubdBoolean KyrSubdEdge::IsTangent(KyrSubdEdge* other, KyrPoint* p, KyrPoint* q, KyrPoint* r,
                                      KyrSubdBoolean mode) {
  if (!IsLive(end_) || !IsLive(other) || !p || !q || !r) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  const double t = resolution * resolution;
  if (IsVE() == KyrSubdBooleanTrue || other->IsVE() == KyrSubdBooleanTrue)
    return KyrSubdBooleanTrue;
  KyrCurve* theirSupport = other->GetSupportCurve();
  if (!support_ || !theirSupport) KyrSubdBlockThrowInternalError();
  const KyrCrvParam tp = ParamOn(p, theirSupport);
  const KyrCrvParam tq = ParamOn(q, support_);
  const KyrCrvParam tr = ParamOn(r, support_);
  const KyrMathPoint a = theirSupport->EvalPoint(tp);
  KyrMathVector da = theirSupport->EvalFirstDerivative(tp);
  const KyrMathPoint b = support_->EvalPoint(tq);
  KyrMathVector db = support_->EvalFirstDerivative(tq);
  // Both tangents point into their edges.
  KyrSubdBoundingVertex* theirEnd = other->GetEnd();
  if (theirEnd && theirEnd->GetSupportPoint() == p) da = -da;
  if (end_->GetSupportPoint() == q) db = -db;
  if (mode == KyrSubdBooleanTrue && a.SquareDistanceTo(b) > t) return KyrSubdBooleanTrue;
  const double la = da.SquareNorm();
  if (la < t || db.SquareNorm() < t) return KyrSubdBooleanTrue;
  const double range = tq.GetParam() - tr.GetParam();
  const double deviation = (db ^ da).SquareNorm() * range * range;
  return 4.0 * t * la > deviation ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdEdge::IsTangentTo(KyrSubdEdge* other, KyrSubdBoolean cuttingEdgeTest,
                                        KyrSubdBoolean mode, KyrSubdEdge** drop) {
  if (!IsLive(other) || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* theirStart = other->GetStart();
  KyrSubdBoundingVertex* theirEnd = other->GetEnd();
  KyrVqVertex* myStartClass = ModelVertexOf(start_);
  KyrVqVertex* myEndClass = ModelVertexOf(end_);
  KyrVqVertex* theirStartClass = ModelVertexOf(theirStart);
  KyrVqVertex* theirEndClass = ModelVertexOf(theirEnd);

  // The common vertex, looked for at this start first, then at this end.
  KyrSubdBoundingVertex* v = nullptr;   // this edge at the common vertex
  KyrSubdBoundingVertex* w = nullptr;   // the other edge there
  KyrSubdBoundingVertex* vf = nullptr;  // their far vertices
  KyrSubdBoundingVertex* wf = nullptr;
  KyrVqVertex* common = nullptr;
  const struct {
    KyrSubdBoundingVertex *mine, *myFar, *theirs, *theirFar;
    KyrVqVertex *myClass, *theirClass;
  } pairs[4] = {{start_, end_, theirStart, theirEnd, myStartClass, theirStartClass},
                {start_, end_, theirEnd, theirStart, myStartClass, theirEndClass},
                {end_, start_, theirStart, theirEnd, myEndClass, theirStartClass},
                {end_, start_, theirEnd, theirStart, myEndClass, theirEndClass}};
  for (const auto& pair : pairs) {
    if (pair.myClass != pair.theirClass) continue;
    v = pair.mine;
    vf = pair.myFar;
    w = pair.theirs;
    wf = pair.theirFar;
    common = pair.myClass;
    break;
  }
  if (!common) return static_cast<KyrSubdBoolean>(0);
  if (!IsLive(v) || !IsLive(w) || !IsLive(vf) || !IsLive(wf)) KyrSubdBlockThrowInternalError();

  if (cuttingEdgeTest == KyrSubdBooleanTrue) {
    const int atCommon = CuttingEdgesAt(common);
    if (atCommon < 2) KyrSubdBlockThrowInternalError();
    if (atCommon > 2) {
      if (CuttingEdgesAt(ModelVertexOf(vf)) == 1 && IsADeadEnd() == KyrSubdBooleanTrue) {
        if (drop) *drop = this;
        return KyrSubdBooleanFalse;
      }
      if (CuttingEdgesAt(ModelVertexOf(wf)) == 1 && other->IsADeadEnd() == KyrSubdBooleanTrue) {
        if (drop) *drop = other;
        return KyrSubdBooleanFalse;
      }
    }
  }
  const KyrSubdBoolean mine = IsTangent(other, w->GetSupportPoint(), v->GetSupportPoint(),
                                        vf->GetSupportPoint(), mode);
  if (mine != KyrSubdBooleanFalse) return mine;
  return other->IsTangent(this, v->GetSupportPoint(), w->GetSupportPoint(),
                          wf->GetSupportPoint(), mode);
}
