// KyrGMLiveRibbonSorter: logical multi-step fillets

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Multi-step fillet handling, laid out as seed grouping, bone neighbours, convexity clusters and
// the choice of step segments. The types let neighbour lists pass from one step to the next, but
// each body only names itself to KYR_NOT_YET_BUILT, so no step starts another and the working list
// keeps its seeds.
void KyrGMLiveRibbonSorter::RemoveLogicalMultiStepFillets(KyrListPtrKyrDRepSeed& /*working*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::RemoveLogicalMultiStepFillets");
}

void KyrGMLiveRibbonSorter::GroupSupportingSeeds(const KyrListPtrKyrDRepSeed& /*seeds*/,
                                                 int /*key*/,
                                                 KyrListPtrListPOfKyrDRepSeed& /*groups*/,
                                                 bool /*colour*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GroupSupportingSeeds");
}

// neighbours1 and neighbours2 are outputs here and const inputs of ComputeConvexityClusters and
// SelectStepSegments, so they must be filled before either of those is called.
void KyrGMLiveRibbonSorter::ComputeBoneNeighbours(const KyrListPtrKyrFilletBoneData& /*bones*/,
                                                  KyrListPtrKyrRawCollint& /*neighbours1*/,
                                                  KyrListPtrKyrRawCollint& /*neighbours2*/,
                                                  bool& /*branching*/, int& /*changes*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeBoneNeighbours");
}

// Clusters, convexities and cluster neighbours are three separate outputs; none is sized or
// cleared here.
void KyrGMLiveRibbonSorter::ComputeConvexityClusters(
    const KyrListPtrKyrFilletBoneData& /*bones*/, const KyrListPtrKyrRawCollint& /*neighbours1*/,
    const KyrListPtrKyrRawCollint& /*neighbours2*/, KyrListPtrKyrRawCollint& /*clusters*/,
    KyrRawCollint& /*convexities*/, KyrListPtrKyrRawCollint& /*clusterNeighbours*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeConvexityClusters");
}

// changes comes before branching here, the reverse of ComputeBoneNeighbours, and both are taken by
// value. Swapped arguments still compile through implicit conversion: 3 changes would arrive as
// branching true, and a false branching as 0 changes.
void KyrGMLiveRibbonSorter::SelectStepSegments(const KyrListPtrKyrFilletBoneData& /*bones*/,
                                               const KyrListPtrKyrRawCollint& /*neighbours1*/,
                                               const KyrListPtrKyrRawCollint& /*neighbours2*/,
                                               int /*changes*/, bool /*branching*/,
                                               KyrListPtrKyrDRepSeed& /*selected*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SelectStepSegments");
}
