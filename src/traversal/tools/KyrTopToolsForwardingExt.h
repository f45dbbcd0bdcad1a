#pragma once

#include "KyrExtTopOperator.h"

/// The extension of the small topology tool operators: the run driver's RunOperator goes to the
/// operator's own RunOperator (Tool derives from KyrTopOperator and declares it).
template <class Tool>
class KyrTopToolsForwardingExt : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    auto* tool = dynamic_cast<Tool*>(GetOperator());
    return tool ? tool->RunOperator() : 1;
  }
};
