// The cells of a domain: access by index and by interface, ownership and orientation queries,
// the lying-on diagnostic, and the engine operations the base refuses.

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopology.h"
#include "KyrVqActivateTraces.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqScannerVoid.h"

namespace {
// Being noreturn, this lets CalculateBoxOnSupport end without a return value.
[[noreturn]] void NotProvided(const char* member) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, member, "KyrVqDomain"));
}

KyrCell* CellInterfaceOf(const KyrVqCell* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}
}  // namespace

KyrCell* KyrVqDomain::GetCell(int index, short* orientation) {
  return CellInterfaceOf(GetCellImpl(index, orientation));
}

int KyrVqDomain::GetCellRank(KyrCell* cell, short* orientation) {
  // A null cell leaves the orientation untouched, whereas a cell that is not found sets it to 2.
  if (!cell) return 0;
  const int uses = GetNbCellUses();
  for (int i = 1; i <= uses; ++i) {
    short useOrientation = 2;
    KyrVqCell* used = GetCellImpl(i, &useOrientation);
    // The match is on the public interface, and the first one wins: with uses A, B, A, the rank of
    // A is 1 and the orientation is that of the first use.
    if (used && CellInterfaceOf(used) == cell) {
      if (orientation) *orientation = useOrientation;
      return i;
    }
  }
  if (orientation) *orientation = 2;
  return 0;
}

void KyrVqDomain::AddCell(KyrCell* cell, short orientation) {
  KyrVqCell* impl = cell ? GetControlledVqCell(cell) : nullptr;
  if (!impl) {
    KyrOrxnull();
    return;
  }
  AddCellImpl(impl, orientation);
}

void KyrVqDomain::RemoveCell(KyrCell* cell, unsigned char removeFromFactory) {
  KyrVqCell* impl = cell ? GetImplementVqCell(cell) : nullptr;
  if (!impl) {
    KyrOrxnull();
    return;
  }
  RemoveCellImpl(impl, removeFromFactory);
}

unsigned char KyrVqDomain::Owns(KyrCell* cell, short* orientation) {
  if (!cell) {
    KyrOrxnull();
    return 0;
  }
  // The caller of CreateBrdrIter owns the iterator; the smart pointer frees it on the early return
  // inside the walk too.
  std::unique_ptr<KyrVqDomainBrdrIter> iterator(CreateBrdrIter());
  if (!iterator) {
    KyrOrxnull();
    return 0;
  }
  int uses = 0;
  short useOrientation = 2;
  short current = 2;
  while (KyrCell* next = iterator->Next(&current)) {
    if (next != cell) continue;
    // Without an orientation to report, the first match settles the answer. Otherwise the walk
    // must go to the end to learn whether the use is unique: for A, B, A it counts 2, so the
    // orientation is 2 and the result is still true.
    if (!orientation) return 1;
    if (++uses == 1) useOrientation = current;
  }
  if (orientation) *orientation = uses == 1 ? useOrientation : 2;
  return uses > 0;
}

unsigned char KyrVqDomain::GetCellOrientation(KyrCell* cell, short& orientation, KyrBody* body) {
  orientation = 2;
  KyrVqCell* impl = cell ? GetImplementVqCell(cell) : nullptr;
  if (!impl) {
    KyrOrxnull();
    return 0;
  }
  if (impl->GetDimension() != GetDimension()) return 0;
  // A domain that already has an upward context keeps it, even when the body given is a different
  // one.
  if (!GetUpwardLinksBody() && body) {
    KyrVqBody* bodyImpl = GetImplementVqBody(body);
    if (!bodyImpl) {
      KyrOrxnull();
      return 0;
    }
    EnsureInverseCache(bodyImpl, "GetCellOrientation", 0);
  }

  KyrVqScannerVoid scanner;
  KyrVqTopology* path[KyrVqScanner::kMaxPathLength] = {};
  KyrVqLinkType links[KyrVqScanner::kMaxPathLength];
  int length = 0;
  // The search answers one per path found: a cell reached by two paths has no one orientation.
  int paths = 0;
  if (GetUpwardLinksBody()) {
    // The upward search relies on active links, so a cell in another context, or in none, is
    // answered as not found, with the orientation left at 2.
    if (impl->GetUpwardLinksBody() != GetUpwardLinksBody()) return 0;
    paths = impl->Up(ScanSearch, ActionNone, &scanner, this, 0);
    if (paths == 0) return 0;
    if (paths > 1) InvalidUpwardModelisation();
    length = scanner.GetUpperPathLength();
    if (length <= 0 || !scanner.GetUpperPath(length, path, links)) return 0;
  } else {
    // Without a context the cell is searched for downward, the slow way.
    if (KyrVqBody::_KyrVqActivateTraces)
      KyrVqActivateTraces::Slow(body ? GetImplementVqBody(body) : nullptr, this, impl,
                                "GetCellOrientation");
    paths = Down(ScanSearch, ActionNone, &scanner, impl, 0, nullptr);
    if (paths == 0) return 0;
    if (paths > 1) InvalidUpwardModelisation();
    length = scanner.GetLowerPathLength();
    if (length <= 0 || !scanner.GetLowerPath(length, path, links)) return 0;
  }
  // Both searches leave their path in the same arrays, and the orientation is read from the last
  // link: a path of length 1 uses links[0].
  const KyrVqLinkType last = links[length - 1];
  if (last.GetKind() != KyrVqLinkType::kOriented) InvalidUpwardModelisation();
  orientation = last.GetOrientation();
  return 1;
}

KyrTopLyingOnDiagnostic KyrVqDomain::IsLyingOn(KyrDomain* other) {
  KyrOrxTopologyImpl* otherImpl =
      other ? GetControlledOrxTopologyImpl(other, kDomainCode) : nullptr;
  if (!otherImpl) {
    KyrOrxnull();
    return KyrTopLyingOnNone;
  }
  // The table belongs to this function, which frees it on each return; it is built once and then
  // looked up for every cell.
  std::unique_ptr<KyrOrxObjectHashTable> below(otherImpl->GetAllTopologies());
  if (!below) {
    KyrOrxnull();
    return KyrTopLyingOnNone;
  }
  KyrListPtrKyrCell cells;
  GetAllCells(cells, GetDimension());
  int lying = 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
    if (!cell) {
      KyrOrxnull();
      // A cell without implementation ends the count early, so the answer is at best partial, even
      // if all the cells before it were lying on the other domain.
      return lying == 0 ? KyrTopLyingOnNone : KyrTopLyingOnPartial;
    }
    // The cell counts when one of the topologies it lies on is below the other domain.
    KyrListPtrKyrTopology federators;
    cell->GetFederatorsLyingOn(nullptr, federators);
    for (KyrTopology* federator : federators) {
      KyrOrxObject* impl = federator ? federator->GetImpl(0) : nullptr;
      if (impl && below->Locate(impl)) {
        ++lying;
        // Stopping at the first match counts a cell at most once, which keeps the comparison with
        // the list size valid.
        break;
      }
    }
  }
  // Zero is tested before the total, so a domain with no cells answers none rather than all. With
  // 4 cells, a count of 3 gives partial and 4 gives total.
  if (lying == 0) return KyrTopLyingOnNone;
  return lying == cells.Size() ? KyrTopLyingOnTotal : KyrTopLyingOnPartial;
}

void KyrVqDomain::RemoveCuttings() {
  KyrListPtrKyrCell cells;
  // The cells of all dimensions are listed before the first clean-up, so the loop walks this list
  // and not the domain's own storage while contents are being removed.
  GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i)
    KyrSubdCleanIsoAndLowerDimContents(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
}

void KyrVqDomain::Isolate() { NotProvided("Isolate"); }

void KyrVqDomain::Destroy(KyrSubdArrayOccurenceP&) { NotProvided("Destroy"); }

KyrSubdBoundingBox* KyrVqDomain::CalculateBoxOnSupport() { NotProvided("CalculateBoxOnSupport"); }
