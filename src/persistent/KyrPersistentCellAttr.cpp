/*
 * Keeps data on a modeler cell as an attribute, which GetOn finds again through the cell's
 * implementation. All instances share one identifier and one definition, handed over when the
 * class registers at load. Each instance also pairs live bodies with cell manifolds.
 */
#include "KyrPersistentCellAttr.h"

#include "KyrCell.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeOnCell.h"
#include "KyrOrxObject.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on first call, so code running during another file's load-time initialisation can
  // already use it.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// Constant initial values are in place before the registration below runs.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

KyrPersistentCellAttr::KyrPersistentCellAttr()
    : KyrOrxAttribute("KyrPersistentCellAttr"), persistentCells_(4) {}

KyrPersistentCellAttr::~KyrPersistentCellAttr() = default;

short KyrPersistentCellAttr::KyrOrxAttrIdSecureInit() {
  return KyrOrxAttributeOnCell::SecureInitUnderRoot(
      gMarker, Id(), "KyrPersistentCellAttr", &KyrPersistentCellAttr::CreateAttribute, gDefinition);
}

const KyrOrxAttrId& KyrPersistentCellAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrPersistentCellAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrPersistentCellAttr::CreateAttribute() { return new KyrPersistentCellAttr(); }

KyrPersistentCellAttr* KyrPersistentCellAttr::GetOn(const KyrCell* cell) {
  return KyrOrxAttributeOnCell::Find<KyrPersistentCellAttr>(cell ? cell->GetImpl(1) : nullptr);
}

KyrCellManifold* KyrPersistentCellAttr::GetCellManifold(const KyrLiveBody* liveBody) const {
  for (const auto& [body, manifold] : cellManifolds_)
    if (body == liveBody) return manifold;
  return nullptr;
}

// Keeps at most one entry per body: a known body has its manifold replaced, and null removes the
// entry or, without one, changes nothing.
void KyrPersistentCellAttr::SetCellManifold(KyrLiveBody* liveBody, KyrCellManifold* manifold) {
  for (auto it = cellManifolds_.begin(); it != cellManifolds_.end(); ++it) {
    if (it->first != liveBody) continue;
    if (manifold)
      it->second = manifold;
    else
      cellManifolds_.erase(it);
    // Erasing invalidates the iterator, so the loop must stop here.
    return;
  }
  if (manifold) cellManifolds_.emplace_back(liveBody, manifold);
}

bool KyrPersistentCellAttr::HasCellManifoldAssociation() const {
  for (const auto& entry : cellManifolds_)
    if (entry.second) return true;
  return false;
}

namespace {
// Exists for the registration its initialiser performs; the value is not read.
[[maybe_unused]] const short gSecuredAtLoad = KyrPersistentCellAttr::KyrOrxAttrIdSecureInit();
}  // namespace
