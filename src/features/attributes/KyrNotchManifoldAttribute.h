#pragma once

#include "KyrExtrusionManifoldAttributeWithUtilities.h"

/// The extrusion attribute of a notch: a straight cut open on one side, between two parallel
/// plane walls, closed at its end by a cylindrical wall or a fillet. It keeps the notch type
/// (0 unknown, 1 "non debouchant", 2 "debouchant") and the end-wall type (2 is the one whose
/// width and length can be measured), and its depth, length and width once measured.
///
/// Record: the extrusion record (without dress-ups), then a header block of kind 1 { short notch
/// type (read from version 5); short end-wall type (read from version 13) }, labels "". The
/// reader opens the block only above version 4; the writer writes it from version 5 on so that
/// an attribute read from an older record reads back in step.
class KyrNotchManifoldAttribute
    : public KyrExtrusionManifoldAttributeWithUtilities<KyrNotchManifoldAttribute> {
 public:
  KYR_DECLARE_POOL();

  static constexpr const char* kClassName = "KyrNotchManifoldAttribute";

  /// The cell-manifold and face forms of the extrusion attribute, with the extrusion utilities.
  using KyrExtrusionManifoldAttributeWithUtilities::KyrExtrusionManifoldAttributeWithUtilities;
  KyrNotchManifoldAttribute();
  ~KyrNotchManifoldAttribute() override;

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
  /// A new notch attribute over the images through `journal` of the one prototype's extrusion
  /// manifolds, the supports, the ends and the exits (types 0, nothing measured). Not exactly one
  /// prototype, a null journal or a null prototype throws the invalid-internal-data error.
  KyrNotchManifoldAttribute* CreateImageThroughJournal(KyrOrxJournalList* journal) const;
  /// The extrusion dump, then the type, the depth, the length and the width.
  void Dump(KyrOrxOutput& out) const override;
  KyrNotchManifoldAttribute* GetAsNotchManifoldAttribute() override { return this; }
  /// A new KyrCellManifoldNotchNavigator on `group` of `liveBody` (the topological data unused);
  /// the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;

  int GetType() const { return type_; }
  void SetType(const int& type) { type_ = type; }
  int GetEndWallType() const { return endWallType_; }
  void SetEndWallType(int type) { endWallType_ = type; }
  /// The depth, measured on the first call.
  double GetDepth();
  /// The length and the width, measured together on the first call of either.
  double GetLength();
  double GetWidth();
  /// Measures the width and the length unless they are measured.
  void ComputeWidthLength();

 private:
  void ComputeWidthLength_v1();

  int type_ = 0;
  int endWallType_ = 0;
  double length_ = -1.0;
  double width_ = -1.0;
  double depth_ = -1.0;
  bool widthLengthComputed_ = false;
  bool depthComputed_ = false;
};
