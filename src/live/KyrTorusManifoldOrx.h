#pragma once

#include "KyrGeometricManifoldOrx.h"
#include "KyrLiveClassMacros.h"

class KyrMathAxis;
class KyrTorusManifold;

/// The implementation of the live-body interface KyrTorusManifold: cell manifolds on one torus,
/// kept as its centre, its axis direction, its major radius (centre to tube circle) and its minor
/// radius (tube).
///
/// Errors: Move3D by a transformation that is not a similitude throws the model error 0x20001;
/// CloneAndMove3D by one gives a datum manifold, or the model error 0x20002.
class KyrTorusManifoldOrx : public KyrGeometricManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty torus manifold in `container`: centre (0, 0, 0), direction (1, 0, 0), radii 0.
  explicit KyrTorusManifoldOrx(KyrOrxContainer* container);
  ~KyrTorusManifoldOrx() override;

  /// Sets the representation, the centre (the origin of `axis`), the direction (its third
  /// direction) and the radii, then colours the cells.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, const KyrMathAxis& axis,
                    double majorRadius, double minorRadius);
  virtual void GetCenter(KyrMathPoint& center) { center = center_; }
  virtual void GetAxisDirection(KyrMathVector& direction) { direction = direction_; }
  virtual double GetMajorRadius() { return majorRadius_; }
  virtual double GetMinorRadius() { return minorRadius_; }

  /// The manifold's own interface.
  KyrTorusManifold* GetAsTorusManifold() override;
  /// (12, 12, 11).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The manifold code 2 (key 31) and false (key 32).
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;
  /// Null: a torus manifold has no support body.
  KyrBody* CreateSupportGeometry() override { return nullptr; }
  /// Whether `other` is a torus manifold with the same centre, axis (either orientation) and
  /// radii; `flag` is set true.
  bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                  bool& flag, KyrSoftwareConfiguration* configuration) override;
  /// The images in `liveBody` of this torus over the image cell manifolds `images`.
  void CreateImageManifolds(KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
                            KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result) override;

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// The declarative dump, then the centre, the direction and both radii, a line each.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties the representation; centre (0, 0, 0), direction (0, 0, 1), radii 0.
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

  KyrMathPoint center_;
  KyrMathVector direction_{1.0, 0.0, 0.0};
  double majorRadius_ = 0.0;
  double minorRadius_ = 0.0;
};
