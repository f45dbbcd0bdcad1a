#include "CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate.h"

#include <new>

#include "KyrICreateInstance.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrVqStreamFactoryCreate.h"

namespace {
// The tie of the instance-creation interface: it holds a reference on the companion and
// forwards CreateInstance to it.
class CreateInstanceTie : public KyrICreateInstance {
 public:
  // Takes over one reference on `impl`.
  explicit CreateInstanceTie(KyrVqStreamFactoryCreate* impl) : impl_(impl) {}
  ~CreateInstanceTie() override { impl_->Release(); }

  long QueryInterface(const KyrIID& iid, void** out) override {
    if (!out) return KYR_E_FAIL;
    if (iid == KyrICreateInstance::ClassIID()) {
      AddRef();
      *out = static_cast<KyrICreateInstance*>(this);
      return KYR_S_OK;
    }
    *out = nullptr;
    return KYR_E_NOINTERFACE;
  }

  long CreateInstance(void** out) override { return impl_->CreateInstance(out); }

 private:
  KyrVqStreamFactoryCreate* impl_;
};
}  // namespace

const KyrMetaClass* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate_MetaObject() {
  return KyrVqStreamFactoryCreate::MetaObject();
}

KyrBaseUnknown* CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate(void* implementation, void*) {
  KyrVqStreamFactoryCreate* companion = static_cast<KyrVqStreamFactoryCreate*>(implementation);
  if (companion)
    companion->AddRef();
  else
    companion = KyrVqStreamFactoryCreate::CreateItself();
  if (!companion) return nullptr;
  CreateInstanceTie* tie = new (std::nothrow) CreateInstanceTie(companion);
  if (!tie) {
    companion->Release();
    return nullptr;
  }
  return static_cast<KyrICreateInstance*>(tie);
}

namespace {
const KyrFillDictionary sBinding(CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrICreateInstance"),
                                 &CreateTIEKyrICreateInstanceKyrVqStreamFactoryCreate, nullptr, 1);
}  // namespace
