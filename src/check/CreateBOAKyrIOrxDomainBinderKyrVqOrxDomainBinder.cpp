#include "CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder.h"

#include <new>

#include "KyrIOrxDomainBinder.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrVqOrxDomainBinder", 4, KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"), "KyrOrxTopology",
      "NewTopologicalObjects", 0);
  return meta;
}

namespace {
// The binder of the model's attribute domain: the domain of the model's own attribute class
// (KyrEdgeCheckAttribute); its meta object is the extension's, retrieved once.
class KyrVqModelDomainBinder : public KyrIOrxDomainBinder {
 public:
  KyrVqModelDomainBinder() { (void)CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject(); }
  const char* GetDomainName() const override { return "Topology"; }
};
}  // namespace

KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder(void*, void*) {
  return new (std::nothrow) KyrVqModelDomainBinder();
}

namespace {
const KyrFillDictionary sBinding(CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
                                 &CreateBOAKyrIOrxDomainBinderKyrVqOrxDomainBinder, nullptr, 1);
}  // namespace
