/*
 * Gives the untyped association table of the base class an interface in terms of KyrCell: cell
 * pointers go down to the base as they are, and GetItem casts the stored void* back.
 */
#include "CellHashTableAssocList.h"

#include "KyrCell.h"
#include "KyrSubdInternalError.h"

CellHashTableAssocList::CellHashTableAssocList() : HashTableAssocList(31) {}

CellHashTableAssocList::CellHashTableAssocList(int initialSize) : HashTableAssocList(initialSize) {}

CellHashTableAssocList::CellHashTableAssocList(const CellHashTableAssocList& other) = default;

CellHashTableAssocList& CellHashTableAssocList::operator=(const CellHashTableAssocList& other) =
    default;

CellHashTableAssocList::~CellHashTableAssocList() = default;

int CellHashTableAssocList::AddAssoc(KyrCell* cell, KyrCell* assoc) {
  return HashTableAssocList::AddAssoc(cell, assoc);
}

KyrCell* CellHashTableAssocList::GetItem(int index) const {
  void* key = HashTableAssocList::GetItem(index);
  // The null test lets callers such as GetCellsForReporting use the key at once; loops that
  // tolerate null keys call Get instead.
  if (!key) KyrSubdBlockThrowInternalError(0x2000d);
  return static_cast<KyrCell*>(key);
}

int CellHashTableAssocList::GetNbAssoc(KyrCell* cell) const {
  return HashTableAssocList::GetNbAssoc(cell);
}

int CellHashTableAssocList::IsInside(KyrCell* cell) const {
  return HashTableAssocList::IsInside(cell);
}

int CellHashTableAssocList::Remove(KyrCell* cell) { return HashTableAssocList::Remove(cell); }
