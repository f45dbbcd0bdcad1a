#pragma once

class KyrExtOrxReplay;
class KyrOrxOutput;
class KyrReplayCheckReport;

/// One named step of the checks of a replay: its status, the report it is told to and the
/// replay that decides whether it runs now.
///
/// Status values: -2 not evaluated (a step that ends with -2 is not reported), -1 running,
/// 0 passed, 1 failed and counted, 2 failed and taken in charge by the replay (not counted).
/// Every rule keeps a positive status: a pass only replaces a negative (or non-positive) one.
class KyrReplayCheckStep {
 public:
  static constexpr int kNotEvaluated = -2;
  static constexpr int kRunning = -1;
  static constexpr int kPassed = 0;
  static constexpr int kCounted = 1;
  static constexpr int kTakenInCharge = 2;

  /// The names of the steps.
  static constexpr const char* kCheckInput_Factory = "CheckInput_Factory";
  static constexpr const char* kCheckOutput_Extension = "CheckOutput_Extension";
  static constexpr const char* kCheckOutput_Persistency = "CheckOutput_Persistency";
  static constexpr const char* kCheckOutput_Factory = "CheckOutput_Factory";
  static constexpr const char* kCheckOutput_Journal = "CheckOutput_Journal";
  static constexpr const char* kCheckOutput_LiveBody = "CheckOutput_LiveBody";
  static constexpr const char* kCheckOutput_CellTrackerData = "CheckOutput_CellTrackerData";
  static constexpr const char* kValidateOutput_BodiesMapping = "ValidateOutput_BodiesMapping";
  static constexpr const char* kValidateOutput_JournalMapping = "ValidateOutput_JournalMapping";
  static constexpr const char* kValidateOutput_RecyclingRate = "ValidateOutput_RecyclingRate";
  static constexpr const char* kValidateOutput_CellTrackerData = "ValidateOutput_CellTrackerData";
  static constexpr const char* kValidateOutput_CheckVoB = "ValidateOutput_CheckVoB";
  static constexpr const char* kValidateOutput_CheckFastUpdate = "ValidateOutput_CheckFastUpdate";

  /// A step `name` told to `report` (may be null: nothing is told), run now or not as `replay`
  /// (may be null: every step runs) answers for `out`. The status starts at -2.
  KyrReplayCheckStep(const char* name, KyrExtOrxReplay* replay, KyrReplayCheckReport* report,
                     KyrOrxOutput& out);

  /// Whether the step runs now: true without replay, else the replay's Asynchronous_AvailableStep.
  bool IsAvailable() const;
  /// Tells the report that the step begins (it may change the status).
  void Begin();
  /// Tells the report that the step ends, unless the status is still -2.
  void End();
  /// A pass: 0 when the status is negative.
  void PassIfNegative();
  /// A pass: 0 when the status is 0 or less.
  void PassIfNotPositive();
  /// Applies the answer of a registration of the step's failure and answers it: a non-zero
  /// answer sets 1, a zero answer sets 2 when the status is 0 or less.
  int Registered(int answer);

  /// Whether the environment variable "KyrVq_CHECKUP" is set and holds "NULL": the factory
  /// checks are then not done (read at each call).
  static bool IsCheckUpNull();
  /// Whether the debug integer "KyrOrxReplay_NoJournalMapping" is not 0 (read once, at the
  /// first call; 0 when debugging is not available).
  static bool IsNoJournalMapping();
  /// Whether the process runs under a memory checker: never in this platform.
  static bool IsUnderMemoryChecker() { return false; }

  int status = kNotEvaluated;

 private:
  const char* name_;
  KyrExtOrxReplay* replay_;
  KyrReplayCheckReport* report_;
  KyrOrxOutput& out_;
};
