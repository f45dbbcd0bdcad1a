#pragma once

#include "KyrExtrusionLikeNavigator.h"
#include "KyrFeatureNavigatorKind.h"

class KyrOrxOutput;
class KyrSlotManifoldAttribute;

/// The navigator of a slot: the extrusion questions through its data, the slot questions
/// through the group's slot attribute (null when the group's extrusion attribute is not a slot
/// attribute; the slot questions then answer 0x80004005). Extrusion type 2.
class KyrCellManifoldSlotNavigator
    : public KyrExtrusionLikeNavigator<KyrCellManifoldSlotNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldSlotNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldSlotNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldSlotNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  KyrCellManifoldSlotNavigator(const KyrCellManifoldSlotNavigator& other);
  KyrCellManifoldSlotNavigator& operator=(const KyrCellManifoldSlotNavigator& other);
  ~KyrCellManifoldSlotNavigator() override;

  /// The base dump, then "KyrCellManifoldSlotNavigator:" and the declarative type's line.
  void Dump(KyrOrxOutput& out) const override;
  /// The slot attribute's declarative type: 0 for 7 or 8, 0x80004005 for any other value
  /// (written all the same) or without slot attribute.
  long GetDeclarativeType(int& type) override;
  /// Always 2 (the slot removes material).
  long GetExtrusionType(int& type) override;
  long GetDepth(double& depth) override;
  /// 1 when the slot attribute's blind type is 1, else 0.
  long IsBlind(unsigned char& blind) override;
  /// -1.0 written first; the slot attribute's width.
  long GetSlotWidth(double& width) override;
  /// -1.0 written first; the slot attribute's length.
  long GetSlotLength(double& length) override;
  KyrCellManifoldSlotNavigatorInterface* GetAsSlotNavigator() override { return this; }

  KyrSlotManifoldAttribute* GetSlotManifoldAttribute() const { return slot_; }

 protected:
  /// Takes the slot attribute again from the data (a missing data is reported).
  void Init() override;

 private:
  KyrSlotManifoldAttribute* slot_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldSlotNavigator* KyrCreateCellManifoldSlotNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group);
