/*
 * Registers, while the library loads, a meta object for each of sixteen live-body implementation
 * classes and a dictionary binding from it to the interface the class implements. Each row expands
 * to the class's MetaObject, a static binding object whose initialiser calls it, and the head of
 * the creation function whose body follows. The dictionary thus knows the way to every interface
 * here, but following it ends in a not-yet-built report instead of a tie. The rows share no state
 * of their own and do not depend on each other's order.
 */
#include "KyrLiveImplementations.h"

#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrButtonManifold.h"
#include "KyrDistanceHVertex.h"
#include "KyrDraftManifold.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointChamfer.h"
#include "KyrJointFillet.h"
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

// The binding takes the address of the creation function before its body appears, so the class and
// the function must both be declared in the header before a row can compile. The meta object sits
// in a function-local static, which makes it available to initialisers that run earlier in the
// load.
KYR_LIVE_IMPLEMENTATION(KyrBoneChamferOrx, KyrBoneChamfer::MetaObject(),
                        CreateTIEKyrBoneChamferKyrBoneChamferOrx) {
  // The function has no return statement and counts on this macro not to come back. The name
  // matters: KyrLiveErrorContext lets a not-yet-built error through only if it carries one, and
  // flushes it otherwise.
  KYR_NOT_YET_BUILT("CreateTIEKyrBoneChamferKyrBoneChamferOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrBoneFilletOrx, KyrBoneFillet::MetaObject(),
                        CreateTIEKyrBoneFilletKyrBoneFilletOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrBoneFilletKyrBoneFilletOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrButtonManifoldOrx, KyrButtonManifold::MetaObject(),
                        CreateTIEKyrButtonManifoldKyrButtonManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrButtonManifoldKyrButtonManifoldOrx");
}

// The interface's meta object is fetched by name here, as for the cylinder, plane, sphere,
// subdivision and torus rows. The compiler cannot check that string, so a misspelt name would
// still build.
KYR_LIVE_IMPLEMENTATION(KyrConeManifoldOrx, KyrOrxPlatformMetaObject("KyrConeManifold"),
                        CreateTIEKyrConeManifoldKyrConeManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrConeManifoldKyrConeManifoldOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrCylinderManifoldOrx, KyrOrxPlatformMetaObject("KyrCylinderManifold"),
                        CreateTIEKyrCylinderManifoldKyrCylinderManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrCylinderManifoldKyrCylinderManifoldOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrDistanceHVertexOrx, KyrDistanceHVertex::MetaObject(),
                        CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrDraftManifoldOrx, KyrDraftManifold::MetaObject(),
                        CreateTIEKyrDraftManifoldKyrDraftManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrDraftManifoldKyrDraftManifoldOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrHEdgeOrx, KyrHEdge::MetaObject(), CreateTIEKyrHEdgeKyrHEdgeOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrHEdgeKyrHEdgeOrx");
}

// The row turns the class name into text itself, but the creation function's name is written out
// twice by hand, in the row and in the report. Renaming the function means changing both, along
// with its declaration in the header.
KYR_LIVE_IMPLEMENTATION(KyrIntersectionHVertexOrx, KyrIntersectionHVertex::MetaObject(),
                        CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrJointChamferOrx, KyrJointChamfer::MetaObject(),
                        CreateTIEKyrJointChamferKyrJointChamferOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrJointChamferKyrJointChamferOrx");
}

// Joint and bone fillets are unrelated in the object model: every row names KyrGeometryOrx as the
// parent, so neither class is found through the other.
KYR_LIVE_IMPLEMENTATION(KyrJointFilletOrx, KyrJointFillet::MetaObject(),
                        CreateTIEKyrJointFilletKyrJointFilletOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrJointFilletKyrJointFilletOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrPlaneManifoldOrx, KyrOrxPlatformMetaObject("KyrPlaneManifold"),
                        CreateTIEKyrPlaneManifoldKyrPlaneManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrPlaneManifoldKyrPlaneManifoldOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrRatioHVertexOrx, KyrRatioHVertex::MetaObject(),
                        CreateTIEKyrRatioHVertexKyrRatioHVertexOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrRatioHVertexKyrRatioHVertexOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrSphereManifoldOrx, KyrOrxPlatformMetaObject("KyrSphereManifold"),
                        CreateTIEKyrSphereManifoldKyrSphereManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrSphereManifoldKyrSphereManifoldOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrSubdivisionManifoldOrx,
                        KyrOrxPlatformMetaObject("KyrSubdivisionManifold"),
                        CreateTIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx");
}

// The macro leaves both parameters of the creation function unnamed. A body that makes a real tie
// needs the implementation pointer, and so needs a definition outside this row form.
KYR_LIVE_IMPLEMENTATION(KyrTorusManifoldOrx, KyrOrxPlatformMetaObject("KyrTorusManifold"),
                        CreateTIEKyrTorusManifoldKyrTorusManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrTorusManifoldKyrTorusManifoldOrx");
}
