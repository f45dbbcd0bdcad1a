/*
 * Answers the twist query for a plane: creation is refused for a null surface or one that is not a
 * plane, a run leaves the list of points empty, and both readers take their answer from that list
 * after checking that a run was made.
 */
#include "KyrTwistAnalysis.h"

#include "KyrGeometricTypes.h"
#include "KyrSurface.h"

KyrTwistAnalysis::KyrTwistAnalysis(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   KyrSurface* surface, const KyrSurLimits& limits)
    : KyrGeoOperator(factory, configuration, "KyrTwistAnalysis"),
      surface_(surface),
      limits_(limits) {}

KyrTwistAnalysis::~KyrTwistAnalysis() = default;

int KyrTwistAnalysis::RunOperator() {
  // A plane's first derivatives are constant: it has no twist point.
  uvs_.clear();
  return 0;
}

int KyrTwistAnalysis::IsTwisted() const {
  RequireRun("KyrTwistAnalysis::IsTwisted");
  return uvs_.empty() ? 0 : 1;
}

int KyrTwistAnalysis::GetTwistUVs(std::vector<double>& uvs) const {
  RequireRun("KyrTwistAnalysis::GetTwistUVs");
  uvs = uvs_;
  // The list holds u and v in turn, so 4 values would count as 2 points.
  return static_cast<int>(uvs_.size() / 2);
}

KyrTwistAnalysis* KyrCreateTwistAnalysis(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrSurface* surface, const KyrSurLimits& limits) {
  // The null test has to come first, since the kind is asked of the surface itself.
  if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane))
    KyrGeoOperator::ThrowUnsupportedOperands("KyrCreateTwistAnalysis");
  return new KyrTwistAnalysis(factory, configuration, surface, limits);
}
