#pragma once

#include "KyrGeometricManifoldOrx.h"
#include "KyrLiveClassMacros.h"

class KyrSphereManifold;

/// The implementation of the live-body interface KyrSphereManifold: cell manifolds on one sphere,
/// kept as its centre and its radius.
///
/// Errors: Move3D by a transformation that is not a similitude throws the model error 0x20001;
/// CloneAndMove3D by one gives a datum manifold, or the model error 0x20002.
class KyrSphereManifoldOrx : public KyrGeometricManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty sphere manifold in `container`: centre (0, 0, 0), radius 0.
  explicit KyrSphereManifoldOrx(KyrOrxContainer* container);
  ~KyrSphereManifoldOrx() override;

  /// Sets the representation, the centre and the radius, then colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathPoint& center,
                    double radius);
  virtual double GetRadius() { return radius_; }
  virtual void GetCenter(KyrMathPoint& center) { center = center_; }
  void SetCenter(const KyrMathPoint& center) { center_ = center; }
  void SetRadius(double radius) { radius_ = radius; }

  /// The manifold's own interface.
  KyrSphereManifold* GetAsSphereManifold() override;
  /// (12, 12, 11).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The radius (key 3), then, when the button manifolds are switched on, the manifold code 2
  /// (key 31).
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  /// Null: a sphere manifold has no support body.
  KyrBody* CreateSupportGeometry() override { return nullptr; }
  /// Whether `other` is a sphere manifold with the same radius and centre; `flag` is set true.
  bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                  bool& flag, KyrSoftwareConfiguration* configuration) override;
  /// The images in `liveBody` of this sphere over the image cell manifolds `images`.
  void CreateImageManifolds(KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
                            KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result) override;

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// The declarative dump, then the centre and the radius, a line each.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the representation; centre (0, 0, 0), radius 0.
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

  KyrMathPoint center_;
  double radius_ = 0.0;
};
