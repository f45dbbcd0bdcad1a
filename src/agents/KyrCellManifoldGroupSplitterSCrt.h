#pragma once

#include "KyrCellManifoldGroupCarrier.h"

class KyrCellManifoldGroupSplitterSCrtUtilities;

/// The group carrier that splits the images of a carried group into several image groups, each
/// holding one connected set of images per type, where the ordinary carrier would make one group
/// of them all (a type met twice or more among the images). Where the images need no split, or
/// the split does not come out consistent, the group carrier's own organisation runs. The
/// cell-manifolds manager adds it before its mandatory agents when its rules call for it.
/// Registered as "KyrCellManifoldGroupSplitterSCrt" (parent the group carrier; its creation makes a
/// splitter of mode 0); priority 22.
class KyrCellManifoldGroupSplitterSCrt : public KyrCellManifoldGroupCarrier {
 public:
  KYR_DECLARE_POOL();

  /// A splitter keeping the contextual splitter `mode` (read by no operation).
  explicit KyrCellManifoldGroupSplitterSCrt(int mode = 0);
  ~KyrCellManifoldGroupSplitterSCrt() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// A new splitter with the same mode and no gathered data.
  KyrDeclarativeManifoldAgent* Clone() override;
  virtual KyrCellManifoldGroupSplitterSCrt* GetAsCellManifoldGroupSplitterSCrt() { return this; }
  int GetContextualSplitterMode() const { return mode_; }

  /// The split of the images, or the group carrier's organisation where no split applies.
  long OrganizeImageByGroup(const KyrListPtrKyrCellManifoldGroup& groups,
                            const KyrListPtrKyrCellManifold& images, const KyrListValShort* types,
                            const KyrListPtrKyrCellManifoldGroup& sons,
                            KyrListPtrListPOfKyrCellManifold& organisedImages,
                            KyrListPtrListPOfShort& organisedTypes,
                            KyrListPtrListPOfKyrCellManifoldGroup& organisedSons,
                            KyrCellManifoldGroupLayer* layer) override;
  /// The context images with their clashing types settled: 0.
  long ManageContextImages(KyrListPtrKyrCellManifoldGroup groups,
                           KyrListPtrKyrCellManifold& images, KyrListValShort& types,
                           bool& typesUsable, bool& contextsUnchanged, bool& contextLost) override;
  /// The algorithm and its gathered data.
  KyrCellManifoldGroupSplitterSCrtUtilities& GetAlgorithm() { return *algorithm_; }

 private:
  KyrCellManifoldGroupSplitterSCrtUtilities* algorithm_;
  unsigned char mode_;
};
