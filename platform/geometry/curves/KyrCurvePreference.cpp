// Preference flags of curves, kept in a table beside the curves; an object leaving forgets its
// entry (KyrOrxObject's destructor).

#include "KyrCurvePreference.h"

#include <unordered_set>

#include "KyrCurve.h"
#include "KyrOrxObject.h"

namespace {
std::unordered_set<const KyrOrxObject*>& Preferred() {
  static auto* preferred = new std::unordered_set<const KyrOrxObject*>;
  return *preferred;
}
}  // namespace

void KyrOrxForgetPreference(const KyrOrxObject* object) {
  auto& preferred = Preferred();
  if (!preferred.empty()) preferred.erase(object);
}

int KyrGetCurvePreference(const KyrCurve* curve) {
  const auto& preferred = Preferred();
  return curve && !preferred.empty() && preferred.count(curve) ? 1 : 0;
}

void KyrSetCurvePreference(const KyrCurve* curve, int flag) {
  if (!curve) return;
  if (flag)
    Preferred().insert(curve);
  else
    KyrOrxForgetPreference(curve);
}
