// The driver of the simplification operator: it turns a request (a whole body, cells to
// remove, cells to merge) into elementary steps, each one domain, one merge dimension k and the
// cells of dimension k - 1 to remove, and runs every step through one domain simplifier.

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellTagHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrOrxFatal.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyGroupingClosures.h"
#include "KyrSimplifyOperator.h"
#include "KyrSimplifyUpwardClosure.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopology.h"
#include "KyrVqUpSearchEach.h"

namespace {

KyrVqTopology* ImplOf(KyrTopology* topology) {
  return topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
}

// The dimension of a cell or of a domain (3 lump, 2 shell, 1 wire or loop, 0 vertex domain); -1
// for what has no implementation.
int DimensionOf(KyrTopology* topology) {
  KyrVqTopology* impl = ImplOf(topology);
  return impl ? impl->GetDimension() : -1;
}

// Whether `cell` belongs to `domain` of `body` (to the body when there is no domain).
bool LiesIn(KyrCell* cell, KyrBody* body, KyrDomain* domain) {
  KyrVqTopology* impl = ImplOf(cell);
  return impl && impl->IsInside(body, domain, 1) != 0;
}

// The cells of `cells` from index `from` on that the one-scan search is run from: those in the
// body's context, not being removed and with an implementation (any other answers false).
void SearchRoots(KyrCellTagHashTable& cells, int from, KyrVqBody* bodyImpl,
                 std::vector<KyrVqTopology*>& roots, std::vector<KyrCell*>& rootCells) {
  for (int i = from; i < cells.Size(); ++i) {
    KyrVqTopology* impl = ImplOf(cells.Get(i));
    if (!impl || impl->IsBeingRemoved() || !impl->HasUpwardLinksInContextOfBody(bodyImpl)) continue;
    roots.push_back(impl);
    rootCells.push_back(cells.Get(i));
  }
}

// Inserts into `into`, in their order, the cells of `cells` from index `from` on that lie in
// `domain` of `body`. With the body active in its own upward context (and the domain in it),
// "lies in" answers for a cell in that context from the plain upward search for the domain, and
// false for any other cell, so the cells are searched in one scan that walks each topology above
// them once; otherwise each cell is searched alone. With `closures` serving `cells`, the scan
// starts only from the cells whose upward closure reaches the domain: the others answer false.
void InsertCellsLyingIn(KyrCellTagHashTable& cells, int from, KyrBody* body, KyrDomain* domain,
                        KyrCellTagHashTable& into, KyrSimplifyGroupingClosures* closures) {
  KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqTopology* domainImpl = ImplOf(domain);
  const bool oneScan = bodyImpl && domainImpl && bodyImpl->IsActive() &&
                       bodyImpl->HasUpwardLinksInContextOfBody(bodyImpl) &&
                       domainImpl->HasUpwardLinksInContextOfBody(bodyImpl);
  if (!oneScan) {
    for (int i = from; i < cells.Size(); ++i)
      if (LiesIn(cells.Get(i), body, domain)) into.Insert(cells.Get(i));
    return;
  }
  std::vector<KyrVqTopology*> roots;
  std::vector<KyrCell*> rootCells;
  bool narrowed = false;
  if (closures && from > 0 && closures->Serves(&cells, bodyImpl)) {
    const std::vector<KyrCell*> reaching =
        closures->CellsReaching(domainImpl, cells.Get(from - 1), narrowed);
    for (KyrCell* cell : reaching) {
      KyrVqTopology* impl = ImplOf(cell);
      if (!impl || impl->IsBeingRemoved() || !impl->HasUpwardLinksInContextOfBody(bodyImpl))
        continue;
      roots.push_back(impl);
      rootCells.push_back(cell);
    }
  }
  if (!narrowed) SearchRoots(cells, from, bodyImpl, roots, rootCells);
  std::vector<char> found(roots.size(), 0);
  KyrVqUpSearchEach(static_cast<int>(roots.size()), roots.data(), domainImpl, found.data());
#if KYR_CHECK_LEVEL >= 1
  // Checking builds search every cell as well: a cell the closures passed over that lies in
  // the domain would be a group lost.
  if (narrowed) {
    std::vector<KyrVqTopology*> allRoots;
    std::vector<KyrCell*> allCells;
    SearchRoots(cells, from, bodyImpl, allRoots, allCells);
    std::vector<char> allFound(allRoots.size(), 0);
    KyrVqUpSearchEach(static_cast<int>(allRoots.size()), allRoots.data(), domainImpl,
                      allFound.data());
    std::vector<KyrCell*> expected, got;
    for (size_t r = 0; r < allRoots.size(); ++r)
      if (allFound[r]) expected.push_back(allCells[r]);
    for (size_t r = 0; r < roots.size(); ++r)
      if (found[r]) got.push_back(rootCells[r]);
    if (expected != got)
      KyrOrxFatalError("KyrSimplifyOperator: the grouping closures passed over a cell of a group");
  }
#endif
  for (size_t r = 0; r < roots.size(); ++r)
    if (found[r]) into.Insert(rootCells[r]);
}

// Inserts into `into` every cell of dimension `dimension` in the closure of `topology`.
void InsertCellsOfDimension(KyrTopology* topology, int dimension, KyrCellTagHashTable& into) {
  KyrVqTopology* impl = ImplOf(topology);
  if (!impl || dimension < 0) return;
  std::unique_ptr<KyrCellHashTable> cells(impl->GetAllCells(static_cast<short>(dimension)));
  if (cells) into.Insert(*cells);
}

KyrCell* CellItf(KyrVqCell* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

KyrDomain* DomainItf(KyrVqDomain* domain) {
  return domain ? static_cast<KyrDomain*>(domain->GetInterface()) : nullptr;
}

// The cells of a domain in order (for a lump: its volumes).
std::vector<KyrCell*> CellsOf(KyrDomain* domain) {
  std::vector<KyrCell*> cells;
  KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!impl) return cells;
  for (int i = 1; i <= impl->GetNbCellUses(); ++i)
    if (KyrCell* cell = CellItf(impl->GetCellImpl(i)))
      if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  return cells;
}

// The domains of a cell in order (for a volume: its shells).
std::vector<KyrDomain*> DomainsOf(KyrCell* cell) {
  std::vector<KyrDomain*> domains;
  KyrVqTopology* impl = ImplOf(cell);
  const KyrVqLocatedDomains* located = impl ? impl->GetDomains() : nullptr;
  for (int i = 0; located && i < located->Size(); ++i)
    if (KyrDomain* domain = DomainItf((*located)[i])) domains.push_back(domain);
  return domains;
}

// Whether a search for `cell` in `domain` may succeed: false only when the walk up from the cell
// (`above`, null when it cannot tell) shows that the domain is not above it.
bool MayLieIn(const KyrSimplifyUpwardClosure* above, KyrDomain* domain) {
  if (!above) return true;
  KyrVqTopology* impl = ImplOf(domain);
  return !impl || above->Reaches(impl);
}

// Whether a search for the cell may succeed in some shell of a volume of `lump`, the shells
// taken as CellsOf and DomainsOf give them (a shell without implementation is searched, as the
// search reports it).
bool MayLieInAShellOf(const KyrSimplifyUpwardClosure* above, KyrDomain* lump) {
  if (!above) return true;
  KyrVqDomain* impl = lump ? KyrOrxTopologyImpl::GetImplementVqDomain(lump) : nullptr;
  if (!impl) return false;
  for (int i = 1; i <= impl->GetNbCellUses(); ++i) {
    KyrVqTopology* volume = ImplOf(CellItf(impl->GetCellImpl(i)));
    const KyrVqLocatedDomains* shells = volume ? volume->GetDomains() : nullptr;
    for (int s = 0; shells && s < shells->Size(); ++s)
      if (KyrDomain* shell = DomainItf((*shells)[s]))
        if (MayLieIn(above, shell)) return true;
  }
  return false;
}

// The threshold of "Simplify_RemoveNextSimplificationCellsNotInBody": its forced level, else
// the exported constant of that name. Read once per process.
int RemoveNextCellsNotInBodyThreshold() {
  static const int threshold = [] {
    const int forced =
        Get_BOO_Versionning_OrxLevel("Simplify_RemoveNextSimplificationCellsNotInBody");
    return forced == -2 ? KyrOrxVersionLevel_Simplify_RemoveNextSimplificationCellsNotInBody
                        : forced;
  }();
  return threshold;
}

}  // namespace

// A whole domain, from its own dimension down to edges. A lump merges its volumes across faces
// (when it has two or more) and then treats every shell of every volume as a shell.
void KyrSimplifyOperator::SimplifyDomain(KyrDomain* domain) {
  const int d = DimensionOf(domain);
  if (d < 1) return;
  for (int k = d; k >= 1; --k) {
    if (d == 3 && k == 3) {
      if (CellsOf(domain).size() < 2) continue;
    } else if (d == 3) {
      for (KyrCell* volume : CellsOf(domain)) {
        for (KyrDomain* shell : DomainsOf(volume)) {
          KyrCellTagHashTable cells;
          InsertCellsOfDimension(shell, k - 1, cells);
          SimplifyCellsOfOneDomain(k, shell, &cells, nullptr);
        }
      }
      continue;
    }
    KyrCellTagHashTable cells;
    InsertCellsOfDimension(domain, k - 1, cells);
    SimplifyCellsOfOneDomain(k, domain, &cells, nullptr);
  }
}

// One elementary step: one domain simplifier built, configured, run and deleted. With the
// next-cells table, the merged cells and the surviving candidates are collected during the run,
// and the cells of dimension k - 2 around them become candidates of the next step.
void KyrSimplifyOperator::SimplifyCellsOfOneDomain(int k, KyrDomain* domain,
                                                   KyrCellTagHashTable* cells,
                                                   KyrCellTagHashTable* nextCells) {
  std::unique_ptr<KyrCellTagHashTable> merged;
  std::unique_ptr<KyrCellTagHashTable> surviving;
  if (nextCells) {
    const int size = std::max(10, cells ? cells->Size() : 0);
    merged = std::make_unique<KyrCellTagHashTable>(size);
    surviving = std::make_unique<KyrCellTagHashTable>(size);
    for (int i = 0; cells && i < cells->Size(); ++i) {
      KyrCell* cell = cells->Get(i);
      if (DimensionOf(cell) != k - 1) KyrOrxnull(__FILE__, __LINE__);
      surviving->Insert(cell);
    }
  }

  if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
  const int d = DimensionOf(domain);
  if (d == 3 && k < 3) KyrSubdBlockThrowInternalError(0x2000d);
  if (d == 1 && k >= 3) KyrSubdBlockThrowInternalError(0x2000d);

  if (d == 1 && k == 2) return;
  if (k == 1 && ((dimensionToSimplify & 1u) == 0 ||
                 (specialMode == 1 && level < KyrOrxVersionLevel_Simplify_RotateClosedSurface)))
    return;
  if (k == 2 && (dimensionToSimplify & 2u) == 0) return;
  if (k == 3 && (dimensionToSimplify & 4u) == 0) return;

  KyrTopData data;
  GetTopData(data);
  auto simplifier = std::make_unique<KyrSimplifyDomainOperator>(
      GetFactory(), &data, body, domain, cells, referenceCells, edgeReporting, &resolution, level,
      fatEdgeFixed, k, localGeometricMode, k == 1 ? handleRemoteEdges : 0);
  if (tolerantSimplification) simplifier->SetTolerantMode(tolerance);
  if (nextCells) simplifier->SetCellTables(merged.get(), surviving.get());
  if (specialMode != 0) simplifier->SetSpecialMode(specialMode);
  simplifier->Run();

  if (k >= 2 && nextCells) {
    if (level >= RemoveNextCellsNotInBodyThreshold()) {
      for (int i = nextCells->Size() - 1; i >= 0; --i) {
        KyrCell* cell = nextCells->Get(i);
        if (!LiesIn(cell, body, nullptr)) nextCells->Remove(cell);
      }
    }
    for (int i = 0; i < merged->Size(); ++i)
      InsertCellsOfDimension(merged->Get(i), k - 2, *nextCells);
    for (int i = 0; i < surviving->Size(); ++i) {
      KyrCell* cell = surviving->Get(i);
      if (LiesIn(cell, body, nullptr)) InsertCellsOfDimension(cell, k - 2, *nextCells);
    }
  }
}

// Cells to remove of any dimensions: the highest dimension first; the next cells that each
// step gathers join the cells of the dimension below.
void KyrSimplifyOperator::SimplifyRemoveCells(KyrDomain* domain, KyrCellTagHashTable* cells) {
  if (!cells || cells->Size() == 0) return;
  KyrCellTagHashTable byDimension[4];

  const int first = DimensionOf(cells->Get(0));
  bool homogeneous = true;
  for (int i = 1; i < cells->Size() && homogeneous; ++i)
    homogeneous = DimensionOf(cells->Get(i)) == first;

  int h = first;
  KyrCellTagHashTable* work = cells;
  if (!homogeneous) {
    for (int i = 0; i < cells->Size(); ++i) {
      KyrCell* cell = cells->Get(i);
      const int dimension = DimensionOf(cell);
      if (dimension < 0 || dimension > 3) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      byDimension[dimension].Insert(cell);
    }
    h = 3;
    while (h > 0 && byDimension[h].Size() == 0) --h;
    work = &byDimension[h];
    // A cell on the boundary of a higher cell to remove goes with that cell.
    KyrCellTagHashTable boundary;
    for (int j = h; j >= 1; --j)
      for (int i = 0; i < byDimension[j].Size(); ++i)
        for (int lower = 0; lower < j; ++lower)
          InsertCellsOfDimension(byDimension[j].Get(i), lower, boundary);
    for (int j = h - 1; j >= 0; --j)
      for (int i = byDimension[j].Size() - 1; i >= 0; --i) {
        KyrCell* cell = byDimension[j].Get(i);
        if (boundary.Locate(cell)) byDimension[j].Remove(cell);
      }
  }
  if (h < 0 || h > 3) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }

  for (int j = h; j >= 0; --j) {
    KyrCellTagHashTable* next = j >= 1 ? &byDimension[j - 1] : nullptr;
    SimplifyCellsOfOneDomain(j + 1, domain, work, next);
    if (level >= KyrOrxVersionLevel_General_Perfo_Cedar && DimensionOf(domain) == 3 && h == 2 &&
        j == 2) {
      SimplifyRemoveCellsWithinLump(domain, &byDimension[1]);
      break;
    }
    work = next;
  }
}

// Cells to merge: the cells that bound two of them (or one of them twice) are the cells to
// remove.
void KyrSimplifyOperator::SimplifyOnlyCells(KyrDomain* domain, KyrCellTagHashTable* cells) {
  if (!cells || cells->Size() == 0) return;
  std::vector<KyrCell*> boundary;
  std::unique_ptr<KyrBoundaryIterator> iterator;
  int iteratorDimension = -1;
  for (int i = 0; i < cells->Size(); ++i) {
    KyrCell* cell = cells->Get(i);
    KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!impl) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const int dimension = impl->GetDimension();
    if (!iterator || dimension != iteratorDimension) {
      iterator.reset(impl->CreateBoundaryIterator());
      iteratorDimension = dimension;
      if (!iterator) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
    }
    iterator->SetCell(cell);
    while (KyrCell* bounding = iterator->Next(nullptr, nullptr, nullptr))
      if (DimensionOf(bounding) == dimension - 1) boundary.push_back(bounding);
  }
  iterator.reset();

  // A cell goes into the table at its first place in the list when it occurs again further on.
  std::unordered_map<const void*, int> occurrences;
  for (KyrCell* cell : boundary) ++occurrences[KyrCellTagHashTable::KeyOf(cell)];
  KyrCellTagHashTable shared(4 * cells->Size());
  for (KyrCell* cell : boundary)
    if (occurrences[KyrCellTagHashTable::KeyOf(cell)] >= 2) shared.Insert(cell);
  SimplifyRemoveCells(domain, &shared);
}

// The edges gathered by a volume merge, shell by shell: each cell goes with the other cells of
// the first shell (over the volumes of the lump in order) in which it lies.
void KyrSimplifyOperator::SimplifyRemoveCellsWithinLump(KyrDomain* lump,
                                                        KyrCellTagHashTable* cells) {
  if (!cells || cells->Size() == 0) return;
  const std::vector<KyrCell*> volumes = CellsOf(lump);
  while (cells->Size() > 0) {
    KyrCell* first = cells->Get(0);
    KyrDomain* shell = nullptr;
    for (size_t v = 0; v < volumes.size() && !shell; ++v)
      for (KyrDomain* candidate : DomainsOf(volumes[v]))
        if (LiesIn(first, body, candidate)) {
          shell = candidate;
          break;
        }
    if (!shell) {
      // A cell in no shell of the lump would stay in the table for ever.
      KyrOrxnull(__FILE__, __LINE__);
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    KyrCellTagHashTable group(cells->Size() + 1);
    for (int i = 0; i < cells->Size(); ++i)
      if (LiesIn(cells->Get(i), body, shell)) group.Insert(cells->Get(i));
    if (group.Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    for (int i = 0; i < group.Size(); ++i) cells->Remove(group.Get(i));
    SimplifyRemoveCells(shell, &group);
  }
}

// The next group of cells that lie in one domain. With the shift, at the levels that ask for
// it, a face is attributed to its lump (its volumes merge) rather than to a shell of a volume.
void KyrSimplifyOperator::GetNextCellsAndDomainToSimplify(KyrCellTagHashTable* remaining,
                                                          KyrCellTagHashTable* next,
                                                          KyrDomain*& domain, int shift) {
  domain = nullptr;
  if (!remaining || !next) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrCellTagHashTable lost;
  const int added = shift == 1 && level >= KyrOrxVersionLevel_General_Perfo_Cedar ? 1 : 0;
  // A body that left its upward context since the last group takes the closures' service away
  // for good: making the context again may have changed any closure.
  if (groupingClosures)
    if (KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr)
      groupingClosures->Serves(remaining, bodyImpl);
  for (int i = 0; i < remaining->Size(); ++i) {
    KyrCell* cell = remaining->Get(i);
    const int k = DimensionOf(cell) + added;
    if (domain) {
      InsertCellsLyingIn(*remaining, i, body, domain, *next, groupingClosures);
      break;
    }
    KyrVqBody* bodyImpl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!bodyImpl) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrVqLocatedDomains* domains = bodyImpl->GetDomains();
    // With the body in its own upward context a search answers from the upward links and makes
    // nothing on its way, so a domain that the walk up from the cell does not reach is passed
    // over without one: it would answer false. Otherwise every domain is searched, the first
    // search making the body's inverse cache. A cell being removed is never walked from: every
    // search answers false for it at once, whatever its links still hold.
    std::optional<KyrSimplifyUpwardClosure> walk;
    if (domains && domains->Size() > 1 && bodyImpl->HasUpwardLinksInContextOfBody(bodyImpl))
      if (KyrVqTopology* cellImpl = ImplOf(cell); cellImpl && !cellImpl->IsBeingRemoved())
        walk.emplace(cellImpl);
    const KyrSimplifyUpwardClosure* above = walk && walk->IsComplete() ? &*walk : nullptr;
    KyrDomain* chosen = nullptr;
    for (int j = 0; domains && j < domains->Size() && !chosen; ++j) {
      KyrDomain* candidate = DomainItf((*domains)[j]);
      if (!candidate) continue;
      if (DimensionOf(candidate) != 3 || k >= 3) {
        if (MayLieIn(above, candidate) && LiesIn(cell, body, candidate)) chosen = candidate;
        continue;
      }
      if (!MayLieInAShellOf(above, candidate)) continue;
      for (KyrCell* volume : CellsOf(candidate)) {
        KyrDomain* last = nullptr;
        for (KyrDomain* shell : DomainsOf(volume))
          if (LiesIn(cell, body, shell)) last = shell;
        if (last) {
          chosen = last;
          break;
        }
      }
    }
    if (chosen) {
      domain = chosen;
      next->Insert(cell);
    } else {
      lost.Insert(cell);
    }
  }
  for (int i = 0; i < next->Size(); ++i) remaining->Remove(next->Get(i));
  for (int i = 0; i < lost.Size(); ++i) remaining->Remove(lost.Get(i));
  // The group's simplification changes what lies in its domain: the closures that reach it are
  // walked again for the next group.
  if (groupingClosures && domain) groupingClosures->Forget(ImplOf(domain));
}
