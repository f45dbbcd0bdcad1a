#pragma once

#include "KyrIOrxTopOperator.h"

/// The first family's interface of the position of a point against a volume (identifier
/// "IID_KyrIOrxPositionPtVolOperator").
class KyrIOrxPositionPtVolOperator : public KyrIOrxTopOperator {
 public:
  /// The position of the point after the run.
  virtual short GetPosition() = 0;
};
