// Names of modeler objects, kept in a table beside the objects like their debug colours; an
// object leaving forgets its entry.

#include <unordered_map>

#include "KyrIOrxObject.h"
#include "KyrIOrxObjectName.h"
#include "KyrOrxObject.h"

namespace {
// Made on first use and never deleted, so objects destroyed late in the program's exit can still
// erase their entries.
std::unordered_map<const KyrOrxObject*, KyrUnicodeString>& Names() {
  static auto* names = new std::unordered_map<const KyrOrxObject*, KyrUnicodeString>;
  return *names;
}

const KyrOrxObject* ImplementationOf(const KyrIOrxObject* object) {
  return object ? object->GetBoundImplementation() : nullptr;
}
}  // namespace

void KyrOrxForgetName(const KyrOrxObject* object) {
  auto& names = Names();
  // The key is an address: an entry left behind would give its name to a later object allocated at
  // the same place.
  if (!names.empty()) names.erase(object);
}

void KyrIOrxObjectGetName(const KyrIOrxObject* object, KyrUnicodeString& name) {
  // Reset first, so a null object or one without an entry never leaves the caller's former text in
  // `name`.
  name = KyrUnicodeString();
  const KyrOrxObject* impl = ImplementationOf(object);
  if (!impl) return;
  const auto& names = Names();
  const auto found = names.find(impl);
  if (found != names.end()) name = found->second;
}

void KyrIOrxObjectPutName(const KyrIOrxObject* object, const KyrUnicodeString& name) {
  const KyrOrxObject* impl = ImplementationOf(object);
  if (!impl) return;
  // A null name erases the entry instead of storing it, which keeps unnamed objects out of the
  // table.
  if (name.IsNull()) {
    KyrOrxForgetName(impl);
    return;
  }
  Names()[impl] = name;
}

void KyrIOrxObjectRemoveName(const KyrIOrxObject* object) {
  if (const KyrOrxObject* impl = ImplementationOf(object)) KyrOrxForgetName(impl);
}
