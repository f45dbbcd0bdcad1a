#pragma once

#include "KyrExtTopOperator.h"

/// The extension of the model's smart body duplicator: its work is the duplicator's
/// RunOperator, so that the duplicator runs through Run() inside the before-run and after-run
/// sequences like every operator.
///
/// A duplicator is not run again on the same extension: the repeated-run preparation would
/// empty the caller's journal, which holds the caller's own items besides the copies.
class KyrVqSmartBodyDuplicatorExt : public KyrExtTopOperator {
 public:
  /// An extension of no operator; the duplicator's constructor binds it.
  KyrVqSmartBodyDuplicatorExt() = default;

  /// Runs the duplicator: 0 when it answered 1 (copied), 1 when it answered 0 (no result body);
  /// 1 with a null report when the operator is not a model smart body duplicator.
  int RunOperator() override;
  /// False (see the class comment).
  bool AllowMultiRun() override { return false; }
};
