#pragma once

#include "KyrIPGMVirtual.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;

/// The interface that runs a topological operator and turns a failure of the run into a return
/// code (identifier "IID_KyrIPGMRunnerOperator").
class KyrIPGMRunnerOperator : public KyrIPGMVirtual {
 public:
  /// The journal the operator reports into.
  virtual KyrOrxJournalList* GetJournal() = 0;
  /// Fills the two lists with the declared input bodies in copy and no-copy mode.
  virtual void ReadInputBodies(KyrListPtrKyrBody& copyBodies, KyrListPtrKyrBody& noCopyBodies) = 0;
  /// Runs the operator: 0 after a run without error; after a run that raised a platform error,
  /// that error's return code, the error being then the thread's last error.
  virtual int Run() = 0;
  /// The live result of the operator.
  virtual KyrBody* GetLiveResult() = 0;
};
