#include "KyrSubd3DContourIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubd3DContourIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubd3DContourIntError)

const KyrErrDsc KyrSubd3DContourIntError::errorTable[] = {
    {0x20001, "StorageError", "3DContour::Store Error", "Error occurs during Store on 3DContour."},
    {0x20002, "InclusionIncoherence", "Inclusion Incoherence",
     "Max 3DContour is not contained in a partition of Min 3DContours."},
    {0x20003, "Create3DGraphVolumesError", "Contour::Create3DGraphVolumes Error",
     "Error occurs during Create3DGraphVolumes on 3DContour."},
};
const unsigned int KyrSubd3DContourIntError::errorTableLength = 3;
