// The live body's scans that answer in a hash table or a list of geometric objects. Both hold
// the implementation objects behind the linked interfaces (the tables hash model objects), in
// the order of the list forms of the same scans: the most recently linked first.

#include "KyrCell.h"
#include "KyrGeometry.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxObjectHashTable.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
KyrGeometry* GeometryOf(KyrIOrxObject* object) {
  return object ? dynamic_cast<KyrGeometry*>(object->GetBoundImplementation()) : nullptr;
}
}  // namespace

KyrOrxObjectHashTable* KyrLiveBodyOrx::GetDeclarativeManifolds() {
  const int count = GetNbDeclarativeManifolds();
  auto* table = new KyrOrxObjectHashTable(count + 10);
  if (count == 0) return table;
  KyrListPtrKyrDeclarativeManifold manifolds;
  GetDeclarativeManifolds(manifolds);
  for (int i = 1; i <= manifolds.Size(); ++i) table->Insert(GeometryOf(manifolds[i]));
  return table;
}

KyrOrxObjectHashTable* KyrLiveBodyOrx::GetCellManifolds(short dimension) {
  auto* table = new KyrOrxObjectHashTable(7 * static_cast<int>(links_.size()) / 10 + 2);
  KyrListPtrKyrCellManifold manifolds;
  GetCellManifolds(manifolds, dimension);
  for (int i = 1; i <= manifolds.Size(); ++i) table->Insert(GeometryOf(manifolds[i]));
  return table;
}

void KyrLiveBodyOrx::GetCellManifolds(KyrListPtrKyrGeometry& manifolds) {
  manifolds.RemoveAll();
  KyrListPtrKyrCellManifold found;
  GetCellManifolds(found, -1);
  for (int i = 1; i <= found.Size(); ++i)
    if (KyrGeometry* geometry = GeometryOf(found[i])) manifolds.Append(geometry);
}

// The caller's table keeps what it holds; a cell without declarative manifold adds nothing,
// as the table takes no null entry.
void KyrLiveBodyOrx::GetDeclarativeManifoldFromCells(const KyrListPtrKyrCell& cells,
                                                     KyrOrxObjectHashTable& manifolds) {
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) manifolds.Insert(GeometryOf(GetDeclarativeManifoldFromCell(cells[i])));
}
