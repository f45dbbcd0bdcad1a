#pragma once

#include "KyrListTypes.h"

class KyrIOrxObject;
class KyrOrxHashTableOfAnomaly;
class KyrOrxOperator;
class KyrVq_Anomaly;
class KyrVq_SetOfAnomalies_DynamicFiltering;

/// The abstract tracker of the anomaly manager: the model-dependent work of the watch of an
/// operator (checking its inputs, completing its results, classifying each anomaly of a result
/// against those of its inputs). The model library implements it; the manager calls these
/// operations, in this order of slots. Status codes: 0 success, 0x80004005 failure.
class KyrVq_SetOfAnomalyTracker {
 public:
  virtual void SetInputBodies(const KyrListPtrKyrBody& bodies) = 0;
  virtual void SetResultBody(KyrIOrxObject* body) = 0;
  virtual void SetOrxOperator(KyrOrxOperator* op, unsigned char inRun) = 0;
  virtual KyrOrxOperator* GetOrxOperator() = 0;
  virtual KyrVq_SetOfAnomalies_DynamicFiltering* Get_SetOfAnomalies_DynamicFiltering() = 0;
  /// Classifies a result anomaly: a position in the input anomalies, -1 for a new one;
  /// `foundInInput` tells whether it was found exactly there.
  virtual int Find(KyrVq_Anomaly* anomaly, unsigned char& foundInInput) = 0;
  virtual int Run() = 0;
  virtual unsigned char IsInContextOfRunOperator() = 0;
  virtual void ReInit(KyrOrxOperator* op) = 0;
  /// 0 not done, 1 under way, 2 done.
  virtual short IsCheckInput() = 0;
  virtual unsigned char IsCheckResultBody() = 0;
  virtual int DisableCompleted(unsigned char flag) = 0;
  virtual int CheckInput() = 0;
  virtual int InsertInputAnomaly(KyrVq_Anomaly* anomaly) = 0;
  virtual KyrOrxHashTableOfAnomaly* Get_HT_InputAnomalies_Operator() = 0;
  virtual void EnableCleanerCheck(unsigned char flag) = 0;
  virtual unsigned char IsCleanerCheckAsked() = 0;
  virtual unsigned char IsClosedConfig() = 0;
  virtual ~KyrVq_SetOfAnomalyTracker() = default;
};
