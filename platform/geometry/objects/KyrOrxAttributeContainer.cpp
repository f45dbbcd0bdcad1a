/*
 * Ties an attribute container to the life of its factory. GetContainer looks the factory up in a
 * static registry and, in create mode, makes a holder object in the factory that registers itself
 * and embeds the container. Clearing or destroying the holder unregisters it and releases the
 * shared attributes, after which it gives out no container.
 */
#include "KyrOrxAttributeContainer.h"

#include <algorithm>
#include <unordered_map>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStreamAttribute.h"

// The factory-resident object that owns a factory's attribute container: destroyed when the
// factory drops its objects, it takes the container, and its entry in the registry, with it.
class KyrOrxAttributeContainerHolder : public KyrOrxObject {
 public:
  explicit KyrOrxAttributeContainerHolder(KyrGeoFactory* factory)
      : KyrOrxObject(factory), container_(factory) {
    Registry()[factory] = this;
  }
  ~KyrOrxAttributeContainerHolder() override { Forget(); }
  void Clear() override {
    Forget();
    KyrOrxObject::Clear();
  }

  int IsATypeOf(unsigned int) const override { return 0; }
  unsigned int GetVolatileType() const override { return 0; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  bool _IsStreamable(int, unsigned char&) const override { return false; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
  int GetType() const override { return 0; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }

  KyrOrxAttributeContainer* Get() { return registered_ ? &container_ : nullptr; }

  static std::unordered_map<KyrGeoFactory*, KyrOrxAttributeContainerHolder*>& Registry() {
    // The map is never destroyed, so a holder that goes at process end can still remove its entry.
    static auto* registry = new std::unordered_map<KyrGeoFactory*, KyrOrxAttributeContainerHolder*>;
    return *registry;
  }

 private:
  // Takes the container out of use: its factory is going.
  void Forget() {
    // Clear and the destructor both come here; the flag makes the second call do nothing.
    if (!registered_) return;
    registered_ = false;
    auto& registry = Registry();
    const auto found = registry.find(container_.factory_);
    // The entry is erased only while it still points at this holder.
    if (found != registry.end() && found->second == this) registry.erase(found);
    for (KyrOrxStreamAttribute* attribute : container_.shared_) attribute->Release();
    // Emptying the list keeps the container's destructor from releasing the same references again.
    container_.shared_.clear();
  }

  KyrOrxAttributeContainer container_;
  bool registered_ = true;
};

KyrOrxAttributeContainer* KyrOrxAttributeContainer::GetContainer(KyrGeoFactory* factory, int mode) {
  if (!factory) return nullptr;
  auto& registry = KyrOrxAttributeContainerHolder::Registry();
  const auto found = registry.find(factory);
  if (found != registry.end()) return found->second->Get();
  // No holder is made while the factory is removing its objects.
  if (mode != kCreateMode || factory->IsRemovingAll()) return nullptr;
  auto* holder = new KyrOrxAttributeContainerHolder(factory);
  return holder->Get();
}

KyrOrxAttributeContainer::~KyrOrxAttributeContainer() {
  for (KyrOrxStreamAttribute* attribute : shared_) attribute->Release();
}

KyrOrxStreamAttribute* KyrOrxAttributeContainer::FindSharedAttribute(const KyrOrxAttrId& id) const {
  for (KyrOrxStreamAttribute* attribute : shared_)
    if (attribute->IsOfId(id)) return attribute;
  return nullptr;
}

bool KyrOrxAttributeContainer::AddSharedAttribute(KyrOrxStreamAttribute* attribute) {
  // A duplicate is refused because each entry is released once at the end; on false the caller
  // keeps its reference.
  if (!attribute || std::find(shared_.begin(), shared_.end(), attribute) != shared_.end())
    return false;
  shared_.push_back(attribute);
  return true;
}
