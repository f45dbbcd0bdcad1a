// Duplication, copy and move of a vertex in face.

#include "KyrCloneManager.h"
#include "KyrIOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCopiesShared.h"
#include "KyrVqDuplicateShared.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqduplicateManager.h"

namespace {

// The image of `point` under the manager; a missing point has no image (the manager is not
// asked).
KyrPointOnSurface* ImageOfPoint(KyrCloneManager& manager, KyrPointOnSurface* point) {
  if (!point) return nullptr;
  // An image of another kind gives null as well, so callers cannot tell it from a missing point.
  return dynamic_cast<KyrPointOnSurface*>(manager.ComputeImage(point));
}
}  // namespace

// Builds the duplicate in steps: domain, engine occurrence, vertex, point, then the bookkeeping on
// both domains. The association is recorded last, so an early null return leaves no pair in the
// manager.
KyrVqTopology* KyrVqVertexInFace::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                            KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  const KyrSoftwareConfiguration* configuration =
      smart ? smart->GetSoftwareConfiguration() : nullptr;
  // Without a duplicator or a configuration the level is 0.
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (!IsFrozen()) return this;

  // Dimension 0 with high dimension 2 asks for a vertex in face; the cast below confirms the kind.
  KyrVqDomain* made = target->CreateDomainInContainer(0, 2, GetLocation());
  KyrVqVertexInFace* copy = made ? made->CastToVertexInFace() : nullptr;
  KyrSubdVertexInFace* occurrence = vertex_ ? RetrieveSubdVIF() : nullptr;
  if (!copy || !occurrence || !vertex_) {
    KyrOrxnull();
    return nullptr;
  }
  // The point comes from the engine occurrence, not from pointOnSurface_, so both occurrences
  // stand on the same point.
  KyrPoint* point = occurrence->GetSupportPoint();
  auto* copyOccurrence = new KyrSubdVertexInFace(point);
  if (!copyOccurrence) {
    KyrOrxnull();
    return nullptr;
  }
  // RetrieveSubdVIF on the copy finds its occurrence by this back pointer, once the occurrence is
  // linked to the vertex below.
  copyOccurrence->SetVqVertexInFace(copy);

  KyrVqVertex* vertex = vertex_;
  if (level >= KyrVqVifFixDuplicationLevel()) {
    KyrVqTopology* duplicated = vertex_->duplicate(target, smart, manager);
    vertex = duplicated ? duplicated->CastToVertex() : nullptr;
    if (!vertex) {
      KyrOrxnull();
      return nullptr;
    }
  }
  vertex->LinkOccurence(copyOccurrence);
  copy->AddCellImpl(vertex, 1);
  // A support point that is not a KyrPointOnSurface leaves the copy without a point.
  copy->SetPointOnSurface(dynamic_cast<KyrPointOnSurface*>(point));
  Inactivate(1);

  // The touched flag must be read before the next line clears it. It passes to the copy unless a
  // duplicator is given and refuses the transfer.
  if (!smart || smart->TransferTouch()) copy->SetTouched(IsTouched());
  SetTouched(false);
  if (smart) smart->LogDuplication(this, copy);
  manager->AddAssociation(this, copy);
  return copy;
}

KyrIOrxObject* KyrVqVertexInFace::Clone(KyrCloneManager& manager) {
  KyrVqVertexInFace* copy =
      KyrVqCloneDomainCreate(*this, manager, &KyrVqTopology::CastToVertexInFace);
  if (!copy) return nullptr;
  copy->SetPointOnSurface(ImageOfPoint(manager, pointOnSurface_));
  // A failure with the vertex makes the whole clone answer null, although the point is already set
  // on the copy.
  if (!KyrVqCloneHeldVertex(*this, *copy, manager)) return nullptr;
  return copy->GetInterface();
}

void KyrVqVertexInFace::Move3D(KyrTransfoManager& manager) {
  KyrVqMoveHeldVertex(*this, manager);
  KyrPointOnSurface* point = ImageOfPoint(manager, pointOnSurface_);
  // A null image keeps the present point, unlike in Clone, where it leaves the copy without one.
  if (point && point != pointOnSurface_) SetPointOnSurface(point);
}
