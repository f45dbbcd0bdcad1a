/*
 * Gives the generic cell set its face-typed form: the list constructor, Insert, Remove and
 * ConvertTo hand their face lists to the base's InsertList, RemoveList and AppendTo, while the
 * overrides answer the face type code, dimension 2 and the set itself.
 */
#include "KyrFaceHashTable.h"

#include "KyrFace.h"

KYR_DEFINE_POOL(KyrFaceHashTable, kyrorxPoolTEMP, 10)

KyrFaceHashTable::KyrFaceHashTable(int initialSize) : KyrCellHashTableOrx(initialSize) {}

KyrFaceHashTable::KyrFaceHashTable(const KyrListPtrKyrFace& faces)
    : KyrCellHashTableOrx(2 * faces.Size()) {
  InsertList(faces);
}

KyrFaceHashTable::KyrFaceHashTable(const KyrFaceHashTable& other) = default;

KyrFaceHashTable& KyrFaceHashTable::operator=(const KyrFaceHashTable& other) {
  // The class has no fields of its own, so the base assignment does the whole copy.
  KyrCellHashTableOrx::operator=(other);
  return *this;
}

KyrFaceHashTable::~KyrFaceHashTable() = default;

unsigned int KyrFaceHashTable::GetType() const { return kFaceTypeCode; }

int KyrFaceHashTable::GetDimType() const { return 2; }

KyrFaceHashTable* KyrFaceHashTable::GetAsFaceHT() { return this; }

int KyrFaceHashTable::Insert(const KyrListPtrKyrFace& faces) { return InsertList(faces); }

int KyrFaceHashTable::Remove(const KyrListPtrKyrFace& faces) { return RemoveList(faces); }

void KyrFaceHashTable::ConvertTo(KyrListPtrKyrFace& faces) const { AppendTo(faces); }
