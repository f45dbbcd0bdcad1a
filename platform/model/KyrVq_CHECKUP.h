#pragma once

class KyrOrxObject;
class KyrVq_SetOfAnomalyManager;

/// The platform's check-up service: a check-up made for a body (by a completion, a box check...)
/// and whether it is active for that body. No check-up exists at first.
class KyrVq_CHECKUP {
 public:
  /// Whether a check-up exists.
  static bool Exists();
  /// Whether the check-up is active for `body` (false for null or without check-up).
  static bool IsActive(const KyrOrxObject* body);
  /// Deletes the check-up made for a completion (nothing without check-up).
  static void DeleteCompletionCheckUp();

  /// Makes a check-up that is active for `body` (null: for every body) (test hook).
  static void Create(const KyrOrxObject* body);
  /// Number of check-ups deleted (test hook).
  static int GetDeletedCount();
  /// No check-up and no record (nor anomaly-manager state).
  static void Reset();

  /// The anomaly manager of the check-up service, made on first use (process-wide).
  static KyrVq_SetOfAnomalyManager* GetSetOfAnomalyManager();

  /// A check-up report named `name`; with `repair` the checks written into it may repair what
  /// they find. It counts the repressive errors (the faults that must be repaired or refused).
  KyrVq_CHECKUP(const char* name, int repair) : name_(name), repair_(repair) {}
  const char* GetName() const { return name_; }
  int GetRepair() const { return repair_; }
  /// The filter of the report (which anomalies it keeps; 0 keeps them all).
  void SetFilter(int filter) { filter_ = filter; }
  int GetFilter() const { return filter_; }
  /// Records one repressive error.
  void AddRepressiveError() { ++repressive_; }
  int GetNbRepressiveErrors() const { return repressive_; }

 private:
  const char* name_ = nullptr;
  int repair_ = 0;
  int filter_ = 0;
  int repressive_ = 0;
};

/// The platform's anomaly manager as the model consults it: whether it is active and whether it
/// is checking result bodies (a box recomputed then is left alone). Both false at first.
class KyrVq_SetOfAnomalyManager {
 public:
  bool IsActive() const { return active_; }
  bool IsCheckResultBody() const { return checkResultBody_; }
  /// Test hooks.
  void SetActive(bool on) { active_ = on; }
  void SetCheckResultBody(bool on) { checkResultBody_ = on; }

 private:
  bool active_ = false;
  bool checkResultBody_ = false;
};
