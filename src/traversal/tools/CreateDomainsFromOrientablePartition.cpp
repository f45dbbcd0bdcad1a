/*
 * Turns loose cells into domains: a partition step sorts them into connected groups, each group
 * fills one new domain, and the results are appended to the caller's list. The group iterators
 * belong to this code once the partition has filled the list, so they are deleted on the normal
 * way out and on an error alike. A group that is null or whose domain cannot be made is skipped,
 * so fewer domains than groups may come back.
 */
#include "CreateDomainsFromOrientablePartition.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConnectedCellsIterator.h"
#include "KyrDomain.h"
#include "KyrLump.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVolume.h"
#include "KyrVqDomain.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

constexpr short kInSpace = 3;
constexpr short kOuter = 1;
constexpr short kShellInVolume = 10;

void Release(KyrListPtrKyrConnectedCellsIterator& groups) {
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
  groups.RemoveAll();
}

// The domain of one group: its cells at their orientations; with `closing`, a closed shell is
// wrapped into a volume of a new lump, which stands for it.
KyrDomain* MakeDomain(KyrBody* body, KyrConnectedCellsIterator& group, bool closing) {
  const short dimension = group.GetDimension();
  KyrDomain* domain = body->CreateDomain(dimension, 3, kInSpace);
  KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!impl) {
    KyrOrxnull();
    return nullptr;
  }
  // The cells go in before the closure test below, which needs the complete shell to give a
  // meaningful answer.
  for (int i = 1; i <= group.Size(); ++i)
    impl->AddCell(group[i], static_cast<short>(group.Orientation(i)));
  if (!closing || dimension != 2) return domain;
  KyrVqShell* shell = impl->CastToShell();
  if (!shell || !shell->IsClosed()) return domain;
  shell->SetLocation(kOuter);
  KyrLump* lump = body->CreateLump();
  KyrVolume* volume = body->CreateVolume();
  KyrVqLump* lumpImpl = lump ? KyrOrxTopologyImpl::GetImplementVqLump(lump) : nullptr;
  KyrVqVolume* volumeImpl = volume ? KyrOrxTopologyImpl::GetImplementVqVolume(volume) : nullptr;
  // Without both a lump and a volume there is nothing to wrap the shell in, so the shell itself is
  // still answered.
  if (!lumpImpl || !volumeImpl) {
    KyrOrxnull();
    return domain;
  }
  lumpImpl->AddCell(volume, 1);
  volumeImpl->AddDomain(domain, kShellInVolume);
  return lump;
}

}  // namespace

void CreateDomainsFromOrientablePartition(KyrBody* body, const KyrListPtrKyrCell& cells,
                                          KyrRawCollint& orientations, KyrListPtrKyrDomain& domains,
                                          int& status, bool closing) {
  if (!body) {
    KyrOrxnull();
    return;
  }
  KyrListPtrKyrConnectedCellsIterator groups;
  try {
    if (!KyrTopoDebug::_TemporaryInactivated && KyrTopoDebug::IsActive() && KyrTopoDebug::_Debug) {
      // The hook receives a copy of the cell list, while the orientations are passed as the
      // caller's own object, before the partition works on them.
      KyrListPtrKyrCell given = cells;
      KyrTopoDebug::_Debug->DebugCreateDomainsBefore(body, given, orientations);
    }
    KyrTopTools::MinimalPartitionForOrientableSolutions(cells, orientations, body, groups, status);
    for (int i = 1; i <= groups.Size(); ++i) {
      if (!groups[i]) continue;
      if (KyrDomain* made = MakeDomain(body, *groups[i], closing)) domains.Append(made);
    }
  } catch (...) {
    // The list holds plain pointers, so its own destruction would not delete the iterators when an
    // error passes through.
    Release(groups);
    throw;
  }
  Release(groups);
}
