#include "KyrSubdEdgeGapData.h"

#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"

KyrSubdEdgeGapData::KyrSubdEdgeGapData(KyrVqEdge* edge, KyrVqShell* shell)
    : KyrSubdGapData(edge, shell) {}

KyrSubdEdgeGapData::~KyrSubdEdgeGapData() = default;

double KyrSubdEdgeGapData::ComputeGap(int mode) {
  KyrVqEdge* edge = cell_ ? cell_->CastToEdge() : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  gap_ = shell_ ? edge->ComputeGap(shell_, mode) : edge->ComputeGap(mode);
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
