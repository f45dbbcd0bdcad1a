#include "KyrSubdVertexDuplicate.h"

#include "KyrMacroPoint.h"
#include "KyrOrxnull.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

bool KyrSubdGiveCopyItsClass(KyrSubdVertex* copy, KyrVqVertex* cell,
                             KyrVqduplicateManager* manager) {
  if (!cell) return true;
  KyrVqduplicateManager::Association key;
  key.oldObject = cell;
  key.kind = KyrVqduplicateManager::kModelKind;
  KyrVqVertex* target = cell;
  if (const KyrVqduplicateManager::Association* record = manager->GetAssociated(key)) {
    auto* image = static_cast<KyrVqCell*>(const_cast<void*>(record->newObject));
    target = image ? image->CastToVertex() : nullptr;
  }
  if (!target) {
    KyrOrxnull();
    return false;
  }
  copy->SetClass(target);
  target->LinkOccurence(copy);
  // The macro point of the model vertex gathers the points of its occurrences.
  KyrPoint* point = target->HasPendingPoints() ? nullptr : target->GetPoint();
  if (!point) {
    KyrOrxnull();
    return false;
  }
  if (auto* macro = dynamic_cast<KyrMacroPoint*>(point))
    if (KyrPoint* own = copy->GetSupportPoint()) macro->AddPoint(own);
  return true;
}
