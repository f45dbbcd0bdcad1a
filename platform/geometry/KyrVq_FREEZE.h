#pragma once

#include "KyrError.h"

class KyrOrxObject;

/// The error a change of a frozen modeler object raises (message identifier "FrozenObject" of
/// the catalogue "KyrGeometricObjects"; parameter: the name of the refused method).
class KyrOrxFrozenObjectError : public KyrInputError {
 public:
  /// The error for `method` (null gives an empty parameter).
  explicit KyrOrxFrozenObjectError(const char* method);
  KYR_DECLARE_ERROR_CLASS();
};

/// The platform's freeze guard. A setter of the model asks IsRefused first and, when it answers
/// true, reports through Error before changing anything.
class KyrVq_FREEZE {
 public:
  /// Whether a change of `object` is refused: it carries a frozen flag and not both
  /// temporary-change bits. False for null.
  static bool IsRefused(const KyrOrxObject* object);
  /// Reports that `method` was asked to change the frozen `object`: throws
  /// KyrOrxFrozenObjectError naming the method. A null object is a null report and nothing is
  /// thrown.
  static void Error(const KyrOrxObject* object, const char* method);
  /// Number of freeze reports made since the process started (test hook).
  static long Count();
};
