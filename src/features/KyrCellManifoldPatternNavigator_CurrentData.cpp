/*
 * Each of the three members only invokes the not-yet-built macro with its own qualified name; no
 * argument is read or filled, so callers get no data.
 */
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrNotYetBuilt.h"

long KyrCellManifoldPatternNavigator::GetCurrentNumberOfInstances(short&) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetCurrentNumberOfInstances");
}

long KyrCellManifoldPatternNavigator::GetRotationData(KyrMathLine&, double&) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::GetRotationData");
}

void KyrCellManifoldPatternNavigator::SetManifoldParameters(KyrGMSpecInfra*, int) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternNavigator::SetManifoldParameters");
}
