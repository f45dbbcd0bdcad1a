/*
 * Keeps a set of topology objects on the base hash table, with the persistent tag as bucket key;
 * Insert screens out null, so just real objects reach the base table.
 */
#include "KyrVqTopologyHashTable.h"

#include "KyrOrxnull.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqTopologyHashTable, kyrorxPoolTEMP, 16)

KyrVqTopologyHashTable::KyrVqTopologyHashTable(int initialSize) : KyrOrxHashTable(initialSize) {}

KyrVqTopologyHashTable::~KyrVqTopologyHashTable() = default;

int KyrVqTopologyHashTable::Insert(KyrVqTopology* object) {
  if (!object) {
    KyrOrxnull();
    return 0;
  }
  return KyrOrxHashTable::Insert(object);
}

unsigned int KyrVqTopologyHashTable::Hash(const KyrVqTopology* object) {
  return object ? static_cast<unsigned int>(object->GetPersistentTag()) : 0u;
}
