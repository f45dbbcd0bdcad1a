#pragma once

#include "KyrListTypes.h"

class KyrError;
class KyrTopOperator;
class KyrTrace;

/// The diagnostic companion of a topological operator, switched on by the trace
/// "KyrVqExtrapolate": it holds a record of the geometry extrapolated during the run, made on
/// the operator's factory, and at the end of the run reports what the useful-limits query says
/// of it. Managers nest; each knows its depth among the managers running.
class KyrOrxExtrapolations {
 public:
  virtual ~KyrOrxExtrapolations();
  /// A new manager for `op` when the trace is on (the caller deletes it), else null.
  static KyrOrxExtrapolations* Create(KyrTopOperator& op);
  /// The end of the run, with the objects the operator hands over.
  virtual void End(const KyrListPtrKyrIOrxObject& objects) = 0;
  /// The run failed with `error` (may be null).
  virtual void Error(const KyrError* error) = 0;

  /// The trace switching the managers on.
  static KyrTrace& Trace();
  /// The number of managers made in the process, and of managers running now.
  static unsigned int GetCreationCount();
  static unsigned short GetDepthCount();

 protected:
  KyrOrxExtrapolations() = default;
};
