#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure of the orientation and position checks of loops and
/// shells (10 codes, from 0x20001; see errorTable).
class KyrSubdCheckIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdCheckIntError);
};
