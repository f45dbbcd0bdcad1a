#include "KyrLiveImplementations.h"

#include "KyrDistanceHVertex.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrRatioHVertex.h"

// One row per implementation class: the class, the meta object of the interface it implements,
// and the creation function of the binding, whose body follows the row. The row defines the
// class's meta object and binds the interface to the class when the library is loaded.
#define KYR_LIVE_IMPLEMENTATION(Class, interfaceMeta, Creation)                                   \
  const KyrMetaClass* Class::MetaObject() {                                                       \
    static const KyrMetaClass* meta = fct_RetrieveMetaObject(                                     \
        #Class, KyrMetaClass::kImplementation, KyrOrxPlatformMetaObject("KyrGeometryOrx"),        \
        "KyrNull", "NewTopologicalObjects", sizeof(Class));                                       \
    return meta;                                                                                  \
  }                                                                                               \
  namespace {                                                                                     \
  const KyrFillDictionary sBinding##Class(Class::MetaObject(), interfaceMeta, &Creation, nullptr, \
                                          1);                                                     \
  }                                                                                               \
  KyrBaseUnknown* Creation(void*, void*)

KYR_LIVE_IMPLEMENTATION(KyrCellManifoldGroupOrx, KyrOrxPlatformMetaObject("KyrCellManifoldGroup"),
                        CreateTIEKyrCellManifoldGroupKyrCellManifoldGroupOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrCellManifoldGroupKyrCellManifoldGroupOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrContextualManifoldGroupOrx,
                        KyrOrxPlatformMetaObject("KyrContextualManifoldGroup"),
                        CreateTIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrDistanceHVertexOrx, KyrDistanceHVertex::MetaObject(),
                        CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrHEdgeOrx, KyrHEdge::MetaObject(), CreateTIEKyrHEdgeKyrHEdgeOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrHEdgeKyrHEdgeOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrHierarchicalManifoldGroupOrx,
                        KyrOrxPlatformMetaObject("KyrHierarchicalManifoldGroup"),
                        CreateTIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrIntersectionHVertexOrx, KyrIntersectionHVertex::MetaObject(),
                        CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrRatioHVertexOrx, KyrRatioHVertex::MetaObject(),
                        CreateTIEKyrRatioHVertexKyrRatioHVertexOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrRatioHVertexKyrRatioHVertexOrx");
}

// The cell-manifold group's queries wait for the group's objects.
const KyrListPtrKyrCellManifold* KyrCellManifoldGroupOrx::GetLeafList() const {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupOrx::GetLeafList");
}

void KyrCellManifoldGroupOrx::GetLeaves(KyrListPtrKyrCellManifold&) const {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupOrx::GetLeaves");
}

KyrManifoldAttribute* KyrCellManifoldGroupOrx::GetManifoldAttribute() {
  KYR_NOT_YET_BUILT("KyrCellManifoldGroupOrx::GetManifoldAttribute");
}
