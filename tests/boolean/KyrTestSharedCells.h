#pragma once

// The cells that two lumps of a body share, for the tests of unions whose operands touch.

#include <map>
#include <vector>

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqLump.h"

/// The cells of dimension `dimension` that belong to two lumps of `body` or more.
inline std::vector<KyrCell*> KyrTestSharedCells(KyrVqBody* body, short dimension) {
  std::map<KyrCell*, int> lumps;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqLump* lump = KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i));
    if (!lump) continue;
    KyrListPtrKyrCell cells;
    lump->GetAllCells(cells, dimension);
    for (int k = 1; k <= cells.Size(); ++k) ++lumps[cells[k]];
  }
  std::vector<KyrCell*> shared;
  for (const auto& entry : lumps)
    if (entry.second > 1) shared.push_back(entry.first);
  return shared;
}
