/*
 * Works out the new side, sphere and edge circle of a button from its parameter of key 35 or,
 * failing that, key 36. Without such a parameter the side is 0 and the outputs stay as the caller
 * gave them. The size of the value gives the sphere over the current edge circle, and its sign
 * picks the side of the edge plane for the centre.
 */
#include "KyrGMLiveInputDataButtonManager.h"

#include <algorithm>
#include <cmath>

#include "KyrButtonManifold.h"
#include "KyrError.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrTolerance.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KyrGMLiveInputDataButtonManager::KyrGMLiveInputDataButtonManager(
    KyrCellManifoldsManager* manager, KyrButtonManifold* button,
    const KyrListPtrKyrCellManifold& images)
    : KyrGMLiveInputDataManager(manager, static_cast<KyrDeclarativeManifold*>(button), images) {}

KyrButtonManifold* KyrGMLiveInputDataButtonManager::GetInputButtonManifold() const {
  KyrDeclarativeManifold* manifold = GetDeclarativeManifold();
  KyrButtonManifold* button = manifold ? manifold->GetAsButtonManifold() : nullptr;
  if (!button) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return button;
}

bool KyrGMLiveInputDataButtonManager::HasEditingData() const {
  return HasParameters(35) || HasParameters(36);
}

KyrGMTessformButtonSide KyrGMLiveInputDataButtonManager::GetNewButtonSide() {
  // Called for its check alone: a manager without a button throws even when no parameter is
  // present.
  GetInputButtonManifold();
  if (!HasEditingData()) return static_cast<KyrGMTessformButtonSide>(0);
  double value = 0.0;
  // Key 36 is asked only if key 35 gives no value. A value of 0 counts as outer, and -3 gives
  // inner.
  if (!GetFirstParameterValue(35, value)) GetFirstParameterValue(36, value);
  return value < 0.0 ? KyrGMTessformInnerButtonSide : KyrGMTessformOuterButtonSide;
}

void KyrGMLiveInputDataButtonManager::GetSphereDataFromParameter(KyrMathPoint& center,
                                                                 double& radius) {
  KyrButtonManifold* button = GetInputButtonManifold();
  KyrMathPoint edgeCenter;
  button->GetEdgeCenter(edgeCenter);
  const double a = button->GetEdgeRadius();
  KyrMathPlane plane;
  button->GetEdgePlane(plane);
  double value = 0.0;
  if (GetFirstParameterValue(35, value)) {
    radius = std::fabs(value);
  } else if (GetFirstParameterValue(36, value)) {
    const double h = std::fabs(value);
    // With an edge radius a = 4 and a cap height h = 2, the radius is (4 + 16) / 4 = 5.
    radius = (h * h + a * a) / (2.0 * h);
  }
  // A sphere through the edge circle has at least the edge radius, and a cap of no height has
  // no sphere: such parameters describe no button and are refused, not turned into a centre
  // that is not a number. A radius equal to the edge radius within the tolerance is that radius.
  const double r = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double e = GetToleranceForRelativeTest();
  if (!std::isfinite(radius) || (radius < a && a - radius > std::max(std::fabs(radius), a) * r + e))
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrMathVector normal = plane.GetNormal().GetVector();
  // For a radius of 5 and a = 4, the centre lies sqrt(25 - 16) = 3 from the edge centre along the
  // normal, or 3 against it for an inner button.
  if (GetNewButtonSide() == KyrGMTessformInnerButtonSide) normal = normal * -1.0;
  // A radius accepted slightly below a would make the root's argument negative; the max with 0
  // puts the centre at the edge centre instead.
  center = edgeCenter + normal * std::sqrt(std::max(0.0, radius * radius - a * a));
}

void KyrGMLiveInputDataButtonManager::GetNewSphereData(KyrMathPoint& center, double& radius) {
  if (HasEditingData()) GetSphereDataFromParameter(center, radius);
}

void KyrGMLiveInputDataButtonManager::GetNewEdgeData(KyrMathPoint& center, double& radius,
                                                     KyrMathPlane& plane) {
  if (!HasEditingData()) return;
  KyrButtonManifold* button = GetInputButtonManifold();
  button->GetEdgeCenter(center);
  radius = button->GetEdgeRadius();
  button->GetEdgePlane(plane);
}
