#pragma once

#include "KyrGeometricManifoldOrx.h"
#include "KyrLiveClassMacros.h"

class KyrMathPlane;
class KyrPlaneManifold;

/// The implementation of the live-body interface KyrPlaneManifold: cell manifolds on one plane.
/// The plane is kept as its normal (as given to Init, made unit by the transformations and by
/// SetFromMathPlane) and its origin, moved to the foot of the perpendicular from the world
/// origin, so that two manifolds of one plane keep the same origin.
///
/// Errors: Move3D by a transformation that is not a similitude throws the model error 0x20001
/// (the object is unchanged); CloneAndMove3D by one gives a datum manifold, or the model error
/// 0x20002 when none can be made.
class KyrPlaneManifoldOrx : public KyrGeometricManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty plane manifold in `container` (origin (0, 0, 0), normal (1, 0, 0)), presented by
  /// its tie.
  explicit KyrPlaneManifoldOrx(KyrOrxContainer* container);
  ~KyrPlaneManifoldOrx() override;

  /// The platform plane through the origin with the normal.
  virtual void GetMathPlane(KyrMathPlane& plane);
  /// normal := `normal` unchanged; origin := O + ((`origin` - O).normal) normal, O the world
  /// origin.
  void SetOriginAndNormal(const KyrMathPoint& origin, const KyrMathVector& normal);
  /// The plane's normal made unit (a null normal gives (1, 0, 0)) and its origin made canonical.
  void SetFromMathPlane(const KyrMathPlane& plane);
  /// The stored origin and normal.
  void GetOriginAndNormal(KyrMathPoint& origin, KyrMathVector& normal) const {
    origin = origin_;
    normal = normal_;
  }
  /// The side (+1, -1, or 0 when it cannot be told) of the face of this plane matched by an
  /// offset among `matched`, against the plane's normal.
  int GetOffsetSign(const KyrListPtrKyrCellManifold& matched);

  /// The manifold's own interface.
  KyrPlaneManifold* GetAsPlaneManifold() override;
  /// (12, 12, 11).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The real 0 (key 5), the manifold code 2 (key 31) and false (key 32).
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  /// Null: a plane manifold has no support body.
  KyrBody* CreateSupportGeometry() override { return nullptr; }
  /// Whether `other` is a plane manifold of the same plane; `flag` is set true on entry.
  bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                  bool& flag, KyrSoftwareConfiguration* configuration) override;
  /// The images in `liveBody` of this plane over the image cell manifolds `images`.
  void CreateImageManifolds(KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
                            KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result) override;

  /// Itself when the manager maps the representation onto itself, else a copy in the manager's
  /// factory (null, with a null report, when none can be made).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Moves the plane and maps the representation in place (similitudes only).
  void Move3D(KyrTransfoManager& manager) override;
  /// A moved copy, or a datum manifold for a transformation that is not a similitude.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// " Origin:" origin " Normal:" normal, then the declarative dump.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the representation and resets the plane (origin O, normal (1, 0, 0)).
  void Clear() override;

  /// Streamable from stream level 1131 on.
  bool _IsStreamable(int level, unsigned char& flag) const override;
  // Stream records (KyrManifoldRecords.cpp).
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
  // The parameters moved by `transformation`.
  void CopyShapeTo(KyrGeometricManifoldOrx& copy) const override;
  void TransformShape(const KyrMathTransformation& transformation, double ratio) override;

  KyrMathPoint origin_;
  KyrMathVector normal_{1.0, 0.0, 0.0};
};
