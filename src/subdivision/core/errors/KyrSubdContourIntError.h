#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the handling of contours (4 codes, from 0x20001;
/// see errorTable).
class KyrSubdContourIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdContourIntError);
};
