// Points, edges and loops against the face.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtSur.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrLocation.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVqLoop.h"
#include "KyrVqVertexInFace.h"
#include "KyrWithinResolution.h"

namespace {

// The answer of a loop read for the face: an outer loop answers for the face as it stands, an
// inner or full loop answers for the region it bounds, which lies outside the face.
KyrSubdPosition ForTheFace(KyrSubdPosition position, short location) {
  if (location == KyrLocationOuter) return position;
  // A location that is neither outer, inner nor full has no reading for the face, so it throws
  // rather than let an unswapped answer through.
  if (location != KyrLocationInner && location != KyrLocationFull)
    KyrSubdBlockThrowInternalError(0x20007);
  // Only In and Out change sides. A point in a hole shows it: the inner loop answers In for the
  // region it bounds, and the face gets Out. Boundary and Unknown read the same from either side
  // and fall through to the last return.
  if (position == KyrSubdPositionIn) return KyrSubdPositionOut;
  if (position == KyrSubdPositionOut) return KyrSubdPositionIn;
  return position;
}

// The surface parameter at `ratio` of the length of the live `edge`, on its own p-curve.
KyrSurParam SurfaceParamAt(KyrSubdEdge* edge, double ratio) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSurParam param;
  edge->EvaluateGeometricalMiddle(ratio, param);
  return param;
}

// The parameter of the live `vertex` on `pcurve`, a p-curve of the face's support.
KyrCrvParam ParamOnFace(KyrSubdBoundingVertex* vertex, const KyrPCurve* pcurve) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* onCurve = vertex->GetPOEC();
  KyrCrvParam param;
  // The result feeds curve limits and interpolation in ComputePointInside, so a vertex with no
  // parameter on this p-curve throws here instead of passing on a default value.
  if (!onCurve || !onCurve->GetParam(pcurve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

// In and Out are decisive for the sampling methods below. Boundary and Unknown leave the question
// open, so the caller goes on to its next sample or next edge.
bool EndsTheWalk(KyrSubdPosition position) {
  return position == KyrSubdPositionIn || position == KyrSubdPositionOut;
}

}  // namespace

// Asks the loops in domain order and stops at the first that does not leave the point In, so later
// loops are not consulted. The point is In only when each loop asked agrees. The isolated vertices
// of the face are looked at last, and only for a caller that passes `vertices`; with a null array
// a point lying on such a vertex stays In.
KyrSubdPosition KyrSubdFace::MathematicalCalculatePosition(const KyrSurParam& point,
                                                           KyrSubdBoolean flag, double tolerance,
                                                           KyrSubdArrayBoundingEdgeP* edges,
                                                           KyrSubdArrayCrvParam* params,
                                                           KyrSubdBoolean* outFlag,
                                                           KyrSubdArrayVertexP* vertices) {
  // The loop that the session asks to leave out of positioning: the parameters record keeps
  // no such loop yet, so every loop is asked.
  const KyrVqLoop* leftOut = nullptr;

  // The loops report the boundary edges they meet into arrays they require: a caller that
  // does not want them gets them gathered into local arrays.
  KyrSubdArrayBoundingEdgeP localEdges;
  KyrSubdArrayCrvParam localParams;
  // Nothing in this method empties the arrays, whether they are local or the caller's. A caller
  // that reuses its arrays for several points must clear them between calls, as
  // PositionEdgeByMiddleOnSurface does.
  KyrSubdArrayBoundingEdgeP* metEdges = edges ? edges : &localEdges;
  KyrSubdArrayCrvParam* metParams = params ? params : &localParams;

  KyrSubdPosition position = KyrSubdPositionIn;
  bool asked = false;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    _FaceDomains.Access(i, domain, location);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop == leftOut) continue;
    asked = true;
    // Each loop is asked once: no copy of its geometry is kept for a later query.
    KyrSubdPosition answer = loop->MathematicalCalculatePosition(
        point, flag, tolerance, metEdges, metParams, nullptr, nullptr, outFlag);
    // The swap must come before the tests below. With an outer loop and one hole, a point in the
    // hole gets In from the outer loop, then In from the inner loop, which is turned into Out here
    // and ends the search.
    answer = ForTheFace(answer, location);
    if (answer == KyrSubdPositionOut || answer == KyrSubdPositionUnknown ||
        answer == KyrSubdPositionBoundary) {
      position = answer;
      break;
    }
    // The three stopping answers were handled above, so a value other than In here is not a known
    // position and throws.
    if (answer != KyrSubdPositionIn) KyrSubdBlockThrowInternalError(0x20003);
  }
  // A face without loops has no boundary to answer for it. Without this check the initial In would
  // be returned for such a face at any point.
  if (!asked) KyrSubdBlockThrowInternalError();
  if (position != KyrSubdPositionIn || !vertices) return position;

  // A vertex lying inside the face puts the points around it on the face's boundary.
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqVertexInFace* vertexInFace = domain ? domain->CastToVertexInFace() : nullptr;
    if (!vertexInFace) continue;
    KyrPointOnSurface* onSurface = vertexInFace->GetPointOnSurface();
    if (!onSurface) KyrSubdBlockThrowInternalError();
    const double distance =
        onSurface->GetSurParam().GetPoint2D().DistanceTo(point.GetPoint2D());
    // Both points are compared in the parameter plane of the surface, and the test is strict: with
    // a tolerance of 0.5, a distance of 0.4 is a hit and 0.5 is not. Written as a negation, it
    // also skips a distance that is not a number.
    if (!(distance < tolerance)) continue;
    if (!vertexInFace->GetVertex()) KyrSubdBlockThrowInternalError();
    // The vertex is reported through its engine occurrence, which must exist.
    KyrSubdVertexInFace* engineVertex = vertexInFace->RetrieveSubdVIF();
    if (!engineVertex) KyrSubdBlockThrowInternalError();
    // The first vertex within tolerance settles the answer; others that are just as near are not
    // added.
    vertices->FindOrAdd(engineVertex);
    return KyrSubdPositionBoundary;
  }
  return KyrSubdPositionIn;
}

// Finds the parameters at which the space point lies on the support, then places each against the
// loops until one is In or on the Boundary. Unknown counts as a miss, like Out. The face needs a
// support and a factory, and a session configuration must exist, otherwise the call throws.
KyrSubdBoolean KyrSubdFace::PositionPointByInclusion(const KyrMathPoint& point,
                                                     KyrSubdBoolean mode) {
  if (!_SupportSurface || HasFactory() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();

  const double resolution = GetFactoryResolution();
  // `mode` changes only how far the point may lie from the surface. The placing against the loops
  // below keeps half the factory resolution in both modes.
  const double tolerance = mode == KyrSubdBooleanTrue ? resolution : KyrSubdGetLayDownTolerance();

  KyrInclusionPtSur* inclusion =
      KyrCreateInclusion(factory, configuration, point, _SupportSurface, tolerance, 1, 1);
  if (!inclusion) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    // The limits must be set before Run, so that the search covers the face's own box on the
    // support.
    inclusion->SetLimits(boxUV->GetLimits());
    inclusion->Run();
    inclusion->Beginning();
    // One space point can have several parameters on a surface, for instance on both sides of the
    // seam of a closed one, so a first solution outside the face does not end the search.
    while (inclusion->Next()) {
      const KyrSubdPosition position =
          MathematicalCalculatePosition(inclusion->GetSurParam(), KyrSubdBooleanFalse,
                                        0.5 * resolution, nullptr, nullptr, nullptr, nullptr);
      if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) {
        result = KyrSubdBooleanTrue;
        break;
      }
    }
  } catch (...) {
    // The operator is removed on this path and on the normal one; a new early return inside the
    // try block would have to remove it too.
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
  return result;
}

// Places the middle of the edge first and returns at once if it is In or Out. A middle that is
// Boundary or Unknown leads to further samples at the ends and along the edge, the first In or Out
// among them being the answer. `boundary` names an edge only while the boundary samples agree on
// it.
KyrSubdPosition KyrSubdFace::PositionEdgeByMiddleOnSurface(KyrSubdEdge* edge,
                                                           KyrSubdBoolean& onBoundary,
                                                           KyrSubdBoundingEdge*& boundary) {
  onBoundary = KyrSubdBooleanFalse;
  boundary = nullptr;
  const double tolerance = 0.5 * GetFactoryResolution();
  KyrSubdArrayBoundingEdgeP met;
  KyrSubdArrayCrvParam metParams;
  KyrSubdBoolean loopsFlag = KyrSubdBooleanFalse;

  KyrSubdPosition position =
      MathematicalCalculatePosition(SurfaceParamAt(edge, 0.5), KyrSubdBooleanFalse, tolerance,
                                    &met, &metParams, &loopsFlag, nullptr);
  // The outputs still hold False and null here, so a decisive middle reports no boundary.
  if (EndsTheWalk(position)) return position;

  // The samples that follow agree on one boundary edge or give none.
  bool tracking = true;
  KyrSubdBoolean gathered = KyrSubdBooleanTrue;
  auto gather = [&](KyrSubdPosition sample) {
    if (sample == KyrSubdPositionBoundary) {
      if (tracking) {
        // While a common edge is still tracked, a boundary sample must have met exactly one
        // bounding edge; none or several throws. Once tracking has stopped the count no longer
        // matters.
        if (met.GetCount() != 1) KyrSubdBlockThrowInternalError();
        if (!boundary) {
          boundary = met[0];
        } else if (boundary != met[0]) {
          // Two samples on different edges leave no common one. Tracking is switched off as well
          // as the pointer cleared, because with null alone the next sample would be taken as a
          // first one: A, B, A would end by naming A.
          boundary = nullptr;
          tracking = false;
        }
      }
      // One boundary sample for which the loops leave the flag False is enough to turn the whole
      // result False; nothing sets it back.
      if (loopsFlag == KyrSubdBooleanFalse) gathered = KyrSubdBooleanFalse;
    }
    // The arrays are shared by the samples. Emptying them after each one makes the count of one
    // edge above refer to a single sample.
    met.RemoveAllFrom(0);
    metParams.RemoveAllFrom(0);
  };
  auto giveUp = [&](KyrSubdPosition sample) {
    // Boundary samples taken earlier may have named an edge already. That finding is withdrawn
    // when a later sample proves to be In or Out.
    onBoundary = KyrSubdBooleanFalse;
    boundary = nullptr;
    return sample;
  };
  gather(position);

  // The ends of the edge, each unless a twin intersection vertex already places it.
  KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
  const double endRatios[2] = {0.0, 1.0};
  for (int k = 0; k < 2; ++k) {
    // An end that is null is still sampled; only an existing vertex with a twin is passed over.
    if (ends[k] && ends[k]->GetTwinInter()) continue;
    // The flag is reset before each query, since gather would otherwise read the value left by the
    // previous sample.
    loopsFlag = KyrSubdBooleanFalse;
    position = MathematicalCalculatePosition(SurfaceParamAt(edge, endRatios[k]),
                                             KyrSubdBooleanFalse, tolerance, &met, &metParams,
                                             &loopsFlag, nullptr);
    if (EndsTheWalk(position)) return giveUp(position);
    gather(position);
  }
  for (int k = 0; k < 10; ++k) {
    loopsFlag = KyrSubdBooleanFalse;
    // The ratios run 0.05, 0.15 and so on up to 0.95, so they repeat neither the ends nor the
    // middle already tried.
    position = MathematicalCalculatePosition(SurfaceParamAt(edge, 0.05 + 0.1 * k),
                                             KyrSubdBooleanFalse, tolerance, &met, &metParams,
                                             &loopsFlag, nullptr);
    if (EndsTheWalk(position)) return giveUp(position);
    gather(position);
  }
  onBoundary = position == KyrSubdPositionBoundary ? gathered : KyrSubdBooleanFalse;
  return position;
}

// Samples the edge at eleven ratios from 0 to 1 and keeps the bounding edges met at all of them.
// The caller must pass an edge that lies wholly on the face's boundary: a sample placed elsewhere
// throws, whereas boundary samples with no common edge give null.
KyrSubdBoundingEdge* KyrSubdFace::RetrieveSupportingBoundingEdge(KyrSubdEdge* edge) {
  const double tolerance = GetFactoryResolution();
  std::vector<KyrSubdBoundingEdge*> candidates;
  for (int i = 0; i <= 10; ++i) {
    KyrSubdArrayBoundingEdgeP met;
    KyrSubdArrayCrvParam metParams;
    const KyrSubdPosition position =
        MathematicalCalculatePosition(SurfaceParamAt(edge, 0.1 * i), KyrSubdBooleanTrue,
                                      tolerance, &met, &metParams, nullptr, nullptr);
    if (position != KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError();
    if (i == 0) {
      for (int k = 0; k < met.GetCount(); ++k) candidates.push_back(met[k]);
    } else {
      std::vector<KyrSubdBoundingEdge*> kept;
      // Keeps the order of the first sample. If the start lies on a corner and meets A and B, and
      // the next sample meets A alone, only A is left.
      for (KyrSubdBoundingEdge* candidate : candidates)
        if (met.Find(candidate) >= 0) kept.push_back(candidate);
      candidates.swap(kept);
    }
    if (candidates.empty()) return nullptr;
  }
  // When several edges survive all the samples, the one met first at ratio 0 is chosen.
  return candidates.front();
}

// The first edge that is In or Out answers for the whole loop. If none is, the answer of the last
// edge walked is returned, and a loop without edges gives Unknown. The boundary details found for
// each edge are dropped.
KyrSubdPosition KyrSubdFace::PositionLoopByEdgeMiddles(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  if (!first) return KyrSubdPositionUnknown;
  KyrSubdPosition position = KyrSubdPositionUnknown;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdBoolean onBoundary = KyrSubdBooleanFalse;
    KyrSubdBoundingEdge* boundary = nullptr;
    position = PositionEdgeByMiddleOnSurface(edge, onBoundary, boundary);
    if (EndsTheWalk(position)) return position;
    edge = loop->GetNextEdgeInDomain(edge);
    // The edges form a ring, so the walk ends on coming back to the first one; the loop condition
    // covers a chain that ends in null.
    if (edge == first) break;
  }
  return position;
}

// Starts from the point at `ratio` on the edge, draws a line in the parameter plane towards the
// material and takes the point halfway to the first boundary crossed. Answers 1 when that point is
// In, 0 when no crossing is found, and -1 when the tangent is too short or the point is not In.
// `point` is written as soon as a crossing is found, so it is meaningful only with 1.
int KyrSubdFace::ComputePointInside(KyrSubdBoundingEdge* edge, double ratio,
                                    KyrSurParam& point) {
  if (!KyrSubdOccurence::IsLive(edge) || !_SupportSurface) KyrSubdBlockThrowInternalError();
  KyrPCurve* pcurve = edge->RetrievePCurve();
  // The line is drawn on the face's support and intersected with the edges' p-curves, so the
  // p-curve must lie on that very surface object, not on an equal one.
  if (!pcurve || pcurve->GetSurface() != _SupportSurface) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  const double resolution = GetFactoryResolution();
  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();
  const KyrSurLimits limits = boxUV->GetLimits();

  // Outside any session the operators run with a default configuration of our own.
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  KyrSoftwareConfiguration* owned = nullptr;
  // `owned` stays null when the session gives a configuration, so that the cleanup releases only
  // the one created here.
  if (!configuration) configuration = owned = new KyrSoftwareConfiguration();

  KyrPLine* line = nullptr;
  int result = 0;
  try {
    const KyrCrvParam start = ParamOnFace(edge->GetStart(), pcurve);
    const KyrCrvParam end = ParamOnFace(edge->GetEnd(), pcurve);
    // The interpolation also holds when the edge runs against its p-curve: from 6 to 2 with ratio
    // 0.25 the parameter is 5.
    const KyrCrvParam at(start.GetParam() + ratio * (end.GetParam() - start.GetParam()));
    const KyrSurParam uv = pcurve->EvalParam(at);
    double du = 0.0, dv = 0.0;
    pcurve->EvalParamFirstDerivative(at, du, dv);
    const KyrMathPoint middle = _SupportSurface->EvalPoint(uv);

    // The material lies on the left of the edge as it runs against the material.
    double nu = -dv, nv = du;
    const double length = std::sqrt(nu * nu + nv * nv);
    const KyrTolerance& tolerance = pcurve->GetTolerance();
    // A tangent of almost no length gives no direction to move in, and the step below divides by
    // it.
    if (length < tolerance.GetEpsgForLengthTest()) {
      result = -1;
    } else {
      if (edge->RetrieveOriVsMaterial() == KyrSubdBooleanFalse) {
        nu = -nu;
        nv = -nv;
      }
      const KyrSurParam low = limits.GetLow(), high = limits.GetHigh();
      // Scales the move to the width plus the height of the box, which is at least its diagonal,
      // so the line can reach across the box from a point in it. In a box of 4 by 2 the move has
      // length 6, while the diagonal is about 4.5.
      const double step =
          (high.GetU() - low.GetU() + high.GetV() - low.GetV()) / length;
      double mu = nu * step, mv = nv * step;
      KyrSurParam target(uv.GetU() + mu, uv.GetV() + mv);
      if (!limits.IsContaining(target)) {
        // The move stops at the first limit of the box it would cross.
        const double threshold = tolerance.GetParametricMargin();
        auto ratioTo = [&](double from, double move, double to, double lo, double hi) {
          // A direction that hardly moves cannot set the stop, and dividing by it would give a
          // meaningless ratio.
          if (!(std::fabs(move) > threshold)) return KyrMathInfinite;
          if (to > hi) return (hi - from) / std::fabs(move);
          if (to < lo) return (from - lo) / std::fabs(move);
          return KyrMathInfinite;
        };
        const double scale =
            std::min(ratioTo(uv.GetU(), mu, target.GetU(), low.GetU(), high.GetU()),
                     ratioTo(uv.GetV(), mv, target.GetV(), low.GetV(), high.GetV()));
        if (scale < KyrMathInfinite) {
          mu *= scale;
          mv *= scale;
          target = KyrSurParam(uv.GetU() + mu, uv.GetV() + mv);
        }
      }
      line = factory->CreatePLine(_SupportSurface, uv, target);
      // A move that the box cuts down to nothing meets no boundary.
      if (line) {
        bool found = false;
        double nearest = 0.0;
        const KyrCrvLimits lineLimits(KyrCrvParam(0.0), KyrCrvParam(1.0));
        // All loops are crossed, including the one that holds the starting edge, because the
        // nearest boundary may be a hole or another part of the same loop.
        for (int i = 0; i < _FaceDomains.Size(); ++i) {
          KyrVqDomain* domain = _FaceDomains[i];
          KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
          if (!loop) continue;
          KyrSubdBoundingEdge* first = loop->GetFirstEdge();
          for (KyrSubdBoundingEdge* other = first; other;) {
            KyrPCurve* otherCurve = other->RetrievePCurve();
            if (!otherCurve) KyrSubdBlockThrowInternalError();
            const KyrCrvLimits otherLimits(ParamOnFace(other->GetStart(), otherCurve),
                                           ParamOnFace(other->GetEnd(), otherCurve));
            KyrIntersectionPCrvPCrv crossing(factory, configuration, line, lineLimits,
                                             otherCurve, otherLimits, 1);
            crossing.Run();
            crossing.BeginningPoint();
            while (crossing.NextPoint()) {
              const KyrCrvParam onLine = crossing.GetCurveParam(line);
              // The line starts on the boundary, so it meets its own edge there. Counted, that
              // crossing would make `nearest` about 0 and put the point back on the edge.
              if (KyrWithinResolution::IsWithin(line->EvalPoint(onLine).DistanceTo(middle),
                                                resolution))
                continue;
              if (!found || onLine.GetParam() < nearest) nearest = onLine.GetParam();
              found = true;
            }
            other = loop->GetNextEdgeInDomain(other);
            if (other == first) break;
          }
        }
        if (found) {
          // No crossing was found between the start and `nearest`, so the halfway point stays
          // clear of both boundaries: a nearest crossing at 0.4 gives the point at 0.2. Its
          // position is still checked against all the loops before it is accepted.
          point = line->EvalParam(KyrCrvParam(0.5 * nearest));
          result = MathematicalCalculatePosition(point, KyrSubdBooleanFalse, 0.5 * resolution,
                                                 nullptr, nullptr, nullptr, nullptr) ==
                           KyrSubdPositionIn
                       ? 1
                       : -1;
        }
      }
    }
  } catch (...) {
    if (line) factory->Remove(line);
    if (owned) owned->Release();
    throw;
  }
  if (line) factory->Remove(line);
  if (owned) owned->Release();
  return result;
}

// Tries three places on each edge of each loop and stops at the first that yields a point In the
// face. Several places are needed because a single one may have a degenerate tangent or a line
// that crosses nothing.
KyrSubdBoolean KyrSubdFace::ReturnPointInside(KyrSurParam& point) {
  int answer = KyrSubdBooleanFalse;
  static const double kRatios[3] = {0.25, 0.5, 0.75};
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      for (double ratio : kRatios) {
        answer = ComputePointInside(edge, ratio, point);
        if (answer == 1) return KyrSubdBooleanTrue;
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return static_cast<KyrSubdBoolean>(answer);
}
