#pragma once

#include "KyrGeometricManifoldOrx.h"
#include "KyrLiveClassMacros.h"
#include "KyrMathLine.h"

class KyrCylinderManifold;

/// The implementation of the live-body interface KyrCylinderManifold: cell manifolds on one
/// cylinder, kept as an axis line whose origin is the point of the line nearest the world origin,
/// and a radius.
///
/// Errors: Move3D by a transformation that is not a similitude throws the model error 0x20001;
/// CloneAndMove3D by one gives a datum manifold, or the model error 0x20002.
class KyrCylinderManifoldOrx : public KyrGeometricManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty cylinder manifold in `container` (the platform's default line, radius 0).
  explicit KyrCylinderManifoldOrx(KyrOrxContainer* container);
  ~KyrCylinderManifoldOrx() override;

  /// Sets the representation, the axis (origin made canonical) and the radius, then colours the
  /// cells.
  void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathLine& axis, double radius);
  /// The axis with its origin made canonical.
  void SetAxis(const KyrMathLine& axis);
  void SetRadius(double radius) { radius_ = radius; }
  double GetRadius() const { return radius_; }
  const KyrMathLine& GetAxis() const { return axis_; }

  /// The manifold's own interface.
  KyrCylinderManifold* GetAsCylinderManifold() override;
  /// (12, 12, 11).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The radius (key 1), the axis system of the axis (key 2), the manifold code 2 (key 31) and
  /// false (key 32); 0x80004005 without factory.
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  /// Null: a cylinder manifold has no support body.
  KyrBody* CreateSupportGeometry() override { return nullptr; }
  /// Whether `other` is a cylinder manifold of the same radius and axis; `flag` is set true.
  bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                  bool& flag, KyrSoftwareConfiguration* configuration) override;
  /// The images in `liveBody` of this cylinder over the image cell manifolds `images`.
  void CreateImageManifolds(KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
                            KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result) override;

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// " Axis Origin: " origin " Axis Direction: " direction " Radius: " radius, then the
  /// declarative dump.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the representation; axis through O along (0, 0, 1), radius 0.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
  void CopyShapeTo(KyrGeometricManifoldOrx& copy) const override;
  void TransformShape(const KyrMathTransformation& transformation, double ratio) override;

  KyrMathLine axis_;
  double radius_ = 0.0;
};
