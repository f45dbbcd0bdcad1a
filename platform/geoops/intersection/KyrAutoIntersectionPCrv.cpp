#include "KyrAutoIntersectionPCrv.h"

#include <cmath>

#include "KyrGeoOperatorsError.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"

namespace {
constexpr const char* kCreator = "KyrCreateAutoIntersectionPCrv";
constexpr double kTurn = 2.0 * M_PI;
}  // namespace

KyrAutoIntersectionPCrv::KyrAutoIntersectionPCrv(KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrPCurve* pcurve, const KyrCrvLimits& limits)
    : KyrGeoOperator(factory, configuration, "KyrAutoIntersectionPCrv"),
      pcurve_(pcurve),
      limits_(limits) {
  if (!factory || !pcurve) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  if (!dynamic_cast<KyrPLine*>(pcurve) && !dynamic_cast<KyrPCircle*>(pcurve))
    ThrowUnsupportedOperands(kCreator);
}

KyrAutoIntersectionPCrv::~KyrAutoIntersectionPCrv() = default;

// A line is injective in its parameter. A circle is injective over less than one turn and meets
// itself only at the ends of exactly one; over more, the stretch beyond the turn runs again over
// its start.
int KyrAutoIntersectionPCrv::RunOperator() {
  count_ = 0;
  if (dynamic_cast<KyrPCircle*>(pcurve_)) {
    const double span = std::fabs(limits_.GetHigh().GetParam() - limits_.GetLow().GetParam());
    if (span > kTurn * (1.0 + 1e-12)) count_ = 1;
  }
  return 0;
}

int KyrAutoIntersectionPCrv::GetNumberOfSelfIntersection() const {
  RequireRun("GetNumberOfSelfIntersection");
  return count_;
}

KyrAutoIntersectionPCrv* KyrCreateAutoIntersectionPCrv(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrPCurve* pcurve,
                                                       const KyrCrvLimits& limits) {
  return new KyrAutoIntersectionPCrv(factory, configuration, pcurve, limits);
}
