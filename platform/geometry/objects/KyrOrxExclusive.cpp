/*
 * Maintains the singly linked chain of extensions whose head lies in an object's dynamic object. A
 * non-null link marks an extension as attached, and the chain's reference is taken on attaching
 * and given back on detaching.
 */
#include "KyrOrxExclusive.h"

#include "KyrOrxDynObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

KyrOrxExclusive::~KyrOrxExclusive() = default;

void KyrOrxExclusive::ExtensionAdd(KyrOrxObject* object, KyrOrxExclusive* extension) {
  if (!object || !extension || extension->link_) {
    KyrOrxnull();
    return;
  }
  if (!object->GetDynObject()) object->CreateDynObject();
  KyrOrxDynObject* dyn = object->GetDynObject();
  if (!dyn) {
    KyrOrxnull();
    return;
  }
  extension->AddRef();
  extension->link_ = object;
  // New extensions go to the head: adding A then B gives B, A, so a search by a meta they share
  // finds B.
  extension->next_ = dyn->GetFirstExtension();
  dyn->SetFirstExtension(extension);
}

KyrOrxExclusive* KyrOrxExclusive::ExtensionSearchByMeta(const KyrOrxObject* object,
                                                        const KyrOrxExclusive* meta) {
  KyrOrxDynObject* dyn = object ? object->GetDynObject() : nullptr;
  if (!dyn || !meta) return nullptr;
  for (KyrOrxExclusive* e = dyn->GetFirstExtension(); e; e = e->next_)
    if (e->GetMeta() == meta) return e;
  return nullptr;
}

bool KyrOrxExclusive::ExtensionRemove(KyrOrxObject* object, KyrOrxExclusive* extension) {
  KyrOrxDynObject* dyn = object ? object->GetDynObject() : nullptr;
  if (!dyn || !extension) return false;
  KyrOrxExclusive* previous = nullptr;
  for (KyrOrxExclusive* e = dyn->GetFirstExtension(); e; previous = e, e = e->next_) {
    if (e != extension) continue;
    if (previous)
      previous->next_ = e->next_;
    else
      dyn->SetFirstExtension(e->next_);
    // Both links are cleared before Release, which may destroy the extension; one kept alive by
    // another reference can then be attached again.
    e->next_ = nullptr;
    e->link_ = nullptr;
    e->Release();
    return true;
  }
  return false;
}

void KyrOrxExclusive::ReleaseChain(KyrOrxExclusive*& first) {
  while (KyrOrxExclusive* e = first) {
    // The head moves on before Release, so it never points at an extension already given up.
    first = e->next_;
    e->next_ = nullptr;
    e->link_ = nullptr;
    e->Release();
  }
}
