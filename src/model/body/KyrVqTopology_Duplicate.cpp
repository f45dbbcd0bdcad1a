// The entries that duplicate a topology into a target body, the local duplication that frees a
// topology from its frozen containers, and the base duplication step.

#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrOrxnull.h"
#include "KyrSubdOccurence.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"
#include "KyrVqduplicateManager.h"

KyrVqTopology* KyrVqTopology::duplicate(KyrVqBody*, KyrVqSmartBodyDuplicator*,
                                        KyrVqduplicateManager*) {
  KyrOrxnull();
  return nullptr;
}

KyrVqTopology* KyrVqTopology::DuplicateTopology(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                                int activate) {
  const int lyingOnMode =
      smart ? smart->GetDuplicateLyingOn() : KyrVqduplicateManager::DefaultLyingOnMode();
  // The manager lives for this call only; unique_ptr destroys it on every path, errors included.
  std::unique_ptr<KyrVqduplicateManager> manager(new (std::nothrow) KyrVqduplicateManager(
      target, smart, KyrVqduplicateManager::kModelKind, this, lyingOnMode, 0));
  if (!manager) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqTopology* copy = duplicate(target, smart, manager.get());
  if (!copy) KyrOrxnull();
  if (copy && activate && !copy->HasUpwardLinksInContextOfBody(target))
    copy->EnsureInverseCache(target, "SmartDuplicate", 1);
  if (manager->HasPendingWork()) manager->HandOverClonableAttributes();
  manager->Duplicate(KyrVqduplicateManager::kModelKind, target, 1);
  return copy;
}

KyrVqTopology* KyrVqTopology::SmartDuplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart) {
  if (!target) {
    KyrOrxnull();
    return nullptr;
  }
  if (!target->IsActive()) return DuplicateTopology(target, smart, 0);
  const int activate = GetUseCount() == 0 && HasUpwardLinksInContextOfBody(target);
  KyrVqTopology* copy = DuplicateTopology(target, smart, activate);
  if (!target->IsActive()) InvalidUpwardModelisation();
  return copy;
}

// A topology held by frozen containers cannot be changed in place: the tops above those
// containers are duplicated inside the body with full duplication, which copies every frozen
// object on the way down and leaves this topology under unfrozen copies.
void KyrVqTopology::LocalDuplicate(KyrVqBody* body, KyrSoftwareConfiguration* configuration,
                                   KyrOrxJournalList* journal, KyrVqSmartBodyDuplicator** smartOut,
                                   KyrVqTopology* tested, KyrSubdBoolean* testedFlag) {
  if (!body || !configuration) {
    KyrOrxnull();
    return;
  }
  if (!body->IsActive() || GetUpwardLinksBody() != body->GetUpwardLinksBody())
    InvalidUpwardModelisation();

  std::vector<KyrVqTopology*> frozen;
  for (int i = 0, n = GetNumberOfUpwardLinks(0); i < n; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    GetUpwardLink(i, upper, link);
    if (upper && upper->IsFrozen()) frozen.push_back(upper);
  }
  if (frozen.empty()) return;

  // Upward closure of the frozen containers, breadth first in insertion order.
  std::vector<KyrVqTopology*> closure(frozen.begin(), frozen.end());
  std::unordered_set<const KyrVqTopology*> inClosure(frozen.begin(), frozen.end());
  std::vector<KyrVqTopology*> tops;
  for (std::size_t k = 0; k < closure.size(); ++k) {
    KyrVqTopology* member = closure[k];
    const int n = member->GetNumberOfUpwardLinks(0);
    for (int i = 0; i < n; ++i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      member->GetUpwardLink(i, upper, link);
      if (upper && inClosure.insert(upper).second) closure.push_back(upper);
    }
    if (n == 0 && !member->IsFrozen()) tops.push_back(member);
  }
  if (tested && testedFlag && inClosure.count(tested)) *testedFlag = KyrSubdBooleanTrue;
  if (tops.empty()) return;

  KyrBody* bodyItf = static_cast<KyrBody*>(body->GetInterface());
  for (KyrVqTopology* container : frozen) container->Touch(bodyItf);

  auto* smart =
      new KyrVqSmartBodyDuplicator(GetFactory(), nullptr, body, KyrTopData(configuration, journal));
  smart->SetFullDuplication(1);
  for (KyrVqTopology* top : tops) {
    KyrVqCell* cell = top->CastToCell();
    if (cell && (cell->GetDimension() == 2 || cell->GetDimension() == 3)) {
      KyrSubdOccurence* occurrence = GetOccurence(cell);
      if (!occurrence) {
        KyrOrxnull();
        continue;
      }
      if (!KyrSubdOccurence::IsLive(occurrence)) KyrOrxnull();
      occurrence->DuplicateOccurrence(body, smart, 1);
    } else {
      top->DuplicateTopology(body, smart, 1);
    }
  }
  if (smartOut) {
    *smartOut = smart;
  } else {
    smart->Release();
  }
}
