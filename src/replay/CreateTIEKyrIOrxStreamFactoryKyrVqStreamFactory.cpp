#include "CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory_MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrVqStreamFactory", 1, KyrOrxPlatformMetaObject("KyrExtOrxReplay"),
                             "KyrNull", "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory");
}

namespace {
const KyrFillDictionary sBinding(CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrIOrxStreamFactory"),
                                 &CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory, nullptr, 1);
}  // namespace
