#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the handling of a disconnection graph (8 codes,
/// from 0x20001; see errorTable).
class KyrSubdGraphIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdGraphIntError);
};
