#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure in the topology intersection of shells (3 codes, from
/// 0x20001; see errorTable).
class KyrVqShellInterTopoIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrVqShellInterTopoIntError);
};
