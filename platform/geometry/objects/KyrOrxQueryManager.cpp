/*
 * Keeps the record of a query's walk. The Accept members answer whether the walk goes on and note
 * the object as reached; dependencies and lying-on notices are just appended, duplicates included.
 * Null objects never enter the reached list.
 */
#include "KyrOrxQueryManager.h"

#include <algorithm>

KyrOrxQueryManager::KyrOrxQueryManager(TypeOfQuery kind) : kind_(kind) {}

bool KyrOrxQueryManager::WasReached(const KyrIOrxUnknown* object) const {
  return std::find(reached_.begin(), reached_.end(), object) != reached_.end();
}

bool KyrOrxQueryManager::AcceptPropagation(KyrIOrxUnknown*, KyrIOrxUnknown* to) {
  if (!to || WasReached(to)) return false;
  reached_.push_back(to);
  return true;
}

// Repeated calls add a limits record each time but list the object as reached once.
// AcceptPropagation refuses it from then on.
bool KyrOrxQueryManager::AcceptLimits(KyrIOrxUnknown* object, const KyrSurLimits& limits) {
  if (!object) return false;
  limits_.push_back(LimitsRecord{object, true, limits, KyrCrvLimits()});
  if (!WasReached(object)) reached_.push_back(object);
  return true;
}

bool KyrOrxQueryManager::AcceptLimits(KyrIOrxUnknown* object, const KyrCrvLimits& limits) {
  if (!object) return false;
  limits_.push_back(LimitsRecord{object, false, KyrSurLimits(), limits});
  if (!WasReached(object)) reached_.push_back(object);
  return true;
}

void KyrOrxQueryManager::AddDependency(KyrIOrxUnknown* from, KyrIOrxUnknown* to, int kind,
                                       int flag) {
  dependencies_.push_back(Dependency{from, to, kind, flag});
}

void KyrOrxQueryManager::NotifyLyingOn(KyrIOrxUnknown* object) { lyingOn_.push_back(object); }
