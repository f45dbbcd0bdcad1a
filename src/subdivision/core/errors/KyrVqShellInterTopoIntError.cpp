/*
 * Ties each way a shell topology intersection can fail, in the intersection step, in the report
 * step or for an unknown cause, to a numeric code and its message texts.
 */
#include "KyrVqShellInterTopoIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrVqShellInterTopoIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrVqShellInterTopoIntError)

const KyrErrDsc KyrVqShellInterTopoIntError::errorTable[] = {
    {0x20001, "InterTopoError", "Error in Shell::IntersectTopology/IntersectTopology",
     "Error in IntersectTopology method called by KyrVqShell::IntersectTopology method."},
    {0x20002, "MissingError", "Error in Shell::IntersectTopology/ReportAndMissing",
     "Error in ReportAndMissing method called by KyrVqShell::IntersectTopology method."},
    {0x20003, "Unknown", "Unknown error in Shell::IntersectTopology",
     "Unexpected error occurs in KyrVqShell::IntersectTopology method."},
};
// Not computed from the table, so adding or removing a row means changing this number too; the 3
// matches codes 0x20001 to 0x20003.
const unsigned int KyrVqShellInterTopoIntError::errorTableLength = 3;
