#pragma once

#include "KyrGeoOperatorsError.h"

/// The index (0 or 1) of `operand` among `operands`, the two operands of a geometric operator
/// that takes two of a kind (its curves or its surfaces); raises KyrGeoOperatorsError
/// kBadArgument naming `member` when `operand` is null or neither of them.
template <class T>
int KyrGeoOperandIndex(const T* operand, T* const (&operands)[2], const char* member) {
  if (operand && operand == operands[0]) return 0;
  if (operand && operand == operands[1]) return 1;
  throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
}
