/*
 * Scales in place the distances among a chamfer's two values, with the chamfer kind choosing the
 * left value, the right one or both.
 */
#include "KyrGMLiveChamferUtilities.h"

#include "KyrNotYetBuilt.h"

void KyrGMLiveChamferUtilities::ScalingOnChamferValues(double& left, double& right,
                                                       KyrLiveTypeChamfer type, double ratio) {
  switch (static_cast<int>(type)) {
    case 0:
      left *= ratio;
      right *= ratio;
      break;
    case 2:
    // Here the right value is not a distance and must keep its size: with ratio 2, (5, 30) becomes
    // (10, 30).
    case 3:
    case 5:
    case 6:
    case 7:
      left *= ratio;
      break;
    case 4:
    case 8:
      right *= ratio;
      break;
    default:
      break;
  }
}

short KyrGMLiveChamferUtilities::GetChamferBoneConvexity(KyrSoftwareConfiguration*, KyrBoneChamfer&,
                                                         KyrBody&) {
  KYR_NOT_YET_BUILT("KyrGMLiveChamferUtilities::GetChamferBoneConvexity");
}
