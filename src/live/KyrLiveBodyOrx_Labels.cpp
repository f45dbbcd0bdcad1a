// The live body's persistent names: its label index table, the labels it makes for its
// manifolds and the label requests filed in the table.

#include "KyrBaseUnknown.h"
#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepName.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldOrx.h"
#include "KyrOrxObject.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"

namespace {
constexpr unsigned kDeclarativeManifoldType = 0x1610004u;
}  // namespace

KyrDRepLabelIndexTable* KyrLiveBodyOrx::GetLabelIndexTable() {
  if (!labelTable_) labelTable_ = new KyrDRepLabelIndexTable(body_);
  return labelTable_;
}

// Only the declarative manifolds of this live body are labelled: another linked manifold kind (a
// cell-manifold group) gets no label and no name.
KyrDRepLabel* KyrLiveBodyOrx::CreateDRepLabel(KyrManifoldOrx* manifold) {
  if (!manifold) return nullptr;
  auto* itf = dynamic_cast<KyrManifold*>(manifold->GetInterface());
  if (!itf || !IsLinked(itf) || !itf->IsImplementationOfType(kDeclarativeManifoldType))
    return nullptr;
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

namespace {
constexpr unsigned kManifoldType = 0x1600003u;

// The DRep name `manifold` carries, when it is a manifold (of any kind) that has one.
KyrDRepName* OwnNameOf(KyrManifold* manifold) {
  if (!manifold || !manifold->IsImplementationOfType(kManifoldType)) return nullptr;
  return KyrDRepName::FindOn(manifold->GetImpl());
}
}  // namespace

// Every manifold kind is filed (declarative manifolds and cell-manifold groups alike) under its
// own name, else the given one. A name that differs from the manifold's own, or no name at all,
// fails the request: that manifold and every later one are left unrecorded.
long KyrLiveBodyOrx::PushLabelRequest(const KyrDRepName* name,
                                      const KyrListPtrKyrManifold& manifolds,
                                      const KyrListPtrKyrManifoldParamId& parameters) {
  long status = KYR_S_OK;
  for (KyrManifold* manifold : manifolds) {
    if (!manifold || !manifold->IsImplementationOfType(kManifoldType)) continue;
    KyrDRepName* own = OwnNameOf(manifold);
    if (name && own && !own->Compare(name)) {
      status = KYR_E_FAIL;
      continue;
    }
    if (KyrFailed(status)) continue;
    // The table holds its own reference on the name it files.
    auto* filed = own ? own : const_cast<KyrDRepName*>(name);
    if (!filed) {
      status = KYR_E_FAIL;
      continue;
    }
    GetLabelIndexTable()->AddSave(filed, manifold, parameters);
  }
  return status;
}

long KyrLiveBodyOrx::RemoveLabelRequest(const KyrListPtrKyrManifold& manifolds,
                                        const KyrRawCollint& keys) {
  if (manifolds.Size() == 0) return KYR_E_FAIL;
  for (KyrManifold* manifold : manifolds) {
    KyrDRepName* name = OwnNameOf(manifold);
    if (!name) continue;
    if (GetLabelIndexTable()->RemoveSave(name, keys) == 0) return KYR_E_FAIL;
  }
  return KYR_S_OK;
}
