#pragma once

#include "KyrIPGMTopGNCommonEdgeData.h"
#include "KyrIPGMTopGNCommonTopologyDataImpl.h"
#include "KyrTopGNCommonEdgeRecord.h"

/// The interface object of KyrIPGMTopGNCommonEdgeData over the common-edge data record of generic
/// naming: the operations of the common-topology data, then its three own, each forwarding to the
/// record's accessor.
class KyrIPGMTopGNCommonEdgeDataImpl final
    : public KyrIPGMTopGNCommonTopologyDataItfImpl<KyrIPGMTopGNCommonEdgeData,
                                                   KyrTopGNCommonEdgeRecord> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopGNCommonEdgeDataImpl, KyrIPGMTopGNCommonEdgeData,
                       KyrTopGNCommonEdgeRecord)

 public:
  KyrEdge* GetCommonEdge() const override;
  short GetOrientation() const override;
  KyrDomain* GetUpperDomain() const override;
};
