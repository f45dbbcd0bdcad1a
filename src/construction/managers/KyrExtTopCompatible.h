#pragma once

#include "KyrExtTopMultiResult.h"
#include "KyrOrxPool.h"

/// The extension of the compatible-fusion operator: a plain multi-result extension whose run
/// is the operator's own (KyrTopCompatible::RunOperator). It keeps no data of its own.
class KyrExtTopCompatible : public KyrExtTopMultiResult {
 public:
  KyrExtTopCompatible() = default;
  KYR_DECLARE_POOL();

  /// Runs the operator's fusion: 0 (success for the run driver) when the operator answered 1,
  /// else 1. Without an operator: a null report and 1.
  int RunOperator() override;

  /// Marks taken every result entry holding `body` (a body that stays its owner's).
  void KeepResult(KyrBody* body) { ProtectResultAndReport(body, nullptr); }
};
