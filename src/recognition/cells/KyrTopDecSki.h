#pragma once

#include "KyrListTypes.h"
#include "KyrTopRecSki.h"

/// A decoration skin: the strip of fillet or chamfer faces along a border wire of an extrusion
/// skin, between its lateral faces and its cap. It classifies itself (fillet, chamfer or
/// undetermined) on the first question and gives its side, its far wire and its far faces.
///
/// Kinds: 0 not classified, 1 fillet, 2 chamfer, 3 undetermined; side +1, -1 or 0.
class KyrTopDecSki : public KyrTopRecSki {
 public:
  /// A decoration skin of `faces` (type code 0).
  KyrTopDecSki(KyrTopRecContainer* container, const KyrListPtrOf<KyrTopRecFac>& faces);
  ~KyrTopDecSki() override = default;
  KYR_DECLARE_POOL();

  bool IsDecoration() const override { return true; }
  void SetExtrusionSkin(KyrTopRecSki* skin);
  void SetBorderWire(KyrTopRecWir* wire);
  KyrTopRecSki* GetExtrusionSkin() const { return extrusionSkin_; }
  KyrTopRecWir* GetBorderWire() const { return borderWire_; }
  /// The kind, classifying first when needed.
  int Classify();
  bool IsFillet();
  bool IsChamfer();
  bool IsRegularChamfer();
  bool IsUndetermined();
  int GetSide();
  KyrTopRecWir* GetFarWire();
  void GetFarFaces(KyrListPtrOf<KyrTopRecFac>& faces);

 private:
  void ClassifyByGeometry();
  void ClassifyByFaceAnalysis();
  void ClassifyByDeclarativeData();
  void ComputeSide();
  void ComputeFilletSide();
  void ComputeChamferSide();

  KyrTopRecSki* extrusionSkin_ = nullptr;
  KyrTopRecWir* borderWire_ = nullptr;
  int decorationKind_ = 0;
  short side_ = 0;
  KyrTopRecWir* farWire_ = nullptr;
  KyrListPtrOf<KyrTopRecFac> farFaces_;
  double filletRadius_ = -1.0;
  bool variableRadius_ = false;
  KyrListPtrKyrDeclarativeManifold manifolds_;
};
