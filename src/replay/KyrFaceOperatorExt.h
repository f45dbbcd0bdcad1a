#pragma once

#include "KyrString.h"

/// The face operator's replay extension. The class holds here its operator identifier, registered
/// when the library is loaded.
class KyrFaceOperatorExt {
 public:
  /// The operator identifier, "FaceOperator".
  static const KyrString _OperatorId;
};
