/*
 * Keeps a process-wide table of attribute class definitions, keyed by name and domain. Securing an
 * identifier finds or creates its entry and points the identifier at it; lookups then lead from
 * names to the definition, and from there to the identifier that came first. Root identifiers are
 * secured on demand by the same route.
 */
#include "KyrOrxAttrId.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {
// Owning the definitions through unique_ptr keeps their addresses fixed, which matters because
// order, idOf, the identifiers and child definitions hold plain pointers to them.
struct Registry {
  std::map<std::pair<std::string, std::string>, std::unique_ptr<KyrOrxAttributeDef>> byKey;
  std::vector<const KyrOrxAttributeDef*> order;
  // The identifier that registered each definition first.
  std::map<const KyrOrxAttributeDef*, const KyrOrxAttrId*> idOf;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // stays until the process ends
  return *registry;
}

constexpr const char* kRoots[] = {"KyrOrxAttribute", "KyrOrxStreamAttribute",
                                  "KyrOrxImprintAttribute", "KyrManifoldAttribute",
                                  "KyrManifoldNavigator"};
constexpr const char* kRootDomain = "KyrOrxPlatform";
}  // namespace

void KyrOrxAttrId::SecureInit(const char* name, const char* domain, const KyrOrxAttrId* parent, int,
                              KyrOrxAttributeCreation creation, short,
                              const KyrOrxAttributeDef*& definition) {
  if (definition_) return;
  Registry& r = TheRegistry();
  auto key = std::make_pair(std::string(name ? name : ""), std::string(domain ? domain : ""));
  auto& slot = r.byKey[key];
  // A second identifier with the same name and domain shares the existing definition; its own
  // parent and creation function are then ignored.
  if (!slot) {
    slot = std::make_unique<KyrOrxAttributeDef>();
    slot->name = key.first;
    slot->domain = key.second;
    // A parent has to be secured before its children, or the link recorded here is null.
    slot->parent = parent ? parent->definition_ : nullptr;
    slot->creation = creation;
    r.order.push_back(slot.get());
    // The table keeps this pointer for good, so the identifier has to live as long as lookups may
    // return it.
    r.idOf[slot.get()] = this;
  }
  definition_ = slot.get();
  definition = definition_;
}

const KyrOrxAttrId* KyrOrxAttrId::Root(const char* className) {
  static KyrOrxAttrId* roots[std::size(kRoots)] = {};
  if (!className) return nullptr;
  for (std::size_t i = 0; i < std::size(kRoots); ++i) {
    if (std::strcmp(kRoots[i], className) != 0) continue;
    if (!roots[i]) {
      roots[i] = new KyrOrxAttrId;  // stays until the process ends
      const KyrOrxAttributeDef* definition = nullptr;
      roots[i]->SecureInit(kRoots[i], kRootDomain, nullptr, 1, nullptr, 0, definition);
    }
    return roots[i];
  }
  return nullptr;
}

const KyrOrxAttributeDef* KyrOrxAttrId::Find(const char* name, const char* domain) {
  Registry& r = TheRegistry();
  auto it = r.byKey.find({name ? name : "", domain ? domain : ""});
  return it == r.byKey.end() ? nullptr : it->second.get();
}

const KyrOrxAttrId* KyrOrxAttrId::FindAttrId(const char* name, const char* domain) {
  const KyrOrxAttributeDef* definition = Find(name, domain);
  if (!definition) return nullptr;
  Registry& r = TheRegistry();
  auto it = r.idOf.find(definition);
  return it == r.idOf.end() ? nullptr : it->second;
}

const std::vector<const KyrOrxAttributeDef*>& KyrOrxAttrId::RegistrationOrder() {
  return TheRegistry().order;
}

int KyrGiveUniqueAttributeKey() {
  // The first key given is 1.
  static int last = 0;
  return ++last;
}
