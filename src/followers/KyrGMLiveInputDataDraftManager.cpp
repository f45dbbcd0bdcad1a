/*
 * Computes the pulling direction and angle a draft has once its feature is applied. The base class
 * finds the transformation from the draft's cell manifolds and the carrier; GetNewValues applies
 * it to the direction, makes the result unit length and passes the angle through. A transformation
 * of an unsupported kind is still applied, and the return value tells the caller so.
 */
#include "KyrGMLiveInputDataDraftManager.h"

#include <cmath>
#include <iostream>
#include <memory>

#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
// A scaling: a matrix without coefficients off its diagonal, each of its diagonal ones non-null.
bool IsScaling(const KyrMathTransformation& transformation) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double c = transformation.GetCoefficient(i, j);
      // The comparisons are exact: a coefficient of 1e-15 off the diagonal is enough to refuse.
      if (i != j && c != 0.0) return false;
      if (i == j && c == 0.0) return false;
    }
  return true;
}
}  // namespace

KyrGMLiveInputDataDraftManager::KyrGMLiveInputDataDraftManager(
    KyrCellManifoldsManager* manager, KyrDraftManifold* draft,
    const KyrListPtrKyrCellManifold& images)
    : KyrGMLiveInputDataManager(manager, static_cast<KyrDeclarativeManifold*>(draft), images) {}

bool KyrGMLiveInputDataDraftManager::GetNewValues(const double direction[3], double angle,
                                                  double newDirection[3], double& newAngle) {
  // The outputs take the input values first, so the early `return true` paths below hand back an
  // unchanged draft.
  for (int i = 0; i < 3; ++i) newDirection[i] = direction[i];
  newAngle = angle;
  KyrDeclarativeManifold* manifold = GetDeclarativeManifold();
  if (!manifold || !manifold->GetAsDraftManifold())
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (!GetAgentInputDataCarrier() || !GetInputBody()) return true;
  std::unique_ptr<KyrMathTransformation> transformation{GetTransfo(false)};
  if (!transformation) return true;
  // Similitudes (reflections and rotations among them) and scalings are supported.
  bool supported = true;
  double ratio = 1.0;
  if (!GetSimilitudeRatio(*transformation, ratio) && !IsScaling(*transformation)) {
    supported = false;
    std::cout << "DRAFTMANIFOLD TRANSO ERROR" << std::endl;
  }
  KyrMathVector moved = *transformation * KyrMathVector(direction[0], direction[1], direction[2]);
  // With direction (0, 0, 1) and a scaling of diagonal (1, 1, 2), the moved vector is (0, 0, 2),
  // its square 4 and the factor 0.5. A null vector cannot be normalised and is replaced by the X
  // axis.
  const double squared = moved.Dot(moved);
  if (squared == 0.0)
    moved = KyrMathVector(1.0, 0.0, 0.0);
  else if (squared != 1.0)
    moved = moved * (1.0 / std::sqrt(squared));
  newDirection[0] = moved.GetX();
  newDirection[1] = moved.GetY();
  newDirection[2] = moved.GetZ();
  return supported;
}
