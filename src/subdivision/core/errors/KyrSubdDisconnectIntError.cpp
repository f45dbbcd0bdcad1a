#include "KyrSubdDisconnectIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdDisconnectIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdDisconnectIntError)

const KyrErrDsc KyrSubdDisconnectIntError::errorTable[] = {
    {0x20001, "DisconnectError", "Error in Disconnect/Disconnect",
     "Error in Disconnect method called by Disconnect method."},
    {0x20002, "CuttingError", "Error in Disconnect/Cut",
     "Error in Cutting method called by Disconnect method."},
    {0x20003, "ReportError", "Error in Disconnect/Report",
     "Error in Report method called by Disconnect method."},
    {0x20004, "ClassIncoherence", "Incoherent Disconnect of Class",
     "Two occurences of Class behave differently at Disconnect."},
    {0x20005, "NbDisconnectors", "Invalid Number of Disconnectors",
     "The disconnecting occurences are too numerous."},
    {0x20006, "Unknown", "Unknown error in Disconnect",
     "Unexpected error occurs in Disconnect method."},
};
const unsigned int KyrSubdDisconnectIntError::errorTableLength = 6;
