#include "KyrSubdGraphIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdGraphIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdGraphIntError)

const KyrErrDsc KyrSubdGraphIntError::errorTable[] = {
    {0x20001, "CBSCreation", "ConnectedBarSet Creation Failed",
     "Error in the identification of the ConnectedBarSets of the Disconnection Graph."},
    {0x20002, "CreateContoursError", "Graph::CreateContours Error",
     "Error occurs during CreateContours on Graph."},
    {0x20003, "BuildContoursTreeError", "Graph::BuildContoursTree Error",
     "Error occurs during BuildContoursTree on Graph."},
    {0x20004, "CreateGraphFacesError", "Graph::CreateGraphFaces Error",
     "Error occurs during CreateGraphFaces on Graph."},
    {0x20005, "ExportFacesError", "Graph::ExportFaces Error",
     "Error occurs during ExportFaces on Graph."},
    {0x20006, "DestroyError", "Graph::Destroy Error", "Error occurs during Destroy on Graph."},
    {0x20007, "MissingLink", "Unconnected Object",
     "No link is found between two objects supposed to be connected."},
    {0x20008, "Unknown", "Unknown error in Graph",
     "Unexpected error occurs during Graph Handling."},
};
const unsigned int KyrSubdGraphIntError::errorTableLength = 8;
