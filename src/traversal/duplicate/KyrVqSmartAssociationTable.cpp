/*
 * Wraps a pointer hash table so that every recorded pair keeps its input and its copy alive until
 * the table is destroyed.
 */
#include "KyrVqSmartAssociationTable.h"

#include "KyrVqTopology.h"

KyrVqSmartAssociationTable::KyrVqSmartAssociationTable() : table_(128) {}

KyrVqSmartAssociationTable::~KyrVqSmartAssociationTable() {
  for (int i = table_.Size() - 1; i >= 0; --i) {
    static_cast<KyrVqTopology*>(table_.GetKey(i))->Release();
    if (auto* copy = static_cast<KyrVqTopology*>(table_.GetAssoc(i))) copy->Release();
  }
  table_.RemoveAll();
}

int KyrVqSmartAssociationTable::Insert(KyrVqTopology* input, KyrVqTopology* copy) {
  if (!table_.Insert(input, copy)) return 0;
  // Taken only once the pair is accepted, so a refused one leaves both counts unchanged.
  input->AddRef();
  if (copy) copy->AddRef();
  return 1;
}

KyrVqTopology* KyrVqSmartAssociationTable::Find(const KyrVqTopology* input) const {
  // Null stands for an unknown input and also for a pair recorded with a null copy.
  return static_cast<KyrVqTopology*>(table_.LocateAssoc(const_cast<KyrVqTopology*>(input)));
}

KyrVqTopology* KyrVqSmartAssociationTable::GetInput(int index) const {
  return static_cast<KyrVqTopology*>(table_.GetKey(index));
}
