#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure of the topology intersection (3 codes, from 0x20001;
/// see errorTable).
class KyrSubdIntersectTopologyIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdIntersectTopologyIntError);
};
