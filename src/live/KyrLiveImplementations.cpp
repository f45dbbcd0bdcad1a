#include "KyrLiveImplementations.h"

#include "KyrBoneFillet.h"
#include "KyrDraftManifold.h"
#include "KyrJointFillet.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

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

KYR_LIVE_IMPLEMENTATION(KyrBoneFilletOrx, KyrBoneFillet::MetaObject(),
                        CreateTIEKyrBoneFilletKyrBoneFilletOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrBoneFilletKyrBoneFilletOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrDraftManifoldOrx, KyrDraftManifold::MetaObject(),
                        CreateTIEKyrDraftManifoldKyrDraftManifoldOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrDraftManifoldKyrDraftManifoldOrx");
}

KYR_LIVE_IMPLEMENTATION(KyrJointFilletOrx, KyrJointFillet::MetaObject(),
                        CreateTIEKyrJointFilletKyrJointFilletOrx) {
  KYR_NOT_YET_BUILT("CreateTIEKyrJointFilletKyrJointFilletOrx");
}

