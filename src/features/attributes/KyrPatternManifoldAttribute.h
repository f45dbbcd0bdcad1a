#pragma once

#include <memory>

#include "KyrInstancesManifoldAttribute.h"
#include "KyrMathTransformation.h"

class KyrCellManifoldGroupCarrier;

/// The attribute of one instance group of a pattern: the instance's pattern number (the index
/// under which the specification's activation lists know it, counted from 0) and an optional
/// local transformation proper to this instance (owned).
class KyrPatternManifoldAttribute : public KyrInstancesManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();
  /// The attribute identifier of the kind (the one GetId answers; static initialisers ask GetId).
  static const KyrOrxAttrId& _UAID;

  /// The instance `number`, with a copy of `localTransformation` when given.
  explicit KyrPatternManifoldAttribute(int number = 0,
                                       const KyrMathTransformation* localTransformation = nullptr);
  ~KyrPatternManifoldAttribute() override;

  /// Short "" 1, Short "" the number, Short "" 1 and the local transformation, or 0.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the version without testing it; the instances base's number stays as constructed.
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A new attribute of the same number and a copy of the local transformation.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// The linear part of the local transformation becomes local x manager's; the translation
  /// stays.
  void Move3D(KyrTransfoManager& manager) override;
  void GetColor(int& red, int& green, int& blue) override;
  /// As Clone: same number, copy of the local transformation.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  void Dump(KyrOrxOutput& out) const override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  KyrInstancesManifoldAttribute* GetAsInstancesManifoldAttribute() override { return this; }
  KyrPatternManifoldAttribute* GetAsPatternManifoldAttribute() { return this; }

  // ---- Carrying the instance group (each asks the carrier's pattern group carrier manager;
  // nothing without carrier).
  /// The manager's new reference groups that the pattern followers ask for, appended to
  /// `sonImages`, then its specific attribute, with DRep navigators over the live bodies of the
  /// cell-manifolds manager's input bodies.
  void ComputeSpecificTreatment(KyrCellManifoldGroup* group, KyrCellManifoldGroupCarrier* carrier,
                                KyrListPtrKyrCellManifoldGroup& sonImages) override;
  void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                               const KyrListPtrKyrCellManifoldGroup& sons,
                               KyrCellManifoldGroupCarrier* carrier,
                               KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) override;
  void GetSpecificNavigators(KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
                             KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;

  short GetPatternNumber() const { return static_cast<short>(patternNumber_); }
  /// The local transformation, null when the instance has none.
  const KyrMathTransformation* GetLocalTransfo() const { return local_.get(); }

 protected:
  /// Overwrites the local transformation with `transformation`, or creates it as a copy.
  void SetLocalTransfo(const KyrMathTransformation& transformation);

 private:
  int patternNumber_ = 0;
  std::unique_ptr<KyrMathTransformation> local_;
};
