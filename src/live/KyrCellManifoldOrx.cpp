#include "KyrCellManifoldOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrCellManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrCellManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrCellManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrCellManifoldKyrCellManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrCellManifoldKyrCellManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrCellManifoldOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrCellManifold"),
                                 &CreateTIEKyrCellManifoldKyrCellManifoldOrx, nullptr, 1);
}  // namespace
