#pragma once

#include "KyrIPGMTopOperator.h"

/// The interface of the healing of wires (identifier "IID_KyrIPGMTopWireHealerOperator").
class KyrIPGMTopWireHealerOperator : public KyrIPGMTopOperator {
 public:
  /// Asks the detection of dead ends.
  virtual void SetDetectDeadEnd(int on) = 0;
};
