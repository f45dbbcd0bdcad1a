// The H-geometry cache of older levels: the ratio H-vertices along a bone.

#include "KyrFilletManifoldCreatorBase.h"
#include "KyrNotYetBuilt.h"

long KyrFilletManifoldCreatorBase::UpdateCachedRatioHVertices(
    KyrBoneFillet*, KyrListPtrKyrHVertex&, KyrListPtrKyrHVertex&, KyrHVertex*,
    const KyrListPtrKyrFace&, const KyrListPtrListPOfKyrEdge&, const KyrListPtrListPOfKyrEdge&,
    const KyrListPtrKyrVertex&, const KyrListPtrKyrVertex&, const KyrRawCollint&,
    const KyrRawColldouble&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::UpdateCachedRatioHVertices");
}

long KyrFilletManifoldCreatorBase::MakeRatioFromReferenceHVertex(
    KyrHVertex*, KyrFace*, const KyrListPtrKyrFace&, const KyrListPtrKyrFace&, double, double, int,
    const KyrListPtrKyrFace&, double&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::MakeRatioFromReferenceHVertex");
}

bool KyrFilletManifoldCreatorBase::CanPropagateEdgeBetweenFaceGroups(KyrBody*,
                                                                     const KyrListPtrKyrFace&,
                                                                     const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::CanPropagateEdgeBetweenFaceGroups");
}

long KyrFilletManifoldCreatorBase::ReplaceUnlimitedIntersectionHVertices(
    KyrListPtrKyrHVertex&, KyrHVertex*, KyrHEdge*, const KyrListPtrKyrFace&,
    const KyrListPtrKyrFace&, const KyrListPtrKyrFace&, const KyrRawColldouble&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::ReplaceUnlimitedIntersectionHVertices");
}

