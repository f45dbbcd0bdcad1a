#include "KyrDatumManifoldOrx.h"

#include "KyrDatumManifold.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrDatumManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrDatumManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrDatumManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrDatumManifoldKyrDatumManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrDatumManifoldKyrDatumManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrDatumManifoldOrx::MetaObject(), KyrDatumManifold::MetaObject(),
                                 &CreateTIEKyrDatumManifoldKyrDatumManifoldOrx, nullptr, 1);
}  // namespace
