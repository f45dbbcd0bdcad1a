// Faces chained by adjacency and grouped into chains.

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"

// Offers three ways to order or group faces by signature, with the same body in each: arguments
// discarded, then KYR_NOT_YET_BUILT with the method's name. Lists, groups and `closed` keep the
// caller's values, and no method here uses another.
long KyrGMTessformUtilities::SortFaces(KyrListPtrKyrFace& faces, int& closed,
                                       KyrSoftwareConfiguration* configuration, KyrFace* start) {
  (void)faces;
  (void)closed;
  (void)configuration;
  (void)start;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::SortFaces");
}

// Takes `faces` by value, while SortFaces takes its list by reference and has no separate output
// for the order.
long KyrGMTessformUtilities::SortAndGroupFaces(KyrListPtrKyrFace faces,
                                               KyrListPtrListPOfKyrFace& groups,
                                               KyrSoftwareConfiguration* configuration) {
  (void)faces;
  (void)groups;
  (void)configuration;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::SortAndGroupFaces");
}

void KyrGMTessformUtilities::GetSortedGroupsOfConnexFaces(const KyrListPtrKyrFace& faces,
                                                          KyrBody& body,
                                                          KyrListPtrListPOfKyrFace& groups,
                                                          KyrSoftwareConfiguration* configuration) {
  (void)faces;
  (void)body;
  (void)groups;
  (void)configuration;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetSortedGroupsOfConnexFaces");
}
