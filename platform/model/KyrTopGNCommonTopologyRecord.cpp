#include "KyrTopGNCommonTopologyRecord.h"

#include "KyrObjectModel.h"

KyrTopGNCommonTopologyRecord::KyrTopGNCommonTopologyRecord(KyrTopology* common,
                                                           const KyrListPtrKyrTopology& bording,
                                                           const KyrRawCollint& indices)
    : common_(common), bording_(bording) {
  for (int i = 1; i <= indices.Size(); ++i) indices_.Append(indices[i]);
}

KyrTopGNCommonTopologyRecord::~KyrTopGNCommonTopologyRecord() = default;

const KyrOrxVirtualMetaClass* KyrTopGNCommonTopologyRecord::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopGNCommonTopologyData",
      KyrOrxVirtualMetaClass::OrxVirtual());  // kept until the process ends
  return meta;
}

void KyrTopGNCommonTopologyRecord::GetBordingTopologies(KyrListPtrKyrTopology& bording) const {
  bording.RemoveAll();
  bording.Append(bording_);
}

void KyrTopGNCommonTopologyRecord::GetSubListIndices(KyrRawCollint& indices) const {
  indices.RemoveAll();
  for (int i = 1; i <= indices_.Size(); ++i) indices.Append(indices_[i]);
}
