#pragma once

#include "KyrBoneChamfer.h"

class KyrBody;
class KyrSoftwareConfiguration;

/// Static utilities of the live chamfers.
class KyrGMLiveChamferUtilities {
 public:
  KyrGMLiveChamferUtilities() = delete;

  /// Multiplies by `ratio` the values that `type` makes distances: the left value for the kinds
  /// 0, 2, 3, 5, 6 and 7, the right value for the kinds 0, 4 and 8; the kind 1 and any other
  /// value change nothing.
  static void ScalingOnChamferValues(double& left, double& right, KyrLiveTypeChamfer type,
                                     double ratio);
  /// The convexity common to the sharp edges where the chamfer faces meet the supports of each
  /// side, 0 when an edge is not sharp, two convexities differ or a side has no support (owed).
  static short GetChamferBoneConvexity(KyrSoftwareConfiguration* configuration,
                                       KyrBoneChamfer& chamfer, KyrBody& body);
};
