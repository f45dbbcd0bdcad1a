/*
 * Records, while a copy is being made, which old object became which new one, and later uses those
 * pairs to put copied lying-on occurrences on the right new cells. The copying code fills the
 * association table and the occurrence sets first; Duplicate then reads them, and Clear empties
 * everything. Models and occurrences share one table keyed by address, so an address must be
 * looked up through the same pointer type it was recorded with. The mode, the inactive flag and
 * the clonable-attributes list together decide whether a call records anything.
 */
#include "KyrVqduplicateManager.h"

#include "KyrError.h"
#include "KyrExtClonableAttributes.h"
#include "KyrGeometricalServicesToTopologicalExtensions.h"
#include "KyrOrxContainer.h"
#include "KyrOrxWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqSwitch.h"

namespace {

// The occurrence sets are made with room for 32 before their first growth.
constexpr int kSetCapacity = 32;

// The caller passes its own __LINE__, so the error points at the loop that met the null entry and
// not at this helper.
[[noreturn]] void ThrowNullEntry(int line) {
  ::KyrThrow(KyrSubdInternalError(0x2000d), __FILE__, line);
}

}  // namespace

KyrVqduplicateManager::KyrVqduplicateManager(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                             int kind, const void* source, int lyingOnMode,
                                             unsigned char reverse)
    : target_(target),
      smart_(smart),
      kind_(kind),
      source_(source),
      lyingOnMode_(lyingOnMode),
      reverseFlag_(reverse) {
  // Without a target there is no container to ask, so the manager is made inactive and its
  // occurrence work is skipped.
  if (!target) {
    KyrOrxnull();
    inactive_ = 1;
    return;
  }
  // Only weak lying-on registrations in the target's container can call for lying-on work.
  KyrOrxContainer* container = target->GetContainer();
  const KyrOrxWeakLink* registry = container ? container->GetWeakLink() : nullptr;
  const unsigned entries = registry ? registry->GetNbEntries() : 0;
  // The registry is counted once, here. Entries that appear in the container later do not make the
  // manager active again. A missing container or registry counts as 0 entries, hence inactive.
  inactive_ = entries > 0 ? 0 : 1;
}

int KyrVqduplicateManager::DefaultLyingOnMode() {
  static KyrReadOnce<int> modeOnce;
  const int mode = modeOnce.Get([&] {
    return KyrVqSwitch::DebugInteger("KyrLyingOnDup") > 0 ? kDuplicateLyingOn : kRelinkLyingOn;
  });
  return mode;
}

// Target, smart duplicator and source are just forgotten, as the manager took no reference on
// them; the references it did take are released by Clear.
KyrVqduplicateManager::~KyrVqduplicateManager() {
  Clear();
  target_ = nullptr;
  smart_ = nullptr;
  source_ = nullptr;
  std::vector<KyrBaseUnknown*>().swap(referenced_);
}

// The clonable-attributes list opens the recording whatever the mode. For example, a manager in
// mode 2 drops associations until the first AddClonableAttributes and keeps those made after it,
// so the attributes have to be announced before the associations they need.
bool KyrVqduplicateManager::Records() const {
  return clonable_ || (lyingOnMode_ == kDuplicateLyingOn && !inactive_);
}

void KyrVqduplicateManager::Associate(const void* oldObject, const void* newObject, int kind) {
  if (!Records() || !oldObject) return;
  if (!newObject || newObject == oldObject) KyrOrxnull();
  if (!associations_) {
    associations_ = new Table;
    associations_->reserve(256);
  }
  // The first association of an old object wins.
  if (associations_->count(oldObject)) return;
  // Each table owns its Association records: the reverse entry below is a second record with the
  // two objects swapped, not a shared pointer, which lets Clear delete both tables' records
  // independently.
  associations_->emplace(oldObject, new Association{oldObject, newObject, kind});
  // Reached for a newly recorded old object only, so a repeated old object changes neither table.
  if (!reverseFlag_) return;
  if (!reverse_) {
    reverse_ = new Table;
    reverse_->reserve(256);
  }
  // The first old object wins here too: after A to X and B to X, the reverse table still answers A
  // for X, while the forward table holds both pairs.
  if (!reverse_->count(newObject))
    reverse_->emplace(newObject, new Association{newObject, oldObject, kind});
}

void KyrVqduplicateManager::AddAssociation(KyrVqTopology* oldObject, KyrVqTopology* newObject) {
  // The conversion to const void* happens from KyrVqTopology*, so a lookup must first convert its
  // pointer to that type, as Duplicate does for a cell; with another base class the address could
  // differ.
  Associate(oldObject, newObject, kModelKind);
}

void KyrVqduplicateManager::AddSubdAssociation(KyrSubdOccurence* oldObject,
                                               KyrSubdOccurence* newObject) {
  Associate(oldObject, newObject, kOccurrenceKind);
}

const KyrVqduplicateManager::Association* KyrVqduplicateManager::Find(const void* oldObject) const {
  if (!associations_) return nullptr;
  const auto it = associations_->find(oldObject);
  return it == associations_->end() ? nullptr : it->second;
}

// The key serves as a carrier: its oldObject alone is read, its newObject and kind play no part in
// the search.
const KyrVqduplicateManager::Association* KyrVqduplicateManager::GetAssociated(
    const Association& key) const {
  if (lyingOnMode_ != kDuplicateLyingOn && !clonable_) {
    KyrOrxnull();
    return nullptr;
  }
  return Find(key.oldObject);
}

const KyrVqduplicateManager::Association* KyrVqduplicateManager::GetReverseAssociated(
    const Association& key) const {
  if (!reverse_) return nullptr;
  const auto it = reverse_->find(key.oldObject);
  return it == reverse_->end() ? nullptr : it->second;
}

int KyrVqduplicateManager::GetNbAssociations() const {
  return associations_ ? static_cast<int>(associations_->size()) : 0;
}

// An object recorded several times is referenced and listed as many times; Clear gives back one
// Release per entry, so the counts balance.
void KyrVqduplicateManager::Reference(KyrBaseUnknown* object) {
  if (!object) return;
  object->AddRef();
  referenced_.push_back(object);
}

KyrSubdArrayOccurenceP* KyrVqduplicateManager::MakeSet() {
  return new KyrSubdArrayOccurenceP(kSetCapacity);
}

void KyrVqduplicateManager::AddOccurrenceOnCell(KyrSubdOccurence* occurrence,
                                                KyrSubdBoolean lyingOnClass, KyrVqCell* newCell) {
  if (!newCell) KyrOrxnull();
  if (lyingOnMode_ == kDuplicateLyingOn) {
    if (inactive_) KyrOrxnull();
    // In mode 1 the new cell is not stored: Duplicate finds it again through the association of
    // the old cell, which therefore has to be recorded by then.
    if (!occurrence || lyingOnClass != KyrSubdBooleanTrue) return;
    if (!toDuplicate_) toDuplicate_ = MakeSet();
    toDuplicate_->Add(occurrence);
    // The reference keeps the cell until Clear, because Duplicate asks the occurrence for it again
    // after the copying code has finished.
    Reference(occurrence->GetClass());
    return;
  }
  if (lyingOnMode_ == kRelinkLyingOn && occurrence && newCell) newCell->LinkOccurence(occurrence);
}

void KyrVqduplicateManager::AddLinkedOccurrence(KyrSubdOccurence* occurrence,
                                                KyrSubdBoolean lyingOnClass) {
  if (lyingOnMode_ != kDuplicateLyingOn) return;
  if (inactive_) KyrOrxnull();
  if (!occurrence || lyingOnClass != KyrSubdBooleanTrue) return;
  if (!linked_) linked_ = MakeSet();
  linked_->Add(occurrence);
  Reference(occurrence->RetrieveVqLyingOn());
}

// Can also be called while Duplicate is running: the occurrence is appended at the end of the set
// and the loop there reaches it. Unlike AddOccurrenceOnCell, it takes no reference on the cell.
void KyrVqduplicateManager::AddOccurrenceToDuplicate(KyrSubdOccurence* occurrence, short check) {
  if (!occurrence) {
    KyrOrxnull();
    return;
  }
  if (lyingOnMode_ != kDuplicateLyingOn) KyrOrxnull();
  if (inactive_) KyrOrxnull();
  KyrSubdBoolean lyingOnClass = KyrSubdBooleanFalse;
  if (occurrence->BelongsToLyingOn(lyingOnClass) != KyrSubdBooleanTrue) KyrOrxnull();
  if (check && lyingOnClass != KyrSubdBooleanTrue) KyrOrxnull();
  if (!toDuplicate_) toDuplicate_ = MakeSet();
  // Find answers a position, so 0 is already a hit and a negative value means absent.
  if (toDuplicate_->Find(occurrence) >= 0) return;
  toDuplicate_->Add(occurrence);
  // An occurrence that is now to be copied no longer counts as one that is merely linked.
  if (linked_) linked_->Remove(occurrence);
}

// The manager owns the records made here and deletes them in Clear. Creating the list has a side
// effect: Records answers true from then on.
void KyrVqduplicateManager::AddClonableAttributes(KyrIOrxObject* copied, KyrIOrxObject* copy,
                                                  KyrIOrxObject* owner) {
  if (!clonable_) clonable_ = new std::vector<KyrExtClonableAttributes*>;
  clonable_->push_back(new KyrExtClonableAttributes(copied, copy, owner));
  KyrExtClonableAttributes::TodoReport(clonable_->back());
}

// Has to run before Clear, or before a Duplicate that clears, since Clear deletes the list and the
// associations the services could ask this manager for.
void KyrVqduplicateManager::HandOverClonableAttributes() {
  if (!clonable_) return;
  KyrGeometricalServicesToTopologicalExtensions* services =
      KyrGeometricalServicesToTopologicalExtensions::GetServices();
  if (services) services->ProcessDuplicateManager(this);
}

// Copies the lying-on occurrences recorded on copied cells onto the copies of those cells, then
// checks that every occurrence found its copy and that the links between occurrences were
// carried over. The set of occurrences to duplicate may grow while the copies are made (a copy
// can record further occurrences); those are copied onto the cell they already lie on.
void KyrVqduplicateManager::Duplicate(int kind, KyrVqBody*, short clear) {
  if (lyingOnMode_ != kDuplicateLyingOn || inactive_) return;
  if (kind != kind_) KyrOrxnull();
  const bool nothingToDuplicate = !toDuplicate_ || toDuplicate_->GetCount() == 0;
  if (nothingToDuplicate && (!linked_ || linked_->GetCount() == 0)) return;

  // With linked occurrences alone nothing is copied or checked, and the call goes straight to the
  // clearing at the end.
  if (!nothingToDuplicate) {
    if (!associations_) KyrOrxnull();
    KyrSubdArrayOccurenceP associatedOnly(kSetCapacity);  // class -1, copied elsewhere
    KyrSubdArrayOccurenceP copies(kSetCapacity);          // copies that complete below
    // The starting count separates occurrences recorded by the copying code from those added
    // during this loop. With n = 3, an entry appended while copying index 1 gets index 3 and takes
    // the branch that keeps its own cell; the loop condition reads the count anew each turn to
    // reach it.
    const int n = toDuplicate_->GetCount();
    for (int i = 0; i < toDuplicate_->GetCount(); ++i) {
      KyrSubdOccurence* occurrence = (*toDuplicate_)[i];
      if (!occurrence) ThrowNullEntry(__LINE__);
      KyrSubdBoolean lyingOnClass = KyrSubdBooleanFalse;
      if (occurrence->BelongsToLyingOn(lyingOnClass) != KyrSubdBooleanTrue) KyrOrxnull();
      // Its cell is the model cell that holds it among its occurrences (the cell whose copy the
      // copying code associated), not the topology under which the engine registers it, which
      // may belong to another body. The engine offers no secondary support of a lying-on
      // occurrence yet.
      KyrVqCell* cell = occurrence->GetClass();
      if (!cell) KyrOrxnull();
      KyrVqCell* newCell = nullptr;
      if (i < n) {
        // The cast to KyrVqTopology gives the address under which AddAssociation recorded the
        // cell.
        const Association* association =
            cell ? Find(static_cast<const KyrVqTopology*>(cell)) : nullptr;
        if (!association || !association->newObject) {
          KyrOrxnull();
        } else {
          newCell = static_cast<const KyrVqTopology*>(association->newObject)->CastToCell();
        }
        // These occurrences are not copied here; the pass below just checks that some other step
        // associated them with a copy.
        if (lyingOnClass == KyrSubdBooleanFalse) {
          associatedOnly.Add(occurrence);
          continue;
        }
      } else {
        newCell = cell;
      }
      // Nothing in this function records the pair of occurrence and copy, yet the last pass looks
      // it up, so CreateSubd has to record it through the manager it is given.
      KyrSubdOccurence* copy = occurrence->CreateSubd(this);
      if (!copy || copy == occurrence) {
        KyrOrxnull();
        continue;
      }
      (lyingOnClass == KyrSubdBooleanFalse ? associatedOnly : copies).Add(copy);
      if (newCell) newCell->LinkOccurence(copy);
    }

    for (int i = 0; i < associatedOnly.GetCount(); ++i) {
      KyrSubdOccurence* occurrence = associatedOnly[i];
      if (!occurrence) ThrowNullEntry(__LINE__);
      const Association* association = Find(occurrence);
      if (!association || !association->newObject || association->newObject == occurrence)
        KyrOrxnull();
    }
    // The copies are marked as lying on in a pass of their own, once all of them have been made
    // and linked to their cells.
    for (int i = 0; i < copies.GetCount(); ++i) {
      KyrSubdOccurence* copy = copies[i];
      if (!copy) ThrowNullEntry(__LINE__);
      copy->SetLyingOn(KyrSubdBooleanTrue);
    }

    // This last pass needs the complete table: it compares each source with its copy, including
    // occurrences that joined the set during the first loop.
    for (int i = 0; i < toDuplicate_->GetCount(); ++i) {
      KyrSubdOccurence* occurrence = (*toDuplicate_)[i];
      if (!occurrence) ThrowNullEntry(__LINE__);
      const Association* association = Find(occurrence);
      if (!association || !association->newObject || association->newObject == occurrence) {
        KyrOrxnull();
        continue;
      }
      auto* copy = static_cast<KyrSubdOccurence*>(const_cast<void*>(association->newObject));
      KyrSubdBoolean sourceClass = KyrSubdBooleanFalse;
      KyrSubdBoolean copyClass = KyrSubdBooleanFalse;
      if (occurrence->BelongsToLyingOn(sourceClass) != copy->BelongsToLyingOn(copyClass))
        KyrOrxnull();
      if (sourceClass != copyClass) KyrOrxnull();
      if (sourceClass == KyrSubdBooleanTrue) {
        KyrSubdArrayOccurenceP sourceLinks(kSetCapacity);
        KyrSubdArrayOccurenceP copyLinks(kSetCapacity);
        occurrence->GetLinkedToDuplicateWith(sourceLinks);
        copy->GetLinkedToDuplicateWith(copyLinks);
        if (sourceLinks.GetCount() != copyLinks.GetCount()) {
          KyrOrxnull();
          continue;
        }
        // Links are compared position by position. If the source is linked to A and B, which
        // became A2 and B2, the copy must list A2 then B2; the reverse order gives two reports.
        for (int k = 0; k < sourceLinks.GetCount(); ++k) {
          const Association* linked = sourceLinks[k] ? Find(sourceLinks[k]) : nullptr;
          if (!linked || linked->newObject != copyLinks[k]) KyrOrxnull();
        }
      } else if (copy->IsLyingOn() != occurrence->IsLyingOn()) {
        copy->SetLyingOn(occurrence->IsLyingOn());
      }
    }
  }
  // Clearing also drops the associations, so a caller that still wants to query them or hand over
  // attributes passes 0 and clears later.
  if (clear) Clear();
}

// Leaves the target, kind, mode and inactive flag as they are, so the manager can record again
// afterwards. Calling it twice is harmless, since each pointer is reset to null.
void KyrVqduplicateManager::Clear() {
  delete toDuplicate_;
  toDuplicate_ = nullptr;
  delete linked_;
  linked_ = nullptr;
  for (Table* table : {associations_, reverse_}) {
    if (!table) continue;
    for (auto& entry : *table) delete entry.second;
    delete table;
  }
  associations_ = nullptr;
  reverse_ = nullptr;
  while (!referenced_.empty()) {
    KyrBaseUnknown* object = referenced_.back();
    // Taken off the list before the Release, so the list never holds a pointer whose reference was
    // already given back.
    referenced_.pop_back();
    object->Release();
  }
  if (clonable_) {
    for (KyrExtClonableAttributes* record : *clonable_) delete record;
    delete clonable_;
    clonable_ = nullptr;
  }
}
