// How the two faces of an edge meet: the oriented angle between their normals along the edge,
// its average and extremes, the local and global sharpness, and smoothness of a cell between
// two others.

#include <cmath>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "TopologicalBasic.h"
#include "KyrVqShell.h"
#include "KyrSurParam.h"
#include "KyrSurLimits.h"
#include "KyrShell.h"
#include "KyrGeoFactory.h"
#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrVqEvaluateSharpnessAtPoint.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessEvaluator.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kTwoPi = 6.28318530717958647692;
// Half a degree: the angle below which two faces or two edges meet smoothly.
constexpr double kHalfDegree = 0.0087266463;

// The parameters of the samples along [start, end]: one on two planes, else `points` (at
// least 2) spread from start to end.
std::vector<KyrCrvParam> Samples(const KyrCrvParam& start, const KyrCrvParam& end,
                                 KyrPCurve* const pcurves[2], short points) {
  // A single sample is enough when both faces lie on planes, because the normals and hence the
  // angle do not change along the edge. A missing pcurve makes the pair count as not planar, so
  // the usual spread is used.
  const bool planar = pcurves[0] && pcurves[1] &&
                      dynamic_cast<KyrPlane*>(pcurves[0]->GetSurface()) &&
                      dynamic_cast<KyrPlane*>(pcurves[1]->GetSurface());
  // The count is 1 or at least 2, so the result is never empty and callers may divide by its size.
  // A request of 0 or 1 points on curved faces becomes 2, which covers both ends.
  const int n = planar ? 1 : (points < 2 ? 2 : points);
  std::vector<KyrCrvParam> samples;
  samples.reserve(n);
  const double from = start.GetParam();
  const double to = end.GetParam();
  for (int i = 0; i < n; ++i) {
    // The test on n avoids 0 / 0 for a lone sample, which then sits at the start. With 5 points
    // the ratios are 0, 0.25, 0.5, 0.75 and 1, so a range from 2 to 6 is sampled at 2, 3, 4, 5 and
    // 6.
    const double ratio = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
    samples.emplace_back(from + ratio * (to - from));
  }
  return samples;
}

// Normal curvature of `surface` at `uv` along the parameter direction (a, b): the second
// fundamental form over the first. `ok` false when the direction has no length there.
double NormalCurvature(KyrSurface* surface, const KyrSurParam& uv, double a, double b,
                       bool& ok) {
  ok = false;
  KyrMathVector su;
  KyrMathVector sv;
  surface->EvalFirstDerivatives(uv, su, sv);
  KyrMathVector suu;
  KyrMathVector suv;
  KyrMathVector svv;
  surface->EvalSecondDerivatives(uv, suu, suv, svv);
  KyrMathVector n = su.Cross(sv);
  const double length = n.Norm();
  // A zero cross product means the two first derivatives are parallel or null, as at a pole, so
  // there is no normal to measure against. The 0.0 returned here is not a curvature; `ok` stays
  // false to tell the two apart.
  if (length == 0.0) return 0.0;
  n = n * (1.0 / length);
  const double e = su.Dot(su), f = su.Dot(sv), g = sv.Dot(sv);
  const double l = suu.Dot(n), m = suv.Dot(n), nn = svv.Dot(n);
  const double first = e * a * a + 2.0 * f * a * b + g * b * b;
  if (first <= 0.0) return 0.0;
  ok = true;
  // Scaling (a, b) multiplies both forms by the same square, so callers need not normalise the
  // direction. For a cylinder of radius 2 written as (2 cos u, 2 sin u, v) and direction (1, 0), e
  // is 4 and l is -2, which gives -0.5: one over the radius, negative because the surface bends
  // away from Su x Sv.
  return (l * a * a + 2.0 * m * a * b + nn * b * b) / first;
}
}  // namespace

// The result is signed, between -pi and pi, and is zero where the two oriented normals agree. On a
// missing input or a failed parameter conversion `angle` is left as the caller set it, so callers
// initialise it first.
void KyrTopTools::ComputeAngleOnEdge(double, unsigned char order, KyrEdgeCurve* edgeCurve,
                                     short edgeOrientation, const KyrCrvParam& param,
                                     KyrPCurve* const pcurves[2], const short sides[2],
                                     const short faceOrientations[2],
                                     KyrSurface* const surfaces[2], double& angle) {
  if (!edgeCurve || !pcurves || !sides || !faceOrientations || !surfaces) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrTolerance& tolerance = edgeCurve->GetTolerance();
  // Two thresholds are needed because the quantities differ: the tangent's norm is compared with
  // the resolution itself, whereas the products of normals are compared with the resolution
  // divided by the model size. A resolution of 0.001 with a size of 1000 would give 0.000001 for
  // the products.
  const double tangentThreshold = tolerance.GetResolution();
  const double productThreshold = tolerance.GetResolution() / tolerance.GetModelSize();
  KyrMathVector normals[2];
  for (int k = 0; k < 2; ++k) {
    if (!pcurves[k] || !surfaces[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrCrvParam onPCurve;
    // The edge curve and each pcurve have their own parameterisation, so the parameter has to be
    // converted for each face before the surface point is taken.
    if (!edgeCurve->ConvertParam(edgeCurve, param, pcurves[k], onPCurve)) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    KyrMathVector normal;
    const bool evaluated = surfaces[k]->EvalNormal(pcurves[k]->EvalParam(onPCurve), normal);
    // The normal is reversed when exactly one of the face orientation and the side is -1. Two
    // reversals cancel: (-1, -1) keeps the surface's normal, as (1, 1) does, while (-1, 1) and (1,
    // -1) turn it round.
    if ((faceOrientations[k] == -1) != (sides[k] == -1)) {
      normal = -normal;
      if (!evaluated || normal.Norm() == 0.0) {
        normal = KyrMathVector(1, 0, 0);
      } else {
        normal.Normalize();
      }
    }
    normals[k] = normal;
  }
  const double d = normals[0].Dot(normals[1]);
  // A non-zero `order` swaps the two normals, which negates the cross product and so the sign of
  // the angle; the dot product `d` is symmetric and is unaffected. Reversing the edge orientation
  // has the same effect, so doing both restores the sign.
  const KyrMathVector& u = order ? normals[1] : normals[0];
  const KyrMathVector& v = order ? normals[0] : normals[1];
  KyrMathVector tangent = edgeCurve->EvalFirstDerivative(param);
  if (edgeOrientation == -1) tangent = -tangent;
  // Without a usable tangent there is no axis to give the angle a sign, so the unsigned angle in
  // [0, pi] is returned. The clamp keeps rounding, such as a product of 1.0000000002, from making
  // acos return NaN.
  if (tangent.Norm() <= tangentThreshold) {
    angle = std::acos(d > 1.0 ? 1.0 : (d < -1.0 ? -1.0 : d));
    return;
  }
  tangent.Normalize();
  // This is the sine of the angle, signed about the edge's direction. With u = (0, 0, 1), v = (0,
  // 1, 0) and tangent (1, 0, 0), v x u is (1, 0, 0), so s is 1, d is 0 and the angle is plus half
  // pi; swapping the normals gives minus half pi.
  const double s = v.Cross(u).Dot(tangent);
  // Near-perpendicular normals are snapped to exactly half a pi, so noise in `d` does not show in
  // the result. Only an `s` above the threshold gives the positive value; otherwise the negative
  // one is taken.
  if (std::fabs(d) <= productThreshold) {
    angle = s > productThreshold ? kHalfPi : -kHalfPi;
  } else {
    angle = std::atan2(s, d);
  }
}

// The mean is of signed angles, so a convex stretch and a concave one offset each other: 0.2 and
// -0.2 average to 0. Use ComputeAdvancedAnglesOnEdge where the extremes matter.
void KyrTopTools::ComputeAverageAngleOnEdge(double tolerance, unsigned char order,
                                            KyrEdgeCurve* edgeCurve, short edgeOrientation,
                                            const KyrCrvParam& start, const KyrCrvParam& end,
                                            KyrPCurve* const pcurves[2], const short sides[2],
                                            const short faceOrientations[2],
                                            KyrSurface* const surfaces[2], double& angle,
                                            short points) {
  if (!edgeCurve || !pcurves) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The samples are owned by the vector: an error raised while sampling frees them on its way.
  const std::vector<KyrCrvParam> samples = Samples(start, end, pcurves, points);
  for (const KyrCrvParam& sample : samples) {
    double local = 0.0;
    ComputeAngleOnEdge(tolerance, order, edgeCurve, edgeOrientation, sample, pcurves, sides,
                       faceOrientations, surfaces, local);
    // The sum is built on top of the caller's value, so `angle` must be zero on entry, as
    // AverageAngleComputation makes it. A sample whose angle could not be computed adds 0 but is
    // still counted in the divisor.
    angle += local;
  }
  angle /= static_cast<double>(samples.size());
}

void KyrTopTools::ComputeAdvancedAnglesOnEdge(
    double tolerance, unsigned char order, KyrEdgeCurve* edgeCurve, short edgeOrientation,
    const KyrCrvParam& start, const KyrCrvParam& end, KyrPCurve* const pcurves[2],
    const short sides[2], const short faceOrientations[2], KyrSurface* const surfaces[2],
    KyrRawColldouble& angles, KyrRawColldouble& params, short points) {
  if (!edgeCurve || !pcurves) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const std::vector<KyrCrvParam> samples = Samples(start, end, pcurves, points);
  double angleSum = 0.0;
  double paramSum = 0.0;
  // The start value lies above the magnitude of any angle ComputeAngleOnEdge gives, which is at
  // most pi, so the first sample replaces it.
  double smallest = kTwoPi;
  double smallestParam = 0.0;
  double largest = 0.0;
  double largestParam = 0.0;
  for (const KyrCrvParam& sample : samples) {
    double a = 0.0;
    ComputeAngleOnEdge(tolerance, order, edgeCurve, edgeOrientation, sample, pcurves, sides,
                       faceOrientations, surfaces, a);
    const double p = sample.GetParam();
    angleSum += a;
    paramSum += p;
    // Extremes are chosen by magnitude but stored with their sign. Angles 0.1, -0.3 and 0.2 give
    // 0.1 as smallest, -0.3 as largest and 0 as average. The strict comparisons keep the first
    // sample met when magnitudes tie.
    if (std::fabs(a) < std::fabs(smallest)) {
      smallest = a;
      smallestParam = p;
    }
    if (std::fabs(a) > std::fabs(largest)) {
      largest = a;
      largestParam = p;
    }
  }
  const double n = static_cast<double>(samples.size());
  // Three entries go to each collection in the same order: smallest, largest, average. They are
  // appended without clearing, so what the caller already holds stays in front. The third
  // parameter is the mean of the sample parameters, not a place where the average angle is
  // reached.
  angles.Append(smallest);
  angles.Append(largest);
  angles.Append(angleSum / n);
  params.Append(smallestParam);
  params.Append(largestParam);
  params.Append(paramSum / n);
}

// Gathers the curve, pcurves, sides, orientations and surfaces of both faces, then averages over
// the edge's whole extent with 5 samples, or 1 if both faces are planar. Missing inputs are
// reported and give 0.0, the same value as faces that meet tangentially, so the result alone does
// not tell the two apart.
double KyrTopTools::AverageAngleComputation(KyrEdge* edge, KyrFace* face1, KyrFace* face2,
                                            unsigned char order) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrVqFace* vqFaces[2] = {face1 ? KyrOrxTopologyImpl::GetImplementVqFace(face1) : nullptr,
                           face2 ? KyrOrxTopologyImpl::GetImplementVqFace(face2) : nullptr};
  if (!vqEdge || !vqFaces[0] || !vqFaces[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  short edgeOrientation = 1;
  KyrEdgeCurve* curve = vqEdge->GetCurve(&edgeOrientation);
  KyrFace* faces[2] = {face1, face2};
  short sides[2] = {2, 2};
  short faceOrientations[2] = {1, 1};
  KyrPCurve* pcurves[2] = {nullptr, nullptr};
  KyrSurface* surfaces[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    sides[k] = vqEdge->GetSideOnFace(faces[k]);
    pcurves[k] = vqEdge->GetGeometryOnFace(faces[k], sides[k]);
    surfaces[k] = vqFaces[k]->GetSurface(&faceOrientations[k]);
  }
  KyrPointOnEdgeCurve* start = vqEdge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = vqEdge->GetEndPointOnEdgeCurve();
  // Both end points are needed, since their parameters bound the range that is sampled.
  if (!start || !end) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  double angle = 0.0;
  ComputeAverageAngleOnEdge(kHalfDegree, order, curve, edgeOrientation, start->GetParam(),
                            end->GetParam(), pcurves, sides, faceOrientations, surfaces, angle,
                            5);
  return angle;
}

// Unpacks the paired pcurves and surfaces for the point evaluator; `sides` and `faceOrientations`
// stay as pairs and must follow the same face order. When either array is missing, `sharpness` and
// `angle` are left unchanged.
void KyrTopTools::ComputeLocalSharpness(const KyrCrvParam& param, short edgeOrientation,
                                        KyrEdgeCurve* edgeCurve, KyrPCurve* const pcurves[2],
                                        unsigned char order, const short sides[2],
                                        const short faceOrientations[2],
                                        KyrSurface* const surfaces[2],
                                        KyrTopSharpness& sharpness, double& angle,
                                        double tolerance) {
  if (!pcurves || !surfaces) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqEvaluateSharpnessAtPoint(tolerance, param, edgeOrientation, edgeCurve, pcurves[0],
                                pcurves[1], order, sides, faceOrientations, surfaces[0],
                                surfaces[1], sharpness, angle);
}

void KyrTopTools::ComputeGlobalSharpness(const KyrCrvParam& start, const KyrCrvParam& end,
                                         short edgeOrientation, KyrEdgeCurve* edgeCurve,
                                         KyrPCurve* const pcurves[2], unsigned char order,
                                         const short sides[2], const short faceOrientations[2],
                                         KyrSurface* const surfaces[2],
                                         KyrTopSharpness& sharpness, double* angle,
                                         double tolerance) {
  // The angle is optional and describes the middle parameter only, not the whole range: from 2 to
  // 6 it is taken at 4. This call also writes `sharpness`, so it has to come before the evaluator,
  // whose verdict for the full range replaces that local one.
  if (angle) {
    const KyrCrvParam middle(start.GetParam() + 0.5 * (end.GetParam() - start.GetParam()));
    ComputeLocalSharpness(middle, edgeOrientation, edgeCurve, pcurves, order, sides,
                          faceOrientations, surfaces, sharpness, *angle, tolerance);
  }
  // The unique_ptr owns the evaluator, so it is released on the early returns and also if an
  // exception leaves the function.
  std::unique_ptr<KyrVqSharpnessEvaluator> evaluator(
      KyrVqSharpnessEvaluator::CreateSharpnessEvaluator(
          1, nullptr, tolerance, nullptr, nullptr, start, end, edgeOrientation, edgeCurve,
          pcurves, order, sides, faceOrientations, surfaces, 1, 1));
  if (!evaluator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  evaluator->Run();
  // The result is read only once the run is both computed and valid; otherwise error 0x20007 is
  // raised instead of passing on a meaningless sharpness.
  if (!evaluator->IsComputed() || !evaluator->IsValid()) {
    KyrVqThrowModelError(0x20007, __FILE__, __LINE__);
  }
  sharpness = evaluator->GetSharpness();
}

// Answers whether the edge changes between smooth and sharp along its length. An edge sharp at
// both ends gives false without its interior being examined, and so does one with an end that is
// neither smooth nor sharp.
bool KyrTopTools::CheckSmoothSharpEdge(KyrEdge* edge, KyrFace* face1, KyrFace* face2) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!vqEdge || !face1 || !face2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrCrvParam start;
  KyrCrvParam end;
  vqEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
  KyrTopSharpness atStart;
  KyrTopSharpness atEnd;
  vqEdge->EvalSharpness(start, face1, face2, atStart, nullptr, nullptr);
  vqEdge->EvalSharpness(end, face1, face2, atEnd, nullptr, nullptr);
  const bool startSharp = atStart.sharpness == KyrTopSharpness::kSharp;
  const bool endSharp = atEnd.sharpness == KyrTopSharpness::kSharp;
  const bool startSmooth = atStart.sharpness == KyrTopSharpness::kSmooth;
  const bool endSmooth = atEnd.sharpness == KyrTopSharpness::kSmooth;
  if ((startSharp && endSmooth) || (startSmooth && endSharp)) return true;
  if (startSmooth && endSmooth) {
    // Smooth at both ends: the edge may still turn sharp in between.
    KyrTopSharpness global;
    // Preset to sharp so that, should the evaluation leave the value unset, the edge is answered
    // as changing and not as smooth throughout.
    global.sharpness = KyrTopSharpness::kSharp;
    vqEdge->EvalGlobalSharpness(face1, face2, global, nullptr, nullptr, nullptr);
    return global.sharpness != KyrTopSharpness::kSmooth;
  }
  return false;
}

// The kind of `cell` decides what its neighbours must be: edges around a vertex, faces around an
// edge. Neighbours of another kind, a null, or a cell that is neither vertex nor edge give false,
// so false does not by itself mean a sharp junction.
bool KyrTopTools::IsCellSmooth(KyrTopData* data, KyrCell* cell, KyrCell* cell1,
                               KyrCell* cell2) {
  if (!cell || !cell1 || !cell2) return false;
  if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell)) {
    auto* edge1 = dynamic_cast<KyrEdge*>(cell1);
    auto* edge2 = dynamic_cast<KyrEdge*>(cell2);
    if (!edge1 || !edge2) return false;
    short continuity = 0;
    vertex->EvalSharpness(edge1, edge2, continuity, nullptr, nullptr, nullptr, kHalfDegree, 1);
    return continuity == KyrTopSharpness::kSmooth;
  }
  if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
    auto* face1 = dynamic_cast<KyrFace*>(cell1);
    auto* face2 = dynamic_cast<KyrFace*>(cell2);
    if (!face1 || !face2) return false;
    KyrTopSharpness sharpness;
    // The sharpness is judged over the whole edge with the half-degree tolerance, so an edge
    // smooth at its ends alone does not qualify.
    edge->GetGlobalSharpness(data, face1, face2, sharpness, nullptr, nullptr, 1, 0, nullptr,
                             kHalfDegree);
    return sharpness.sharpness == KyrTopSharpness::kSmooth;
  }
  return false;
}

// Gives the curvature of the face's surface at right angles to the edge, signed by the face
// orientation. `ok` is cleared before any check and set only at the end, so each early return
// leaves it false and its 0.0 must not be read as a flat face.
double KyrTopTools::EvalTransversalCurvature(KyrSoftwareConfiguration* configuration,
                                             const KyrCrvParam& param, KyrEdge* edge,
                                             KyrFace* face, bool& ok) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  ok = false;
  if (!vqEdge || !vqFace) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  short side = 2;
  KyrPCurve* pcurve = nullptr;
  // An edge that does not bound the face has no side on it, so its pcurve is looked up through
  // TopologicalBasic; a bounding edge uses the pcurve of the side that IsOnBorder filled in.
  if (!vqEdge->IsOnBorder(face, &side)) {
    pcurve = TopologicalBasic::GetGeometryOn(configuration, edge, face, nullptr);
  } else {
    pcurve = vqEdge->GetGeometryOnFace(face, side);
  }
  short faceOrientation = 1;
  KyrSurface* surface = vqFace->GetSurface(&faceOrientation);
  KyrEdgeCurve* curve = vqEdge->GetCurve();
  if (!pcurve || !surface || !curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  KyrCrvParam onPCurve;
  if (!curve->ConvertParam(curve, param, pcurve, onPCurve)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  const KyrSurParam uv = pcurve->EvalParam(onPCurve);
  double du = 0.0;
  double dv = 0.0;
  pcurve->EvalParamFirstDerivative(onPCurve, du, dv);
  KyrMathVector su;
  KyrMathVector sv;
  surface->EvalFirstDerivatives(uv, su, sv);
  const KyrMathVector normal = su.Cross(sv);
  const double length = normal.Norm();
  const double normalThreshold = curve->GetTolerance().GetResolution();
  // Su and Sv must span a plane here, since alpha and beta below are divided by this length.
  if (length <= normalThreshold) return 0.0;
  const KyrMathVector n = normal * (1.0 / length);
  // The direction across the edge, written in the (Su, Sv) basis.
  const KyrMathVector tangent = du * su + dv * sv;
  const KyrMathVector across = tangent.Cross(n);
  // Solves across = alpha * Su + beta * Sv: crossing with Sv removes the beta term, crossing Su
  // with it removes the alpha term. With Su = (2, 0, 0), Sv = (0, 1, 0) and an edge along Sv,
  // across is (1, 0, 0), so alpha is 0.5 and beta is 0.
  const double alpha = across.Cross(sv).Dot(n) / length;
  const double beta = su.Cross(across).Dot(n) / length;
  bool evaluated = false;
  const double curvature = NormalCurvature(surface, uv, alpha, beta, evaluated);
  if (!evaluated) return 0.0;
  ok = true;
  return curvature * faceOrientation;
}

// The configuration is used only to find the pcurve of an edge that is not on the face's border;
// this form passes null for it.
double KyrTopTools::EvalTransversalCurvature(const KyrCrvParam& param, KyrEdge* edge,
                                             KyrFace* face, bool& ok) {
  return EvalTransversalCurvature(nullptr, param, edge, face, ok);
}

// Measures how far the curvature across the edge jumps from one face to the other. A smooth edge
// between two faces gives the absolute difference; the other cases fall through to one over the
// resolution, so 0.001 gives 1000. Missing inputs are reported and give 0.0.
double KyrTopTools::GetCurvatureStep(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                     KyrEdge* edge, double) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!configuration || !body || !vqEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  KyrShell* shell = GetShell(body, edge);
  KyrFace* faces[2] = {nullptr, nullptr};
  const int count = GetBnddFacesOnShell(edge, shell, body, faces, 2);
  bool smooth = false;
  // Exactly two faces are needed for a comparison. A border edge, with a single face, therefore
  // stays not smooth and takes the fallback value.
  if (count == 2 && faces[0] && faces[1]) {
    KyrTopSharpness sharpness;
    TopologicalBasic::GetGlobalSharpness(configuration, edge, faces[0], faces[1], sharpness,
                                         nullptr, shell);
    smooth = sharpness.sharpness == KyrTopSharpness::kSmooth;
  }
  if (smooth) {
    KyrCrvParam start;
    KyrCrvParam end;
    vqEdge->GetVerticesParamsOnEdgeCurve(&start, &end);
    const KyrCrvParam middle(start.GetParam() + 0.5 * (end.GetParam() - start.GetParam()));
    double curvatures[2] = {0.0, 0.0};
    bool evaluated[2] = {false, false};
    KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
    for (int k = 0; k < 2; ++k) {
      curvatures[k] =
          EvalTransversalCurvature(configuration, middle, edge, faces[k], evaluated[k]);
      KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(faces[k]);
      const KyrSurLimits* box = vqFace ? vqFace->Get2DBoundingBox() : nullptr;
      KyrPCurve* pcurve = box ? vqEdge->GetGeometryOnFace(faces[k], 2) : nullptr;
      short faceOrientation = 1;
      KyrSurface* surface = vqFace ? vqFace->GetSurface(&faceOrientation) : nullptr;
      KyrEdgeCurve* curve = vqEdge->GetCurve();
      KyrCrvParam onPCurve;
      if (pcurve && surface && curve && curve->ConvertParam(curve, middle, pcurve, onPCurve)) {
        // The surface's own bend at the middle of the face, across the edge's direction.
        double du = 0.0;
        double dv = 0.0;
        pcurve->EvalParamFirstDerivative(onPCurve, du, dv);
        double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
        box->GetExtremities(lowU, lowV, highU, highV);
        // The point is the centre of the face's box in (u, v), which need not lie inside the
        // face's own boundary.
        const KyrSurParam centre(0.5 * (lowU + highU), 0.5 * (lowV + highV));
        bool centreOk = false;
        // (dv, -du) is the pcurve's direction given a quarter turn in the parameter plane: (1, 0)
        // becomes (0, -1). Its length does not matter to NormalCurvature.
        const double atCentre =
            NormalCurvature(surface, centre, dv, -du, centreOk) * faceOrientation;
        // The stronger bend wins by magnitude and keeps its sign: 0.1 at the edge and -0.4 at the
        // centre leave -0.4. `evaluated` is not touched, so a face whose curvature failed at the
        // edge still leads to the fallback.
        if (centreOk && std::fabs(atCentre) > std::fabs(curvatures[k])) curvatures[k] = atCentre;
      }
      short inShell = 2;
      // The sign follows how the shell uses each face, so that the two curvatures can be
      // subtracted. Flipping both leaves the difference unchanged, while flipping one of 0.2 and
      // 0.3 turns a step of 0.1 into 0.5.
      if (vqShell && vqShell->Owns(faces[k], &inShell) && inShell == 1) {
        curvatures[k] = -curvatures[k];
      }
    }
    // Both edge evaluations must have succeeded; with one missing, its initial 0.0 would pass for
    // a flat face and give a false step.
    if (evaluated[0] && evaluated[1]) return std::fabs(curvatures[0] - curvatures[1]);
  }
  // Reached for an edge that is not smooth, for one without two faces, and for a smooth one whose
  // curvature could not be evaluated. A body without a factory falls back on the default
  // tolerance.
  KyrGeoFactory* factory = body->GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  KyrToleranceError(tolerance);
  // The resolution is the reference length: a sharp junction is a jump of the curvature of
  // the smallest radius the model tells apart.
  return 1.0 / tolerance.GetResolution();
}
