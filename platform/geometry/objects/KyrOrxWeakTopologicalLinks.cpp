#include "KyrOrxWeakTopologicalLinks.h"

#include "KyrOrxLinkTable.h"

namespace {
// The links from geometries to their users. The table lives until the end of the process (never
// destroyed), so that objects destroyed during the static clean-up still find it. The engine
// moves its vertices from point to point all along a boolean (a removal and an addition each
// time), so the table is kept at most five eighths full; no caller reads its links in an order.
using WeakLinkTable = KyrOrxLinkTable<const void*, 5>;
WeakLinkTable& Links() {
  static auto* table = new WeakLinkTable();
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
