#pragma once

#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A p-curve of a cylinder, a cone or a sphere that runs along a circle or an ellipse of space
/// lying on the surface (type 0x3730004): the plane sections of these surfaces in general
/// position, and the circle where two spheres meet. Its conic is held in the coordinates of the
/// surface's axis system at the time it was made:
///   r(t) = (x, y, z)(t) = centre + first cos t + second sin t,
/// and its parameters are (u, v)(t) = map(angle(t), height(t)) where
/// - angle(t) is the angle of nappe (x, y) about the axis, taken continuously along t (the
///   point's own angle, moved by the whole turns that keep it continuous), `nappe` being -1 on
///   the side of a cone's apex where its radius is negative and +1 elsewhere;
/// - height(t) is z on a cylinder or a cone (their v), and the latitude atan2(z, hypot(x, y)) on a
///   sphere (`latitude`);
/// - map is an affine map of (u, v) (the identity with a whole turn added to u when made; the
///   moves onto surfaces whose parameters are mapped compose it).
/// The conic never meets the surface's axis (the factory refuses one that comes within the
/// resolution of it), so the angle is defined all along; the angle turns once per turn of t
/// when the conic goes round the axis, and not at all when it does not.
///
/// Maximal limits: [0, 2 pi]. The (u, v) box of a stretch is exact while the map keeps u and v
/// apart (the box of the map's image of the exact box otherwise); the 3D box is exact while the
/// map is the identity up to a whole turn of u (the box of the conic in space), else not told.
/// Blank state: no surface, the unit circle about the axis at the height 0 (centre (0, 0, 0),
/// axes (1, 0, 0) and (0, 1, 0)), heights, nappe +1, the identity map.
class KyrPConic : public KyrPCurve {
 public:
  /// The p-conic on `surface` along the conic `centre` + `first` cos t + `second` sin t of the
  /// surface's frame coordinates, with the height kind, the nappe and the map (the four
  /// coefficients and the translation of (u, v)) in `container` (takes a reference on the
  /// surface). The factory's CreatePConic makes one from a conic of space and checks it.
  KyrPConic(KyrOrxContainer* container, KyrSurface* surface, const KyrMathVector& centre,
            const KyrMathVector& first, const KyrMathVector& second, bool latitude, int nappe,
            const double map[6]);
  /// A blank p-conic in `container`.
  explicit KyrPConic(KyrOrxContainer* container);

  /// Meta object of this class ("KyrPConic"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The conic's centre in the surface's frame coordinates.
  const KyrMathVector& GetCentre() const { return centre_; }
  /// The conic's half diameter at the angle 0.
  const KyrMathVector& GetFirstAxis() const { return first_; }
  /// The conic's half diameter at the angle pi / 2.
  const KyrMathVector& GetSecondAxis() const { return second_; }
  /// Whether the height is the latitude (a sphere) rather than z.
  bool IsLatitude() const { return latitude_; }
  /// +1, or -1 on the far side of a cone's apex.
  int GetNappe() const { return nappe_; }
  /// The map's coefficient (row, column) for column 0 or 1, its translation for column 2.
  double GetMap(int row, int column) const { return map_[3 * row + column]; }
  /// How many times the angle turns about the axis per turn of t: +1, -1 or 0.
  int GetWinding() const { return winding_; }

  /// map(angle(t), height(t)).
  KyrSurParam EvalParam(const KyrCrvParam& param) const override;
  /// The exact derivatives (quotient rules of the angle and of the latitude).
  void EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const override;
  /// The exact second derivatives.
  void EvalParamSecondDerivative(const KyrCrvParam& param, double& duu, double& dvv) const override;
  /// The (u, v) box of the stretch between the two limits (see the class comment).
  void GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const override;
  /// [0, 2 pi].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The exact box of the stretch while the map is the identity up to a whole turn of u (true);
  /// without surface false after a null report; otherwise false, `box` unchanged.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;

  /// 0x3730004.
  unsigned int GetVolatileType() const override;
  /// A blank p-conic in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPConic); }

  // KyrPConic_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 420.
  int GetType() const override;
  /// The rank of the record, 3: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its surface as linked object; Long "Latitude" (0 or 1), "Nappe" (+-1);
  /// Double "CentreX", "CentreY", "CentreZ", "FirstX", "FirstY", "FirstZ", "SecondX", "SecondY",
  /// "SecondZ", "MapUU", "MapUV", "MapU", "MapVU", "MapVV", "MapV".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kBadReference when the record does not link one surface,
  /// kCountOutOfRange for a value that is not finite, a kind or nappe out of range, a map that
  /// cannot be inverted, or a conic whose projection along the axis meets it or does not turn.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPConic_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The p-conic on the image of the surface (ComputeUV), its map composed with the (u, v) map;
  /// it keeps the parameter. Null after a null report without target factory, without surface
  /// or without image of the surface.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Puts the p-conic on the image of its surface, its map composed with the (u, v) map (a null
  /// report and no change without surface or image). Raises the freeze error "PConicMove3D" on
  /// a frozen p-conic when it changes.
  void Move3D(KyrTransfoManager& manager) override;

  /// Whether the conic `centre` + `first` cos t + `second` sin t of frame coordinates turns
  /// about the axis in a way a p-conic can follow: its projection along the axis is an ellipse
  /// or a segment that stays farther than `clearance` from the axis. Gives the winding.
  static bool Follows(const KyrMathVector& centre, const KyrMathVector& first,
                      const KyrMathVector& second, double clearance, int& winding);

 private:
  // The angle of (x, y)(t) about the axis, continuous along t, up to a whole turn.
  double ContinuousAngle(double t) const;
  // Reads the winding and the complex numbers of ContinuousAngle from the conic.
  void Prepare();

  KyrMathVector centre_;
  KyrMathVector first_{1.0, 0.0, 0.0};
  KyrMathVector second_{0.0, 1.0, 0.0};
  bool latitude_ = false;
  int nappe_ = 1;
  double map_[6] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
  // Prepare's outputs.
  int winding_ = 1;
  int detSign_ = 1;
  bool segment_ = false;
  double reference_ = 0.0;
  double sRe_ = 0.0, sIm_ = 0.0;
  double alphaRe_ = 1.0, alphaIm_ = 0.0, betaRe_ = 0.0, betaIm_ = 0.0;
};
