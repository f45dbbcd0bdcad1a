// The H-geometry cache of older levels: the repair of its ratio H-vertices and the supports and
// limitations of its intersection H-vertices.

#include "KyrFilletManifoldCreatorBase.h"
#include "KyrNotYetBuilt.h"

long KyrFilletManifoldCreatorBase::FixCachedRatioHVertices(KyrBoneFillet*, KyrListPtrKyrHVertex&,
                                                           const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::FixCachedRatioHVertices");
}

long KyrFilletManifoldCreatorBase::GetReferenceHVertexFromEndCells(
    const KyrListPtrKyrHVertex&, const KyrListPtrKyrHVertex&, const KyrListPtrKyrEdge&, KyrVertex*,
    KyrIntersectionHVertex*&, KyrRatioHVertex*&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::GetReferenceHVertexFromEndCells");
}

long KyrFilletManifoldCreatorBase::GetBoneReferenceIntersectionHVertex(
    const KyrListPtrKyrHVertex&, const KyrListPtrKyrEdge&, KyrVertex*, const KyrListPtrKyrFace&,
    const KyrListPtrKyrFace&, const KyrListPtrKyrFace&, KyrIntersectionHVertex*&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::GetBoneReferenceIntersectionHVertex");
}

long KyrFilletManifoldCreatorBase::GetBoneReferenceRatioHVertex(
    const KyrListPtrKyrHVertex&, const KyrListPtrKyrEdge&, KyrVertex*, const KyrListPtrKyrEdge&,
    KyrVertex*, const KyrListPtrKyrFace&, const KyrListPtrKyrFace&, KyrBoneFillet&,
    KyrRatioHVertex*&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::GetBoneReferenceRatioHVertex");
}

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

long KyrFilletManifoldCreatorBase::FixIntersectionHVertexSupports(const KyrListPtrKyrFace&,
                                                                  const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::FixIntersectionHVertexSupports");
}

long KyrFilletManifoldCreatorBase::FixHGeometryLimitations(const KyrListPtrKyrFace&,
                                                           const KyrListPtrKyrFace&,
                                                           KyrListPtrKyrHVertex&) {
  KYR_NOT_YET_BUILT("KyrFilletManifoldCreatorBase::FixHGeometryLimitations");
}

