#include "KyrGMLiveInputDataSphereManager.h"

#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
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
  if (const KyrMathTransformation* transformation = GetTransfoWithoutDuplication()) {
    double ratio = 1.0;
    if (GetSimilitudeRatio(*transformation, ratio)) newRadius = radius * ratio;
    return;
  }
  if (GetIsOffset()) {
    // Offset by the side of the matter at the feature's first face.
    KyrBody* input = GetInputBody();
    if (GetDeclarativeManifold() && input) {
      KyrListPtrKyrCellManifold manifolds;
      GetDeclarativeManifold()->GetCellManifolds(manifolds);
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(manifolds, faces);
      if (faces.Size() > 0) {
        if (!faces[1]) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
        const double offset = GetOffsetValue();
        const int side = KyrGMTessformUtilities::MatterConvexity(
            GetDeclarativeManifold(), input, faces[1], GetSoftwareConfiguration());
        if (side == 1) newRadius = radius + offset;
        if (side == -1) newRadius = radius - offset;
        return;
      }
    }
  }
  double value = radius;
  if (GetFirstParameterValue(3, value)) newRadius = value;
}

bool KyrGMLiveInputDataSphereManager::HasEditingData() const {
  return GetTransfoWithoutDuplication() != nullptr || HasParameters(3) || GetIsOffset();
}
