/*
 * Computes the edited centre and radius of a sphere from the live operator's inputs, which the
 * base class looks up. For the radius, a transformation outranks an offset, and an offset outranks
 * the parameter of key 3; the centre follows the transformation alone.
 */
#include "KyrGMLiveInputDataSphereManager.h"

#include <cmath>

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
    // A mirror combined with a scale of 2 gives a ratio of -2, so a radius of 5 becomes 10; a
    // transformation that does not keep angles leaves it at 5.
    double ratio = 1.0;
    // A mirror keeps angles with a negative ratio: a radius scales by its absolute value.
    if (GetSimilitudeRatio(*transformation, ratio)) newRadius = radius * std::fabs(ratio);
    return;
  }
  // When the offset cannot be worked out, newRadius still holds the input radius and the parameter
  // gets its turn.
  if (GetIsOffset() && GetRadiusOffsetByMatterSide(radius, newRadius)) return;
  double value = radius;
  if (GetFirstParameterValue(3, value)) newRadius = value;
}

bool KyrGMLiveInputDataSphereManager::HasEditingData() const {
  return GetTransfoWithoutDuplication() != nullptr || HasParameters(3) || GetIsOffset();
}
