#include "KyrDraftManifoldOrx.h"

#include "KyrDraftManifold.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrDraftManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrDraftManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrDraftManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrDraftManifoldKyrDraftManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrDraftManifoldKyrDraftManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrDraftManifoldOrx::MetaObject(), KyrDraftManifold::MetaObject(),
                                 &CreateTIEKyrDraftManifoldKyrDraftManifoldOrx, nullptr, 1);
}  // namespace
