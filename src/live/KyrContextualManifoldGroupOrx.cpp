#include "KyrContextualManifoldGroupOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrContextualManifoldGroupOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrContextualManifoldGroupOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrContextualManifoldGroupOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrContextualManifoldGroupOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrContextualManifoldGroup"),
                                 &CreateTIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx,
                                 nullptr, 1);
}  // namespace
