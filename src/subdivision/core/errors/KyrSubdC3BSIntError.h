#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the handling of connected 3D bar sets (8 codes,
/// from 0x20001; see errorTable).
class KyrSubdC3BSIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdC3BSIntError);
};
