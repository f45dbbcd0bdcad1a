#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"

class KyrBody;
class KyrCellTagHashTable;
class KyrCloneManager;
class KyrDomain;
class KyrOrxJournalList;
class KyrRawCollPV;

/// The walks over cells that the merge, its boundary and the breaking of edge-curve
/// dependencies share.
namespace KyrSimplifyMergeCells {

/// The identity of a cell or domain: its implementation (two interfaces of one object are one),
/// else the pointer itself.
inline const void* KeyOf(KyrTopology* topology) {
  KyrVqTopology* impl = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  return impl ? static_cast<const void*>(impl) : static_cast<const void*>(topology);
}

/// The cells on the boundary of `cell` with their orientation, in its boundary iterator's
/// order; none for a null cell.
inline std::vector<std::pair<KyrCell*, short>> BoundaryCells(KyrCell* cell) {
  std::vector<std::pair<KyrCell*, short>> boundary;
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) return boundary;
  std::unique_ptr<KyrBoundaryIterator> iterator(impl->CreateBoundaryIterator());
  if (!iterator) return boundary;
  iterator->SetCell(cell);
  short side = 2;
  while (KyrCell* bounding = iterator->Next(&side, nullptr, nullptr))
    boundary.emplace_back(bounding, side);
  return boundary;
}

/// A cell that a cell bounds, with the domain of it that holds the bounding cell and the
/// bounding cell's side there.
struct Bounded {
  KyrCell* cell;
  KyrDomain* domain;
  short side;
};

/// The cells of `body` that `cell` bounds, in its bounded-cells iterator's order, of dimension
/// `dimension` only when it is not negative.
inline std::vector<Bounded> BoundedCells(KyrCell* cell, KyrBody* body, int dimension = -1) {
  std::vector<Bounded> cells;
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) return cells;
  std::unique_ptr<KyrBoundedCellsIterator> iterator(impl->CreateBoundedCellsIterator(body));
  if (!iterator) return cells;
  short side = 0;
  KyrDomain* domain = nullptr;
  while (KyrCell* bounded = iterator->Next(&side, &domain)) {
    KyrVqTopology* boundedImpl = KyrOrxTopologyImpl::GetImplementVqTopology(bounded);
    if (dimension >= 0 && (!boundedImpl || boundedImpl->GetDimension() != dimension)) continue;
    cells.push_back({bounded, domain, side});
  }
  return cells;
}

/// Puts `image` in place of `face` in the shell that holds the face: `domain` when it is a shell
/// owning the face with an orientation, else the face's shell in `body`; nothing when the face
/// has no shell.
void ReplaceFaceInShell(KyrDomain* domain, KyrBody* body, KyrCell* face, KyrCell* image);

/// Reports the modification of `from` into `to` in `journal` (nothing without a journal).
void ReportModification(KyrOrxJournalList* journal, KyrCell* from, KyrCell* to);

/// Puts `image`, a copy of the face `face`, in its place: the modification is reported in
/// `journal` (may be null), the first group of `groups` (cell tables) that holds the face holds
/// the image instead, and so does the face's shell (ReplaceFaceInShell).
void ReplaceFaceByCopy(KyrOrxJournalList* journal, KyrRawCollPV* groups, KyrDomain* domain,
                       KyrBody* body, KyrCell* face, KyrCell* image);

/// The cell that `manager` made as the image of `cell`, null when it made none.
KyrCell* ImageOf(KyrCloneManager& manager, KyrCell* cell);

/// Every face of `faces` that `manager` copied is replaced by its copy (ReplaceFaceByCopy).
void ReplaceFacesByCopies(KyrCloneManager& manager, KyrCellTagHashTable& faces,
                          KyrOrxJournalList* journal, KyrRawCollPV* groups, KyrDomain* domain,
                          KyrBody* body);

/// `image` takes the place of `cell` in `table` when the table holds `cell` (a null table holds
/// nothing).
void ReplaceInTable(KyrCellTagHashTable* table, KyrCell* cell, KyrCell* image);

}  // namespace KyrSimplifyMergeCells
