#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the handling of connected bar sets (11 codes, from
/// 0x20001; see errorTable).
class KyrSubdCBSIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdCBSIntError);
};
