/*
 * Gathers the topologies flagged as touched from the visited array at the end of a walk, in
 * visiting order, leaving out those without an interface.
 */
#include "KyrVqScanGetAllTouchedCells.h"

#include "KyrTopology.h"
#include "KyrVqScanVisited.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetAllTouchedCells, kyrorxPoolTEMP, 3)

KyrVqScanGetAllTouchedCells::KyrVqScanGetAllTouchedCells(KyrListPtrKyrTopology& cells)
    : cells_(cells) {}

KyrVqScanGetAllTouchedCells::~KyrVqScanGetAllTouchedCells() = default;

const char* KyrVqScanGetAllTouchedCells::IsA() const { return "KyrVqScanGetAllTouchedCells"; }

void KyrVqScanGetAllTouchedCells::statistics(int count, KyrVqTopology** visited) {
  // A touched root alone is not reported, yet once anything else was visited the loop starts at 0
  // and includes it.
  if (count <= 1) return;
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* t = KyrVqScanVisitedAt(visited, i);
    if (!t || !t->IsTouched()) continue;
    if (KyrIOrxObject* itf = t->GetInterface()) cells_.Append(static_cast<KyrTopology*>(itf));
  }
}
