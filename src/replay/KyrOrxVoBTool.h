#pragma once

#include "KyrOrxVoBCheckOptions.h"

/// What an operator is asked to check on its result with the volume-of-body check: the checks
/// to run and whether the check runs in the background. A plain value; copies are independent.
class KyrOrxVoBTool {
 public:
  /// The checks to run.
  KyrOrxVoBCheckOptions options;
  /// Whether the check runs in the background (0 no, anything else yes).
  unsigned char background = 0;
};
