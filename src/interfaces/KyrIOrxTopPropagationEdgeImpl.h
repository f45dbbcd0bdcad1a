#pragma once

#include "KyrIOrxTopPropagationEdge.h"
#include "KyrOperatorItfImpl.h"
#include "KyrTopPropagationEdge.h"

/// The interface object of KyrIOrxTopPropagationEdge over a KyrTopPropagationEdge: the operations
/// of the first family's topological operator interface and its own, each forwarding to the
/// operator.
class KyrIOrxTopPropagationEdgeImpl final
    : public KyrIOrxTopOperatorItfImpl<KyrIOrxTopPropagationEdge, KyrTopPropagationEdge> {
  KYR_ITF_IMPL_MEMBERS(KyrIOrxTopPropagationEdgeImpl, KyrIOrxTopPropagationEdge,
                       KyrTopPropagationEdge)

 public:
  void GetResultListEdges(KyrListPtrKyrCell& cells) override;
};
