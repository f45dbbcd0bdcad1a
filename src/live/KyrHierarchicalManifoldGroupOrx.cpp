#include "KyrHierarchicalManifoldGroupOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrHierarchicalManifoldGroupOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrHierarchicalManifoldGroupOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrHierarchicalManifoldGroupOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx");
}

namespace {
const KyrFillDictionary sBinding(
    KyrHierarchicalManifoldGroupOrx::MetaObject(),
    KyrOrxPlatformMetaObject("KyrHierarchicalManifoldGroup"),
    &CreateTIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx, nullptr, 1);
}  // namespace
