// Evaluation of an edge seen from one of its faces at a normalised parameter: the point, the
// edge's tangent and the face's normal there.

#include <cstdint>

#include "TopologicalBasic.h"

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
// Evaluates a point, tangent and normal by one of two routes. Eval asks the edge for its p-curve
// on the face: if there is one, t is placed between the two bounds returned with it, otherwise the
// parameter is found on the edge curve and converted. Both routes end by evaluating a p-curve, and
// null outputs are skipped. The result is 0 on success, 1 when no output was asked for and
// kEvalFailed otherwise, while a not-yet-built error is thrown on.
constexpr std::int32_t kEvalFailed = static_cast<std::int32_t>(0x80004005u);

// A reversed vector made unit again: a unit vector stays, a null vector stays null.
KyrMathVector ReversedUnit(const KyrMathVector& vector) {
  KyrMathVector reversed = -vector;
  const double square = reversed.SquareNorm();
  // An exact unit vector keeps its length when negated, so only other lengths are rescaled: (0, 0,
  // 2) becomes (0, 0, -1). The zero test keeps a null vector from being normalised.
  if (square != 1.0 && square != 0.0) reversed.Normalize();
  return reversed;
}

// Through the p-curve of the edge on the face: evaluated on the p-curve itself.
std::int32_t EvalOnPCurve(double t, KyrPCurve* pcurve, short orientation,
                          const KyrCrvParam& low, const KyrCrvParam& high, KyrVqFace* vqFace,
                          KyrMathPoint* point, KyrMathVector* tangent, KyrMathVector* normal) {
  KyrCrvParam param;
  // When the p-curve runs against the edge, t is mirrored so that it still counts from the edge's
  // start: 0.25 is taken as 0.75 between low and high.
  param.SetParam(orientation == 1 ? t : 1.0 - t, low, high);
  if (point) *point = pcurve->EvalPoint(param);
  if (tangent) {
    *tangent = pcurve->EvalFirstDerivative(param);
    if (orientation == -1) *tangent = -*tangent;
  }
  if (normal) {
    // Only the normal needs vqFace, so this failure can come after point and tangent have been
    // written.
    if (!vqFace) return kEvalFailed;
    vqFace->EvalNormal(pcurve->EvalParam(param), *normal);
  }
  return 0;
}

// Through the edge curve: the parameter between the edge's ends converted onto the geometry of
// the edge on the face.
std::int32_t EvalThroughEdgeCurve(double t, KyrVqEdge* vqEdge, KyrFace* face, short side,
                                  KyrMathPoint* point, KyrMathVector* tangent,
                                  KyrMathVector* normal) {
  short curveOrientation = 2;
  KyrEdgeCurve* curve = vqEdge->GetCurve(&curveOrientation);
  short onFaceOrientation = 2;
  auto* onFace = dynamic_cast<KyrPCurve*>(vqEdge->GetGeometryOnCell(face, side,
                                                                     &onFaceOrientation));
  KyrPointOnEdgeCurve* start = vqEdge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = vqEdge->GetEndPointOnEdgeCurve();
  if (!curve || !onFace || !start || !end) return kEvalFailed;
  KyrCrvParam param;
  param.SetParam(curveOrientation == 1 ? t : 1.0 - t, start->GetParam(), end->GetParam());
  KyrCrvParam onFaceParam;
  // The parameter so far belongs to the edge curve and can't be used on the p-curve until it is
  // converted.
  if (!curve->ConvertParam(curve, param, onFace, onFaceParam)) return kEvalFailed;
  if (point) *point = onFace->EvalPoint(onFaceParam);
  if (tangent) {
    *tangent = onFace->EvalFirstDerivative(onFaceParam);
    if (onFaceOrientation != 1) *tangent = ReversedUnit(*tangent);
  }
  if (normal) {
    short faceOrientation = 1;
    KyrSurface* surface = face->GetSurface(&faceOrientation);
    if (!surface) return kEvalFailed;
    surface->EvalNormal(onFace->EvalParam(onFaceParam), *normal);
    // The normal comes from the surface, so the face's orientation on it has to be applied here.
    if (faceOrientation != 1) *normal = ReversedUnit(*normal);
  }
  return 0;
}
}  // namespace

std::int32_t TopologicalBasic::Eval(double t, KyrEdge* edge, KyrFace* face, KyrMathPoint* point,
                                    KyrMathVector* tangent, KyrMathVector* normal,
                                    bool* tangentFlag, bool* normalFlag) {
  if (tangentFlag) *tangentFlag = false;
  if (normalFlag) *normalFlag = false;
  try {
    // Tested before edge and face, so a call without outputs gives 1 even when those are null.
    if (!point && !tangent && !normal) return 1;
    KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    if (!vqEdge || !face) return kEvalFailed;
    const short side = vqEdge->GetSideOnFace(face);
    short orientation = 2;
    KyrCrvParam low;
    KyrCrvParam high;
    if (KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(face, side, &orientation, &low, &high)) {
      return EvalOnPCurve(t, pcurve, orientation, low, high,
                          KyrOrxTopologyImpl::GetImplementVqFace(face), point, tangent, normal);
    }
    return EvalThroughEdgeCurve(t, vqEdge, face, side, point, tangent, normal);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kEvalFailed;
  }
}
