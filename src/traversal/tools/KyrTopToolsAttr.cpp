/*
 * Ties the working attribute to the object behind a cell and registers its class identifier.
 * Securing runs while the program loads and works on the marker and definition shared here. PutOn,
 * GetOn and TakeOff reach the cell's object through the same helper, so they all address one
 * attribute holder.
 */
#include "KyrTopToolsAttr.h"

#include "KyrCell.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttributeOnCell.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  // Built on first use, so a static initializer in another source can call this before this one's
  // globals are set up.
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

KyrOrxObject* ImplOf(const KyrCell* cell) { return cell ? cell->GetImpl(1) : nullptr; }
}  // namespace

// The range test runs on the int before narrowing: 65537 gives 2, where casting first could yield
// 1.
KyrTopToolsAttr::KyrTopToolsAttr(KyrCell* cell, int wantedOrientation)
    : KyrOrxAttribute("KyrTopToolsAttr"),
      cell_(cell),
      status_(wantedOrientation == 1 || wantedOrientation == -1
                  ? static_cast<short>(wantedOrientation)
                  : kStatusUnset) {}

KyrTopToolsAttr::~KyrTopToolsAttr() = default;

short KyrTopToolsAttr::KyrOrxAttrIdSecureInit() {
  return KyrOrxAttributeOnCell::SecureInitUnderRoot(gMarker, Id(), "KyrTopToolsAttr",
                                                    &KyrTopToolsAttr::CreateAttribute, gDefinition);
}

const KyrOrxAttrId& KyrTopToolsAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrTopToolsAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrTopToolsAttr::CreateAttribute() { return new KyrTopToolsAttr(); }

const KyrOrxAttrId& KyrTopToolsAttr::GetOrxAttrId() const { return GetId(); }

const KyrOrxAttributeDef* KyrTopToolsAttr::GetAttributeDefinition() const {
  return GetAttributeDef();
}

KyrTopToolsAttr* KyrTopToolsAttr::GetOn(const KyrCell* cell) {
  return KyrOrxAttributeOnCell::Find<KyrTopToolsAttr>(ImplOf(cell));
}

KyrTopToolsAttr* KyrTopToolsAttr::PutOn(KyrCell* cell, int wantedOrientation) {
  KyrOrxObject* impl = ImplOf(cell);
  // Tested before the allocation, so a failed call leaves no orphan attribute.
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return KyrOrxAttributeOnCell::Add(impl, new KyrTopToolsAttr(cell, wantedOrientation));
}

bool KyrTopToolsAttr::TakeOff(const KyrCell* cell) {
  KyrTopToolsAttr* attr = GetOn(cell);
  // The short circuit keeps a null cell from reaching the dereference.
  return attr && ImplOf(cell)->RemoveAttribute(attr);
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrTopToolsAttr::KyrOrxAttrIdSecureInit();
}  // namespace
