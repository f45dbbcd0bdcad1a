#pragma once

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrOrxVirtualMetaClass;
class KyrTopology;

/// The common-topology data record of generic naming: the common cell, the topologies it
/// borders and, for each of them, the 1-based index of the input list it comes from. The record
/// keeps pointers only; it owns its two lists, not what they point to. Callers hold it through
/// its interface object (KyrIPGMTopGNCommonTopologyData), which owns it.
class KyrTopGNCommonTopologyRecord : public KyrBaseUnknown {
 public:
  /// A record on `common` with copies of `bording` and `indices`.
  KyrTopGNCommonTopologyRecord(KyrTopology* common, const KyrListPtrKyrTopology& bording,
                               const KyrRawCollint& indices);
  ~KyrTopGNCommonTopologyRecord() override;

  /// The record's meta-class "KyrTopGNCommonTopologyData" over KyrOrxVirtual, made on first use
  /// and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const { return StaticMetaClass(); }

  KyrTopology* GetCommonTopology() const { return common_; }
  /// Empties `bording`, then appends the bording topologies.
  void GetBordingTopologies(KyrListPtrKyrTopology& bording) const;
  /// Empties `indices`, then appends the index of each bording topology's list.
  void GetSubListIndices(KyrRawCollint& indices) const;

 protected:
  KyrTopology* common_ = nullptr;
  KyrListPtrKyrTopology bording_;
  KyrRawCollint indices_;
};
