/*
 * Ties one input body to a streamed multi-result operator and guards the values it is given. The
 * body pointer is kept beside the state of the base class, which receives the factory, the data
 * and the extension. Bad input, be it a version out of range or a missing argument, is reported
 * through KyrOrxnull and not thrown.
 */
#include "KyrTopManifolder.h"

#include "KyrBody.h"
#include "KyrExtTopMultiResult.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrVq_NOrx.h"

KyrTopManifolder::KyrTopManifolder(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                                   KyrExtTopMultiResult* extension)
    : KyrTopMultiResultStreamed(true, factory, data, KyrBodyFreezeMode_On, extension, kOperatorId),
      inputBody_(body) {}

KyrTopManifolder::~KyrTopManifolder() = default;

const KyrOrxVirtualMetaClass* KyrTopManifolder::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopManifolder", KyrTopMultiResultStreamed::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopManifolder::GetMetaClass() const { return StaticMetaClass(); }

// A version outside 1 to kOutputVersion leaves outputVersion_ as it was: 0 is refused, while 1 and
// kOutputVersion itself are stored.
void KyrTopManifolder::SetOutputVersion(short version) {
  if (version < 1 || version > kOutputVersion) {
    KyrOrxnull("KyrTopManifolder", __LINE__);
    return;
  }
  outputVersion_ = version;
}

KyrTopManifolder* KyrCreateTopManifolder(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrBody* body) {
  // The test comes before the debug save so that a null body never reaches Save; the caller gets
  // null and has to check for it.
  if (!factory || !data || !body) {
    KyrOrxnull("KyrCreateTopManifolder", __LINE__);
    return nullptr;
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateTopManifolder", "", 0))
    dump->Save(body, nullptr, "", 1);
  // The extension that separates the full domains is what the operator runs; it is made here
  // once it is a multi-result extension (until then its constructor is owed).
  KYR_NOT_YET_BUILT("KyrExtTopManifolder::KyrExtTopManifolder");
}
