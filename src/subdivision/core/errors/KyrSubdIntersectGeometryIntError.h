#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure of the geometric intersection (1 code, from 0x20001;
/// see errorTable).
class KyrSubdIntersectGeometryIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdIntersectGeometryIntError);
};
