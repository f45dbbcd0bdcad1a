// Neighbourhoods and paths through ribbons, common cells through fillets, and the test option
// that forces fillets.

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"

void KyrGMTessformUtilities::GetNeighboorFaceListThrowRibbons(const KyrListPtrKyrFace& faces,
                                                              KyrLiveBody& liveBody,
                                                              KyrListPtrKyrFace& neighbours,
                                                              KyrListPtrKyrFace& ribbonFaces) {
  (void)faces;
  (void)liveBody;
  (void)neighbours;
  (void)ribbonFaces;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetNeighboorFaceListThrowRibbons");
}

void KyrGMTessformUtilities::GetNeighboorFaceHTThrowRibbons(KyrFace* face, KyrLiveBody& liveBody,
                                                            KyrFaceHashTable& neighbours,
                                                            KyrFaceHashTable& ribbonFaces) {
  (void)face;
  (void)liveBody;
  (void)neighbours;
  (void)ribbonFaces;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetNeighboorFaceHTThrowRibbons");
}

void KyrGMTessformUtilities::GetNeighboorFaceHTThroughRibbons(const KyrFaceHashTable& faces,
                                                              KyrLiveBody* liveBody,
                                                              KyrOrxHashTableWithAssoc& result) {
  (void)faces;
  (void)liveBody;
  (void)result;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetNeighboorFaceHTThroughRibbons");
}

void KyrGMTessformUtilities::GetPathFaceListThrowRibbons(KyrListPtrKyrFace first,
                                                         KyrListPtrKyrFace second,
                                                         KyrLiveBody& liveBody,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrListPtrKyrFace& path) {
  (void)first;
  (void)second;
  (void)liveBody;
  (void)configuration;
  (void)path;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetPathFaceListThrowRibbons");
}

void KyrGMTessformUtilities::GetCommonCellsThroughFillets(
    int count, const KyrListPtrKyrCellManifold* const sets, KyrBody* body, int dimension,
    KyrListPtrKyrCell& cells) {
  (void)count;
  (void)sets;
  (void)body;
  (void)dimension;
  (void)cells;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetCommonCellsThroughFillets");
}

void KyrGMTessformUtilities::GetCommonJoints(const KyrListPtrKyrBoneFillet& fillets,
                                             KyrLiveBody* liveBody,
                                             KyrListPtrKyrJointFillet& joints) {
  (void)fillets;
  (void)liveBody;
  (void)joints;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetCommonJoints");
}

void KyrGMTessformUtilities::FindExtremityFaceInRib(const KyrListPtrKyrEdge& edges,
                                                    const KyrListPtrKyrFace& faces, KyrBody* body,
                                                    KyrFace*& face) const {
  (void)edges;
  (void)faces;
  (void)body;
  (void)face;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::FindExtremityFaceInRib");
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrTFOHashTable<KyrCellManifold>& manifolds) {
  (void)manifolds;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::FilterForForceFilletTest");
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrListPtrKyrCellManifold& manifolds) {
  (void)manifolds;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::FilterForForceFilletTest");
}

void KyrGMTessformUtilities::FilterForForceFilletTest(KyrListPtrKyrFace& faces) {
  (void)faces;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::FilterForForceFilletTest");
}

void KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest(const KyrListPtrKyrCell& cells,
                                                                 KyrListPtrKyrEdge& edges) {
  (void)cells;
  (void)edges;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::ModifyCuttingEdgeForForceFilletTest");
}
