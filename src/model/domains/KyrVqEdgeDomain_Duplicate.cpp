// The edge domain's step of the duplication engine: an unfrozen domain is updated in place, a
// frozen one is copied into a new domain of its kind in the target body.
//
// Each use is a bounding edge of the engine, which the engine duplicates (its own duplicate):
// a kept edge curve gives its vertex occurrences back to the edge's vertices, a frozen one is
// replaced by a new modifiable edge curve.

#include <vector>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqduplicateManager.h"

namespace {

// Duplicates the uses of `source` in domain order, each by the engine. Into a copied domain
// `result` every duplicate is appended with the source use's orientation in the domain; in place
// a replaced use gives its place to its duplicate. Answers false after a null report.
bool DuplicateUses(KyrVqEdgeDomain* source, KyrVqEdgeDomain* result, KyrVqBody* target,
                   KyrVqSmartBodyDuplicator* smart, KyrVqduplicateManager* manager) {
  std::vector<KyrSubdBoundingEdge*> uses;
  for (KyrSubdBoundingEdge* use = source->GetFirstEdge(); use; use = use->GetNextInEdgeDomain()) {
    if (!uses.empty() && use == uses.front()) break;
    uses.push_back(use);
  }
  for (KyrSubdBoundingEdge* use : uses) {
    KyrSubdOccurence* duplicated = use->duplicate(target, smart, manager);
    KyrSubdBoundingEdge* copy = duplicated ? duplicated->CastToBoundingEdge() : nullptr;
    if (!copy) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (result != source) {
      if (copy == use) KyrSubdBlockThrowInternalError(0x2000d);
      result->LinkBoundary(copy, use->GetOriVsEdgeDomain());
    } else if (copy != use) {
      source->ReplaceInBoundary(use, copy);
    }
  }
  return true;
}

}  // namespace

KyrVqTopology* KyrVqEdgeDomain::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                          KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqEdgeDomain* result = this;
  if (!IsFrozen()) {
    if (IsLoop() == KyrSubdBooleanTrue && !(smart && smart->GetFullDuplication())) return this;
    if (!DuplicateUses(this, this, target, smart, manager)) return nullptr;
  } else {
    short highDimension = 0;
    if (IsLoop() == KyrSubdBooleanTrue)
      highDimension = 2;
    else if (IsWire() == KyrSubdBooleanTrue)
      highDimension = 3;
    else
      KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqDomain* made = target->CreateDomainInContainer(1, highDimension, GetLocation());
    result = made ? made->CastToEdgeDomain() : nullptr;
    if (!result) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (!DuplicateUses(this, result, target, smart, manager)) {
      if (KyrOrxContainer* container = result->GetContainer()) container->Remove(result);
      return nullptr;
    }
    Inactivate(1);
  }

  try {
    result->CloseBoundary();
  } catch (KyrError&) {
    if (result != this)
      if (KyrOrxContainer* container = result->GetContainer()) container->Remove(result);
    throw;
  }

  // A copied loop takes a copy of the source's cached box on its own surface (limits, mode and 3D
  // box), so that it need not compute it again.
  if (result != this && IsLoopKind() && !result->GetCachedBox()) {
    KyrSubdBoundingBox* cached = GetCachedBox();
    KyrSubdBoundingBoxUV* boxUV = cached ? cached->CastToBoxUV() : nullptr;
    KyrSubdBoundingBoxXYZ* boxXYZ = boxUV ? boxUV->GetBoxXYZ() : nullptr;
    if (boxXYZ) {
      KyrSurface* surface = result->RetrieveSurface();
      if (!surface) {
        KyrOrxnull(__FILE__, __LINE__);
        if (KyrOrxContainer* container = result->GetContainer()) container->Remove(result);
        return nullptr;
      }
      auto* copy = new KyrSubdBoundingBoxUV(boxUV->GetLimits(), surface);
      copy->SetBoxXYZ(new KyrSubdBoundingBoxXYZ(boxXYZ->GetBox()));
      copy->SetMode(boxUV->GetMode());
      result->SetCachedBox(copy);
    }
  }

  if (result == this) return this;
  if (!smart || smart->TransferTouch()) result->SetTouched(IsTouched());
  SetTouched(false);
  if (smart) smart->LogDuplication(this, result);
  manager->AddAssociation(this, result);
  return result;
}
