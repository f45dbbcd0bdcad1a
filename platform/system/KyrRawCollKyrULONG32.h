#pragma once

#include <cstdint>

#include "KyrRawColl.h"

/// A collection of unsigned 32-bit values (type identifiers), indexed from 1 (see KyrRawCollOf).
class KyrRawCollKyrULONG32 : public KyrRawCollOf<uint32_t> {
 public:
  using KyrRawCollOf<uint32_t>::KyrRawCollOf;
};
