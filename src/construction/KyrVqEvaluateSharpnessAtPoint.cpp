/*
 * Classifies an edge at one point by comparing the oriented normals of its two adjacent surfaces.
 * The curve parameter is carried to each p-curve, the resulting surface parameters give the
 * normals, and their dot and cross products with the edge tangent give a signed angle. The angle's
 * size and the cosine's sign decide between smooth and sharp, and the angle's sign then gives the
 * convexity.
 */
#include "KyrVqEvaluateSharpnessAtPoint.h"

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopSharpness.h"

namespace {
constexpr double kHalfPi = 1.57079632679489661923;

// The oriented unit normal of side `side`; false after a null report when the parameter cannot
// be carried to the p-curve.
bool SideNormal(const KyrEdgeCurve& edgeCurve, const KyrCrvParam& param, KyrPCurve& pcurve,
                KyrSurface& surface, short orientation1, short orientation2,
                KyrMathVector& normal) {
  KyrCrvParam onPCurve;
  if (!edgeCurve.ConvertParam(&edgeCurve, param, &pcurve, onPCurve)) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The substitute direction goes through the same orientation reversal as a computed normal.
  if (!surface.EvalNormal(pcurve.EvalParam(onPCurve), normal)) normal = KyrMathVector(1, 0, 0);
  // Two reversals cancel out: (-1, -1) keeps the normal, while (-1, 1) flips it. Any value other
  // than -1 counts as not reversed.
  if ((orientation1 == -1) != (orientation2 == -1)) normal = -normal;
  return true;
}
}  // namespace

void KyrVqEvaluateSharpnessAtPoint(double angularTolerance, const KyrCrvParam& param,
                                   short edgeOrientation, KyrEdgeCurve* edgeCurve,
                                   KyrPCurve* pcurve0, KyrPCurve* pcurve1, unsigned char selector,
                                   const short firstOrientations[2],
                                   const short secondOrientations[2], KyrSurface* surface0,
                                   KyrSurface* surface1, KyrTopSharpness& sharpness,
                                   double& angle) {
  sharpness = KyrTopSharpness();
  angle = 0.0;
  if (!edgeCurve || !pcurve0 || !pcurve1 || !surface0 || !surface1 || !firstOrientations ||
      !secondOrientations) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrTolerance& tolerance = edgeCurve->GetTolerance();
  const double nullLength = tolerance.GetResolution();
  const double epsilon = tolerance.GetResolution() / tolerance.GetModelSize();

  KyrMathVector normals[2];
  if (!SideNormal(*edgeCurve, param, *pcurve0, *surface0, firstOrientations[0],
                  secondOrientations[0], normals[0]) ||
      !SideNormal(*edgeCurve, param, *pcurve1, *surface1, firstOrientations[1],
                  secondOrientations[1], normals[1])) {
    return;
  }
  // Swapping the normals leaves the cosine unchanged but negates the cross product, so the
  // selector decides which sign of the angle, and hence which convexity, comes out.
  const KyrMathVector& a = selector == 1 ? normals[0] : normals[1];
  const KyrMathVector& b = selector == 1 ? normals[1] : normals[0];
  const double cosine = a.Dot(b);

  KyrMathVector tangent = edgeCurve->EvalFirstDerivative(param);
  if (edgeOrientation == -1) tangent = -tangent;
  const bool hasTangent = tangent.Norm() > nullLength;
  double theta = 0.0;
  if (hasTangent) {
    tangent.Normalize();
    const double mixed = a.Cross(b).Dot(tangent);
    if (std::fabs(cosine) > epsilon) {
      // The absolute cosine folds the angle into -pi/2 to pi/2, so exactly opposite normals also
      // give 0. The separate test on the cosine's sign below keeps such an edge from being classed
      // as smooth.
      theta = std::atan2(mixed, std::fabs(cosine));
    } else {
      theta = mixed > epsilon ? kHalfPi : -kHalfPi;
    }
  } else {
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // would return NaN, hence the clamp.
    theta = std::acos(cosine > 1.0 ? 1.0 : (cosine < -1.0 ? -1.0 : cosine));
  }
  angle = theta;

  if (angularTolerance >= std::fabs(theta) && cosine >= 0.0) {
    sharpness.sharpness = KyrTopSharpness::kSmooth;
    return;
  }
  sharpness.sharpness = KyrTopSharpness::kSharp;
  if (!hasTangent) return;
  // Only this branch changes the sign of the reported angle: a theta of -0.5 gives convex with an
  // angle of 0.5.
  if (theta < -epsilon) {
    angle = -theta;
    sharpness.convexity = KyrTopSharpness::kConvex;
  } else if (theta > epsilon) {
    sharpness.convexity = KyrTopSharpness::kConcave;
  }
}
