// The bounding vertex's steps of the duplication engine: the vertex occurrence at one end of an
// edge use follows its edge (a copy under a frozen edge, itself otherwise) and goes to the model
// vertex that stands for its class in the target body; in a duplication with lying-on data, the
// vertex at an end of a lying-on edge is copied for the copy of that edge.

#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexDuplicate.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqSubdTools.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// True when the edge occurrence is a use of its edge in a wire.
bool LiesInWire(KyrSubdEdge* edge) {
  KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
  return bounding && bounding->ReturnWire();
}

}  // namespace

KyrSubdOccurence* KyrSubdBoundingVertex::duplicate(KyrVqBody* target,
                                                   KyrVqSmartBodyDuplicator* smart,
                                                   KyrVqduplicateManager* manager) {
  KyrVqVertex* vertex = GetVqVertex();
  if (!edge_ || !vertex || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSubdBoundingVertex* answer = this;
  if (edge_->IsModifiable() == KyrSubdBooleanFalse) {
    if (twinData_) KyrSubdBlockThrowInternalError(0x2000d);
    answer = new KyrSubdBoundingVertex();
    if (!answer) KyrSubdBlockThrowInternalError(0x2000d);
    answer->SetSupportPoint(GetSupportPoint());
    if (KyrSubdOccurence* container = GetContainer())
      answer->SetContainerAndDimension(container, GetContainerDimension());
    // The intersection vertices placed at the source stay placed at the vertex that replaces it:
    // left on the source, they would die with it and the cuttings ending there would lose their
    // end at the corner.
    if (GetIsoDimContentsCount() > 0) answer->NewContainerOfIsoDimContents(this);
  }

  const bool full = smart && smart->GetFullDuplication();
  if (!full && !LiesInWire(edge_)) {
    vertex->LinkOccurence(answer);
    vertex->SetTouched(false);
    if (answer != this) manager->AddSubdAssociation(this, answer);
    return answer;
  }

  KyrVqTopology* duplicated = vertex->duplicate(target, smart, manager);
  KyrVqVertex* copy = duplicated ? duplicated->CastToVertex() : nullptr;
  if (!copy) {
    if (answer != this) {
      KyrSubdOccurence* dropped = answer;
      AddInGlobalGarbageCollectorOrDelete(dropped);
    }
    KyrOrxnull();
    return nullptr;
  }
  copy->LinkOccurence(answer);
  // In relink mode the engine vertices of the copy that stand on intersection edges lying on
  // cells of another body go back to the source vertex as well.
  if (copy != vertex && manager->GetLyingOnMode() == KyrVqduplicateManager::kRelinkLyingOn)
    KyrVqLinkForeignSubdVertices(copy, vertex, target, smart, manager);
  if (smart && !smart->TransferTouch()) copy->SetTouched(false);
  if (answer != this) manager->AddSubdAssociation(this, answer);
  return answer;
}

KyrSubdOccurence* KyrSubdBoundingVertex::CreateSubd(KyrVqduplicateManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  auto* copy = new KyrSubdBoundingVertex();
  copy->SetSupportPoint(GetSupportPoint());
  manager->AddSubdAssociation(this, copy);
  copy->SetOriVsEdge(GetOriVsEdge());
  if (!KyrSubdGiveCopyItsClass(copy, GetVqVertex(), manager)) return nullptr;
  return copy;
}
