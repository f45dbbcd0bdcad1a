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
  /// Scales the offset value by the ratio of the manager's similitude; any other transformation
  /// is the model's internal error 0x20001.
  void Move3D(KyrTransfoManager& manager) override;
  /// 0, 0, 12.
  void GetColor(int& red, int& green, int& blue) override;
  /// 0x80004005: a skin gives no parameter of its own.
  long GenerateParameters(KyrTopData* topData, KyrCellManifoldGroup* group,
                          KyrListPtrKyrManifoldParameter& parameters) override;
  /// 0 and, in `result`, a new attribute of the same skin number only.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump, then "Instance number : ", the skin number and a new line.
  void Dump(KyrOrxOutput& out) const override;
  /// Whether `other` is a skin attribute of the same skin number; the reason of a mismatch is
  /// traced.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  KyrInstancesManifoldAttribute* GetAsInstancesManifoldAttribute() override { return this; }
  KyrOffsetManifoldAttribute* GetAsOffsetManifoldAttribute() override { return this; }
  // ---- Carrying the skin group (each asks the carrier's offset group carrier manager; nothing
  // without carrier).
  /// Appends to `sonImages` the new reference groups that the followers of the live operation
  /// make for the carried `group`.
  void ComputeSpecificTreatment(KyrCellManifoldGroup* group, KyrCellManifoldGroupCarrier* carrier,
                                KyrListPtrKyrCellManifoldGroup& sonImages) override;
  void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                               const KyrListPtrKyrCellManifoldGroup& sons,
                               KyrCellManifoldGroupCarrier* carrier,
                               KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) override;
  void GetSpecificNavigators(KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
                             KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;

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
