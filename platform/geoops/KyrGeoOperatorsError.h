#pragma once

#include "KyrError.h"

/// Input error of the geometric operators, with a number that tells the case (message
/// identifier "GeoOperatorsError_<number>", catalogue "KyrGeoOperators"):
/// - 1 (kUnsupportedOperands): a creation function was given operands it does not handle;
/// - 2 (kNotRun): a result was read before a successful run;
/// - 3 (kBadArgument): a null operand, an index out of range or a reading past the solutions.
/// The thrower adds the name of the refusing member as the error's parameter.
class KyrGeoOperatorsError : public KyrInputError {
 public:
  static constexpr int kUnsupportedOperands = 1;
  static constexpr int kNotRun = 2;
  static constexpr int kBadArgument = 3;

  /// The error of the case `number`, naming the refusing member `member` (may be null).
  explicit KyrGeoOperatorsError(int number, const char* member = nullptr);
  KYR_DECLARE_ERROR_CLASS();

  /// The number of the case.
  int GetNumber() const { return number_; }

 private:
  int number_;
};
