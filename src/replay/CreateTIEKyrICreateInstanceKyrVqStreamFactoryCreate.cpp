#include "CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate_MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrVqStreamFactoryCreate", 3, KyrOrxPlatformMetaObject("KyrBaseUnknown"),
      "KyrVqStreamFactory", "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate");
}

namespace {
const KyrFillDictionary sBinding(CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrICreateInstance"),
                                 &CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate, nullptr, 1);
}  // namespace
