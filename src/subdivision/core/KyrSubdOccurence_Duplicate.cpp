// The entries that duplicate an engine occurrence (and through it the cell it stands for) into
// a target body.

#include <memory>
#include <new>

#include "KyrOrxnull.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqduplicateManager.h"

// Gives null both when the manager cannot be allocated and when the duplication yields no live
// copy.
KyrSubdOccurence* KyrSubdOccurence::DuplicateOccurrence(KyrVqBody* target,
                                                        KyrVqSmartBodyDuplicator* smart,
                                                        int activate) {
  // The nothrow form turns a failed allocation into a null pointer, tested below, instead of an
  // exception.
  std::unique_ptr<KyrVqduplicateManager> manager(new (std::nothrow) KyrVqduplicateManager(
      target, smart, KyrVqduplicateManager::kOccurrenceKind, this,
      KyrVqduplicateManager::DefaultLyingOnMode(), 0));
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  KyrSubdOccurence* copy = duplicate(target, smart, manager.get());
  // A dead copy becomes null without an early return, so the manager's closing calls below still
  // run.
  if (!IsLive(copy)) {
    KyrOrxnull();
    copy = nullptr;
  }
  if (copy && activate) {
    KyrVqCell* cell = copy->GetClass();
    if (cell && !cell->HasUpwardLinksInContextOfBody(target))
      cell->EnsureInverseCache(target, "SmartDuplicate", 1);
  }
  manager->HandOverClonableAttributes();
  manager->Duplicate(KyrVqduplicateManager::kOccurrenceKind, target, 1);
  // Ends the manager here rather than at return, so it is gone before any backward links are
  // removed.
  manager.reset();
  // A bounding edge replaced by another occurrence of its cell is no longer one of the cell's.
  if (copy && copy != this && copy->GetClass() == GetClass() && CastToBoundingEdge())
    RemoveBackwardLinks();
  return copy;
}

KyrSubdOccurence* KyrSubdOccurence::SmartDuplicate(KyrVqBody* target,
                                                   KyrVqSmartBodyDuplicator* smart) {
  if (!target) {
    KyrOrxnull();
    return nullptr;
  }
  // Stays 0 for a hidden occurrence or an inactive target; otherwise a cell with use count 0 and
  // upward links in the target gives 1, while use count 2 gives 0.
  int activate = 0;
  if (IsHiddenOccurence() == KyrSubdBooleanFalse && target->IsActive()) {
    KyrVqCell* cell = GetClass();
    activate = cell && cell->GetUseCount() == 0 && cell->HasUpwardLinksInContextOfBody(target);
  }
  // Read before duplicating, so that only a target going from active to inactive triggers the
  // invalidation.
  const bool wasActive = target->IsActive();
  KyrSubdOccurence* copy = DuplicateOccurrence(target, smart, activate);
  if (wasActive && !target->IsActive()) KyrVqTopology::InvalidUpwardModelisation();
  return copy;
}
