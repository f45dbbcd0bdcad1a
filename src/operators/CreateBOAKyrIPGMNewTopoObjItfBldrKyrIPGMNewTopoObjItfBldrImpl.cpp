/*
 * Connects the builder implementation to its interface in the platform's object dictionary.
 * Loading the library constructs sBinding, which hands over the meta object, the interface and the
 * creation function; that function later makes builders through ToCreateBOA.
 */
#include "CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl.h"

#include <new>

#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrToCreateBOA.h"

const KyrMetaClass* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject() {
  // Being local to the function, the pointer is set on the first call, even when that call comes
  // from the initialisation of sBinding.
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrIPGMNewTopoObjItfBldrImpl", 4, KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr"),
      "KyrOrxObjectBuilder", "NewTopologicalObjects", 32);
  return meta;
}

namespace {
// Allocates and constructs a builder; null when the allocation fails.
KyrBaseUnknown* ConstructBuilder() { return new (std::nothrow) KyrIPGMNewTopoObjItfBldrImpl(); }
}  // namespace

KyrBaseUnknown* CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl(void*, void*) {
  return ToCreateBOA(CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject(),
                     IID_KyrIPGMNewTopoObjItfBldr, &ConstructBuilder);
}

namespace {
const KyrFillDictionary sBinding(
    CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl_MetaObject(),
    KyrOrxPlatformMetaObject("KyrIPGMNewTopoObjItfBldr"),
    &CreateBOAKyrIPGMNewTopoObjItfBldrKyrIPGMNewTopoObjItfBldrImpl, nullptr, 1);
}  // namespace
