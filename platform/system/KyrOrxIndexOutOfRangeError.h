#pragma once

#include "KyrError.h"

/// An index outside its accepted range: the index asked and the range low..high that the
/// thrower gives (message identifier "IndexOutOfRange", catalogue "KyrMathematics"; the three
/// numbers are also the error's parameters, in that order). Thrown by value through KYR_THROW,
/// which records the source position.
class KyrOrxIndexOutOfRangeError : public KyrInputError {
 public:
  /// The error for `index` against the range `low`..`high`.
  KyrOrxIndexOutOfRangeError(long index, long low, long high);
  KYR_DECLARE_ERROR_CLASS();

  /// The index asked.
  long GetIndex() const { return index_; }
  /// The low end of the range.
  long GetLow() const { return low_; }
  /// The high end of the range.
  long GetHigh() const { return high_; }

 private:
  long index_;
  long low_;
  long high_;
};
