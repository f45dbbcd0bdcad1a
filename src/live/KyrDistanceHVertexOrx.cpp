#include "KyrDistanceHVertexOrx.h"

#include "KyrDistanceHVertex.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrDistanceHVertexOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrDistanceHVertexOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrDistanceHVertexOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrDistanceHVertexOrx::MetaObject(),
                                 KyrDistanceHVertex::MetaObject(),
                                 &CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx, nullptr, 1);
}  // namespace
