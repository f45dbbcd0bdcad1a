#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "KyrOrxPool.h"

class KyrOrxOutput;

/// The process-wide debug companion of the face-editing progress manager. While its debug mode
/// is on, the manager tells it every progress step (an identifier whose thousands give the
/// source file, and the file's name); it records the steps with their CPU and elapsed times,
/// can force the interruption of the running operator at a chosen identifier (after a number
/// of passes) or after a CPU time, and can force the making of a progress bar. When killed it
/// writes the source files met and the CPU time between consecutive steps.
///
/// Switches, read through the platform's debug readers when the instance is made (unset
/// without debugging): "KyrtfoProgressBar_ForceProgressBarCreation", "_ActivateTraces",
/// "_ForceInterruptFctCall", "_ForceInterruptId" (identifier[,passes]), "_FilteredIds",
/// "_KeptIds" (comma-separated numbers), "_ForceInterruptCPUTime" (ms), "_TraceOutputPath"
/// (path[,open mode]). The debug mode "KyrtfoProgressBar_Debug" is read once at load.
class KyrtfoProgressBarDebug {
 public:
  KYR_DECLARE_POOL();
  /// 1 when the debug integer "KyrtfoProgressBar_Debug" is not 0 at load (0 without debugging).
  static unsigned char _DebugMode;

  /// The instance, made at the first call.
  static KyrtfoProgressBarDebug* GetInstance();
  /// Destroys the instance (its dumps are written); the next GetInstance makes a new one.
  static void Kill();
  static unsigned char GetDebugMode() { return _DebugMode; }
  /// Whether the running operator is to be interrupted (the progress bar's question).
  static unsigned char InterruptFunction(int, int);

  KyrtfoProgressBarDebug(const KyrtfoProgressBarDebug&) = delete;
  KyrtfoProgressBarDebug& operator=(const KyrtfoProgressBarDebug&) = delete;
  virtual ~KyrtfoProgressBarDebug();

  /// Records the progress step `progressId` reported from `fileName`; counts the passes of the
  /// forced identifier.
  void Inform(int progressId, const char* fileName);
  void AppendIdToFilter(int id) { filtered_.push_back(id); }
  /// With kept identifiers: whether `id` is not among them; else whether it is filtered.
  unsigned char IsInterruptIdFiltered(int id) const;
  void DumpProgressSteps(KyrOrxOutput* out) const;
  void DumpElapsedTimes(KyrOrxOutput* out) const;
  void DumpSourceFiles(KyrOrxOutput* out) const;
  /// The output of the dumps, made at the first call.
  KyrOrxOutput& GetOutput();
  /// The file of the output from now on (none for null) and its open mode (1: append).
  void SetOutputFileName(const char* name, unsigned mode);

  unsigned char GetActivateTraces() const { return activateTraces_; }
  void SetActivateTraces(unsigned char on) { activateTraces_ = on; }
  unsigned char GetForceProgressBarCreation() const { return forceProgressBarCreation_; }
  void SetForceProgressBarCreation(unsigned char on) { forceProgressBarCreation_ = on; }
  unsigned char GetForceInterruptFctCall() const { return forceInterruptFctCall_; }
  void SetForceInterruptFctCall(unsigned char on) { forceInterruptFctCall_ = on; }
  unsigned char GetForceInterrupt() const { return forceInterrupt_; }
  void SetForceInterrupt(unsigned char on) { forceInterrupt_ = on; }
  unsigned GetForceInterruptCPUTime() const { return forceInterruptCPUTime_; }
  void SetForceInterruptCPUTime(unsigned ms) { forceInterruptCPUTime_ = ms; }
  int GetForceInterruptId() const { return forceInterruptId_; }
  int GetForceInterruptIdNumPass() const { return numPass_; }
  void SetForceInterruptId(int id, int passes) {
    forceInterruptId_ = id;
    numPass_ = passes;
  }
  unsigned char GetInterruptionRequested() const { return interruptionRequested_; }
  void SetInterruptionRequested(unsigned char on, unsigned cpuDetectionTime) {
    interruptionRequested_ = on;
    cpuDetectionTime_ = cpuDetectionTime;
  }
  unsigned GetCPUDetectionTime() const { return cpuDetectionTime_; }
  unsigned GetTimer() const { return timer_; }
  void SetTimer(unsigned timer) { timer_ = timer; }

 private:
  struct Step {
    int id;
    unsigned cpu;
    unsigned elapsed;
    unsigned file;
  };
  struct SourceFile {
    int id;
    std::string name;
  };

  KyrtfoProgressBarDebug();
  unsigned AddProgressStep(int id, unsigned cpu, unsigned elapsed, const char* fileName);
  unsigned AddSourceFile(int fileId, const char* fileName);
  // The timer's CPU and elapsed times since it started (ms).
  unsigned CpuNow() const;
  unsigned ElapsedNow() const;

  unsigned char forceProgressBarCreation_ = 0;
  unsigned char activateTraces_ = 0;
  unsigned char forceInterruptFctCall_ = 0;
  int forceInterruptId_ = -1;
  int numPass_ = 1;
  int passCounter_ = 0;
  std::vector<int> filtered_;
  std::vector<int> kept_;
  unsigned char forceInterrupt_ = 0;
  unsigned forceInterruptCPUTime_ = 0xFFFFFFFFu;
  unsigned char interruptionRequested_ = 0;
  unsigned cpuDetectionTime_ = 0xFFFFFFFFu;
  KyrOrxOutput* output_ = nullptr;
  std::unique_ptr<std::string> fileName_;
  unsigned openMode_ = 0;
  unsigned timer_ = 0xFFFFFFFFu;
  std::vector<Step> steps_;
  std::vector<SourceFile> files_;
  std::unique_ptr<std::ostream> stream_;  // the file or the sink under output_
  long startCpu_ = 0;
  long startElapsed_ = 0;

  static KyrtfoProgressBarDebug* _Instance;
};

namespace KyrtfoProgressBarDebugHooks {
/// The clocks of the companion's timer (ms; null: the process CPU clock and the wall clock).
void SetClocks(long (*cpu)(), long (*elapsed)());
}  // namespace KyrtfoProgressBarDebugHooks
