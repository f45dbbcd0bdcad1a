// The persistent cells of modeler cells: from the direct persistent cells that the factory's
// attribute manager finds on a cell, with their ancestors and descendants of the cell's
// dimension.

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrFace.h"
#include "KyrListPtrOf.h"
#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellAttributeManager.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellTools.h"
#include "KyrPersistentImplCell.h"
#include "KyrtfoProjectPilot.h"

void KyrPersistentCell::GetPersistentCellListFromKyrCell(
    KyrPersistentCellFactory* factory, const KyrCell* cell,
    KyrListPtrKyrPersistentCell& persistentCells, int* commonType) {
  if (!cell) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrPersistentCell direct;
  if (factory && cell) factory->GetPersistentCellAttrManager().GetPersistentCells(cell, direct);
  if (direct.Size() == 0) {
    if (commonType) *commonType = -2;
    return;
  }
  const int n = direct.Size();
  KyrTFOHashTable<KyrPersistentCell> set(n + n / 2);
  for (KyrPersistentCell* d : direct) set.Insert(d);
  for (KyrPersistentCell* d : direct) {
    if (!d) continue;
    KyrListPtrKyrPersistentCell related;
    d->GetAllParents(related);
    d->GetAllChildren(related);
    for (KyrPersistentCell* r : related) set.Insert(r);
  }
  const int dimension = KyrPersistentCellTools::DimensionOf(cell);
  int common = -2;
  KyrListPtrKyrPersistentCell kept;
  for (int i = 0; i < set.Size(); ++i) {
    KyrPersistentCell* p = set.Get(i);
    if (p->GetDimension() != dimension) continue;
    kept.Append(p);
    const int type = p->GetCommonType(cell);
    if (kept.Size() == 1)
      common = type;
    else if (type != common && type != -2)
      common = -1;
  }
  if (commonType) *commonType = common;
  persistentCells.Append(kept);
}

unsigned char KyrPersistentCell::HasAPersistentCell(KyrPersistentCellFactory* factory,
                                                    const KyrCell* cell) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrPersistentCell cells;
  GetPersistentCellListFromKyrCell(factory, cell, cells);
  return cells.Size() > 0;
}

KyrPersistentCell* KyrPersistentCell::GetUniquePersistentCellFromKyrCell(
    KyrPersistentCellFactory* factory, const KyrCell* cell, unsigned char allowUnion) {
  KyrListPtrKyrPersistentCell all;
  GetPersistentCellListFromKyrCell(factory, cell, all);
  if (all.Size() == 0) return nullptr;
  if (all.Size() == 1) {
    if (!all[1]) KyrOrxnull(__FILE__, __LINE__);
    return all[1];
  }
  if (!allowUnion) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrPersistentCellFactory& first = all[1]->GetPersistentCellFactoryRef();
  KyrListPtrKyrPersistentCell leaves;
  for (KyrPersistentCell* p : all)
    if (p && !p->HasChildren() && !leaves.Locate(p)) leaves.Append(p);
  if (first.GetOrxLevel("Fillet_Heron") >= KyrOrxVersionLevel_Fillet_Heron && leaves.Size() == 1)
    return leaves[1];
  KyrListPtrKyrTopRibTraceObject examined;
  for (KyrPersistentCell* candidate : all) {
    KyrListPtrKyrPersistentCell others = all;
    others.RemoveValue(candidate);
    if (candidate && candidate->HasChildren() && candidate->IsContaining(others)) {
      candidate->Trace("#t : found as containing all other cells (#l)", &examined);
      return candidate;
    }
    examined.Append(candidate);
  }
  KyrPersistentCell* created = first.CreateUnionPersistentCell(all);
  if (created) {
    KyrListPtrKyrTopRibTraceObject traced;
    for (KyrPersistentCell* p : all) traced.Append(p);
    created->Trace("#t : Created UnionPersistentCell for #l", &traced);
  }
  return created;
}

KyrPersistentCell* KyrPersistentCell::GetPersistentCellFromKyrCell(
    KyrPersistentCellFactory* factory, const KyrCell* cell) {
  return GetUniquePersistentCellFromKyrCell(factory, cell, 0);
}

void KyrPersistentCell::GetPersistentCells(KyrPersistentCellFactory* factory,
                                           const KyrListPtrKyrCell& cells,
                                           KyrListPtrKyrPersistentCell& persistentCells,
                                           unsigned char unique) {
  persistentCells.RemoveAll();
  const bool avoidUnions =
      !unique && GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(37)) != 0;
  for (KyrCell* cell : cells) {
    if (avoidUnions) {
      GetPersistentCellListFromKyrCell(factory, cell, persistentCells);
    } else if (KyrPersistentCell* p = GetUniquePersistentCellFromKyrCell(factory, cell, 1)) {
      persistentCells.Append(p);
    }
  }
}

void KyrPersistentCell::GetPersistentCellHashTableFromKyrCellsInPersistentBody(
    KyrPersistentCellFactory* factory, const KyrCellHashTable& cells,
    const KyrPersistentBody* body, KyrTFOHashTable<KyrPersistentCell>& persistentCells) {
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  persistentCells.RemoveAll();
  for (int i = 0; i < cells.Size(); ++i) {
    KyrListPtrKyrPersistentCell own;
    GetPersistentCellListFromKyrCell(factory, cells.Get(i), own);
    for (KyrPersistentCell* p : own) persistentCells.Insert(p);
  }
  for (int i = persistentCells.Size() - 1; i >= 0; --i) {
    KyrPersistentCell* p = persistentCells.Get(i);
    if (!body || !body->IsPersistentInside(p)) persistentCells.Remove(p);
  }
}

void KyrPersistentFace::GetPersistentFaces(KyrPersistentCellFactory* factory,
                                           const KyrListPtrKyrFace& faces,
                                           KyrListPtrKyrPersistentFace& persistentFaces) {
  KyrListPtrKyrCell cells;
  for (KyrFace* face : faces) cells.Append(face);
  KyrListPtrKyrPersistentCell persistentCells;
  KyrPersistentCell::GetPersistentCells(factory, cells, persistentCells, 0);
  persistentFaces.RemoveAll();
  for (KyrPersistentCell* p : persistentCells) {
    KyrPersistentFace* face = p ? p->GetAsPersistentFace() : nullptr;
    if (p && !face) KyrOrxnull(__FILE__, __LINE__);
    persistentFaces.Append(face);
  }
}
