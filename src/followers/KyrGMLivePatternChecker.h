#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrCellManifoldPatternNavigator;
class KyrExtTopOperator;
class KyrLiveBody;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;

/// The check of the patterns of a live body after a live operation: each pattern goes through
/// the model check and a fixed sequence of rules (instance counts, collision, volume support,
/// secondary transformations and instance shapes, pattern type, reference in one piece, fillet
/// convexity, full turn); a pattern that breaks a rule is reported as a warning of the
/// operation on its faces (when an infrastructure is given) and its group is queued; the queued
/// groups are removed from the live body at the end of Run. Run answers the sum of the codes
/// of the checks (0 all passed or reported; see CheckPattern), plus 100 when patterns are
/// queued but there is no software configuration to remove them with.
class KyrGMLivePatternChecker {
 public:
  KYR_DECLARE_POOL();

  KyrGMLivePatternChecker(KyrLiveBody* liveBody, KyrSoftwareConfiguration* configuration);
  KyrGMLivePatternChecker(const KyrGMLivePatternChecker& other);
  KyrGMLivePatternChecker& operator=(const KyrGMLivePatternChecker& other);
  /// Releases the diagnoses of the warning list and forgets the pointers.
  ~KyrGMLivePatternChecker();

  /// Checks every pattern of the live body, then removes the queued ones. A null live body, a
  /// missing body of a queued group or a failed removal raises the invalid-internal-data error.
  int Run();

  void SetIsLastRun(bool on) { lastRun_ = on; }
  bool IsLastRun() const { return lastRun_; }
  void SetIsCalledByLiveOperator(bool on) { calledByLiveOperator_ = on; }
  bool IsCalledByLiveOperator() const { return calledByLiveOperator_; }
  /// With `on`, the model check writes its report to a text, copied to the trace output.
  void SetNoThrow(bool on) { noThrow_ = on; }
  /// Keeps the infrastructure (which receives the warnings) and the operator they are recorded
  /// for; takes the infrastructure's software configuration when the checker has none.
  void SetWarningReport(KyrPersistentCellInfra* infrastructure, KyrExtTopOperator* op);
  /// The network groups of the patterns reported so far.
  const KyrListPtrKyrCellManifoldGroup& GetPatternsToDelete() const { return toDelete_; }

 private:
  /// The model check, then the rules in order; the first non-zero code: minus the model
  /// diagnosis, 12 (instance groups and active instances differ), 31 (on several domains, one
  /// not a volume), 42 (an instance's cells could not be had).
  int CheckPattern(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_1(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_2(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_3(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_4(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_5(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_6(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_7(KyrCellManifoldPatternNavigator* navigator);
  int CheckRule_8(KyrCellManifoldPatternNavigator* navigator);
  /// Reports the pattern: the warning `message` on its faces to the infrastructure, and its
  /// group queued for removal.
  void CreateWarningOrError(const char* message, KyrCellManifoldPatternNavigator* navigator);
  void ReleaseWarnings();

  KyrLiveBody* liveBody_;
  bool lastRun_ = false;
  bool calledByLiveOperator_ = false;
  bool noThrow_ = false;
  KyrListPtrKyrOrxDiagnosis warnings_;
  KyrListPtrKyrCellManifoldGroup toDelete_;
  KyrPersistentCellInfra* infrastructure_ = nullptr;
  KyrExtTopOperator* operator_ = nullptr;
  KyrSoftwareConfiguration* configuration_;
};
