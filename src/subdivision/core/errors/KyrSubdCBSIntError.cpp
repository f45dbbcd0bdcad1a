#include "KyrSubdCBSIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdCBSIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdCBSIntError)

const KyrErrDsc KyrSubdCBSIntError::errorTable[] = {
    {0x20001, "BuildClosedPathsError", "CBS::BuildClosedPaths Error",
     "Error occurs during BuildClosedPaths on CBS."},
    {0x20002, "InitializePositionsError", "CBS::InitializePositions Error",
     "Error occurs during InitializePositions on CBS."},
    {0x20003, "PropagatePositionsError", "CBS::PropagatePositions Error",
     "Error occurs during PropagatePositions on CBS."},
    {0x20004, "InvalidMaxNumber", "Invalid number of max contours",
     "CBS contains anincoherent number of maximal contours."},
    {0x20005, "BuildContoursTreeError", "CBS::BuildContoursTree Error",
     "Error occurs during BuildContoursTree on CBS."},
    {0x20006, "CreateContoursError", "CBS::CreateContours Error",
     "Error occurs during CreateContours on CBS."},
    {0x20007, "NoStartBar", "Start bar not found", "Search of start bar failed."},
    {0x20008, "GetStartBarError", "CBS::GetStartBar Error",
     "Error occurs during GetStartBar on CBS."},
    {0x20009, "BarNotPositionned", "Bar not positionned",
     "One bar could not be positionned versus CBS."},
    {0x2000a, "SelectInternalBarsError", "CBS::SelectInternalBars Error",
     "Error occurs during SelectInternalBars on CBS."},
    {0x2000b, "NoInternalBar", "No Internal Bar", "A Contour Without Internal Bar has been built."},
};
const unsigned int KyrSubdCBSIntError::errorTableLength = 11;
