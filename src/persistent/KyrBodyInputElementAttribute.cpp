/*
 * Hangs on a body an attribute that remembers which bodies an operation took as input, and finds
 * it again later. Creation first looks the attribute up by identifier and makes one only when the
 * lookup finds none. The Add, Remove and Get overloads then work on two independent lists, picked
 * by the type of the list passed in. GetId secures the identifier before returning it, so a lookup
 * does not depend on the load-time initializer having run.
 */
#include "KyrBodyInputElementAttribute.h"

#include "KyrAttrIdSecuring.h"
#include "KyrAttributeOnBody.h"
#include "KyrBody.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"

KYR_DEFINE_POOL(KyrBodyInputElementAttribute, kyrorxPoolTEMP, 4)

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

// One body serves both list types. `removed` is walked while `from` shrinks, so the two must be
// different lists.
template <class List>
void RemoveEach(const List& removed, List& from) {
  for (auto* element : removed) from.RemoveValue(element);
}
}  // namespace

short KyrBodyInputElementAttribute::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(gMarker, Id(), "KyrBodyInputElementAttribute", "Orx_DRep",
                                       "KyrOrxAttribute",
                                       &KyrBodyInputElementAttribute::CreateAttribute, gDefinition);
}

const KyrOrxAttrId& KyrBodyInputElementAttribute::GetId() {
  KyrOrxAttrIdSecureInit();
  return Id();
}

const KyrOrxAttributeDef* KyrBodyInputElementAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrBodyInputElementAttribute::CreateAttribute() {
  return new KyrBodyInputElementAttribute;
}

KyrBodyInputElementAttribute::KyrBodyInputElementAttribute()
    : KyrOrxStreamAttribute("KyrBodyInputElementAttribute") {}

// The base is built from the class name and not from `other`, so only the fields listed here are
// carried over. The bodies and links themselves are shared, not duplicated.
KyrBodyInputElementAttribute::KyrBodyInputElementAttribute(const KyrBodyInputElementAttribute& other)
    : KyrOrxStreamAttribute("KyrBodyInputElementAttribute"),
      body_(other.body_),
      inputBodies_(other.inputBodies_),
      inputPersistentBodies_(other.inputPersistentBodies_),
      journal_(other.journal_),
      services_(other.services_),
      infra_(other.infra_) {}

KyrBodyInputElementAttribute::~KyrBodyInputElementAttribute() {
  body_ = nullptr;
  inputBodies_.RemoveAll();
  inputPersistentBodies_.RemoveAll();
  journal_ = nullptr;
  services_ = nullptr;
  infra_ = nullptr;
}

const KyrOrxAttrId& KyrBodyInputElementAttribute::GetOrxAttrId() const { return GetId(); }

const KyrOrxAttributeDef* KyrBodyInputElementAttribute::GetAttributeDefinition() const {
  return gDefinition;
}

KyrBodyInputElementAttribute* KyrBodyInputElementAttribute::CreateBodyInputElementAttribute(
    KyrBody*& body) {
  // An attribute already on the body is returned as it stands, with its lists and links kept.
  if (KyrBodyInputElementAttribute* existing = GetInputElementAttribute(body)) return existing;
  // The attribute sits on the implementation object, not on the KyrBody, so a null body and a body
  // without a bound implementation both give null.
  KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
  if (!impl) return nullptr;
  auto* attribute = new KyrBodyInputElementAttribute;
  attribute->SetBody(body);
  impl->AddAttribute(attribute);
  // Gives up the reference that came with `new`. This must follow AddAttribute, since before it
  // that reference is the only one. The pointer returned is borrowed: the caller must not release
  // it.
  attribute->Release();
  return attribute;
}

KyrBodyInputElementAttribute* KyrBodyInputElementAttribute::GetInputElementAttribute(
    KyrBody* body) {
  return KyrAttributeOnBody::Find<KyrBodyInputElementAttribute>(body, GetId());
}

void KyrBodyInputElementAttribute::AddInputElements(const KyrListPtrKyrPersistentBody& bodies) {
  inputPersistentBodies_.Append(bodies);
}

void KyrBodyInputElementAttribute::AddInputElements(const KyrListPtrKyrBody& bodies) {
  inputBodies_.Append(bodies);
}

void KyrBodyInputElementAttribute::RemoveInputElements(const KyrListPtrKyrPersistentBody& bodies) {
  RemoveEach(bodies, inputPersistentBodies_);
}

void KyrBodyInputElementAttribute::RemoveInputElements(const KyrListPtrKyrBody& bodies) {
  RemoveEach(bodies, inputBodies_);
}

void KyrBodyInputElementAttribute::GetInputElements(KyrListPtrKyrPersistentBody& out) const {
  out = inputPersistentBodies_;
}

void KyrBodyInputElementAttribute::GetInputElements(KyrListPtrKyrBody& out) const {
  out = inputBodies_;
}

namespace {
// Secured when the library is loaded, as every attribute class of the library.
[[maybe_unused]] const short gSecuredAtLoad = KyrBodyInputElementAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
