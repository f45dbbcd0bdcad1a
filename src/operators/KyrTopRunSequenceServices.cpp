#include "KyrTopRunSequenceServices.h"

#include "KyrContextForFastRun.h"
#include "KyrExtTopOperator.h"
#include "KyrVqSwitch.h"

namespace {
KyrTopRunSequenceServices* installedServices = nullptr;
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

void KyrTopRunSequenceServices::OnStep(KyrExtTopOperator&, const char*) {}

void KyrTopRunSequenceServices::RunForeignStep(KyrExtTopOperator&, const char*) {}

bool KyrTopRunSequenceServices::IsCheckUpActivated() { return false; }

bool KyrTopRunSequenceServices::IsFootPrintMeasureOn() { return false; }

unsigned KyrTopRunSequenceServices::GetHistoryManagementMask() { return 0; }

int KyrTopRunSequenceServices::GetUnsmartGeometryMode() {
  static const int mode = KyrVqSwitch::DebugInteger("KyrOrxUnsmartGeometry");
  return mode;
}

bool KyrTopRunSequenceServices::IsHiddenSeamQueryActive(KyrGeoFactory*) { return false; }

bool KyrTopRunSequenceServices::AreImprintAttributeServicesActive(KyrGeoFactory*) { return false; }

int KyrTopRunSequenceServices::GetForceNoCellTracker() { return 0; }

int KyrTopRunSequenceServices::GetIncrementalStreamMode() { return 0; }

bool KyrTopRunSequenceServices::IsChainRecordAuthorized() { return false; }

bool KyrTopRunSequenceServices::SelectOrCreateChain(KyrGeoFactory*, int) { return false; }

bool KyrTopRunSequenceServices::IsChainRecordDepth(KyrGeoFactory*, int) { return false; }

bool KyrTopRunSequenceServices::IsNickNamingActive() { return false; }

bool KyrTopRunSequenceServices::IsJournalOfDomainsActivated() {
  static const bool activated =
      KyrVqSwitch::PlainFlag("KyrTopOperator_JournalOfDomains_Activation") != 0;
  return activated;
}

int KyrTopRunSequenceServices::GetLiveAttrInitMode() { return 0; }

bool KyrTopRunSequenceServices::HasFastRunContextExtension(KyrExtTopOperator& extension) {
  KyrContextForFastRun* context = extension.GetContextForFastRun();
  return context && context->GetExtensible();
}

bool KyrTopRunSequenceServices::IsRunTraceActivated() {
  static const bool activated = KyrVqSwitch::ValueInteger("KyrOrx_NuxTrace_TopOperator") != 0;
  return activated;
}

unsigned KyrTopRunSequenceServices::GetHandledOrxAttributes(KyrGeoFactory*) { return 0; }
