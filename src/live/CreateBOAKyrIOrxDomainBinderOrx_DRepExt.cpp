#include "CreateBOAKyrIOrxDomainBinderOrx_DRepExt.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("Orx_DRepExt", 4, KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
                             "Orx_DRep", "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderOrx_DRepExt(void*, void*) {
  KYR_NOT_YET_BUILT("CreateBOAKyrIOrxDomainBinderOrx_DRepExt");
}

namespace {
const KyrFillDictionary sBinding(CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
                                 &CreateBOAKyrIOrxDomainBinderOrx_DRepExt, nullptr, 1);
}  // namespace
