#include "CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory.h"

#include <new>

#include "KyrIOrxStreamFactory.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrVqStreamFactory.h"

namespace {
// The tie of the stream-factory interface: it holds a reference on the factory and forwards
// each interface operation to the operation of the same name.
class StreamFactoryTie : public KyrIOrxStreamFactory {
 public:
  explicit StreamFactoryTie(KyrVqStreamFactory* impl) : impl_(impl) { impl_->AddRef(); }
  ~StreamFactoryTie() override { impl_->Release(); }

  long QueryInterface(const KyrIID& iid, void** out) override {
    if (!out) return KYR_E_FAIL;
    if (iid == KyrIOrxStreamFactory::ClassIID()) {
      AddRef();
      *out = static_cast<KyrIOrxStreamFactory*>(this);
      return KYR_S_OK;
    }
    *out = nullptr;
    return KYR_E_NOINTERFACE;
  }

  const char* GetShortName() override { return impl_->GetShortName(); }
  bool GetRecording() override { return impl_->GetRecording(); }
  long SetRecording(bool on) override { return impl_->SetRecording(on); }
  bool GetReplaying() override { return impl_->GetReplaying(); }
  long SetReplaying(bool on) override { return impl_->SetReplaying(on); }
  const char* GetOperatorString() override { return impl_->GetOperatorString(); }
  long GetSharedlibOfOperator(const char* identifier, char** library) override {
    return impl_->GetSharedlibOfOperator(identifier, library);
  }
  long GetAvailableOperators(KyrListValKyrString& identifiers) override {
    return impl_->GetAvailableOperators(identifiers);
  }
  long WriteOperator(KyrOrxStream& stream, KyrOrxOperator* op) override {
    return impl_->WriteOperator(stream, op);
  }
  long ReadOperator(KyrOrxStream& stream) override { return impl_->ReadOperator(stream); }
  KyrExtOrxReplay* GetOrxExtension() override { return impl_->GetOrxExtension(); }

 private:
  KyrVqStreamFactory* impl_;
};
}  // namespace

const KyrMetaClass* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory_MetaObject() {
  return KyrVqStreamFactory::MetaObject();
}

KyrBaseUnknown* CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory(void* implementation, void*) {
  if (!implementation) return nullptr;
  auto* replay = static_cast<KyrExtOrxReplay*>(implementation);
  auto* factory = static_cast<KyrVqStreamFactory*>(replay);
  StreamFactoryTie* tie = new (std::nothrow) StreamFactoryTie(factory);
  return tie ? static_cast<KyrIOrxStreamFactory*>(tie) : nullptr;
}

namespace {
const KyrFillDictionary sBinding(CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory_MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrIOrxStreamFactory"),
                                 &CreateTIEKyrIOrxStreamFactoryKyrVqStreamFactory, nullptr, 1);
}  // namespace
