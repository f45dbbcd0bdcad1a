/*
 * Narrows the cell set to edges by answering dimension 1 and the edge type code, which the base
 * class consults in its transfers and stream record, and passes edge lists to the base class's
 * list templates.
 */
#include "KyrEdgeHashTable.h"

#include "KyrEdge.h"

KYR_DEFINE_POOL(KyrEdgeHashTable, kyrorxPoolTEMP, 10)

KyrEdgeHashTable::KyrEdgeHashTable(int initialSize) : KyrCellHashTableOrx(initialSize) {}

// The table is sized for twice the list: 8 edges ask for 16.
KyrEdgeHashTable::KyrEdgeHashTable(const KyrListPtrKyrEdge& edges)
    : KyrCellHashTableOrx(2 * edges.Size()) {
  InsertList(edges);
}

KyrEdgeHashTable::KyrEdgeHashTable(const KyrEdgeHashTable& other) = default;

KyrEdgeHashTable& KyrEdgeHashTable::operator=(const KyrEdgeHashTable& other) {
  KyrCellHashTableOrx::operator=(other);
  return *this;
}

KyrEdgeHashTable::~KyrEdgeHashTable() = default;

unsigned int KyrEdgeHashTable::GetType() const { return kEdgeTypeCode; }

int KyrEdgeHashTable::GetDimType() const { return 1; }

KyrEdgeHashTable* KyrEdgeHashTable::GetAsEdgeHT() { return this; }

int KyrEdgeHashTable::Insert(const KyrListPtrKyrEdge& edges) { return InsertList(edges); }

int KyrEdgeHashTable::Remove(const KyrListPtrKyrEdge& edges) { return RemoveList(edges); }

// Edges already in the list stay, ahead of those appended.
void KyrEdgeHashTable::ConvertTo(KyrListPtrKyrEdge& edges) const { AppendTo(edges); }
