#pragma once

#include "KyrFeatureAttributeKind.h"
#include "live/KyrManifoldGroupAttribute.h"

/// The attribute of an advanced stamp group (a raised or sunk region: top, drafted walls,
/// fillets, closure): the fillet radius and whether the fillets are represented. Record: Short
/// "" 1, Double "" the radius, Boolean "" the flag.
class KyrAdvancedStampManifoldGroupAttribute : public KyrManifoldGroupAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  KyrAdvancedStampManifoldGroupAttribute(double filletRadius, bool filletRepresentation);
  /// Radius 0.0, no fillet representation.
  KyrAdvancedStampManifoldGroupAttribute();
  KyrAdvancedStampManifoldGroupAttribute(const KyrAdvancedStampManifoldGroupAttribute& other);
  KyrAdvancedStampManifoldGroupAttribute& operator=(
      const KyrAdvancedStampManifoldGroupAttribute& other);
  ~KyrAdvancedStampManifoldGroupAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  /// Reads the version without testing it, then the radius and the flag.
  void UnStream(KyrOrxStream& stream) override;
  /// A copy of the values (without parent context).
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A copy of the values; the clone manager is not consulted.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing: the stamp's values stay as they are.
  void Move3D(KyrTransfoManager&) override {}
  /// 15, 8, 15.
  void GetColor(int& red, int& green, int& blue) override;
  /// The attribute of the image group: the parent's values, with the radius the live edit gives
  /// to the parent's bone fillets. Without manager, the invalid-internal-data error.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump, then the title framed by lines of "=" and the two values.
  void Dump(KyrOrxOutput& out) const override;
  /// Another advanced stamp with the same flag and a radius equal within the tolerance of
  /// `factory`.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  /// Whether `other` is a manifold group attribute, the test of the group base.
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A new advanced stamp navigator on `group` of `liveBody`; the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrAdvancedStampManifoldGroupAttribute* GetAsAdvancedStampManifoldGroupAttribute() override {
    return this;
  }

  double GetFilletRadius() const { return filletRadius_; }
  bool GetFilletRepresentation() const { return filletRepresentation_; }

 private:
  double filletRadius_ = 0.0;
  bool filletRepresentation_ = false;
};
