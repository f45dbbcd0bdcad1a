#pragma once

#include "KyrUnicodeString.h"

/// The error information of operators. The class holds here the type names that an error
/// information records for its error object and compares with.
class KyrGMTopErrorInfo {
 public:
  /// The type name of a diagnosis, "KyrOrxDiagnosis".
  static const KyrUnicodeString _OrxDiagnosisName;
  /// The type name of an operator input error, "KyrTopOpInError".
  static const KyrUnicodeString _TopOpInErrorName;
};
