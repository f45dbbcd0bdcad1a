#pragma once

#include "KyrTopGNCommonTopologyRecord.h"

class KyrDomain;
class KyrEdge;

/// The common-edge data record of generic naming: a common-topology record on an edge, with the
/// edge's orientation (+1 or -1) and the domain above it (null when none). Callers hold it
/// through its interface object (KyrIPGMTopGNCommonEdgeData), which owns it.
class KyrTopGNCommonEdgeRecord : public KyrTopGNCommonTopologyRecord {
 public:
  KyrTopGNCommonEdgeRecord(KyrTopology* edge, const KyrListPtrKyrTopology& bording,
                           const KyrRawCollint& indices, short orientation, KyrDomain* domain);
  /// Empties both lists; the orientation becomes 2 and the domain null.
  ~KyrTopGNCommonEdgeRecord() override;

  /// The record's meta-class "KyrTopGNCommonEdgeData" over the common-topology record's, made on
  /// first use and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override { return StaticMetaClass(); }

  /// The common topology when it is an edge, else null.
  KyrEdge* GetCommonEdge() const;
  short GetOrientation() const { return orientation_; }
  KyrDomain* GetUpperDomain() const { return domain_; }

 private:
  short orientation_ = 2;
  KyrDomain* domain_ = nullptr;
};
