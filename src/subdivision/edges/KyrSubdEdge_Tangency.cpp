// Whether two engine edges that meet at a common vertex leave it tangentially: the tangents of
// their supports at the vertex are compared within the resolution, after a look at the other
// cutting edges of the vertex that may single out a dead end to drop. Also the crossing and
// signature of the model edge two engine edges share, and the intersection vertices at the
// junctions of a chain of p-curves.

#include "KyrConfusionPtOnSurPtOnSur.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuttingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The parameter of `point` on `curve` (0x2000d when the point cannot answer one).
KyrCrvParam ParamOn(KyrPoint* point, const KyrCurve* curve) {
  // The dynamic cast also yields null for a null point, so a missing point, a point of another
  // kind and a point that knows no parameter on this curve all end in the same internal error.
  // Callers never see an unset parameter.
  auto* onEdgeCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point);
  KyrCrvParam param;
  if (!onEdgeCurve || !onEdgeCurve->GetParam(curve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

// A confusion limit vertex holds no model vertex of its own: it stands on its limit's.
KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* vertex) {
  // Null is carried down the chain, so a missing vertex, one without a model cell and one whose
  // cell is not a vertex are caught by the single check below. Callers can use the result without
  // testing it.
  KyrVqCell* cell = vertex ? vertex->RetrieveClass() : nullptr;
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// The number of cutting edges incident to `vertex`.
int CuttingEdgesAt(KyrVqVertex* vertex) {
  // The vertex is dereferenced unchecked; callers pass a result of ModelVertexOf, which is never
  // null.
  KyrSubdArrayVqEdgeP edges;
  vertex->RetrieveIncidentCuttingEdges(&edges);
  return edges.GetCount();
}

// The limits of `edge` on its support from the parameters of its live extremities there.
KyrCrvLimits LimitsOf(KyrSubdEdge* edge) {
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  // The start supplies the low bound and the end the high one. The two values are not compared or
  // swapped here.
  KyrCrvParam low, high;
  start->GetParamOnCurve(low);
  end->GetParamOnCurve(high);
  return KyrCrvLimits(low, high);
}

// The surface of `face` and its UV limits, those of its box on the support.
KyrSurface* SurfaceAndLimits(KyrSubdFace* face, KyrSurLimits& limits) {
  KyrSurface* surface = face->GetSupportSurface();
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  // The box must be of the UV kind, because only that kind yields surface limits. The output is
  // written after the check, so on failure the caller's limits keep their old value.
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!surface || !boxUV) KyrSubdBlockThrowInternalError();
  limits = boxUV->GetLimits();
  return surface;
}

// The parameters of the two extremities of a p-curve of a chain: 0 and 1 for a p-line (its
// start and end points), the maximal limits for the bounded p-curves.
void ExtremityParams(KyrPCurve* pcurve, KyrCrvParam& start, KyrCrvParam& end) {
  // The p-curve must not be null: a null one would fail the cast quietly and then be dereferenced
  // for its limits. ComputeCuttingIVs tests its curves before they get here.
  if (dynamic_cast<KyrPLine*>(pcurve)) {
    start = KyrCrvParam(0.0);
    end = KyrCrvParam(1.0);
    return;
  }
  KyrCrvLimits limits;
  pcurve->GetLimits(limits);
  start = limits.GetLow();
  end = limits.GetHigh();
}

// The points of `surface` under the two extremities of a p-curve of a chain.
struct Extremities {
  // Null by default, so that Release can skip a point that was never created.
  KyrPointOnSurface* start = nullptr;
  KyrPointOnSurface* end = nullptr;
};

// Both points are created in the factory and are temporary: the caller has to hand them back
// through Release, on the error path too.
Extremities ExtremitiesOf(KyrGeoFactory* factory, KyrSurface* surface, KyrPCurve* pcurve) {
  KyrCrvParam start, end;
  ExtremityParams(pcurve, start, end);
  Extremities points;
  points.start = factory->CreatePointOnSurface(surface, pcurve->EvalParam(start));
  points.end = factory->CreatePointOnSurface(surface, pcurve->EvalParam(end));
  // When only one of the two points could be created, it is removed before the throw, because the
  // caller never receives the structure and could not release it.
  if (!points.start || !points.end) {
    if (points.start) factory->Remove(points.start);
    if (points.end) factory->Remove(points.end);
    KyrSubdBlockThrowInternalError();
  }
  return points;
}

// The structure is reset to nulls after the removal, so a second call on it does nothing and no
// pointer to a removed point is kept.
void Release(KyrGeoFactory* factory, Extremities& points) {
  if (points.start) factory->Remove(points.start);
  if (points.end) factory->Remove(points.end);
  points = Extremities();
}

// Whether two points of the surface are confused within `tolerance`; the test is released
// whatever happens.
bool Confused(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
              KyrPointOnSurface* first, KyrPointOnSurface* second, double tolerance) {
  KyrConfusionPtOnSurPtOnSur* test =
      KyrCreateConfusion(factory, configuration, first, second, tolerance, 0);
  if (!test) KyrSubdBlockThrowInternalError();
  bool confused = false;
  try {
    confused = test->GetConfusion();
  } catch (...) {
    test->Remove();
    throw;
  }
  test->Remove();
  return confused;
}

}  // namespace

// Compares the supports at one vertex. The point p must lie on the other edge's support; q and r
// must lie on this edge's support, q at the vertex and r at the far end. A point that cannot give
// its parameter there raises an internal error. The result is not symmetric, since only this
// edge's parameter range weighs in.
KyrSubdBoolean KyrSubdEdge::IsTangent(KyrSubdEdge* other, KyrPoint* p, KyrPoint* q, KyrPoint* r,
                                      KyrSubdBoolean mode) {
  if (!IsLive(end_) || !IsLive(other) || !p || !q || !r) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  // Distances and norms below are compared squared, hence the squared resolution.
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
  // With mode set, a gap between the two supports larger than the resolution answers true at once,
  // before any direction is compared.
  if (mode == KyrSubdBooleanTrue && a.SquareDistanceTo(b) > t) return KyrSubdBooleanTrue;
  // A derivative shorter than the resolution gives no usable direction, so such a degenerate
  // support counts as tangent.
  const double la = da.SquareNorm();
  if (la < t || db.SquareNorm() < t) return KyrSubdBooleanTrue;
  const double range = tq.GetParam() - tr.GetParam();
  // Squared sideways drift from the other tangent when this edge's tangent is followed over its
  // whole parameter range, still multiplied by the squared length of da. The square is the same
  // for opposite vectors, so tangents running head-on count as tangent too.
  const double deviation = (db ^ da).SquareNorm() * range * range;
  // Multiplying the left side by la cancels the length of da without a division, so the drift must
  // stay under twice the resolution. With resolution 0.001, unit derivatives and a range of 10, a
  // sine of 0.0001 gives 0.000001 against 0.000004 and is tangent; a sine of 0.001 gives 0.0001
  // and is not.
  return 4.0 * t * la > deviation ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Returns the value 0 when the edges share no model vertex. The drop argument may be null, and it
// is written only when a dead end is found, so a caller that reads it must initialise it first.
KyrSubdBoolean KyrSubdEdge::IsTangentTo(KyrSubdEdge* other, KyrSubdBoolean cuttingEdgeTest,
                                        KyrSubdBoolean mode, KyrSubdEdge** drop) {
  if (!IsLive(other) || !IsLive(start_) || !IsLive(end_)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* theirStart = other->GetStart();
  KyrSubdBoundingVertex* theirEnd = other->GetEnd();
  // Model vertices are compared rather than engine ones, since two engine edges may reach the same
  // model vertex through different bounding vertices.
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
  // The first match wins. If the edges share both vertices, only the one at this edge's start is
  // examined.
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
    // Both edges are expected among the cutting edges of the common vertex, so fewer than two is
    // an inconsistency. With exactly two there is no third edge to continue along, and the dead
    // end search is skipped.
    if (atCommon < 2) KyrSubdBlockThrowInternalError();
    if (atCommon > 2) {
      // An edge is dropped when its far vertex carries a single cutting edge and the edge itself
      // confirms the dead end. For example, three cutting edges at the common vertex and one at vf
      // single out this edge. It is tried before the other, so when both qualify this one is
      // reported.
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
  // Each support point goes with its own edge: w stands on the other support, v and vf on this
  // one. Swapping them would make the parameter lookup fail.
  const KyrSubdBoolean mine = IsTangent(other, w->GetSupportPoint(), v->GetSupportPoint(),
                                        vf->GetSupportPoint(), mode);
  if (mine != KyrSubdBooleanFalse) return mine;
  // The second look uses the other edge's range, and one success is enough. With resolution 0.001,
  // unit derivatives, ranges 10 and 1 and a sine of 0.001, the first drift is 0.01 and fails the
  // 0.002 bound, while the second is 0.001 and passes.
  return other->IsTangent(this, v->GetSupportPoint(), w->GetSupportPoint(),
                          wf->GetSupportPoint(), mode);
}

// Gathers curves, limits and surfaces, then calls the free function of the same name; the leading
// :: is needed because the member hides it. The other edge's data precedes this edge's in each
// pair of arguments, and that order must stay the same throughout. Both output arrays need room
// for two entries, and the unnamed flag is ignored.
void KyrSubdEdge::GetCrossingAndSignature(KyrSubdFace* face, KyrSubdEdge* other,
                                          KyrSubdFace* otherFace, KyrSubdBoolean,
                                          KyrIntersectionSign signs[2],
                                          KyrIntersectionCrossing crossings[2]) {
  if (!IsLive(face) || !IsLive(other) || !IsLive(otherFace) || !signs || !crossings)
    KyrSubdBlockThrowInternalError();
  KyrVqEdge* model = class_ ? class_->CastToEdge() : nullptr;
  // Both engine edges must be occurrences of the same model edge, because its edge curve is the
  // common reference for the two p-curves.
  if (!model || other->GetClass() != class_) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* edgeCurve = model->GetCurve();
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  auto* mine = dynamic_cast<KyrPCurve*>(support_);
  auto* theirs = dynamic_cast<KyrPCurve*>(other->GetSupportCurve());
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!mine || !theirs || !configuration) KyrSubdBlockThrowInternalError();
  const KyrCrvLimits theirLimits = LimitsOf(other);
  const KyrCrvLimits myLimits = LimitsOf(this);
  KyrSurLimits theirUV, myUV;
  KyrSurface* theirSurface = SurfaceAndLimits(otherFace, theirUV);
  KyrSurface* mySurface = SurfaceAndLimits(face, myUV);
  ::GetCrossingAndSignature(configuration, edgeCurve, theirs, mine, theirLimits, myLimits,
                            theirSurface, mySurface, theirUV, myUV, signs, crossings);
}

// Pairs each p-curve with the first later one that touches it at an extremity and deposits a
// vertex there. In an open chain of three, the first curve finds the second and the second finds
// the third, giving two vertices. Results are appended to out, which is not emptied first.
void KyrSubdEdge::ComputeCuttingIVs(KyrGeoFactory* factory, KyrSurface* surface,
                                    KyrSubdArrayPCurveP* pcurves,
                                    KyrSubdArrayIntersectionVertexP* out) {
  // The parameters are requested only inside a session. Outside one the body stays null and the
  // check below raises the error.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!factory || !surface || !pcurves || !out || !body) KyrSubdBlockThrowInternalError();
  const double tolerance = factory->GetResolution();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();

  // The last curve has no later one to meet, so it is never the first of a pair; an empty or
  // single-curve array yields nothing.
  for (int i = 0; i + 1 < pcurves->GetCount(); ++i) {
    KyrPCurve* ci = (*pcurves)[i];
    if (!ci) KyrSubdBlockThrowInternalError();
    Extremities mine = ExtremitiesOf(factory, surface, ci);
    bool found = false;
    KyrCrvParam at;
    // The points of ci live through the whole inner search, so an error in it must release them
    // before it travels on.
    try {
      for (int j = i + 1; j < pcurves->GetCount() && !found; ++j) {
        KyrPCurve* cj = (*pcurves)[j];
        if (!cj) KyrSubdBlockThrowInternalError();
        Extremities theirs = ExtremitiesOf(factory, surface, cj);
        bool confused[4] = {};
        try {
          confused[0] = Confused(factory, configuration, mine.start, theirs.start, tolerance);
          confused[1] = Confused(factory, configuration, mine.start, theirs.end, tolerance);
          confused[2] = Confused(factory, configuration, mine.end, theirs.start, tolerance);
          confused[3] = Confused(factory, configuration, mine.end, theirs.end, tolerance);
        } catch (...) {
          Release(factory, theirs);
          throw;
        }
        // Released before the count is examined, so neither the continue nor the throw below
        // leaves these points behind.
        Release(factory, theirs);
        const int count = confused[0] + confused[1] + confused[2] + confused[3];
        if (count == 0) continue;
        // Two curves may meet at one extremity only. Curves sharing both ends, or a curve closed
        // on itself that touches another, give two or more matches and leave the junction
        // ambiguous.
        if (count > 1) KyrSubdBlockThrowInternalError();
        KyrCrvParam start, end;
        ExtremityParams(ci, start, end);
        // The junction is expressed on ci: the first two tests involve its start, the last two its
        // end.
        at = confused[0] || confused[1] ? start : end;
        found = true;
      }
    } catch (...) {
      Release(factory, mine);
      throw;
    }
    // The temporary points are gone before the deposit, which runs outside the try block, so an
    // error there has none left to release.
    Release(factory, mine);
    if (!found) continue;

    // The junction becomes a vertex of its own, deposited inside this edge.
    out->Add(KyrSubdDepositCuttingVertex(this, factory, body, ci->EvalPoint(at)));
  }
}

// Creates a model vertex with a macro point as geometry, deposits it at the given point on the
// edge and returns the resulting engine vertex, already linked to both.
KyrSubdIntersectionVertex* KyrSubdDepositCuttingVertex(KyrSubdEdge* edge, KyrGeoFactory* factory,
                                                       KyrVqBody* body, const KyrMathPoint& point) {
  if (!edge || !factory || !body) KyrSubdBlockThrowInternalError();
  KyrVqVertex* vertex = body->CreateVertexInContainer();
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  if (!vertex || !macro) KyrSubdBlockThrowInternalError();
  // The geometry is attached before the deposit, so the vertex handed to the edge already has its
  // macro point.
  vertex->SetGeometry(macro, 1);
  KyrSubdArrayOccurenceP deposited;
  edge->Deposit(point, vertex, KyrSubdBooleanTrue, 0.0, KyrSubdBooleanFalse, deposited);
  // The deposit must produce exactly one occurrence. None or several give null here, which then
  // has to fail the liveness test below before the kind is read.
  KyrSubdOccurence* only = deposited.GetCount() == 1 ? deposited[0] : nullptr;
  KyrSubdIntersectionVertex* made = only ? only->CastToIntersectionVertex() : nullptr;
  if (!KyrSubdOccurence::IsLive(made) || made->GetCuttingKind() != 7)
    KyrSubdBlockThrowInternalError();
  // Linking comes last, so that only a vertex that passed the checks on liveness and kind is tied
  // to the model vertex and the edge.
  vertex->LinkOccurence(made);
  made->LinkOnEdgeByKind(edge);
  return made;
}
