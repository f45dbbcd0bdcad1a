#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a compatible fusion called with its operands inverted (edge
/// curve first) (1 code, from 0x20001; see errorTable).
class KyrSubdFSSeparatedByECIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdFSSeparatedByECIntError);
};
