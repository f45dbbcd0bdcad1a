/*
 * Ties each root record to the records linked to it, in both directions, so that either side can
 * go first without leaving a stale pointer. A linked record copies the root's handled pointer, and
 * Remove or the destructor takes it off the root's list. OwnerQueryInterface tries the owner's own
 * interface chain first and builds a new linked object only when nothing there matches.
 */
#include "KyrOrxItfInternalData.h"

#include <algorithm>

#include "KyrBaseUnknown.h"
#include "KyrObjectModel.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxVirtualItf.h"

KyrOrxItfInternalData::~KyrOrxItfInternalData() {
  // A record destroyed without Remove leaves no dangling tie behind; it deletes nothing.
  if (rootData_) {
    auto& list = rootData_->linked_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  DetachLinked(false);
}

void KyrOrxItfInternalData::Initialize(KyrOrxVirtualItf* owner, void* internal, int behaviour) {
  owner_ = owner;
  handled_ = internal;
  behaviour_ = behaviour;
}

void KyrOrxItfInternalData::Initialize(KyrOrxVirtualItf* owner, KyrOrxVirtualItf* root) {
  owner_ = owner;
  behaviour_ = KyrOrxItfDestrKeepInternal;
  KyrOrxItfInternalData* data = root ? root->GetInternalData() : nullptr;
  if (!data || !data->handled_) return;
  // Tie to the true root even when `root` is itself linked.
  if (data->root_) data = data->rootData_;
  root_ = data->owner_;
  rootData_ = data;
  handled_ = data->handled_;
  data->linked_.push_back(this);
  root_->AddRef();
}

void* KyrOrxItfInternalData::Remove() {
  if (root_) {
    auto& list = rootData_->linked_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    KyrOrxVirtualItf* root = root_;
    root_ = nullptr;
    rootData_ = nullptr;
    handled_ = nullptr;
    // Released last, with the tie already cut: if this was the final reference, the root's
    // teardown walks linked_ and must not find this record there.
    root->Release();
    return nullptr;
  }
  void* handed = behaviour_ == KyrOrxItfDestrWithInterface ? handled_ : nullptr;
  DetachLinked(handed != nullptr);
  handled_ = nullptr;
  return handed;
}

void KyrOrxItfInternalData::DetachLinked(bool objectGoes) {
  for (KyrOrxItfInternalData* linked : linked_) {
    linked->root_ = nullptr;
    linked->rootData_ = nullptr;
    // When the object stays, linked records keep their handled pointer and go on presenting it
    // without a root.
    if (objectGoes) linked->handled_ = nullptr;
  }
  linked_.clear();
}

KyrOrxVirtualItf* KyrOrxItfInternalData::GetRootItf() const {
  if (root_) return root_;
  // A linked record whose root left without the object has a null root_ but a handled object, so
  // it answers its own owner and can serve as the root of later links.
  return handled_ ? owner_ : nullptr;
}

long KyrOrxItfInternalData::OwnerQueryInterface(KyrOrxVirtualItf* owner, const KyrIID& iid,
                                                void** out) {
  if (!out) return KYR_E_FAIL;
  *out = nullptr;
  if (!owner) return KYR_E_NOINTERFACE;
  for (const KyrOrxItfMetaClass* meta = owner->GetItfMetaClass(); meta; meta = meta->GetParent()) {
    if (meta->GetIID() == iid) {
      owner->AddRef();
      *out = owner;
      return KYR_S_OK;
    }
  }
  const KyrOrxItfMetaClass* other = KyrOrxItfMetaClass::Find(iid);
  const KyrOrxVirtualMetaClass* handledMeta = owner->GetHandledMetaClass();
  KyrOrxVirtualItf* root = GetRootItf();
  if (!other || !other->GetLinkedMaker() || !other->GetImplementation() || !handledMeta || !root)
    return KYR_E_NOINTERFACE;
  if (!handledMeta->IsAKindOf(other->GetImplementation()->ClassName())) return KYR_E_NOINTERFACE;
  KyrBaseUnknown* made = other->GetLinkedMaker()(root);
  if (!made) return KYR_E_FAIL;
  *out = made;
  return KYR_S_OK;
}
