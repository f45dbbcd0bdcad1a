/*
 * Measures a model edge's gap through the edge itself and keeps it in `gap_`, where a negative
 * value means that nothing is stored yet; the tolerance test fills it on demand.
 */
#include "KyrSubdEdgeGapData.h"

#include "KyrEdgeCurve.h"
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
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve) KyrSubdBlockThrowInternalError();
  // The gap the edge curve's builder already accepted is not held against the edge.
  const double declared = curve->GetGap();
  if (gap_ < 0.0) ComputeGap(0);
  // With a resolution of 0.001 the margin is 0.00001: a declared gap of 0.002 lets a gap of
  // 0.002009 pass and refuses 0.00202.
  return gap_ - declared > GetFactoryResolution() / 100.0 ? KyrSubdBooleanFalse
                                                           : KyrSubdBooleanTrue;
}
