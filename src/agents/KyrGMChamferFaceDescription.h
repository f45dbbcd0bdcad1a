#pragma once

#include "KyrGMRibbonFaceDescription.h"

class KyrGeometry;
class KyrIOrxObject;

/// The chamfer member of the ribbon face specifications: the two chamfer values, the two support
/// geometries (not owned) and the chamfer type as the chamfer operator gave them.
class KyrGMChamferFaceSpec : public KyrGMRibbonFaceSpec {
 public:
  /// A record of the chamfer's specification; no ribbon, not activated.
  KyrGMChamferFaceSpec(int type, double firstValue, double secondValue, KyrGeometry* firstSupport,
                       KyrGeometry* secondSupport);
  ~KyrGMChamferFaceSpec() override;

  /// A new record with the same five fields and the same ribbon, not activated.
  KyrGMRibbonFaceSpec* Clone() const override;
  KyrGMChamferFaceSpec* GetAsChamferFaceSpec() override { return this; }

  /// The chamfer specification of `face`; null when it has none or has a fillet specification.
  static KyrGMChamferFaceSpec* GetFromFace(KyrIOrxObject* face);
  void GetSupportGeometries(KyrGeometry*& first, KyrGeometry*& second) const {
    first = firstSupport_;
    second = secondSupport_;
  }
  void GetValues(double& first, double& second) const {
    first = firstValue_;
    second = secondValue_;
  }
  int GetChamferType() const { return type_; }

 private:
  double firstValue_;
  double secondValue_;
  KyrGeometry* firstSupport_;
  KyrGeometry* secondSupport_;
  int type_;
};
