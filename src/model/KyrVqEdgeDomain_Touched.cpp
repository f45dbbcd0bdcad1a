// The touched state of an edge domain after a boolean and the index table of its cells.

#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

void KyrVqEdgeDomain::CalculateTouched(const KyrSoftwareConfiguration*, KyrSubdBoolean) {
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) {
    SetTouched(false);
    return;
  }
  KYR_NOT_YET_BUILT("KyrSubdEdge::CalculateTouched");
}

void KyrVqEdgeDomain::BuildEdgeDomainHashTable(KyrOrxHashTableWithAssoc*& table) {
  table = nullptr;
  const int uses = GetNbCellUses();
  if (uses < 1) return;
  table = new KyrOrxHashTableWithAssoc(uses);
  for (int i = 1; i <= uses; ++i)
    table->Insert(GetCellImpl(i, nullptr), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
}
