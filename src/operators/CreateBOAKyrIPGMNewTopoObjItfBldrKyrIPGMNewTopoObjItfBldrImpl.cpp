#include "CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrIPGMNewTopoObjItfBldrImpl", 4, KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr"),
      "KyrOrxObjectBuilder", "NewTopologicalObjects", 0);
  return meta;
}

KyrBaseUnknown* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl(void*, void*) {
  KYR_NOT_YET_BUILT("CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl");
}

namespace {
const KyrFillDictionary sBinding(
    CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject(),
    KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr"),
    &CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl, nullptr, 1);
}  // namespace
