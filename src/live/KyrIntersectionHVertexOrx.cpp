#include "KyrIntersectionHVertexOrx.h"

#include "KyrIntersectionHVertex.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrIntersectionHVertexOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrIntersectionHVertexOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrIntersectionHVertexOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrIntersectionHVertexOrx::MetaObject(),
                                 KyrIntersectionHVertex::MetaObject(),
                                 &CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx, nullptr,
                                 1);
}  // namespace
