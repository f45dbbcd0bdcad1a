#pragma once

#include "KyrMathPlane.h"
#include "KyrVolatileDraftGroupManifoldAttribute.h"

class KyrBody;

/// The attribute of a thin wall drafted on both sides: a group of the wall's two side groups,
/// with the wall's mirror plane when it has one and its neutral surface body (not owned, not
/// streamed).
///
/// Record, after the volatile record inside the same header: Short "_TWDGStreamVersion" 1,
/// Short "" the mirror flag, and when it is set the plane (origin then normal, three Double ""
/// each).
class KyrThinWallDraftGroupManifoldAttribute : public KyrVolatileDraftGroupManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// Without mirror plane.
  KyrThinWallDraftGroupManifoldAttribute();
  /// With the mirror plane `mirror`.
  explicit KyrThinWallDraftGroupManifoldAttribute(const KyrMathPlane& mirror);
  KyrThinWallDraftGroupManifoldAttribute(const KyrThinWallDraftGroupManifoldAttribute& other);
  KyrThinWallDraftGroupManifoldAttribute& operator=(
      const KyrThinWallDraftGroupManifoldAttribute& other);
  ~KyrThinWallDraftGroupManifoldAttribute() override;

  /// A new attribute with the mirror plane when there is one (the neutral surface body is not
  /// copied; the manager is not consulted).
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// The mirror plane becomes its image by the manager's transformation.
  void Move3D(KyrTransfoManager& manager) override;
  /// False after a null report for a null factory; else whether `other` is of this kind (a
  /// mismatch message otherwise).
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  void Dump(KyrOrxOutput& out) const override;
  /// A new thin-wall navigator on `group` of `liveBody`, owned by the caller.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrThinWallDraftGroupManifoldAttribute* GetAsThinWallDraftGroupManifoldAttribute() override {
    return this;
  }
  /// Nothing.
  void ComputeSpecificTreatment(KyrCellManifoldGroup* group, KyrCellManifoldGroupCarrier* carrier,
                                KyrListPtrKyrCellManifoldGroup& sonImages) override;
  /// Appends one new list holding a copy of `sons`.
  void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                               const KyrListPtrKyrCellManifoldGroup& sons,
                               KyrCellManifoldGroupCarrier* carrier,
                               KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) override;
  /// Nothing; 0.
  long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                            const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
                            KyrCellManifoldGroupCarrier* carrier, KyrCellManifoldGroupLayer* layer,
                            KyrListPtrListPOfKyrCellManifold& organisedImages,
                            KyrListPtrOf<KyrListValShort>& organisedTypes) override;
  /// Nothing; 0x80004005.
  long ManageContextImages(const KyrListPtrKyrCellManifoldGroup& groups,
                           KyrCellManifoldGroupCarrier* carrier,
                           KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                           bool& typesUsable, bool& contextsUnchanged) override;

  /// The mirror flag; `plane`, when given, receives the mirror plane (a default plane without).
  short HasMirrorPlane(KyrMathPlane* plane) const;
  KyrBody* GetNeutralSurfaceBody() const { return neutralSurfaceBody_; }
  void SetNeutralSurfaceBody(KyrBody* body) { neutralSurfaceBody_ = body; }
  short GetThinWallStreamVersion() const { return thinWallVersion_; }

 protected:
  /// As Clone.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  void Write(KyrOrxStream& stream) const override;
  void Read(KyrOrxStream& stream) override;

 private:
  short thinWallVersion_ = 1;
  short hasMirrorPlane_ = 0;
  KyrMathPlane mirrorPlane_;
  KyrBody* neutralSurfaceBody_ = nullptr;
};
