#pragma once

#include "KyrString.h"

/// The manifolder of bodies. The class holds here its operator identifier, registered when the
/// library is loaded.
class KyrExtTopManifolder {
 public:
  /// The operator identifier, "KyrTopManifolder".
  static const KyrString _OperatorId;
};
