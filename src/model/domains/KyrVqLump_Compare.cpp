/*
 * Compares two lumps by collecting the dimension 3 cells of each and handing both lists to the
 * context, which does the matching.
 */
#include <vector>

#include "KyrCell.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrVqLump.h"

namespace {
std::vector<KyrVqTopology*> CellsOf(KyrVqTopology* topology) {
  KyrListPtrKyrCell cells;
  topology->GetAllCells(cells, 3);
  std::vector<KyrVqTopology*> found;
  for (int i = 1; i <= cells.Size(); ++i)
    found.push_back(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
  return found;
}
}  // namespace

// Two lumps are the same when their volumes match one to one, whatever their order.
KyrCompareTopologyOutcome KyrVqLump::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                         KyrVqTopology* other) {
  // A null topology and one that is not a lump both give a null lump here, so either ends in
  // Outcome_Error before any cells are collected.
  KyrVqLump* lump = other ? other->CastToLump() : nullptr;
  if (!lump) return Outcome_Error;
  return context.CompareByMatching(CellsOf(this), CellsOf(lump), kCompareUnexpected);
}
