#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrIOrxOperator.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrOrxJournalList;
enum KyrTopCheckJournalType : int;

/// The topological operator interface of the first family (identifier "IID_KyrIOrxTopOperator"):
/// results, journal, freeze and failsafe modes of a topological operator.
class KyrIOrxTopOperator : public KyrIOrxOperator {
 public:
  /// The result body and, in `journal`, the journal of the result.
  virtual KyrBody* GetResult(KyrOrxJournalList*& journal) = 0;
  /// The result body.
  virtual KyrBody* GetResult() = 0;
  /// Sets the freeze mode of the result.
  virtual void SetFreezeMode(KyrBodyFreezeMode mode) = 0;
  /// The freeze mode of the result.
  virtual KyrBodyFreezeMode GetFreezeMode() = 0;
  /// The journal the operator reports into.
  virtual KyrOrxJournalList* GetJournal() = 0;
  /// The declared inputs of kind `kind` whose type test answers `objectType` (see the operator).
  virtual void GetInputObjectsForJournal(bool& defined, KyrListPtrKyrIOrxObject& objects,
                                         KyrTopCheckJournalType kind, unsigned objectType) = 0;
  /// Sets the failsafe mode.
  virtual void SetFailsafeMode(bool failsafe) = 0;
  /// The failsafe mode.
  virtual bool GetFailsafeMode() = 0;
  /// Appends the failsafe diagnoses to `diagnoses`, each with a new reference.
  virtual void GetFailsafeDiagnosis(KyrListPtrKyrOrxDiagnosis& diagnoses) = 0;
};
