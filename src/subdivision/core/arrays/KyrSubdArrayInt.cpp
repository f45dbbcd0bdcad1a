// Queries on the engine's integer arrays.

#include "KyrSubdArrayInt.h"

bool KyrSubdArrayIntHasNonZero(KyrSubdArrayInt& values) {
  for (int i = 0; i < values.GetCount(); ++i)
    if (values[i] != 0) return true;
  return false;
}
