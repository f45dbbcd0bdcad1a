#pragma once

#include "KyrIPGMTopOperator.h"

class KyrMathPoint;

/// The interface of the position of a point against a volume (identifier
/// "IID_KyrIPGMPositionPtVolOperator").
class KyrIPGMPositionPtVolOperator : public KyrIPGMTopOperator {
 public:
  /// Sets the point to position.
  virtual void SetPoint(const KyrMathPoint& point) = 0;
  /// The position of the point after the run.
  virtual short GetPosition() = 0;
};
