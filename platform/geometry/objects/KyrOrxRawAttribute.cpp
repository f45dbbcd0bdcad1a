/*
 * Small values are kept on an object as attributes of a class private to this code, one for each
 * key. Put, get and remove all go through the same linear search of the object's attribute chain,
 * so a put reuses the attribute it finds and creates one only when the search fails.
 */
#include "KyrOrxRawAttribute.h"

#include <algorithm>
#include <cstring>

#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

namespace {

// The attribute that carries one raw value: its key and 8 bytes.
class RawAttribute : public KyrOrxAttribute {
 public:
  explicit RawAttribute(int key) : KyrOrxAttribute("KyrOrxRawAttribute"), key_(key) {}
  int Key() const { return key_; }
  unsigned char* Bytes() { return bytes_; }

 private:
  int key_;
  unsigned char bytes_[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

RawAttribute* Find(const KyrOrxObject* object, int key) {
  for (KyrOrxAttribute* a : object->GetAttributes()) {
    // The chain mixes attribute classes; the cast, not the attribute name, decides which are raw.
    auto* raw = dynamic_cast<RawAttribute*>(a);
    if (raw && raw->Key() == key) return raw;
  }
  return nullptr;
}

}  // namespace

void KyrOrxPutRawAttribute(KyrOrxObject* object, int key, const void* data, int size) {
  if (!object || !data) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  RawAttribute* raw = Find(object, key);
  if (!raw) {
    raw = new RawAttribute(key);
    object->AddAttribute(raw);
    raw->Release();  // the chain holds it
  }
  // Clearing first keeps a shorter value from leaving old bytes behind: 3 bytes put over 8 leave
  // bytes 3 to 7 zero.
  std::memset(raw->Bytes(), 0, 8);
  // Size 12 copies 8 bytes; size -1 copies none.
  std::memcpy(raw->Bytes(), data, static_cast<size_t>(std::clamp(size, 0, 8)));
}

const unsigned char* KyrOrxGetRawAttribute(const KyrOrxObject* object, int key) {
  if (!object) return nullptr;
  RawAttribute* raw = Find(object, key);
  // This points into the attribute's own storage, so a later put under the same key shows through
  // it.
  return raw ? raw->Bytes() : nullptr;
}

bool KyrOrxRemoveRawAttribute(KyrOrxObject* object, int key) {
  if (!object) return false;
  RawAttribute* raw = Find(object, key);
  return raw && object->RemoveAttribute(raw);
}

void KyrOrxGetRawAttributeKeys(const KyrOrxObject* object, std::vector<int>& keys) {
  if (!object) return;
  for (KyrOrxAttribute* a : object->GetAttributes())
    if (auto* raw = dynamic_cast<RawAttribute*>(a)) keys.push_back(raw->Key());
}
