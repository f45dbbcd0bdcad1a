#include "KyrTransfoManager.h"

#include <cmath>

#include "KyrError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"

KyrTransfoManager::KyrTransfoManager(const KyrMathTransformation& transformation,
                                     KyrGeoFactory* target, int managerType,
                                     KyrSoftwareConfiguration* configuration)
    : KyrCloneManager(target, managerType, configuration),
      transformation_(transformation),
      moving_(managerType == kMoveType) {
  const double determinant = transformation_.GetDeterminant();
  if (!transformation_.IsKeepingAngles() || !std::isfinite(determinant) || determinant == 0.0) {
    KYR_THROW(KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kTransformationRefused,
                                            "KyrTransfoManager"));
  }
  // The mean squared length of the columns is the square of the ratio (exact for diagonal
  // scalings).
  double squares = 0.0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const double c = transformation_.GetCoefficient(i, j);
      squares += c * c;
    }
  ratio_ = std::sqrt(squares / 3.0);
  if (std::fabs(ratio_ - 1.0) <= kRigidRatioTolerance) ratio_ = 1.0;
  orientationChange_ = determinant > 0.0 ? 1 : -1;
}

KyrTransfoManager::~KyrTransfoManager() = default;

bool KyrTransfoManager::IsSimilitude(double* ratio) const {
  if (ratio) *ratio = ratio_;
  return true;
}

KyrOrxObject* KyrTransfoManager::MakeImage(KyrOrxObject* object) {
  if (moving_) {
    object->Move3D(*this);
    return object;
  }
  KyrIOrxObject* copy = object->CloneAndMove3D(*this);
  return copy ? copy->GetBoundImplementation() : nullptr;
}

int KyrTransfoManagerFixed(const KyrCloneManager&, int query) { return query == 1 ? 1 : 0; }
