#include "KyrSubdCuttingIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdCuttingIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdCuttingIntError)

const KyrErrDsc KyrSubdCuttingIntError::errorTable[] = {
    {0x20001, "SpacesIncoherence", "Incoherent Spaces in Cutting method",
     "Number of Confused Edges is incoherent with number of Cutting Vertices."},
    {0x20002, "FutureConfError", "KyrSubdFace::FindFutureConfusedFace Error",
     "Error occurs during FindFutureConfusedFace on KyrSubdFace."},
    {0x20003, "DisconnectError", "Error in Cutting/Disconnect",
     "Error in Disconnect method called by Cutting method."},
    {0x20004, "ImportGraphError", "Error in Cutting/ImportGraph",
     "Error in ImportGraph method called by Cutting method."},
    {0x20005, "Import3DGraphError", "Error in Cutting/Import3DGraph",
     "Error in Import3DGraph method called by Cutting method."},
    {0x20006, "FlattenError", "KyrVqLoop::Flatten Error",
     "Error occurs during Flatten on KyrVqLoop."},
    {0x20007, "Unknown", "Unknown error in Cutting", "Unexpected error occurs in Cutting method."},
};
const unsigned int KyrSubdCuttingIntError::errorTableLength = 7;
