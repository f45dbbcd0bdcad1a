#pragma once

#include "KyrString.h"

/// The basic face selection of direct editing. The class holds here its operator identifier,
/// registered when the library is loaded.
class KyrGMTessformSelectFaceBasicImpl {
 public:
  /// The operator identifier, "GMTessformSelectFaceBasic".
  static const KyrString _OperatorName;
};
