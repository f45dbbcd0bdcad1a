/*
 * Prepares the operator state shared by the concrete body duplicators and keeps the reference
 * counts of the bodies they work on. Both constructors install the extension and find its local
 * journal in SetUp, then read the options in ReadSettings. Copies are logged in that local
 * journal, and HandOverLocalJournal passes its items on. The destructor drops the body references
 * first and hands over last.
 */
#include "KyrSmartBodyDuplicator.h"


#include "KyrBody.h"
#include "KyrObjectModel.h"
#include "KyrEnvironment.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrVqduplicateManager.h"

namespace {

// "KyrSmartOptimizedInCaseOfNoTouch" beginning with '1', read once per process.
bool OptimizedByEnvironment() {
  static KyrReadOnce<bool> optimized;
  return optimized.Get([] {
    const char* value = KyrGetEnv("KyrSmartOptimizedInCaseOfNoTouch");
    // Only the first character counts: "10" turns the option on, while "true" and an unset
    // variable leave it off.
    return value && value[0] == '1';
  });
}

}  // namespace

KyrSmartBodyDuplicator::KyrSmartBodyDuplicator(KyrGeoFactory* factory, const KyrTopData& data,
                                               KyrExtTopOperator* extension)
    : KyrTopOperator(nullptr, data), factory_(factory) {
  SetUp(factory, data, extension);
  ReadSettings(&data);
}

KyrSmartBodyDuplicator::KyrSmartBodyDuplicator(KyrGeoFactory* factory, KyrOrxJournalList* journal,
                                               KyrExtTopOperator* extension)
    : KyrTopOperator(nullptr, KyrTopData(nullptr, journal)), factory_(factory) {
  // These data carry no configuration, so SetUp assigns them to a given extension directly, and
  // the null passed to ReadSettings skips the version levels.
  SetUp(factory, KyrTopData(nullptr, journal), extension);
  ReadSettings(nullptr);
}

// The given extension replaces the plain one that the operator base made, and receives the
// topological data as the base gave them to the plain one. The duplicator then reports into the
// extension's local journal, which the extension makes.
void KyrSmartBodyDuplicator::SetUp(KyrGeoFactory* factory, const KyrTopData& data,
                                   KyrExtTopOperator* extension) {
  if (extension) {
    SetExtensible(extension);
    if (data.GetSoftwareConfiguration())
      SetTopData(data);
    else
      extension->GetTopData() = data;
    SetFreezeMode(KyrBodyFreezeMode_On);
  }
  if (factory) KyrOrxOperator::SetFactory(factory);
  // Asked for after SetExtensible, so that journal_ comes from the extension just installed;
  // without an extension journal_ stays null.
  KyrExtTopOperator* ext = GetTopExtensible(true);
  if (!ext) return;
  KyrTopData* local = ext->GetLocalTopData();
  if (!local) local = ext->CreateLocalTopData();
  journal_ = local ? local->GetJournal() : nullptr;
}

void KyrSmartBodyDuplicator::ReadSettings(const KyrTopData* data) {
  // The defaults come first because the levels can only switch the options on: a level below its
  // constant leaves an environment value beginning with '1' in force.
  lyingOnMode_ = KyrVqduplicateManager::DefaultLyingOnMode();
  optimizedInCaseOfNoTouch_ = OptimizedByEnvironment();
  const KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  if (!configuration) return;
  if (configuration->GetOrxLevel("Orx_Versionning_SmartDuplicate_LyingOnLinks") >=
      KyrOrxVersionLevel_SmartDuplicate_LyingOnLinks)
    lyingOnMode_ = KyrVqduplicateManager::kDuplicateLyingOn;
  if (configuration->GetOrxLevel("Orx_Versionning_SmartDuplicate_OptimizedInCaseOfNoTouch") >=
      KyrOrxVersionLevel_SmartDuplicate_OptimizedInCaseOfNoTouch)
    optimizedInCaseOfNoTouch_ = true;
}

KyrSmartBodyDuplicator::~KyrSmartBodyDuplicator() {
  for (int i = 1; i <= initialBodies_.Size(); ++i) initialBodies_[i]->Release();
  initialBodies_.RemoveAll();
  SetResultBody(nullptr);
  HandOverLocalJournal();
}

// The extension moves its local journal once; the duplicator may log again after a hand-over
// (a second run), so the move is asked for again whenever the local journal holds items.
void KyrSmartBodyDuplicator::HandOverLocalJournal() {
  KyrExtTopOperator* ext = GetTopExtensible(false);
  KyrOrxJournalList* local = ext ? ext->GetLocalJournal() : nullptr;
  if (!local || local->GetNumberOfChildren() == 0) return;
  ext->SetInsertLocalJournalInMasterJournal(true);
  ext->InsertLocalJournalInMasterJournal();
}

long KyrSmartBodyDuplicator::QueryInterface(const KyrIID& iid, void** out) {
  if (iid == KyrIOrxSmartBodyDuplicator::ClassIID()) {
    if (!out) return KYR_E_FAIL;
    // The reference is taken on the duplicator, since interface_ is a member and forwards its
    // counting to it; the caller has to release it.
    AddRef();
    *out = static_cast<KyrIOrxSmartBodyDuplicator*>(&interface_);
    return KYR_S_OK;
  }
  return KyrTopOperator::QueryInterface(iid, out);
}

void KyrSmartBodyDuplicator::AddInitialBody(KyrBody* body) {
  // Refusing a body already listed keeps exactly one reference for one entry, which the destructor
  // relies on when it releases entry by entry.
  if (!body || initialBodies_.Locate(body)) return;
  body->AddRef();
  initialBodies_.Append(body);
}

void KyrSmartBodyDuplicator::GetInitialBodies(KyrListPtrKyrBody& bodies) const {
  bodies = initialBodies_;
}

void KyrSmartBodyDuplicator::SetResultBody(KyrBody* body) {
  // The new body gains its reference before the old one loses its own, so setting the same body
  // again cannot drop its last reference in between.
  if (body) body->AddRef();
  if (resultBody_) resultBody_->Release();
  resultBody_ = body;
  SetResult(body);
}

void KyrSmartBodyDuplicator_ForbidOptimizedInCaseOfNoTouch(KyrSmartBodyDuplicator* duplicator) {
  // Overrides what ReadSettings found, until SetOptimizedInCaseOfNoTouch is called again.
  if (duplicator) duplicator->optimizedInCaseOfNoTouch_ = false;
}

const KyrOrxVirtualMetaClass* KyrSmartBodyDuplicator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrSmartBodyDuplicator", KyrTopOperator::StaticMetaClass());
  return meta;
}
