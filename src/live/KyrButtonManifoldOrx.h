#pragma once

#include "KyrContextualManifoldOrx.h"
#include "KyrLiveClassMacros.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"

class KyrButtonManifold;
class KyrMathTransformation;

/// The implementation of the live-body interface KyrButtonManifold: spherical faces (the
/// representation) bounded by a circular edge on a planar support (the contexts, all of side 0).
/// It keeps the sphere (centre, radius), the kind (0: circular) and side (1 inner, 2 outer) of
/// the button, and the circular edge (centre, radius, plane). Its image is an unchanged copy, or
/// the edited data of the operation, and is removed again when its faces do not pass the check.
///
/// Errors: Move3D by a transformation that is not a similitude is the model error 0x20001;
/// CloneAndMove3D by one gives a datum manifold, or the model error 0x20002.
class KyrButtonManifoldOrx : public KyrContextualManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty button in `container`, every field at its initial value.
  explicit KyrButtonManifoldOrx(KyrOrxContainer* container);
  ~KyrButtonManifoldOrx() override;

  virtual void GetSphereCenter(KyrMathPoint& center) { center = sphereCenter_; }
  virtual double GetSphereRadius() { return sphereRadius_; }
  virtual int GetButtonType() { return buttonType_; }
  virtual int GetButtonSide() { return buttonSide_; }
  virtual void GetEdgeCenter(KyrMathPoint& center) { center = edgeCenter_; }
  virtual double GetEdgeRadius() { return edgeRadius_; }
  virtual void GetEdgePlane(KyrMathPlane& plane) { plane = edgePlane_; }
  /// Sets the representation, the contexts (side 0 each) and the seven fields, then colours the
  /// cells; an empty cell list is accepted.
  virtual void Init(KyrListPtrKyrCellManifold& cells, KyrListPtrKyrCellManifold& contexts,
                    const KyrMathPoint& sphereCenter, double sphereRadius, int buttonType,
                    int buttonSide, const KyrMathPoint& edgeCenter, double edgeRadius,
                    const KyrMathPlane& edgePlane);
  /// 0 when the faces lie on the stored sphere and the contexts on a plane whose normal passes
  /// through the sphere centre; 0x80004005 otherwise. `liveBody` is not read.
  virtual long CheckButton(KyrLiveBody* liveBody, KyrDeclarativeManifoldCarrierBase* agent);

  /// The manifold's own interface.
  KyrButtonManifold* GetAsButtonManifold() override;
  /// (10, 1, 1).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// The signed sphere radius (kind 35), the signed cap height (kind 36), the code 6 (kind 31)
  /// and false (kind 32); 0x80004005 without interface.
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override;

  /// An unchanged copy when the images and contexts are this button's own; otherwise the data
  /// that the operation edits; null without edit, or when the image fails its check.
  KyrDeclarativeManifold* CreateContextualImage(KyrLiveBody* liveBody,
                                                KyrListPtrKyrCellManifold& images,
                                                const KyrRawCollint& sides,
                                                const KyrListPtrKyrCellManifold& contexts,
                                                KyrDeclarativeManifoldCarrierBase* agent,
                                                KyrListPtrKyrFace& faces) override;
  /// False only for a non-empty list of buttons.
  bool ContainsOtherKinds(const KyrListPtrKyrDeclarativeManifold& manifolds) override;
  /// Whether `other` is a button of the same kind and side whose sphere, edge and plane agree
  /// within `tolerance`.
  bool HasSameSpecification(KyrContextualManifold* other, double tolerance) override;
  /// Keeps every context and side; true.
  bool SelectImageContexts(const KyrListPtrKyrCellManifold& contexts, const KyrRawCollint& sides,
                           KyrListPtrKyrCellManifold& chosenContexts,
                           KyrRawCollint& chosenSides) override;
  /// 0x6052005, the spherical surfaces.
  unsigned GetSurfaceType() override { return 0x6052005u; }

  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  void Move3D(KyrTransfoManager& manager) override;
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// The sphere, the kind, the side and the edge, then the contextual dump.
  void Dump(KyrOrxOutput& out) const override;
  /// The radii, kind and side back to 0, then the contextual clear.
  void Clear() override;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
  void CopyFieldsTo(KyrButtonManifoldOrx& copy) const;
  void Transform(const KyrMathTransformation& transformation, double ratio);

  KyrMathPoint sphereCenter_;
  double sphereRadius_ = 0.0;
  int buttonType_ = 0;
  int buttonSide_ = 0;
  KyrMathPoint edgeCenter_;
  double edgeRadius_ = 0.0;
  KyrMathPlane edgePlane_;
};
