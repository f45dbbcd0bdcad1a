#pragma once

#include "KyrIOrxTopOperator.h"

/// The first family's interface of the propagation of edges (identifier
/// "IID_KyrIOrxTopPropagationEdge").
class KyrIOrxTopPropagationEdge : public KyrIOrxTopOperator {
 public:
  /// Fills `cells` with the propagated edges.
  virtual void GetResultListEdges(KyrListPtrKyrCell& cells) = 0;
};
