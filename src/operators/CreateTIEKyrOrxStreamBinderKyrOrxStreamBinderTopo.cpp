#include "CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo.h"

#include <new>

#include "KyrBaseUnknown.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrOrxStreamBinderTopo.h"

const KyrMetaClass* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrOrxStreamBinderTopo", 1, KyrOrxPlatformMetaObject("KyrOrxStreamBinder"),
      "KyrTopologicalObjects", "NewTopologicalObjects", 32);
  return meta;
}

namespace {
// The tie of the stream binder: a reference-counted component standing for the binder of this
// library. The binder's one operation, the registration of the model classes with the
// platform's stream binder, is made sure of when the tie is made (it runs once per process).
class StreamBinderTie : public KyrBaseUnknown {
 public:
  StreamBinderTie() { KyrOrxStreamBinderTopo::Register(); }
};
}  // namespace

KyrBaseUnknown* CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo(void*, void*) {
  return new (std::nothrow) StreamBinderTie();
}

namespace {
const KyrFillDictionary sBinding(CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrOrxStreamBinder"),
                                 &CreateTIEKyrOrxStreamBinderKyrOrxStreamBinderTopo, nullptr, 1);
}  // namespace
