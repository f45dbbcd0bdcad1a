#pragma once

#include "KyrInstancesReferenceManifoldAttribute.h"

class KyrCellManifold;
class KyrOrxJournalList;

/// The attribute of a reference group of a pattern: the reference cell manifold that the
/// instance groups repeat (also the attribute's only link) and a debug tag.
class KyrPatternReferenceManifoldAttribute : public KyrInstancesReferenceManifoldAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// A new debug tag, then the reference `manifold` (may be null).
  explicit KyrPatternReferenceManifoldAttribute(KyrCellManifold* manifold);
  KyrPatternReferenceManifoldAttribute();
  ~KyrPatternReferenceManifoldAttribute() override;

  /// The links (the reference cell manifold) as a count and tags, then Short "" 1.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the links, then the version without testing it; exactly one distinct cell manifold
  /// becomes the reference, anything else leaves none.
  void UnStream(KyrOrxStream& stream) override;
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A new attribute on the manager's clone of the reference cell manifold.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing moves with the group: the reference is a cell manifold.
  void Move3D(KyrTransfoManager&) override {}
  void GetColor(int& red, int& green, int& blue) override;
  /// Without the manager's group carrier, an attribute without cell manifold; otherwise the
  /// pattern group carrier manager gives the new reference cell manifold.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  void Dump(KyrOrxOutput& out) const override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// The reference cell manifold, named "PatternRefAttributeLink 1", of kind 2.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const override;
  KyrInstancesReferenceManifoldAttribute* GetAsInstancesReferenceManifoldAttribute() override {
    return this;
  }
  KyrPatternReferenceManifoldAttribute* GetAsPatternReferenceManifoldAttribute() { return this; }
  /// A new attribute on the same reference cell manifold.
  KyrManifoldAttribute* CloneWithSameLinks(KyrCloneManager& manager);

  // ---- Carrying the reference group (each asks the carrier's pattern group carrier manager;
  // nothing without carrier).
  /// The manager's organisation of the image cell manifolds into `organisedImages` (no type
  /// lists: the carrier completes them); 0.
  long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                            const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
                            KyrCellManifoldGroupCarrier* carrier, KyrCellManifoldGroupLayer* layer,
                            KyrListPtrListPOfKyrCellManifold& organisedImages,
                            KyrListPtrOf<KyrListValShort>& organisedTypes) override;
  /// The manager's status; 0x80004005 without carrier.
  long ComputeNotUpToDateCMs(KyrCellManifoldGroup* group, KyrCellManifoldGroup* image,
                             KyrCellManifoldGroupCarrier* carrier) override;
  void GetSpecificNavigators(KyrLiveBody* liveBody, KyrCellManifoldGroupCarrier* carrier,
                             KyrListPtrKyrCellManifoldGroupNavigator& navigators) override;

  KyrCellManifold* GetReferenceCellManifold() const { return reference_; }
  int GetDebugTag() const { return debugTag_; }
  /// Follows the reference through `journal`: the single face manifold among its last images
  /// becomes the reference; none or several leave it unchanged.
  void UpdateReference(KyrOrxJournalList* journal);
  /// Writes the graph node of the attribute (nothing without cell manifold).
  void DiGraphDump(KyrOrxOutput& out) const;

 protected:
  /// Replaces the reference (and its link) by `manifold`.
  void SetReferenceCellManifold(KyrCellManifold* manifold);

 private:
  void Init();

  KyrCellManifold* reference_ = nullptr;
  int debugTag_ = 0;
};
