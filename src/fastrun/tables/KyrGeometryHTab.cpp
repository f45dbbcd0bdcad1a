/*
 * Puts a geometry-typed surface on the untyped object table: the list forms of Insert and Remove
 * loop over a KyrGeometry list, call the base's single-object form for each entry and add up its
 * answers.
 */
#include "KyrGeometryHTab.h"

#include "KyrGeometry.h"

KYR_DEFINE_POOL(KyrGeometryHTab, kyrorxPoolTEMP, 10)

KyrGeometryHTab::KyrGeometryHTab(int initialSize) : KyrOrxObjectHashTable(initialSize) {}

KyrGeometryHTab::KyrGeometryHTab(const KyrListPtrKyrGeometry& geometries)
    : KyrOrxObjectHashTable(2 * geometries.Size()) {
  Insert(geometries);
}

KyrGeometryHTab::KyrGeometryHTab(const KyrGeometryHTab& other) : KyrOrxObjectHashTable(other) {}

KyrGeometryHTab& KyrGeometryHTab::operator=(const KyrGeometryHTab& other) {
  // Without this test RemoveAll would also empty `other`, and the loop would then copy nothing.
  if (&other == this) return *this;
  RemoveAll();
  for (int i = 0; i < other.Size(); ++i) KyrOrxObjectHashTable::Insert(other.Get(i));
  return *this;
}

KyrGeometryHTab::~KyrGeometryHTab() = default;

unsigned int KyrGeometryHTab::GetType() const { return 1; }

KyrGeometryHTab* KyrGeometryHTab::GetAsGeometryHT() { return this; }

int KyrGeometryHTab::Insert(const KyrListPtrKyrGeometry& geometries) {
  int added = 0;
  for (KyrGeometry* geometry : geometries) added += KyrOrxObjectHashTable::Insert(geometry);
  return added;
}

int KyrGeometryHTab::Remove(const KyrListPtrKyrGeometry& geometries) {
  // With nothing to remove, the list is not walked.
  if (Size() == 0) return 0;
  int removed = 0;
  for (KyrGeometry* geometry : geometries) removed += KyrOrxObjectHashTable::Remove(geometry);
  return removed;
}
