#include "KyrOrxStrongTopologicalLinks.h"

#include "KyrOrxLinkTable.h"

namespace {
// The links from geometries to topologies. The table lives until the end of the process (never
// destroyed), so that objects destroyed during the static clean-up still find it.
KyrOrxLinkTable<const KyrOrxObject*>& Links() {
  static auto* table = new KyrOrxLinkTable<const KyrOrxObject*>();
  return *table;
}

bool sWysiwyg = false;
}  // namespace

void KyrOrxStrongTopologicalLinks::Add(const KyrOrxObject* geometry, const KyrOrxObject* topology) {
  Links().Add(geometry, topology);
}

bool KyrOrxStrongTopologicalLinks::Remove(const KyrOrxObject* geometry,
                                          const KyrOrxObject* topology) {
  return Links().Remove(geometry, topology);
}

int KyrOrxStrongTopologicalLinks::Count(const KyrOrxObject* geometry,
                                        const KyrOrxObject* topology) {
  return Links().Count(geometry, topology);
}

void KyrOrxStrongTopologicalLinks::Forget(const KyrOrxObject* geometry) {
  Links().Forget(geometry);
}

void KyrOrxStrongTopologicalLinks::ForgetObject(const KyrOrxObject* object) {
  if (!object) return;
  Forget(object);
  Links().ForgetOther(object);
}

bool KyrOrxStrongTopologicalLinks::IsWysiwygMode() { return sWysiwyg; }

void KyrOrxStrongTopologicalLinks::SetWysiwygMode(bool on) { sWysiwyg = on; }
