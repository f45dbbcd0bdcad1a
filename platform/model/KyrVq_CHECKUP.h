#pragma once

#include <vector>

class KyrGeoFactory;
class KyrOrxHashTable;
class KyrOrxObject;
class KyrVqReport;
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
  /// Deletes its records.
  ~KyrVq_CHECKUP();
  KyrVq_CHECKUP(const KyrVq_CHECKUP&) = delete;
  KyrVq_CHECKUP& operator=(const KyrVq_CHECKUP&) = delete;
  const char* GetName() const { return name_; }
  int GetRepair() const { return repair_; }
  /// The filter of the report (which anomalies it keeps; 0 keeps them all).
  void SetFilter(int filter) { filter_ = filter; }
  int GetFilter() const { return filter_; }
  /// Records one repressive error.
  void AddRepressiveError() { ++repressive_; }
  int GetNbRepressiveErrors() const { return repressive_; }

 // Explicit mode: the check-up of chosen objects for the explicit checks, which leaves one
  // record (KyrVqReport) per anomaly found.
  /// The kinds of report (KindOfReport): 3 keeps a record of every anomaly.
  enum KindOfReport { kReportNone = 0, kReportCount = 1, kReportErrors = 2, kReportAll = 3 };
  /// Starts the check-up on the factory `owner` with the report kind `kind`.
  void InitCheckUp(KyrGeoFactory* owner, int kind) {
    owner_ = owner;
    kind_ = kind;
  }
  int GetKindOfReport() const { return kind_; }
  /// The level of the explicit check-up: 1 the anomalies of the check-up's catalogue, 2 also its
  /// internal events.
  void SetExplicitCheckLvl(int level) { explicitLevel_ = level; }
  int GetExplicitCheckLvl() const { return explicitLevel_; }
  /// Checks `listed` (the objects asked) and `gathered` (every object linked to them, interfaces
  /// of model objects) and records what it finds. The checks of the model are those its library
  /// registered with SetExplicitCheckUp; without them nothing is checked.
  void CheckupExplicit(const std::vector<KyrOrxObject*>& listed, const KyrOrxHashTable& gathered);
  /// Appends a record (the service owns it from then on).
  void AddReport(KyrVqReport* report);
  /// The records, in the order made.
  const std::vector<KyrVqReport*>& GetListOfKyrVqReport() const { return reports_; }

  /// The model's checks run by CheckupExplicit (the model library registers them at load).
  using ExplicitCheckUp = void (*)(KyrVq_CHECKUP& service, const std::vector<KyrOrxObject*>& listed,
                                   const KyrOrxHashTable& gathered);
  static void SetExplicitCheckUp(ExplicitCheckUp checks);

 private:
  const char* name_ = nullptr;
  int repair_ = 0;
  KyrGeoFactory* owner_ = nullptr;
  int kind_ = 0;
  int explicitLevel_ = 1;
  std::vector<KyrVqReport*> reports_;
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
