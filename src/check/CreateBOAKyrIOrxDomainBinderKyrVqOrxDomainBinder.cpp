#include "CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrVqOrxDomainBinder", 4, KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"), "KyrOrxTopology",
      "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder(void*, void*) {
  KYR_NOT_YET_BUILT("CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder");
}

namespace {
const KyrFillDictionary sBinding(CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
                                 &CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder, nullptr, 1);
}  // namespace
