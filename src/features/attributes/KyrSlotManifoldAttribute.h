#pragma once

#include "KyrExtrusionManifoldAttributeWithUtilities.h"

/// The extrusion attribute of a slot: a closed depression whose outline is two parallel sides
/// closed by two half-round ends (round slot, declarative type 7) or four plane sides
/// (rectangular slot, 8), blind (blind type 1) or through (2); with its width and length.
///
/// Record: the extrusion record, then (above version 1) a header block of kind 1 { short blind
/// type; short declarative type; double width; double length }, labels "". The reader opens the
/// block above version 1, reads the blind type from version 2, the declarative type at version 9
/// and from 10, the width at version 9 for a round slot and from 10, the length from 10.
class KyrSlotManifoldAttribute
    : public KyrExtrusionManifoldAttributeWithUtilities<KyrSlotManifoldAttribute> {
 public:
  KYR_DECLARE_POOL();

  static constexpr const char* kClassName = "KyrSlotManifoldAttribute";

  /// The cell-manifold and face forms of the extrusion attribute, with the extrusion utilities.
  using KyrExtrusionManifoldAttributeWithUtilities::KyrExtrusionManifoldAttributeWithUtilities;
  KyrSlotManifoldAttribute();
  ~KyrSlotManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// A new slot attribute over the images through `journal` of the one prototype's extrusion
  /// manifolds, the supports, the ends and the exits (own fields as constructed). Not exactly
  /// one prototype, a null journal or a null prototype throws the invalid-internal-data error.
  KyrSlotManifoldAttribute* CreateImageThroughJournal(KyrOrxJournalList* journal) const;
  void Dump(KyrOrxOutput& out) const override;
  KyrSlotManifoldAttribute* GetAsSlotManifoldAttribute() override { return this; }
  /// A new slot navigator of `group` of `liveBody` (KyrCellManifoldSlotNavigator); the caller
  /// owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;

  virtual void SetBlindType(short type) { blindType_ = type; }
  /// True for the blind type 1.
  virtual bool IsBlind() { return blindType_ == 1; }
  virtual void SetDeclarativeType(short type) { declarativeType_ = type; }
  /// 7 or 8 as stored, any other value 0.
  virtual void GetDeclarativeType(short& type) {
    type = (declarativeType_ == 7 || declarativeType_ == 8) ? declarativeType_ : short(0);
  }
  virtual void SetWidth(double width) { width_ = width; }
  virtual void SetLength(double length) { length_ = length; }
  virtual void GetWidth(double& width) { width = width_; }
  virtual void GetLength(double& length) { length = length_; }
  /// The length of the feature along its axis.
  virtual double GetDepth();

 private:
  short blindType_ = 0;
  short declarativeType_ = 0;
  double width_ = -1.0;
  double length_ = -1.0;
};
