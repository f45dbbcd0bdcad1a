/*
 * Stores what is known of a shared cell in two parallel lists matched by position: with indices 1,
 * 1, 2, the third bording topology comes from the second input list. The constructor copies both
 * lists in and the getters copy them out, so changing a returned list leaves the record as it was.
 */
#include "KyrIPGMTopGNCommonEdgeData.h"

#include <new>

#include "KyrEdge.h"
#include "KyrTopology.h"

KyrIPGMTopGNCommonTopologyData::KyrIPGMTopGNCommonTopologyData(KyrTopology* common,
                                                               const KyrListPtrKyrTopology& bording,
                                                               const KyrRawCollint& indices)
    : common_(common), bording_(bording) {
  // Positions run from 1 to Size() inclusive; copying in order keeps each index in step with its
  // topology.
  for (int i = 1; i <= indices.Size(); ++i) indices_.Append(indices[i]);
}

KyrIPGMTopGNCommonTopologyData::~KyrIPGMTopGNCommonTopologyData() = default;

void KyrIPGMTopGNCommonTopologyData::GetBordingTopologies(KyrListPtrKyrTopology& bording) const {
  bording.RemoveAll();
  bording.Append(bording_);
}

void KyrIPGMTopGNCommonTopologyData::GetSubListIndices(KyrRawCollint& indices) const {
  indices.RemoveAll();
  for (int i = 1; i <= indices_.Size(); ++i) indices.Append(indices_[i]);
}

KyrIPGMTopGNCommonEdgeData::KyrIPGMTopGNCommonEdgeData(KyrTopology* edge,
                                                       const KyrListPtrKyrTopology& bording,
                                                       const KyrRawCollint& indices,
                                                       short orientation, KyrDomain* domain)
    : KyrIPGMTopGNCommonTopologyData(edge, bording, indices),
      orientation_(orientation),
      domain_(domain) {}

KyrIPGMTopGNCommonEdgeData::~KyrIPGMTopGNCommonEdgeData() {
  bording_.RemoveAll();
  indices_.RemoveAll();
  orientation_ = 2;
  domain_ = nullptr;
}

KyrEdge* KyrIPGMTopGNCommonEdgeData::GetCommonEdge() const {
  // The cast is checked at run time and needs the full class definitions included above; a null
  // common topology also gives null.
  return dynamic_cast<KyrEdge*>(common_);
}

KyrIPGMTopGNCommonEdgeData* KyrIPGMCreateTopGNCommonEdgeData(KyrTopology* edge,
                                                             const KyrListPtrKyrTopology& bording,
                                                             const KyrRawCollint& indices,
                                                             short orientation, KyrDomain* domain) {
  // With nothrow, a failed allocation of the record gives null instead of an exception, so callers
  // must test the result.
  return new (std::nothrow) KyrIPGMTopGNCommonEdgeData(edge, bording, indices, orientation, domain);
}
