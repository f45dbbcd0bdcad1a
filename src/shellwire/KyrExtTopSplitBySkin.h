#pragma once

#include "KyrExtTopOperator.h"
#include "KyrOrxPool.h"

/// The extension of the split of a body by a skin: a plain operator extension whose run is the
/// operator's own (KyrTopSplitBySkinOrx::RunOperator), and which supports the volume-of-body
/// check. It keeps no data of its own. Allocated in the TEMP pool under "KyrExtTopSplitBySkin".
class KyrExtTopSplitBySkin : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// An extension bound to no operator yet (the operator that takes it binds it).
  KyrExtTopSplitBySkin() = default;

  /// Runs the split: the operator's answer (0). Without a split operator: a null report and 1.
  int RunOperator() override;
  /// TRUE: the split takes part in the volume-of-body check.
  bool IsVoBSupported() override { return true; }
  /// Sets bit 0x400 of the option word of the volume-of-body option control, when there is one.
  void AdaptVoBOptions() override;
};
