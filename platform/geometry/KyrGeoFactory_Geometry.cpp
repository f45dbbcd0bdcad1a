// Creation of the geometric objects by the geometry factory.

#include <cmath>
#include <numbers>

#include "KyrCartesianPoint.h"
#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrElementarySurface.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryFrames.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPConic.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrWithinResolution.h"

namespace {
bool IsWithinLimits(const KyrCurve& curve, const KyrCrvParam& param) {
  KyrCrvLimits limits;
  curve.GetLimits(limits);
  return limits.IsContaining(param);
}

bool IsWithinLimits(const KyrSurface& surface, const KyrSurParam& param) {
  KyrSurLimits limits;
  surface.GetLimits(limits);
  return limits.IsContaining(param);
}
}  // namespace

KyrCartesianPoint* KyrGeoFactory::CreateCartesianPoint(const KyrMathPoint& position) {
  return new KyrCartesianPoint(this, position);
}

KyrMacroPoint* KyrGeoFactory::CreateMacroPoint() { return new KyrMacroPoint(this); }

KyrPointOnCurve* KyrGeoFactory::CreatePointOnCurve(KyrCurve* curve, const KyrCrvParam& param) {
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // A parameter outside the limits is an ordinary refusal and gives null quietly; KyrOrxnull is
  // kept for a null argument.
  if (!IsWithinLimits(*curve, param)) return nullptr;
  return new KyrPointOnCurve(this, curve, param);
}

KyrPointOnSurface* KyrGeoFactory::CreatePointOnSurface(KyrSurface* surface,
                                                       const KyrSurParam& param) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (!IsWithinLimits(*surface, param)) return nullptr;
  return new KyrPointOnSurface(this, surface, param);
}

KyrPointOnEdgeCurve* KyrGeoFactory::CreatePointOnEdgeCurve(KyrCurve* curve,
                                                           const KyrCrvParam& param,
                                                           KyrEdgeCurve* edgeCurve) {
  // The one-pair and two-pair forms only pack their arguments into arrays, so the rules for pairs
  // stand in one place, the form that takes a count.
  KyrCurve* const curves[] = {curve};
  const KyrCrvParam params[] = {param};
  return CreatePointOnEdgeCurve(1, curves, params, edgeCurve);
}

KyrPointOnEdgeCurve* KyrGeoFactory::CreatePointOnEdgeCurve(KyrCurve* curve1,
                                                           const KyrCrvParam& param1,
                                                           KyrCurve* curve2,
                                                           const KyrCrvParam& param2,
                                                           KyrEdgeCurve* edgeCurve) {
  KyrCurve* const curves[] = {curve1, curve2};
  const KyrCrvParam params[] = {param1, param2};
  return CreatePointOnEdgeCurve(2, curves, params, edgeCurve);
}

// Every pair must name a distinct curve of the edge curve, inside its limits, at the position of
// the first pair (within the resolution, as the engine reads it): the point is one point of the
// model seen on several curves.
KyrPointOnEdgeCurve* KyrGeoFactory::CreatePointOnEdgeCurve(int count, KyrCurve* const* curves,
                                                           const KyrCrvParam* params,
                                                           KyrEdgeCurve* edgeCurve) {
  if (!edgeCurve || !curves || !params) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The count is checked before the arrays are read, because the loop trusts it as the length of
  // both.
  if (count < 1 || count > KyrPointOnEdgeCurve::kMaxPairs) return nullptr;
  KyrMathPoint first;
  for (int i = 0; i < count; ++i) {
    if (!curves[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    // The order matters: the null test above comes first because the limits are read through the
    // pointer, and the limits test comes before EvalPoint so that no curve is evaluated outside
    // its range.
    if (!edgeCurve->HasCurve(curves[i]) || !IsWithinLimits(*curves[i], params[i])) {
      return nullptr;
    }
    // Looks for the same curve among the earlier pairs; the nested loop stays short because count
    // is at most kMaxPairs.
    for (int j = 0; j < i; ++j) {
      if (curves[j] == curves[i]) return nullptr;
    }
    // Each later position is measured against the first one, not against its neighbour, so small
    // gaps between successive curves cannot add up to a large one.
    const KyrMathPoint position = curves[i]->EvalPoint(params[i]);
    if (i == 0) {
      first = position;
    } else if (KyrWithinResolution::IsBeyond(position.DistanceTo(first), GetResolution())) {
      return nullptr;
    }
  }
  return new KyrPointOnEdgeCurve(this, edgeCurve, count, curves, params);
}

KyrLine* KyrGeoFactory::CreateLine(const KyrMathPoint& start, const KyrMathPoint& end) {
  const KyrMathVector vector = end - start;
  // Ends no further apart than the resolution give no dependable direction. The vector is passed
  // on with its full length: from (0,0,0) to (0,0,5) the line receives (0,0,5), not a unit vector.
  if (vector.Norm() <= GetResolution()) return nullptr;
  return new KyrLine(this, start, vector);
}

KyrLine* KyrGeoFactory::CreateLine(const KyrMathPoint& origin, const KyrMathDirection& direction) {
  if (direction.IsNull()) return nullptr;
  return new KyrLine(this, origin, direction.GetVector());
}

KyrPlane* KyrGeoFactory::CreatePlane(const KyrMathPoint& origin, const KyrMathVector& first,
                                     const KyrMathVector& second) {
  // The first vector keeps its direction and the second gives up its part along it, so u and v
  // come out orthonormal. With first (2,0,0) and second (3,4,0), u is (1,0,0), the rest of the
  // second is (0,4,0) and v is (0,1,0).
  KyrMathVector u = first;
  if (u.Normalize() == 0.0) return nullptr;
  KyrMathVector v = second - u * u.Dot(second);
  const double residual = v.Normalize();
  // The residual is the length of the second vector times the sine of its angle to the first, so
  // this refuses nearly parallel vectors whatever their length. In the example above it is 4
  // against a length of 5, a sine of 0.8.
  if (residual == 0.0 || residual <= second.Norm() * std::sin(GetTolerance().GetAngleTolerance())) {
    return nullptr;
  }
  return new KyrPlane(this, origin, u, v);
}

// Gives a unit vector perpendicular to n, which must itself be a unit vector. It starts from the
// coordinate axis least aligned with n, ties going to x and then y, so equal normals give equal
// frames. For n = (0,0,1) the x axis is taken and u is (1,0,0); for n = (1,0,0) the y axis is
// taken and u is (0,1,0).
KyrMathVector KyrGeoFirstDirectionAbout(const KyrMathVector& n) {
  const double x = std::fabs(n.GetX());
  const double y = std::fabs(n.GetY());
  const double z = std::fabs(n.GetZ());
  KyrMathVector axis(0.0, 0.0, 1.0);
  if (x <= y && x <= z) {
    axis = KyrMathVector(1.0, 0.0, 0.0);
  } else if (y <= z) {
    axis = KyrMathVector(0.0, 1.0, 0.0);
  }
  // The smallest component of a unit vector is at most 1/sqrt(3), so what remains of the axis has
  // a length of at least sqrt(2/3), about 0.82, and Normalize never works on a vector close to
  // null.
  KyrMathVector u = axis - n * n.Dot(axis);
  u.Normalize();
  return u;
}

KyrPlane* KyrGeoFactory::CreatePlane(const KyrMathPoint& origin, const KyrMathDirection& normal) {
  if (normal.IsNull()) return nullptr;
  const KyrMathVector& n = normal.GetVector();
  const KyrMathVector u = KyrGeoFirstDirectionAbout(n);
  // The order of the product makes u x v equal to n; n and u exchanged would turn the plane's
  // normal round.
  const KyrMathVector v = n.Cross(u);
  return new KyrPlane(this, origin, u, v);
}

KyrPlane* KyrGeoFactory::CreatePlane(const KyrMathPoint& origin, const KyrMathDirection& normal,
                                     const KyrSurLimits& limits) {
  // Empty limits are refused before the plane exists, so nothing has to be undone here.
  if (limits.IsEmpty()) return nullptr;
  KyrPlane* plane = CreatePlane(origin, normal);
  if (!plane) return nullptr;
  // The plane has been made by now, so a refusal of the limits must remove it from the factory
  // before null is returned.
  if (!plane->SetLimits(limits)) {
    Remove(plane);
    return nullptr;
  }
  return plane;
}

KyrPLine* KyrGeoFactory::CreatePLine(KyrSurface* surface, const KyrSurParam& start,
                                     const KyrSurParam& end) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Equal ends would leave the line without a direction. Only the two ends are held against the
  // limits, which also covers the points between them when the limits are a box in u and v.
  if (start == end || !IsWithinLimits(*surface, start) || !IsWithinLimits(*surface, end)) {
    return nullptr;
  }
  return new KyrPLine(this, surface, start, end);
}

KyrPCircle* KyrGeoFactory::CreatePCircle(KyrSurface* surface, const KyrSurParam& centre,
                                         const KyrMathVector2D& first,
                                         const KyrMathVector2D& second) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const double values[] = {centre.GetU(), centre.GetV(), first.GetU(),
                           first.GetV(),  second.GetU(), second.GetV()};
  // This has to come before the test of the cross product: a NaN compared with zero is false, so
  // it would pass there.
  for (double value : values)
    if (!std::isfinite(value)) return nullptr;
  // A zero cross product means that the two vectors are parallel or one is null, and the curve
  // would collapse onto a segment or a point. Only the centre is held against the limits, not the
  // points around it.
  if (first.Cross(second) == 0.0 || !IsWithinLimits(*surface, centre)) return nullptr;
  return new KyrPCircle(this, surface, centre, first, second);
}

KyrPEllipse* KyrGeoFactory::CreatePEllipse(KyrSurface* surface, const KyrSurParam& centre,
                                           const KyrMathVector2D& sweep,
                                           const KyrMathVector2D& first,
                                           const KyrMathVector2D& second) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const double values[] = {centre.GetU(), centre.GetV(), sweep.GetU(),  sweep.GetV(),
                           first.GetU(),  first.GetV(),  second.GetU(), second.GetV()};
  for (double value : values)
    if (!std::isfinite(value)) return nullptr;
  // Parallel or null first and second vectors are refused only when the sweep is null too: a sweep
  // of (1,0) with both of them null is accepted.
  if (sweep.GetU() == 0.0 && sweep.GetV() == 0.0 && first.Cross(second) == 0.0) return nullptr;
  if (!IsWithinLimits(*surface, centre)) return nullptr;
  return new KyrPEllipse(this, surface, centre, sweep, first, second);
}

KyrEdgeCurve* KyrGeoFactory::CreateEdgeCurve(KyrCurve* reference) {
  return CreateEdgeCurve(reference, KyrMapX());
}

KyrEdgeCurve* KyrGeoFactory::CreateEdgeCurve(KyrCurve* reference, const KyrMapX& map) {
  if (!reference) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The edge curve starts empty and takes the reference as its first member; if AddCurve refuses
  // it, the edge curve is removed, so a caller never receives one without its reference.
  auto* edgeCurve = new KyrEdgeCurve(this);
  if (!edgeCurve->AddCurve(reference, map)) {
    Remove(edgeCurve);
    return nullptr;
  }
  return edgeCurve;
}

// The conic in the coordinates of the surface's axis system; the nappe of a cone is the sign of
// its radius R + v tan(alpha) at the conic's point at t (a conic that does not meet the axis
// stays on one nappe).
KyrPConic* KyrGeoFactory::CreatePConic(KyrSurface* surface, const KyrMathPoint& centre,
                                       const KyrMathVector& a, const KyrMathVector& b, double t,
                                       double uLow) {
  // A dynamic_cast of a null pointer gives null, so the casts may stand before the test of the
  // surface.
  const auto* cone = dynamic_cast<const KyrCone*>(surface);
  const bool sphere = dynamic_cast<const KyrSphere*>(surface) != nullptr;
  if (!surface || !(cone || sphere || dynamic_cast<const KyrCylinder*>(surface))) return nullptr;
  if (!std::isfinite(t) || !std::isfinite(uLow)) return nullptr;
  // This cast is unchecked and rests on the type test above: a surface type added there must
  // derive from KyrElementarySurface.
  const auto& frame = static_cast<const KyrElementarySurface&>(*surface);
  const KyrMathVector& X = frame.GetFirstDirection();
  const KyrMathVector& Y = frame.GetSecondDirection();
  const KyrMathVector& Z = frame.GetThirdDirection();
  const KyrMathVector offset = centre - frame.GetOrigin();
  // The dot products give coordinates only because the frame is orthonormal. The centre is a
  // position and is taken relative to the origin; a and b are directions and are only turned.
  const KyrMathVector c(offset.Dot(X), offset.Dot(Y), offset.Dot(Z));
  const KyrMathVector first(a.Dot(X), a.Dot(Y), a.Dot(Z));
  const KyrMathVector second(b.Dot(X), b.Dot(Y), b.Dot(Z));
  int winding = 0;
  if (!KyrPConic::Follows(c, first, second, GetResolution(), winding)) return nullptr;
  int nappe = 1;
  if (cone) {
    const double height = (c + first * std::cos(t) + second * std::sin(t)).GetZ();
    // With radius 1 and a half angle of 45 degrees, a height of 2 gives 3 and nappe 1, while a
    // height of -3 gives -2 and nappe -1. Exactly zero counts as nappe 1.
    nappe = cone->GetRadius() + std::tan(cone->GetHalfAngle()) * height < 0.0 ? -1 : 1;
  }
  // The map starts as the identity; entry 2 is the offset added to u.
  double map[6] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
  const double turn = 2.0 * std::numbers::pi;
  // This first conic is a trial, made to read the u it gives at t before any offset.
  auto* pconic = new KyrPConic(this, surface, c, first, second, sphere, nappe, map);
  // The whole number of turns that brings u at t into the range from uLow up to, but not
  // including, uLow + 2 pi. With uLow = 0, a u of 7.0 gives a shift of -6.283 and ends at 0.717; a
  // u of -1.0 gives +6.283 and ends at 5.283.
  const double shift = -turn * std::floor((pconic->EvalParam(KyrCrvParam(t)).GetU() - uLow) / turn);
  // When no turn is needed the product may be -0.0, which compares equal to zero, so the trial
  // conic is kept.
  if (shift != 0.0) {
    Remove(pconic);
    map[2] = shift;
    pconic = new KyrPConic(this, surface, c, first, second, sphere, nappe, map);
  }
  // Checks the result against the conic in space at eight points, 45 degrees apart from t on. The
  // expected points use the original centre, a and b, so the change of coordinates, the nappe and
  // the shift are all tested together.
  for (int i = 0; i < 8; ++i) {
    const double at = t + turn * i / 8.0;
    const KyrMathPoint expected = centre + a * std::cos(at) + b * std::sin(at);
    // Written as a negated comparison so that a NaN distance counts as a miss as well.
    if (!(pconic->EvalPoint(KyrCrvParam(at)).DistanceTo(expected) <= GetResolution())) {
      Remove(pconic);
      return nullptr;
    }
  }
  return pconic;
}
