#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure of the report-and-missing management (1 code, from
/// 0x20001; see errorTable).
class KyrSubdReportMissingIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdReportMissingIntError);
};
