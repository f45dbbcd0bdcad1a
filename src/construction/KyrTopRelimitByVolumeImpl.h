#pragma once

#include "KyrString.h"

/// The implementation of the relimitation by a volume. The class holds here its operator
/// identifier, registered when the library is loaded.
class KyrTopRelimitByVolumeImpl {
 public:
  /// The operator identifier, "KyrTopRelimitByVolume".
  static const KyrString _OperatorId;
};
