#pragma once

#include "KyrFilletSurface.h"
#include "KyrHostedSurface.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrCylinder;
class KyrElementarySurface;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxStream;
class KyrPlane;
class KyrTransfoManager;

/// A constant-radius rolling-ball fillet (type 0x6060004): the surface swept by a ball of radius
/// r that rolls in contact with two support surfaces. Between two planes the ball's centre runs
/// along a line and the fillet lies on the cylinder of radius r about it; between a plane and a
/// cylinder whose axis is normal to the plane the centre runs along a circle and the fillet lies
/// on the torus of minor radius r about it. That cylinder or torus is the fillet's host: the
/// fillet has the host's parameters, points, derivatives, inversion, limits and patches, and
/// answers it as its canonical surface, so that intersections use the host's closed forms.
///
/// Section parameter: the host's parameter across the fillet, u on a cylinder host (the angle
/// about the spine), v on a torus host (the tube angle). GetContactParams gives its values at the
/// contacts with the first and the second support; the round between them is a quarter turn or
/// less, the value at the second support above that at the first.
///
/// Queries: constant radius r (the host's radius, or minor radius); two supports; the spine is
/// the path of the ball's centre (the host's axis line, or the circle of its tube centres), a
/// curve the fillet owns outside any factory; the convexity is -1 while the host's normal points
/// away from the ball's centre (the hosts the makers build), +1 after a mirror image turned it
/// towards it, as the model reads a surface's convexity (the natural normal of a cylinder, away
/// from its axis, is -1): an offset by d along the normal then has the radius r - convexity d.
/// Fillet type 0: a circular rolling-ball section; no section object or laws are kept.
///
/// Blank state: the fillet on the unit cylinder about the z axis (a host outside any factory),
/// with no supports.
class KyrRollingBallFillet : public KyrFilletSurface, public KyrSurfaceOnHost {
 public:
  /// The fillet of radius `radius` between the planes `first` and `second` (not parallel), its
  /// ball on the side `firstSide` of the first plane's normal (+1 along it, -1 against it) and
  /// `secondSide` of the second's, made in `factory` on a cylinder made there; null when the
  /// planes are parallel within 1e-9 or the factory refuses the cylinder.
  static KyrRollingBallFillet* MakeBetweenPlanes(KyrGeoFactory& factory, KyrPlane* first,
                                                 KyrPlane* second, double radius, int firstSide,
                                                 int secondSide);
  /// The fillet of radius `radius` between the plane `plane` and the cylinder `cylinder`, whose
  /// axis must be normal to the plane within 1e-9, its ball on the side `planeSide` of the
  /// plane's normal and `cylinderSide` of the cylinder's normal, made in `factory` on a torus
  /// made there. Null for an axis not normal to the plane, or when the ball inside the cylinder
  /// would make a torus that meets its axis (cylinder radius not above twice `radius`), or when
  /// the factory refuses the torus.
  static KyrRollingBallFillet* MakeBetweenPlaneAndCylinder(KyrGeoFactory& factory, KyrPlane* plane,
                                                           KyrCylinder* cylinder, double radius,
                                                           int planeSide, int cylinderSide);

  /// The fillet on `host` (a cylinder or a torus of the same container) between `first` and
  /// `second`, in `container`. The constructor trusts its arguments; the makers check them.
  KyrRollingBallFillet(KyrOrxContainer* container, KyrElementarySurface* host, KyrSurface* first,
                       KyrSurface* second);
  /// The blank fillet in `container`.
  explicit KyrRollingBallFillet(KyrOrxContainer* container);
  ~KyrRollingBallFillet() override;

  /// Meta object of this class ("KyrRollingBallFillet"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The cylinder or torus the fillet lies on.
  KyrElementarySurface* GetHost() const { return host_; }
  /// The host, as a surface.
  KyrSurface* GetHostSurface() const override { return host_; }
  /// The surface whose geometry and parameters stand for `surface` in the closed forms of the
  /// geometric operators: the host of a rolling-ball fillet or of any other surface on a host
  /// (KyrSurfaceOnHost::ShapeOf), any other surface itself.
  static KyrSurface* ShapeOf(KyrSurface* surface) { return KyrSurfaceOnHost::ShapeOf(surface); }
  static const KyrSurface* ShapeOf(const KyrSurface* surface) {
    return KyrSurfaceOnHost::ShapeOf(surface);
  }
  /// Gives the section parameter (see the class comment) at the contact with the first support
  /// in `first` and with the second in `second`.
  void GetContactParams(double& first, double& second) const;

  // The fillet's queries.
  /// 0: a circular rolling-ball section.
  int GetFilletType() const override { return 0; }
  /// True.
  bool IsConstantRadius() const override { return true; }
  /// The host's radius (a cylinder) or minor radius (a torus).
  double GetRadius() const override;
  /// See the class comment.
  int GetConvexity() const override;
  /// 2.
  int GetNumberOfSupports() const override { return 2; }
  /// The first (0) or second (1) support; null for any other index.
  KyrSurface* GetSupport(int index) const override;
  /// The path of the ball's centre (see the class comment).
  KyrCurve* GetSpineCurve() const override { return spine_; }

  // The surface, as its host.
  KyrMathPoint EvalPoint(const KyrSurParam& param) const override;
  void EvalFirstDerivatives(const KyrSurParam& param, KyrMathVector& du,
                            KyrMathVector& dv) const override;
  void EvalSecondDerivatives(const KyrSurParam& param, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override;
  bool InvertPoint(const KyrMathPoint& point, KyrSurParam& param) const override;
  void GetLimits(KyrSurLimits& limits) const override;
  bool IsClosedU() const override;
  bool IsClosedV() const override;
  /// The host.
  KyrSurface* GetCanonicalSurface() override;
  /// The fillet itself: it is built on no other surface's parameters but its host's, which are
  /// its own.
  KyrSurface* GetUnderlyingSurface() override { return this; }
  double GetParamTransformationScale() const override;
  void GetNumberOfPatches(int& countU, int& countV) const override;
  bool GetPatchLimits(int indexU, int indexV, KyrSurLimits& limits) const override;
  bool GetPatchBox(int indexU, int indexV, KyrMathBox& box) const override;
  void GetPatchOfParam(const KyrSurParam& param, int& indexU, int& indexV) const override;

  /// 0x6060004.
  unsigned int GetVolatileType() const override { return 0x6060004; }
  /// The blank fillet in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrRollingBallFillet); }

  // KyrRollingBallFillet_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 426.
  int GetType() const override;
  /// The rank of the record, 2 (above its host and supports).
  int GetStreamPreferedRank() const override;
  /// Writes the record: links the host, the first and the second support; no field.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; throws KyrOrxStreamError
  /// kBadReference for a host that is not a cylinder or a torus or a missing support.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrRollingBallFillet_Stream.cpp: copies and moves through the managers.
  /// The fillet on the images of the host and the supports, in the target factory; null after
  /// a null report without target factory or images.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same through the transformation manager (the images moved), marked modified; the
  /// parameter map of the host's image is recorded for the fillet's.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Moves the host and the supports through the manager and follows them. Raises the freeze
  /// error "RollingBallFilletMove3D" on a frozen fillet.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  /// The host and the two supports.
  void GetLinkedObjects(std::vector<KyrOrxObject*>& linked) const override;

 private:
  /// Holds `host`, `first` and `second` and makes the spine again.
  void SetParts(KyrElementarySurface* host, KyrSurface* first, KyrSurface* second);
  /// The fillet on the manager's images of the host and the supports (null when one is missing),
  /// recording the host's parameter map for the fillet.
  KyrRollingBallFillet* ImageThrough(KyrCloneManager& manager);

  KyrElementarySurface* host_ = nullptr;
  KyrSurface* first_ = nullptr;
  KyrSurface* second_ = nullptr;
  KyrCurve* spine_ = nullptr;
};
