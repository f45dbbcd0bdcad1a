#pragma once

#include <vector>

class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxHashTable;
class KyrOrxHashTableOfAnomaly;
class KyrOrxObject;
class KyrOrxOperator;
class KyrVqReport;
class KyrVq_Anomaly;
class KyrVq_SetOfAnomalyManager;
class KyrVq_SetOfAnomalyTracker;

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
  /// The checks registered (null before any), so that a test that puts its own in place can
  /// give the model's back.
  static ExplicitCheckUp GetExplicitCheckUp();

  /// The check-up of the objects an operator works on, for the anomaly manager: starts the
  /// check-up on `owner` with `kind`, checks `objects` and every object linked to them with the
  /// model's checks (those of CheckupExplicit), and hands each record made as an anomaly (its
  /// first object the master, the others its objects) to the anomaly manager
  /// (KyrVq_SetOfAnomalyManager::ReceiveAnomaly).
  void Generate(KyrGeoFactory* owner, const std::vector<KyrOrxObject*>& objects, int kind);
  /// Whether completions skip their check-up (the anomaly tracker's request).
  static void DisableCompleted(unsigned char flag);
  static bool IsCompletedDisabled();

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
///
/// Its static members are the bookkeeping of the watch of operators: the tracker registered
/// (the model's implementation of KyrVq_SetOfAnomalyTracker, owned from then on), the table of
/// the anomalies found in results, whether the operators' input check is done, the anomalies
/// authorised per operator, and the calls the operator framework and the check-up make.
class KyrVq_SetOfAnomalyManager {
 public:
  bool IsActive() const { return active_; }
  bool IsCheckResultBody() const { return checkResultBody_; }
  /// Test hooks.
  void SetActive(bool on) { active_ = on; }
  void SetCheckResultBody(bool on) { checkResultBody_ = on; }

  /// Registers `tracker` (owned; a former one is deleted) and makes an empty anomaly table.
  static void RegisterTracker(KyrVq_SetOfAnomalyTracker* tracker);
  /// Deletes the tracker and the anomaly table, forgets the authorisations and the input-check
  /// state.
  static void UnregisterTracker();
  static KyrVq_SetOfAnomalyTracker* GetTracker();
  static bool IsRegistered();
  /// The table of the anomalies of the results, null while no tracker is registered.
  static KyrOrxHashTableOfAnomaly* GetAnomalyTable();
  /// The tracker's closed-configuration answer; false without tracker.
  static bool IsClosedConfig();
  static bool IsCheckInputOperatorsDone();
  static void SetCheckInputOperatorsDone(bool done);
  /// Whether anomalies of `identifier` are authorised for operators of identifier `operatorId`.
  static bool IsAuthorizedAnomalyForOperator(const char* operatorId, const char* identifier);
  static void AuthorizeAnomalyForOperator(const char* operatorId, const char* identifier);

  /// The framework's calls: each asks the tracker (0x80004005 without one); a failed input
  /// check is given to the null report.
  static int CheckInput();
  static void SetResultBody(KyrIOrxObject* body);
  static int Run();
  static void ReInit(KyrOrxOperator* op);

  /// An anomaly found by a check-up: inserted in the tracker's input anomalies while its input
  /// check is under way (state 1), classified by the tracker (Find) while it checks results;
  /// ignored otherwise.
  static void ReceiveAnomaly(KyrVq_Anomaly* anomaly);
  /// Whether a registered tracker is checking result bodies.
  static bool IsCheckingResults();
  /// The check of a body being completed while results are checked: a check-up "AfterRun"
  /// generated on the object's factory for it (nothing otherwise).
  static void CheckCompletedObject(KyrIOrxObject* object);

 private:
  bool active_ = false;
  bool checkResultBody_ = false;
};
