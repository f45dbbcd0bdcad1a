/*
 * Holds the ribbon face specification's identifier, constructors and lookup on an object. Both
 * getters go through Secured, so registration has happened before an identifier or definition is
 * answered.
 */
#include "KyrGMRibbonFaceSpec.h"

#include "KyrIOrxObject.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;

const KyrOrxAttrId& Secured() {
  static const bool secured = [] {
    sId.SecureInit("KyrGMRibbonFaceSpec", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                   nullptr, 0, sDefinition);
    return true;
  }();
  (void)secured;
  return sId;
}
// Forces the registration at load; it stays after sId, which has to be constructed first.
[[maybe_unused]] const KyrOrxAttrId& kSecuredAtLoad = Secured();
}  // namespace

KyrGMRibbonFaceSpec::KyrGMRibbonFaceSpec(const char* name) : KyrOrxAttribute(name) {}

KyrGMRibbonFaceSpec::~KyrGMRibbonFaceSpec() { ribbon_ = nullptr; }

const KyrOrxAttrId& KyrGMRibbonFaceSpec::GetId() { return Secured(); }

const KyrOrxAttributeDef* KyrGMRibbonFaceSpec::GetAttributeDef() {
  Secured();
  return sDefinition;
}

KyrGMRibbonFaceSpec* KyrGMRibbonFaceSpec::FindOnObject(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  // A null object or implementation skips the loop and gives null; otherwise the chain is followed
  // to the first attribute of this class or a derived one.
  for (KyrOrxAttribute* attribute = impl ? impl->GetFirstAttribute() : nullptr; attribute;
       attribute = attribute->GetNext())
    if (auto* spec = dynamic_cast<KyrGMRibbonFaceSpec*>(attribute)) return spec;
  return nullptr;
}
