/*
 * Scans all the bodies together, groups the reportable cells by owning body, then links each body
 * to its group in the table. The grouping map has no defined order, so the last loop walks the
 * caller's list and looks each body up.
 */
#include "KyrVqGetMultiCellsToFollow.h"

#include <unordered_map>
#include <vector>

#include "HashTableAssocTable.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrIOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrScanTopoLinks.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

// One scan serves all the bodies; the pairs (body, cell) are gathered per body first so that the
// table receives each body's cells together, in the order of the list.
void KyrVqGetMultiCellsToFollow(KyrListPtrKyrBody& bodies, HashTableAssocTable& table) {
  KyrScanTopoLinks scan;
  for (KyrBody* body : bodies) scan.AddTopology(body);
  scan.Run();

  std::unordered_map<const KyrVqBody*, std::vector<KyrIOrxObject*>> cellsOfBody;
  for (short dimension = 2; dimension >= 0; --dimension) {
    const KyrAdaptiveHashTable& cells = scan.GetTableOfDimension(dimension);
    for (int i = 0; i < cells.Size(); ++i) {
      auto* cell = static_cast<KyrVqTopology*>(cells.Get(i));
      const KyrListPtrOrxVoid* owners = scan.GetOwners(cell);
      KyrIOrxObject* object = cell->GetInterface();
      if (!owners || !object) continue;
      // A cell shared by two bodies is filed under each one that accepts it, so it can be linked
      // under both keys.
      for (void* owner : *owners) {
        const auto* body = static_cast<const KyrVqBody*>(owner);
        if (scan.IsReportableIn(cell, body)) cellsOfBody[body].push_back(object);
      }
    }
  }

  for (KyrBody* body : bodies) {
    const KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    const auto found = impl ? cellsOfBody.find(impl) : cellsOfBody.end();
    if (found == cellsOfBody.end()) continue;
    // Every link of a body carries the body's full cell count: with 6 cells, AddLink is called six
    // times, each time with 6.
    const int setSize = static_cast<int>(found->second.size());
    for (KyrIOrxObject* object : found->second) table.AddLink(body, object, setSize);
  }
}
