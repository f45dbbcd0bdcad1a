#include "KyrGMLiveInputDataSphereManager.h"

#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrSphereManifold.h"

KyrGMLiveInputDataSphereManager::KyrGMLiveInputDataSphereManager(
    KyrCellManifoldsManager* manager, KyrSphereManifold* sphere,
    const KyrListPtrKyrCellManifold& images)
    : KyrGMLiveInputDataManager(manager, static_cast<KyrDeclarativeManifold*>(sphere), images) {}

void KyrGMLiveInputDataSphereManager::GetNewCenter(const KyrMathPoint& center,
                                                   KyrMathPoint& newCenter) const {
  const KyrMathTransformation* transformation = GetTransfoWithoutDuplication();
  newCenter = transformation ? *transformation * center : center;
}

void KyrGMLiveInputDataSphereManager::GetNewRadius(double radius, double& newRadius) {
  newRadius = radius;
  if (GetTransfoWithoutDuplication())
    KYR_NOT_YET_BUILT("KyrGMLiveInputDataSphereManager::GetNewRadius (scale of a similitude)");
  if (GetIsOffset())
    KYR_NOT_YET_BUILT("KyrGMLiveInputDataSphereManager::GetNewRadius (offset by the matter "
                      "convexity)");
  if (HasParameters(3))
    KYR_NOT_YET_BUILT("KyrGMLiveInputDataSphereManager::GetNewRadius (value of the parameter)");
}

bool KyrGMLiveInputDataSphereManager::HasEditingData() const {
  return GetTransfoWithoutDuplication() != nullptr || HasParameters(3) || GetIsOffset();
}
