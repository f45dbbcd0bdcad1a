#pragma once

// Small readings that several agents share (the cell-manifold creator, its connexity grouping,
// the cell-manifold merger, the journal of the declarative manifold agent and the carriers): the
// level of a configuration and the dimension of a domain or of a cell.

#include <climits>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace KyrAgentsShared {

/// The level of `name` in `configuration`; without configuration the newest behaviour holds.
inline int LevelOf(KyrSoftwareConfiguration* configuration, const char* name) {
  return configuration != nullptr ? configuration->GetOrxLevel(name) : INT_MAX;
}

/// The dimension of `domain`, -1 when it has no model domain.
inline int DimensionOfDomain(KyrDomain* domain) {
  KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  return vq != nullptr ? vq->GetDimension() : -1;
}

/// The dimension of `cell`, -1 when it has no model cell.
inline int DimensionOfCell(KyrCell* cell) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return vq != nullptr ? vq->GetDimension() : -1;
}

}  // namespace KyrAgentsShared
