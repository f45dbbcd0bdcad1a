/*
 * Keeps, as an attribute on a geometry, a counted link to a second geometry that records its
 * declared shape. The two Create functions build that second geometry by cloning or by
 * transforming, attach it through the owner constructor and then give up their own hold on the
 * attribute. Loading is split in two: UnStream checks the version, while SetStreamLinks restores
 * the link. Lookups go through GetId, which makes sure that the attribute is registered first.
 */
#include "KyrDeclarativeReference.h"

#include <string>

#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
// The clone manager mode that copies geometry.
constexpr int kCopyCloneType = 1;
// The transformation manager mode that transforms a copy of the geometry.
constexpr int kCopyTransfoType = 10;

KyrOrxAttrId sReferenceId;
const KyrOrxAttributeDef* sReferenceDef = nullptr;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

KYR_DEFINE_POOL(KyrDeclarativeReference, kyrorxPoolTEMP, 16)

short KyrDeclarativeReference::KyrOrxAttrIdSecureInit() {
  // The static local runs the registration once, however many callers arrive; later calls just
  // return the stored marker. GetId and GetAttributeDef call this before they read the variables
  // handed to SecureInit.
  static const short marker = [] {
    sReferenceId.SecureInit(
        "KyrDeclarativeReference", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1,
        [] { return static_cast<KyrOrxAttribute*>(new KyrDeclarativeReference); }, 0,
        sReferenceDef);
    return KyrOrxAttrId::kRootMarker;
  }();
  return marker;
}

const KyrOrxAttrId& KyrDeclarativeReference::GetId() {
  KyrOrxAttrIdSecureInit();
  return sReferenceId;
}

const KyrOrxAttributeDef* KyrDeclarativeReference::GetAttributeDef() {
  KyrOrxAttrIdSecureInit();
  return sReferenceDef;
}

namespace {
// Runs the registration at load time, so it does not depend on some code calling GetId first, for
// instance when a saved record is read.
[[maybe_unused]] const short kSecuredAtLoad = KyrDeclarativeReference::KyrOrxAttrIdSecureInit();
}  // namespace

KyrDeclarativeReference::KyrDeclarativeReference()
    : KyrOrxStreamAttribute("KyrDeclarativeReference") {}

KyrDeclarativeReference::KyrDeclarativeReference(KyrOrxObject* owner, KyrOrxObject* reference)
    : KyrOrxStreamAttribute("KyrDeclarativeReference") {
  if (owner == nullptr || reference == nullptr) Invalid(__LINE__);
  // The link is made before the attribute is attached, so the owner does not receive an attribute
  // that is still empty.
  SetReference(reference);
  owner->AddAttribute(this);
}

KyrDeclarativeReference::~KyrDeclarativeReference() {
  if (reference_ != nullptr) reference_->Release();
  reference_ = nullptr;
}

void KyrDeclarativeReference::SetReference(KyrOrxObject* geometry) {
  // A link is set once: a second call throws even for the same geometry. The one AddRef here is
  // therefore matched by the one Release in the destructor.
  if (geometry == nullptr || reference_ != nullptr) Invalid(__LINE__);
  geometry->AddRef();
  reference_ = geometry;
}

void KyrDeclarativeReference::GetStreamLinks(KyrListPtrKyrIOrxObject& links) const {
  links.RemoveAll();
  if (reference_ != nullptr) links.Append(reference_->GetInterface());
}

void KyrDeclarativeReference::SetStreamLinks(const KyrListPtrKyrIOrxObject& links) {
  if (links.Size() > 1) Invalid(__LINE__);
  if (links.Size() == 1 && links[1] != nullptr) SetReference(links[1]->GetImpl());
}

void KyrDeclarativeReference::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(0, "KyrDeclarativeReferenceVersion");
}

void KyrDeclarativeReference::UnStream(KyrOrxStream& stream) {
  // Starts at -1 so that a read that leaves the variable untouched is rejected like an unknown
  // version.
  short version = -1;
  stream.ReadShort(version, "KyrDeclarativeReferenceVersion");
  if (version != 0) Invalid(__LINE__);
}

void KyrDeclarativeReference::Dump(KyrOrxOutput& out) const {
  out << "KyrDeclarativeReference = ";
  if (reference_ != nullptr)
    out << ("tag" + std::to_string(reference_->GetTag())).c_str();
  else
    out << "NULL";
  out << "\n";
}

KyrDeclarativeReference* KyrDeclarativeReference::FindOn(const KyrOrxObject* geometry) {
  return dynamic_cast<KyrDeclarativeReference*>(KyrOrxStreamAttribute::FindOn(geometry, GetId()));
}

// Null covers two cases, no attribute and an attribute with an empty link, and callers cannot tell
// them apart.
KyrOrxObject* KyrPGMGetDeclarativeReference(const KyrOrxObject* geometry) {
  KyrDeclarativeReference* attribute =
      geometry != nullptr ? KyrDeclarativeReference::FindOn(geometry) : nullptr;
  return attribute != nullptr ? attribute->GetReference() : nullptr;
}

void KyrDeclarativeReference::CreateDeclarativeReferenceWithClone(
    KyrOrxObject* geometry, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  if (geometry == nullptr || factory == nullptr || configuration == nullptr) Invalid(__LINE__);
  // Tested before the clone manager is set up, so a repeated call makes no second clone and keeps
  // the first reference.
  if (KyrPGMGetDeclarativeReference(geometry) != nullptr) return;
  KyrCloneManager manager(factory, kCopyCloneType, configuration);
  manager.Add(geometry);
  manager.Run();
  KyrOrxObject* clone = manager.ReadImage(geometry);
  if (clone == nullptr) Invalid(__LINE__);
  (new KyrDeclarativeReference(geometry, clone))->Release();  // the geometry holds it
}

void KyrDeclarativeReference::CreateDeclarativeReferenceWithTransfo(
    KyrOrxObject* geometry, KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    const KyrMathTransformation* transformation, KyrOrxObject* reference) {
  if (geometry == nullptr || factory == nullptr || configuration == nullptr ||
      transformation == nullptr || reference == nullptr)
    Invalid(__LINE__);
  if (KyrPGMGetDeclarativeReference(geometry) != nullptr) return;
  // What is moved is the given reference; geometry only receives the attribute. A reference point
  // at x = 10 with a translation of 5 along x ends at x = 15, wherever geometry itself lies.
  KyrTransfoManager manager(*transformation, factory, kCopyTransfoType, configuration);
  manager.Add(reference);
  manager.Run();
  KyrOrxObject* moved = manager.ReadImage(reference);
  if (moved == nullptr) Invalid(__LINE__);
  (new KyrDeclarativeReference(geometry, moved))->Release();  // the geometry holds it
}
