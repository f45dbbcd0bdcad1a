/*
 * Scales a chamfer's left and right values by the ratio of the feature's transformation, and hands
 * them back unchanged when there is no transformation to apply.
 */
#include "KyrGMLiveInputDataChamferManager.h"

#include <cmath>
#include <memory>

#include "KyrBoneChamfer.h"
#include "KyrError.h"
#include "KyrGMLiveChamferUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KyrGMLiveInputDataChamferManager::KyrGMLiveInputDataChamferManager(
    KyrCellManifoldsManager* manager, KyrBoneChamfer* chamfer,
    const KyrListPtrKyrCellManifold& images)
    : KyrGMLiveInputDataManager(manager, static_cast<KyrDeclarativeManifold*>(chamfer), images) {}

void KyrGMLiveInputDataChamferManager::GetNewLeftAndRightValues(double left, double right,
                                                                double& newLeft, double& newRight) {
  // Written before the tests, so the early returns below leave the outputs set.
  newLeft = left;
  newRight = right;
  KyrDeclarativeManifold* manifold = GetDeclarativeManifold();
  KyrBoneChamfer* chamfer = manifold ? manifold->GetAsBoneChamfer() : nullptr;
  if (!chamfer) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!GetAgentInputDataCarrier() || !GetInputBody()) return;
  // The transformation obtained here is owned by this call, and the unique_ptr deletes it on each
  // way out.
  std::unique_ptr<KyrMathTransformation> transformation{GetTransfo(false)};
  if (!transformation) return;
  double ratio = 1.0;
  GetSimilitudeRatio(*transformation, ratio);
  // A mirror can give a negative ratio: for -2 the scaling receives 2.
  KyrGMLiveChamferUtilities::ScalingOnChamferValues(newLeft, newRight, chamfer->GetChamferType(),
                                                    std::fabs(ratio));
}
