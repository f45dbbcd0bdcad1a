/*
 * Hangs small byte blocks on modeler objects and finds them again by walking the object's
 * attribute chain. Reading, replacing and deleting all go through Find, which matches on type and
 * key.
 */
#include "KyrOrxRawAttribute.h"

#include <algorithm>
#include <cstring>

#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

KyrOrxRawAttribute::KyrOrxRawAttribute(int key, const void* data, int size)
    : KyrOrxAttribute("KyrOrxRawAttribute"), key_(key) {
  // Null data or a size of zero or less leaves an empty attribute, which Find still reports as
  // present.
  if (data && size > 0) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    bytes_.assign(bytes, bytes + size);
  }
}

KyrOrxRawAttribute* KyrOrxRawAttribute::Find(const KyrOrxObject* object, int key) {
  if (!object) return nullptr;
  for (KyrOrxAttribute* a = object->GetFirstAttribute(); a; a = a->GetNext()) {
    // The chain can hold other kinds of attribute; the cast yields null for them.
    auto* raw = dynamic_cast<KyrOrxRawAttribute*>(a);
    if (raw && raw->key_ == key) return raw;
  }
  return nullptr;
}

bool KyrOrxRawAttribute::Get(const KyrOrxObject* object, int key, void* out, int size) {
  const KyrOrxRawAttribute* raw = Find(object, key);
  // Without a usable buffer the call only tests for presence.
  if (!raw || !out || size <= 0) return raw != nullptr;
  // Reading a 4-byte attribute into 8 bytes copies 4 and leaves the last 4 zero; reading 8 bytes
  // into 4 drops the rest.
  const size_t n = std::min(raw->bytes_.size(), static_cast<size_t>(size));
  std::memset(out, 0, static_cast<size_t>(size));
  if (n) std::memcpy(out, raw->bytes_.data(), n);
  return true;
}

void KyrOrxRawAttribute::Put(KyrOrxObject* object, int key, const void* data, int size) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Removing the old attribute first keeps the key unique on the object.
  Delete(object, key);
  auto* raw = new KyrOrxRawAttribute(key, data, size);
  object->AddAttribute(raw);
  raw->Release();
}

bool KyrOrxRawAttribute::Delete(KyrOrxObject* object, int key) {
  KyrOrxRawAttribute* raw = Find(object, key);
  return raw && object->RemoveAttribute(raw);
}
