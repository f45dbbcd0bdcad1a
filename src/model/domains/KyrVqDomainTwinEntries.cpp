#include "KyrVqDomainTwinEntries.h"

#include <unordered_set>

namespace {
// Never destroyed, so that domains destroyed during the static clean-up still find it.
std::unordered_set<const KyrVqDomain*>& Domains() {
  static auto* domains = new std::unordered_set<const KyrVqDomain*>();
  return *domains;
}
}  // namespace

void KyrVqDomainTwinEntries::Record(const KyrVqDomain* domain) { Domains().insert(domain); }

bool KyrVqDomainTwinEntries::MayHold(const KyrVqDomain* domain) {
  const auto& domains = Domains();
  return !domains.empty() && domains.count(domain) != 0;
}

void KyrVqDomainTwinEntries::Forget(const KyrVqDomain* domain) {
  auto& domains = Domains();
  if (!domains.empty()) domains.erase(domain);
}
