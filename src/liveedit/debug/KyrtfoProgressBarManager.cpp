#include "KyrtfoProgressBarManager.h"

#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxInterruptError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTFOTrace.h"
#include "KyrTopOperator.h"
#include "KyrVqSwitch.h"
#include "KyrtfoProgressBarDebug.h"
#include "KyrtfoProjectPilot.h"

KYR_DEFINE_POOL(KyrtfoProgressBarManager, kyrorxPoolTEMP, 16)

int* KyrtfoProgressBarManager::liveCount_ = nullptr;
int* KyrtfoProgressBarManager::nextIdentifier_ = nullptr;
KyrTimeValue KyrtfoProgressBarManager::_GoalTime;
int KyrtfoProgressBarManager::_InterruptStage = 0;
bool KyrtfoProgressBarManager::noMinTime_ = KyrVqSwitch::ProcessFlag("Interrupt_NoMinTime") != 0;

namespace {
constexpr int kMinTimeMicroseconds = 30000;
constexpr int kInterruptTracesRow = 11;
constexpr int kInterruptStageRow = 12;

// The progress-bar debug companion hears of every report while its debug mode is on; its
// filter is asked as well (the answer is not used).
void InformDebugCompanion(int stepId, const char* fileName) {
  KyrtfoProgressBarDebug* companion = KyrtfoProgressBarDebug::GetInstance();
  companion->Inform(stepId, fileName);
  (void)companion->IsInterruptIdFiltered(stepId);
}

// The companion's interrupt function in the platform bar's form (true to go on).
bool CompanionLetsGoOn(KyrOrxProgressBar*, double, double) {
  return KyrtfoProgressBarDebug::InterruptFunction(0, 0) == 0;
}

KyrTimeValue Later(const KyrTimeValue& t) {
  KyrTimeValue later = t;
  later.tv_usec += kMinTimeMicroseconds;
  if (later.tv_usec > 999999) {
    later.tv_sec += later.tv_usec / 1000000;
    later.tv_usec %= 1000000;
  }
  return later;
}
}  // namespace

KyrtfoProgressBarManager::KyrtfoProgressBarManager(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  Initialize();
}

KyrtfoProgressBarManager::KyrtfoProgressBarManager(KyrTopOperator* op)
    : configuration_(op ? op->GetSoftwareConfiguration() : nullptr) {
  Initialize();
  if (!op) return;
  if (KyrExtGeoOperator* ext = op->RequireExtensible()) bar_ = ext->GetProgressBar();
  if (const char* id = op->GetOperatorId()) name_ = id;
}

void KyrtfoProgressBarManager::Initialize() {
  if (!liveCount_) liveCount_ = new int(0);
  if (!nextIdentifier_) nextIdentifier_ = new int(1);
  ++*liveCount_;
  identifier_ = (*nextIdentifier_)++;
  if (configuration_) {
    configuration_->AddRef();
    if (configuration_->GetOrxLevel("KyrtfoProgressBarManager") >=
        KyrOrxVersionLevel_Thick_InterruptCapabilityLevel1)
      interruptCapability_ = 1;
  }
}

KyrtfoProgressBarManager::~KyrtfoProgressBarManager() {
  for (KyrOrxProgressBar* child : children_) delete child;
  children_.clear();
  if (ownsBar_) delete bar_;
  bar_ = nullptr;
  if (liveCount_ && --*liveCount_ == 0) {
    delete liveCount_;
    delete nextIdentifier_;
    liveCount_ = nullptr;
    nextIdentifier_ = nullptr;
    if (KyrtfoProgressBarDebug::_DebugMode) KyrtfoProgressBarDebug::Kill();
  }
  if (configuration_) configuration_->Release();
}

int KyrtfoProgressBarManager::GetLiveCount() { return liveCount_ ? *liveCount_ : 0; }

// In debug mode a manager without bar makes one that the debug companion drives, when the
// companion asks for it.
KyrOrxProgressBar* KyrtfoProgressBarManager::GetProgressBar() {
  if (KyrtfoProgressBarDebug::_DebugMode && !bar_ &&
      KyrtfoProgressBarDebug::GetInstance()->GetForceProgressBarCreation()) {
    bar_ = new KyrOrxProgressBar();
    ownsBar_ = 1;
    bar_->SetProgressBarFunction(&CompanionLetsGoOn);
  }
  return bar_;
}

void KyrtfoProgressBarManager::SetProgressBar(KyrOrxProgressBar* bar, const char* name) {
  if (bar_) return;
  bar_ = bar;
  if (name) name_ = name;
}

KyrOrxProgressBar* KyrtfoProgressBarManager::CreateAChildProgressBar(double start, double end) {
  KyrOrxProgressBar* bar = GetProgressBar();
  if (!bar) return nullptr;
  KyrOrxProgressBar* child = new KyrOrxProgressBar(bar, start, end);
  children_.push_back(child);
  return child;
}

// The temporary manager of the parent makes the child bar; the bar lives as long as that
// manager's children, so it is handed over before the manager goes: the child operator's
// extension then owns a bar that outlives the call, and releases it with itself.
void KyrtfoProgressBarManager::CreateAChildProgressBar(KyrTopOperator* parent,
                                                       KyrTopOperator* child, double start,
                                                       double end) {
  KyrtfoProgressBarManager* manager = new KyrtfoProgressBarManager(parent);
  if (child && manager) {
    KyrOrxProgressBar* bar = manager->CreateAChildProgressBar(start, end);
    if (bar) {
      manager->children_.pop_back();
      if (KyrExtGeoOperator* ext = child->RequireExtensible())
        ext->AdoptParentProgressBar(bar, 0.0, 100.0);
      else
        delete bar;
    }
  }
  delete manager;
}

bool KyrtfoProgressBarManager::CheckMinTime() {
  if (noMinTime_) return true;
  KyrTimeValue now;
  KyrGetCurrentTime(now);
  if (_GoalTime.tv_sec == 0) {
    _GoalTime = Later(now);
    return true;
  }
  const bool later = now.tv_sec > _GoalTime.tv_sec ||
                     (now.tv_sec == _GoalTime.tv_sec && now.tv_usec > _GoalTime.tv_usec);
  if (!later) return false;
  _GoalTime = Later(now);
  return true;
}

bool KyrtfoProgressBarManager::DebugInterrupt_StepAndTraces() {
  const int traces =
      GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(kInterruptTracesRow));
  const int stage =
      GetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(kInterruptStageRow));
  if (traces == 0 && stage == 0) return false;
  ++_InterruptStage;
  if (traces != 0) KyrOrxOutput::GetOut() << "\n" << "TFO_InterruptStep=" << _InterruptStage << "\n";
  return stage == _InterruptStage;
}

unsigned char KyrtfoProgressBarManager::SetProgress(double a, double b, unsigned char flag,
                                                    int stepId, const char* fileName) {
  if (!interruptCapability_) return 1;
  const bool debug = KyrtfoProgressBarDebug::_DebugMode != 0;
  if (debug) InformDebugCompanion(stepId, fileName);
  KyrOrxProgressBar* bar = GetProgressBar();
  if (!bar) return 1;
  unsigned char result = 1;
  if (!(b == 0.0 && !CheckMinTime() && !debug)) {
    try {
      result = bar->SetProgress(a, b, flag, nullptr) ? 1 : 0;
      if (debug && KyrtfoProgressBarDebug::GetInstance()->GetForceInterruptFctCall() &&
          !(a == 0.0 && b == 0.0))
        result = bar->SetProgress(0.0, 0.0, flag, nullptr) ? 1 : 0;
    } catch (KyrError& error) {
      interruptionRequested_ = 1;
      TFOTraceInterruptMessage();
      error.SetSource("KyrtfoProgressBarManager", 252);
      throw;
    }
  }
  if (DebugInterrupt_StepAndTraces()) result = 0;
  if (result == 0) {
    interruptionRequested_ = 1;
    TFOTraceInterruptMessage();
  }
  return result;
}

unsigned char KyrtfoProgressBarManager::SetProgress(KyrOrxProgressBar* bar, double a, double b,
                                                    unsigned char flag, int stepId,
                                                    const char* fileName) {
  const bool debug = KyrtfoProgressBarDebug::_DebugMode != 0;
  if (debug) InformDebugCompanion(stepId, fileName);
  if (!bar) return 1;
  if (b == 0.0 && !CheckMinTime() && !debug) return 1;
  try {
    return bar->SetProgress(a, b, flag, nullptr) ? 1 : 0;
  } catch (KyrError& error) {
    error.SetSource("KyrtfoProgressBarManager", 342);
    throw;
  }
}

double KyrtfoProgressBarManager::GetProgress() {
  KyrOrxProgressBar* bar = GetProgressBar();
  return bar ? bar->GetProgress() : 0.0;
}

unsigned char KyrtfoProgressBarManager::GetInterruptionRequested(unsigned char throwIt) const {
  if (interruptionRequested_ && throwIt)
    KyrThrow(KyrOrxInterruptCreation(), "KyrtfoProgressBarManager", 371);
  return interruptionRequested_;
}

void KyrtfoProgressBarManager::SetInterruptionRequested(unsigned char requested) {
  interruptionRequested_ = requested;
  if (requested) TFOTraceInterruptMessage();
}
