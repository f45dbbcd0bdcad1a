#pragma once

#include "KyrOrxContainer.h"
#include "KyrTolerance.h"

class KyrBody;
class KyrBSplineCurve;
class KyrCartesianPoint;
class KyrCircle;
class KyrEllipse;
class KyrCone;
class KyrCylinder;
class KyrCrvParam;
class KyrCurve;
class KyrEdgeCurve;
class KyrIntersectionCurve;
class KyrLine;
class KyrMacroPoint;
class KyrMapX;
class KyrMathAxis;
class KyrMathDirection;
class KyrMathPoint;
class KyrMathVector;
class KyrMathVector2D;
class KyrPCircle;
class KyrPEllipse;
class KyrPConic;
class KyrPCurve;
class KyrPLine;
class KyrPSpline;
class KyrPlane;
class KyrPointOnCurve;
class KyrPointOnEdgeCurve;
class KyrPointOnSurface;
class KyrSphere;
class KyrSplineData;
class KyrSurLimits;
class KyrSurParam;
class KyrSurface;
class KyrTorus;

/// The geometry factory: the container that owns every body, cell and geometric object of a
/// model, with the model's tolerances.
class KyrGeoFactory : public KyrOrxContainer {
 public:
  /// A factory with the default tolerances of KyrTolerance.
  KyrGeoFactory();
  /// A factory with the given tolerances.
  explicit KyrGeoFactory(const KyrTolerance& tolerance);
  ~KyrGeoFactory() override;

  KyrGeoFactory* GetFactory() override { return this; }

  /// The factory's implementation container, in which the creation sequences of the model make
  /// their objects: in this platform the factory is its own implementation container, available
  /// once KyrGeoFactoryProtected::InitRootContainer made it ready (null before).
  KyrOrxContainer* GetImplContainer() { return rootContainerReady_ ? this : nullptr; }
  /// The creation mode: 0 (ordinary) at first; while it is not 0 the objects that the model's
  /// creation sequences make take the mode 8 (KyrOrxObject::SetMode).
  short GetCreationMode() const { return creationMode_; }
  void SetCreationMode(short mode) { creationMode_ = mode; }

  /// The smallest length that the model tells apart.
  double GetResolution() const { return tolerance_.GetResolution(); }
  /// The size of the model's box of interest.
  double GetModelSize() const { return tolerance_.GetModelSize(); }
  /// The scale of the model: its resolution over the default resolution
  /// (KyrTolerance::kDefaultResolution), 1 with the default tolerances. Copies between factories
  /// of different scales reframe what they copy (KyrOrxObject::ReframeDesignRange).
  double GetScale() const { return tolerance_.GetResolution() / KyrTolerance::kDefaultResolution; }
  /// The tolerance object of the model.
  const KyrTolerance& GetTolerance() const { return tolerance_; }

  // KyrGeoFactory_Body.cpp: body creation. Bodies are made by the topology library, which
  // registers its maker in the in-process function registry (KyrOrxFunctionRegistry) as
  // kBodyMakerFunction of kBodyMakerLibrary when it is loaded.
  /// Library and function names of the body maker.
  static constexpr const char* kBodyMakerLibrary = "KyrTopologicalObjects";
  static constexpr const char* kBodyMakerFunction = "KyrOrxCreateBodyInFactory";
  /// The body maker's type: the factory, the mode, the name, the caller's text and number.
  using BodyMaker = KyrBody* (*)(KyrGeoFactory* factory, int mode, const char* name,
                                 const char* callerText, int callerNumber);
  /// Makes a new body in this factory through the registered maker and answers it. Mode 1 keeps
  /// the body active, any other mode inactivates it; `name`, `callerText` and `callerNumber`
  /// name it in the activation traces. No maker registered, or a maker that makes nothing, is a
  /// null report and null.
  KyrBody* CreateBody(int mode, const char* name, const char* callerText = nullptr,
                      int callerNumber = 0);

  // KyrGeoFactory_Geometry.cpp: creation of the geometric objects. Each member makes the object
  // in this factory, which holds its first reference (KyrOrxContainer::Remove takes it away
  // again). A member answers null when it refuses its arguments; a null object argument also
  // makes a null report (KyrOrxnull). "Resolution" is GetResolution().

  /// A cartesian point at `position`.
  KyrCartesianPoint* CreateCartesianPoint(const KyrMathPoint& position);
  /// An empty macro point.
  KyrMacroPoint* CreateMacroPoint();
  /// The point of `curve` at `param`; null when `param` lies outside the curve's maximal limits.
  KyrPointOnCurve* CreatePointOnCurve(KyrCurve* curve, const KyrCrvParam& param);
  /// The point of `surface` at `param`; null when `param` lies outside the surface's maximal
  /// limits.
  KyrPointOnSurface* CreatePointOnSurface(KyrSurface* surface, const KyrSurParam& param);
  /// The point on `edgeCurve` placed on `curve` at `param` (one-curve form); see the general
  /// form for the checks.
  KyrPointOnEdgeCurve* CreatePointOnEdgeCurve(KyrCurve* curve, const KyrCrvParam& param,
                                              KyrEdgeCurve* edgeCurve);
  /// The point on `edgeCurve` placed on `curve1` at `param1` and `curve2` at `param2` (two-curve
  /// form); see the general form for the checks.
  KyrPointOnEdgeCurve* CreatePointOnEdgeCurve(KyrCurve* curve1, const KyrCrvParam& param1,
                                              KyrCurve* curve2, const KyrCrvParam& param2,
                                              KyrEdgeCurve* edgeCurve);
  /// The point on `edgeCurve` placed on the `count` pairs (`curves`[i], `params`[i]), in that
  /// order. Null when `count` is outside 1..16, when a curve is not a curve of the edge curve or
  /// comes twice, when a parameter lies outside its curve's maximal limits, or when the pairs do
  /// not stand for one point (a pair's position farther than the resolution from the first's).
  KyrPointOnEdgeCurve* CreatePointOnEdgeCurve(int count, KyrCurve* const* curves,
                                              const KyrCrvParam* params, KyrEdgeCurve* edgeCurve);
  /// The line from `start` (parameter 0) to `end` (parameter 1); null when the two points are
  /// not farther apart than the resolution.
  KyrLine* CreateLine(const KyrMathPoint& start, const KyrMathPoint& end);
  /// The line through `origin` along `direction`, parametrised by length; null when the
  /// direction is null.
  KyrLine* CreateLine(const KyrMathPoint& origin, const KyrMathDirection& direction);
  /// The plane through `origin` whose u direction is along `first` and whose v direction is the
  /// part of `second` orthogonal to `first`, both made unit (the normal is on the side of
  /// first x second). Null when `first` is null or when `second` is null or parallel to `first`
  /// within the angle tolerance.
  KyrPlane* CreatePlane(const KyrMathPoint& origin, const KyrMathVector& first,
                        const KyrMathVector& second);
  /// The plane through `origin` with the unit normal `normal`. Its u direction is the coordinate
  /// axis least aligned with the normal (x, then y, then z on ties) made orthogonal to it and
  /// unit, its v direction normal x u, so that u x v is the normal. Null when the normal is null.
  KyrPlane* CreatePlane(const KyrMathPoint& origin, const KyrMathDirection& normal);
  /// The same plane with `limits` as its own limits (KyrPlane::SetLimits); null when the normal
  /// is null or the limits are empty or not inside the plane's maximal limits.
  KyrPlane* CreatePlane(const KyrMathPoint& origin, const KyrMathDirection& normal,
                        const KyrSurLimits& limits);
  /// The p-line on `surface` from `start` (parameter 0) to `end` (parameter 1); null when the two
  /// are equal or either lies outside the surface's maximal limits.
  KyrPLine* CreatePLine(KyrSurface* surface, const KyrSurParam& start, const KyrSurParam& end);
  /// The p-circle on `surface` about `centre` with the axes `first` (angle 0) and `second` (angle
  /// pi / 2); null when the axes are parallel (null included), a value is not finite or the
  /// centre lies outside the surface's maximal limits (KyrGeoFactory_Geometry.cpp).
  KyrPCircle* CreatePCircle(KyrSurface* surface, const KyrSurParam& centre,
                            const KyrMathVector2D& first, const KyrMathVector2D& second);
  /// The p-ellipse on `surface` centre + sweep t + first cos t + second sin t; null when it does
  /// not move (a null sweep with parallel axes), a value is not finite or the centre lies outside
  /// the surface's maximal limits (KyrGeoFactory_Geometry.cpp).
  KyrPEllipse* CreatePEllipse(KyrSurface* surface, const KyrSurParam& centre,
                              const KyrMathVector2D& sweep, const KyrMathVector2D& first,
                              const KyrMathVector2D& second);
  /// The p-conic on `surface` (a cylinder, a cone or a sphere) along the circle or ellipse of
  /// space `centre` + `a` cos t + `b` sin t lying on it, its angle at the parameter `t` taken in
  /// the turn [`uLow`, `uLow` + 2 pi). Null when the surface is of another kind, a value is not
  /// finite, the conic comes within the resolution of the surface's axis, or its points at
  /// eight parameters of the turn are not all within the resolution of the surface there
  /// (KyrGeoFactory_Geometry.cpp).
  KyrPConic* CreatePConic(KyrSurface* surface, const KyrMathPoint& centre, const KyrMathVector& a,
                          const KyrMathVector& b, double t, double uLow);
  /// An edge curve whose reference curve is `reference`, with the reference's own parameter
  /// (identity map); null when the reference cannot be a member (see KyrEdgeCurve::AddCurve).
  /// The other curves are added with KyrEdgeCurve::AddCurve.
  KyrEdgeCurve* CreateEdgeCurve(KyrCurve* reference);
  /// The same, `map` sending the edge curve's parameter to the reference's.
  KyrEdgeCurve* CreateEdgeCurve(KyrCurve* reference, const KyrMapX& map);

  // KyrGeoFactory_Curves.cpp: circles and intersection curves (same rules as above).
  /// The circle about `centre` in the plane of unit normal `normal`, of radius `radius`, whose
  /// angle 0 lies along the u direction that CreatePlane(centre, normal) would choose (so that
  /// the circle's frame is that plane's). Null when the normal is null or the radius is not
  /// above the resolution (or not finite).
  KyrCircle* CreateCircle(const KyrMathPoint& centre, const KyrMathDirection& normal,
                          double radius);
  /// The ellipse about `centre` in the plane of normal `normal` whose major axis runs along
  /// `major` made orthogonal to the normal, of radii `majorRadius` >= `minorRadius`. Null when
  /// a direction is null, the major direction runs along the normal, the minor radius is not
  /// above the resolution, the major radius is below the minor one, or a radius is not finite.
  KyrEllipse* CreateEllipse(const KyrMathPoint& centre, const KyrMathDirection& normal,
                            const KyrMathDirection& major, double majorRadius, double minorRadius);
  /// The ellipse C + A cos s + B sin s given by two conjugate half diameters `a` and `b`
  /// (any two vectors that are not parallel), on its principal axes: its point at the angle t
  /// is the given form's at s = t + `shift`, the angle of the major axis's end (in
  /// (-pi / 2, pi / 2]); it turns counterclockwise about a x b. Null when the minor radius it
  /// would have is not above the resolution or a value is not finite; `shift` is then left.
  KyrEllipse* CreateEllipse(const KyrMathPoint& centre, const KyrMathVector& a,
                            const KyrMathVector& b, double& shift);
  /// The intersection curve carrying `first` (its reference curve) and `second`, both with the
  /// identity map (one shared parametrisation). Null when either is null (a null report), when
  /// both lie on the same surface or either has no surface, or when `second` does not run along
  /// `first` (KyrEdgeCurve::AddCurve).
  KyrIntersectionCurve* CreateIntersectionCurve(KyrPCurve* first, KyrPCurve* second);
  /// The same with the maps from the intersection curve's parameter to each p-curve's
  /// (KyrEdgeCurve::AddCurve): for p-curves that run along one stretch at parameters of their
  /// own (an arc of a circle, read by its angle on one surface and along a p-line on the other).
  /// Null also when a map cannot be inverted.
  KyrIntersectionCurve* CreateIntersectionCurve(KyrPCurve* first, const KyrMapX& firstMap,
                                                KyrPCurve* second, const KyrMapX& secondMap);

  // KyrGeoFactory_Splines.cpp: the B-spline curves and the p-splines (same rules as above).
  /// The B-spline curve of `data`; null when the data make no spline (KyrSplineData::IsValid)
  /// or do not have three coordinates per pole.
  KyrBSplineCurve* CreateBSplineCurve(const KyrSplineData& data);
  /// The p-spline on `surface` of `data`; null when the surface is null, or the data make no
  /// spline or do not have two coordinates per pole.
  KyrPSpline* CreatePSpline(KyrSurface* surface, const KyrSplineData& data);

  // KyrGeoFactory_Surfaces.cpp: the elementary surfaces (same rules as above). An axis system
  // is accepted when its three directions are not null and orthogonal two by two within the
  // angle tolerance; the surface gets it made exactly orthonormal (the first direction kept,
  // the second made orthogonal to it, the third first x second or its opposite, on the side of
  // the given third). The forms with an origin and an axis direction take as first direction
  // the one that CreatePlane(origin, axis) would choose, and axis x first as second.
  /// The cylinder of `axis` and of radius `radius`; null for a refused axis system or a radius
  /// not above the resolution (or not finite).
  KyrCylinder* CreateCylinder(const KyrMathAxis& axis, double radius);
  /// The cylinder about the line through `origin` along `axis`.
  KyrCylinder* CreateCylinder(const KyrMathPoint& origin, const KyrMathDirection& axis,
                              double radius);
  /// The cone of `axis`, of radius `radius` at the origin and of half angle `halfAngle`
  /// (radians); null for a refused axis system, a radius that is negative or not finite, or a
  /// half angle not within the angle tolerance of (0, pi / 2).
  KyrCone* CreateCone(const KyrMathAxis& axis, double radius, double halfAngle);
  /// The cone about the line through `origin` along `axis`.
  KyrCone* CreateCone(const KyrMathPoint& origin, const KyrMathDirection& axis, double radius,
                      double halfAngle);
  /// The sphere of `axis` (its origin the centre) and of radius `radius`; null for a refused
  /// axis system or a radius not above the resolution (or not finite).
  KyrSphere* CreateSphere(const KyrMathAxis& axis, double radius);
  /// The sphere about `centre` with the axes x, y and z.
  KyrSphere* CreateSphere(const KyrMathPoint& centre, double radius);
  /// The torus of `axis` and of radii `majorRadius` and `minorRadius`; null for a refused axis
  /// system, a minor radius not above the resolution, or a major radius that does not exceed
  /// the minor one by more than the resolution (a torus that meets its axis), or radii or a
  /// start that are not finite. The torus's v range starts at the tube angle `vStart`.
  KyrTorus* CreateTorus(const KyrMathAxis& axis, double majorRadius, double minorRadius,
                        double vStart = 0.0);
  /// The torus about the line through `origin` along `axis`.
  KyrTorus* CreateTorus(const KyrMathPoint& origin, const KyrMathDirection& axis,
                        double majorRadius, double minorRadius);

 private:
  friend class KyrGeoFactoryProtected;
  KyrTolerance tolerance_;
  bool rootContainerReady_ = false;
  short creationMode_ = 0;
};

/// The factory implementation: in this platform the factory object is its own implementation.
using KyrGeoFactoryOrx = KyrGeoFactory;
