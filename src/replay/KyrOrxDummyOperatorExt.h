#pragma once

#include "KyrExtTopOperator.h"

/// The extension of the dummy operator: the run driver calls its RunOperator, which is the
/// dummy's own replay of its record (KyrOrxDummyOperator::RunOperator).
class KyrOrxDummyOperatorExt : public KyrExtTopOperator {
 public:
  KyrOrxDummyOperatorExt() = default;
  /// The dummy's RunOperator; 1 when the extension has no dummy operator.
  int RunOperator() override;
};
