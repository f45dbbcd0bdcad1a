#include "KyrSubdCheckIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdCheckIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdCheckIntError)

const KyrErrDsc KyrSubdCheckIntError::errorTable[] = {
    {0x20001, "InterTopoError", "Error in Loop::CalculatePosition/IntersectTopology",
     "Error in IntersectTopology method called by KyrVqLoop::CalculatePosition method."},
    {0x20002, "LoopOrientation", "Loop Orientation Calculation Failed",
     "Unable to calculate Loop Orientation."},
    {0x20003, "NotClosed", "Unclosed Loop",
     "The Loop is open or the material position is not continuous along the Loop."},
    {0x20004, "WrongLoopOrientation", "Wrong Loop Orientation",
     "Face Material is on the wrong side of Loop."},
    {0x20005, "WrongLoopPosition", "Wrong Loop Position",
     "One Internal Loop is not inside External Loop or is not outside another Internal Loop."},
    {0x20006, "ShellOrientation", "Shell Orientation Calculation Failed",
     "Unable to calculate Shell Orientation."},
    {0x20007, "WrongShellOrientation", "Wrong Shell Orientation",
     "Face Material is on the wrong side of Shell."},
    {0x20008, "WrongShellPosition", "Wrong Shell Position",
     "One Internal Shell is not inside External Shell or is not outside another Internal Shell."},
    {0x20009, "FaceOrientationIncoherence", "Adjacent Faces Orientation Incoherence",
     "Two adjacent Faces have opposite normal directions."},
    {0x2000a, "Unknown", "Unknown error in Check", "Unexpected error occurs in Check method."},
};
const unsigned int KyrSubdCheckIntError::errorTableLength = 10;
