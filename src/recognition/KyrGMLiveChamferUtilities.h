#pragma once

#include "KyrBoneChamfer.h"

/// Static utilities of the live chamfers.
class KyrGMLiveChamferUtilities {
 public:
  KyrGMLiveChamferUtilities() = delete;

  /// Multiplies by `ratio` the values that `type` makes distances: the left value for the kinds
  /// 0, 2, 3, 5, 6 and 7, the right value for the kinds 0, 4 and 8; the kind 1 and any other
  /// value change nothing.
  static void ScalingOnChamferValues(double& left, double& right, KyrLiveTypeChamfer type,
                                     double ratio);
};
