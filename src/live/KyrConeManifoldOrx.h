#pragma once

#include "KyrGeometricManifoldOrx.h"
#include "KyrLiveClassMacros.h"

class KyrConeManifold;
class KyrMathAxis;

/// The implementation of the live-body interface KyrConeManifold: cell manifolds on one cone,
/// kept as its summit, its axis direction and its angle (radians, as the face analyzer gives it:
/// between a generatrix and the plane square to the axis, KyrCone::GetBaseAngle).
///
/// Errors: Move3D by a transformation that is not a similitude throws the model error 0x20001;
/// CloneAndMove3D by one gives a datum manifold, or the model error 0x20002.
class KyrConeManifoldOrx : public KyrGeometricManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty cone manifold in `container`: summit (0, 0, 0), direction (1, 0, 0), angle 0.
  explicit KyrConeManifoldOrx(KyrOrxContainer* container);
  ~KyrConeManifoldOrx() override;

  /// Sets the representation, the summit (the origin of `axis`), the direction (its third
  /// direction) and the angle, then colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis, double angle);
  virtual void GetSummit(KyrMathPoint& summit) { summit = summit_; }
  virtual void GetAxisDirection(KyrMathVector& direction) { direction = direction_; }
  virtual double GetAngle() { return angle_; }

  /// The manifold's own interface.
  KyrConeManifold* GetAsConeManifold() override;
  /// (12, 12, 11).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// Null: a cone manifold has no support body.
  KyrBody* CreateSupportGeometry() override { return nullptr; }
  /// Whether `other` is a cone manifold with the same summit, direction and angle; `flag` is set
  /// true. The angles are compared with the distance tolerance; the angular one is not read.
  bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                  bool& flag, KyrSoftwareConfiguration* configuration) override;
  /// The images in `liveBody` of this cone over the image cell manifolds `images`.
  void CreateImageManifolds(KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
                            KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result) override;

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// The declarative dump, then the summit, the direction and the angle in degrees, a line each.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the representation; summit (0, 0, 0), direction (0, 0, 1), angle 0.
  void Clear() override;

  /// Streamable from stream level 1124 on.
  bool _IsStreamable(int level, unsigned char& flag) const override;
  // Stream records (KyrManifoldRecords.cpp).
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
  void CopyShapeTo(KyrGeometricManifoldOrx& copy) const override;
  void TransformShape(const KyrMathTransformation& transformation, double ratio) override;

  KyrMathPoint summit_;
  KyrMathVector direction_{1.0, 0.0, 0.0};
  double angle_ = 0.0;
};
