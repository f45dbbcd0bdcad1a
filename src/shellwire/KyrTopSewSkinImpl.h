#pragma once

#include "KyrString.h"

/// The sewing of a skin. The class holds here its operator identifier, registered when the
/// library is loaded.
class KyrTopSewSkinImpl {
 public:
  /// The operator identifier, "TopSewSkin".
  static const KyrString _OperatorId;
};
