#pragma once

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrDomain;
class KyrEdge;
class KyrTopology;

/// What generic naming answers about one cell common to several lists of cells: the common
/// cell, the topologies it borders and, for each of them, the 1-based index of the input list
/// it comes from. The record keeps pointers only; it owns its two lists, not what they point to.
/// It is reference-counted: it starts with one reference, held by whoever made it.
class KyrIPGMTopGNCommonTopologyData : public KyrBaseUnknown {
 public:
  /// A record on `common` with copies of `bording` and `indices`.
  KyrIPGMTopGNCommonTopologyData(KyrTopology* common, const KyrListPtrKyrTopology& bording,
                                 const KyrRawCollint& indices);
  ~KyrIPGMTopGNCommonTopologyData() override;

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

/// The record of an edge common to several lists of faces: also its orientation (+1 or -1) and
/// the domain above it (null when none).
class KyrIPGMTopGNCommonEdgeData : public KyrIPGMTopGNCommonTopologyData {
 public:
  KyrIPGMTopGNCommonEdgeData(KyrTopology* edge, const KyrListPtrKyrTopology& bording,
                             const KyrRawCollint& indices, short orientation, KyrDomain* domain);
  /// Empties both lists; the orientation becomes 2 and the domain null.
  ~KyrIPGMTopGNCommonEdgeData() override;

  /// The common topology when it is an edge, else null.
  KyrEdge* GetCommonEdge() const;
  short GetOrientation() const { return orientation_; }
  KyrDomain* GetUpperDomain() const { return domain_; }

 private:
  short orientation_ = 2;
  KyrDomain* domain_ = nullptr;
};

/// A new common-edge record (one reference, the caller's); null when it cannot be made.
KyrIPGMTopGNCommonEdgeData* KyrIPGMCreateTopGNCommonEdgeData(KyrTopology* edge,
                                                             const KyrListPtrKyrTopology& bording,
                                                             const KyrRawCollint& indices,
                                                             short orientation, KyrDomain* domain);
