#include "KyrSubdIntersectGeometryIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdIntersectGeometryIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdIntersectGeometryIntError)

const KyrErrDsc KyrSubdIntersectGeometryIntError::errorTable[] = {
    {0x20001, "Unknown", "Unknown error in IntersectGeometry",
     "Unexpected error occurs in IntersectGeometry method."},
};
const unsigned int KyrSubdIntersectGeometryIntError::errorTableLength = 1;
