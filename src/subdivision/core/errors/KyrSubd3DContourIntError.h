#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the handling of 3D contours (3 codes, from 0x20001;
/// see errorTable).
class KyrSubd3DContourIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubd3DContourIntError);
};
