#pragma once

#include "KyrIPGMTopGNCommonTopologyData.h"
#include "KyrOrxItfImpl.h"
#include "KyrTopGNCommonTopologyRecord.h"

/// The forwarding bodies of the common-topology data interface, written once for the interface
/// objects over a generic-naming record (`Internal`, a KyrTopGNCommonTopologyRecord) that present
/// that interface or one derived from it (`Itf`). The accessors are const: reading the handled
/// record (and the null report of a detached object) changes nothing the interface shows.
template <class Itf, class Internal>
class KyrIPGMTopGNCommonTopologyDataItfImpl : public KyrOrxItfImpl<Itf, Internal> {
  using Base = KyrOrxItfImpl<Itf, Internal>;

 public:
  KyrTopology* GetCommonTopology() const override {
    const Internal* record = Record();
    return record ? record->GetCommonTopology() : nullptr;
  }
  void GetBordingTopologies(KyrListPtrKyrTopology& bording) const override {
    if (const Internal* record = Record()) record->GetBordingTopologies(bording);
  }
  void GetSubListIndices(KyrRawCollint& indices) const override {
    if (const Internal* record = Record()) record->GetSubListIndices(indices);
  }

 protected:
  using ItfImplBase = KyrIPGMTopGNCommonTopologyDataItfImpl;
  using Base::Base;

  /// The handled record; null after a null report when the object is detached.
  const Internal* Record() const {
    return const_cast<KyrIPGMTopGNCommonTopologyDataItfImpl*>(this)->Handled();
  }
};

/// The interface object of KyrIPGMTopGNCommonTopologyData over the common-topology data record of
/// generic naming: its three operations forward to the record's accessors.
class KyrIPGMTopGNCommonTopologyDataImpl final
    : public KyrIPGMTopGNCommonTopologyDataItfImpl<KyrIPGMTopGNCommonTopologyData,
                                                   KyrTopGNCommonTopologyRecord> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMTopGNCommonTopologyDataImpl, KyrIPGMTopGNCommonTopologyData,
                       KyrTopGNCommonTopologyRecord)
};
