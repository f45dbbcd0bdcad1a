// The connection test of a border cell shared by cells being grouped.

#include "KyrTopGN_IsConnectingBorderCell.h"

#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqCell.h"

namespace {
KyrVqCell* ImplOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

// Cells are compared by pointer below, so each is brought to the interface of its implementation;
// a cell without one stands for itself.
KyrCell* ItfOf(KyrCell* cell) {
  KyrVqCell* impl = ImplOf(cell);
  KyrCell* itf = impl ? static_cast<KyrCell*>(impl->GetInterface()) : nullptr;
  return itf ? itf : cell;
}

/// The cells that `cell` bounds in `body` (a seam's face twice), as interfaces.
KyrListPtrKyrCell BoundedBy(KyrCell* cell, KyrBody* body) {
  KyrListPtrKyrCell bounded;
  if (KyrVqCell* impl = ImplOf(cell)) impl->SensitiveGetBoundedCellsOnSide(2, body, bounded);
  for (KyrCell*& c : bounded) c = ItfOf(c);
  return bounded;
}
}  // namespace

int KyrTopGN_IsConnectingBorderCell(KyrCell* cell, KyrBody* body, const KyrListPtrKyrCell* cells,
                                    unsigned char considerImprint,
                                    const CellHashTableAssocList*) {
  KyrVqCell* impl = ImplOf(cell);
  if (!impl || !body) {
    KyrOrxnull();
    return 1;
  }
  // Comes before the counts, which would answer 1 for an imprinted edge bounding two cells or
  // fewer.
  if (considerImprint && KyrTopImprintCellServices::HasImprintAttribut(cell)) return 0;
  std::unordered_set<KyrCell*> inList;
  for (int i = 1; cells && i <= cells->Size(); ++i) inList.insert(ItfOf((*cells)[i]));
  if (impl->GetDimension() == 1) {
    const KyrListPtrKyrCell bounded = BoundedBy(cell, body);
    // The size counts a seam's face twice: a seam meeting one other face gives 3 and goes on to
    // the membership test.
    if (bounded.Size() <= 2) return 1;
    for (KyrCell* c : bounded)
      if (!inList.count(c)) return 0;
    return 1;
  }
  if (impl->GetDimension() != 0) return 1;
  const KyrListPtrKyrCell edges = BoundedBy(cell, body);
  if (edges.Size() <= 2) return 1;
  int freeCount = 0;
  bool freeOutside = false;
  std::unordered_set<KyrCell*> covered;
  // Only edges of the list cover cells; with a list of faces alone `covered` stays empty, and an
  // edge bounding three cells then leaves them uncovered.
  for (KyrCell* c : inList) {
    KyrVqCell* e = ImplOf(c);
    if (!e || e->GetDimension() != 1) continue;
    for (KyrCell* f : BoundedBy(c, body)) covered.insert(f);
  }
  bool uncovered = false;
  for (KyrCell* edge : edges) {
    KyrVqCell* e = ImplOf(edge);
    // Reported and skipped here, though it was counted in the size test above.
    if (!e || e->GetDimension() != 1) {
      KyrOrxnull();
      continue;
    }
    const KyrListPtrKyrCell around = BoundedBy(edge, body);
    // Free: bounding at most one cell, or imprinted when imprints are considered.
    if (around.Size() <= 1 ||
        (considerImprint && KyrTopImprintCellServices::HasImprintAttribut(edge))) {
      ++freeCount;
      freeOutside = freeOutside || !inList.count(edge);
    }
    if (around.Size() > 2)
      for (KyrCell* f : around) uncovered = uncovered || !covered.count(f);
  }
  // Three free edges with one outside the list answer 0; three all in the list, or two with one
  // outside, still connect unless a cell is uncovered.
  if ((freeCount > 2 && freeOutside) || uncovered) return 0;
  return 1;
}
