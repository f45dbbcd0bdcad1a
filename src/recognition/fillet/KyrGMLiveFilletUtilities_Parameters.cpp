// Parameters along fillet faces, the centre of their sections, the curvature continuity of
// fillets with their supports and the radius samples of variable fillets.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrConnectChecker.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"

namespace {
// Measures how fillet faces meet their supports and samples the radius along variable fillets.
// CheckG2ConnectionToSupports works edge by edge, with factory-made points and a checker that live
// for one edge only. ExtractVariableRadiusFilletData settles the isopar, through GetCircularIsopar
// when the caller gives none, then narrows the surface limits to the ends of the face, runs a
// second recognizer on them and copies out its anchors. The extraction and the isopar query return
// 0 for success, whereas the continuity check returns a bool.
constexpr long kFailure = static_cast<long>(0x80004005);

// The absolute term of comparisons of curvature measures: the single-precision epsilon.
constexpr double kCurvatureComparisonFloor = static_cast<double>(FLT_EPSILON);

// The three-way tolerant comparison of `b` with `a`: -1 when b is below a, +1 when above, 0
// within the relative-test tolerance of the larger magnitude plus `absolute`.
int CompareTolerantly(double a, double b, double absolute) {
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The absolute term keeps the margin above zero when both values are near zero and the relative
  // part vanishes. With the floor of about 1.19e-7, 10 and 10.00000005 compare as equal even
  // before the relative part is added.
  const double margin = relative * std::fmax(std::fabs(a), std::fabs(b)) + absolute;
  if (b - a < -margin) return -1;
  if (b - a > margin) return 1;
  return 0;
}
}  // namespace

// Whether the fillet meets its supports with curvature continuity along `edges`: each edge's
// two first curves are p-curves of the surfaces on its two sides, and the connect checker
// compares the curvatures of those surfaces across the edge between 5 % and 95 % of the edge.
// From the level of G2 variable fillets on an edge that cannot be measured fails the check;
// below it only a platform error met on the way does.
bool KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports(KyrSoftwareConfiguration* configuration,
                                                           KyrGeoFactory* factory,
                                                           const KyrListPtrKyrEdge& edges,
                                                           double& tolerance, bool) {
  // With no edges there is nothing to contradict continuity, so the answer is true.
  if (edges.Size() == 0) return true;
  const int level =
      configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
  const bool strict = level >= KyrOrxVersionLevel_FilletRecog_VariableG2;
  const double floor = kCurvatureComparisonFloor;
  bool result = true;
  // The first edge that fails ends the loop, so later edges are not measured.
  for (int i = 1; i <= edges.Size() && result; ++i) {
    KyrEdge* edge = edges[i];
    KyrEdgeCurve* edgeCurve = edge ? edge->GetCurve() : nullptr;
    if (!edgeCurve) continue;
    // The outcome is 1 for an edge within the bounds, 0 for a caught error, and -1 for an edge
    // that was not measured or exceeded a bound. It starts at -1, so each step that cannot go on
    // simply leaves it there.
    int outcome = -1;
    KyrCurve* curves[2] = {nullptr, nullptr};
    KyrPCurve* onSurfaces[2] = {nullptr, nullptr};
    // With fewer than two curves both p-curve pointers stay null, which makes placed false and
    // skips the measurement.
    if (edgeCurve->GetNumberOfCurves() >= 2)
      for (int k = 0; k < 2; ++k) {
        curves[k] = edgeCurve->GetCurve(k + 1);
        onSurfaces[k] = dynamic_cast<KyrPCurve*>(curves[k]);
      }
    KyrPointOnEdgeCurve* bounds[2] = {nullptr, nullptr};
    edge->GetVerticesPointsOnEdgeCurve(&bounds[0], &bounds[1]);
    KyrCrvParam ends[2];
    // The order matters: the pointers are tested before GetParam is reached. Both ends are
    // expressed on the first curve because the two measuring points are created on that curve.
    const bool placed = onSurfaces[0] && onSurfaces[1] && bounds[0] && bounds[1] &&
                        onSurfaces[0]->GetSurface() && onSurfaces[1]->GetSurface() &&
                        bounds[0]->GetParam(curves[0], ends[0]) &&
                        bounds[1]->GetParam(curves[0], ends[1]);
    KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
    if (placed && factory) {
      const double ratios[2] = {0.05, 0.95};
      for (int k = 0; k < 2; ++k) {
        KyrCrvParam param;
        param.SetParam(ratios[k], ends[0], ends[1]);
        points[k] = factory->CreatePointOnEdgeCurve(curves[0], param, edgeCurve);
      }
      // If only one point could be made it is removed, and both pointers are cleared so that the
      // checker is not started with half its range.
      if (!points[0] || !points[1]) {
        for (KyrPointOnEdgeCurve*& point : points)
          if (point) factory->Remove(point);
        points[0] = points[1] = nullptr;
      }
    }
    if (points[0] && points[1]) {
      // Declared outside the try block so that the handler and the cleanup after it can reach the
      // checker. It is still null if its creation throws.
      KyrConnectChecker* checker = nullptr;
      try {
        checker = KyrCreateConnectChecker(factory, configuration, edgeCurve,
                                          onSurfaces[0]->GetSurface(), onSurfaces[1]->GetSurface(),
                                          points[0], points[1], curves[0], curves[1], -1, 1);
        if (checker) {
          checker->SetDiscretizationType(1);
          checker->SetEvaluationType(4);
          checker->SetNewSpecifications(1);
          checker->SetCurvatureTolerances(tolerance, 1.0e35);
          // The curvature range is read only after a run that both returned 0 and reports itself
          // as OK.
          if (checker->Run() == 0 && checker->IsRunOK()) {
            double low = 0.0, high = 0.0;
            checker->GetMinMaxCurvature(low, high);
            if (CompareTolerantly(10.0, high, floor) > 0)
              outcome = -1;
            else if (CompareTolerantly(100.0, low, floor) > 0)
              outcome = -1;
            else
              outcome = 1;
          }
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          // The rethrow skips the cleanup below, so the checker and the points must be removed
          // here first.
          if (checker) checker->Remove();
          for (KyrPointOnEdgeCurve* point : points) factory->Remove(point);
          throw;
        }
        // Other errors of this type are absorbed and recorded as 0, the one outcome that fails the
        // check at every level.
        error.Flush();
        outcome = 0;
      }
      for (KyrPointOnEdgeCurve* point : points) factory->Remove(point);
      if (checker) checker->Remove();
    }
    // An outcome of -1 fails under the strict level and passes below it, 1 passes in both cases
    // and 0 fails in both.
    result = strict ? result && outcome > 0 : outcome != 0;
  }
  return result;
}

long KyrGMLiveFilletUtilities::ExtractVariableRadiusFilletData(
    KyrSurfaceRecognizer* recognizer, KyrRecognizerContext* context, KyrBody* body, KyrFace* face,
    double lengthTolerance, double angleTolerance, const KyrListPtrKyrFace& supports1,
    const KyrListPtrKyrFace& supports2, int isopar, KyrRawColldouble& parameters,
    KyrRawColldouble& radii, KyrRawColldouble& doubles2, KyrRawColldouble& doubles3,
    KyrRawCollint& ints1, KyrRawCollint& ints2, KyrListPtrOf<KyrMathPoint>& points) {
  // The outputs are emptied before any check, so an early failure leaves no samples from a
  // previous call.
  parameters = KyrRawColldouble();
  radii = KyrRawColldouble();
  doubles2 = KyrRawColldouble();
  doubles3 = KyrRawColldouble();
  ints1 = KyrRawCollint();
  ints2 = KyrRawCollint();
  points.RemoveAll();
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!factory || !surface || !recognizer) return kFailure;
  if (isopar != 1 && isopar != 2) {
    // The isopar was passed by value, so the one found here serves the rest of this method and
    // does not reach the caller.
    if (GetCircularIsopar(face, supports1, supports2, isopar, nullptr) != 0) return kFailure;
    if (isopar != 1 && isopar != 2) return kFailure;
  }
  // A fillet counts as variable if its type in the given direction is either the variable or the
  // law kind. The test is applied to the caller's recognizer first and again to the narrowed one.
  auto variable = [](const KyrSurfaceRecognizer& on, int direction) {
    int type = 0;
    double radius = 0.0, further = 0.0;
    on.GetFilletData(direction, type, radius, further);
    return type == KyrSurfaceRecognizer::kVariableFillet ||
           type == KyrSurfaceRecognizer::kLawFillet;
  };
  if (!variable(*recognizer, isopar)) return kFailure;
  // The ends of the face along the fillet narrow its limits to the fillet's extent.
  KyrListPtrKyrFace single;
  single.Append(face);
  KyrRawCollint isopars;
  // The isopar list runs parallel to the face list, so the single face needs exactly one entry.
  isopars.Append(isopar);
  KyrListPtrKyrEdge endEdges1, endEdges2;
  KyrVertex *endVertex1 = nullptr, *endVertex2 = nullptr;
  if (GetEndCells(body, single, isopars, supports1, supports2, endEdges1, endEdges2, endVertex1,
                  endVertex2, false) != 0)
    return kFailure;
  double p1 = 0.0, p2 = 0.0;
  // Direction 1 yields V values and direction 2 yields U values, as in
  // ComputeFilletLengthsAndParams. The limits built below rely on this pairing.
  if (GetExtremeIsoParameter(GetSoftwareConfiguration(), face, isopar == 1 ? 2 : 1, endEdges1,
                             endEdges2, endVertex1, endVertex2, p1, p2) != 0)
    return kFailure;
  const KyrSurLimits* faceLimits = face->Get2DBoundingBox();
  if (!faceLimits) return kFailure;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  faceLimits->GetExtremities(lowU, lowV, highU, highV);
  // The two ends can come in either order along the face, while the limits need the lower value
  // first.
  const double low = std::min(p1, p2), high = std::max(p1, p2);
  // Only the parameter along the fillet is narrowed. For isopar 2 with p1 = 0.8 and p2 = 0.2, V
  // runs from 0.2 to 0.8 and U keeps its full range; for isopar 1 the roles are swapped.
  const KyrSurLimits limits =
      isopar == 2 ? KyrSurLimits(lowU, low, highU, high) : KyrSurLimits(low, lowV, high, highV);
  KyrSurfaceRecognizer* narrowed =
      CreateSurfaceRecognizer(factory, GetSoftwareConfiguration(), surface, 0, nullptr, nullptr,
                              limits, lengthTolerance, angleTolerance);
  if (!narrowed) return kFailure;
  if (context) narrowed->SetRecognizerContext(context);
  // The detection switches are set before Run, and the surface type and fillet data are read after
  // it.
  narrowed->SetFilletDetection();
  narrowed->SetAcceptG2FilletDetection();
  narrowed->Run();
  // The narrowed surface must again be a variable fillet, since a radius that varies over the
  // wider limits need not do so between the ends of the face.
  if (narrowed->GetSurfaceType() != KyrSurfaceRecognizer::kFillet || !variable(*narrowed, isopar)) {
    narrowed->Remove();
    return kFailure;
  }
  std::vector<double> anchorParameters, anchorRadii, further;
  std::vector<int> indices;
  std::vector<KyrMathPoint> centres;
  const int canonicity = narrowed->ComputeRadiusLawAnchors(isopar, anchorParameters, indices,
                                                           anchorRadii, centres, further);
  // The anchors are already in local vectors, so the recognizer can go now and the returns below
  // need no cleanup.
  narrowed->Remove();
  if (canonicity == 1 || anchorParameters.size() < 2) return kFailure;
  // The vectors are read in parallel, so each must hold at least as many entries as
  // anchorParameters. The two constant zeros keep doubles3 and ints2 at the same length as the
  // other outputs.
  for (size_t i = 0; i < anchorParameters.size(); ++i) {
    parameters.Append(anchorParameters[i]);
    radii.Append(anchorRadii[i]);
    doubles2.Append(further[i]);
    doubles3.Append(0.0);
    ints1.Append(indices[i]);
    ints2.Append(0);
    // Each point is a separate heap object that passes to the caller with the list.
    points.Append(new KyrMathPoint(centres[i]));
  }
  return 0;
}

// Gathers the edges the face shares with both supports into one list and lets the overload that
// takes edges decide from them. Success means that isopar is 1 or 2; on failure it holds whatever
// other value the overload gave.
long KyrGMLiveFilletUtilities::GetCircularIsopar(KyrFace* face, const KyrListPtrKyrFace& supports1,
                                                 const KyrListPtrKyrFace& supports2, int& isopar,
                                                 KyrSoftwareConfiguration* configuration) {
  isopar = 0;
  KyrListPtrKyrFace single;
  single.Append(face);
  KyrListPtrKyrEdge first, second;
  KyrGMTessformUtilities::GetCommonBoundingEdges(single, supports1, first);
  KyrGMTessformUtilities::GetCommonBoundingEdges(single, supports2, second);
  first.Append(second);
  isopar = GetCircularIsopar(face, first, configuration);
  return isopar == 1 || isopar == 2 ? 0 : kFailure;
}
