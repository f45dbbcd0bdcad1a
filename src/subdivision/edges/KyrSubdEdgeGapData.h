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
  /// TRUE when the gap (computed now with mode 0 while none is stored) exceeds the gap the
  /// edge curve declares by no more than a hundredth of the engine factory's resolution, FALSE
  /// otherwise; the declared gap is the edge curve's own (KyrEdgeCurve::GetGap, 0 until its
  /// builder sets one). A stored gap of 0 counts as computed. A missing edge or edge curve
  /// raises 0x2000d.
  int IsGapWithinTolerance() override;
};
