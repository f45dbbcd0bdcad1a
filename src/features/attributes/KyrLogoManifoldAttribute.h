#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrManifoldAttribute.h"

class KyrCell;
class KyrSoftwareConfiguration;

/// The attribute of a logo group: the logo's cell manifolds, those of its support, the software
/// configuration it was made with (a reference of its own, so that a clone given the clone
/// manager's outlives the manager; null when made empty or read), and the logo's size
/// and height, computed once on demand (both 0 until then) and never written.
///
/// Record, in a stream header of version 1: Short "Stream version"; Long "" the count of logo
/// manifolds and ULong "" the tag of each (0 for null); the same for the support manifolds. Both
/// lists are written whatever the version; a reader reads them from version 2 on only, keeping
/// the tags that are cell manifolds. Size and height are known from version 2 on.
class KyrLogoManifoldAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  /// A logo of `logo` on `supports`, of stream version 2.
  KyrLogoManifoldAttribute(KyrSoftwareConfiguration* configuration,
                           const KyrListPtrKyrCellManifold& logo,
                           const KyrListPtrKyrCellManifold& supports);
  /// An empty logo of stream version 2, without configuration.
  KyrLogoManifoldAttribute();
  /// Copies every field (version, lists, configuration, size, height).
  KyrLogoManifoldAttribute(const KyrLogoManifoldAttribute& other);
  KyrLogoManifoldAttribute& operator=(const KyrLogoManifoldAttribute& other);
  ~KyrLogoManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  /// A version below 0 or above 2 is reported (null report) and kept.
  void UnStream(KyrOrxStream& stream) override;
  /// Null: a logo made without parent context has no attribute.
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// Below the level LogoRecognition_SelectSupportFromSkin of the attribute's configuration (the
  /// manager's without one), an empty logo; from it on, a logo of version 2 with the
  /// configuration and the images of both lists through `manager`.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing: the logo's cell manifolds move with their body, and size and height keep.
  void Move3D(KyrTransfoManager&) override {}
  /// 14, 13, 10.
  void GetColor(int& red, int& green, int& blue) override;
  bool AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier* carrier) override;
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump, then the logo manifolds and at most 10 support manifolds with their faces.
  void Dump(KyrOrxOutput& out) const override;
  /// Another logo with as many support manifolds (any logo below the support level); messages
  /// on the standard output for a mismatch.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A new logo navigator on `group` of `liveBody`; the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrLogoManifoldAttribute* GetAsLogoManifoldAttribute() override { return this; }
  virtual bool CompareFaceLists(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second);
  virtual short GetStreamVersion() const { return streamVersion_; }
  virtual void SetStreamVersion(short version) { streamVersion_ = version; }

  /// Whether the record knows size and height: a stream version above 1.
  bool SupportsSizeAndHeight() const { return streamVersion_ > 1; }
  /// The size and the height of the logo on `liveBody`, computed on the first request that
  /// finds both 0.
  double GetSize(KyrLiveBody* liveBody);
  double GetHeight(KyrLiveBody* liveBody);
  void GetLogoManifolds(KyrListPtrKyrCellManifold& manifolds) const { manifolds = logo_; }
  void GetSupportManifolds(KyrListPtrKyrCellManifold& manifolds) const { manifolds = supports_; }

 protected:
  void ComputeSizeAndHeight(KyrLiveBody* liveBody);

 private:
  short CompareCells(KyrCell* first, KyrCell* second);

  short streamVersion_ = 2;
  KyrListPtrKyrCellManifold logo_;
  KyrListPtrKyrCellManifold supports_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  double size_ = 0.0;
  double height_ = 0.0;
};
