/*
 * Builds the range error, keeping the three numbers both as fields and as text parameters.
 */
#include "KyrOrxIndexOutOfRangeError.h"

#include <string>

KyrOrxIndexOutOfRangeError::KyrOrxIndexOutOfRangeError(long index, long low, long high)
    : KyrInputError("IndexOutOfRange", "KyrMathematics"), index_(index), low_(low), high_(high) {
  // Index 7 against 0..4 gives the parameters "7", "0", "4".
  AddParameter(std::to_string(index));
  AddParameter(std::to_string(low));
  AddParameter(std::to_string(high));
}

KYR_DEFINE_ERROR_CLASS(KyrOrxIndexOutOfRangeError, KyrInputError)
