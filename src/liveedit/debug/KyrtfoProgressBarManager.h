#pragma once

#include <string>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrTimeValue.h"

class KyrOrxProgressBar;
class KyrSoftwareConfiguration;
class KyrTopOperator;

/// The object through which a face-editing context reports progress to the platform's progress
/// bar and learns that an interruption was asked for.
///
/// Interruption is supported only when the software configuration's level for the name
/// "KyrtfoProgressBarManager" reaches KyrOrxVersionLevel_Thick_InterruptCapabilityLevel1; below
/// it (or without configuration) every report answers 1 and nothing is detected. The
/// interruption-requested flag is sticky: once set (by the caller, by the bar answering 0, by an
/// error of the bar, or by a simulated interruption) it stays until SetInterruptionRequested(0).
///
/// Pure interruption checks (a second value of 0.0) reach the bar at most once every 30
/// milliseconds in the whole process, unless the environment variable "Interrupt_NoMinTime" was
/// defined at load or the progress-bar debug mode is on. The project options
/// KyrTFO_Debug_InterruptTraces and KyrTFO_Debug_InterruptStage simulate an interruption at a
/// chosen step ("TFO_InterruptStep=<n>" is printed at each step when traces are on).
///
/// Errors: a platform error raised by the bar sets the flag and is rethrown (source
/// "KyrtfoProgressBarManager", line 252); GetInterruptionRequested with its throw flag throws
/// the platform's interruption error (line 371) when the flag is set.
class KyrtfoProgressBarManager {
 public:
  KYR_DECLARE_POOL();
  /// A manager for `configuration` (may be null; a reference is held), without bar.
  explicit KyrtfoProgressBarManager(KyrSoftwareConfiguration* configuration);
  /// A manager for `op` (may be null): its configuration, the progress bar of its extension,
  /// and its identifier as name.
  explicit KyrtfoProgressBarManager(KyrTopOperator* op);
  /// Releases the child bars, the bar when the manager made it, and the configuration.
  virtual ~KyrtfoProgressBarManager();
  KyrtfoProgressBarManager(const KyrtfoProgressBarManager&) = delete;
  KyrtfoProgressBarManager& operator=(const KyrtfoProgressBarManager&) = delete;

  /// The bar (null when none).
  KyrOrxProgressBar* GetProgressBar();
  /// Takes `bar` and `name` (null: name kept) only when the manager has no bar yet.
  void SetProgressBar(KyrOrxProgressBar* bar, const char* name);
  /// A new child bar of the manager's bar over [start, end], released with the manager; null
  /// without bar.
  KyrOrxProgressBar* CreateAChildProgressBar(double start, double end);
  /// Gives `child`'s extension a child bar of `parent`'s bar over [start, end], as its parent
  /// bar over 0 to 100 (nothing when `child` is null).
  static void CreateAChildProgressBar(KyrTopOperator* parent, KyrTopOperator* child,
                                      double start, double end);
  /// Reports (a, b) to the bar with `flag`; `stepId` and `fileName` name the place of the call
  /// for the debug companion. Answers 1 to go on, 0 when the operation is to stop (and then
  /// sets the flag).
  unsigned char SetProgress(double a, double b, unsigned char flag, int stepId,
                            const char* fileName);
  /// The same report on `bar` alone (1 without bar), without capability, flag or simulated
  /// interruption; a platform error of the bar is rethrown (line 342).
  static unsigned char SetProgress(KyrOrxProgressBar* bar, double a, double b, unsigned char flag,
                                   int stepId, const char* fileName);
  /// The bar's progress, 0.0 without bar.
  double GetProgress();
  unsigned char GetInterruptionRequested() const { return interruptionRequested_; }
  /// The flag; when it is set and `throwIt` is nonzero, throws the interruption error.
  unsigned char GetInterruptionRequested(unsigned char throwIt) const;
  /// Stores `requested`; a nonzero value writes the interruption trace message.
  void SetInterruptionRequested(unsigned char requested);

  unsigned char GetInterruptCapability() const { return interruptCapability_; }
  const std::string& GetName() const { return name_; }
  int GetIdentifier() const { return identifier_; }
  /// The number of managers alive in the process.
  static int GetLiveCount();

 private:
  friend struct KyrtfoProgressBarManagerHooks;
  void Initialize();
  static bool CheckMinTime();
  static bool DebugInterrupt_StepAndTraces();

  KyrOrxProgressBar* bar_ = nullptr;
  std::vector<KyrOrxProgressBar*> children_;
  unsigned char interruptionRequested_ = 0;
  unsigned char interruptCapability_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::string name_ = "Unknown";
  int identifier_ = 0;
  unsigned char ownsBar_ = 0;

  static int* liveCount_;
  static int* nextIdentifier_;
  static KyrTimeValue _GoalTime;
  static int _InterruptStage;
  static bool noMinTime_;
};

/// Test access to the process-wide state of the managers.
struct KyrtfoProgressBarManagerHooks {
  static KyrTimeValue GetGoalTime() { return KyrtfoProgressBarManager::_GoalTime; }
  static void SetGoalTime(const KyrTimeValue& t) { KyrtfoProgressBarManager::_GoalTime = t; }
  static int GetInterruptStage() { return KyrtfoProgressBarManager::_InterruptStage; }
  static void SetInterruptStage(int stage) { KyrtfoProgressBarManager::_InterruptStage = stage; }
  static bool CheckMinTime() { return KyrtfoProgressBarManager::CheckMinTime(); }
  static void SetNoMinTime(bool on) { KyrtfoProgressBarManager::noMinTime_ = on; }
  static bool GetNoMinTime() { return KyrtfoProgressBarManager::noMinTime_; }
};
