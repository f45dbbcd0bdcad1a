#include "KyrVqClassMacros.h"

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"

KyrBaseUnknown* KyrVqCreationOrx(KyrOrxObject* object) {
  if (!object) return nullptr;
  KyrIOrxObject* itf = object->HasStateBits(KyrOrxObject::kItfThroughVirtual)
                           ? object->GetContainerInterface()
                           : object->GetTieInterface();
  if (!itf) {
    object->Release();
    return nullptr;
  }
  return itf;
}

KyrOrxObject* KyrVqNewSameType(KyrBaseUnknown* itf) {
  auto* unknown = dynamic_cast<KyrIOrxUnknown*>(itf);
  return unknown ? unknown->GetImpl(0) : nullptr;
}
