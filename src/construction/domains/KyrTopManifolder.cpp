/*
 * Sets up the manifolder and passes its settings through. The create function checks its
 * arguments, builds the extension that does the separating and wraps the operator around it. The
 * volume journalling calls go on to that extension, while the output version stays in the
 * operator, where the record code reads it to choose how a recorded output is parsed.
 */
#include "KyrTopManifolder.h"

#include "KyrBody.h"
#include "KyrExtTopManifolder.h"
#include "KyrExtTopMultiResult.h"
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

void KyrTopManifolder::SetOutputVersion(short version) {
  // Versions 1, 2 and 3 are accepted; 0 or 4 is reported and leaves the earlier value in place.
  if (version < 1 || version > kOutputVersion) {
    KyrOrxnull("KyrTopManifolder", __LINE__);
    return;
  }
  outputVersion_ = version;
}

void KyrTopManifolder::SetVolumeJournalling(int value) {
  // The constructor accepts a general multi-result extension, so the cast can fail even when an
  // extension is present.
  auto* ext = dynamic_cast<KyrExtTopManifolder*>(GetMultiExtension());
  if (!ext) {
    KyrOrxnull("KyrTopManifolder", __LINE__);
    return;
  }
  ext->SetVolumeJournalling(value);
}

int KyrTopManifolder::GetVolumeJournalling() const {
  auto* ext = dynamic_cast<KyrExtTopManifolder*>(GetMultiExtension());
  if (!ext) {
    KyrOrxnull("KyrTopManifolder", __LINE__);
    return 0;
  }
  return ext->GetVolumeJournalling();
}

KyrTopManifolder* KyrCreateTopManifolder(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrBody* body) {
  if (!factory || !data || !body) {
    KyrOrxnull("KyrCreateTopManifolder", __LINE__);
    return nullptr;
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateTopManifolder", "", 0))
    dump->Save(body, nullptr, "", 1);
  // The operator's constructor needs the extension, so the extension is made first with a null
  // argument and learns its operator through SetOperator.
  auto* extension = new KyrExtTopManifolder(factory, data, body, nullptr);
  auto* op = new KyrTopManifolder(factory, data, body, extension);
  extension->SetOperator(op);
  return op;
}
