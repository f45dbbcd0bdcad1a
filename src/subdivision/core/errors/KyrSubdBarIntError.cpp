#include "KyrSubdBarIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdBarIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdBarIntError)

const KyrErrDsc KyrSubdBarIntError::errorTable[] = {
    {0x20001, "NoNextBar", "Next bar not found.", "Search of next bar failed."},
    {0x20002, "Empty", "Empty Bar", "Empty Bar cannot be used by operators."},
    {0x20003, "PropagatePositionError", "Bar:PropagatePosition: Error",
     "Error occurs during PropagatePosition on Bar."},
    {0x20004, "EvaluateGeometricalStartError", "Bar::EvaluateGeometricalStart Error",
     "Error occurs during EvaluateGeometricalStart on Bar."},
    {0x20005, "EvaluateGeometricalEndError", "Bar::EvaluateGeometricalEnd Error",
     "Error occurs during EvaluateGeometricalEnd on Bar."},
    {0x20006, "EvaluateGeometricalMiddleError", "Bar::EvaluateGeometricalMiddle Error",
     "Error occurs during EvaluateGeometricalMiddle on Bar."},
    {0x20007, "BuildFromError", "Bar::BuildFrom Error", "Error occurs during BuildFrom on Bar."},
};
const unsigned int KyrSubdBarIntError::errorTableLength = 7;
