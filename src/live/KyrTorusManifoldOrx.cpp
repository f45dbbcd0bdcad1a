#include "KyrTorusManifoldOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrTorusManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrTorusManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrTorusManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrTorusManifoldKyrTorusManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrTorusManifoldKyrTorusManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrTorusManifoldOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrTorusManifold"),
                                 &CreateTIEKyrTorusManifoldKyrTorusManifoldOrx, nullptr, 1);
}  // namespace
