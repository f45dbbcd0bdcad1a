/*
 * Passes the request for result edges to the handled operator; without an operator the caller's
 * list is not touched.
 */
#include "KyrIOrxTopPropagationEdgeImpl.h"

#include "KyrIOrxTopOperatorImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIOrxTopPropagationEdgeImpl, KyrIOrxTopPropagationEdge, KyrTopPropagationEdge,
                    KyrIOrxTopOperatorImpl::KyrIOrxTopOperator_MetaClass())

void KyrIOrxTopPropagationEdgeImpl::GetResultListEdges(KyrListPtrKyrCell& cells) {
  if (KyrTopPropagationEdge* op = Handled()) op->GetResultListEdges(cells);
}
