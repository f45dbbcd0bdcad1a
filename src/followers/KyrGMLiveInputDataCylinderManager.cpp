/*
 * Derives a cylinder's new axis and radius from the live operation. For the radius a
 * transformation is tried first, then an offset, then a parameter, and the return code tells
 * whether one of them applied. The axis moves only with a transformation.
 */
#include "KyrGMLiveInputDataCylinderManager.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathTransformation.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCylinderManifold.h"

KyrGMLiveInputDataCylinderManager::KyrGMLiveInputDataCylinderManager(
    KyrCellManifoldsManager* manager, KyrCylinderManifold* cylinder,
    const KyrListPtrKyrCellManifold& images)
    : KyrGMLiveInputDataManager(manager, static_cast<KyrDeclarativeManifold*>(cylinder), images) {}

void KyrGMLiveInputDataCylinderManager::GetNewAxis(const KyrMathLine& axis,
                                                   KyrMathLine& newAxis) const {
  newAxis = axis;
  if (const KyrMathTransformation* transformation = GetTransfoWithoutDuplication()) {
    // The origin is transformed as a point and the direction as a vector, so a translation moves
    // the axis without turning it.
    const KyrMathPoint origin = *transformation * axis.GetOrigin();
    const KyrMathVector direction = *transformation * axis.GetDirection().GetVector();
    newAxis.Set(origin, KyrMathDirection(direction));
    return;
  }
  if (GetIsOffset()) return;
  double value = 0.0;
  GetFirstParameterValue(2, value);
}

long KyrGMLiveInputDataCylinderManager::GetNewRadius(double radius, double& newRadius) {
  newRadius = radius;
  if (const KyrMathTransformation* transformation = GetTransfoWithoutDuplication()) {
    double ratio = 1.0;
    // Without a similitude ratio the search goes on to the offset and the parameter. A radius of 5
    // with a ratio of -2 becomes 10.
    if (GetSimilitudeRatio(*transformation, ratio)) {
      // A mirror keeps angles with a negative ratio: a radius scales by its absolute value.
      newRadius = radius * std::fabs(ratio);
      return 0;
    }
  }
  if (GetIsOffset() && GetRadiusOffsetByMatterSide(radius, newRadius)) return 0;
  double value = radius;
  if (GetFirstParameterValue(1, value)) {
    newRadius = value;
    return 0;
  }
  return 0x80004005L;
}

bool KyrGMLiveInputDataCylinderManager::HasEditingData() const {
  // Unchanged surfaces rule out an edit, even with a transformation or parameters present.
  if (!HaveTheKyrSurfacesChanged()) return false;
  if (GetTransfoWithoutDuplication() || HasParameters(1) || HasParameters(2)) return true;
  return GetIsOffset();
}
