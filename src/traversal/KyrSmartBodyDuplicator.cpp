/*
 * Holds the input bodies, the result body and the settings of a body duplication operator. Both
 * constructors end in ReadSettings, which fixes the lying-on mode and the no-touch optimisation
 * from defaults, the environment and, when there is one, the software configuration. The operator
 * takes a reference on each body it stores and gives it back when the body is replaced or the
 * operator is destroyed.
 */
#include "KyrSmartBodyDuplicator.h"

#include <mutex>

#include "KyrBody.h"
#include "KyrObjectModel.h"
#include "KyrEnvironment.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrVqduplicateManager.h"

namespace {

// "KyrSmartOptimizedInCaseOfNoTouch" beginning with '1', read once per process.
bool OptimizedByEnvironment() {
  static std::once_flag once;
  static bool optimized = false;
  // Concurrent first callers wait here until the value is read; later changes to the environment
  // have no effect.
  std::call_once(once, [] {
    const char* value = KyrGetEnv("KyrSmartOptimizedInCaseOfNoTouch");
    // Only the first character counts: "1" and "10" switch the option on, while "0", an empty
    // value or an unset variable leave it off.
    optimized = value && value[0] == '1';
  });
  return optimized;
}

}  // namespace

KyrSmartBodyDuplicator::KyrSmartBodyDuplicator(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(nullptr, data), factory_(factory), journal_(data.GetJournal()) {
  ReadSettings(&data);
}

KyrSmartBodyDuplicator::KyrSmartBodyDuplicator(KyrGeoFactory* factory, KyrOrxJournalList* journal)
    : KyrTopOperator(nullptr, KyrTopData(nullptr, journal)), factory_(factory), journal_(journal) {
  ReadSettings(nullptr);
}

void KyrSmartBodyDuplicator::ReadSettings(const KyrTopData* data) {
  lyingOnMode_ = KyrVqduplicateManager::DefaultLyingOnMode();
  optimizedInCaseOfNoTouch_ = OptimizedByEnvironment();
  const KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  // Without a configuration the default mode and the environment's choice stand. The level tests
  // below can only switch the optimisation on, so a low level does not undo the environment.
  if (!configuration) return;
  if (configuration->GetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks") >=
      KyrOrxVersionLevel_SmartDuplicate_LyingOnLinks)
    lyingOnMode_ = KyrVqduplicateManager::kDuplicateLyingOn;
  if (configuration->GetOrxLevel("Orx_Versionning_SmartDuplicate_OptimizedInCaseOfNoTouch") >=
      KyrOrxVersionLevel_SmartDuplicate_OptimizedInCaseOfNoTouch)
    optimizedInCaseOfNoTouch_ = true;
}

KyrSmartBodyDuplicator::~KyrSmartBodyDuplicator() {
  // The list counts from 1, and each entry holds the one reference taken in AddInitialBody.
  for (int i = 1; i <= initialBodies_.Size(); ++i) initialBodies_[i]->Release();
  initialBodies_.RemoveAll();
  SetResultBody(nullptr);
}

long KyrSmartBodyDuplicator::QueryInterface(const KyrIID& iid, void** out) {
  if (iid == KyrIOrxSmartBodyDuplicator::ClassIID()) {
    if (!out) return KYR_E_FAIL;
    AddRef();
    *out = static_cast<KyrIOrxSmartBodyDuplicator*>(&interface_);
    return KYR_S_OK;
  }
  return KyrTopOperator::QueryInterface(iid, out);
}

void KyrSmartBodyDuplicator::AddInitialBody(KyrBody* body) {
  // A body added twice is kept once, with one reference, which matches the single Release in the
  // destructor.
  if (!body || initialBodies_.Locate(body)) return;
  body->AddRef();
  initialBodies_.Append(body);
}

void KyrSmartBodyDuplicator::GetInitialBodies(KyrListPtrKyrBody& bodies) const {
  bodies = initialBodies_;
}

void KyrSmartBodyDuplicator::SetResultBody(KyrBody* body) {
  // The new reference is taken before the old one is dropped, so setting the same body again
  // cannot destroy it in between.
  if (body) body->AddRef();
  if (resultBody_) resultBody_->Release();
  resultBody_ = body;
}

void KyrSmartBodyDuplicator_ForbidOptimizedInCaseOfNoTouch(KyrSmartBodyDuplicator* duplicator) {
  // This must follow construction, since ReadSettings would otherwise set the flag again.
  if (duplicator) duplicator->optimizedInCaseOfNoTouch_ = false;
}

const KyrOrxVirtualMetaClass* KyrSmartBodyDuplicator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrSmartBodyDuplicator", KyrTopOperator::StaticMetaClass());
  return meta;
}
