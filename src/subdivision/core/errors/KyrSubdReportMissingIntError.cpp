#include "KyrSubdReportMissingIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdReportMissingIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdReportMissingIntError)

const KyrErrDsc KyrSubdReportMissingIntError::errorTable[] = {
    {0x20001, "Unknown", "Unknown error in ReportAndMissing",
     "Unexpected error occurs in report and missing management."},
};
const unsigned int KyrSubdReportMissingIntError::errorTableLength = 1;
