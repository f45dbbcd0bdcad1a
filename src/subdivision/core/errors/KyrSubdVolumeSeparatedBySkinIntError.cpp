#include "KyrSubdVolumeSeparatedBySkinIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdVolumeSeparatedBySkinIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdVolumeSeparatedBySkinIntError)

const KyrErrDsc KyrSubdVolumeSeparatedBySkinIntError::errorTable[] = {
    {0x20001, "InvertedOperands", "Compatible method has invalid operands",
     "Please call Volume->Compatible(Skin) instead of Skin->Compatible(Volume)."},
};
const unsigned int KyrSubdVolumeSeparatedBySkinIntError::errorTableLength = 1;
