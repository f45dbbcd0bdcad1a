#include <vector>

#include "KyrCell.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"

namespace {
std::vector<KyrVqTopology*> CellsOf(KyrVqTopology* topology) {
  KyrListPtrKyrCell cells;
  topology->GetAllCells(cells, 2);
  std::vector<KyrVqTopology*> found;
  for (int i = 1; i <= cells.Size(); ++i)
    found.push_back(KyrOrxTopologyImpl::GetImplementVqCell(cells[i]));
  return found;
}
}  // namespace

// Two shells are the same when their faces match one to one (in order under check order).
KyrCompareTopologyOutcome KyrVqShell::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                          KyrVqTopology* other) {
  KyrVqShell* shell = other ? other->CastToShell() : nullptr;
  if (!shell) return Outcome_Error;
  return context.CompareFacesOfShells(CellsOf(this), CellsOf(shell));
}
