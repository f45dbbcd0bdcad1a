#include "KyrSubdContourIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdContourIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdContourIntError)

const KyrErrDsc KyrSubdContourIntError::errorTable[] = {
    {0x20001, "StorageError", "Contour::Store Error", "Error occurs during Store on Contour."},
    {0x20002, "SimplifyError", "Contour::Simplify Error",
     "Error occurs during Simplify on Contour."},
    {0x20003, "InclusionIncoherence", "Inclusion Incoherence",
     "Max Contour is not contained in a partition of Min Contours."},
    {0x20004, "CreateGraphFacesError", "Contour::CreateGraphFaces Error",
     "Error occurs during CreateGraphFaces on Contour."},
};
const unsigned int KyrSubdContourIntError::errorTableLength = 4;
