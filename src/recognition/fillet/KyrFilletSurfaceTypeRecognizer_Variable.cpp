// Variable-radius analysis of a fillet face: from the fillet surface's definition (spine, radius
// law, parameter law) to radius samples along the face.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMassProperties1D.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "live/KyrRecognizerContext.h"

namespace {
constexpr long kFail = static_cast<long>(0x80004005);
}  // namespace

// The work runs from the definition to samples: read spine and laws, check the radius range, find
// the two ends of the face, cut the spine there, and turn the cuts into law parameters at which
// radii are sampled. Direction 1 means u runs along the fillet, direction 2 that v does. The spine
// is handed out as soon as it is read, so it can be non-null on a failing return.
long KyrFilletSurfaceTypeRecognizer::AnalyzeVariableRadius(KyrFace* face, KyrFilletSurface* fillet,
                                                           KyrOffsetSurface* offset,
                                                           KyrListPtrKyrFace supports[2],
                                                           double offsetCorrection, int direction,
                                                           KyrGMLiveFilletRadiusData& radii,
                                                           KyrCurve*& spine, double& openingAngle) {
  // Both outputs are reset before the first check, so an early failure does not leave old values
  // behind.
  openingAngle = 0.0;
  spine = nullptr;
  // Without a configuration the level is 0.
  const int level = configuration_ ? configuration_->GetOrxLevel("AdvancedFilletRecognizerFix") : 0;
  if (direction != 1 && direction != 2) return kFail;
  if (!fillet) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }

  // The definition: from the section object at recent levels, from the surface below.
  const KyrLaw* radiusLaw = nullptr;
  const KyrLaw* parameterLaw = nullptr;
  if (level >= KyrOrxVersionLevel_FilletRecog_BitangentCircleFilletAsVariable) {
    const KyrFilletSection* section = fillet->GetSection();
    // With no section the spine and both laws stay null, and the check below turns that into a
    // failure.
    if (section) {
      spine = section->GetSpineCurve();
      radiusLaw = section->GetRadiusLaw();
      parameterLaw = section->GetParameterLaw();
    }
  } else {
    spine = fillet->GetSpineCurve();
    radiusLaw = fillet->GetRadiusLaw();
    parameterLaw = fillet->GetParameterLaw();
  }
  if (!spine || !radiusLaw || !parameterLaw) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }

  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  // The factory's tolerance is preferred and the recognizer's own is the fallback when there is no
  // body or factory.
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : *tolerance_;
  const double resolution = tolerance.GetResolution();
  const bool onOffset = offset && level >= KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness;
  const bool recentLimits =
      level >= KyrOrxVersionLevel_FilletSurfaceTypeRecognizer_GetSpineCurveLimitParam;
  double rangeMin = 0.0, rangeMax = 0.0;
  const bool hasMin = context_ && context_->GetFilletRadiusMin(rangeMin);
  const bool hasMax = context_ && context_->GetFilletRadiusMax(rangeMax);

  // At older levels the range test uses the law's own extremes over its full extent; the newer
  // test further down uses the values at the defining parameters.
  if (!recentLimits) {
    double mn = 0.0, mx = 0.0;
    radiusLaw->GetMinMax(mn, mx);
    if ((hasMin && rangeMin > mn - offsetCorrection) ||
        (hasMax && mx + offsetCorrection > rangeMax)) {
      return kFail;
    }
  }

  // The defining parameters of the law within [0, 1], snapped to its ends.
  std::vector<double> defining;
  radiusLaw->GetParameters(defining);
  std::vector<double> kept;
  // With a resolution of 0.001, -0.0004 becomes 0, 1.0004 becomes 1 and 1.2 is dropped. Snapping
  // has to come before the range test, or ends that are off by rounding would be lost.
  for (double t : defining) {
    if (std::fabs(t) < resolution) t = 0.0;
    if (std::fabs(t - 1.0) < resolution) t = 1.0;
    if (t < 0.0 || t > 1.0) continue;
    kept.push_back(t);
  }
  if (kept.size() < 2) return kFail;

  if (recentLimits) {
    // The ends 0 and 1 are evaluated explicitly because the kept parameters need not contain them.
    double mn = std::min(radiusLaw->Eval(0.0), radiusLaw->Eval(1.0));
    double mx = std::max(radiusLaw->Eval(0.0), radiusLaw->Eval(1.0));
    for (double t : kept) {
      mn = std::min(mn, radiusLaw->Eval(t));
      mx = std::max(mx, radiusLaw->Eval(t));
    }
    mn = onOffset ? mn + offsetCorrection : mn - offsetCorrection;
    mx += offsetCorrection;
    // A limit counts only when the context supplies it. With a maximum of 4.0, a law that reaches
    // 5.0 after correction is refused.
    if ((hasMin && rangeMin > mn) || (hasMax && mx > rangeMax)) return kFail;
  }

  // The cells that end the face.
  KyrGMLiveFilletUtilities utilities(configuration_);
  KyrListPtrKyrFace faces;
  faces.Append(face);
  KyrRawCollint isopars;
  isopars.Append(direction);
  KyrListPtrKyrEdge ends[2];
  KyrVertex* endVertices[2] = {nullptr, nullptr};
  // Each end of the face comes back either as edges or, where the face narrows to a point, as a
  // vertex. The steps below treat these two forms differently.
  if (utilities.GetEndCells(body_, faces, isopars, supports[0], supports[1], ends[0], ends[1],
                            endVertices[0], endVertices[1], false) != 0)
    return kFail;

  // The parameter box of the face, and the values of both ends along the fillet.
  const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
  if (box == nullptr) return kFail;
  // This swaps the two direction codes: 1 gives 2 and 2 gives 1.
  const int along = 3 - direction;
  const bool statusForms = level >= KyrOrxVersionLevel_AdvancedFilletRecognizerFix;
  double extremes[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    if (ends[k].Size() > 0) {
      // The older helper returns the parameter itself and so cannot report failure; the newer one
      // returns a status, which is checked. An end with neither edges nor a vertex fails at either
      // level.
      if (!statusForms) {
        extremes[k] =
            KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(face, ends[k], ends[1 - k], along);
      } else if (KyrGMLiveFilletUtilities::GetExtremeIsoParameter(configuration_, face, ends[k],
                                                                  ends[1 - k], along, extremes[k],
                                                                  nullptr) != 0) {
        return kFail;
      }
    } else if (endVertices[k] == nullptr) {
      return kFail;
    } else if (!statusForms) {
      extremes[k] =
          KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(face, endVertices[k], along);
    } else if (KyrGMLiveFilletUtilities::GetExtremeIsoParameter(
                   configuration_, face, endVertices[k], along, extremes[k]) != 0) {
      return kFail;
    }
  }
  // Index 0 is made the end with the lower parameter. Edges and vertices are swapped together with
  // the values, because later steps use one index for all three.
  if (extremes[0] > extremes[1]) {
    std::swap(extremes[0], extremes[1]);
    std::swap(ends[0], ends[1]);
    std::swap(endVertices[0], endVertices[1]);
  }
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  box->GetExtremities(lowU, lowV, highU, highV);
  double lo = direction == 1 ? lowV : lowU;
  double hi = direction == 1 ? highV : highU;
  const double mid = direction == 1 ? 0.5 * (lowV + highV) : 0.5 * (lowU + highU);
  // These helpers hide the direction from the steps below. For direction 2, at(3, 1) gives u = 1
  // and v = 3, and alongOf reads the 3 back.
  auto at = [direction](double along, double across) {
    return direction == 1 ? KyrSurParam(along, across) : KyrSurParam(across, along);
  };
  auto alongOf = [direction](const KyrSurParam& p) { return direction == 1 ? p.GetU() : p.GetV(); };
  auto acrossOf = [direction](const KyrSurParam& p) {
    return direction == 1 ? p.GetV() : p.GetU();
  };

  // 10. The corners and middles of the two ends, on the reference of an offset.
  KyrSurParam corners[2][2], middles[2];
  for (int k = 0; k < 2; ++k) {
    corners[k][0] = at(extremes[k], lo);
    corners[k][1] = at(extremes[k], hi);
    middles[k] = at(extremes[k], mid);
  }
  // The borders and end values are read back from the mapped corners, so everything evaluated on
  // the fillet surface afterwards uses the reference's parameters and not those of the offset.
  if (onOffset) {
    for (int k = 0; k < 2; ++k) {
      for (KyrSurParam& corner : corners[k]) corner = offset->MapToReference(corner);
      middles[k] = offset->MapToReference(middles[k]);
    }
    lo = acrossOf(corners[0][0]);
    hi = acrossOf(corners[0][1]);
    extremes[0] = alongOf(corners[0][0]);
    extremes[1] = alongOf(corners[1][0]);
  }

  // 11. The plane of each end and where the spine crosses it.
  KyrSurface* surface = face->GetSurface();
  double crossings[2] = {0.0, 0.0};
  bool ok[2] = {false, false};
  // Edges take precedence: an end counts as a vertex end only when it has no edges.
  const bool vertexEnd[2] = {ends[0].Size() == 0 && endVertices[0] != nullptr,
                             ends[1].Size() == 0 && endVertices[1] != nullptr};
  for (int k = 0; k < 2; ++k) {
    KyrMathPoint x;
    KyrMathPlane plane;
    // A vertex gives no section to span a plane, so the plane is set at the point, perpendicular
    // to the surface derivative along the fillet. The parameter is the middle of the vertex's box
    // on the face, since a collapsed end can cover a whole range of parameters.
    if (vertexEnd[k]) {
      KyrPoint* point = endVertices[k]->GetPoint();
      if (!surface || !point) return kFail;
      x = point->GetMathPoint();
      KyrSurLimits around;
      KyrGMTessformUtilities::GetVertex2DBoundingBox(face, endVertices[k], around);
      KyrSurParam param = around.GetParamAt(0.5, 0.5);
      KyrSurface* on = surface;
      if (onOffset) {
        param = offset->MapToReference(param);
        // On an offset the vertex point is evaluated anew on the reference, so that the point and
        // the derivative come from the same surface.
        if (KyrSurface* reference = offset->GetReferenceSurface()) {
          x = reference->EvalPoint(param);
          on = reference;
        }
      }
      KyrMathVector du, dv;
      on->EvalFirstDerivatives(param, du, dv);
      const KyrMathVector normal = direction == 1 ? du : dv;
      if (normal.Norm() == 0.0) continue;
      plane = KyrMathPlane(x, KyrMathDirection(normal));
    } else {
      // An edge end spans its plane from the middle of the section and its two corners. With the
      // middle at the origin and corners (1, 1, 0) and (-1, 1, 0), the cross product is (0, 0, 2),
      // which is the plane z = 0.
      x = fillet->EvalPoint(middles[k]);
      const KyrMathVector normal =
          (fillet->EvalPoint(corners[k][0]) - x).Cross(fillet->EvalPoint(corners[k][1]) - x);
      // Three points in a line define no plane. The end is then left unknown instead of failing,
      // as the other end may be enough.
      if (normal.Norm() == 0.0) continue;
      plane = KyrMathPlane(x, KyrMathDirection(normal));
    }
    ok[k] = GetSpineCurveLimitParam(spine, plane, x, crossings[k]) == 0;
  }

  // 12. and 13. Which ends are known.
  if (!ok[0] && !ok[1]) return kFail;
  // Two cuts closer than 100 resolutions are taken as one place on the spine. The vertex end is
  // then given up in favour of the end with edges. The two conditions exclude each other, so at
  // least one end stays known.
  if (recentLimits && ok[0] && ok[1] &&
      spine->EvalPoint(KyrCrvParam(crossings[0]))
              .DistanceTo(spine->EvalPoint(KyrCrvParam(crossings[1]))) <
          100.0 * tolerance_->GetResolution()) {
    const bool clear0 = vertexEnd[0] && ends[1].Size() > 0;
    const bool clear1 = vertexEnd[1] && ends[0].Size() > 0;
    if (clear0) ok[0] = false;
    if (clear1) ok[1] = false;
  }
  const bool robustTriTangent =
      level >= KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness3;
  // The centre of the section at `along`: where the normal lines at its two sides meet.
  auto centreAt = [&](double along, KyrMathVector* n0, KyrMathVector* n1, KyrMathPoint* q0) {
    const KyrSurParam a = at(along, lo), b = at(along, hi);
    const KyrMathPoint p0 = fillet->EvalPoint(a), p1 = fillet->EvalPoint(b);
    KyrMathVector normal0, normal1;
    fillet->EvalNormal(a, normal0);
    fillet->EvalNormal(b, normal1);
    if (n0) *n0 = normal0;
    if (n1) *n1 = normal1;
    if (q0) *q0 = p0;
    if (normal0.Norm() == 0.0 || normal1.Norm() == 0.0) return p0;
    const KyrMathLine first(p0, KyrMathDirection(normal0));
    const KyrMathLine second(p1, KyrMathDirection(normal1));
    double s0 = 0.0, s1 = 0.0;
    int diagnostic = 0;
    first.DistanceTo(second, s0, s1, diagnostic);
    return first.EvalPoint(s0);
  };
  // Neither vector has to be of unit length, because both arguments scale alike. The result lies
  // between 0 and pi: perpendicular vectors give atan2(1, 0), a right angle.
  auto angleBetween = [](const KyrMathVector& a, const KyrMathVector& b) {
    return std::atan2(a.Cross(b).Norm(), a.Dot(b));
  };

  long result = kFail;
  if (ok[0] != ok[1]) {
    // 14. One known end: the law's value there for the whole face. The face's radius is the
    // law's plus the offset correction, as every law radius of two known ends is.
    const double tStar = ok[0] ? 0.0 : 1.0;
    const double known = ok[0] ? extremes[0] : extremes[1];
    const double r = radiusLaw->Eval(tStar) + offsetCorrection;
    const double slope = radiusLaw->EvalFirstDerivative(tStar);
    KyrMathVector n0, n1;
    const KyrMathPoint centre = centreAt(known, &n0, &n1, nullptr);
    // From the robust tri-tangent level on, the opening angle is not computed here and stays 0.0.
    if (!robustTriTangent) openingAngle = angleBetween(n0, n1);
    KyrRawColldouble parameters, values, slopes, keys;
    KyrRawCollint tags;
    KyrListValKyrMathPoint centres;
    // Two equal samples, one at each end value, describe a face whose radius does not change along
    // it.
    for (int k = 0; k < 2; ++k) {
      parameters.Append(extremes[k]);
      values.Append(r);
      slopes.Append(slope);
      tags.Append(-1);
      centres.Append(centre);
      keys.Append(tStar);
    }
    result = radii.SetVariableRadii(parameters, values, slopes, tags, centres, keys);
  } else {
    // 15. Both ends: the part of the law the face covers, sampled at its defining parameters.
    KyrCrvLimits spineLimits;
    spine->GetLimits(spineLimits);
    KyrMassProperties1D lengths(configuration_, spine);
    // Each cut becomes a law parameter in two steps: the length of the spine from its low limit to
    // the cut, then the parameter law at that length.
    double u[2];
    for (int k = 0; k < 2; ++k)
      u[k] = parameterLaw->Eval(
          lengths.GetLengthFromParams(spineLimits.GetLow(), KyrCrvParam(crossings[k])));
    // Recent levels hold both values within 0 and 1, so 1.03 becomes 1.0. Older ones limit the
    // first value from below and the second from above only.
    if (recentLimits) {
      for (double& value : u) value = std::clamp(value, 0.0, 1.0);
    } else {
      u[0] = std::max(0.0, u[0]);
      u[1] = std::min(1.0, u[1]);
    }
    const double tlo = std::min(u[0], u[1]), thi = std::max(u[0], u[1]);
    // A stretch this short carries no variation, and the interpolation below divides by its
    // length.
    if (std::fabs(u[0] - u[1]) < resolution) return kFail;
    std::vector<double> laws{tlo};
    // Inner parameters must keep a resolution's distance from both ends, so the list has no
    // near-duplicates of tlo and thi.
    for (double t : kept)
      if (tlo + resolution < t && t < thi - resolution) laws.push_back(t);
    laws.push_back(thi);
    // The law may run against the face's parameter. eA is therefore the face value that belongs to
    // tlo and eB the one for thi, whichever end that is.
    const double eA = tlo == u[0] ? extremes[0] : extremes[1];
    const double eB = tlo == u[0] ? extremes[1] : extremes[0];
    KyrRawColldouble positions, lawRadii, geometricRadii, slopes, keys;
    KyrRawCollint tags;
    KyrListValKyrMathPoint centres;
    for (double t : laws) {
      // The position is interpolated linearly: with tlo 0.2, thi 0.8, eA 10 and eB 40, a parameter
      // of 0.5 lands at 25.
      const double p = eA + (t - tlo) * (eB - eA) / (thi - tlo);
      positions.Append(p);
      lawRadii.Append(radiusLaw->Eval(t) + offsetCorrection);
      slopes.Append(radiusLaw->EvalFirstDerivative(t));
      tags.Append(-1);
      keys.Append(t);
      KyrMathPoint q0;
      const KyrMathPoint centre = centreAt(p, nullptr, nullptr, &q0);
      centres.Append(centre);
      // The measured radius is the distance from the centre to the section's first side. On an
      // offset the section was taken on the reference, so the correction is added to get the
      // face's radius.
      geometricRadii.Append((centre - q0).Norm() + (onOffset ? offsetCorrection : 0.0));
    }
    if (!robustTriTangent &&
        GetMaxOpeningAngle(face, fillet, 3 - direction, positions, openingAngle) != 0)
      return kFail;
    const KyrFilletSection* section = fillet->GetSection();
    // Law values are written only for section kind 3 at this level; otherwise the radii measured
    // on the surface are used. Both lists were filled at the same positions, so either fits the
    // other arrays.
    const bool lawRadiiWritten =
        level >= KyrOrxVersionLevel_FilletRecog_BitangentCircleFilletAsVariable && section &&
        section->GetSectionKind() == 3;
    result = radii.SetVariableRadii(positions, lawRadiiWritten ? lawRadii : geometricRadii, slopes,
                                    tags, centres, keys);
  }

  // 16. A radius that stays within the merge tolerance is constant after all.
  if (result == 0 && context_ && level >= KyrOrxVersionLevel_FilletRecog_VariableRobustness1) {
    double largest = 0.0, smallest = 0.0;
    // The larger radius comes first in this call, whereas the constancy test below takes the
    // smaller one first.
    if (radii.GetMinMaxRadius(largest, smallest) == 0) {
      const double merge = context_->GetMergeTol();
      bool constant = false;
      double radius = 0.0;
      if (level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision && factory &&
          configuration_) {
        double mean = 0.0;
        constant = KyrGMLiveFilletUtilities::CanBeConsideredAsConstant(
            configuration_, factory, merge, smallest, largest, mean);
        if (constant) KyrGMLiveFilletUtilities::RoundRadius(configuration_, factory, mean, radius);
      } else {
        // With a merge tolerance of 0.1, a mean of 2.53 is rounded to the nearest multiple, 2.5. A
        // mean of 0.03 would round to 0, which is below the resolution, so it is kept as it is.
        constant = std::fabs(largest - smallest) <= merge + tolerance.GetEpsgForLengthTest();
        const double mean = 0.5 * (largest + smallest);
        radius = mean;
        if (merge != 0.0) {
          const double multiple = static_cast<int>(std::floor(mean / merge + 0.5)) * merge;
          if (multiple >= resolution) radius = multiple;
        }
      }
      if (constant) {
        // The kind is read before the reset and put back after it, so it survives while the
        // samples give way to a single radius.
        const KyrIsoParameter kind = radii.GetIsoParameter();
        radii.Reset();
        radii.SetKind(kind);
        radii.SetConstantRadius(radius);
      }
    }
  }

  // 17. The radii at the two ends of the face.
  if (level >= KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision) {
    double endRadii[2] = {0.0, 0.0};
    if (ComputeEndRadii(face, fillet, offsetCorrection, direction, spine, radiusLaw, parameterLaw,
                        endRadii) == 0)
      radii.SetCachedExtremeRadii({endRadii[0], endRadii[1]});
  }
  return result;
}
