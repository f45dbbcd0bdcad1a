#include "KyrSubdC3BSIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdC3BSIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdC3BSIntError)

const KyrErrDsc KyrSubdC3BSIntError::errorTable[] = {
    {0x20001, "BuildC3bsError", "C3BS::BuildC3bs Error", "Error occurs during BuildC3bs on C3BS."},
    {0x20002, "PropagatePositionsError", "C3BS::PropagatePositions Error",
     "Error occurs during PropagatePositions on C3BS."},
    {0x20003, "InvalidMaxNumber", "Invalid number of max contours",
     "C3BS contains an incoherent number of maximal contours."},
    {0x20004, "Build3DContoursTreeError", "C3BS::Build3DContoursTree Error",
     "Error occurs during Build3DContoursTree on C3BS."},
    {0x20005, "Create3DContoursError", "C3BS::Create3DContours Error",
     "Error occurs during Create3DContours on C3BS."},
    {0x20006, "BarNotPositionned", "Bar not positionned",
     "One bar could not be positionned versus C3BS."},
    {0x20007, "SelectInternalBarsError", "C3BS::SelectInternalBars Error",
     "Error occurs during SelectInternalBars on C3BS."},
    {0x20008, "NoInternalBar", "No Internal Bar", "A Contour Without Internal Bar has been built."},
};
const unsigned int KyrSubdC3BSIntError::errorTableLength = 8;
