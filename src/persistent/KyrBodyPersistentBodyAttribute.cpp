/*
 * Ties a body to its persistent body and to the infrastructure that knows both, by means of an
 * attribute placed on the body's implementation. Creation accepts the pair only if the
 * infrastructure confirms it, then reuses an attribute found on the body or adds a new one. Later
 * callers get back from the body alone to the three pointers and to the faces kept for a future
 * pattern.
 */
#include "KyrBodyPersistentBodyAttribute.h"

#include "KyrAttrIdSecuring.h"
#include "KyrAttributeOnBody.h"
#include "KyrBody.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrPersistentCellInfra.h"

KYR_DEFINE_POOL(KyrBodyPersistentBodyAttribute, kyrorxPoolTEMP, 4)

namespace {
// The identifier stays registered until the process ends.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

short KyrBodyPersistentBodyAttribute::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(
      gMarker, Id(), "KyrBodyPersistentBodyAttribute", "Orx_DRep", "KyrOrxAttribute",
      &KyrBodyPersistentBodyAttribute::CreateAttribute, gDefinition);
}

const KyrOrxAttrId& KyrBodyPersistentBodyAttribute::GetId() {
  // Cheap to repeat, as the securing is guarded by gMarker; it lets a lookup come before this
  // file's own static initializer.
  KyrOrxAttrIdSecureInit();
  return Id();
}

const KyrOrxAttributeDef* KyrBodyPersistentBodyAttribute::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrBodyPersistentBodyAttribute::CreateAttribute() {
  return new KyrBodyPersistentBodyAttribute;
}

KyrBodyPersistentBodyAttribute::KyrBodyPersistentBodyAttribute()
    : KyrOrxStreamAttribute("KyrBodyPersistentBodyAttribute") {}

// `futurePatternFaces_` becomes a separate list, so later changes to one attribute's list leave
// the other's alone, though both list the same faces.
KyrBodyPersistentBodyAttribute::KyrBodyPersistentBodyAttribute(
    const KyrBodyPersistentBodyAttribute& other)
    : KyrOrxStreamAttribute("KyrBodyPersistentBodyAttribute"),
      body_(other.body_),
      persistentBody_(other.persistentBody_),
      infra_(other.infra_),
      futurePatternFaces_(other.futurePatternFaces_) {}

KyrBodyPersistentBodyAttribute& KyrBodyPersistentBodyAttribute::operator=(
    const KyrBodyPersistentBodyAttribute& other) {
  if (this == &other) return *this;
  body_ = other.body_;
  persistentBody_ = other.persistentBody_;
  infra_ = other.infra_;
  futurePatternFaces_ = other.futurePatternFaces_;
  return *this;
}

KyrBodyPersistentBodyAttribute::~KyrBodyPersistentBodyAttribute() {
  body_ = nullptr;
  persistentBody_ = nullptr;
  infra_ = nullptr;
}

const KyrOrxAttrId& KyrBodyPersistentBodyAttribute::GetOrxAttrId() const { return GetId(); }

const KyrOrxAttributeDef* KyrBodyPersistentBodyAttribute::GetAttributeDefinition() const {
  return gDefinition;
}

KyrBodyPersistentBodyAttribute* KyrBodyPersistentBodyAttribute::CreateBodyPersistentBodyAttribute(
    KyrBody*& body, KyrPersistentBody*& persistentBody, KyrPersistentCellInfra* infra) {
  if (!infra) return nullptr;
  KyrBody* known = infra->GetBodyFromPersistentBody(persistentBody);
  // This also covers a null `body`: `known` is not null here, so a body equal to it is not null
  // either, and it can be dereferenced below without another test.
  if (!known || known != body) return nullptr;
  // The attribute found is returned without comparing its persistent body or infrastructure with
  // the arguments; a caller that needs these exact values must call SetInputs itself.
  if (KyrBodyPersistentBodyAttribute* existing = GetPersistentBodyAttribute(body)) return existing;
  KyrOrxObject* impl = body->GetBoundImplementation();
  if (!impl) return nullptr;
  auto* attribute = new KyrBodyPersistentBodyAttribute;
  // Filled before it is attached, so the body does not carry an attribute with null pointers.
  attribute->SetInputs(body, persistentBody, infra);
  impl->AddAttribute(attribute);
  // Only the reference from `new` goes away here; the body's implementation keeps the attribute,
  // and the caller must not release the pointer returned.
  attribute->Release();
  return attribute;
}

KyrBodyPersistentBodyAttribute* KyrBodyPersistentBodyAttribute::GetPersistentBodyAttribute(
    KyrBody* body) {
  return KyrAttributeOnBody::Find<KyrBodyPersistentBodyAttribute>(body, GetId());
}

void KyrBodyPersistentBodyAttribute::SetInputs(KyrBody* body, KyrPersistentBody* persistentBody,
                                               KyrPersistentCellInfra* infra) {
  body_ = body;
  persistentBody_ = persistentBody;
  infra_ = infra;
}

void KyrBodyPersistentBodyAttribute::SetPersistentFacesForFuturePattern(
    const KyrListPtrKyrPersistentFace& faces) {
  futurePatternFaces_ = faces;
}

void KyrBodyPersistentBodyAttribute::GetFuturePersistentPatternFaces(
    KyrListPtrKyrPersistentFace& out) const {
  out = futurePatternFaces_;
}

namespace {
// Secured when the library is loaded, as every attribute class of the library.
[[maybe_unused]] const short gSecuredAtLoad = KyrBodyPersistentBodyAttribute::KyrOrxAttrIdSecureInit();
}  // namespace
