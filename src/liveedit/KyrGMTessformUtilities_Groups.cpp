// Groups of a live body and the cells of lists of cell manifolds.

#include <unordered_set>

#include "KyrCell.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

// Returns the groups that are not a son of any group of the live body. It takes two passes over
// the same list: the first collects all sons, the second keeps the groups that are not among them.
void KyrGMTessformUtilities::GetTopCellManifoldGroups(KyrLiveBody* liveBody,
                                                      KyrListPtrKyrCellManifoldGroup& groups) {
  // The output is emptied before the null test, so a null live body gives an empty list and not
  // the caller's old entries.
  groups.RemoveAll();
  if (!liveBody) return;
  KyrListPtrKyrCellManifoldGroup all;
  liveBody->GetAllCellManifoldGroups(all);
  std::unordered_set<KyrCellManifoldGroup*> sons;
  for (int i = 1; i <= all.Size(); ++i) {
    if (!all[i]) continue;
    KyrListPtrKyrCellManifoldGroup own;
    all[i]->GetSons(own);
    // A null son may enter the set without effect, since the second pass skips null groups anyway.
    for (int k = 1; k <= own.Size(); ++k) sons.insert(own[k]);
  }
  // This must wait until all sons are known, because a son can be listed before its parent. For
  // the list B, A, C where A has the son B, the result is A, C; a single pass would already have
  // taken B.
  for (int i = 1; i <= all.Size(); ++i)
    if (all[i] && sons.count(all[i]) == 0) groups.Append(all[i]);
}

// Gathers the cells of the manifolds, without repetition, either of one dimension or of all. Cells
// of higher dimension also contribute the lower cells they give through GetAllCells. The list is
// rebuilt on each call and follows the order of first encounter.
void KyrGMTessformUtilities::GetAllCells(const KyrListPtrKyrCellManifold& manifolds,
                                         KyrListPtrKyrCell& cells, int dimension) {
  cells.RemoveAll();
  // A negative dimension and 65535 both ask for every dimension.
  const bool all = dimension < 0 || dimension == 65535;
  std::unordered_set<KyrCell*> seen;
  auto add = [&](KyrCell* cell) {
    // The second member of the insert result is true only the first time a cell is seen, so an
    // edge shared by two faces is appended once. The set gives the quick test and the list keeps
    // the order.
    if (cell && seen.insert(cell).second) cells.Append(cell);
  };
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell own;
    manifolds[i]->GetCells(own);
    for (int c = 1; c <= own.Size(); ++c) {
      KyrVqCell* cell = own[c] ? KyrOrxTopologyImpl::GetImplementVqCell(own[c]) : nullptr;
      if (!cell) continue;
      // The manifold's own cell goes in before the cells that bound it.
      if (all || cell->GetDimension() == dimension) add(own[c]);
      KyrListPtrKyrCell bounding;
      if (all) {
        // Runs downwards from just below the cell's own dimension: a cell of dimension 2 adds its
        // cells of dimension 1, then those of dimension 0. A cell of dimension 0 does not enter
        // the loop.
        for (int d = cell->GetDimension() - 1; d >= 0; --d) {
          // The list is reused for each dimension and emptied so that every request starts afresh.
          bounding.RemoveAll();
          cell->GetAllCells(bounding, static_cast<short>(d));
          for (int b = 1; b <= bounding.Size(); ++b) add(bounding[b]);
        }
      } else if (cell->GetDimension() > dimension) {
        // Reached only for cells above the requested dimension. With dimension 1, a cell of
        // dimension 2 adds its cells of dimension 1, a cell of dimension 1 was added itself above,
        // and one of dimension 0 adds nothing.
        cell->GetAllCells(bounding, static_cast<short>(dimension));
        for (int b = 1; b <= bounding.Size(); ++b) add(bounding[b]);
      }
    }
  }
}

// Keeps the entries of `first` that also occur in `second`, in the order of `first` and with its
// repetitions: A, B, A against A, C gives A, A.
void KyrGMTessformUtilities::Intersection(const KyrListPtrKyrCellManifold& first,
                                          const KyrListPtrKyrCellManifold& second,
                                          KyrListPtrKyrCellManifold& out) {
  // `out` must be a different list from both inputs, since emptying it would also empty the input
  // and the result would be empty.
  out.RemoveAll();
  for (int i = 1; i <= first.Size(); ++i)
    if (second.Locate(first[i]) != 0) out.Append(first[i]);
}

// The same rule for cells: order and repetitions come from `first`, and `out` must not be one of
// the inputs. Each entry costs a search through `second`, so the time grows with the product of
// the two sizes.
void KyrGMTessformUtilities::Intersection(const KyrListPtrKyrCell& first,
                                          const KyrListPtrKyrCell& second, KyrListPtrKyrCell& out) {
  out.RemoveAll();
  for (int i = 1; i <= first.Size(); ++i)
    if (second.Locate(first[i]) != 0) out.Append(first[i]);
}
