#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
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

namespace {
// The threshold from which union and intersection merge skins of one input shell whatever
// their sides: a per-process forced level, else the exported constant. Read once.
int InterSkinMergeThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_InterSkinMergeFromSameShell");
    return forced == -2 ? KyrOrxVersionLevel_Boolean_InterSkinMergeFromSameShell : forced;
  });
}
}  // namespace

int32_t KyrSubdInterSkin::IsNeighbourCompatible(KyrSubdEdgeCurve* scar, KyrSubdEdgeCurve* curve,
                                                KyrSubdInterSkin* self,
                                                KyrSubdInterSkin* candidate, int operation,
                                                KyrSoftwareConfiguration* configuration) {
  if (!scar || !curve || !self || !candidate) return 0;
  const bool sameSides = scar->IsLeft() == curve->IsLeft();
  const bool differentOperands = (self->side_ == 1 && candidate->side_ == -1) ||
                                 (self->side_ == -1 && candidate->side_ == 1);
  const bool sameOperand = (self->side_ == 1 || self->side_ == -1) &&
                           self->side_ == candidate->side_;
  switch (operation) {
    case 0:
    case 1: {
      if (!configuration) KyrSubdBlockThrowInternalError();
      if (configuration->GetOrxLevel("") < InterSkinMergeThreshold() && sameSides) return 0;
      return self->shell_ == candidate->shell_ ? 1 : 0;
    }
    case 2:
      return sameSides && differentOperands ? 1 : 0;
    case 3: {
      const int p = self->skin_ ? self->skin_->GetPosition() : 0;
      const int q = candidate->skin_ ? candidate->skin_->GetPosition() : 0;
      if (sameSides) return differentOperands && p != q ? 2 : 0;
      return sameOperand && p == q ? 1 : 0;
    }
    default:
      return 0;
  }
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
