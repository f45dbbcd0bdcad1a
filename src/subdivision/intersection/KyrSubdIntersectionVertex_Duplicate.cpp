// The copy of an intersection vertex that a body duplication with its lying-on data makes: the
// copy is wired to the copies the duplicate manager already holds, and the occurrences still
// without copy are handed to the manager or link to the copy when they are copied themselves.

#include "KyrOrxnull.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

// The copy `manager` holds of `old` (kind -1 for an occurrence, 1 for a model object), null
// when it holds none.
const void* CopyOf(KyrVqduplicateManager* manager, const void* old, int kind) {
  KyrVqduplicateManager::Association key;
  key.oldObject = old;
  key.kind = kind;
  const KyrVqduplicateManager::Association* found = manager->GetAssociated(key);
  return found ? found->newObject : nullptr;
}

bool HasCopy(KyrVqduplicateManager* manager, const void* old, int kind) {
  KyrVqduplicateManager::Association key;
  key.oldObject = old;
  key.kind = kind;
  return manager->GetAssociated(key) != nullptr;
}

}  // namespace

KyrSubdOccurence* KyrSubdIntersectionVertex::CreateSubd(KyrVqduplicateManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  auto* copy = new KyrSubdIntersectionVertex();
  manager->AddSubdAssociation(this, copy);
  copy->SetSupportPoint(GetSupportPoint());
  copy->SetContainerDimension(GetContainerDimension());
  copy->SetMultiConfused(GetMultiConfused());
  copy->SetPositions(4, 4, 4, 4);

  // The class: its copy when the manager holds one, else the class itself.
  if (KyrVqCell* cell = GetClass()) {
    KyrVqCell* target = cell;
    if (HasCopy(manager, cell, KyrVqduplicateManager::kModelKind)) {
      target = static_cast<KyrVqCell*>(
          const_cast<void*>(CopyOf(manager, cell, KyrVqduplicateManager::kModelKind)));
      if (!target) {
        KyrOrxnull();
        return nullptr;
      }
    }
    KyrVqVertex* vertex = target->CastToVertex();
    if (!vertex) {
      KyrOrxnull();
      return nullptr;
    }
    copy->SetClass(vertex);
    vertex->LinkOccurence(copy);
  }

  // The inter link, when it is lying-on: linked to its copy, or handed to the manager.
  if (KyrSubdVertex* link = interLink_; link && link->IsLyingOn() == KyrSubdBooleanTrue) {
    if (const void* made = CopyOf(manager, link, KyrVqduplicateManager::kOccurrenceKind)) {
      auto* linkCopy = static_cast<KyrSubdOccurence*>(const_cast<void*>(made));
      KyrSubdIntersectionVertex* other = IsLive(linkCopy) ? linkCopy->CastToIntersectionVertex()
                                                          : nullptr;
      KyrSubdIntersectionVertex* source = link->CastToIntersectionVertex();
      if (!other || !source) {
        KyrOrxnull();
        return nullptr;
      }
      copy->SetPositions(GetBeforeBefore(), GetBeforeAfter(), GetAfterBefore(), GetAfterAfter());
      other->SetPositions(source->GetBeforeBefore(), source->GetBeforeAfter(),
                          source->GetAfterBefore(), source->GetAfterAfter());
      copy->SetInterLink(other);
      other->SetInterLink(copy);
    } else {
      manager->AddOccurrenceToDuplicate(link, 1);
    }
  }

  // The corners, in the order 1, 0, 2, 3: a limit already copied moves its copy to the corner.
  for (int corner : {1, 0, 2, 3}) {
    KyrSubdConfusionLimitVertex* limit = GetConfusionLimit(corner);
    if (!limit || limit == KyrSubdSession::GetUnsetCLV()) continue;
    const void* made = CopyOf(manager, limit, KyrVqduplicateManager::kOccurrenceKind);
    if (!made) continue;
    auto* limitCopy = static_cast<KyrSubdOccurence*>(const_cast<void*>(made));
    if (!IsLive(limitCopy) || limitCopy->IsCLV() != KyrSubdBooleanTrue) {
      KyrOrxnull();
      return nullptr;
    }
    auto* copiedLimit = static_cast<KyrSubdConfusionLimitVertex*>(limitCopy);
    copy->ReplaceConfusionLimit(corner, copiedLimit);
    copiedLimit->SetLimit(copy);
  }

  // The container, mapped to its copy when there is one.
  if (KyrSubdOccurence* container = GetContainer()) {
    const void* made = CopyOf(manager, container, KyrVqduplicateManager::kOccurrenceKind);
    copy->SetContainerAndDimension(
        made ? static_cast<KyrSubdOccurence*>(const_cast<void*>(made)) : container,
        GetContainerDimension());
  } else {
    copy->SetContainerDimension(GetContainerDimension());
  }
  copy->TakeCuttingKindOf(*this);
  return copy;
}
