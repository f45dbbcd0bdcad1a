#pragma once

/// The geometric type codes of the platform and their hierarchical test.
///
/// A type code is a 32-bit word written as eight hexadecimal digits. Its low digit is the depth L
/// of the type in the hierarchy (1 to 7); the top L digits name the type, and every type whose top
/// L digits are the same lies under it. So a code of depth L names a family, and an object is of
/// that family when the top L digits of its own code agree (IsTypeCodeOf). This is the same rule
/// as the topology's type codes (0x8000002 topology, 0x8010005 vertex...).
///
/// The second digit from the top is the kind of geometry: 3 curves, 4 points, 6 surfaces (8 is the
/// topology). The code 1 (depth 1, top digit 0) names every modeler object. The geometric-object
/// base KyrGeometry has no code of its own: it is abstract and no caller tests for it.
///
/// Codes marked "reserved" name kinds this platform does not make yet; they are listed because
/// callers test for them, and a reserved code must not be reused for another kind.
struct KyrGeometricTypes {
  // Points (0x4...).
  /// Any point.
  static constexpr unsigned kPoint = 0x4000002;
  /// A point given by its coordinates.
  static constexpr unsigned kCartesianPoint = 0x4100003;
  /// A set of points standing for one position.
  static constexpr unsigned kMacroPoint = 0x4200003;
  /// A point at a parameter of a curve.
  static constexpr unsigned kPointOnCurve = 0x4300003;
  /// A point on the curves of an edge curve.
  static constexpr unsigned kPointOnEdgeCurve = 0x4310004;
  /// A point at a (u, v) parameter of a surface.
  static constexpr unsigned kPointOnSurface = 0x4400003;

  // Curves (0x3...).
  /// Any curve.
  static constexpr unsigned kCurve = 0x3000002;
  /// Conics (reserved family).
  static constexpr unsigned kConic = 0x3300003;
  /// Circle.
  static constexpr unsigned kCircle = 0x3310004;
  /// Ellipse.
  static constexpr unsigned kEllipse = 0x3320004;
  /// A merge of curves along one place: edge curves.
  static constexpr unsigned kEdgeCurve = 0x3400003;
  /// The edge curve of an intersection: one p-curve per surface.
  static constexpr unsigned kIntersectionCurve = 0x3410004;
  /// The simple edge curve of an edge over one curve and its twins.
  static constexpr unsigned kSimCurve = 0x3420004;
  /// A line of space.
  static constexpr unsigned kLine = 0x3500003;
  /// A B-spline curve of space, rational or not.
  static constexpr unsigned kBSplineCurve = 0x3600003;
  /// Any curve in the (u, v) plane of a surface (p-curve).
  static constexpr unsigned kPCurve = 0x3700003;
  /// A p-curve that is a circle in (u, v) (reserved).
  static constexpr unsigned kPCircle = 0x3710004;
  /// A p-curve that sweeps while it turns in (u, v): the plane section of a cylinder at an angle.
  static constexpr unsigned kPEllipse = 0x3720004;
  /// A p-curve of a cylinder, a cone or a sphere along a circle or an ellipse of space on it.
  static constexpr unsigned kPConic = 0x3730004;
  /// A p-curve that is a line in (u, v).
  static constexpr unsigned kPLine = 0x3740004;
  /// A p-curve that is a B-spline in (u, v).
  static constexpr unsigned kPSpline = 0x37B0004;
  /// A circular helix.
  static constexpr unsigned kHelix = 0x3800003;

  // Surfaces (0x6...).
  /// Any surface.
  static constexpr unsigned kSurface = 0x6000002;
  /// Plane.
  static constexpr unsigned kPlane = 0x6090004;
  /// The elementary surfaces, of revolution about the axis of their axis system.
  static constexpr unsigned kElementarySurface = 0x6050004;
  /// Cylinder.
  static constexpr unsigned kCylinder = 0x6051005;
  /// Sphere.
  static constexpr unsigned kSphere = 0x6052005;
  /// Cone.
  static constexpr unsigned kCone = 0x6053005;
  /// Torus.
  static constexpr unsigned kTorus = 0x6054005;
  /// Offset surface (reserved: KyrOffsetSurface, made by other kernels).
  static constexpr unsigned kOffsetSurface = 0x6080004;
  /// Surface of revolution (reserved: KyrRevolutionSurface, made by other kernels).
  static constexpr unsigned kRevolutionSurface = 0x60A0004;
  /// Tabulated cylinder (reserved: KyrTabulatedCylinder, made by other kernels).
  static constexpr unsigned kTabulatedCylinder = 0x60D0004;

  /// Whether an object whose own code is `ownCode` is of the type named by `code`: the top L
  /// hexadecimal digits agree, L being the low digit of `code`. Answers 1 or 0. A depth of 0
  /// compares no digit (1 for every object); a depth above 7 answers 0.
  static constexpr int IsTypeCodeOf(unsigned ownCode, unsigned code) {
    const unsigned depth = code & 0xFu;
    if (depth > 7) return 0;
    if (depth == 0) return 1;
    const unsigned mask = 0xFFFFFFFFu << (4u * (8u - depth));
    return (ownCode & mask) == (code & mask) ? 1 : 0;
  }
};
