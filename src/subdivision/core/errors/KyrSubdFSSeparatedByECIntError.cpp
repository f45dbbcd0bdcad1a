#include "KyrSubdFSSeparatedByECIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdFSSeparatedByECIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdFSSeparatedByECIntError)

const KyrErrDsc KyrSubdFSSeparatedByECIntError::errorTable[] = {
    {0x20001, "InvertedOperands", "Compatible method has invalid operands",
     "Please call FaceSurface->Compatible(EdgeCurve) instead of EC->Compatible(FS)."},
};
const unsigned int KyrSubdFSSeparatedByECIntError::errorTableLength = 1;
