/*
 * Filters a link candidate by type: a null or wrongly typed object comes back null.
 */
#include "KyrOrxValidObject.h"

#include "KyrIOrxObject.h"

KyrIOrxObject* KyrOrxValidObject(KyrIOrxObject* object, unsigned int code,
                                 const KyrIOrxObject* user) {
  (void)user;
  if (!object) return nullptr;
  return object->IsImplementationOfType(code) ? object : nullptr;
}
