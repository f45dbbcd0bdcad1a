/*
 * Binds the generic cell set to vertices: list operations go to InsertList, RemoveList and
 * AppendTo of the base, while the type overrides present the set as one of dimension 0.
 */
#include "KyrVertexHashTable.h"

#include "KyrVertex.h"

KYR_DEFINE_POOL(KyrVertexHashTable, kyrorxPoolTEMP, 10)

KyrVertexHashTable::KyrVertexHashTable(int initialSize) : KyrCellHashTableOrx(initialSize) {}

// The size comes from the list before duplicates are dropped: 50 entries give an initial size of
// 100, even if fewer are stored.
KyrVertexHashTable::KyrVertexHashTable(const KyrListPtrKyrVertex& vertices)
    : KyrCellHashTableOrx(2 * vertices.Size()) {
  InsertList(vertices);
}

KyrVertexHashTable::KyrVertexHashTable(const KyrVertexHashTable& other) = default;

KyrVertexHashTable& KyrVertexHashTable::operator=(const KyrVertexHashTable& other) {
  KyrCellHashTableOrx::operator=(other);
  return *this;
}

KyrVertexHashTable::~KyrVertexHashTable() = default;

unsigned int KyrVertexHashTable::GetType() const { return kVertexTypeCode; }

int KyrVertexHashTable::GetDimType() const { return 0; }

KyrVertexHashTable* KyrVertexHashTable::GetAsVertexHT() { return this; }

int KyrVertexHashTable::Insert(const KyrListPtrKyrVertex& vertices) { return InsertList(vertices); }

int KyrVertexHashTable::Remove(const KyrListPtrKyrVertex& vertices) { return RemoveList(vertices); }

void KyrVertexHashTable::ConvertTo(KyrListPtrKyrVertex& vertices) const { AppendTo(vertices); }
