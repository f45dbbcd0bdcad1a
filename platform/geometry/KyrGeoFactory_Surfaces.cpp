// Creation of the elementary surfaces by the geometry factory.

#include <cmath>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryFrames.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {
// An orthonormal frame made from an axis system.
struct Frame {
  // The fields are filled only when MakeFrame returns true; the three directions are then
  // orthogonal unit vectors, in a right-handed or a left-handed order.
  KyrMathPoint origin;
  KyrMathVector first;
  KyrMathVector second;
  KyrMathVector third;
};

// The exactly orthonormal frame of `axis` (see the header); false when a direction is null or
// two are not orthogonal within `angleTolerance`.
bool MakeFrame(const KyrMathAxis& axis, double angleTolerance, Frame& frame) {
  const KyrMathVector& x = axis.GetFirstDirection().GetVector();
  const KyrMathVector& y = axis.GetSecondDirection().GetVector();
  const KyrMathVector& z = axis.GetThirdDirection().GetVector();
  if (axis.GetFirstDirection().IsNull() || axis.GetSecondDirection().IsNull() ||
      axis.GetThirdDirection().IsNull())
    return false;
  // For unit vectors the dot product is the cosine of their angle, which equals the sine of the
  // deviation from a right angle. Directions 89 degrees apart give about 0.0175, the sine of 1
  // degree, and pass only if the tolerance is at least that.
  const double slack = std::sin(angleTolerance);
  if (std::fabs(x.Dot(y)) > slack || std::fabs(x.Dot(z)) > slack || std::fabs(y.Dot(z)) > slack)
    return false;
  frame.origin = axis.GetOrigin();
  // The first direction is kept as it is, the second is corrected against it and the third is
  // rebuilt from both, so the later directions absorb the whole correction.
  frame.first = x;
  frame.second = y - x * x.Dot(y);
  frame.second.Normalize();
  frame.third = frame.first.Cross(frame.second);
  // Keeps the handedness of the given system: with x = (1,0,0), y = (0,1,0) and z = (0,0,-1) the
  // product is (0,0,1), which is turned back to (0,0,-1).
  if (frame.third.Dot(z) < 0.0) frame.third = -frame.third;
  return true;
}

// The axis system about the line through `origin` along `axis` (null direction: a null third).
KyrMathAxis AxisAbout(const KyrMathPoint& origin, const KyrMathDirection& axis) {
  KyrMathAxis result;
  if (axis.IsNull()) {
    // MakeFrame refuses this system because of its null third direction.
    result.Set(origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector());
    return result;
  }
  const KyrMathVector& n = axis.GetVector();
  const KyrMathVector u = KyrGeoFirstDirectionAbout(n);
  result.Set(origin, u, n.Cross(u), n);
  return result;
}

// Refuses zero, negative values, NaN and infinity, as well as lengths that do not exceed the
// resolution.
bool IsLength(double value, double resolution) {
  return std::isfinite(value) && value > resolution;
}
}  // namespace

KyrCylinder* KyrGeoFactory::CreateCylinder(const KyrMathAxis& axis, double radius) {
  Frame f;
  if (!IsLength(radius, GetResolution()) || !MakeFrame(axis, GetTolerance().GetAngleTolerance(), f))
    return nullptr;
  return new KyrCylinder(this, f.origin, f.first, f.second, f.third, radius);
}

KyrCylinder* KyrGeoFactory::CreateCylinder(const KyrMathPoint& origin, const KyrMathDirection& axis,
                                           double radius) {
  if (axis.IsNull()) return nullptr;
  return CreateCylinder(AxisAbout(origin, axis), radius);
}

KyrCone* KyrGeoFactory::CreateCone(const KyrMathAxis& axis, double radius, double halfAngle) {
  const double angleTolerance = GetTolerance().GetAngleTolerance();
  Frame f;
  // Unlike the other radii here, a cone's may be zero. The half angle must stay clear of 0, where
  // the cone would become a cylinder, and of 90 degrees, where it would flatten into a plane, by
  // more than the angle tolerance.
  if (!std::isfinite(radius) || radius < 0.0 || !std::isfinite(halfAngle) ||
      halfAngle <= angleTolerance || halfAngle >= 0.5 * KyrPI - angleTolerance ||
      !MakeFrame(axis, angleTolerance, f))
    return nullptr;
  return new KyrCone(this, f.origin, f.first, f.second, f.third, radius, halfAngle);
}

KyrCone* KyrGeoFactory::CreateCone(const KyrMathPoint& origin, const KyrMathDirection& axis,
                                   double radius, double halfAngle) {
  if (axis.IsNull()) return nullptr;
  return CreateCone(AxisAbout(origin, axis), radius, halfAngle);
}

KyrSphere* KyrGeoFactory::CreateSphere(const KyrMathAxis& axis, double radius) {
  Frame f;
  if (!IsLength(radius, GetResolution()) || !MakeFrame(axis, GetTolerance().GetAngleTolerance(), f))
    return nullptr;
  return new KyrSphere(this, f.origin, f.first, f.second, f.third, radius);
}

KyrSphere* KyrGeoFactory::CreateSphere(const KyrMathPoint& centre, double radius) {
  KyrMathAxis axis;
  // A centre alone fixes no directions, so the sphere takes those of the coordinate axes.
  axis.Set(centre, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
  return CreateSphere(axis, radius);
}

KyrTorus* KyrGeoFactory::CreateTorus(const KyrMathAxis& axis, double majorRadius,
                                     double minorRadius, double vStart) {
  Frame f;
  // The major radius must exceed the minor one by more than the resolution, which keeps the tube
  // off the axis: radii of 5 and 5 are refused. The negated comparison also turns down a NaN.
  if (!IsLength(minorRadius, GetResolution()) || !std::isfinite(majorRadius) ||
      !std::isfinite(vStart) ||
      !(majorRadius - minorRadius > GetResolution()) ||
      !MakeFrame(axis, GetTolerance().GetAngleTolerance(), f))
    return nullptr;
  return new KyrTorus(this, f.origin, f.first, f.second, f.third, majorRadius, minorRadius,
                      vStart);
}

KyrTorus* KyrGeoFactory::CreateTorus(const KyrMathPoint& origin, const KyrMathDirection& axis,
                                     double majorRadius, double minorRadius) {
  if (axis.IsNull()) return nullptr;
  // The start of v is not passed here, so the declared default applies.
  return CreateTorus(AxisAbout(origin, axis), majorRadius, minorRadius);
}
