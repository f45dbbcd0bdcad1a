#include "KyrSubdEdgeGapData.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"

KyrSubdEdgeGapData::KyrSubdEdgeGapData(KyrVqEdge* edge, KyrVqShell* shell)
    : KyrSubdGapData(edge, shell) {}

KyrSubdEdgeGapData::~KyrSubdEdgeGapData() = default;

double KyrSubdEdgeGapData::ComputeGap(int mode) {
  KyrVqEdge* edge = cell_ ? cell_->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  if (shell_) KYR_NOT_YET_BUILT("KyrVqEdge::ComputeGap restricted to a shell");
  gap_ = edge->ComputeGap(mode);
  return gap_;
}

int KyrSubdEdgeGapData::IsGapWithinTolerance() {
  KyrVqEdge* edge = cell_ ? cell_->CastToEdge() : nullptr;
  if (!edge || !edge->GetCurve()) KyrSubdBlockThrowInternalError();
  constexpr double kDeclaredGap = 0.0;
  if (gap_ < 0.0) ComputeGap(0);
  return gap_ - kDeclaredGap > GetFactoryResolution() / 100.0 ? KyrSubdBooleanFalse
                                                               : KyrSubdBooleanTrue;
}
