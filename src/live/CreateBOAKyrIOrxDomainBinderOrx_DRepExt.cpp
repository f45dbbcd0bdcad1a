/*
 * Supplies a binder object whose domain name is "Orx_DRep" and ties its creation function to the
 * meta objects of the extension and of the interface, through a dictionary entry built when the
 * program or library is loaded.
 */
#include "CreateBOAKyrIOrxDomainBinderOrx_DRepExt.h"

#include <new>

#include "KyrIOrxDomainBinder.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject() {
  // Being local, the static is filled on the first call, even one made while sBinding is under
  // construction.
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("Orx_DRepExt", 4, KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
                             "Orx_DRep", "NewTopologicalObjects", 0);
  return meta;
}

namespace {
// The binder of the live body's domain: its meta object is the extension's, retrieved once.
class KyrDRepDomainBinder : public KyrIOrxDomainBinder {
 public:
  KyrDRepDomainBinder() { (void)CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject(); }
  const char* GetDomainName() const override { return "Orx_DRep"; }
};
}  // namespace

KyrBaseUnknown* CreateBOAKyrIOrxDomainBinderOrx_DRepExt(void*, void*) {
  return new (std::nothrow) KyrDRepDomainBinder();
}

namespace {
const KyrFillDictionary sBinding(CreateBOAKyrIOrxDomainBinderOrx_DRepExt_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrIOrxDomainBinder"),
                                 &CreateBOAKyrIOrxDomainBinderOrx_DRepExt, nullptr, 1);
}  // namespace
