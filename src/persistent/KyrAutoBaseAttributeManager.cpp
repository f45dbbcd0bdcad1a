/*
 * Tracks the cells that received attributes of one class so that those attributes can be taken off
 * later. Putting an attribute records the cell with a reference, and the release pass looks the
 * attribute up again on each recorded cell instead of remembering it. Matching goes by class name,
 * through the identifier given at construction.
 */
#include "KyrAutoBaseAttributeManager.h"

#include "KyrCell.h"
#include "KyrListPtrOf.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"

KYR_DEFINE_POOL(KyrAutoBaseAttributeManager, kyrorxPoolTEMP, 16)

namespace {
KyrOrxObject* ImplOf(const KyrCell* cell) { return cell ? cell->GetImpl(1) : nullptr; }
}  // namespace

KyrAutoBaseAttributeManager::KyrAutoBaseAttributeManager(const KyrOrxAttrId* id) : id_(id) {}

KyrAutoBaseAttributeManager::KyrAutoBaseAttributeManager(const KyrAutoBaseAttributeManager& other)
    : KyrTopRibTraceObject(other), id_(other.id_), cells_(other.cells_) {
  for (KyrCell* cell : cells_)
    if (cell) cell->AddRef();
}

KyrAutoBaseAttributeManager::~KyrAutoBaseAttributeManager() {
  // Must run before id_ is cleared, since the lookup needs it. A virtual call made here reaches
  // this class's ReleaseOneAttribute, so a subclass that wants its own override to run must call
  // ReleaseAttributes in its own destructor.
  ReleaseAttributes();
  id_ = nullptr;
}

const char* KyrAutoBaseAttributeManager::GetClassNameW() const {
  return "KyrAutoBaseAttributeManager";
}

bool KyrAutoBaseAttributeManager::IsOfManagedClass(const KyrOrxAttribute* attribute) const {
  // Without an identifier or a definition nothing matches, so PutAttributeOnCell then refuses
  // everything.
  const KyrOrxAttributeDef* def = id_ ? id_->GetDefinition() : nullptr;
  return attribute && def && attribute->GetName() == def->name;
}

KyrOrxAttribute* KyrAutoBaseAttributeManager::FindAttribute(const KyrCell* cell) const {
  KyrOrxObject* impl = ImplOf(cell);
  if (!impl) return nullptr;
  for (KyrOrxAttribute* a : impl->GetAttributes())
    if (IsOfManagedClass(a)) return a;
  return nullptr;
}

int KyrAutoBaseAttributeManager::PutAttributeOnCell(KyrCell* cell, KyrOrxAttribute* attribute) {
  if (!cell || !attribute || !IsOfManagedClass(attribute)) return 0;
  int put = 0;
  if (KyrOrxObject* impl = ImplOf(cell)) {
    impl->AddAttribute(attribute);
    put = 1;
  }
  AddKyrCell(cell);
  return put;
}

void KyrAutoBaseAttributeManager::AddKyrCell(KyrCell* cell) {
  if (!cell) return;
  cell->AddRef();
  cells_.Append(cell);
}

void KyrAutoBaseAttributeManager::ReleaseAttributes() {
  for (int i = 1; i <= cells_.Size(); ++i) {
    KyrCell* cell = cells_[i];
    if (!cell) continue;
    // Takes off at most one attribute per record, so a cell recorded twice is searched twice. This
    // comes before Release, after which the cell may no longer exist.
    if (KyrOrxAttribute* attribute = FindAttribute(cell)) ReleaseOneAttribute(cell, attribute);
    cells_[i] = nullptr;
    cell->Release();
  }
  cells_.RemoveAll();
}

void KyrAutoBaseAttributeManager::ReleaseOneAttribute(KyrCell* cell, KyrOrxAttribute* attribute) {
  if (!cell || !attribute) return;
  if (KyrOrxObject* impl = ImplOf(cell)) impl->RemoveAttribute(attribute);
}
