#pragma once

#include "KyrExtrusionManifoldAttribute.h"

class KyrCylindricalExtrusionUtilities;
class KyrExtrusionUtilities;
class KyrMathLine;

/// The extrusion attribute of a pad (an added prism) or a pocket (a removed prism): its older
/// (legacy) classification, its pad-pocket type, and its constant-draft flag with the draft angle
/// (also the angle of a local extrusion).
///
/// Legacy types: 0 Unknown, 1 Pad, 2 Blind Pocket, 3 Through Pocket, 4 Blind Open Pocket,
/// 5 Through Open Pocket. Pad-pocket types: 1 Pad, 2 Pocket, 8 LocalPad, 9 LocalPocket,
/// 10 PadWithInnerFillets, 11 PocketWithInnerFillets (any other value is unknown).
///
/// Record: the extrusion record, then, when the stream version is above 0, a header block of
/// kind 1 { short legacy type; short pad-pocket type when the version is above 11; boolean
/// constant drafted and double angle (read from version 14 on) }, every label "".
class KyrPadPocketManifoldAttribute : public KyrExtrusionManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  /// The angle of a feature without draft.
  static constexpr double kNoAngle = -999.0;

  KyrPadPocketManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                const KyrMathVector& direction,
                                const KyrListPtrKyrCellManifold& extrusions,
                                const KyrListPtrKyrCellManifold& supports,
                                const KyrListPtrKyrCellManifold& ends,
                                const KyrListPtrKyrCellManifold& exits);
  KyrPadPocketManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                const KyrMathVector& direction, const KyrListPtrKyrFace& extrusions,
                                const KyrListPtrKyrFace& supports, const KyrListPtrKyrFace& ends,
                                const KyrListPtrKyrFace& exits);
  /// The prototype form, which also stores the pad-pocket type.
  KyrPadPocketManifoldAttribute(
      KyrSoftwareConfiguration* configuration, int padPocketType, const KyrMathVector& direction,
      const KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
      const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
      const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits);
  KyrPadPocketManifoldAttribute();
  ~KyrPadPocketManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// The attribute of the image group: the images through the manager's cell-manifold journal.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// A new pad-pocket attribute of the images through `journal` of the prototypes and lists,
  /// with this attribute's pad-pocket type (legacy type 0, no draft).
  KyrPadPocketManifoldAttribute* CreateImageThroughJournal(KyrOrxJournalList* journal) const;
  void Dump(KyrOrxOutput& out) const override;
  /// The extrusion equivalence, then the types, the blind and open-wall answers, the draft (both
  /// records of version 14) and the cylindrical pad.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  KyrPadPocketManifoldAttribute* GetAsPadPocketManifoldAttribute() override { return this; }
  /// A new KyrCellManifoldPadPocketNavigator on `group` of `liveBody` (the topological data
  /// unused); the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;

  void SetType(const int& type) { legacyType_ = type; }
  void SetConstantDrafted(bool drafted) { constantDrafted_ = drafted; }
  void SetAngleForLocalExtrusion(double angle) { angle_ = angle; }
  void SetDraftAngle(double angle) { angle_ = angle; }
  int GetType() const { return legacyType_; }
  int GetPadPocketType() const { return padPocketType_; }
  /// True when the feature has no exit face.
  bool IsBlind() const;
  /// True for the legacy types 4 and 5.
  bool HasOpenWall() const { return legacyType_ == 4 || legacyType_ == 5; }
  bool IsConstantDrafted() const { return constantDrafted_; }
  double GetAngleForLocalExtrusion() const { return angle_; }
  double GetDraftAngle() const { return angle_; }
  /// True for the pad-pocket types 8 and 9.
  bool IsLocalExtrusion() const { return padPocketType_ == 8 || padPocketType_ == 9; }
  /// True for the pad-pocket types 10 and 11.
  bool HasInnerFillets() const { return padPocketType_ == 10 || padPocketType_ == 11; }

  // Measures of the feature's geometry.
  double GetDepth();
  double GetCylindricalPadDepth();
  double GetCylindricalPadMinDiameter();
  double GetCylindricalPadMaxDiameter();
  void GetCylindricalPadAxis(KyrMathLine& axis, bool& ambiguous);
  /// Whether the pad's extrusion manifolds are coaxial cylinders (legacy type 1 only).
  bool IsCylindricalPad();

 private:
  /// The pad-pocket type compared: below version 12, the one the legacy type gives.
  int ComparedPadPocketType() const;
  /// Makes both measuring companions (every constructor).
  void MakeUtilities();

  KyrCylindricalExtrusionUtilities* cylindricalUtilities_ = nullptr;
  KyrExtrusionUtilities* extrusionUtilities_ = nullptr;

  int legacyType_ = 0;
  int padPocketType_ = 0;
  bool constantDrafted_ = false;
  double angle_ = kNoAngle;
};
