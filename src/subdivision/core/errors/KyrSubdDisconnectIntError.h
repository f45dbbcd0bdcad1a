#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure of the disconnection step (6 codes, from 0x20001;
/// see errorTable).
class KyrSubdDisconnectIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdDisconnectIntError);
};
