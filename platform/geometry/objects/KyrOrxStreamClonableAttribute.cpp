/*
 * By default a clone receives no attribute from this hook; a derived class overrides it to supply
 * one.
 */
#include "KyrOrxStreamClonableAttribute.h"

KyrOrxAttribute* KyrOrxStreamClonableAttribute::ReportClonableAttributes(KyrCloneManager*,
                                                                         KyrOrxObject*,
                                                                         KyrOrxObject*) {
  return nullptr;
}
