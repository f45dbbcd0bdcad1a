// The live body's persistent names: its label index table, the labels it makes for its
// manifolds and the label requests filed in the table.

#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepName.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldOrx.h"
#include "KyrOrxObject.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"

KyrDRepLabelIndexTable* KyrLiveBodyOrx::GetLabelIndexTable() {
  if (!labelTable_) labelTable_ = new KyrDRepLabelIndexTable(body_);
  return labelTable_;
}

KyrDRepLabel* KyrLiveBodyOrx::CreateDRepLabel(KyrManifoldOrx* manifold) {
  if (!manifold) return nullptr;
  auto* itf = dynamic_cast<KyrManifold*>(manifold->GetInterface());
  if (!itf || !IsLinked(itf)) return nullptr;
  KyrDRepLabel* label = manifold->CreateDRepLabel();
  if (label) GetLabelIndexTable()->AddToBuffer(label, itf);
  return label;
}

void KyrLiveBodyOrx::GetManifoldWithPersistentName(KyrOrxObjectHashTable& manifolds) {
  GetLabelIndexTable()->GetManifoldWithPersistentName(manifolds);
}

KyrManifold* KyrLiveBodyOrx::GetManifold(const KyrDRepName* name) {
  return name ? GetLabelIndexTable()->GetManifold(name) : nullptr;
}

long KyrLiveBodyOrx::PushLabelRequest(const KyrDRepName* name,
                                      const KyrListPtrKyrManifold& manifolds,
                                      const KyrListPtrKyrManifoldParamId& parameters) {
  long status = KYR_S_OK;
  for (KyrManifold* manifold : manifolds) {
    KyrDeclarativeManifold* declarative = manifold ? manifold->GetAsDeclarativeManifold() : nullptr;
    if (!declarative) continue;
    KyrDRepName* own = KyrDRepName::FindOn(declarative->GetImplementation());
    if (name && own && !own->Compare(name)) {
      status = KYR_E_FAIL;
      continue;
    }
    // The table holds its own reference on the name it files.
    auto* filed = name ? const_cast<KyrDRepName*>(name) : own;
    if (!filed) {
      status = KYR_E_FAIL;
      continue;
    }
    GetLabelIndexTable()->AddSave(filed, declarative, parameters);
  }
  return status;
}

long KyrLiveBodyOrx::RemoveLabelRequest(const KyrListPtrKyrManifold& manifolds,
                                        const KyrRawCollint& keys) {
  if (manifolds.Size() == 0) return KYR_E_FAIL;
  for (KyrManifold* manifold : manifolds) {
    KyrDeclarativeManifold* declarative = manifold ? manifold->GetAsDeclarativeManifold() : nullptr;
    KyrDRepName* name =
        declarative ? KyrDRepName::FindOn(declarative->GetImplementation()) : nullptr;
    if (!name) continue;
    if (GetLabelIndexTable()->RemoveSave(name, keys) == 0) return KYR_E_FAIL;
  }
  return KYR_S_OK;
}
