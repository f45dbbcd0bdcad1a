#include "KyrTopGNCommonEdgeRecord.h"

#include "KyrEdge.h"
#include "KyrObjectModel.h"
#include "KyrTopology.h"

KyrTopGNCommonEdgeRecord::KyrTopGNCommonEdgeRecord(KyrTopology* edge,
                                                   const KyrListPtrKyrTopology& bording,
                                                   const KyrRawCollint& indices, short orientation,
                                                   KyrDomain* domain)
    : KyrTopGNCommonTopologyRecord(edge, bording, indices),
      orientation_(orientation),
      domain_(domain) {}

KyrTopGNCommonEdgeRecord::~KyrTopGNCommonEdgeRecord() {
  bording_.RemoveAll();
  indices_.RemoveAll();
  orientation_ = 2;
  domain_ = nullptr;
}

const KyrOrxVirtualMetaClass* KyrTopGNCommonEdgeRecord::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopGNCommonEdgeData",
      KyrTopGNCommonTopologyRecord::StaticMetaClass());  // kept until the process ends
  return meta;
}

KyrEdge* KyrTopGNCommonEdgeRecord::GetCommonEdge() const { return dynamic_cast<KyrEdge*>(common_); }
