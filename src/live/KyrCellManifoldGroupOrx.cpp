#include "KyrCellManifoldGroupOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrCellManifoldGroupOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrCellManifoldGroupOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrCellManifoldGroupOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrCellManifoldGroupKyrCellManifoldGroupOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrCellManifoldGroupKyrCellManifoldGroupOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrCellManifoldGroupOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrCellManifoldGroup"),
                                 &CreateTIEKyrCellManifoldGroupKyrCellManifoldGroupOrx, nullptr, 1);
}  // namespace
