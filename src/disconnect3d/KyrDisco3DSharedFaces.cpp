// The shared-face treatment of the compositions of a union or a difference: the merges across
// dissolved skins; the judgments read the engine's cells and the skins' shared-face side values.

#include "KyrDisco3DSharedFaces.h"

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DSkin.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdInternalError.h"

namespace {

// Removes from `list` (scanned from the last) and from `discard` every composition that
// `discard` holds, and deletes it.
void DropDiscarded(KyrListPtrDisco3DCellCompo* list, KyrListPtrDisco3DCellCompo* discard) {
  for (int i = list->Size(); i >= 1; --i) {
    KyrDisco3DCellCompo* compo = (*list)[i];
    if (!discard->Locate(compo)) continue;
    list->RemovePosition(i);
    discard->RemoveValue(compo);
    delete compo;
  }
}

}  // namespace

void KyrDisco3DSharedFaces::ApplySharedDifference(KyrListPtrDisco3DCellCompo*) {
  KYR_NOT_YET_BUILT("KyrDisco3DSharedFaces::ApplySharedDifference");
}

void KyrDisco3DSharedFaces::ApplySharedUnion(KyrListPtrDisco3DCellCompo*) {
  KYR_NOT_YET_BUILT("KyrDisco3DSharedFaces::ApplySharedUnion");
}

std::pair<bool, bool> KyrDisco3DSharedFaces::JudgeSharedDifference(KyrDisco3DCellCompo*,
                                                                   KyrSubdArrayDisco3DSkinP*) {
  KYR_NOT_YET_BUILT("KyrDisco3DSharedFaces::JudgeSharedDifference");
}

void KyrDisco3DSharedFaces::CollectSharedUnionSkins(KyrDisco3DCellCompo*, KyrSubdArrayDisco3DSkinP*) {
  KYR_NOT_YET_BUILT("KyrDisco3DSharedFaces::CollectSharedUnionSkins");
}

void KyrDisco3DSharedFaces::ClassifySharedUnionSkin(KyrDisco3DAssocSkinBoolori*, KyrDisco3DSkin*,
                                                    KyrDisco3DSkin*, KyrSubdArrayDisco3DSkinP*,
                                                    KyrSubdArrayDisco3DSkinP*,
                                                    KyrSubdArrayDisco3DSkinP*) {
  KYR_NOT_YET_BUILT("KyrDisco3DSharedFaces::ClassifySharedUnionSkin");
}

void KyrDisco3DSharedFaces::MergeAcrossDissolvedSkins(KyrListPtrDisco3DCellCompo* list,
                                                      KyrSubdArrayDisco3DSkinP* dissolve,
                                                      KyrListPtrDisco3DCellCompo* discard) {
  if (!list || !dissolve || !discard) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (dissolve->GetCount() == 0) {
    DropDiscarded(list, discard);
    return;
  }
  for (int d = 0; d < dissolve->GetCount(); ++d) {
    KyrDisco3DSkin* skin = (*dissolve)[d];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    // The two compositions on either side of the skin, from the last.
    KyrDisco3DCellCompo* a = nullptr;
    KyrDisco3DCellCompo* b = nullptr;
    for (int i = list->Size(); i >= 1 && !b; --i) {
      KyrDisco3DCellCompo* compo = (*list)[i];
      if (!compo || !compo->ContainsSkin(skin)) continue;
      (a ? b : a) = compo;
    }
    if (!a) continue;
    if (!b) KyrSubdBlockThrowInternalError();
    bool merged = false;
    for (int k = a->GetNbInnerLists(); k >= 1 && !merged; --k)
      if (KyrDisco3DCellCompo::IsOuterEqualToInnerList(b, a, k)) {
        discard->Append(b);
        MergeAcrossCavity(a, b, k);
        merged = true;
      }
    for (int k = b->GetNbInnerLists(); k >= 1 && !merged; --k)
      if (KyrDisco3DCellCompo::IsOuterEqualToInnerList(a, b, k)) {
        discard->Append(a);
        MergeAcrossCavity(b, a, k);
        merged = true;
      }
    if (!merged) {
      discard->Append(a);
      b->MergeAcrossSkin(a, skin, _Engine);
    }
    DropDiscarded(list, discard);
  }
}

void KyrDisco3DSharedFaces::MergeAcrossCavity(KyrDisco3DCellCompo* a, KyrDisco3DCellCompo* b, int k) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrDisco3DAssocSkinBoolori* cavity = a->GetInnerList(k);
  if (!cavity) KyrSubdBlockThrowInternalError();
  KyrSubdArrayDisco3DSkinP skins(1);
  for (int i = 1; i <= cavity->Size(); ++i)
    if ((*cavity)[i]) skins.FindOrAdd((*cavity)[i]->_Skin);
  a->Merge(b, skins, _Engine);
}
