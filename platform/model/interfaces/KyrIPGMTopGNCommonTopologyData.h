#pragma once

#include "KyrListTypes.h"
#include "KyrOrxVirtualItf.h"
#include "KyrRawColl.h"

class KyrTopology;

/// The interface of the common-topology data of generic naming (identifier
/// "IID_KyrIPGMTopGNCommonTopologyData", a root of no family): one cell common to several lists
/// of cells, the topologies it borders and, for each of them, the 1-based index of the input list
/// it comes from. Each operation forwards to the data record the interface object presents.
class KyrIPGMTopGNCommonTopologyData : public KyrOrxVirtualItf {
 public:
  /// The common cell.
  virtual KyrTopology* GetCommonTopology() const = 0;
  /// Empties `bording`, then appends the bording topologies.
  virtual void GetBordingTopologies(KyrListPtrKyrTopology& bording) const = 0;
  /// Empties `indices`, then appends the index of each bording topology's list.
  virtual void GetSubListIndices(KyrRawCollint& indices) const = 0;
};
