/*
 * Keeps the boundary of a cell composition as lists of oriented skin references and turns it into
 * result volumes. AddSkin fills an outer list, a list of cavities and an array of inside skins;
 * Merge joins two compositions, SplitInnerLists derives new ones from the cavities, and SortAll
 * sets the order that Compare relies on. The volume builders read the same lists and import the
 * intersection skins into shells of a body. A composition owns its references and lists but not
 * the skins. List positions start at 1, while the skin arrays count from 0.
 */
#include "KyrDisco3DCellCompo.h"

#include <cstdlib>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrGeoFactory.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqVolume.h"
#include "KyrVqShell.h"
#include "KyrVqLump.h"
#include "KyrVqBody.h"
#include "KyrSubdVolume.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxVersionLevels.h"

// Deletes the references together with the list and nulls the caller's pointer. A list whose
// references have moved elsewhere needs a plain delete instead, as in Merge, or they would be
// freed twice.
void KyrDisco3DDeleteAssocList(KyrListPtrDisco3DAssocSkinBoolori*& list) {
  if (!list) return;
  for (int i = list->Size(); i >= 1; --i) delete (*list)[i];
  delete list;
  list = nullptr;
}

namespace {

using AssocList = KyrListPtrDisco3DAssocSkinBoolori;

// Position of the first reference of `skin` in `list`, 0 when absent.
int FindSkin(const AssocList* list, const KyrDisco3DSkin* skin) {
  if (!list) return 0;
  for (int i = 1; i <= list->Size(); ++i)
    if ((*list)[i] && (*list)[i]->_Skin == skin) return i;
  return 0;
}

// Position of the first reference of `skin` in `list` whose orientation is `orientation`.
int FindSkinOriented(const AssocList* list, const KyrDisco3DSkin* skin, int orientation) {
  if (!list) return 0;
  for (int i = 1; i <= list->Size(); ++i)
    if ((*list)[i] && (*list)[i]->_Skin == skin && (*list)[i]->_Orientation == orientation)
      return i;
  return 0;
}

// Where a skin was found in a composition: the list, and the cavity index (0 for the outer list).
struct Place {
  AssocList* list = nullptr;
  int cavity = 0;
};

// The outer list is searched before the cavities, and a null list in the result means the skin is
// on neither. Inside skins are not looked at.
Place FindPlace(const KyrDisco3DCellCompo* compo, const KyrDisco3DSkin* skin) {
  if (FindSkin(compo->_OuterSkins, skin)) return {compo->_OuterSkins, 0};
  if (compo->_InnerSkins)
    for (int k = 1; k <= compo->_InnerSkins->Size(); ++k)
      if (FindSkin((*compo->_InnerSkins)[k], skin)) return {(*compo->_InnerSkins)[k], k};
  return {};
}

// The array elements are themselves pointers, so each argument is a pointer to a skin pointer.
int CompareInsideSkins(const void* a, const void* b) {
  const int na = KyrDisco3DAssocSkinBoolori::SerialOf(*static_cast<KyrDisco3DSkin* const*>(a));
  const int nb = KyrDisco3DAssocSkinBoolori::SerialOf(*static_cast<KyrDisco3DSkin* const*>(b));
  return na < nb ? -1 : na > nb ? 1 : 0;
}

int CompareLists(AssocList* a, AssocList* b) { return KyrDisco3DCellCompo::CompareSkinLists(a, b); }

}  // namespace

// The references go with their lists, but for the inside skins only the array is deleted, since
// the skins belong elsewhere.
KyrDisco3DCellCompo::~KyrDisco3DCellCompo() {
  KyrDisco3DDeleteAssocList(_OuterSkins);
  if (_InnerSkins) {
    for (int k = 1; k <= _InnerSkins->Size(); ++k) KyrDisco3DDeleteAssocList((*_InnerSkins)[k]);
    delete _InnerSkins;
    _InnerSkins = nullptr;
  }
  delete _InsideSkins;
  _InsideSkins = nullptr;
}

// Only values of 4 and more are refused here; CreateTwinVolumes later accepts just 1 to 3.
void KyrDisco3DCellCompo::SetAppartenance(int value) {
  if (value >= 4) KyrSubdBlockThrowInternalError();
  _Appartenance = value;
}

void KyrDisco3DCellCompo::AppendInside(KyrDisco3DSkin* skin) {
  if (!_InsideSkins) _InsideSkins = new KyrSubdArrayDisco3DSkinP(2);
  _InsideSkins->Add(skin);
}

// Index -1 files the skin as an inside skin and drops the orientation, 0 means the outer list, and
// k from 1 up means cavity k. Both sort flags fall, because any addition can break the order.
void KyrDisco3DCellCompo::AddSkin(int index, KyrDisco3DSkin* skin, int orientation) {
  if (index < -1) KyrSubdBlockThrowInternalError();
  _SkinsSorted = false;
  _InnerListsSorted = false;
  if (index == -1) {
    AppendInside(skin);
    return;
  }
  auto* reference = new KyrDisco3DAssocSkinBoolori(skin, orientation);
  if (index == 0) {
    if (!_OuterSkins) _OuterSkins = new AssocList(4);
    _OuterSkins->Append(reference);
    return;
  }
  // Missing slots are filled with null: index 3 on an empty composition leaves cavities 1 and 2
  // null. Code that walks the cavities therefore has to expect null lists.
  if (!_InnerSkins) _InnerSkins = new KyrListPtrListPtrDisco3DAssocSkinBoolori(1);
  while (_InnerSkins->Size() < index) _InnerSkins->Append(nullptr);
  AssocList*& cavity = (*_InnerSkins)[index];
  if (!cavity) cavity = new AssocList(4);
  cavity->Append(reference);
}

// A link to the same disconnect cell settles the question first. Without one the outer list and
// the cavities decide, so an inside skin is found only through its links. After a Merge the
// composition has no disconnect cell, and the lists alone count.
bool KyrDisco3DCellCompo::ContainsSkin(const KyrDisco3DSkin* skin) const {
  if (!skin) return false;
  if (_DisconnectCell && skin->_Links)
    for (int i = 1; i <= skin->_Links->Size(); ++i)
      if ((*skin->_Links)[i] && (*skin->_Links)[i]->_DisconnectCell == _DisconnectCell) return true;
  return FindPlace(this, skin).list != nullptr;
}

int KyrDisco3DCellCompo::GetNbInnerLists() const { return _InnerSkins ? _InnerSkins->Size() : 0; }

KyrListPtrDisco3DAssocSkinBoolori* KyrDisco3DCellCompo::GetInnerList(int k) const {
  if (k > GetNbInnerLists()) KyrSubdBlockThrowInternalError();
  if (!_InnerSkins) {
    KyrListPtrListPtrDisco3DAssocSkinBoolori none;
    return none[k];  // ends in the fatal list error
  }
  return (*_InnerSkins)[k];
}

// ---- Order ---------------------------------------------------------------------------------

void KyrDisco3DCellCompo::SortSkins() {
  // Sorts within each list and leaves the order of the cavities to SortAll. An outer list is
  // required, even when there are cavities.
  if (_SkinsSorted) return;
  if (!_OuterSkins) KyrSubdBlockThrowInternalError();
  _OuterSkins->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
  if (_InnerSkins)
    for (int k = 1; k <= _InnerSkins->Size(); ++k)
      if ((*_InnerSkins)[k]) (*_InnerSkins)[k]->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
  if (_InsideSkins) _InsideSkins->Sort(&CompareInsideSkins);
  _SkinsSorted = true;
}

// The contents are sorted before the cavities are compared with each other, because
// CompareSkinLists goes position by position. It refuses null and empty lists, so cavities that
// get compared must all be filled.
void KyrDisco3DCellCompo::SortAll() {
  if (_SkinsSorted && _InnerListsSorted) return;
  SortSkins();
  if (!_SkinsSorted) KyrSubdBlockThrowInternalError();
  if (_InnerSkins) _InnerSkins->QuickSort(&CompareLists);
  _InnerListsSorted = true;
}

// The shorter list comes first whatever it holds; lists of equal size are decided by their first
// difference. Serial numbers 4, 7 come before 4, 9, and both lists must already be sorted.
int KyrDisco3DCellCompo::CompareSkinLists(KyrListPtrDisco3DAssocSkinBoolori* l1,
                                          KyrListPtrDisco3DAssocSkinBoolori* l2) {
  if (!l1 || !l2 || l1->Size() == 0 || l2->Size() == 0) KyrSubdBlockThrowInternalError();
  if (l1->Size() != l2->Size()) return l1->Size() < l2->Size() ? -1 : 1;
  for (int i = 1; i <= l1->Size(); ++i) {
    const int result = KyrDisco3DAssocSkinBoolori::Compare((*l1)[i], (*l2)[i]);
    if (result != 0) return result;
  }
  return 0;
}

// Sorts both arguments as a side effect. Sizes are compared before contents, and inside skins play
// no part, so 0 means equal outer lists and equal cavities.
int KyrDisco3DCellCompo::Compare(KyrDisco3DCellCompo* a, KyrDisco3DCellCompo* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  a->SortAll();
  b->SortAll();
  if (!a->_OuterSkins || !b->_OuterSkins) KyrSubdBlockThrowInternalError();
  if (a->_OuterSkins->Size() != b->_OuterSkins->Size())
    return a->_OuterSkins->Size() < b->_OuterSkins->Size() ? -1 : 1;
  const int na = a->GetNbInnerLists(), nb = b->GetNbInnerLists();
  if (na != nb) return na < nb ? -1 : 1;
  if (int result = CompareSkinLists(a->_OuterSkins, b->_OuterSkins)) return result;
  for (int k = 1; k <= na; ++k)
    if (int result = CompareSkinLists((*a->_InnerSkins)[k], (*b->_InnerSkins)[k])) return result;
  return 0;
}

// ---- Merge ---------------------------------------------------------------------------------

namespace {
// Takes out of `l1` and `l2` the pairs of references to one skin with opposite orientations,
// deletes them and appends their skins to `inside` (made on first use).
void MoveCommonSkins(AssocList* l1, AssocList* l2, KyrSubdArrayDisco3DSkinP*& inside) {
  // Walks l1 backwards so that a removal does not shift the entries still to come. A skin with 1
  // on l1 and -1 on l2 now has the merged cell on both sides: both references go, and the skin
  // becomes an inside skin. A 2 pairs with a 2.
  for (int i = l1->Size(); i >= 1; --i) {
    KyrDisco3DAssocSkinBoolori* r1 = (*l1)[i];
    const int j = FindSkinOriented(l2, r1->_Skin, KyrDisco3DAssocSkinBoolori::Reverse(r1->_Orientation));
    if (!j) continue;
    KyrDisco3DAssocSkinBoolori* r2 = (*l2)[j];
    l2->RemovePosition(j);
    l1->RemovePosition(i);
    if (!inside) inside = new KyrSubdArrayDisco3DSkinP(2);
    inside->Add(r1->_Skin);
    delete r1;
    delete r2;
  }
}

// Removes cavity `k` of `compo` (the list of lists goes when it becomes empty).
void RemoveCavity(KyrDisco3DCellCompo* compo, int k) {
  // Later cavities move down by one, so an index kept from before the call no longer fits them.
  AssocList* list = (*compo->_InnerSkins)[k];
  compo->_InnerSkins->RemovePosition(k);
  KyrDisco3DDeleteAssocList(list);
  if (compo->_InnerSkins->Size() == 0) {
    delete compo->_InnerSkins;
    compo->_InnerSkins = nullptr;
  }
}
}  // namespace

// Only the list of lists is deleted after the append, since the cavities now belong here. Setting
// the pointer to null keeps the destructor of `other` from freeing them again.
void KyrDisco3DCellCompo::TakeInnerLists(KyrDisco3DCellCompo* other) {
  if (!other->_InnerSkins) return;
  if (!_InnerSkins) {
    _InnerSkins = other->_InnerSkins;
  } else {
    _InnerSkins->Append(*other->_InnerSkins);
    delete other->_InnerSkins;
  }
  other->_InnerSkins = nullptr;
}

// Absorbs `other` across the shared skins. It hands over its outer list, cavities and inside
// skins, and stays behind as an emptied object. The tests before the first removal change neither
// composition, so a call refused there leaves both as they were.
void KyrDisco3DCellCompo::Merge(KyrDisco3DCellCompo* other, KyrSubdArrayDisco3DSkinP& shared,
                                KyrDisco3DEngine* engine) {
  if (!other || shared.GetCount() == 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < shared.GetCount(); ++i)
    if (!shared[i]) KyrSubdBlockThrowInternalError(0x2000d);
  // 1. The lists that hold the first shared skin on each side.
  const Place p1 = FindPlace(this, shared[0]);
  const Place p2 = FindPlace(other, shared[0]);
  // At least one side must hold the skin on its outer list; two cavities cannot be joined through
  // a shared skin.
  if (!p1.list || !p2.list || (p1.cavity > 0 && p2.cavity > 0)) KyrSubdBlockThrowInternalError();
  AssocList* l1 = p1.list;
  AssocList* l2 = p2.list;
  // 2. Every shared skin is on both lists with opposite orientations.
  for (int i = 0; i < shared.GetCount(); ++i) {
    const int i1 = FindSkin(l1, shared[i]);
    if (!i1) KyrSubdBlockThrowInternalError();
    const int wanted = KyrDisco3DAssocSkinBoolori::Reverse((*l1)[i1]->_Orientation);
    if (!FindSkinOriented(l2, shared[i], wanted)) KyrSubdBlockThrowInternalError();
  }
  // The shell separation of two outer lists needs the engine: refused before any change.
  if (p1.cavity == 0 && p2.cavity == 0 && !engine) KyrSubdBlockThrowInternalError();
  // 3. The references to the shared skins leave both lists.
  for (int i = 0; i < shared.GetCount(); ++i) {
    // The positions are looked up again for each skin, since every removal shifts the entries
    // behind it.
    const int i1 = FindSkin(l1, shared[i]);
    KyrDisco3DAssocSkinBoolori* r1 = (*l1)[i1];
    const int i2 = FindSkinOriented(l2, shared[i], KyrDisco3DAssocSkinBoolori::Reverse(r1->_Orientation));
    if (!i2) KyrSubdBlockThrowInternalError();
    KyrDisco3DAssocSkinBoolori* r2 = (*l2)[i2];
    l1->RemovePosition(i1);
    l2->RemovePosition(i2);
    delete r1;
    delete r2;
  }
  if (p1.cavity == 0 && p2.cavity == 0) {
    // 6. Two outer lists: the shell separation makes the new outer list, at most one cavity and
    // the skins that now lie inside.
    AssocList* cavity = nullptr;
    KyrSubdArrayDisco3DSkinP* inside = nullptr;
    AssocList* outer = KyrDisco3DUtilities::SeparateShells(l1, l2, shared, &cavity, &inside, engine);
    delete l1;  // their references are in the new lists now
    delete l2;
    _OuterSkins = outer;
    other->_OuterSkins = nullptr;
    if (!_OuterSkins) KyrSubdBlockThrowInternalError();
    _OuterSkins->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
    TakeInnerLists(other);
    if (cavity) {
      if (!_InnerSkins) _InnerSkins = new KyrListPtrListPtrDisco3DAssocSkinBoolori(1);
      _InnerSkins->Append(cavity);
    }
    if (inside) {
      if (!_InsideSkins) {
        _InsideSkins = inside;
      } else {
        _InsideSkins->Concat(*inside);
        delete inside;
      }
    }
  } else if (p1.cavity > 0) {
    // 4. Other fills the cavity L1 of this composition.
    MoveCommonSkins(l1, l2, _InsideSkins);
    // What is left of other's outer boundary now bounds the cavity. With cavity A, B, C, outer
    // list A, B, D and A shared, A is already gone, B has moved to the inside skins, and the
    // cavity becomes C, D. If nothing is left, the cavity was filled exactly and is removed.
    l1->Append(*l2);
    delete other->_OuterSkins;  // its references now belong to L1
    other->_OuterSkins = nullptr;
    if (l1->Size() == 0)
      RemoveCavity(this, p1.cavity);
    else
      l1->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
    TakeInnerLists(other);
  } else {
    // 5. This composition fills the cavity L2 of other: it takes other's outer boundary.
    MoveCommonSkins(l1, l2, _InsideSkins);
    // The old outer list is still held by l1, so it can be replaced here and its references
    // appended to the cavity below.
    _OuterSkins = other->_OuterSkins;
    other->_OuterSkins = nullptr;
    l2->Append(*l1);
    delete l1;  // its references now belong to L2
    // An emptied cavity has to go before TakeInnerLists, because p2.cavity is a position in
    // other's own list of cavities.
    if (l2->Size() == 0)
      RemoveCavity(other, p2.cavity);
    else
      l2->QuickSort(&KyrDisco3DAssocSkinBoolori::Compare);
    TakeInnerLists(other);
  }
  // 7. Other's inside skins.
  if (other->_InsideSkins) {
    if (!_InsideSkins) {
      _InsideSkins = other->_InsideSkins;
    } else {
      _InsideSkins->Concat(*other->_InsideSkins);
      delete other->_InsideSkins;
    }
    other->_InsideSkins = nullptr;
  }
  // 8. Neither composition describes one disconnect cell any more.
  _DisconnectCell = nullptr;
  other->_DisconnectCell = nullptr;
}

// Merges over one skin. The engine may be null only if the skin lies in a cavity of one of the
// two.
void KyrDisco3DCellCompo::MergeAcrossSkin(KyrDisco3DCellCompo* other, KyrDisco3DSkin* skin,
                                          KyrDisco3DEngine* engine) {
  KyrSubdArrayDisco3DSkinP shared;
  shared.Add(skin);
  Merge(other, shared, engine);
}

// ---- Split ---------------------------------------------------------------------------------

KyrListPtrDisco3DCellCompo* KyrDisco3DCellCompo::SplitInnerLists(KyrSubdArrayDisco3DSkinP* insideOut,
                                                                 bool allowInside) {
  // Inside skins belong to no cavity, so they are refused unless the caller allows them and gives
  // an array to receive them. They are copied out, and this happens even when null is returned for
  // want of cavities.
  if (_InsideSkins && _InsideSkins->GetCount() > 0) {
    if (!allowInside || !insideOut) KyrSubdBlockThrowInternalError();
    insideOut->Concat(*_InsideSkins);
  }
  if (!_InnerSkins) return nullptr;
  auto* result = new KyrListPtrDisco3DCellCompo(_InnerSkins->Size());
  // Each cavity becomes the outer boundary of a new composition, seen from its other side, so 1
  // turns into -1. Null cavities are skipped: with slots 1 and 3 filled, the result has two
  // entries. Each composition joins the result before it is filled, so the handler below can
  // delete it.
  try {
    for (int k = 1; k <= _InnerSkins->Size(); ++k) {
      AssocList* cavity = (*_InnerSkins)[k];
      if (!cavity) continue;
      auto* compo = new KyrDisco3DCellCompo();
      result->Append(compo);
      for (int i = 1; i <= cavity->Size(); ++i) {
        KyrDisco3DAssocSkinBoolori* r = (*cavity)[i];
        if (!r) KyrSubdBlockThrowInternalError(0x2000d);
        compo->AddSkin(0, r->_Skin, KyrDisco3DAssocSkinBoolori::Reverse(r->_Orientation));
      }
    }
  } catch (...) {
    for (int i = 1; i <= result->Size(); ++i) delete (*result)[i];
    delete result;
    throw;
  }
  return result;
}

// Compares by skin alone, because a boundary and the cavity it fills refer to the same skins with
// opposite orientations. An index above the number of cavities is an internal error, not false.
bool KyrDisco3DCellCompo::IsOuterEqualToInnerList(const KyrDisco3DCellCompo* a,
                                                  const KyrDisco3DCellCompo* b, int k) {
  if (!a || !b || !a->_OuterSkins) return false;
  AssocList* cavity = b->GetInnerList(k);
  if (!cavity || cavity->Size() != a->_OuterSkins->Size()) return false;
  for (int i = 1; i <= a->_OuterSkins->Size(); ++i)
    if (!FindSkin(cavity, (*a->_OuterSkins)[i]->_Skin)) return false;
  return true;
}

// ---- Result volumes ------------------------------------------------------------------------

namespace {

// The level that full shells of several faces need: its forced level when one is set, else the
// exported one.
int FullShellsMultipleFacesLevel() {
  // Worked out on the first call and kept from then on, so a level forced later has no effect. The
  // value -2 means that none is forced.
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("FullShells_Support_MultipleFaces");
    return forced == -2 ? KyrOrxVersionLevel_FullShells_Support_MultipleFaces : forced;
  }();
  return level;
}

int GeneralLevel(const KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
}

// Imports the intersection skins of `list` into `shell` with the references' orientations.
void ImportList(KyrVqShell* shell, AssocList* list) {
  for (int i = 1; list && i <= list->Size(); ++i) {
    KyrDisco3DAssocSkinBoolori* reference = (*list)[i];
    if (!reference || !reference->_Skin || !reference->_Skin->_IS) KyrSubdBlockThrowInternalError();
    shell->ImportIS(reference->_Skin->_IS, static_cast<KyrSubdBoolean>(reference->_Orientation), 1);
  }
}

// The inside skins grouped into shells (the copy of the array is consumed by the grouping).
KyrListPtrListPtrDisco3DAssocSkinBoolori* GroupInsideSkins(KyrSubdArrayDisco3DSkinP& inside) {
  KyrSubdArrayDisco3DSkinP copy(inside.GetCount());
  for (int i = 0; i < inside.GetCount(); ++i) {
    if (!inside[i]) KyrSubdBlockThrowInternalError(0x2000d);
    copy.Add(inside[i]);
  }
  return KyrDisco3DUtilities::GroupSkinsIntoShells(copy);
}

// Accepts null and resets the pointer, so a handler can call it again after the normal deletion.
void DeleteGroups(KyrListPtrListPtrDisco3DAssocSkinBoolori*& groups) {
  for (int g = 1; groups && g <= groups->Size(); ++g) {
    AssocList* group = (*groups)[g];
    for (int i = 1; group && i <= group->Size(); ++i) delete (*group)[i];
    delete group;
  }
  delete groups;
  groups = nullptr;
}

// The two shells of a twin pair, by side (index 0 side 1, index 1 side 2; null for a side that
// makes no volume), receive the references of `list`: a skin without twin goes into both with
// `forced` or the reference's orientation, a skin with a twin into its own side's shell and its
// twin into the other one, oriented by the skins' orientation against each other.
void ImportTwinList(KyrVqShell* const shells[2], AssocList* list, int forced) {
  // A skin of operand 2 with orientation -1 goes into shells[1] with -1. If it stands at -1
  // against its twin, the twin goes into shells[0] with 1, the product of the two. A `forced` of 0
  // keeps the reference's own orientation.
  for (int i = 1; list && i <= list->Size(); ++i) {
    KyrDisco3DAssocSkinBoolori* reference = (*list)[i];
    if (!reference || !reference->_Skin || !reference->_Skin->_IS) KyrSubdBlockThrowInternalError();
    KyrDisco3DSkin* skin = reference->_Skin;
    const int orientation = forced ? forced : reference->_Orientation;
    if (skin->_Operand != 1 && skin->_Operand != 2) KyrSubdBlockThrowInternalError();
    const int own = skin->_Operand - 1;
    if (!skin->_BdrySkin) {
      for (int side = 0; side < 2; ++side)
        if (shells[side]) shells[side]->ImportIS(skin->_IS, static_cast<KyrSubdBoolean>(orientation), 1);
      continue;
    }
    if (!skin->_BdrySkin->_IS) KyrSubdBlockThrowInternalError();
    if (shells[own]) shells[own]->ImportIS(skin->_IS, static_cast<KyrSubdBoolean>(orientation), 1);
    if (shells[1 - own]) {
      const int combined = orientation == 2 ? 2 : skin->GetOrientationVsTwin();
      const int twinOrientation = (orientation == 2 || combined == 2) ? 2 : orientation * combined;
      shells[1 - own]->ImportIS(skin->_BdrySkin->_IS, static_cast<KyrSubdBoolean>(twinOrientation), 1);
    }
  }
}

}  // namespace

// Builds the volume, its outer shell and one inner shell per cavity, inside a new lump if asked.
// Inside skins are imported only when full shells are wanted, and left out without an error
// otherwise.
KyrSubdVolume* KyrDisco3DCellCompo::CreateVolume(const KyrSoftwareConfiguration* configuration,
                                                 KyrVqBody* body, bool lump, bool fullShells) {
  KyrVqVolume* made = nullptr;
  KyrVqLump* madeLump = nullptr;
  KyrListPtrListPtrDisco3DAssocSkinBoolori* groups = nullptr;
  try {
    const int level = GeneralLevel(configuration);
    if (!body) KyrSubdBlockThrowInternalError();
    made = body->CreateVolumeInContainer();
    KyrSubdVolume* volume = made ? made->GetSubdVolume() : nullptr;
    if (!volume) KyrSubdBlockThrowInternalError();
    if (lump) {
      madeLump = body->CreateLumpInContainer();
      if (!madeLump) KyrSubdBlockThrowInternalError();
      body->AddDomainImpl(madeLump, 3);
      madeLump->AddCellImpl(made, 1);
    }
    KyrVqShell* outer = body->CreateShellInContainer(1);
    volume->AddOuterShell(outer, 1);
    ImportList(outer, _OuterSkins);
    for (int k = 1; k <= GetNbInnerLists(); ++k) {
      AssocList* cavity = (*_InnerSkins)[k];
      if (!cavity) continue;
      KyrVqShell* inner = body->CreateShellInContainer(-1);
      volume->AddInnerShell(inner, 1);
      ImportList(inner, cavity);
    }
    if (fullShells && _InsideSkins && _InsideSkins->GetCount() > 0) {
      // Below the level each inside skin gets an inside shell of its own; from the level on,
      // grouped skins share one inner shell. Three skins, two of them grouped together, give three
      // shells in the first case and two in the second.
      if (level < FullShellsMultipleFacesLevel()) {
        for (int i = 0; i < _InsideSkins->GetCount(); ++i) {
          KyrDisco3DSkin* skin = (*_InsideSkins)[i];
          if (!skin || !skin->_IS) KyrSubdBlockThrowInternalError(0x2000d);
          KyrVqShell* full = body->CreateShellInContainer(-1);
          volume->AddInsideShell(full);
          full->ImportIS(skin->_IS, KyrSubdBooleanTrue, 1);
        }
      } else {
        groups = GroupInsideSkins(*_InsideSkins);
        for (int g = 1; g <= groups->Size(); ++g) {
          KyrVqShell* grouped = body->CreateShellInContainer(-1);
          volume->AddInnerShell(grouped, 1);
          ImportList(grouped, (*groups)[g]);
        }
        DeleteGroups(groups);
      }
    }
    return volume;
  } catch (...) {
    // A failure can come at any step, so each object is tested before it is undone. The volume and
    // the lump are taken out of the factory unless their removal is already under way, and the
    // error goes on to the caller.
    DeleteGroups(groups);
    if (body) {
      KyrGeoFactory* factory = body->GetFactory();
      if (factory && made && !made->IsBeingRemoved()) factory->Remove(made);
      if (factory && madeLump && !madeLump->IsBeingRemoved()) factory->Remove(madeLump);
    }
    throw;
  }
}

void KyrDisco3DCellCompo::CreateTwinVolumes(const KyrSoftwareConfiguration* configuration,
                                            KyrVqBody* body, KyrSubdVolume*& first,
                                            KyrSubdVolume*& second, bool fullShells) {
  first = second = nullptr;
  if (_Appartenance < 1 || _Appartenance > 3) KyrSubdBlockThrowInternalError();
  if (!body) KyrSubdBlockThrowInternalError();
  const int level = GeneralLevel(configuration);
  KyrSubdVolume* volumes[2] = {nullptr, nullptr};
  for (int side = 0; side < 2; ++side) {
    // With 1, side 0 compares with 2 and is made, while side 1 compares with 1 and is skipped. A 2
    // does the reverse, and 3 matches neither, so both volumes are made and linked as twins.
    if (_Appartenance == 2 - side) continue;  // side 1 unless 2, side 2 unless 1
    KyrVqVolume* made = body->CreateVolumeInContainer();
    volumes[side] = made ? made->GetSubdVolume() : nullptr;
    if (!volumes[side]) KyrSubdBlockThrowInternalError();
  }
  first = volumes[0];
  second = volumes[1];
  if (_Appartenance == 3) first->LinkTwinVolume(second);

  // A shell of `location` for each volume made, added at `place` (1 outer, -1 inner, 2 inside).
  auto shellsOf = [&](short location, int place, KyrVqShell* shells[2]) {
    // The entry of a side without a volume is reset to null, which ImportTwinList takes as a sign
    // to skip that side. The array is reused for each new pair of shells.
    for (int side = 0; side < 2; ++side) {
      shells[side] = nullptr;
      if (!volumes[side]) continue;
      shells[side] = body->CreateShellInContainer(location);
      if (place == 1)
        volumes[side]->AddOuterShell(shells[side], 1);
      else if (place == -1)
        volumes[side]->AddInnerShell(shells[side], 1);
      else
        volumes[side]->AddInsideShell(shells[side]);
    }
  };
  KyrVqShell* shells[2];
  shellsOf(1, 1, shells);
  ImportTwinList(shells, _OuterSkins, 0);
  for (int k = 1; k <= GetNbInnerLists(); ++k) {
    AssocList* cavity = (*_InnerSkins)[k];
    if (!cavity) continue;
    shellsOf(-1, -1, shells);
    ImportTwinList(shells, cavity, 0);
  }
  if (!_InsideSkins || _InsideSkins->GetCount() == 0) return;
  if (!fullShells) {
    // Without full shells the inside skins leave the volumes that held them.
    for (int i = 0; i < _InsideSkins->GetCount(); ++i) {
      KyrDisco3DSkin* skin = (*_InsideSkins)[i];
      if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
      if (!skin->_IS) KyrSubdBlockThrowInternalError();
      // The skin is unlinked only from a container of dimension 3; one held by anything else is
      // left where it is.
      KyrSubdOccurence* container = skin->_IS->GetContainer();
      if (container && container->GetDimension() == 3) container->UnlinkLowerDimContent(skin->_IS, 0);
    }
    return;
  }
  if (level < FullShellsMultipleFacesLevel()) {
    for (int i = 0; i < _InsideSkins->GetCount(); ++i) {
      KyrDisco3DSkin* skin = (*_InsideSkins)[i];
      if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
      // The list and its reference live on the stack for a single import, so nothing has to be
      // deleted. Orientation 1 is forced on the skin, and a twin that stands at -1 against it goes
      // in with -1.
      AssocList single;
      KyrDisco3DAssocSkinBoolori reference(skin, 1);
      single.Append(&reference);
      shellsOf(2, 2, shells);
      ImportTwinList(shells, &single, 1);
    }
    return;
  }
  KyrListPtrListPtrDisco3DAssocSkinBoolori* groups = GroupInsideSkins(*_InsideSkins);
  // The groups are freed on both ways out, since the import can throw for a skin without an
  // intersection skin.
  try {
    for (int g = 1; g <= groups->Size(); ++g) {
      shellsOf(2, 2, shells);
      ImportTwinList(shells, (*groups)[g], 0);
    }
  } catch (...) {
    DeleteGroups(groups);
    throw;
  }
  DeleteGroups(groups);
}

// Builds one volume in a lump of its own and keeps the pending arrays up to date as skins are
// used. A composition with inside skins is refused, since nothing here would import them.
void KyrDisco3DCellCompo::CreateExpandVolume(KyrVqBody* body, KyrSubdArrayVolumeP& volumes,
                                             KyrSubdArrayDisco3DSkinP& pending1,
                                             KyrSubdArrayDisco3DSkinP& moved,
                                             KyrSubdArrayDisco3DSkinP& pending2) {
  if (_InsideSkins && _InsideSkins->GetCount() > 0) KyrSubdBlockThrowInternalError();
  if (!body) KyrSubdBlockThrowInternalError();
  // Declared outside the try block so that the handler can still reach a volume that was only
  // partly built.
  KyrSubdVolume* volume = nullptr;
  try {
    KyrVqLump* lump = body->CreateLumpInContainer();
    KyrVqVolume* made = body->CreateVolumeInContainer();
    volume = made ? made->GetSubdVolume() : nullptr;
    if (!lump || !volume) KyrSubdBlockThrowInternalError();
    body->AddDomainImpl(lump, 3);
    lump->AddCellImpl(made, 1);
    auto fill = [&](KyrVqShell* shell, AssocList* list) {
      for (int i = 1; list && i <= list->Size(); ++i) {
        KyrDisco3DAssocSkinBoolori* reference = (*list)[i];
        if (!reference || !reference->_Skin || !reference->_Skin->_IS) KyrSubdBlockThrowInternalError();
        KyrDisco3DSkin* skin = reference->_Skin;
        skin->SetIntersectionSkinSelection(KyrSubdBooleanTrue);
        if (skin->_Operand == 1) {
          pending1.Remove(skin);
        } else if (skin->_Operand == 2) {
          // The skin goes to `moved` only while it is still pending. Met a second time, it is no
          // longer found in pending2 and is not added again, but it is still imported into the
          // shell.
          if (pending2.Find(skin) >= 0) {
            pending2.Remove(skin);
            moved.Add(skin);
          }
        } else {
          KyrSubdBlockThrowInternalError();
        }
        shell->ImportIS(skin->_IS, static_cast<KyrSubdBoolean>(reference->_Orientation), 1);
      }
      // Called after the whole list has been imported, so it works on the complete shell.
      shell->DeleteFullDomsOfFaces();
    };
    KyrVqShell* outer = body->CreateShellInContainer(1);
    volume->AddOuterShell(outer, 1);
    fill(outer, _OuterSkins);
    for (int k = 1; k <= GetNbInnerLists(); ++k) {
      KyrVqShell* inner = body->CreateShellInContainer(-1);
      volume->AddInnerShell(inner, 1);
      fill(inner, (*_InnerSkins)[k]);
    }
    // The volume joins the array as the last step, so one that failed halfway is not handed to the
    // caller.
    volumes.Add(volume);
  } catch (...) {
    if (volume) {
      KyrSubdOccurence* released = volume;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
    }
    throw;
  }
}
