// The geometric services of variable-radius analysis: where the spine crosses a plane, the side
// lines of a face in its parameter space, the largest opening angle of a fillet face's sections
// and the radii at its two ends. Temporary geometry is made in the body's factory and removed
// before returning.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrIntersectionCrvCrv.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);
constexpr unsigned kPLineType = 0x3740004;

// A surface parameter at `along` on the fillet's parameter `direction` and `across` on the
// other one.
KyrSurParam At(int direction, double along, double across) {
  // At(1, 0.3, 5) gives U 0.3 and V 5, while At(2, 0.3, 5) gives U 5 and V 0.3, so callers can
  // work in along and across terms whichever way the fillet runs.
  return direction == 1 ? KyrSurParam(along, across) : KyrSurParam(across, along);
}

// The angle between two vectors, in [0, pi]; 0 when either is null.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double cross = a.Cross(b).Norm();
  const double dot = a.Dot(b);
  if (cross == 0.0 && dot == 0.0) return 0.0;
  // Using both cross and dot products avoids normalising the vectors and stays accurate near 0 and
  // pi, where an arc cosine loses precision. Perpendicular unit vectors give atan2(1, 0), which is
  // pi/2.
  return std::atan2(cross, dot);
}

// The iso-parameter of a line of the parameter space: 1 when its first coordinate is constant,
// 2 when its second is, 0 otherwise.
int IsoParameterOf(const KyrPLine& line) {
  const KyrSurParam& start = line.GetStartParam();
  const KyrSurParam& end = line.GetEndParam();
  // The comparison is exact, so a line tilted even slightly gives 0 and ComputeSideLines ignores
  // it. A line reduced to a point gives 1.
  if (start.GetU() == end.GetU()) return 1;
  if (start.GetV() == end.GetV()) return 2;
  return 0;
}

}  // namespace

// Cuts the spine with a temporary plane and returns the parameter of the crossing nearest to
// `reference`, because a curved spine can meet the plane more than once. With no crossing the call
// fails and `parameter` keeps its old value.
long KyrFilletSurfaceTypeRecognizer::GetSpineCurveLimitParam(KyrCurve* spine,
                                                             const KyrMathPlane& plane,
                                                             const KyrMathPoint& reference,
                                                             double& parameter) {
  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  const int level = configuration_ ? configuration_->GetOrxLevel("GetSpineCurveLimitParam") : 0;
  if (!body_ || !spine || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrPlane* surface = factory->CreatePlane(plane.GetOrigin(), plane.GetNormal());
  if (!surface) return kFail;
  surface->SetMode(8);
  long result = kFail;
  KyrIntersectionCrvSur* intersection = nullptr;
  try {
    intersection = KyrCreateIntersection(factory, configuration_, spine, surface, 1);
    if (intersection) {
      // From this level on, the search is confined to the spine's own limits.
      if (level >= KyrOrxVersionLevel_FilletSurfaceTypeRecognizer_GetSpineCurveLimitParam) {
        KyrCrvLimits limits;
        spine->GetLimits(limits);
        intersection->SetLimits(limits);
      }
      intersection->Run();
      double nearest = 0.0;
      intersection->BeginningPoint();
      while (intersection->NextPoint()) {
        const KyrCrvParam at = intersection->GetCrvParam();
        const double distance = spine->EvalPoint(at).DistanceTo(reference);
        // A nonzero `result` also means that no crossing has been kept yet, so the first one is
        // accepted whatever its distance. Distances of 4, 1.5 and 2 keep the second; on a tie the
        // earlier one stays.
        if (result != 0 || distance < nearest) {
          nearest = distance;
          parameter = at.GetParam();
          result = 0;
        }
      }
      intersection->Remove();
      intersection = nullptr;
    }
  } catch (...) {
    // Both temporaries are removed before the error travels on, so a failed intersection leaves no
    // plane behind in the body's factory.
    if (intersection) intersection->Remove();
    factory->Remove(surface);
    throw;
  }
  factory->Remove(surface);
  return result;
}

// Builds two parameter lines at the lowest and highest constant values found among the face's
// straight border curves. An index of 1 means lines of constant U, 2 lines of constant V. On
// success the caller owns both lines and must remove them; on failure both pointers are null.
long KyrFilletSurfaceTypeRecognizer::ComputeSideLines(KyrFace* face, int index, KyrPCurve*& line1,
                                                      KyrPCurve*& line2) {
  line1 = line2 = nullptr;
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  KyrGeoFactory* factory = surface ? surface->GetFactory() : nullptr;
  if (!face || !factory || (index != 1 && index != 2)) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetBorders(*face, cells);
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdges(cells, edges);
  std::vector<double> values;
  for (KyrEdge* edge : edges) {
    KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    KyrPCurve* pcurve = vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face)) : nullptr;
    // An edge without a curve on this face fails the whole call, whereas a curve that is not a
    // line, or runs the other way, is merely skipped.
    if (!pcurve) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    if (!pcurve->IsATypeOf(kPLineType)) continue;
    const auto* line = static_cast<const KyrPLine*>(pcurve);
    if (IsoParameterOf(*line) != index) continue;
    const KyrSurParam start = line->GetStartParam();
    values.push_back(index == 1 ? start.GetU() : start.GetV());
  }
  if (values.empty()) return kFail;
  // Only the two extremes are used. Borders at 0.2, 0.9 and 0.2 give lines at 0.2 and 0.9; a
  // single value gives two coincident lines.
  std::sort(values.begin(), values.end());
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  const double first = values.front();
  const double last = values.back();
  if (index == 1) {
    // The lines span the full limits of the surface rather than the extent of the face, so a
    // section drawn across the surface can reach them.
    line1 = factory->CreatePLine(surface, KyrSurParam(first, vMin), KyrSurParam(first, vMax));
    line2 = factory->CreatePLine(surface, KyrSurParam(last, vMin), KyrSurParam(last, vMax));
  } else {
    line1 = factory->CreatePLine(surface, KyrSurParam(uMin, first), KyrSurParam(uMax, first));
    line2 = factory->CreatePLine(surface, KyrSurParam(uMin, last), KyrSurParam(uMax, last));
  }
  // The caller gets both lines or neither: if one creation fails, the other line is removed again.
  if (line1 && line2) return 0;
  if (line1) factory->Remove(line1);
  if (line2) factory->Remove(line2);
  line1 = line2 = nullptr;
  return kFail;
}

// Draws a section line across the surface at each position, finds where it meets the two side
// lines and measures the angle between its tangents there. The result is the largest such angle;
// an empty list of positions gives 0 and success.
long KyrFilletSurfaceTypeRecognizer::GetMaxOpeningAngle(KyrFace* face, KyrSurface* surface,
                                                        int index,
                                                        const KyrRawColldouble& positions,
                                                        double& angle) {
  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  if (!face || !surface || !body_ || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  angle = 0.0;
  KyrPCurve* sides[2] = {nullptr, nullptr};
  if (ComputeSideLines(face, index, sides[0], sides[1]) != 0) return kFail;
  // Swaps 1 and 2, so the sections run across the side lines. With an index of 2 the sides have
  // constant V, and each section has constant U.
  const int direction = 3 - index;
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0;
  limits.GetExtremities(uMin, vMin, uMax, vMax);
  const double acrossMin = direction == 1 ? vMin : uMin;
  const double acrossMax = direction == 1 ? vMax : uMax;
  long result = 0;
  for (int i = 1; i <= positions.Size() && result == 0; ++i) {
    KyrPLine* section = factory->CreatePLine(surface, At(direction, positions[i], acrossMin),
                                             At(direction, positions[i], acrossMax));
    if (!section) {
      result = kFail;
      break;
    }
    KyrCrvParam params[2];
    for (int side = 0; side < 2 && result == 0; ++side) {
      KyrIntersectionCrvCrv* crossing = nullptr;
      try {
        crossing = KyrCreateIntersection(factory, configuration_, section, sides[side], 0);
      } catch (KyrError& error) {
        // A not-yet-built error is passed on to the caller, while other errors of this type are
        // flushed and become an ordinary failure result.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        crossing = nullptr;
      }
      if (!crossing) {
        result = kFail;
        break;
      }
      crossing->Run();
      if (crossing->GetNumberOfPoints() == 1) {
        crossing->BeginningPoint();
        crossing->NextPoint();
        params[side] = crossing->GetCrvParam(section);
      }
      crossing->Remove();
    }
    if (result == 0) {
      // On a circular section the tangent turns by the angle of the arc, so a quarter circle gives
      // pi/2.
      const double opening = std::fabs(AngleBetween(section->EvalFirstDerivative(params[0]),
                                                    section->EvalFirstDerivative(params[1])));
      angle = std::max(angle, opening);
    }
    factory->Remove(section);
  }
  // A failure result also passes through here, so the lines handed over by ComputeSideLines are
  // removed then as well.
  factory->Remove(sides[0]);
  factory->Remove(sides[1]);
  return result;
}

// Finds the radius at both ends of the face along `direction`. At each end it fits a circle
// through three points of the section, or reads the radius laws where a plane through the section
// meets the spine. The first radius is stored before the second end is tried, so a failure can
// leave radii[0] already written; check the result before reading either.
long KyrFilletSurfaceTypeRecognizer::ComputeEndRadii(KyrFace* face, KyrFilletSurface* fillet,
                                                     double offsetCorrection, int direction,
                                                     KyrCurve* spine, const KyrLaw* radiusLaw,
                                                     const KyrLaw* parameterLaw,
                                                     double radii[2]) {
  KyrGeoFactory* factory = body_ ? body_->GetFactory() : nullptr;
  // The ends come from the face's own box in parameter space, so a face covering part of the
  // fillet gets the radii at its own ends.
  const KyrSurLimits* box = face ? face->Get2DBoundingBox() : nullptr;
  if (!body_ || !factory || (direction != 1 && direction != 2) || !box || !fillet) return kFail;
  double uMin = 0.0, vMin = 0.0, uMax = 0.0, vMax = 0.0;
  box->GetExtremities(uMin, vMin, uMax, vMax);
  const double acrossLo = direction == 1 ? vMin : uMin;
  const double acrossHi = direction == 1 ? vMax : uMax;
  const double acrossMid = 0.5 * (acrossLo + acrossHi);
  const double ends[2] = {direction == 1 ? uMin : vMin, direction == 1 ? uMax : vMax};
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double resolution = tolerance.GetResolution();
  const double epsL = tolerance.GetEpsgForLengthTest();
  const double epsR = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const KyrFilletSection* section = fillet->GetSection();
  // Sections of kind 3 skip the circle fit and go straight to the spine.
  const bool bitangentCircle = section && section->GetSectionKind() == 3;

  for (int k = 0; k < 2; ++k) {
    const KyrSurParam a = At(direction, ends[k], acrossLo);
    const KyrSurParam m = At(direction, ends[k], acrossMid);
    const KyrSurParam b = At(direction, ends[k], acrossHi);
    const KyrMathPoint xa = fillet->EvalPoint(a);
    const KyrMathPoint xm = fillet->EvalPoint(m);
    const KyrMathPoint xb = fillet->EvalPoint(b);
    bool distinct = true;
    for (const auto& [p, q] : {std::pair{xa, xm}, std::pair{xa, xb}, std::pair{xm, xb}}) {
      const double delta = p.DistanceTo(q);
      // Two points count as distinct only if their distance exceeds the resolution by more than a
      // mixed relative and absolute margin. With a resolution of 0.001, points 0.0005 apart fail,
      // since the difference is negative. The negated test also makes an invalid distance count as
      // not distinct.
      const double tau = std::max(resolution, delta) * epsR + epsL;
      if (!(delta - resolution > tau)) {
        distinct = false;
        break;
      }
    }
    double r = 0.0;
    bool useSpine = bitangentCircle;
    // For kinds other than 3, points that coincide skip both the fit and the spine, and r stays at
    // 0 from this step.
    if (!useSpine && distinct) {
      // A circle through the three points with their normals; the spine when none fits or its
      // two estimates disagree.
      const KyrMathPoint points[3] = {xa, xm, xb};
      KyrMathVector normals[3];
      const bool normalsKnown = fillet->EvalNormal(a, normals[0]) &&
                                fillet->EvalNormal(m, normals[1]) &&
                                fillet->EvalNormal(b, normals[2]);
      double r1 = 0.0, r2 = 0.0;
      // Unknown normals give a convexity of 0, which leads to the spine just as a failed fit does.
      const short convexity = normalsKnown
                                  ? KyrGMLiveFilletUtilities::ComputeConvexityAndRadiusWith3Normals(
                                        points, normals, 0, r1, r2)
                                  : 0;
      if ((convexity == 1 || convexity == -1) && configuration_ &&
          KyrGMLiveFilletUtilities::RadiiMatch(configuration_, factory, nullptr, r1, r2)) {
        // The two estimates are averaged once they match; if 4.998 and 5.002 are accepted, r is 5.
        r = 0.5 * (r1 + r2);
      } else {
        useSpine = true;
      }
    }
    if (useSpine) {
      // The spine and both laws are required only on this path, so null is acceptable when the
      // circle fit settles both ends.
      if (!spine || !radiusLaw || !parameterLaw) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      KyrMathPlane plane;
      if (distinct) {
        // The cross product is perpendicular to the plane of the three points, so this plane
        // contains the section. Points on one line give a null vector and no plane, hence the
        // failure.
        const KyrMathVector normal = (xm - xa).Cross(xb - xa);
        if (normal.Norm() == 0.0) return kFail;
        plane = KyrMathPlane(xm, KyrMathDirection(normal));
      } else {
        KyrMathVector du, dv;
        fillet->EvalFirstDerivatives(m, du, dv);
        // Without three distinct points, the plane is taken through the middle point,
        // perpendicular to the surface's derivative along the fillet.
        const KyrMathVector along = direction == 1 ? du : dv;
        if (along.Norm() == 0.0) return kFail;
        plane = KyrMathPlane(xm, KyrMathDirection(along));
      }
      try {
        double s = 0.0;
        if (GetSpineCurveLimitParam(spine, plane, xm, s) != 0) return kFail;
        KyrCrvLimits limits;
        spine->GetLimits(limits);
        KyrMassProperties1D length(configuration_, spine);
        // The laws are chained: the arc length from the spine's low limit to the crossing goes
        // through parameterLaw, and its result is where radiusLaw is read. If an arc of 12 maps to
        // 0.4, the radius is radiusLaw at 0.4.
        const double arc = length.GetLengthFromParams(limits.GetLow(), KyrCrvParam(s));
        r = radiusLaw->Eval(parameterLaw->Eval(arc));
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        return kFail;
      }
    }
    // The points and laws describe the fillet itself, so the offset is added separately: 5 with a
    // correction of -2 gives 3. It must come before the rounding, so that the rounded value is the
    // final radius.
    if (level >= KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness) r += offsetCorrection;
    KyrGMLiveFilletUtilities::RoundRadius(configuration_, factory, r, radii[k]);
  }
  return 0;
}
