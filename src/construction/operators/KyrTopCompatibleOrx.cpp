/*
 * Builds compatible-fusion operators and gives access to their results. The creation functions all
 * end in KyrCreateCompatible_Kernel, which checks its arguments before it constructs a
 * KyrTopCompatibleOrx and sets the non-manifold and complete-journal options. The operator copies
 * the body list at construction, so the caller's list may change afterwards. Options have to be
 * set before the run, since the fusion reads them while it works. Both GetResult forms move or
 * read the one result cursor of the base.
 */
#include "KyrTopCompatibleOrx.h"

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopCompatible.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVq_NOrx.h"

namespace {
constexpr const char* kOperatorId = "TopCompatible";
constexpr const char* kCatalog = "KyrTopologicalOperators";
}  // namespace

KyrTopCompatible::KyrTopCompatible(KyrGeoFactory* factory, const KyrTopData* data)
    : KyrTopMultiResultStreamed(true, factory, data, KyrBodyFreezeMode_On, new KyrExtTopCompatible,
                                kOperatorId) {}

KyrTopCompatibleOrx::KyrTopCompatibleOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                         const KyrListPtrKyrBody& bodies)
    : KyrTopCompatible(factory, data), _InputBodies(new KyrListPtrKyrBody(bodies)) {
  // The environment can switch a mode on but not off: without the variables the defaults 0 and
  // false stay, and a later setter call still overrides what is forced here.
  if (IsSuppressModeForced()) _SuppressMode = 1;
  if (IsVolumeJournallingForced()) _VolumeJournalMode = true;
}

KyrTopCompatibleOrx::~KyrTopCompatibleOrx() {
  delete _InputBodies;
  _InputBodies = nullptr;
  delete _SuppressedBodies;
  _SuppressedBodies = nullptr;
  _NonManifoldAuthorized = 0;
  _CompleteJournalMode = 0;
  _VolumeJournalMode = false;
  _ImprintFollowUpMode = false;
  _SuppressMode = 0;
  _MultiResultStreamed = false;
}

// The answer sits in a static shared by all operators of the process, so a change of the
// environment after the first call has no effect.
bool KyrTopCompatibleOrx::IsSuppressModeForced() {
  static KyrReadOnce<bool> forced;
  return forced.Get([] { return KyrGetEnv("Use_Force_SuppressMode") != nullptr; });
}

bool KyrTopCompatibleOrx::IsVolumeJournallingForced() {
  static KyrReadOnce<bool> forced;
  return forced.Get([] { return KyrGetEnv("Use_Force_VolumeJournalling") != nullptr; });
}

// A mode of 5 is reported here and again by GetSuppressMode, while -1 is reported here alone.
// CompatibleWithError tests for non-zero, so it treats both like 1.
void KyrTopCompatibleOrx::SetSuppressMode(int mode) {
  if (mode != 0 && mode != 1) KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
  _SuppressMode = mode;
}

int KyrTopCompatibleOrx::GetSuppressMode() {
  if (_SuppressMode >= 2) KyrOrxnull("KyrTopCompatibleOrx", __LINE__);
  return _SuppressMode;
}

KyrBody* KyrTopCompatibleOrx::GetResult(KyrOrxJournalList*& journal) {
  // The cursor counts from 0: with 3 results, 0 to 2 are answered directly, and any other position
  // goes through the restart below.
  const int current = GetNumCur();
  if (current >= 0 && current < GetNumberOfResults()) return KyrTopMultiResult::GetResult(journal);
  // On no result: the first one, and the cursor left past the end.
  BeginningResult();
  KyrBody* first = nullptr;
  if (NextResult()) first = KyrTopMultiResult::GetResult(journal);
  while (NextResult()) {
  }
  return first;
}

KyrBody* KyrTopCompatibleOrx::GetResult() {
  KyrOrxJournalList* journal = nullptr;
  // The journal is lent while the counter is exactly 1. Stepping it to 2 makes the next call pass
  // null, so the result's journal is not copied into the same journal again.
  if (_ResultQueryCount == 1) {
    journal = GetJournal();
    ++_ResultQueryCount;
  }
  return GetResult(journal);
}

int KyrTopCompatibleOrx::Level() const {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Callers compare this number with level thresholds, so 0 selects the branches of the lowest
  // level.
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_Compatible_Lucarne") : 0;
}

// ---- Creation -------------------------------------------------------------------------------

KyrTopCompatible* KyrCreateCompatible_Kernel(KyrGeoFactory* factory, KyrTopData* data,
                                             const KyrListPtrKyrBody& bodies,
                                             unsigned char nonManifold,
                                             unsigned char completeJournal) {
  if (!factory || !data || bodies.Size() == 0) {
    KyrOrxnull("KyrCreateCompatible_Kernel", __LINE__);
    return nullptr;
  }
  // All bodies are checked before the operator is allocated, so the throw leaves nothing to
  // release. Lists count from 1, and a body without an implementation object is refused like a
  // null one.
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrBody* body = bodies[i];
    KyrOrxObject* impl = body ? body->GetImpl() : nullptr;
    if (!impl || impl->GetContainer() != factory) {
      KYR_THROW(KyrTopOpInError("TopOpIntInvalidInput", kCatalog));
    }
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateCompatible", "", 0)) {
    for (int i = 1; i <= bodies.Size(); ++i) dump->Save(bodies[i], nullptr, "", 1);
  }
  auto* op = new KyrTopCompatibleOrx(factory, data, bodies);
  if (nonManifold) op->SetNonManifoldAuthorized(1);
  if (completeJournal) op->SetCompleteJournalMode(1);
  return op;
}

KyrTopCompatible* KyrCreateCompatibleForOrx(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* first, KyrBody* second) {
  KyrListPtrKyrBody bodies;
  bodies.Append(first);
  bodies.Append(second);
  return KyrCreateCompatible_Kernel(factory, data, bodies, 0, 0);
}

KyrTopCompatible* KyrCreateCompatibleForOrx(KyrGeoFactory* factory, KyrTopData* data,
                                            const KyrListPtrKyrBody& bodies) {
  return KyrCreateCompatible_Kernel(factory, data, bodies, 0, 0);
}

KyrTopCompatible* KyrCreateCompatibleForWuz(KyrGeoFactory* factory, KyrTopData* data,
                                            const KyrListPtrKyrBody& bodies) {
  // The data is dereferenced just below, before the kernel's own null check could act.
  if (!data) {
    KyrOrxnull("KyrCreateCompatibleForWuz", __LINE__);
    return nullptr;
  }
  KyrSoftwareConfiguration* configuration = data->GetSoftwareConfiguration();
  const int general = configuration ? configuration->GetOrxLevel("") : 0;
  return KyrCreateCompatible_Kernel(factory, data, bodies, 1,
                                    general >= KyrOrxVersionLevel_Compatible_Journal ? 1 : 0);
}

KyrTopCompatible* KyrCreateCompatibleForWuz(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* first, KyrBody* second) {
  KyrListPtrKyrBody bodies;
  bodies.Append(first);
  bodies.Append(second);
  return KyrCreateCompatibleForWuz(factory, data, bodies);
}

KyrTopCompatible* KyrCreateCompatibleFull(KyrGeoFactory* factory, KyrTopData* data,
                                          KyrBody* first, KyrBody* second) {
  KyrListPtrKyrBody bodies;
  bodies.Append(first);
  bodies.Append(second);
  return KyrCreateCompatible_Kernel(factory, data, bodies, 1, 0);
}

KyrCellManifoldsManager* KyrTopCompatibleOrx::CreateCellManifoldsManager(
    const KyrListPtrKyrBody& copyBodies, const KyrListPtrKyrBody& noCopyBodies, KyrBody* result,
    KyrOrxJournalList* journal) {
  KyrCellManifoldsManager* manager =
      KyrTopCompatible::CreateCellManifoldsManager(copyBodies, noCopyBodies, result, journal);
  // The permission is added to the manager the base made; a null answer of the base goes to the
  // caller unchanged.
  if (manager) manager->AllowSubdivision();
  return manager;
}
