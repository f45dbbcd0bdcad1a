#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrIOrxObject;
class KyrOrxHashTableOfAnomaly;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrVq_Anomaly;
class KyrVq_SetOfAnomalies_DynamicFiltering;

/// The anomaly tracker of the platform's anomaly manager: it checks the input bodies of an
/// operator before its run, completes (and so checks) its result bodies after the run, and
/// decides for each anomaly of a result whether it comes from the inputs, tracing it into the
/// input bodies when needed. Status codes: 0 success, 0x80004005 failure.
///
/// The platform's anomaly manager, anomalies and anomaly tables it works with are not available
/// yet: every operation is owed.
class KyrVq_SetOfAnomalyTrackerImpl {
 public:
  KyrVq_SetOfAnomalyTrackerImpl() = default;
  virtual ~KyrVq_SetOfAnomalyTrackerImpl() = default;

  virtual void SetInputBodies(const KyrListPtrKyrBody& bodies);
  virtual void SetResultBody(KyrIOrxObject* body);
  virtual void SetOrxOperator(KyrOrxOperator* op, unsigned char inRun);
  virtual KyrOrxOperator* GetOrxOperator();
  virtual KyrVq_SetOfAnomalies_DynamicFiltering* Get_SetOfAnomalies_DynamicFiltering();
  /// Classifies a result anomaly: a position in the input-anomaly table, -1 for a new one.
  virtual int Find(KyrVq_Anomaly* anomaly, unsigned char& foundInInput);
  virtual int Run();
  virtual unsigned char IsInContextOfRunOperator();
  virtual void ReInit(KyrOrxOperator* op);
  virtual short IsCheckInput();
  virtual unsigned char IsCheckResultBody();
  virtual int DisableCompleted(unsigned char flag);
  virtual int CheckInput();
  virtual int InsertInputAnomaly(KyrVq_Anomaly* anomaly);
  virtual KyrOrxHashTableOfAnomaly* Get_HT_InputAnomalies_Operator();
  virtual void EnableCleanerCheck(unsigned char flag);
  virtual unsigned char IsCleanerCheckAsked();
  virtual unsigned char IsClosedConfig();

  void Dump(KyrOrxOutput& out);
  void SaveOutputBody();

  KYR_DECLARE_POOL();

 private:
  // Tracing into the input bodies (KyrVq_SetOfAnomalyTrackerImpl_Trace.cpp when built).
  bool TrackAnomalyInInputBodiesWithCellTracker(KyrVq_Anomaly* anomaly, int position);
  bool TrackAnomalyInInputBodiesBySmartMechanism(KyrVq_Anomaly* anomaly, int position);
};

/// A new tracker, null when it cannot be allocated.
KyrVq_SetOfAnomalyTrackerImpl* CreateKyrVq_SetOfAnomalyTracker();
