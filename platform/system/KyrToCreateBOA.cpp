/*
 * Calls the construction function only when both pointers are non-null.
 */
#include "KyrToCreateBOA.h"

#include "KyrBaseUnknown.h"

KyrBaseUnknown* ToCreateBOA(const KyrMetaClass* meta, const KyrIID&, KyrBOAConstructor construct) {
  if (!meta || !construct) return nullptr;
  return construct();
}
