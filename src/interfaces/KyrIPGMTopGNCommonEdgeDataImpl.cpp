#include "KyrIPGMTopGNCommonEdgeDataImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMTopGNCommonEdgeDataImpl, KyrIPGMTopGNCommonEdgeData,
                    KyrTopGNCommonEdgeRecord,
                    KyrIPGMTopGNCommonTopologyDataImpl::KyrIPGMTopGNCommonTopologyData_MetaClass())

KyrEdge* KyrIPGMTopGNCommonEdgeDataImpl::GetCommonEdge() const {
  const KyrTopGNCommonEdgeRecord* record = Record();
  return record ? record->GetCommonEdge() : nullptr;
}

/// A detached object answers 0, neither orientation.
short KyrIPGMTopGNCommonEdgeDataImpl::GetOrientation() const {
  const KyrTopGNCommonEdgeRecord* record = Record();
  return record ? record->GetOrientation() : 0;
}

KyrDomain* KyrIPGMTopGNCommonEdgeDataImpl::GetUpperDomain() const {
  const KyrTopGNCommonEdgeRecord* record = Record();
  return record ? record->GetUpperDomain() : nullptr;
}
