#include "KyrSubdIntersectTopologyIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdIntersectTopologyIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdIntersectTopologyIntError)

const KyrErrDsc KyrSubdIntersectTopologyIntError::errorTable[] = {
    {0x20001, "InterGeomError", "Error in IntersectTopology/IntersectGeometry",
     "Error in IntersectGeometry method called by IntersectTopology method."},
    {0x20002, "RelimitError", "Error in IntersectTopology/Relimit",
     "Error in Relimit method called by IntersectTopology method."},
    {0x20003, "Unknown", "Unknown error in IntersectTopology",
     "Unexpected error occurs in IntersectTopology method."},
};
const unsigned int KyrSubdIntersectTopologyIntError::errorTableLength = 3;
