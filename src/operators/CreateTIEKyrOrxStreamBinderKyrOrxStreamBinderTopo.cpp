#include "CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrOrxStreamBinderTopo", 1, KyrOrxPlatformMetaObject("KyrOrxStreamBinder"),
      "KyrTopologicalObjects", "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo");
}

namespace {
const KyrFillDictionary sBinding(CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrOrxStreamBinder"),
                                 &CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo, nullptr, 1);
}  // namespace
