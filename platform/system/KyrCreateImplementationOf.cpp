/*
 * Walks the registered bindings in order and runs the first creation function found for an
 * interface.
 */
#include "KyrCreateImplementationOf.h"

#include "KyrObjectModel.h"

KyrBaseUnknown* KyrCreateImplementationOf(const KyrMetaClass* itf) {
  if (!itf) return nullptr;
  // A matching binding without a creation function is passed over, so a later one can still
  // answer.
  for (const KyrObjectModel::Binding& binding : KyrObjectModel::Bindings())
    if (binding.itf == itf && binding.creation) return binding.creation(nullptr, nullptr);
  return nullptr;
}
