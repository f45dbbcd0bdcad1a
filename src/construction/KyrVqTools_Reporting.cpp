/*
 * Gathers the cell manifolds or the domains that a report on one body should mention, and
 * separately widens a hash table of topologies with the cells those topologies return. Both body
 * queries need the body's implementation; without it they make a null report and leave the
 * caller's list untouched. With append equal to 0 the list is emptied before filling, otherwise
 * results go behind what it already holds. The TF query answers exactly what the LS query does.
 */
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqTools.h"
#include "KyrVqTopology.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

// The live body of a body is carried by one of its attributes: a body without attributes has
// none.
void KyrVqTools::GetExpectedCellsForReportingLS(KyrBody* body,
                                                KyrListPtrKyrCellManifold& cellManifolds,
                                                short append) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (append == 0) cellManifolds.RemoveAll();
  // The list has already been cleared at this point when append is 0, so a body without attributes
  // or live body yields an empty list, not stale entries.
  if (!vqBody->HasAttributes()) return;
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
  if (!live) return;
  KyrListPtrKyrCellManifold linked;
  live->GetCellManifolds(linked, -1);
  // Duplicates are removed within this body's manifolds only; they are not compared with entries
  // already in the caller's list, so appending twice can repeat a manifold.
  linked.RemoveDuplicates();
  // Walked from the last linked to the first; the volumes' manifolds are not reported.
  for (int i = linked.Size(); i >= 1; --i) {
    KyrCellManifold* manifold = linked[i];
    if (!manifold) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const int dimension = manifold->GetDimension();
    if (dimension >= 0 && dimension <= 2) cellManifolds.Append(manifold);
  }
}

void KyrVqTools::GetExpectedCellsForReportingTF(KyrBody* body,
                                                KyrListPtrKyrCellManifold& cellManifolds,
                                                short append) {
  GetExpectedCellsForReportingLS(body, cellManifolds, append);
}

void KyrVqTools::GetExpectedDomainsForReporting(KyrBody* body, KyrListPtrKyrDomain& domains,
                                                short append) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (append == 0) domains.RemoveAll();
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = body->GetDomain(i);
    if (domain) domains.Append(domain);
  }
}

// The cells are gathered first and inserted afterwards, so that the table is not changed while
// its entries are read.
void KyrVqTools::AddBorderedCellsInHashTable(KyrOrxHashTable* table) {
  if (!table) return;
  KyrCellHashTable gathered(33);
  for (int i = 0; i < table->Size(); ++i) {
    KyrVqTopology* topology =
        KyrOrxTopologyImpl::GetImplementVqTopology(static_cast<KyrTopology*>(table->Get(i)));
    if (!topology) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrCellHashTable* cells = topology->GetAllCells(-1);
    if (!cells) continue;
    for (int k = 0; k < cells->Size(); ++k) gathered.Insert(cells->Get(k));
    // Each table obtained from GetAllCells is deleted here, once its entries have been put into
    // the gathered table.
    delete cells;
  }
  for (int k = 0; k < gathered.Size(); ++k)
    table->Insert(static_cast<KyrTopology*>(gathered.Get(k)));
}
