#include "CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt_MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrOrxDefAttrDraftManifoldExt", 4, KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
      "KyrOrxDefAttrDraftManifold", "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt(void*, void*) {
  KYR_NOT_YET_BUILT("CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt");
}

namespace {
const KyrFillDictionary sBinding(
    CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt_MetaObject(),
    KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
    &CreateBOAKyrIOrxDomainBinderKyrOrxDefAttrDraftManifoldExt, nullptr, 1);
}  // namespace
