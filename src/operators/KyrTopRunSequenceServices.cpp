#include "KyrTopRunSequenceServices.h"

#include <cstring>

#include "KyrContextForFastRun.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxNickNaming.h"
#include "KyrPGMChain.h"
#include "KyrReadOnce.h"
#include "KyrTopOperator.h"
#include "KyrVqSwitch.h"

namespace {
KyrTopRunSequenceServices* installedServices = nullptr;

// Answers read once, until the test resets (KyrTopRunSequenceServicesHooks::Reset, or
// KyrReadOnceHooks::ForgetAll).
KyrReadOnce<int> footPrints;
KyrReadOnce<int> unsmartGeometryMode;
KyrReadOnce<int> journalOfDomains;
KyrReadOnce<int> runTrace;
KyrReadOnce<int> nickNaming;
}  // namespace

KyrTopRunSequenceServices::~KyrTopRunSequenceServices() = default;

KyrTopRunSequenceServices& KyrTopRunSequenceServices::Get() {
  static KyrTopRunSequenceServices defaults;
  return installedServices ? *installedServices : defaults;
}

KyrTopRunSequenceServices* KyrTopRunSequenceServices::Install(KyrTopRunSequenceServices* services) {
  KyrTopRunSequenceServices* previous = installedServices;
  installedServices = services;
  return previous;
}

bool KyrTopRunSequenceServices::AreFootPrintsTaken() {
  return footPrints.Get([] { return Get().IsFootPrintMeasureOn() ? 1 : 0; }) != 0;
}

void KyrTopRunSequenceServices::OnStep(KyrExtTopOperator&, const char*) {}

// Of the platform's steps, the nicknaming is this library's own service: its object names the
// cells of the run. The others have no work here.
void KyrTopRunSequenceServices::RunForeignStep(KyrExtTopOperator& extension, const char* step) {
  if (!step || std::strcmp(step, "KyrOrxNickNaming") != 0) return;
  if (auto* op = dynamic_cast<KyrTopOperator*>(extension.GetOperator())) {
    KyrOrxNickNaming::Get()->NickNameOperator(op);
  }
}

bool KyrTopRunSequenceServices::IsCheckUpActivated() { return false; }

bool KyrTopRunSequenceServices::IsFootPrintMeasureOn() { return false; }

unsigned KyrTopRunSequenceServices::GetHistoryManagementMask() { return 0; }

int KyrTopRunSequenceServices::GetUnsmartGeometryMode() {
  return unsmartGeometryMode.Get([] { return KyrVqSwitch::DebugInteger("KyrOrxUnsmartGeometry"); });
}

bool KyrTopRunSequenceServices::IsHiddenSeamQueryActive(KyrGeoFactory*) { return false; }

bool KyrTopRunSequenceServices::AreImprintAttributeServicesActive(KyrGeoFactory*) { return false; }

int KyrTopRunSequenceServices::GetForceNoCellTracker() { return 0; }

int KyrTopRunSequenceServices::GetIncrementalStreamMode() { return 0; }

bool KyrTopRunSequenceServices::IsChainRecordAuthorized() {
  return KyrOrxChainRecordParams::_IsAuthorized();
}

bool KyrTopRunSequenceServices::SelectOrCreateChain(KyrGeoFactory* factory, int depth) {
  return KyrOrxChainRecordCondition(factory, depth);
}

bool KyrTopRunSequenceServices::IsChainRecordDepth(KyrGeoFactory* factory, int depth) {
  return KyrOrxChainRecordCondition(factory, depth);
}

// Nicknaming is a debugging aid, switched on by the debug integer "KyrOrxNickNaming".
bool KyrTopRunSequenceServices::IsNickNamingActive() {
  return nickNaming.Get([] { return KyrVqSwitch::DebugInteger("KyrOrxNickNaming"); }) != 0;
}

bool KyrTopRunSequenceServices::IsJournalOfDomainsActivated() {
  return journalOfDomains.Get([] {
    return KyrVqSwitch::PlainFlag("KyrTopOperator_JournalOfDomains_Activation");
  }) != 0;
}

int KyrTopRunSequenceServices::GetLiveAttrInitMode() { return 0; }

bool KyrTopRunSequenceServices::HasFastRunContextExtension(KyrExtTopOperator& extension) {
  KyrContextForFastRun* context = extension.GetContextForFastRun();
  return context && context->GetExtensible();
}

bool KyrTopRunSequenceServices::IsRunTraceActivated() {
  return runTrace.Get([] { return KyrVqSwitch::ValueInteger("KyrOrx_NuxTrace_TopOperator"); }) != 0;
}

unsigned KyrTopRunSequenceServices::GetHandledOrxAttributes(KyrGeoFactory*) { return 0; }

void KyrTopRunSequenceServicesHooks::Reset() {
  footPrints.Forget();
  unsmartGeometryMode.Forget();
  journalOfDomains.Forget();
  runTrace.Forget();
  nickNaming.Forget();
}
