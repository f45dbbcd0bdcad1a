/*
 * Grows one group by depth-first recursion over the boundary and bounded lists of the attributes,
 * which must be filled beforehand. Group membership doubles as the visited mark, so a cell joins
 * before its neighbours are walked, and the status given to a neighbour is what its own step then
 * spreads.
 */
#include "KyrTopPropagateAttr.h"

#include "KyrCell.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopToolsAttr.h"
#include "KyrTopToolsAttrGroup.h"
#include "KyrVqCell.h"
#include "KyrVqThrowModelError.h"

namespace {
void WriteInconsistentBoundary() {
  KyrOrxOutput::GetErr() << "ERROR KyrTopPropagateAttr" << KyrOrxEndl;
}
}  // namespace

void KyrTopPropagateAttr(KyrCell* cell, KyrTopToolsAttrGroup* group) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrTopToolsAttr* attr = KyrTopToolsAttr::GetOn(cell);
  if (!attr) return;
  if (attr->GetGroup()) {
    if (attr->GetGroup() == group) return;
    KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorAssertion);
  }
  group->Join(attr);
  const KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  const short dimension = vq ? vq->GetDimension() : -1;
  const bool oriented = dimension == 1 || dimension == 2;

  for (int i = 1; i <= attr->BoundaryCells().Size(); ++i) {
    KyrCell* boundary = attr->BoundaryCells()[i];
    if (!boundary) KyrOrxnull(__FILE__, __LINE__);
    KyrTopToolsAttr* boundaryAttr = KyrTopToolsAttr::GetOn(boundary);
    if (!boundaryAttr || (boundaryAttr->GetGroup() && boundaryAttr->GetGroup() != group)) {
      WriteInconsistentBoundary();
      return;
    }
    group->Join(boundaryAttr);
    const int ob = attr->BoundaryOrientations()[i];
    const int boundedCount = boundaryAttr->BoundedCells().Size();
    for (int j = 1; j <= boundedCount; ++j) {
      KyrCell* other = boundaryAttr->BoundedCells()[j];
      KyrTopToolsAttr* otherAttr = KyrTopToolsAttr::GetOn(other);
      if (!otherAttr || otherAttr == attr || otherAttr->IsSettled()) continue;
      const int o2 = boundaryAttr->BoundedOrientations()[j];
      const short status = attr->GetStatus();
      // Two edges or faces using the boundary cell on the same side must run opposite ways: with
      // status 1 and both sides 1 the neighbour gets -1, with sides 1 and -1 it gets 1. Other
      // dimensions pass the status on.
      const short induced = oriented && ob == o2 ? static_cast<short>(-status) : status;
      // Tested before the recursive call, which returns at once for a cell already in the group
      // and would miss a conflict where a loop closes.
      if (otherAttr->GetStatus() == KyrTopToolsAttr::kStatusUnset) {
        otherAttr->SetStatus(induced);
      } else if (otherAttr->GetStatus() != induced && oriented && boundedCount < 3) {
        KYR_VQ_THROW_MODEL_ERROR(KyrVqModelErrorAssertion);
      }
      KyrTopPropagateAttr(other, group);
    }
    // These join without being walked, so two faces touching only at a vertex are not connected
    // through it.
    for (int k = 1; k <= boundaryAttr->BoundaryCells().Size(); ++k) {
      KyrTopToolsAttr* lower = KyrTopToolsAttr::GetOn(boundaryAttr->BoundaryCells()[k]);
      if (lower && !lower->GetGroup()) group->Join(lower);
    }
  }
}
