/*
 * While the library loads, registers the function that creates the extension as the way to obtain
 * KyrIOrxDomainBinder from it.
 */
#include "CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt.h"

#include <new>

#include "KyrMetaClass.h"
#include "KyrOrxDefAttrDraftManifoldExt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt_MetaObject() {
  // The local static is made on first call, so sBinding can use it during its own initialisation.
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrOrxDefAttrDraftManifoldExt", 4, KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
      "KyrOrxDefAttrDraftManifold", "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt(void*, void*) {
  return new (std::nothrow) KyrOrxDefAttrDraftManifoldExt();
}

namespace {
const KyrFillDictionary sBinding(
    CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt_MetaObject(),
    KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
    &CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt, nullptr, 1);
}  // namespace
