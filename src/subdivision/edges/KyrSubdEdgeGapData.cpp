#include "KyrSubdEdgeGapData.h"

#include "KyrSubdInternalError.h"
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
