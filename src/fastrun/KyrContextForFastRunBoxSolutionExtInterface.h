#pragma once

#include "KyrContextForFastRunExt.h"

class KyrBody;
class KyrOrxJournalList;

/// The fast-run context of an operator whose fast run is computed as a black box: the operator
/// framework asks it whether the fast run applies and for a partial result. Every operation
/// here is a neutral default for derived contexts to override.
class KyrContextForFastRunBoxSolutionExtInterface : public KyrContextForFastRunExt {
 public:
  KyrContextForFastRunBoxSolutionExtInterface() = default;

  /// 0: the black-box solution.
  int GetFastRunSolution() override;
  /// Whether the fast run applies to the operator's data; Impossible (0) here.
  virtual KyrFastRunStatus CheckContextForFastRun();
  /// Builds a partial result body and its journal from the old run; nothing here.
  virtual void ConstructPartialResult(KyrBody*& partialResult, KyrOrxJournalList*& journal);
  /// Whether the operator must still run on the partial result; FALSE here.
  virtual unsigned char PartialRunNeeded();
  /// The kind of scenario the black box recognised; 0 here.
  virtual int GetScenarioType();
  /// Sets the largest scenario the black box may run fast; nothing here.
  virtual void SetScenarioMaxFastRunnable(int scenario);

 protected:
  ~KyrContextForFastRunBoxSolutionExtInterface() override = default;
};
