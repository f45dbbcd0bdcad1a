// The engine volume's part in the duplication engine: whether it still holds something the
// running operation touched, and the occurrence that stands for it in a target body. A volume
// of a completed model gets a new occurrence under the volume's duplicate, holding the
// duplicates of its shells and full wires; a volume that may be modified keeps its occurrence,
// whose domains are replaced by their duplicates where those differ.

#include <vector>

#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVqduplicateManager.h"

namespace {

// Answers whether a volume still carries touched content and produces the occurrence that
// represents it in a target body. In duplicate, the frozen state of the volume's class decides
// between a new occurrence and the volume itself. Both cases then share one loop over a copy of
// the domain list, filing each duplicated shell or wire under the location of its original.
// Contents and the association with the manager are handled after that loop, and only for a new
// occurrence.
constexpr unsigned kBrokenInvariant = 0x2000d;
constexpr unsigned kUnexpectedLocation = 0x20007;

struct LocatedDomain {
  KyrVqDomain* domain;
  short location;
};

}  // namespace

KyrSubdBoolean KyrSubdVolume::HasActiveContents(unsigned char withWires) {
  // Contents count as active by their mere presence, without a look at whether they were touched.
  if (GetLowerDimContentsCount() > 0 || GetIsoDimContentsCount() > 0) return KyrSubdBooleanTrue;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = domains_[i];
    if (!domain) KyrSubdBlockThrowInternalError(kBrokenInvariant);
    const bool shell = domain->CastToShell() != nullptr;
    const bool wire = !shell && domain->CastToWire() != nullptr;
    // The kind is verified before the touched test, so an untouched domain that is neither shell
    // nor wire still raises the error.
    if (!shell && !wire) KyrSubdBlockThrowInternalError(kBrokenInvariant);
    if (!domain->IsTouched()) continue;
    // A touched wire counts only on request: with an untouched shell and a touched wire, the
    // answer is false for withWires 0 and true for 1.
    if (shell || withWires) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdOccurence* KyrSubdVolume::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                           KyrVqduplicateManager* manager) {
  // `smart` is not tested here and goes unchanged to the duplicate calls.
  if (!target || !manager || !class_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (IsLive(GetContainer()) || domains_.Size() <= 0)
    KyrSubdBlockThrowInternalError(kBrokenInvariant);

  // The loop below removes, replaces and adds entries in domains_ when the volume keeps its
  // occurrence, so it must run over a copy.
  std::vector<LocatedDomain> domains;
  for (int i = 0; i < domains_.Size(); ++i) {
    LocatedDomain entry{nullptr, KyrLocationUnknown};
    domains_.Access(i, entry.domain, entry.location);
    if (!entry.domain) KyrSubdBlockThrowInternalError(kBrokenInvariant);
    domains.push_back(entry);
  }

  KyrSubdVolume* answer = this;
  if (class_->IsFrozen()) {
    KyrVqTopology* made = class_->duplicate(target, smart, manager);
    KyrVqVolume* copyVolume = made ? made->CastToVolume() : nullptr;
    if (!copyVolume) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    answer = new KyrSubdVolume();
    copyVolume->LinkOccurence(answer);
  }

  bool holdsWires = false;
  for (const LocatedDomain& entry : domains) {
    KyrVqShell* shell = entry.domain->CastToShell();
    KyrVqWire* wire = shell ? nullptr : entry.domain->CastToWire();
    if (!shell && !wire) KyrSubdBlockThrowInternalError(kBrokenInvariant);
    KyrVqTopology* made = entry.domain->duplicate(target, smart, manager);
    if (shell) {
      KyrVqShell* copy = made ? made->CastToShell() : nullptr;
      if (!copy) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      // Read before the original can be removed from the volume, since the copy has to be filed
      // with the same orientation.
      const short orientation = static_cast<short>(shell->GetOriVsFederator());
      // The location is checked before the original is removed, so an unexpected one does not cost
      // the volume this shell.
      if (entry.location != KyrLocationOuter && entry.location != KyrLocationInner &&
          entry.location != KyrLocationFull)
        KyrSubdBlockThrowInternalError(kUnexpectedLocation);
      if (answer == this) {
        // The engine may return the shell itself, which is then already in place. For a new
        // occurrence this shortcut does not apply and the shell is always added.
        if (copy == shell) continue;
        domains_.Remove(shell, 0);
      }
      if (entry.location == KyrLocationOuter)
        answer->AddOuterShell(copy, orientation);
      else if (entry.location == KyrLocationInner)
        answer->AddInnerShell(copy, orientation);
      else
        answer->AddInsideShell(copy);
      continue;
    }
    KyrVqWire* copy = made ? made->CastToWire() : nullptr;
    if (!copy) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (entry.location != KyrLocationFull) KyrSubdBlockThrowInternalError(kUnexpectedLocation);
    holdsWires = true;
    if (answer != this) {
      answer->AddInsideWire(copy);
    } else if (copy != wire) {
      // The link is cleared only if the wire still names this volume; a wire already attached to
      // another one keeps that attachment.
      if (wire->GetSubdVolume() == this) wire->SetFederator(nullptr);
      domains_.Replace(wire, copy);
      copy->SetFederator(this);
    }
  }

  if (answer != this) {
    if (GetLowerDimContentsCount() > 0) answer->NewContainerOfLowerDimContents(this);
    if (GetIsoDimContentsCount() > 0) answer->NewContainerOfIsoDimContents(this);
    manager->AddSubdAssociation(this, answer);
  }
  if (holdsWires) {
    if (answer->fullWireCount_ == -1) KyrSubdBlockThrowInternalError(kBrokenInvariant);
    // The count rises by one per call, not per wire: three wires take it from 0 to 1.
    // RepairInvalidFullWires compares it with 2.
    ++answer->fullWireCount_;
  }
  return answer;
}
