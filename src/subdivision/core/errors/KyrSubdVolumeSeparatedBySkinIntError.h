#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a compatible fusion called with its operands inverted (skin
/// first) (1 code, from 0x20001; see errorTable).
class KyrSubdVolumeSeparatedBySkinIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdVolumeSeparatedBySkinIntError);
};
