#pragma once

#include "KyrSubdGapData.h"

class KyrVqEdge;

/// The gap record of a model edge, restricted to a shell when one is given. Its computation
/// belongs to the edge-curve computation of the engine and is not provided yet.
class KyrSubdEdgeGapData : public KyrSubdGapData {
 public:
  /// A record of `edge` restricted to `shell` (may be null).
  KyrSubdEdgeGapData(KyrVqEdge* edge, KyrVqShell* shell);
  ~KyrSubdEdgeGapData() override;

  /// The gap of the edge: not provided yet.
  double ComputeGap(int mode) override;
};
