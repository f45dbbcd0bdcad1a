#pragma once

#include <cstdint>

#include "KyrRawColl.h"

/// A collection of signed 32-bit integers, indexed from 1 (see KyrRawCollOf): the orientations
/// and group sizes of the generic-naming queries.
class KyrRawCollKyrLONG32 : public KyrRawCollOf<int32_t> {
 public:
  using KyrRawCollOf<int32_t>::KyrRawCollOf;
};
