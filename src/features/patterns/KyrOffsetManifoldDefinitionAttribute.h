#pragma once

#include <memory>

#include "KyrInstancesManifoldDefinitionAttribute.h"
#include "KyrListTypes.h"

class KyrDRepReferenceManager;

/// The attribute of an offset group: the number of skins (also its number of instances), two
/// optional lists of shorts given by its creator (kept and copied, not read here), the optional
/// data of deactivated skins and of reference cell manifolds (lists of attributes it owns with
/// their attributes), an optional reference manager it owns, and a context type. A copy owns
/// copies of all of them.
class KyrOffsetManifoldSpecificationAttribute : public KyrInstancesManifoldSpecificationAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// The offset of `numberOfSkins` skins (0 by default), without the two value lists.
  explicit KyrOffsetManifoldSpecificationAttribute(int numberOfSkins = 0);
  /// The same with copies of the two value lists.
  KyrOffsetManifoldSpecificationAttribute(int numberOfSkins, const KyrListValShort& first,
                                          const KyrListValShort& second);
  KyrOffsetManifoldSpecificationAttribute(const KyrOffsetManifoldSpecificationAttribute& other);
  KyrOffsetManifoldSpecificationAttribute& operator=(
      const KyrOffsetManifoldSpecificationAttribute& other);
  /// Releases the attributes of both data lists and deletes the reference manager.
  ~KyrOffsetManifoldSpecificationAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing: the offset group holds no geometry of its own.
  void Move3D(KyrTransfoManager&) override {}
  /// 0, 0, 7.
  void GetColor(int& red, int& green, int& blue) override;
  long GenerateParameters(KyrTopData* topData, KyrCellManifoldGroup* group,
                          KyrListPtrKyrManifoldParameter& parameters) override;
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump only.
  void Dump(KyrOrxOutput& out) const override;
  /// Whether `other` is an offset specification of the same number of skins; the reason of a
  /// mismatch is traced.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  /// A new offset navigator on `group`.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  /// Every link, named "AttributeLink <position>", of kind 2.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const override;
  KyrInstancesManifoldSpecificationAttribute* GetAsInstancesManifoldSpecificationAttribute()
      override {
    return this;
  }
  KyrOffsetManifoldSpecificationAttribute* GetAsOffsetManifoldSpecificationAttribute() override {
    return this;
  }

  // ---- Carrying the offset group (each asks the carrier's offset group carrier manager;
  // nothing without carrier).
  void OrganizeSonImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                               const KyrListPtrKyrCellManifoldGroup& sons,
                               KyrCellManifoldGroupCarrier* carrier,
                               KyrListPtrListPOfKyrCellManifoldGroup& organisedSons) override;
  void GetSpecificNavigators(KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
                             KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;

  int GetNumberOfSkins() const { return numberOfSkins_; }
  /// The value lists, null when absent.
  const KyrListValShort* GetFirstValueList() const { return first_.get(); }
  const KyrListValShort* GetSecondValueList() const { return second_.get(); }
  /// The data lists (null when absent); the attribute keeps them.
  const KyrListPtrKyrManifoldAttribute* GetDesactivatedSkinsData() const {
    return desactivated_.get();
  }
  const KyrListPtrKyrManifoldAttribute* GetRefCMData() const { return references_.get(); }
  /// Takes over `data` and its attributes (the former list and attributes are released).
  void SetDesactivatedSkinsData(KyrListPtrKyrManifoldAttribute* data);
  void SetRefCMData(KyrListPtrKyrManifoldAttribute* data);
  KyrDRepReferenceManager* GetReferenceManager() const { return manager_.get(); }
  /// Takes over `manager`.
  void SetReferenceManager(KyrDRepReferenceManager* manager);
  int GetContextType() const { return contextType_; }
  void SetContextType(int type) { contextType_ = type; }

  // The reference offset: links of the attribute to the reference live body.
  /// Links every domain of the live body's body, every cell manifold and every declarative
  /// manifold of the live body; nothing without live body or body.
  void SetReferenceOffset(KyrLiveBody* liveBody);
  /// Removes every link.
  void RemoveReferenceOffset();
  /// Empties `references`; when every linked domain has one dimension d, appends the linked cell
  /// manifolds of dimension d and answers 0; otherwise (no linked domain, or domains of several
  /// dimensions) 0x80004005.
  long GetReferenceCellManifolds(KyrListPtrKyrCellManifold& references);
  /// The linked objects, in the order they were linked.
  const KyrListPtrKyrIOrxObject& GetLinks() const { return links_; }
  KyrLiveBody* CreateReferenceLiveBody();

 private:
  using AttributeList = KyrListPtrKyrManifoldAttribute;
  struct ReleaseAttributes {
    void operator()(AttributeList* list) const;
  };
  using OwnedAttributes = std::unique_ptr<AttributeList, ReleaseAttributes>;
  static OwnedAttributes CopyOf(const AttributeList* list);
  KyrGeoFactory* LinkedFactory() const;

  int numberOfSkins_ = 0;
  std::unique_ptr<KyrListValShort> first_;
  std::unique_ptr<KyrListValShort> second_;
  OwnedAttributes desactivated_;
  OwnedAttributes references_;
  std::unique_ptr<KyrDRepReferenceManager> manager_;
  int contextType_ = 0;
  KyrListPtrKyrIOrxObject links_;
};
