/*
 * Marks an object with an attribute that points at a changed parameter, finds such marks again and
 * carries them over to clones. Securing the identifier also registers CreateAttribute as the way
 * to create one. Both GetSpecChg forms walk the object's attributes and select by dynamic type;
 * ReportClonableAttributes uses the list form to check that this attribute sits on the origin
 * before it adds a copy to the clone.
 */
#include "KyrGMLiveParameterChange.h"

#include "KyrIOrxObject.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "live/KyrManifoldBaseParameter.h"
#include "live/KyrManifoldParameter.h"

namespace {
KyrOrxAttrId sId;
const KyrOrxAttributeDef* sDefinition = nullptr;
// Must stay below sId and sDefinition: the initialisers of one source file run in declaration
// order, and securing writes to both.
[[maybe_unused]] const short kSecuredAtLoad = KyrGMLiveSpecChg::KyrOrxAttrIdSecureInit();

KyrOrxObject* ImplOf(KyrIOrxObject* object) { return object ? object->GetImpl() : nullptr; }
}  // namespace

short KyrGMLiveSpecChg::KyrOrxAttrIdSecureInit() {
  // The static local runs the lambda on the first call only, so the call at load and those from
  // GetId secure the identifier once between them.
  static const short marker = [] {
    sId.SecureInit("KyrGMLiveSpecChg", "NoAppDef", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                   &KyrGMLiveSpecChg::CreateAttribute, 0, sDefinition);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrGMLiveSpecChg::GetId() {
  KyrOrxAttrIdSecureInit();
  return sId;
}

const KyrOrxAttributeDef* KyrGMLiveSpecChg::GetAttributeDef() { return sDefinition; }

KyrOrxAttribute* KyrGMLiveSpecChg::CreateAttribute() { return new KyrGMLiveSpecChg; }

KyrGMLiveSpecChg::KyrGMLiveSpecChg() : KyrOrxAttribute("KyrGMLiveSpecChg") {}

KyrGMLiveSpecChg::KyrGMLiveSpecChg(KyrManifoldBaseParameter* target)
    : KyrOrxAttribute("KyrGMLiveSpecChg"), target_(target) {}

KyrGMLiveSpecChg::KyrGMLiveSpecChg(const KyrGMLiveSpecChg& other)
    : KyrOrxAttribute("KyrGMLiveSpecChg"), target_(other.target_) {}

KyrGMLiveSpecChg& KyrGMLiveSpecChg::operator=(const KyrGMLiveSpecChg& other) {
  target_ = other.target_;
  return *this;
}

KyrGMLiveSpecChg::~KyrGMLiveSpecChg() { target_ = nullptr; }

// Defined here because the conversion to the base pointer needs the complete KyrManifoldParameter
// type, which the header only declares.
void KyrGMLiveSpecChg::SetTargetParam(KyrManifoldParameter* target) { target_ = target; }

KyrManifoldParameter* KyrGMLiveSpecChg::GetTargetParam() const {
  return target_ ? target_->GetAsManifoldParameter() : nullptr;
}

KyrGMLiveSpecChg* KyrGMLiveSpecChg::GetSpecChg(KyrIOrxObject* object) {
  KyrOrxObject* impl = ImplOf(object);
  for (KyrOrxAttribute* attribute : KyrOrxObject::AttributesOf(impl))
    if (auto* change = dynamic_cast<KyrGMLiveSpecChg*>(attribute)) return change;
  return nullptr;
}

void KyrGMLiveSpecChg::GetSpecChg(KyrIOrxObject* object, KyrListPtrKyrGMLiveSpecChg& out) {
  // Emptied first, so a reused list keeps nothing from an earlier object.
  out.RemoveAll();
  KyrOrxObject* impl = ImplOf(object);
  for (KyrOrxAttribute* attribute : KyrOrxObject::AttributesOf(impl))
    if (auto* change = dynamic_cast<KyrGMLiveSpecChg*>(attribute)) out.Append(change);
}

KyrOrxAttribute* KyrGMLiveSpecChg::ReportClonableAttributes(KyrCloneManager*, KyrIOrxObject* origin,
                                                            KyrIOrxObject* clone) {
  if (!origin || !clone || origin == clone) return nullptr;
  KyrOrxObject* cloneImpl = ImplOf(clone);
  // Two different interface pointers can lead to one implementation, so identity is tested again
  // here.
  if (!cloneImpl || ImplOf(origin) == cloneImpl || !cloneImpl->GetFactory()) return nullptr;
  KyrListPtrKyrGMLiveSpecChg changes;
  GetSpecChg(origin, changes);
  if (changes.Size() == 0 || !changes.Locate(this)) {
    KyrOrxOutput::GetOut() << "Origin object doesn't have an attribute in "
                              "KyrGMLiveSpecChg::ReportClonableAttributes"
                           << KyrOrxEndl;
    return nullptr;
  }
  // The clone holds the new attribute (its only reference).
  auto* copy = new KyrGMLiveSpecChg(GetTargetParam());
  cloneImpl->AddAttribute(copy);
  // Released only after the add, so the count never drops to zero in between; the caller gets a
  // pointer without a reference of its own.
  copy->Release();
  return copy;
}
