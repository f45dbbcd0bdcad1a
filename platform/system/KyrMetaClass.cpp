#include "KyrMetaClass.h"

#include <cstring>
#include <map>
#include <memory>

namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<KyrMetaClass>> byName;
  std::vector<const KyrMetaClass*> order;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // lives until the process ends, past static teardown
  return *registry;
}

KyrMetaClass* Retrieve(const KyrGUID& id, const char* name, int kind, const KyrMetaClass* parent,
                       const char* extends, const char* library, std::size_t size) {
  Registry& r = TheRegistry();
  std::string key = name ? name : "";
  auto it = r.byName.find(key);
  if (it != r.byName.end()) return it->second.get();
  auto meta = std::make_unique<KyrMetaClass>(id, key.c_str(), kind, parent, extends, library, size);
  KyrMetaClass* raw = meta.get();
  r.byName.emplace(key, std::move(meta));
  r.order.push_back(raw);
  return raw;
}
}  // namespace

KyrMetaClass::KyrMetaClass(const KyrGUID& id, const char* name, int kind,
                           const KyrMetaClass* parent, const char* extends, const char* library,
                           std::size_t size)
    : id_(id),
      name_(name ? name : ""),
      kind_(kind),
      parent_(parent),
      extends_(extends ? extends : ""),
      library_(library ? library : ""),
      size_(size) {}

int KyrMetaClass::IsAKindOf(const char* className) const {
  if (!className) return 0;
  for (const KyrMetaClass* m = this; m; m = m->parent_)
    if (m->name_ == className) return 1;
  return 0;
}

int KyrMetaClass::IsAKindOf(const KyrMetaClass* other) const {
  for (const KyrMetaClass* m = this; m; m = m->parent_)
    if (m == other) return 1;
  return 0;
}

KyrMetaClass* fct_RetrieveMetaObject(const char* name, int kind, const KyrMetaClass* parent,
                                     const char* extends, const char* library, std::size_t size) {
  return Retrieve(KyrGUID::FromName(name), name, kind, parent, extends, library, size);
}

KyrMetaClass* fct_RetrieveInterfaceMetaObject(const KyrIID& iid, const char* name,
                                              const KyrMetaClass* parent) {
  return Retrieve(iid, name, KyrMetaClass::kInterface, parent, "KyrNull", "", 0);
}

const std::vector<const KyrMetaClass*>& KyrMetaClassCreationOrder() { return TheRegistry().order; }

const KyrMetaClass* KyrMetaClassFind(const char* name) {
  Registry& r = TheRegistry();
  auto it = r.byName.find(name ? name : "");
  return it == r.byName.end() ? nullptr : it->second.get();
}
