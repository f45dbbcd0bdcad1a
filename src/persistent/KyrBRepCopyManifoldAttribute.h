#pragma once

#include "KyrFeatureAttributeKind.h"
#include "live/KyrManifoldAttribute.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupNavigator;
class KyrLiveBody;
class KyrTopData;

/// The mark of a cell-manifold group that comes from a copy of a B-rep (a body copied as is,
/// with no recognized feature): the class is the information, there is no data.
/// Record: Short "" 0.
class KyrBRepCopyManifoldAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  KyrBRepCopyManifoldAttribute();
  KyrBRepCopyManifoldAttribute(const KyrBRepCopyManifoldAttribute& other);
  KyrBRepCopyManifoldAttribute& operator=(const KyrBRepCopyManifoldAttribute& other);
  ~KyrBRepCopyManifoldAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  /// Reads the short; its value is not used.
  void UnStream(KyrOrxStream& stream) override;
  /// A new empty attribute.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing to move.
  void Move3D(KyrTransfoManager& manager) override;
  /// 2, 5, 5.
  void GetColor(int& red, int& green, int& blue) override;
  /// Whether `other` is a copy attribute (not a copy specification).
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// The attribute itself.
  KyrBRepCopyManifoldAttribute* GetAsBRepCopyManifoldAttribute() { return this; }
  // CreateImageManifoldAttribute keeps the base's answer: null.
};

/// The mark of the group that specifies a copy of a B-rep; it makes the copy navigator of its
/// group. Record: Short "" 0.
class KyrBRepCopyManifoldSpecificationAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  KyrBRepCopyManifoldSpecificationAttribute();
  KyrBRepCopyManifoldSpecificationAttribute(const KyrBRepCopyManifoldSpecificationAttribute& other);
  KyrBRepCopyManifoldSpecificationAttribute& operator=(
      const KyrBRepCopyManifoldSpecificationAttribute& other);
  ~KyrBRepCopyManifoldSpecificationAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  /// Reads the short; its value is not used.
  void UnStream(KyrOrxStream& stream) override;
  /// A new empty attribute.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing to move.
  void Move3D(KyrTransfoManager& manager) override;
  /// 2, 5, 5.
  void GetColor(int& red, int& green, int& blue) override;
  /// Whether `other` is a copy specification attribute.
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A new copy navigator on `group` of `liveBody` (KyrCreateCellManifoldBRepCopyNavigator); the
  /// caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  /// The attribute itself.
  KyrBRepCopyManifoldSpecificationAttribute* GetAsBRepCopyManifoldSpecificationAttribute() {
    return this;
  }
};
