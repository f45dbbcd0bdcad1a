#pragma once

#include <memory>

#include "KyrInstancesManifoldAttribute.h"
#include "KyrListTypes.h"

/// The attribute of a skin group of an offset: the skin's number (also its instance number),
/// whether it lies at a null offset, its offset value, and an optional list of shorts kept for
/// other libraries (owned; a copy has its own).
class KyrOffsetManifoldAttribute : public KyrInstancesManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// The skin `skinNumber` (0 by default), not null, of offset 0.
  explicit KyrOffsetManifoldAttribute(int skinNumber = 0);
  KyrOffsetManifoldAttribute(const KyrOffsetManifoldAttribute& other);
  KyrOffsetManifoldAttribute& operator=(const KyrOffsetManifoldAttribute& other);
  ~KyrOffsetManifoldAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  KyrOffsetManifoldAttribute* GetAsOffsetManifoldAttribute() override { return this; }

  int GetSkinNumber() const { return skinNumber_; }
  bool IsNullOffset() const { return nullOffset_; }
  double GetOffsetValue() const { return offsetValue_; }
  void SetOffsetValue(double value) { offsetValue_ = value; }
  /// Empties `list`, then appends the reserve list when there is one.
  void GetReserveList(KyrListValShort& list) const;
  void SetReserveList(const KyrListValShort& list);

 private:
  int skinNumber_ = 0;
  bool nullOffset_ = false;
  double offsetValue_ = 0.0;
  std::unique_ptr<KyrListValShort> reserve_;
};
