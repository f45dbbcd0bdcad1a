#include "KyrRatioHVertexOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrRatioHVertex.h"

const KyrMetaClass* KyrRatioHVertexOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrRatioHVertexOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrRatioHVertexOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrRatioHVertexKyrRatioHVertexOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrRatioHVertexKyrRatioHVertexOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrRatioHVertexOrx::MetaObject(), KyrRatioHVertex::MetaObject(),
                                 &CreateTIEKyrRatioHVertexKyrRatioHVertexOrx, nullptr, 1);
}  // namespace
