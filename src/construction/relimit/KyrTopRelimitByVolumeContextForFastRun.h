#pragma once

#include "KyrContextForFastRun.h"

class KyrTopOperator;
class KyrTopRelimitByVolumeContextForFastRunExt;

/// The public fast-run context of a relimitation by a volume. It holds its extension (one
/// reference), which points back to it and serves the operator. Reference counted.
class KyrTopRelimitByVolumeContextForFastRun : public KyrContextForFastRun {
 public:
  /// A context on `extension` (its reference is taken over) serving `op`.
  KyrTopRelimitByVolumeContextForFastRun(KyrTopRelimitByVolumeContextForFastRunExt* extension,
                                         KyrTopOperator* op);
  /// The extension.
  KyrContextForFastRunExt* GetExtensible() override;
  /// The extension's type.
  KyrString GetType() override;

 protected:
  ~KyrTopRelimitByVolumeContextForFastRun() override;

 private:
  KyrTopRelimitByVolumeContextForFastRunExt* extension_ = nullptr;
};
