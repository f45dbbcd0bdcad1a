/*
 * Implements the common base of modeler objects: membership in a container, use counting, an
 * ordered chain of reference-counted attributes, and two owned helpers, the dynamic object and the
 * tie. Construction enters the object in its container; destruction clears the tables keyed by its
 * address, leaves the container, then drops attributes and helpers. The tie supplies the object's
 * interface and is either handed in or made from the first binding found for a class. Use counts
 * leave out one reference for the container, so an object held by its container alone counts as
 * unused.
 */
#include "KyrOrxObject.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "KyrCastCache.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxTie.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrOrxnull.h"

KyrOrxObject::KyrOrxObject(KyrOrxContainer* container) : container_(container) {
  if (container_) container_->Insert(this);
}

// The tables of topological links name objects by address: the links of a dead object go with
// it, whichever side it was on, before the address can be given to a new object.
void KyrOrxForgetColor(const KyrOrxObject* object);
void KyrOrxForgetName(const KyrOrxObject* object);
void KyrOrxForgetPreference(const KyrOrxObject* object);

KyrOrxObject::~KyrOrxObject() {
  KyrOrxForgetColor(this);
  KyrOrxForgetName(this);
  KyrOrxForgetPreference(this);
  KyrOrxStrongTopologicalLinks::ForgetObject(this);
  KyrOrxWeakTopologicalLinks::ForgetObject(this);
  if (container_) container_->Detach(this);
  // Attributes go before the dynamic object and the tie, so both still exist while an attribute's
  // release runs.
  ReleaseAllAttributes();
  delete dynObject_;
  delete tie_;
}

unsigned KyrOrxObject::GetUseCount() const {
  unsigned long n = GetTrueUseCount();
  // The count is clamped before it is narrowed, so a large count reads as the saturation value and
  // does not wrap to a small one.
  return n >= kUseCountSaturation ? kUseCountSaturation : static_cast<unsigned>(n);
}

unsigned long KyrOrxObject::GetTrueUseCount() const {
  const unsigned long held = container_ ? 1 : 0;
  const unsigned long n = GetRefCount();
  // With a container, 3 references give 2 uses; without one they give 3. The comparison keeps a
  // count of 0 at 0, where an unsigned subtraction would wrap.
  return n > held ? n - held : 0;
}

KyrGeoFactory* KyrOrxObject::GetFactory() const {
  return container_ ? container_->GetFactory() : nullptr;
}

void KyrOrxObject::AddAttribute(KyrOrxAttribute* attribute) {
  if (!attribute) {
    KyrOrxnull();
    return;
  }
  // Walks the pointer fields rather than the links, so an empty chain and a filled one are
  // extended by the same assignment. New links go last, which keeps the order of addition, and an
  // attribute already present returns early without taking a second reference.
  AttributeLink** end = &firstLink_;
  for (; *end; end = &(*end)->next)
    if ((*end)->attribute == attribute) return;
  *end = new AttributeLink{attribute, nullptr};
  attribute->AddRef();
}

bool KyrOrxObject::RemoveAttribute(KyrOrxAttribute* attribute) {
  AttributeLink** link = &firstLink_;
  while (*link && (*link)->attribute != attribute) link = &(*link)->next;
  if (!*link) return false;
  AttributeLink* gone = *link;
  *link = gone->next;
  delete gone;
  // Gives back the reference AddAttribute took. It comes after the unlinking because the release
  // may destroy the attribute, and the chain must not name it then.
  attribute->Release();
  return true;
}

KyrOrxAttribute* KyrOrxObject::GetNextAttribute(const KyrOrxAttribute* attribute) const {
  // Null has two meanings here: the attribute is the last one, or the object does not hold it.
  // HoldsAttribute tells them apart.
  for (const AttributeLink* link = firstLink_; link; link = link->next)
    if (link->attribute == attribute) return link->next ? link->next->attribute : nullptr;
  return nullptr;
}

bool KyrOrxObject::HoldsAttribute(const KyrOrxAttribute* attribute) const {
  for (const AttributeLink* link = firstLink_; link; link = link->next)
    if (link->attribute == attribute) return true;
  return false;
}

// Each link is unhooked before its attribute is released, so that an attribute whose release
// reaches back into the object finds a chain without it.
void KyrOrxObject::ReleaseAllAttributes() {
  // The head is read again on each pass instead of following a saved next link, so changes made to
  // the chain during a release are seen.
  while (AttributeLink* link = firstLink_) {
    firstLink_ = link->next;
    KyrOrxAttribute* attribute = link->attribute;
    delete link;
    attribute->Release();
  }
}

void KyrOrxObject::InvalidateExtendedCachesOnTopology() {
  for (KyrOrxAttribute* a : GetAttributes()) a->InvalidateCaches();
}

void KyrOrxObject::CreateDynObject() {
  if (dynObject_) {
    KyrOrxnull();
    return;
  }
  dynObject_ = new KyrOrxDynObject;
}

// An object without a dynamic object answers true as well, so callers need no separate test for
// its presence.
bool KyrOrxObject::DynObjectIsUseless() const { return !dynObject_ || dynObject_->IsUseless(); }

void KyrOrxObject::DeleteDynObject() {
  delete dynObject_;
  dynObject_ = nullptr;
}

void KyrOrxObject::SetDynObject(KyrOrxDynObject* dynObject) {
  // Setting the current one again must do nothing: the delete below would otherwise destroy the
  // very object being installed.
  if (dynObject == dynObject_) return;
  delete dynObject_;
  dynObject_ = dynObject;
}

KyrIOrxObject* KyrOrxObject::GetTieInterface() const {
  // A tie whose implementation is no longer bound is kept in the field but treated as absent,
  // which also makes GetTieCount answer 0.
  return (tie_ && tie_->GetBoundImplementation()) ? tie_ : nullptr;
}

int KyrOrxObject::GetTieCount() const { return GetTieInterface() ? 1 : 0; }

KyrIOrxObject* KyrOrxObject::GetInterface() const {
  if (HasStateBits(kItfThroughVirtual)) return GetContainerInterface();
  return GetTieInterface();
}

KyrIOrxObject* KyrOrxObject::GetContainerInterface() const { return nullptr; }

// Makes a tie through the first binding of the class and installs it. When there is no binding, no
// creation function, no result or no usable cast, the tie already in place stays.
void KyrOrxObject::BindTieFromDictionary(const KyrMetaClass* implementation) {
  const KyrObjectModel::Binding* binding = KyrObjectModel::FindFirstBinding(implementation);
  if (!binding || !binding->creation) return;
  KyrBaseUnknown* made = binding->creation(this, nullptr);
  if (!made) return;
  // Ties are bound for many objects of few classes: the cast of each binding's ties is kept in
  // a small table of the last bindings met (one thread uses the model).
  constexpr std::size_t kCasts = 16;
  static const KyrObjectModel::Binding* castOwners[kCasts] = {};
  // What a binding makes is taken when it is a tie, and held by its interface.
  static KyrCastCache<KyrOrxTieBase, KyrBaseUnknown> ties[kCasts];
  static KyrCastCache<KyrIOrxObject, KyrBaseUnknown> interfaces[kCasts];
  // The binding's address picks the slot after its low four bits are dropped: address 0x1230 gives
  // 0x123, and modulo 16 that is slot 3.
  const std::size_t slot = (reinterpret_cast<std::uintptr_t>(binding) >> 4) % kCasts;
  // Two bindings can share a slot. Both caches are reset when the owner changes, since a cast
  // remembered for one binding's class must not be applied to another's.
  if (castOwners[slot] != binding) {
    castOwners[slot] = binding;
    ties[slot].Reset();
    interfaces[slot].Reset();
  }
  KyrIOrxObject* tie = ties[slot].Cast(made) ? interfaces[slot].Cast(made) : nullptr;
  if (!tie) {
    KyrOrxnull();
    delete made;
    return;
  }
  BindTie(tie);
}

// Takes ownership: the former tie is deleted, and the destructor deletes the last one. Binding the
// same tie again leaves it untouched.
void KyrOrxObject::BindTie(KyrIOrxObject* tie) {
  if (tie == tie_) return;
  delete tie_;
  tie_ = tie;
}

const KyrMetaClass* KyrOrxObject::MetaObject() {
  // The function-local static makes the retrieval happen once, at the first call; later calls
  // answer the same pointer.
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrOrxObject", KyrMetaClass::kImplementation, nullptr, "KyrNull",
                             "KyrGeometricObjects", sizeof(KyrOrxObject));
  return meta;
}

const KyrMetaClass* KyrOrxObject::GetMetaObject() const { return MetaObject(); }

const char* KyrOrxObject::IsA() const { return GetMetaObject()->ClassName(); }

int KyrOrxObject::IsAKindOf(const char* className) const {
  return GetMetaObject()->IsAKindOf(className);
}

KyrVqTopology* KyrOrxObject::CastToKyrVqTopology() const { return nullptr; }

KyrOrxTopologyImpl* KyrOrxObject::CastToOrxTopologyImpl() const { return nullptr; }

void KyrOrxObject::Dump(KyrOrxOutput& out) const {
  out << "Class: " << IsA() << KyrOrxEndl;
  out << "Tag: " << tag_ << KyrOrxEndl;
  out << "UseCount: " << static_cast<unsigned long>(GetTrueUseCount()) << KyrOrxEndl;
}

void KyrOrxObject::Completed(unsigned char, const char*, const KyrTopData*) {}

void KyrOrxObject::Clear() {
  ReleaseAllAttributes();
  // The dynamic object is emptied but kept, unlike in DeleteDynObject; the tie and the container
  // membership are not touched.
  if (dynObject_) dynObject_->Clear();
}

KyrOrxHeaderExtraBits KyrOrxObject::GetStreamExtraBits() const { return {}; }

void KyrOrxObject::UpdateUnstreamExtraBits(const KyrOrxHeaderExtraBits&) {}

namespace {
// One setting for all objects, not a state of each; the setters answer the former value so that a
// caller can restore it.
bool sReleaseReference = false;
}  // namespace

bool KyrOrxObject::SetReleaseReference(bool on) {
  const bool former = sReleaseReference;
  sReleaseReference = on;
  return former;
}

bool KyrOrxObject::GetReleaseReference() { return sReleaseReference; }

KyrOrxObject::KyrOrxWhenRemoved KyrOrxObject::SetReleaseReference(KyrOrxWhenRemoved mode) {
  return SetReleaseReference(mode == kReleaseWhenRemoved) ? kReleaseWhenRemoved
                                                           : kKeepWhenRemoved;
}

unsigned long KyrOrxObject::GetCountOfAllTopoLinks() const {
  // The null asks for weak links to any object. With 2 uses beyond the container's and 3 weak
  // links, the answer is 5.
  return GetTrueUseCount() +
         static_cast<unsigned long>(KyrOrxWeakTopologicalLinks::Count(this, nullptr));
}
