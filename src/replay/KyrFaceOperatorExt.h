#pragma once

#include "KyrString.h"

/// The face operator's replay extension. The class holds here its operator identifier, registered
/// when the library is loaded.
class KyrFaceOperatorExt {
 public:
  /// The operator identifier, "FaceOperator".
  static const KyrString _OperatorId;

  /// The operator identifier: the library's static string _OperatorId ("FaceOperator").
  const KyrString* GetOperatorId() const;
  /// The default operator identifier: the same static string _OperatorId.
  static const KyrString* GetDefaultOperatorId();
};
