#pragma once

#include "KyrMathAxis.h"
#include "KyrSurface.h"

class KyrMathTransformation;
class KyrOrxStream;
class KyrOrxStreamImpl;
class KyrTransfoManager;

/// The base of the elementary surfaces (type family 0x6050004): the cylinder, the cone, the
/// sphere and the torus. Each is a surface of revolution about the third direction of its axis
/// system (origin O, orthonormal directions X, Y, Z, in either handedness), swept by a profile
/// curve of the half plane (radius, height):
///
///   P(u, v) = O + radius(v) (cos u X + sin u Y) + height(v) Z
///
/// u is the angle around the axis, in radians from X towards Y, and v the profile's parameter
/// (a length along the axis for the cylinder and the cone, an angle for the sphere and the
/// torus). The derived classes give the profile (EvalProfile); this class evaluates the surface,
/// its derivatives, the point inversion (by the profile's projection, ProjectOnProfile) and the
/// exact box of the surface over limits from it.
///
/// Every elementary surface is closed in u (its maximal u limits are [0, 2 pi]), canonical and
/// basic (it answers itself for both), and made of one patch (its maximal limits). Its scale of
/// parameters is 1: the lengths of its parameters are lengths and its angles radians, with no
/// further scaling. Under du x dv the normal points away from the axis when the frame is
/// right-handed (X x Y = Z); a mirror image keeps the parameters and turns the normal over.
class KyrElementarySurface : public KyrSurface {
 public:
  /// Meta object of this class ("KyrElementarySurface"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// Gives the axis system: the origin and the first, second and third (axis) directions.
  void GetAxisSystem(KyrMathAxis& axis) const;
  /// The origin of the axis system.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The direction of the angle 0.
  const KyrMathVector& GetFirstDirection() const { return first_; }
  /// The direction of the angle pi / 2.
  const KyrMathVector& GetSecondDirection() const { return second_; }
  /// The direction of the axis of revolution.
  const KyrMathVector& GetThirdDirection() const { return third_; }

  /// Whether `other` is, up to the rounding of the coordinates, the image of this surface's
  /// axis system by `transformation` (origin and the three directions, made unit
  /// again: a similarity's ratio is left to the comparison of the radii).
  bool IsAxisSystemImage(const KyrElementarySurface& other,
                         const KyrMathTransformation& transformation) const;

  /// O + radius(v) e(u) + height(v) Z, e(u) = cos u X + sin u Y.
  KyrMathPoint EvalPoint(const KyrSurParam& param) const override;
  /// du = radius(v) e'(u), dv = radius'(v) e(u) + height'(v) Z.
  void EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                            KyrMathVector& dv) const override;
  /// duu = -radius(v) e(u), duv = radius'(v) e'(u), dvv = radius''(v) e(u) + height''(v) Z.
  void EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override;
  /// The third derivatives at `param`: duuu, duuv, duvv and dvvv.
  void EvalThirdDerivatives(const KyrSurParam& param, KyrMathVector& duuu, KyrMathVector& duuv,
                            KyrMathVector& duvv, KyrMathVector& dvvv) const;
  /// The parameter of the point of the surface closest to `point`: u the angle of the point
  /// about the axis in [0, 2 pi) (0 for a point on the axis), v the profile's nearest parameter
  /// in that half plane. Always true.
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override;
  /// Gives in `param` the parameter of the point of the surface within `limits` nearest to
  /// `point`, and answers whether it lies inside them: true when a foot of the point (at any
  /// turn of its angles) falls in the limits widened by `slack` (a length; the foot is then moved
  /// into them), false when the nearest point lies on their border. The distance to the surface
  /// has one local minimum, its foot, so that a foot outside the limits leaves the nearest point
  /// on one of the four sides, arcs of parallels and of meridians, each solved exactly.
  bool GetNearestParamWithin(const KyrMathPoint& point, const KyrSurLimits& limits, double slack,
                             KyrSurParam& param) const;
  /// Gives the exact box of the surface over `limits` (the box of the points at the corners of
  /// the limits, of the extreme points of each coordinate along the four sides, and of the
  /// points inside where a coordinate is extreme) and answers true; false, `box` unchanged, for
  /// empty limits.
  bool GetBoundingBox(const KyrSurLimits& limits, KyrMathBox& box) const;

  /// True: the surface turns all around its axis.
  bool IsClosedU() const override;
  /// The surface itself.
  KyrSurface* GetCanonicalSurface() override;
  /// The surface itself.
  KyrSurface* GetUnderlyingSurface() override;
  /// 1 (see the class comment).
  double GetParamTransformationScale() const override;
  /// One patch: 1 and 1.
  void GetNumberOfPatches(int& countU, int& countV) const override;
  /// For (1, 1) the maximal limits (true); false for any other index.
  bool GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const override;
  /// For (1, 1) the exact box over the maximal limits (true); false otherwise.
  bool GetPatchBox(int indexU, int indexV, KyrMathBox& box) const override;
  /// (1, 1) for every parameter.
  void GetPatchOfParam(const KyrSurParam& param, int& indexU, int& indexV) const override;

 protected:
  /// An elementary surface of the axis system (`origin`, `first`, `second`, `third`) in
  /// `container`; the directions must be orthonormal (the factory's creators make them so).
  KyrElementarySurface(KyrOrxContainer* container, const KyrMathPoint& origin,
                       const KyrMathVector& first, const KyrMathVector& second,
                       const KyrMathVector& third);
  /// An elementary surface of the frame of the model (origin (0, 0, 0), x, y, z).
  explicit KyrElementarySurface(KyrOrxContainer* container);

  /// Gives the profile's radius and height at `v` differentiated `order` times (0 to 3).
  virtual void EvalProfile(double v, int order, double& radius, double& height) const = 0;
  /// The profile's parameter of the point closest to (`radius`, `height`) of the half plane,
  /// within the maximal v limits (a negative `radius` stands across the axis: the nearest point
  /// of this side's profile all the same).
  virtual double ProjectOnProfile(double radius, double height) const = 0;
  /// Gives in `params` the parameters of the profile where its tangent is orthogonal to the
  /// vector (`radial`, `axial`) of the half plane (where the coordinate radial radius +
  /// axial height is stationary) and answers their number (0 to 2); a straight profile has
  /// none that matter (such a coordinate is then constant along it).
  virtual int GetStationaryProfileParams(double radial, double axial, double params[2]) const = 0;

  /// An axis system (an origin and orthonormal directions) with, for the image of one by a
  /// similarity, the ratio of the map (1 otherwise).
  struct AxisSystem {
    KyrMathPoint origin;
    KyrMathVector first;
    KyrMathVector second;
    KyrMathVector third;
    double ratio = 1.0;
  };

  /// This surface's axis system (ratio 1).
  AxisSystem OwnAxisSystem() const { return {origin_, first_, second_, third_}; }
  /// Replaces the axis system by `axes` (the directions must be orthonormal; the ratio is not
  /// kept).
  void SetAxisSystem(const AxisSystem& axes);
  /// A new `T` of the axis system `axes` in `container`; `shape` are the arguments of T's
  /// constructor that follow the axis system (its radii and angles).
  template <class T, class... Shape>
  static T* NewOnAxisSystem(KyrOrxContainer* container, const AxisSystem& axes, Shape... shape) {
    return new T(container, axes.origin, axes.first, axes.second, axes.third, shape...);
  }

  // Records and copies (KyrElementarySurface.cpp).
  /// Writes the head of the record of an elementary surface: no linked object, then the axis
  /// system, twelve Doubles "OriginX" ... "ThirdZ"; answers the writer of `stream` for the
  /// values of the shape that follow.
  KyrOrxStreamImpl& StreamAxisSystem(KyrOrxStream& stream) const;
  /// Reads the axis system written by StreamAxisSystem; throws KyrOrxStreamError
  /// kCountOutOfRange for a value that is not finite or directions that are not orthonormal
  /// within 1e-9.
  static AxisSystem UnStreamAxisSystem(KyrOrxStreamImpl& in);
  /// The image of the axis system by the manager's similarity: the image of the origin and the
  /// images of the directions made unit again, with the ratio of the map.
  AxisSystem AxisSystemImage(const KyrTransfoManager& manager) const;
  /// Replaces the axis system by AxisSystemImage(manager) and answers the ratio of the map.
  double MoveAxisSystem(const KyrTransfoManager& manager);
  /// Records in `manager` the parameter map (u, v) -> (u, `ratio` v) of this surface's image,
  /// when the ratio is not 1 (the surfaces whose v is a length).
  void RecordHeightMap(KyrTransfoManager& manager, double ratio) const;

 private:
  // The image of the axis system by the similarity `transformation`, directions made unit again.
  AxisSystem ImageOf(const KyrMathTransformation& transformation) const;
  // The unit vector e(u) of the angle u and its derivative.
  KyrMathVector Radial(double u) const;
  KyrMathVector Tangential(double u) const;

  KyrMathPoint origin_;
  KyrMathVector first_{1.0, 0.0, 0.0};
  KyrMathVector second_{0.0, 1.0, 0.0};
  KyrMathVector third_{0.0, 0.0, 1.0};
};
