#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrVq_SetOfAnomalyTracker.h"

class KyrBody;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxCellTrackerImp;
class KyrOrxHashTable;
class KyrOrxHashTableOfAnomaly;
class KyrOrxHashTableWithAssoc;
class KyrOrxObject;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrVq_Anomaly;
class KyrVq_SetOfAnomalies_DynamicFiltering;

/// The anomaly tracker of the platform's anomaly manager: it checks the input bodies of an
/// operator before its run, completes (and so checks) its result bodies after the run, and
/// decides for each anomaly of a result whether it comes from the inputs, tracing it into the
/// input bodies when needed. Status codes: 0 success, 0x80004005 failure.
///
/// One tracker lives in the manager and serves operator after operator: SetOrxOperator,
/// SetInputBodies, CheckInput (state 0, 1, 2), then after the run SetResultBody, Run (each
/// result completed, the manager calling Find for each anomaly found), then ReInit.
///
/// Switches read at load: "KyrVq_SetOfAnomalyManagerOptim" (levels of the shortcuts of the
/// input check and of the completion of results), "KyrVq_SetOfAnomalyManagerRemoved" (the
/// removed anomalies' test); "KyrVq_SetOfAnomalyManagerSave" is read at first use.
class KyrVq_SetOfAnomalyTrackerImpl : public KyrVq_SetOfAnomalyTracker {
 public:
  KyrVq_SetOfAnomalyTrackerImpl();
  ~KyrVq_SetOfAnomalyTrackerImpl() override;
  KyrVq_SetOfAnomalyTrackerImpl(const KyrVq_SetOfAnomalyTrackerImpl&) = delete;
  KyrVq_SetOfAnomalyTrackerImpl& operator=(const KyrVq_SetOfAnomalyTrackerImpl&) = delete;

  /// Appends the bodies, then removes duplicates.
  void SetInputBodies(const KyrListPtrKyrBody& bodies) override;
  /// Appends `body` to the results and records that a result was given.
  void SetResultBody(KyrIOrxObject* body) override;
  /// With a non-null operator: stores it with `inRun` and makes the dynamic filter from it.
  void SetOrxOperator(KyrOrxOperator* op, unsigned char inRun) override;
  KyrOrxOperator* GetOrxOperator() override { return operator_; }
  KyrVq_SetOfAnomalies_DynamicFiltering* Get_SetOfAnomalies_DynamicFiltering() override {
    return filter_;
  }
  /// Classifies a result anomaly: a position in the input anomalies (0 also for a tolerated
  /// one), -1 for a new one.
  int Find(KyrVq_Anomaly* anomaly, unsigned char& foundInInput) override;
  /// Gathers the results with their journals and completes each one.
  int Run() override;
  unsigned char IsInContextOfRunOperator() override { return inRun_; }
  /// With another operator than the watched one: drops the dynamic filter only. Otherwise
  /// resets everything for the next operator.
  void ReInit(KyrOrxOperator* op) override;
  short IsCheckInput() override { return inputCheck_; }
  unsigned char IsCheckResultBody() override { return resultCheck_; }
  /// Forwards to the check-up; 0.
  int DisableCompleted(unsigned char flag) override;
  /// Checks the input bodies (and the other declared inputs) with a check-up "BeforeRun".
  int CheckInput() override;
  /// Inserts `anomaly` in the input anomalies; 0 (nothing done without anomaly or table).
  int InsertInputAnomaly(KyrVq_Anomaly* anomaly) override;
  KyrOrxHashTableOfAnomaly* Get_HT_InputAnomalies_Operator() override { return inputTable_; }
  void EnableCleanerCheck(unsigned char flag) override { cleanerCheck_ = flag; }
  unsigned char IsCleanerCheckAsked() override { return cleanerCheck_; }
  /// Whether the operator's configuration is below the level of this build (computed once
  /// per operator); false without topological operator or configuration.
  unsigned char IsClosedConfig() override;

  /// The watched operator, its input and result bodies and its journal.
  void Dump(KyrOrxOutput& out);
  /// Names the inputs "Input_Body" and the results "Output_Body", colours the first result and
  /// saves its factory for debugging.
  void SaveOutputBody();

  // Read-only views for the callers' diagnostics.
  const KyrListPtrKyrBody& GetInputBodies() const { return inputBodies_; }
  const KyrListPtrKyrIOrxObject& GetResultBodies() const { return results_; }
  const KyrListPtrKyrOrxJournalList& GetJournals() const { return journals_; }
  int GetJournalMode() const { return journalMode_; }
  bool HasTouchedInput() const { return touchedInput_ != 0; }
  bool HasOnlyOtherInputs() const { return onlyOtherInputs_ != 0; }
  /// The table of the anomalies classified as new, null before the first.
  KyrOrxHashTableOfAnomaly* GetNewAnomalies() const { return newTable_; }
  /// The cell tracker and the up-links of the results, built by the first tracing that needs
  /// them (null before).
  KyrOrxCellTrackerImp* GetCellTracker() const { return cellTracker_; }
  KyrOrxHashTableWithAssoc* GetUpwardLinks() const { return upLinks_; }

  KYR_DECLARE_POOL();

 private:
  /// The watched operator's geometry factory, null without operator.
  KyrGeoFactory* GetFactory() const;
  /// Removes from the input anomalies those removed since the input check.
  void CleanInputAnomalies();
  /// Whether the objects of `anomaly` lie inside the first input body that holds them all.
  bool IsInsideAnInputBody(KyrVq_Anomaly* anomaly);
  void DeleteUpwardLinks();

  // Tracing into the input bodies (KyrVq_SetOfAnomalyTrackerImpl_Trace.cpp).
  bool TrackAnomalyInInputBodiesWithCellTracker(KyrVq_Anomaly* anomaly);
  bool TrackAnomalyInInputBodiesBySmartMechanism(KyrVq_Anomaly* anomaly);
  KyrOrxCellTrackerImp* CreateCellTracker();
  void InitUpwardLinksOfBody(KyrBody* body, KyrOrxHashTableWithAssoc* table);
  void ExtractUpwardCell(KyrOrxObject* object, KyrOrxHashTableWithAssoc* table,
                         KyrListPtrKyrCell& cells);
  void ExtractDownwardObject(KyrOrxObject* object, unsigned short type,
                             KyrListPtrKyrOrxObject& objects);
  short GetPertinentDimOfOrxObject(KyrOrxObject* object);
  /// True on failure.
  bool GetGeometriesOfListOrxObj(const KyrListPtrKyrOrxObject& objects,
                                 KyrListPtrKyrGeometry& geometries);
  void GetAllCurves(KyrOrxObject* edgeCurve, KyrListPtrKyrGeometry& geometries);
  void GetAllPoints(KyrOrxObject* macroPoint, KyrListPtrKyrGeometry& geometries);
  bool UpdateIndexList(KyrRawCollint& positions, const KyrRawCollint& limits, int position);
  bool TrackGeneral(KyrVq_Anomaly* anomaly, KyrOrxObject* master);
  bool TrackConfusion(KyrVq_Anomaly* anomaly, int masterDimension);

  KyrListPtrKyrBody inputBodies_;
  KyrOrxOperator* operator_ = nullptr;
  unsigned char inRun_ = 0;
  unsigned char resultCheck_ = 0;
  KyrListPtrKyrIOrxObject results_;
  KyrIOrxObject* currentResult_ = nullptr;
  KyrListPtrKyrOrxJournalList journals_;
  int journalMode_ = -1;
  KyrOrxHashTableWithAssoc* upLinks_ = nullptr;
  KyrOrxCellTrackerImp* cellTracker_ = nullptr;
  unsigned char cleanerCheck_ = 1;
  KyrOrxHashTableOfAnomaly* inputTable_ = nullptr;
  KyrOrxHashTableOfAnomaly* newTable_ = nullptr;
  short inputCheck_ = 0;
  unsigned char touchedInput_ = 0;
  unsigned char operatorCellTracking_ = 0;
  unsigned char resultGiven_ = 0;
  unsigned char closedComputed_ = 0;
  unsigned char closedValue_ = 0;
  unsigned char inputAnomalies_ = 0;
  KyrVq_SetOfAnomalies_DynamicFiltering* filter_ = nullptr;
  unsigned char onlyOtherInputs_ = 0;
};

/// A new tracker, null when it cannot be allocated.
KyrVq_SetOfAnomalyTrackerImpl* CreateKyrVq_SetOfAnomalyTracker();

/// Whether the edges `first` and `second` are confused along their edge curves, by the
/// curve-curve confusion operator on `factory` with `configuration`.
bool CheckConfusionOfEdges(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrOrxObject* first, KyrOrxObject* second);
