#include "KyrSubdivisionManifoldOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrSubdivisionManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrSubdivisionManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrSubdivisionManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrSubdivisionManifoldOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrSubdivisionManifold"),
                                 &CreateTIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx, nullptr,
                                 1);
}  // namespace
