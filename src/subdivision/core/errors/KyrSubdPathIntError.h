#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the handling of paths of bars (14 codes, from
/// 0x20001; see errorTable).
class KyrSubdPathIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdPathIntError);
};
