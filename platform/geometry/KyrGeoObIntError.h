#pragma once

#include "KyrError.h"

/// Internal error of the geometric objects: a number that tells the case, the message key and
/// its catalogue ("KyrGeometricObjects"), and the message's parameters in order. Case 1 with the
/// key "GeoObIntBindingFailed" is a binding the platform could not resolve (the parameters name
/// the domain and the interface that was looked for).
class KyrGeoObIntError : public KyrInternalError {
 public:
  /// The error of the case `number` with the message key `messageId` of `catalog`.
  KyrGeoObIntError(int number, const char* messageId, const char* catalog);
  KYR_DECLARE_ERROR_CLASS();

  /// The number of the case.
  int GetNumber() const { return number_; }

 private:
  int number_;
};
