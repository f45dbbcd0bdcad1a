#include "KyrHEdgeOrx.h"

#include "KyrHEdge.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrHEdgeOrx::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrHEdgeOrx", KyrMetaClass::kImplementation, KyrOrxPlatformMetaObject("KyrGeometryOrx"),
      "KyrNull", "NewTopologicalObjects", sizeof(KyrHEdgeOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrHEdgeKyrHEdgeOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrHEdgeKyrHEdgeOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrHEdgeOrx::MetaObject(), KyrHEdge::MetaObject(),
                                 &CreateTIEKyrHEdgeKyrHEdgeOrx, nullptr, 1);
}  // namespace
