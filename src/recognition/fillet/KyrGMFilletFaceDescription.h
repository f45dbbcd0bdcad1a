#pragma once

#include "KyrFaceAnalyzer.h"
#include "KyrGMRibbonFaceDescription.h"

class KyrGeometry;
class KyrIOrxObject;
enum KyrFilletType : int;

/// The fillet member of the ribbon face specifications: what a fillet face remembers of the
/// fillet it was made from (fillet type, radius, radius type, section type and section value),
/// its two support geometries (not owned, either may be null) and, through the base, the dynamic
/// ribbon that produced it. It shares the ribbon specifications' identifier, so a face carries
/// either a fillet or a chamfer specification, never both. Not streamed.
class KyrGMFilletFaceSpec : public KyrGMRibbonFaceSpec {
 public:
  /// A record with radius 0, section value 0.5, every type 0 and no support geometries.
  KyrGMFilletFaceSpec();
  /// A record of the given values; no ribbon, not up to date.
  KyrGMFilletFaceSpec(KyrFilletType type, double radius, KyrFilletRadiusType radiusType,
                      KyrFilletSectionType sectionType, double sectionValue,
                      KyrGeometry* firstSupport, KyrGeometry* secondSupport);
  ~KyrGMFilletFaceSpec() override;

  /// A new attribute with these values (ribbon null, not up to date); the caller sets the ribbon
  /// and puts it on the face.
  static KyrGMFilletFaceSpec* Create(KyrFilletType type, double radius,
                                     KyrFilletRadiusType radiusType,
                                     KyrFilletSectionType sectionType, double sectionValue,
                                     KyrGeometry* firstSupport, KyrGeometry* secondSupport);
  /// The fillet specification of `face`; null when it has none or has a chamfer specification.
  static KyrGMFilletFaceSpec* GetFromFace(KyrIOrxObject* face);

  /// A new record with the same values, support geometries and ribbon; it starts not up to date.
  KyrGMRibbonFaceSpec* Clone() const override;
  KyrGMFilletFaceSpec* GetAsFilletFaceSpec() override { return this; }

  /// Gives the two support geometries (either may be null).
  void GetSupportGeometries(KyrGeometry*& first, KyrGeometry*& second) const {
    first = firstSupport_;
    second = secondSupport_;
  }
  double GetRadius() const { return radius_; }
  KyrFilletRadiusType GetRadiusType() const { return radiusType_; }
  KyrFilletSectionType GetSectionType() const { return sectionType_; }
  /// The value given after the section type.
  double GetSectionValue() const { return sectionValue_; }
  KyrFilletType GetFilletType() const { return type_; }

 private:
  double radius_ = 0.0;
  double sectionValue_ = 0.5;
  KyrFilletType type_;
  KyrFilletRadiusType radiusType_;
  KyrFilletSectionType sectionType_;
  KyrGeometry* firstSupport_ = nullptr;
  KyrGeometry* secondSupport_ = nullptr;
};
