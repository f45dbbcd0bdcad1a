#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the handling of bars of a disconnection graph (7
/// codes, from 0x20001; see errorTable).
class KyrSubdBarIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdBarIntError);
};
