/*
 * Implements the base attribute that records how a ribbon face was specified, and its placing on
 * an object. The identifier is secured once, at load or at the first GetId. PutOnObject relies on
 * FindOnObject to keep at most one specification on an object.
 */
#include "KyrGMRibbonFaceDescription.h"

#include "KyrIOrxObject.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;
// Has to stay below sId, because objects of one file are initialized in order of declaration and
// securing needs the identifier constructed.
[[maybe_unused]] const short kSecuredAtLoad = KyrGMRibbonFaceSpec::KyrOrxAttrIdSecureInit();
}  // namespace

short KyrGMRibbonFaceSpec::KyrOrxAttrIdSecureInit() {
  // The language runs this initializer once, even with concurrent first calls.
  static const short marker = [] {
    sId.SecureInit("KyrGMRibbonFaceSpec", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                   &KyrGMRibbonFaceSpec::CreateAttribute, 0, sDefinition);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

KyrOrxAttribute* KyrGMRibbonFaceSpec::CreateAttribute() { return new KyrGMRibbonFaceSpec; }

KyrGMRibbonFaceSpec::KyrGMRibbonFaceSpec() : KyrOrxAttribute("KyrGMRibbonFaceSpec") {}

KyrGMRibbonFaceSpec::KyrGMRibbonFaceSpec(const char* name) : KyrOrxAttribute(name) {}

// The ribbon is not owned, so the pointer is only cleared and nothing is deleted.
KyrGMRibbonFaceSpec::~KyrGMRibbonFaceSpec() { ribbon_ = nullptr; }

const KyrOrxAttrId& KyrGMRibbonFaceSpec::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrGMRibbonFaceSpec::GetAttributeDef() { return sDefinition; }

KyrGMRibbonFaceSpec* KyrGMRibbonFaceSpec::FindOnObject(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  // The cast also accepts derived kinds, so a fillet or chamfer specification is found too; the
  // first match in list order is answered.
  for (KyrOrxAttribute* attribute : KyrOrxObject::AttributesOf(impl))
    if (auto* spec = dynamic_cast<KyrGMRibbonFaceSpec*>(attribute)) return spec;
  return nullptr;
}

// Every kind shares one identifier, so a face carries at most one specification: putting one
// takes off the one the face carried (an attribute left behind would still be the one found).
void KyrGMRibbonFaceSpec::PutOnObject(KyrGMRibbonFaceSpec* spec, KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (!spec || !impl) return;
  KyrGMRibbonFaceSpec* former = FindOnObject(object);
  // Putting the same specification again must change nothing: going on would remove it first, and
  // the object's release could destroy it before it is added back.
  if (former == spec) return;
  if (former) impl->RemoveAttribute(former);
  impl->AddAttribute(spec);
}

void KyrGMRibbonFaceSpec::RemoveFromObject(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  if (KyrGMRibbonFaceSpec* spec = FindOnObject(object)) impl->RemoveAttribute(spec);
}
