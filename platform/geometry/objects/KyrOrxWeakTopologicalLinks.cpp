#include "KyrOrxWeakTopologicalLinks.h"

#include "KyrOrxLinkTable.h"

namespace {
// The links from geometries to their users. The table lives until the end of the process (never
// destroyed), so that objects destroyed during the static clean-up still find it.
KyrOrxLinkTable<const void*>& Links() {
  static auto* table = new KyrOrxLinkTable<const void*>();
  return *table;
}
}  // namespace

void KyrOrxWeakTopologicalLinks::Add(const KyrOrxObject* geometry, const void* user) {
  Links().Add(geometry, user);
}

bool KyrOrxWeakTopologicalLinks::Remove(const KyrOrxObject* geometry, const void* user) {
  return Links().Remove(geometry, user);
}

int KyrOrxWeakTopologicalLinks::Count(const KyrOrxObject* geometry, const void* user) {
  return Links().Count(geometry, user);
}

void KyrOrxWeakTopologicalLinks::Forget(const KyrOrxObject* geometry) { Links().Forget(geometry); }

void KyrOrxWeakTopologicalLinks::ForgetObject(const KyrOrxObject* object) {
  if (!object) return;
  Forget(object);
  Links().ForgetOther(static_cast<const void*>(object));
}
