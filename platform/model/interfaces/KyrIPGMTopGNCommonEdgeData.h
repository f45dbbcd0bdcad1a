#pragma once

#include "KyrIPGMTopGNCommonTopologyData.h"

class KyrDomain;
class KyrEdge;

/// The interface of the common-edge data of generic naming (identifier
/// "IID_KyrIPGMTopGNCommonEdgeData", over the common-topology data): also the edge's orientation
/// and the domain above it. Each operation forwards to the data record the interface object
/// presents.
class KyrIPGMTopGNCommonEdgeData : public KyrIPGMTopGNCommonTopologyData {
 public:
  /// The common topology when it is an edge, else null.
  virtual KyrEdge* GetCommonEdge() const = 0;
  /// +1 or -1.
  virtual short GetOrientation() const = 0;
  /// The domain above the edge; null when none.
  virtual KyrDomain* GetUpperDomain() const = 0;
};

/// A new common-edge data record presented by its interface object, which owns it (one
/// reference, the caller's): made by the interface-object builder the object model binds to
/// KyrIPGMNewTopoObjItfBldr (NewCommonEdgeData). Null when no builder is bound or nothing can
/// be made.
KyrIPGMTopGNCommonEdgeData* KyrIPGMCreateTopGNCommonEdgeData(KyrTopology* edge,
                                                             const KyrListPtrKyrTopology& bording,
                                                             const KyrRawCollint& indices,
                                                             short orientation, KyrDomain* domain);
