// KyrGMLiveRibbonSorter: chamfer parameter groups and their joining

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Chamfer grouping and the piece comparisons beside it. GetChamferBoneSkins calls the grouping
// once for each convexity whose list is not empty, passing the sorter's length tolerance and its
// list of created pieces. It starts from an empty group list, skips null groups and deletes each
// group after use, so every list put there must be its own heap allocation that nothing else
// frees. The bodies here only name themselves to KYR_NOT_YET_BUILT and do not call one another.
int KyrGMLiveRibbonSorter::GroupChamferPiecesByParameters(
    KyrListPtrKyrDRepSeed& /*seeds*/, double /*tolerance*/,
    KyrListPtrListPOfKyrDRepSeed& /*groups*/, KyrSoftwareConfiguration* /*configuration*/,
    KyrBody* /*body*/, KyrRecognizerContext* /*context*/,
    KyrListPtrKyrDRepSeed& /*createdPieces*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GroupChamferPiecesByParameters");
}

// found is a second outcome beside the bool result. It is not assigned here, so a caller should
// give it a value before the call.
bool KyrGMLiveRibbonSorter::CompareChamferSupportSides(KyrSoftwareConfiguration* /*configuration*/,
                                                       KyrGMLiveChamferRibbonPiece* /*reference*/,
                                                       KyrGMLiveChamferRibbonPiece* /*piece*/,
                                                       bool& /*found*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CompareChamferSupportSides");
}

// Pieces can come back through newPieces, apart from the long result. The list is not emptied
// here, so a caller reusing one list for several pieces has to clear it itself.
long KyrGMLiveRibbonSorter::DriveChamferPiece(KyrSoftwareConfiguration* /*configuration*/,
                                              KyrBody* /*body*/,
                                              KyrGMLiveChamferRibbonPiece* /*reference*/,
                                              KyrGMLiveChamferRibbonPiece* /*piece*/,
                                              KyrListPtrKyrDRepSeed& /*newPieces*/,
                                              KyrRecognizerContext* /*context*/, bool /*crossed*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::DriveChamferPiece");
}

bool KyrGMLiveRibbonSorter::ValidateChamferPiece(KyrSoftwareConfiguration* /*configuration*/,
                                                 KyrBody* /*body*/,
                                                 KyrGMLiveChamferRibbonPiece* /*piece*/,
                                                 KyrRecognizerContext* /*context*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ValidateChamferPiece");
}

void KyrGMLiveRibbonSorter::ComputeChamferSideEdges(KyrSoftwareConfiguration* /*configuration*/,
                                                    KyrGMLiveChamferRibbonPiece* /*piece*/,
                                                    KyrListPtrKyrEdge& /*edges1*/,
                                                    KyrListPtrKyrEdge& /*edges2*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeChamferSideEdges");
}

// Both lists are passed by value, so every call builds its own list objects and a change to them
// cannot alter the caller's lists.
bool KyrGMLiveRibbonSorter::HaveConnectedEdges(KyrListPtrKyrEdge /*first*/,
                                               KyrListPtrKyrEdge /*second*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::HaveConnectedEdges");
}

// Takes four lists by value, as HaveConnectedEdges takes two, so one call makes four list copies;
// this counts when it is called in a loop over pieces.
bool KyrGMLiveRibbonSorter::ShareEdgeList(KyrListPtrKyrEdge /*a*/, KyrListPtrKyrEdge /*b*/,
                                          KyrListPtrKyrEdge /*c*/, KyrListPtrKyrEdge /*d*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ShareEdgeList");
}
