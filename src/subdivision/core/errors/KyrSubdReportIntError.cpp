#include "KyrSubdReportIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdReportIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdReportIntError)

const KyrErrDsc KyrSubdReportIntError::errorTable[] = {
    {0x20001, "ProjectionError", "Error in Report/Projection",
     "Error in Projection method called by Report method."},
    {0x20002, "ConfusedFaceError", "ConfusedFace::ReportConfusedFace Error",
     "Error occurs during ReportConfusedFace on ConfusedFace."},
    {0x20003, "ConfusedLoopError", "Loop::ReportConfusedLoop Error",
     "Error occurs during ReportConfusedLoop on Loop."},
    {0x20004, "Unknown", "Unknown error in Report", "Unexpected error occurs in Report method."},
};
const unsigned int KyrSubdReportIntError::errorTableLength = 4;
