#pragma once

#include "KyrCompareTopologyOutcome.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxPool.h"

class KyrCompareTopoContext;
class KyrCompareTopology;
class KyrIOrxObject;

/// A small holder of a comparison verdict, as the comparison operator keeps its outcome and the
/// outcome that a replay expects.
struct KyrCompareTopologyOutcomeHolder {
  KyrCompareTopologyOutcome value = Outcome_Unset;
};

/// The extension of the comparison operator (KyrCompareTopology): it holds the two objects (not
/// counted), the comparison context (a reference is held), the outcome of the run and the
/// outcome a replay expects (both Outcome_Unset at first). Allocated under
/// "KyrCompareTopologyExt" in the TEMP family.
///
/// Errors: the accessors raise the engine's internal error 0x2000d when what they answer is
/// missing.
class KyrCompareTopologyExt : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// The extension comparing `first` and `second` with `context` (a reference is taken).
  KyrCompareTopologyExt(KyrIOrxObject* first, KyrIOrxObject* second,
                        KyrCompareTopoContext* context);
  /// Forgets the objects, releases the context and deletes both holders.
  ~KyrCompareTopologyExt() override;

  /// Compares the two objects (the context's Compare_Kernel) into the outcome holder; answers 0.
  int RunOperator() override;

  /// The comparison context.
  KyrCompareTopoContext* GetContext() const;
  /// The holder of the outcome of the run.
  KyrCompareTopologyOutcomeHolder* GetOutcomeHolder() const;
  /// The holder of the outcome a replay expects (filled by the replay loader).
  KyrCompareTopologyOutcomeHolder* GetExpectedOutcomeHolder() const;
  /// Replaces the holder of the expected outcome by `holder` (owned; the old one is deleted).
  void SetExpectedOutcomeHolder(KyrCompareTopologyOutcomeHolder* holder);
  /// The comparison operator this extension belongs to.
  KyrCompareTopology* GetOperator() const;
  /// The outcome of the last run.
  KyrCompareTopologyOutcome GetOutcome() const;
  /// The first object, null once forgotten.
  KyrIOrxObject* GetFirst() const { return first_; }
  /// The second object, null once forgotten.
  KyrIOrxObject* GetSecond() const { return second_; }

 private:
  KyrIOrxObject* first_;
  KyrIOrxObject* second_;
  KyrCompareTopoContext* context_;
  KyrCompareTopologyOutcomeHolder* outcome_;
  KyrCompareTopologyOutcomeHolder* expected_;
};
