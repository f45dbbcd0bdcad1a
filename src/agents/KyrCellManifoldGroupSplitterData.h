#pragma once

#include "KyrCellManifoldGroupCarrier.h"

class KyrIPGMTrimByThick;
class KyrTrimByThick;

/// A group carrier that records a trim-by-thickness operator for which groups might be split. It
/// is the exported shell of a splitter: its splitting operations answer with no effect or with
/// failure, and it carries groups exactly as the group carrier does. Registered as the agent
/// class "KyrCellManifoldGroupSplitterData" (parent the group carrier); its creation gives an
/// object with both pointers null.
class KyrCellManifoldGroupSplitterData : public KyrCellManifoldGroupCarrier {
 public:
  KYR_DECLARE_POOL();

  KyrCellManifoldGroupSplitterData();
  /// On the operator behind `trim` (the object its interface handles; null when the interface
  /// is null, detached or handles no trim-by-thickness operator), keeping the interface too.
  explicit KyrCellManifoldGroupSplitterData(KyrIPGMTrimByThick* trim);
  explicit KyrCellManifoldGroupSplitterData(KyrTrimByThick* trim);
  /// Clears both pointers; nothing is released.
  ~KyrCellManifoldGroupSplitterData() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// Null: the shell is not cloned.
  KyrDeclarativeManifoldAgent* Clone() override { return nullptr; }
  int GetPriority() override { return 0; }
  KyrCellManifoldGroupSplitter* GetAsCellManifoldGroupSplitter() override { return nullptr; }

  KyrIPGMTrimByThick* GetTrimByThickInterface() const { return trimInterface_; }
  KyrTrimByThick* GetTrimByThick() const { return trim_; }

  /// False: no match is computed.
  virtual bool CellManifoldMatch(const KyrListPtrKyrCellManifold& first,
                                 const KyrListPtrKyrCellManifold& second);
  /// 0: no candidate is chosen.
  virtual int FindBestCellManifoldMatch(const KyrListPtrKyrCellManifold& manifolds,
                                        const KyrListPtrListPOfKyrCellManifold& candidates);
  /// 0x80004005: no sorting.
  virtual long SortParentLeavesImagesByGroupAndByType(
      const KyrListPtrKyrCellManifold& images, KyrListPtrListPOfKyrCellManifold& subLists,
      KyrListPtrListPOfKyrCellManifold& first, KyrListPtrListPOfKyrCellManifold& second,
      KyrListPtrListPOfShort& firstTypes, KyrListPtrListPOfShort& secondTypes, int& count);

 protected:
  /// 0x80004005: the shell splits nothing.
  virtual long OrganizeImageByGroup(const KyrListPtrKyrCellManifold& images,
                                    const KyrListValShort* types,
                                    KyrListPtrListPOfKyrCellManifold& imagesByGroup,
                                    KyrListPtrListPOfShort& typesByGroup,
                                    KyrCellManifoldGroupLayer* layer);
  using KyrCellManifoldGroupCarrier::OrganizeImageByGroup;

 private:
  KyrIPGMTrimByThick* trimInterface_ = nullptr;
  KyrTrimByThick* trim_ = nullptr;
};
