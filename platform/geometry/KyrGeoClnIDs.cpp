/*
 * Maps rules to explicitly given targets; a rule without an entry answers 1. Type 0 is never
 * stored: it erases the entry, so the default applies again.
 */
#include "KyrGeoClnIDs.h"

#include <map>

namespace {
std::map<int, unsigned>& Targets() {
  static std::map<int, unsigned> targets;
  return targets;
}
constexpr unsigned kEveryObject = 1;
}  // namespace

unsigned KyrGeoClnIDs::GetTargetType(int rule) {
  const auto found = Targets().find(rule);
  return found == Targets().end() ? kEveryObject : found->second;
}

void KyrGeoClnIDs::SetTargetType(int rule, unsigned type) {
  if (type == 0)
    Targets().erase(rule);
  else
    Targets()[rule] = type;
}

void KyrGeoClnIDs::Reset() { Targets().clear(); }
