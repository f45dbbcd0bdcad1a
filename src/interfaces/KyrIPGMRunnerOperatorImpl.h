#pragma once

#include "KyrIPGMRunnerOperator.h"
#include "KyrOrxItfImpl.h"
#include "KyrTopOperator.h"

/// The interface object of KyrIPGMRunnerOperator over a topological operator: its run is guarded
/// (see Run); its other operations forward to the operator.
class KyrIPGMRunnerOperatorImpl final
    : public KyrOrxItfImpl<KyrIPGMRunnerOperator, KyrTopOperator> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMRunnerOperatorImpl, KyrIPGMRunnerOperator, KyrTopOperator)

 public:
  KyrOrxJournalList* GetJournal() override;
  void ReadInputBodies(KyrListPtrKyrBody& copyBodies, KyrListPtrKyrBody& noCopyBodies) override;
  /// Runs the operator inside an error context. A caught platform error (KyrError) gives its
  /// return code, which is answered, and becomes the thread's last error (no associated
  /// object); any other error, and the error of a member not built yet, goes on to the caller.
  /// Answers 0 after a run without error, whatever the run's own integer.
  int Run() override;
  KyrBody* GetLiveResult() override;
};
