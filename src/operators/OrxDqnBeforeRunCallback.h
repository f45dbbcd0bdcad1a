#pragma once

class KyrTopOperator;

/// A process-wide hook called at the start of every before-run sequence of a topological
/// operator, with the operator and the two run arguments. The process keeps one pointer to a
/// callback (not owned), null at load; the pointer is not guarded for threads.
class OrxDqnBeforeRunCallback {
 public:
  virtual ~OrxDqnBeforeRunCallback();

  /// Called with the operator `op` about to run and the run arguments `r1` and `r2` (nesting
  /// depth).
  virtual void BeforeRun(KyrTopOperator* op, int r1, int r2) = 0;

  /// The callback of the process (null when none).
  static OrxDqnBeforeRunCallback* Get();
  /// Replaces the callback of the process by `callback` (null: none; not owned).
  static void Set(OrxDqnBeforeRunCallback* callback);
};
