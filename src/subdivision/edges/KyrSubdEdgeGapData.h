#pragma once

#include "KyrSubdGapData.h"

class KyrVqEdge;

/// The gap record of a model edge, restricted to a shell when one is given: the largest
/// distance between the edge's curve and its p-curves.
class KyrSubdEdgeGapData : public KyrSubdGapData {
 public:
  /// A record of `edge` restricted to `shell` (may be null).
  KyrSubdEdgeGapData(KyrVqEdge* edge, KyrVqShell* shell);
  ~KyrSubdEdgeGapData() override;

  /// The gap of the edge over all its p-curves, or over those its subdivision edges use in the
  /// record's shell when it has one; kept and answered (a missing edge raises 0x2000d).
  double ComputeGap(int mode) override;
};
