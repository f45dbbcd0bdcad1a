// The shared-face treatment of the compositions of a union or a difference: the merges across
// dissolved skins; the judgments read the engine's cells and the skins' shared-face side values.

#include "KyrDisco3DSharedFaces.h"

#include <functional>
#include <vector>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DVol.h"
#include "BasicList.h"
#include "HashTableAssocList.h"
#include "KyrDisco3DSkin.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVq_NOrx.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdInternalError.h"

namespace {

// Removes from `list` (scanned from the last) and from `discard` every composition that
// `discard` holds, and deletes it.
void DropDiscarded(KyrListPtrDisco3DCellCompo* list, KyrListPtrDisco3DCellCompo* discard) {
  // Scanning from the last keeps the positions still to be visited valid after a removal. The
  // pointer leaves both lists before the delete, so neither is left with a dangling entry.
  for (int i = list->Size(); i >= 1; --i) {
    KyrDisco3DCellCompo* compo = (*list)[i];
    if (!discard->Locate(compo)) continue;
    list->RemovePosition(i);
    discard->RemoveValue(compo);
    delete compo;
  }
}

}  // namespace

void KyrDisco3DSharedFaces::ApplySharedDifference(KyrListPtrDisco3DCellCompo* list) {
  ApplyShared(list, true);
}

void KyrDisco3DSharedFaces::ApplySharedUnion(KyrListPtrDisco3DCellCompo* list) {
  ApplyShared(list, false);
}

namespace {

using AssocList = KyrListPtrDisco3DAssocSkinBoolori;

// The skins of a reference on the two operands' places: the skin on its operand's place, its
// boundary twin on the other one, with their intersection skins and numbers of component shells.
struct Pair {
  // Index 0 is the place of operand 1 and index 1 that of operand 2. An empty place has null
  // pointers and a count of 0, so a test such as n == 1 also tells that the place is filled.
  KyrDisco3DSkin* p[2] = {nullptr, nullptr};
  KyrSubdIntersectionSkin* is[2] = {nullptr, nullptr};
  int n[2] = {0, 0};
};

// For a skin of operand 2, the skin goes to index 1 and its twin to index 2 - 2 = 0; for operand 1
// it is index 0 and index 1.
Pair PairOf(KyrDisco3DSkin* skin) {
  Pair pair;
  if (skin->_Operand != 1 && skin->_Operand != 2) KyrSubdBlockThrowInternalError();
  pair.p[skin->_Operand - 1] = skin;
  if (KyrDisco3DSkin* twin = skin->_BdrySkin) {
    if (pair.p[2 - skin->_Operand]) KyrSubdBlockThrowInternalError();
    pair.p[2 - skin->_Operand] = twin;
  }
  for (int k = 0; k < 2; ++k) {
    if (!pair.p[k]) continue;
    pair.is[k] = pair.p[k]->_IS;
    if (!pair.is[k]) KyrSubdBlockThrowInternalError();
    pair.n[k] = pair.is[k]->GetSharings().GetCount();
  }
  return pair;
}

// What the references of one composition show together: "facing" is the side value selected by the
// orientation of the reference, "opposite" the value of the other side. Flags are only raised, so
// the order of the references does not matter.
struct Flags {
  bool facingOne = false, facingZero = false, facingMinus = false, oppositeMinus = false;
};

// The orientation of an intersection skin against the support of its first bounding face.
int OrientationVsFirstFace(KyrSubdIntersectionSkin* skin) {
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (faces.GetCount() == 0 || !faces[0]) KyrSubdBlockThrowInternalError();
  const int orientation = faces[0]->GetOriVsShared();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  return orientation;
}

bool OverridesDefault() {
  return KyrVq_NOrx::GetDebug("DiffSharedFace_OverrideDefaultOpt") != nullptr;
}

// The shared-face side values of `skin`, false when it has none.
bool SideValues(KyrSubdIntersectionSkin* skin, int& first, int& second) {
  const KyrSubdSkinSharedFaceData* data = skin ? skin->GetSharedFaceData() : nullptr;
  if (!data) return false;
  first = data->positions[0];
  second = data->positions[1];
  return true;
}

// Raises the side flags of the pair member `k` for the reference (skin, orientation).
void RaiseFlags(const Pair& pair, int k, KyrDisco3DSkin* skin, int orientation, Flags& flags) {
  KyrSubdIntersectionSkin* is = pair.is[k];
  int first = 0, second = 0;
  // Without side values a skin with two component shells counts as facing 1, unless the debug
  // switch is set; with another count it raises nothing.
  if (!SideValues(is, first, second)) {
    if (pair.n[k] == 2 && !OverridesDefault()) flags.facingOne = true;
    return;
  }
  // When the reference holds the twin, its orientation is first turned by that of the first
  // bounding face. With reference orientation 1, face orientation -1 and side values (1, -1), o
  // becomes -1, the facing value is -1 and the opposite one 1. Orientation 2 is not turned and
  // raises no flag.
  int o = orientation;
  if (pair.p[k] != skin && o != 2) o *= OrientationVsFirstFace(is);
  if (o != 1 && o != -1) return;
  const int facing = o == 1 ? first : second;
  const int opposite = o == 1 ? second : first;
  if (facing == 1) flags.facingOne = true;
  if (facing == 0) flags.facingZero = true;
  if (facing == -1) flags.facingMinus = true;
  if (opposite == -1) flags.oppositeMinus = true;
}

// Every reference of the outer list, then of each inner list from the last.
void ForEachReference(KyrDisco3DCellCompo* compo, const std::function<void(KyrDisco3DAssocSkinBoolori*)>& visit) {
  // Null lists and null references are skipped, but a reference without skin is an internal error,
  // so visitors may use the skin unchecked.
  std::vector<AssocList*> lists{compo->_OuterSkins};
  for (int k = compo->GetNbInnerLists(); k >= 1; --k) lists.push_back(compo->GetInnerList(k));
  for (AssocList* list : lists)
    for (int i = 1; list && i <= list->Size(); ++i)
      if (KyrDisco3DAssocSkinBoolori* reference = (*list)[i]) {
        if (!reference->_Skin) KyrSubdBlockThrowInternalError();
        visit(reference);
      }
}

void Dissolve(KyrSubdArrayDisco3DSkinP& candidates, KyrSubdArrayDisco3DSkinP* dissolve) {
  for (int i = 0; i < candidates.GetCount(); ++i) {
    if (!candidates[i]) KyrSubdBlockThrowInternalError(0x2000d);
    dissolve->FindOrAdd(candidates[i]);
  }
}

}  // namespace

// Returns whether the composition is to be dropped from the difference, then whether the operand-2
// candidates were dissolved; ApplyShared reads only the first. Skins to dissolve are added to the
// shared array, which collects them over several compositions.
std::pair<bool, bool> KyrDisco3DSharedFaces::JudgeSharedDifference(KyrDisco3DCellCompo* compo,
                                                                   KyrSubdArrayDisco3DSkinP* dissolve) {
  if (!compo || !dissolve) {
    KyrOrxnull(__FILE__, __LINE__);
    return {false, false};
  }
  KyrSubdArrayDisco3DSkinP candidates(5);
  Flags flags;
  ForEachReference(compo, [&](KyrDisco3DAssocSkinBoolori* reference) {
    KyrDisco3DSkin* s = reference->_Skin;
    const Pair pair = PairOf(s);
    if (pair.p[0]) RaiseFlags(pair, 0, s, reference->_Orientation, flags);
    int first = 0, second = 0;
    const bool values = SideValues(pair.is[0], first, second);
    // A one-shell skin of operand 2 alone cannot be judged by itself: it is dissolved only if the
    // flags of the whole composition, known after the last reference, call for it.
    if (!pair.p[0] && pair.n[1] == 1) {
      candidates.FindOrAdd(s);
    } else if (!pair.p[1] && pair.n[0] == 2 && values && (first == -1 || second == -1)) {
      dissolve->FindOrAdd(s);
    } else if (pair.n[0] == 2 && pair.n[1] == 1 && values) {
      // The side values belong to the operand-1 skin, so a reference to its twin is turned first.
      // With orientation 1 and a twin turned by -1, the opposite value is the first one; with
      // orientation 2 it is 0 and nothing is dissolved.
      int o = reference->_Orientation;
      if (s != pair.p[0] && o != 2) o *= s->GetOrientationVsTwin();
      const int opposite = o == 1 ? second : o == -1 ? first : 0;
      if (opposite == -1) dissolve->FindOrAdd(s);
    } else if (pair.n[0] == 2 && pair.n[1] == 2 && values && (first == -1 || second == -1)) {
      dissolve->FindOrAdd(s);
    }
  });
  // Nothing faces 1 but something faces 0 or -1: the composition is kept, and the operand-2 skins
  // that bound it go.
  if (!flags.facingOne && (flags.facingZero || flags.facingMinus)) {
    Dissolve(candidates, dissolve);
    return {false, true};
  }
  // Facing 1 together with 0 is contradictory, and facing 1 together with -1 is accepted only if
  // some opposite value is -1 too.
  if (flags.facingOne && flags.facingZero) KyrSubdBlockThrowInternalError();
  if (flags.facingOne && flags.facingMinus && !flags.oppositeMinus) KyrSubdBlockThrowInternalError();
  // Dropped when no -1 was seen on either side: a composition with only facingOne, or with no flag
  // raised, goes, while one with facingOne and oppositeMinus stays.
  const bool dropped = !flags.facingMinus && !flags.oppositeMinus;
  return {dropped, false};
}

// Adds to the dissolve array the skins inside the union that bound this composition. Two-shell
// skins are decided reference by reference; one-shell skins of a single operand wait in two
// candidate arrays until the flags of both operands are complete.
void KyrDisco3DSharedFaces::CollectSharedUnionSkins(KyrDisco3DCellCompo* compo,
                                                    KyrSubdArrayDisco3DSkinP* dissolve) {
  if (!compo || !dissolve) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdArrayDisco3DSkinP first(5), second(5);
  Flags flags[2];
  ForEachReference(compo, [&](KyrDisco3DAssocSkinBoolori* reference) {
    KyrDisco3DSkin* s = reference->_Skin;
    const Pair pair = PairOf(s);
    for (int k = 0; k < 2; ++k)
      if (pair.p[k]) RaiseFlags(pair, k, s, reference->_Orientation, flags[k]);
    ClassifySharedUnionSkin(reference, pair.p[0], pair.p[1], dissolve, &first, &second);
  });
  // The operands are read crosswise: -1 on operand 1 and 0 on operand 2 both select the first
  // candidates, while 0 on operand 1 and -1 on operand 2 select the second.
  const bool y0 = flags[0].facingMinus || flags[1].facingZero;
  const bool z0 = flags[0].facingZero || flags[1].facingMinus;
  bool x = flags[0].facingOne || flags[1].facingOne;
  // Without any flag the composition is treated as if it faced 1, so both candidate arrays are
  // dissolved.
  if (!x && !y0 && !z0) x = true;
  // At most one of the three cases may hold; two at once mean that the side values contradict each
  // other.
  if ((x && (y0 || z0)) || (y0 && z0)) KyrSubdBlockThrowInternalError();
  if (x || y0) Dissolve(first, dissolve);
  if (x || z0) Dissolve(second, dissolve);
}

// Decides by the number of component shells on each operand's place, where 0 means no skin there.
// The single-operand one-shell cases go to the candidates, one shell on both sides does nothing,
// and the two-shell cases are settled at once by the side values.
void KyrDisco3DSharedFaces::ClassifySharedUnionSkin(KyrDisco3DAssocSkinBoolori* reference,
                                                    KyrDisco3DSkin* p1, KyrDisco3DSkin* p2,
                                                    KyrSubdArrayDisco3DSkinP* dissolve,
                                                    KyrSubdArrayDisco3DSkinP* firstCandidates,
                                                    KyrSubdArrayDisco3DSkinP* secondCandidates) {
  if (!reference || !reference->_Skin || !dissolve || !firstCandidates || !secondCandidates) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrDisco3DSkin* s = reference->_Skin;
  KyrSubdIntersectionSkin* i1 = p1 ? p1->_IS : nullptr;
  KyrSubdIntersectionSkin* i2 = p2 ? p2->_IS : nullptr;
  if ((p1 && !i1) || (p2 && !i2)) KyrSubdBlockThrowInternalError();
  const int n1 = i1 ? i1->GetSharings().GetCount() : 0;
  const int n2 = i2 ? i2->GetSharings().GetCount() : 0;
  int a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  const bool v1 = SideValues(i1, a1, b1);
  const bool v2 = SideValues(i2, a2, b2);
  const bool nonZero1 = v1 && a1 != 0 && b1 != 0;
  const bool nonZero2 = v2 && a2 != 0 && b2 != 0;
  // The opposite value of the two-shell side, seen from the reference.
  auto opposite = [&](KyrDisco3DSkin* turning, int first, int second) {
    int o = reference->_Orientation;
    if (s == turning) {
      // The side values belong to the two-shell skin, so a reference to the one-shell skin is
      // turned into its direction first. Orientation 2, whether of the reference or against the
      // twin, gives 0, which never dissolves.
      const int vsTwin = o == 2 ? 2 : turning == p1 ? p2->GetOrientationVsTwin() : p1->GetOrientationVsTwin();
      if (vsTwin == 2) return 0;
      o *= vsTwin;
    }
    return o == 1 ? second : o == -1 ? first : 0;
  };
  if (n1 == 1 && !p2) {
    firstCandidates->FindOrAdd(s);
  } else if (n2 == 1 && !p1) {
    secondCandidates->FindOrAdd(s);
  } else if (n1 == 1 && n2 == 1) {
    // nothing
  } else if ((n1 == 2 && !p2) || (n2 == 2 && !p1)) {
    if (p1 ? nonZero1 : nonZero2) dissolve->FindOrAdd(s);
  } else if (n1 == 2 && n2 == 2) {
    // Each operand that has side values must have both nonzero, and at least one operand must have
    // them. Values (1, -1) beside none dissolve the skin; (1, -1) beside (0, 1) do not.
    if ((nonZero1 && (!v2 || nonZero2)) || (!v1 && nonZero2)) dissolve->FindOrAdd(s);
  } else if (n1 == 2 && n2 == 1) {
    // With mixed counts the two-shell skin must have nonzero side values. For values (1, -1) and a
    // reference to that skin itself with orientation -1, the opposite value is 1 and the skin is
    // dissolved; with orientation 1 it is -1 and the skin stays.
    if (!nonZero1) KyrSubdBlockThrowInternalError();
    if (opposite(p2, a1, b1) == 1) dissolve->FindOrAdd(s);
  } else if (n1 == 1 && n2 == 2) {
    if (!nonZero2) KyrSubdBlockThrowInternalError();
    if (opposite(p1, a2, b2) == 1) dissolve->FindOrAdd(s);
  }
}

// Joins the compositions on either side of each dissolved skin. The absorbed one goes to the
// discard list and is deleted, so callers must not keep pointers to compositions across this call.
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
    // Stops at the second hit, so a is the later of the two in the list. A skin that bounds no
    // composition any more is skipped; one that bounds a single composition is an internal error.
    for (int i = list->Size(); i >= 1 && !b; --i) {
      KyrDisco3DCellCompo* compo = (*list)[i];
      if (!compo || !compo->ContainsSkin(skin)) continue;
      (a ? b : a) = compo;
    }
    if (!a) continue;
    if (!b) KyrSubdBlockThrowInternalError();
    bool merged = false;
    // If the outer skins of b equal cavity k of a, then b fills that cavity and a absorbs it. The
    // merge changes the lists of a, so the loop ends after the first match.
    for (int k = a->GetNbInnerLists(); k >= 1 && !merged; --k)
      if (KyrDisco3DCellCompo::IsOuterEqualToInnerList(b, a, k)) {
        discard->Append(b);
        MergeAcrossCavity(a, b, k);
        merged = true;
      }
    // The same test with the roles exchanged: here a fills a cavity of b and is the one discarded.
    for (int k = b->GetNbInnerLists(); k >= 1 && !merged; --k)
      if (KyrDisco3DCellCompo::IsOuterEqualToInnerList(a, b, k)) {
        discard->Append(a);
        MergeAcrossCavity(b, a, k);
        merged = true;
      }
    // Neither fills a cavity of the other, so they are neighbours: b takes over a across this one
    // skin.
    if (!merged) {
      discard->Append(a);
      b->MergeAcrossSkin(a, skin, _Engine);
    }
    // Done after each skin, so that the search for the next one cannot find a composition that was
    // just absorbed.
    DropDiscarded(list, discard);
  }
}

// The whole cavity wall separates the two compositions, so its skins are collected, each once, and
// dissolved in a single merge.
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

namespace {

// The sum of the operands of the volume records of `cell` (0 without records).
int MembershipOf(HashTableAssocList* records, KyrDisconnectCell* cell) {
  // One volume of operand 1 gives 1, one of operand 2 gives 2, and one of each gives 1 + 2 = 3.
  int sum = 0;
  KyrListPtrOrxVoid* volumes = records->LocateAssoc(cell);
  for (int v = 1; volumes && v <= volumes->Size(); ++v) {
    auto* volume = static_cast<KyrDisco3DVol*>((*volumes)[v]);
    if (!volume || !volume->_Volume) KyrSubdBlockThrowInternalError();
    sum += volume->_Operand;
  }
  return sum;
}

// Gives `action` to the skin of every reference of the composition (outer list, then the inner
// lists from the last), and to its boundary twin when `twins`.
void SetActions(KyrDisco3DCellCompo* compo, KyrSubdPosition action, bool twins) {
  ForEachReference(compo, [&](KyrDisco3DAssocSkinBoolori* reference) {
    reference->_Skin->SetSkinActionVsOtherOperand(action);
    if (twins && reference->_Skin->_BdrySkin)
      reference->_Skin->_BdrySkin->SetSkinActionVsOtherOperand(action);
  });
}

}  // namespace

// Works in three steps: it removes the exterior compositions and judges the others, then merges
// across the dissolved skins, then marks the skins of what remains. The order matters, because the
// merge needs the skins collected from the complete list.
void KyrDisco3DSharedFaces::ApplyShared(KyrListPtrDisco3DCellCompo* list, bool difference) {
  if (!list || !_Engine) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!_Engine->_ExteriorCells || !_Engine->_CellVols) KyrSubdBlockThrowInternalError();
  KyrSubdArrayDisco3DSkinP dissolve(4);
  KyrListPtrDisco3DCellCompo discard(4);
  for (int i = list->Size(); i >= 1; --i) {
    KyrDisco3DCellCompo* compo = (*list)[i];
    if (!compo || !compo->_DisconnectCell) KyrSubdBlockThrowInternalError();
    // Exterior cells are deleted on the spot: they are met before anything could enter them in the
    // discard list. The backward scan allows the removal.
    if (_Engine->_ExteriorCells->Locate(compo->_DisconnectCell) >= 0) {
      list->RemovePosition(i);
      delete compo;
      continue;
    }
    const int membership = MembershipOf(_Engine->_CellVols, compo->_DisconnectCell);
    if (membership < 1 || membership > 3) KyrSubdBlockThrowInternalError();
    // A cell in operand 2 alone is not part of operand 1 minus operand 2. It is only noted here
    // and stays in the list, so the merge can still find it beside a dissolved skin.
    if (membership == 2 && difference) discard.Append(compo);
    // Every skin met here starts as removed, with its twin. The last loop turns back to keep only
    // those that still bound a remaining composition, so a dissolved skin that bounds none stays
    // removed.
    SetActions(compo, KyrSubdPositionRemove, true);
    // Only cells lying in both operands need the shared-face judgment.
    if (membership != 3) continue;
    if (difference) {
      if (JudgeSharedDifference(compo, &dissolve).first && !discard.Locate(compo)) discard.Append(compo);
    } else {
      CollectSharedUnionSkins(compo, &dissolve);
    }
  }
  MergeAcrossDissolvedSkins(list, &dissolve, &discard);
  // Twins are left out: a twin stays removed unless a remaining composition refers to it directly.
  for (int i = list->Size(); i >= 1; --i)
    if ((*list)[i]) SetActions((*list)[i], KyrSubdPositionKeep, false);
}
