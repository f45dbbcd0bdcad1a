#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure of the cutting step (7 codes, from 0x20001;
/// see errorTable).
class KyrSubdCuttingIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdCuttingIntError);
};
