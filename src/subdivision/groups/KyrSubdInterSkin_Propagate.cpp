#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGroupLevels.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSkinGroup.h"

namespace {
// Whether the scar edge's face is live and a model face, and its model edge is present.
bool IsWalkableScar(KyrSubdEdgeCurve* scar) {
  KyrSubdOccurence* edge = scar;
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  return KyrSubdOccurence::IsLive(face) && face->IsFS() == KyrSubdBooleanTrue && edge->GetClass();
}
}  // namespace

void KyrSubdInterSkin::PropagateGroupOverScars(int) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::PropagateGroupOverScars");
}

KyrSubdInterSkin* KyrSubdInterSkin::FindNeighbourBeyondScar_V2(int, KyrSubdEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::FindNeighbourBeyondScar_V2");
}

KyrSubdInterSkin* KyrSubdInterSkin::FindNeighbourBeyondScar_V1(int, KyrSubdEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::FindNeighbourBeyondScar_V1");
}

int32_t KyrSubdInterSkin::IsNeighbourCompatible(KyrSubdEdgeCurve*, KyrSubdEdgeCurve*,
                                                KyrSubdInterSkin*, KyrSubdInterSkin*, int,
                                                KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::IsNeighbourCompatible");
}

void KyrSubdInterSkin::PropagateGroupToUniqueNeighbours(int) {
  if (!skin_ || !group_) KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(skin_)) return;
  KyrSubdArrayEdgeCurveP& scar = skin_->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsWalkableScar(scar[i])) continue;
    if (KyrSubdInterSkin* neighbour = FindUniqueNeighbour(scar[i])) JoinGroup(neighbour);
  }
}

KyrSubdInterSkin* KyrSubdInterSkin::FindUniqueNeighbour(KyrSubdEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::FindUniqueNeighbour");
}

void KyrSubdInterSkin::CloseGroupOverScars(int operation) {
  if (!skin_ || !group_) KyrSubdBlockThrowInternalError();
  if (!KyrSubdOccurence::IsLive(skin_)) return;
  KyrSubdArrayEdgeCurveP& scar = skin_->GetScar();
  for (int i = 0; i < scar.GetCount(); ++i) {
    if (!scar[i]) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsWalkableScar(scar[i])) continue;
    if (CountGroupSkinsAtEdge(scar[i]) % 2 == 0) continue;
    KyrSubdInterSkin* neighbour = ChooseNeighbourToClose(operation, scar[i]);
    if (!neighbour) {
      if (KyrSubdGroupLevel("Orx_Versionning_Boolean_KyrFaceOrder") <
          KyrOrxVersionLevel_InterSkin_SolveDiff_BetterError)
        KyrSubdBlockThrowInternalError();
      KyrTopOpInError* error =
          CreateInaccurateContactError(static_cast<KyrVqEdge*>(scar[i]->GetClass()));
      KyrTopOpInError thrown = *error;
      delete error;
      KYR_THROW(thrown);
    }
    JoinGroup(neighbour);
  }
}

int32_t KyrSubdInterSkin::CountGroupSkinsAtEdge(KyrSubdEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::CountGroupSkinsAtEdge");
}

KyrSubdInterSkin* KyrSubdInterSkin::ChooseNeighbourToClose(int, KyrSubdEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::ChooseNeighbourToClose");
}

KyrTopOpInError* KyrSubdInterSkin::CreateInaccurateContactError(KyrVqEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::CreateInaccurateContactError");
}
