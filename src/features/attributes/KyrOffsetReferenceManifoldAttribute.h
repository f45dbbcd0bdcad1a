#pragma once

#include <memory>

#include "KyrInstancesReferenceManifoldAttribute.h"
#include "KyrListTypes.h"

/// The attribute of a reference group under an offset skin: the reference cell manifolds (not
/// owned; a copy has its own list), whether the offset is null, the offset value, whether that
/// value is an overloaded (edited) one, and an optional owned list of shorts.
class KyrOffsetReferenceManifoldAttribute : public KyrInstancesReferenceManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// The references `references` at the offset `value`, null when `nullOffset`; not active.
  KyrOffsetReferenceManifoldAttribute(const KyrListPtrKyrCellManifold& references, bool nullOffset,
                                      double value);
  KyrOffsetReferenceManifoldAttribute();
  KyrOffsetReferenceManifoldAttribute(const KyrOffsetReferenceManifoldAttribute& other);
  KyrOffsetReferenceManifoldAttribute& operator=(const KyrOffsetReferenceManifoldAttribute& other);
  ~KyrOffsetReferenceManifoldAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Scales the offset value by the ratio of the manager's similitude; any other transformation
  /// is the model's internal error 0x20001.
  void Move3D(KyrTransfoManager& manager) override;
  /// 0, 0, 5.
  void GetColor(int& red, int& green, int& blue) override;
  /// Appends the offset value (key 28) owned by `group`: 0; a missing group or a group without
  /// factory is the invalid-internal-data error.
  long GenerateParameters(KyrTopData* topData, KyrCellManifoldGroup* group,
                          KyrListPtrKyrManifoldParameter& parameters) override;
  /// 0 and, in `result`, the attribute of the image group: each reference cell manifold as the
  /// carrier's offset group carrier manager renews it (itself when it has no new one), the
  /// offset value and null flag the manager gives; not active, no reserve list.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump, the tags of the reference cell manifolds, then the offset value.
  void Dump(KyrOrxOutput& out) const override;
  /// Whether `other` is an offset reference attribute of the same offset value (within the
  /// tolerance of `factory`, when given) and null flag; the reason of a mismatch is traced.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  /// Each reference cell manifold, named "OffsetRefAttributeLink <position>", of kind 2.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const override;
  KyrInstancesReferenceManifoldAttribute* GetAsInstancesReferenceManifoldAttribute() override {
    return this;
  }
  KyrOffsetReferenceManifoldAttribute* GetAsOffsetReferenceManifoldAttribute() override {
    return this;
  }
  /// Asks the carrier's offset group carrier manager; nothing without carrier.
  void GetSpecificNavigators(KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
                             KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;

  /// Empties `references`, then appends the reference cell manifolds; 0.
  long GetReferenceCellManifolds(KyrListPtrKyrCellManifold& references) const;
  /// The single reference cell manifold; the invalid-internal-data error for any other count.
  KyrCellManifold* GetReferenceCellManifold() const;
  bool IsNullOffset() const { return nullOffset_; }
  double GetOffsetValue() const { return offsetValue_; }
  void SetOffsetValue(double value) { offsetValue_ = value; }
  bool IsActiveOffsetValue() const { return active_; }
  void SetIsActiveOffsetValue(bool active) { active_ = active; }
  /// Empties `list`, then appends the reserve list when there is one.
  void GetReserveList(KyrListValShort& list) const;
  void SetReserveList(const KyrListValShort& list);

 private:
  KyrListPtrKyrCellManifold references_;
  bool nullOffset_ = false;
  double offsetValue_ = 0.0;
  bool active_ = false;
  std::unique_ptr<KyrListValShort> reserve_;
};
