/*
 * Hands out the "KyrTopToolsCreateDomains" meta-class, built over that of KyrTopOperator at the
 * first call and shared by later ones.
 */
#include "KyrTopToolsCreateDomains.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopToolsCreateDomains::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopToolsCreateDomains",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
