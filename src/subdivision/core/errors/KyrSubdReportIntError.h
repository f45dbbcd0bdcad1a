#pragma once

#include "KyrSubdInternalError.h"

/// Engine internal error raised on a failure of the report step (4 codes, from 0x20001;
/// see errorTable).
class KyrSubdReportIntError : public KyrSubdInternalError {
  KYR_SUBD_DECLARE_INTERNAL_ERROR(KyrSubdReportIntError);
};
