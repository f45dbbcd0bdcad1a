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
  KyrOffsetReferenceManifoldAttribute* GetAsOffsetReferenceManifoldAttribute() override {
    return this;
  }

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
