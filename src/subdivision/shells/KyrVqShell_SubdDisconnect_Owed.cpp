// The flattening of skins that the disconnection of shells calls: the merge at flattening of
// the intersection skin.
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdIntersectionSkin.h"

void KyrSubdIntersectionSkin::FlattenOnConfused(const KyrSoftwareConfiguration* configuration,
                                                KyrSubdFace*& partner) {
  AbsorbConfusedSkin(configuration, partner);
}

void KyrSubdIntersectionSkin::FlattenOnConfusedFaces(const KyrSoftwareConfiguration* configuration,
                                                     KyrSubdArrayFaceP& faces,
                                                     KyrSubdIntersectionSkin* partnerSkin) {
  AbsorbConfusedSkinFaces(configuration, faces, partnerSkin);
}
