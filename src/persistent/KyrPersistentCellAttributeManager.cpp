/*
 * Keeps, on each attached cell, the link back to the persistent cells it represents, using one
 * attribute that managers of different factories share. Attaching finds or creates that attribute
 * and inserts the persistent cell; reading and releasing then filter its contents by factory_. The
 * factory therefore has to be set before the first attachment.
 */
#include "KyrPersistentCellAttributeManager.h"

#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellAttr.h"

KYR_DEFINE_POOL(KyrPersistentCellAttributeManager, kyrorxPoolTEMP, 16)

KyrPersistentCellAttributeManager::KyrPersistentCellAttributeManager()
    : KyrAutoBaseAttributeManager(&KyrPersistentCellAttr::GetId()) {}

KyrPersistentCellAttributeManager::~KyrPersistentCellAttributeManager() {
  // Releasing must happen here, while factory_ is still set, because ReleaseOneAttribute compares
  // against it. Once the base destructor runs, a virtual call no longer reaches this class's
  // override.
  ReleaseAttributes();
  factory_ = nullptr;
}

const char* KyrPersistentCellAttributeManager::GetClassNameW() const {
  return "KyrPersistentCellAttributeManager";
}

namespace {
bool HoldsOneOf(const KyrPersistentCellAttr& attribute, const KyrPersistentCellFactory* factory) {
  const KyrTFOHashTable<KyrPersistentCell>& cells = attribute.PersistentCells();
  for (int i = 0; i < cells.Size(); ++i)
    if (cells.Get(i)->GetPersistentCellFactory() == factory) return true;
  return false;
}
}  // namespace

void KyrPersistentCellAttributeManager::AttachPersistentCellToKyrCell(
    KyrPersistentCell& persistentCell, KyrCell& cell) {
  KyrPersistentCellAttr* attribute = KyrPersistentCellAttr::GetOn(&cell);
  if (!attribute) {
    attribute = new KyrPersistentCellAttr();
    PutAttributeOnCell(&cell, attribute);
    attribute->Release();
    // The attribute is read back from the cell, so the pointer used below is the one the cell
    // really carries after the release of the local reference.
    attribute = KyrPersistentCellAttr::GetOn(&cell);
    if (!attribute) return;
  } else if (!HoldsOneOf(*attribute, factory_)) {
    // Another factory or the manifold side put the attribute there, so this manager must record
    // the cell itself; ForgetPersistentCell walks just the recorded cells.
    AddKyrCell(&cell);
  }
  attribute->PersistentCells().Insert(&persistentCell);
}

void KyrPersistentCellAttributeManager::GetPersistentCells(
    const KyrCell* cell, KyrListPtrKyrPersistentCell& persistentCells) const {
  if (!cell || !factory_) {
    persistentCells.RemoveAll();
    return;
  }
  const KyrPersistentCellAttr* attribute = KyrPersistentCellAttr::GetOn(cell);
  if (!attribute) return;
  persistentCells.RemoveAll();
  const KyrTFOHashTable<KyrPersistentCell>& cells = attribute->PersistentCells();
  for (int i = 0; i < cells.Size(); ++i)
    if (cells.Get(i)->GetPersistentCellFactory() == factory_) persistentCells.Append(cells.Get(i));
}

void KyrPersistentCellAttributeManager::RemoveRepInCellAttribute(
    KyrCell* cell, KyrPersistentCell* persistentCell) {
  if (!cell || !factory_) return;
  KyrPersistentCellAttr* attribute = KyrPersistentCellAttr::GetOn(cell);
  if (!attribute || !persistentCell) return;
  if (persistentCell->GetPersistentCellFactory() == factory_)
    attribute->PersistentCells().Remove(persistentCell);
}

void KyrPersistentCellAttributeManager::ForgetPersistentCell(KyrPersistentCell* persistentCell) {
  if (!persistentCell) return;
  for (KyrCell* cell : GetRecordedCells())
    if (KyrPersistentCellAttr* attribute = KyrPersistentCellAttr::GetOn(cell))
      attribute->PersistentCells().Remove(persistentCell);
}

void KyrPersistentCellAttributeManager::ReleaseOneAttribute(KyrCell* cell,
                                                            KyrOrxAttribute* attribute) {
  auto* own = dynamic_cast<KyrPersistentCellAttr*>(attribute);
  if (own) {
    KyrTFOHashTable<KyrPersistentCell>& cells = own->PersistentCells();
    for (int i = cells.Size() - 1; i >= 0; --i)
      if (cells.Get(i)->GetPersistentCellFactory() == factory_) cells.Remove(cells.Get(i));
    // With one persistent cell from each of two factories, the loop leaves one, so the attribute
    // stays on the cell for the other factory.
    if (cells.Size() > 0 || own->HasCellManifoldAssociation()) return;
  }
  KyrAutoBaseAttributeManager::ReleaseOneAttribute(cell, attribute);
}
