// The classification of the operands' 3D skins and volumes, the association lists and the
// positions of skins against volumes.

#include "KyrDisco3DUtilities.h"

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayDisco3DVolP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdVolume.h"
#include "KyrVqFace.h"

namespace {

// The skin at `i` of `skins`, which must be set.
KyrDisco3DSkin* SkinAt(KyrSubdArrayDisco3DSkinP& skins, int i) {
  KyrDisco3DSkin* skin = skins[i];
  if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
  return skin;
}

// The first bounding face of the skin's intersection skin, which must exist.
KyrSubdBoundingFace* FirstFace(const KyrDisco3DSkin* skin) {
  if (!skin->_IS || skin->_IS->GetSharedFaces().GetCount() < 1) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = skin->_IS->GetSharedFaces()[0];
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  return face;
}

// Makes `a` and `b` each other's flat skin on the same operand; a skin already flat against
// another one is the internal error.
void PairFlat(KyrDisco3DSkin* a, KyrDisco3DSkin* b) {
  // Both skins are checked before either is written. Pairing the same two again is accepted, which
  // is needed because the boundary pairing can meet a flat pair once from each of its skins.
  if ((a->_FlatSkinSameOp && a->_FlatSkinSameOp != b) || (b->_FlatSkinSameOp && b->_FlatSkinSameOp != a))
    KyrSubdBlockThrowInternalError();
  a->_FlatSkinSameOp = b;
  b->_FlatSkinSameOp = a;
}

// The location of a link read as a signed value: 1 outer shell, -1 inner shell, 2.
int SignedLocation(const KyrDisco3DLinkVolSkin* link) {
  // The cast restores the sign: an inner shell held as 65535 in 16 bits becomes -1, where a plain
  // widening to int would fail the test below.
  const int location = static_cast<int16_t>(link->_Location);
  if (location != 1 && location != -1 && location != 2) KyrSubdBlockThrowInternalError();
  return location;
}

// Positions run from 1 to NbLinks; a skin without a link list has NbLinks 0, so loops bounded by
// it do not reach the dereference here.
KyrDisco3DLinkVolSkin* LinkAt(const KyrDisco3DSkin* skin, int pos) { return (*skin->_Links)[pos]; }

int NbLinks(const KyrDisco3DSkin* skin) { return skin->_Links ? skin->_Links->Size() : 0; }

// The location set of `volume` in `sets`, null when absent.
KyrDisco3DLocationSet* SetOf(KyrRawCollPV& sets, const KyrDisco3DVol* volume) {
  for (int i = 1; i <= sets.Size(); ++i) {
    auto* set = static_cast<KyrDisco3DLocationSet*>(sets[i]);
    if (set->GetVol() == volume) return set;
  }
  return nullptr;
}

// Whether `skin` reaches `volume` by a link (adding each link's location to `set`) or lies
// inside it (adding 2).
bool Reaches(const KyrDisco3DSkin* skin, const KyrDisco3DVol* volume, KyrDisco3DLocationSet* set) {
  bool reached = false;
  // The loop does not stop at the first hit: a skin with the volume on both sides adds the
  // location of each of its links. The set changes only when the volume is reached.
  for (int i = 1; i <= NbLinks(skin); ++i) {
    KyrDisco3DLinkVolSkin* link = LinkAt(skin, i);
    if (link->_Vol != volume) continue;
    set->Add(SignedLocation(link));
    reached = true;
  }
  if (skin->_InsideVol == volume) {
    set->Add(2);
    reached = true;
  }
  return reached;
}

// Without `flags` each association gets orientation 2; with them, 0 gives -1 and 1 gives 1, so
// flags {1, 0} give the orientations 1 and -1. Any other flag value raises the internal error. A
// count of zero or less gives null, not an empty list.
template <class Flag>
KyrListPtrDisco3DAssocSkinBoolori* MakeList(int count, KyrDisco3DSkin** skins, const Flag* flags) {
  if (count <= 0) return nullptr;
  auto* list = new KyrListPtrDisco3DAssocSkinBoolori(count);
  try {
    for (int i = 0; i < count; ++i) {
      if (!skins || !skins[i]) KyrSubdBlockThrowInternalError();
      int orientation = 2;
      if (flags) {
        if (flags[i] == 0)
          orientation = -1;
        else if (flags[i] == 1)
          orientation = 1;
        else
          KyrSubdBlockThrowInternalError();
      }
      list->Append(new KyrDisco3DAssocSkinBoolori(skins[i], orientation));
    }
  } catch (...) {
    // Deleting the list does not delete the associations it points to, so those already made are
    // deleted one by one first. The skins belong to others and stay.
    for (int i = 1; i <= list->Size(); ++i) delete (*list)[i];
    delete list;
    throw;
  }
  return list;
}

}  // namespace

int KyrDisco3DUtilities::Opposite(int orientation) { return KyrDisco3DAssocSkinBoolori::Reverse(orientation); }

// ---- Classification of the operands ----------------------------------------------------------

void KyrDisco3DUtilities::ClassifyVolumesAndSkins(KyrSubdArrayDisco3DVolP& volumes,
                                                  KyrSubdArrayDisco3DSkinP& skins,
                                                  KyrSubdArrayDisco3DSkinP& nonBoundary,
                                                  KyrSubdArrayDisco3DSkinP& boundary) {
  // The two output arrays are emptied and refilled, while the work arrays sort the same skins by
  // operand for the pairing steps. Out skins appear only in `nonBoundary` and get neither a twin
  // nor a containing volume here.
  nonBoundary.Reset();
  boundary.Reset();
  KyrSubdArrayDisco3DVolP touched1(volumes.GetCount() / 3), touched2(volumes.GetCount() / 3);
  KyrSubdArrayDisco3DSkinP boundary1(skins.GetCount() / 10), boundary2(skins.GetCount() / 10);
  KyrSubdArrayDisco3DSkinP inside1(skins.GetCount() / 10), inside2(skins.GetCount() / 10);
  for (int i = 0; i < volumes.GetCount(); ++i) {
    KyrDisco3DVol* volume = volumes[i];
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    // Inside skins find their volume by comparing this pointer, so it must be present before they
    // are attached.
    if (!volume->_Volume) KyrSubdBlockThrowInternalError();
    // Only touched volumes can receive inside skins. An operand other than 1 is taken as operand
    // 2.
    if (volume->_Touched == 1) (volume->_Operand == 1 ? touched1 : touched2).Add(volume);
  }
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrDisco3DSkin* skin = SkinAt(skins, i);
    if (skin->_Position == KyrSubdPositionBoundary) {
      boundary.Add(skin);
      (skin->_Operand == 1 ? boundary1 : boundary2).Add(skin);
    } else {
      nonBoundary.Add(skin);
      if (skin->_Position == KyrSubdPositionIn) (skin->_Operand == 1 ? inside1 : inside2).Add(skin);
    }
  }
  PairBoundarySkins(boundary1, boundary2);
  // The arguments are crossed on purpose: a skin is in relative to the other operand, so the skins
  // of operand 2 are sought in the volumes of operand 1 and the reverse.
  AttachInsideSkins(touched1, inside2);
  AttachInsideSkins(touched2, inside1);
}

void KyrDisco3DUtilities::PairBoundarySkins(KyrSubdArrayDisco3DSkinP& a, KyrSubdArrayDisco3DSkinP& b) {
  // The shorter array is walked and the longer one searched; at equal counts `a` is walked. The
  // twin link is set on both sides, so the result does not need a second walk from the other
  // array.
  KyrSubdArrayDisco3DSkinP& walked = a.GetCount() <= b.GetCount() ? a : b;
  KyrSubdArrayDisco3DSkinP& searched = a.GetCount() <= b.GetCount() ? b : a;
  for (int i = 0; i < walked.GetCount(); ++i) {
    KyrDisco3DSkin* s = SkinAt(walked, i);
    KyrSubdIntersectionSkin* support = s->_IS ? s->_IS->GetBoundarySupport() : nullptr;
    // A boundary skin without a support has no counterpart on the other operand. It loses its
    // links, so it no longer bounds any volume, and stays without a twin.
    if (!support) {
      s->DeleteAllLinks();
      continue;
    }
    KyrDisco3DSkin* t = nullptr;
    for (int j = 0; j < searched.GetCount() && !t; ++j)
      if (SkinAt(searched, j)->_IS == support) t = searched[j];
    // A support that is named must belong to a boundary skin of the other operand; if it was
    // classified otherwise, the two operands disagree and the work stops.
    if (!t) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* sFace = FirstFace(s);
    KyrSubdBoundingFace* tFace = FirstFace(t);
    // The flat partner lies on the same operand, so the partner of `s` is sought in `walked` and
    // that of `t` in `searched`.
    if (KyrSubdFace* flat = sFace->GetFlattenedFace()) {
      KyrDisco3DSkin* f = FindSkinOfSingleFace(walked, flat);
      if (!f) KyrSubdBlockThrowInternalError();
      PairFlat(s, f);
    }
    if (KyrSubdFace* flat = tFace->GetFlattenedFace()) {
      KyrDisco3DSkin* g = FindSkinOfSingleFace(searched, flat);
      if (!g) KyrSubdBlockThrowInternalError();
      PairFlat(t, g);
      KyrSubdBoundingFace* gFace = FirstFace(g);
      // The skins `t` and `g` stay flat partners, but the link between faces moves over to `s`:
      // the face of `t` is cleared, and the faces of `s` and `g` now name each other. This
      // replaces whatever flattened face `s` had, which is why that one is used above first.
      tFace->SetFlattenedFace(nullptr);
      sFace->SetFlattenedFace(gFace);
      gFace->SetFlattenedFace(sFace);
    }
    // A skin has at most one twin. Two walked skins naming the same support are caught here at the
    // second one.
    if (s->_BdrySkin || t->_BdrySkin) KyrSubdBlockThrowInternalError();
    s->_BdrySkin = t;
    t->_BdrySkin = s;
  }
  // Whatever the walk did not reach is left without a twin and treated like a walked skin without
  // support: its links are deleted. This must wait until all pairs are made.
  for (int j = 0; j < searched.GetCount(); ++j)
    if (!SkinAt(searched, j)->_BdrySkin) searched[j]->DeleteAllLinks();
}

void KyrDisco3DUtilities::AttachInsideSkins(KyrSubdArrayDisco3DVolP& volumes,
                                            KyrSubdArrayDisco3DSkinP& skins) {
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrDisco3DSkin* skin = SkinAt(skins, i);
    if (!skin->_IS) KyrSubdBlockThrowInternalError();
    // The container must be a volume. The constructor of the skin already turned in skins without
    // a container to out, so a missing one here is a broken state.
    KyrSubdOccurence* container = skin->_IS->GetContainer();
    KyrSubdVolume* engineVolume = container ? container->CastToVolume() : nullptr;
    if (!engineVolume) KyrSubdBlockThrowInternalError();
    KyrDisco3DVol* found = nullptr;
    for (int j = 0; j < volumes.GetCount() && !found; ++j) {
      if (!volumes[j]) KyrSubdBlockThrowInternalError(0x2000d);
      if (volumes[j]->_Volume == engineVolume) found = volumes[j];
    }
    // The containing volume must be among those given, which the classification limits to the
    // touched volumes of the other operand.
    if (!found) KyrSubdBlockThrowInternalError();
    // The relation is recorded on both sides, the volume's list and the skin's field; later
    // queries read the skin's field alone.
    found->AddInsideSkin(skin);
    skin->_InsideVol = found;
  }
}

KyrDisco3DSkin* KyrDisco3DUtilities::FindSkinOfSingleFace(KyrSubdArrayDisco3DSkinP& skins,
                                                          const KyrSubdFace* face) {
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrDisco3DSkin* skin = SkinAt(skins, i);
    if (!skin->_IS) continue;
    KyrSubdArrayBoundingFaceP& faces = skin->_IS->GetSharedFaces();
    // Skins of several faces do not qualify even when `face` is one of them, as a flat pair joins
    // single faces. The cast brings both pointers to the same base type before they are compared.
    if (faces.GetCount() == 1 && static_cast<const KyrSubdFace*>(faces[0]) == face) return skin;
  }
  return nullptr;
}

// ---- Association lists -----------------------------------------------------------------------

KyrListPtrDisco3DAssocSkinBoolori* KyrDisco3DUtilities::MakeAssocListBothSides(int count,
                                                                                KyrDisco3DSkin** skins) {
  // The flag type is spelled out because it cannot be deduced from a null pointer.
  return MakeList<int32_t>(count, skins, nullptr);
}

KyrListPtrDisco3DAssocSkinBoolori* KyrDisco3DUtilities::MakeAssocList(int count, KyrDisco3DSkin** skins,
                                                                       const int32_t* flags) {
  // Without this test, missing flags would quietly give every association the orientation 2. With
  // a count of zero the flags are not read, so null is accepted.
  if (!flags && count > 0) KyrSubdBlockThrowInternalError();
  return MakeList(count, skins, flags);
}

KyrListPtrDisco3DAssocSkinBoolori* KyrDisco3DUtilities::MakeAssocList(int count, KyrDisco3DSkin** skins,
                                                                       const int16_t* flags) {
  if (!flags && count > 0) KyrSubdBlockThrowInternalError();
  return MakeList(count, skins, flags);
}

KyrSubdArrayDisco3DSkinP* KyrDisco3DUtilities::MakeSkinArray(int count, KyrDisco3DSkin** skins) {
  if (count <= 0) return nullptr;
  auto* array = new KyrSubdArrayDisco3DSkinP(count);
  for (int i = 0; i < count; ++i) {
    if (!skins || !skins[i]) {
      // The array is released before the error is raised, as nothing else holds it yet. The skins
      // themselves are only referenced.
      delete array;
      KyrSubdBlockThrowInternalError();
    }
    array->Add(skins[i]);
  }
  return array;
}

KyrDisco3DAssocSkinBoolori* KyrDisco3DUtilities::FindAssocOfSkin(KyrListPtrDisco3DAssocSkinBoolori* list,
                                                                 const KyrDisco3DSkin* skin) {
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // A null list simply holds nothing, while a null skin is reported. When a skin occurs several
  // times, its first association is returned.
  for (int i = 1; list && i <= list->Size(); ++i)
    if ((*list)[i] && (*list)[i]->_Skin == skin) return (*list)[i];
  return nullptr;
}

int KyrDisco3DUtilities::RemoveAssocsOfSkins(KyrListPtrDisco3DAssocSkinBoolori* list,
                                             KyrSubdArrayDisco3DSkinP& skins) {
  int removed = 0;
  // Walking from the end keeps the remaining positions valid: removing place 3 of 4 shifts only
  // place 4, which has been handled. The associations are deleted, the skins are not, and a null
  // list gives 0.
  for (int i = list ? list->Size() : 0; i >= 1; --i) {
    KyrDisco3DAssocSkinBoolori* assoc = (*list)[i];
    if (!assoc || skins.Find(assoc->_Skin) < 0) continue;
    list->RemovePosition(i);
    delete assoc;
    ++removed;
  }
  return removed;
}

void KyrDisco3DUtilities::CancelOppositeAssocs(KyrListPtrDisco3DAssocSkinBoolori* a,
                                               KyrListPtrDisco3DAssocSkinBoolori* b,
                                               KyrSubdArrayDisco3DSkinP*& removed) {
  if (!a || !b) return;
  // A skin present in both lists is taken out of both, since its two sides cancel. The walk
  // through `a` runs backwards so that removals do not shift places still to come.
  for (int i = a->Size(); i >= 1; --i) {
    KyrDisco3DAssocSkinBoolori* first = (*a)[i];
    if (!first || !first->_Skin) KyrSubdBlockThrowInternalError();
    int j = b->Size();
    while (j >= 1 && (!(*b)[j] || (*b)[j]->_Skin != first->_Skin)) --j;
    if (j < 1) continue;
    KyrDisco3DAssocSkinBoolori* second = (*b)[j];
    // The same skin with orientations that are not opposite is a contradiction. Pairs cancelled
    // before this point stay cancelled when the error is raised.
    if (second->_Orientation != Opposite(first->_Orientation)) KyrSubdBlockThrowInternalError();
    // The skin is copied out because both associations are deleted before it is recorded.
    KyrDisco3DSkin* skin = first->_Skin;
    a->RemovePosition(i);
    b->RemovePosition(j);
    delete first;
    delete second;
    // The array is made at the first cancellation, so it stays null when nothing cancels. An array
    // passed in is extended, which lets several calls collect into one.
    if (!removed) removed = new KyrSubdArrayDisco3DSkinP(1);
    removed->Add(skin);
  }
}

KyrListPtrDisco3DAssocSkinBoolori* KyrDisco3DUtilities::SplitAssocsByOperand(
    KyrListPtrDisco3DAssocSkinBoolori* list, KyrListPtrDisco3DAssocSkinBoolori*& l1,
    KyrListPtrDisco3DAssocSkinBoolori*& l2, KyrListPtrDisco3DAssocSkinBoolori*& b1,
    KyrListPtrDisco3DAssocSkinBoolori*& b2) {
  // A starting size of half the list plus one: a list of 5 gives 3 places to each target.
  const int room = (list ? list->Size() : 0) / 2 + 1;
  auto append = [room](KyrListPtrDisco3DAssocSkinBoolori*& target, KyrDisco3DAssocSkinBoolori* assoc) {
    if (!target) target = new KyrListPtrDisco3DAssocSkinBoolori(room);
    target->Append(assoc);
  };
  KyrListPtrDisco3DAssocSkinBoolori* twins = nullptr;
  try {
    for (int i = 1; list && i <= list->Size(); ++i) {
      KyrDisco3DAssocSkinBoolori* assoc = (*list)[i];
      if (!assoc || !assoc->_Skin) KyrSubdBlockThrowInternalError();
      const int operand = assoc->_Skin->_Operand;
      if (operand != 1 && operand != 2) KyrSubdBlockThrowInternalError();
      // A skin off the boundary goes into `l1` or `l2` alone. A boundary skin adds one entry to
      // `b1` and one to `b2`: for operand 1, its own association goes to `b1` and that of its twin
      // to `b2`.
      if (assoc->_Skin->_Position != KyrSubdPositionBoundary) {
        append(operand == 1 ? l1 : l2, assoc);
        continue;
      }
      KyrDisco3DAssocSkinBoolori* twin = assoc->TwinAssoc();
      if (!twin) KyrSubdBlockThrowInternalError();
      // The twin enters `twins` first, so that it is already held for deletion if a later append
      // raises. The associations in `b1` and `b2` are shared with `list` and `twins`; the twins
      // are new objects that the caller receives through the returned list.
      append(twins, twin);
      append(operand == 1 ? b1 : b2, assoc);
      append(operand == 1 ? b2 : b1, twin);
    }
  } catch (...) {
    for (int i = 1; twins && i <= twins->Size(); ++i) delete (*twins)[i];
    delete twins;
    // Only the lists are deleted, since their entries belong to `list` or were deleted with the
    // twins. Lists that came in filled are deleted as well, so targets are best passed as null.
    for (KyrListPtrDisco3DAssocSkinBoolori** made : {&l1, &l2, &b1, &b2}) {
      delete *made;
      *made = nullptr;
    }
    throw;
  }
  return twins;
}

KyrDisco3DVol* KyrDisco3DUtilities::GetCommonInsideVol(KyrListPtrDisco3DAssocSkinBoolori* list) {
  KyrDisco3DVol* common = nullptr;
  for (int i = 1; list && i <= list->Size(); ++i) {
    KyrDisco3DAssocSkinBoolori* assoc = (*list)[i];
    if (!assoc || !assoc->_Skin) KyrSubdBlockThrowInternalError();
    KyrDisco3DVol* inside = assoc->_Skin->_InsideVol;
    // One skin inside no volume, or inside a different one, settles the answer as null. An empty
    // list also gives null.
    if (!inside || (common && inside != common)) return nullptr;
    common = inside;
  }
  return common;
}

KyrRawCollPV* KyrDisco3DUtilities::GetCommonVolsWithSides(KyrListPtrDisco3DAssocSkinBoolori* list) {
  if (!list || list->Size() == 0) return nullptr;
  // The collection stores untyped pointers, so its sets must be cast back and deleted by hand. On
  // success the caller takes over both the collection and the sets in it.
  auto* sets = new KyrRawCollPV();
  auto release = [sets] {
    for (int i = 1; i <= sets->Size(); ++i) delete static_cast<KyrDisco3DLocationSet*>((*sets)[i]);
    delete sets;
  };
  try {
    KyrDisco3DAssocSkinBoolori* first = (*list)[1];
    if (!first || !first->_Skin) KyrSubdBlockThrowInternalError();
    // The first skin's volumes; then its twin's, where a volume met already must hold the value.
    auto collect = [&](const KyrDisco3DSkin* skin, bool twin) {
      // For the first skin itself, a second link to a known volume adds its location to that
      // volume's set. For the twin, a known volume must already hold the same location, because
      // the two describe the same place; a new volume is simply added.
      auto add = [&](KyrDisco3DVol* volume, int value) {
        KyrDisco3DLocationSet* set = SetOf(*sets, volume);
        if (!set)
          sets->Append(new KyrDisco3DLocationSet(volume, value));
        else if (!twin)
          set->Add(value);
        else if (!set->Has(value))
          KyrSubdBlockThrowInternalError();
      };
      for (int i = 1; i <= NbLinks(skin); ++i) add(LinkAt(skin, i)->_Vol, SignedLocation(LinkAt(skin, i)));
      if (skin->_InsideVol) add(skin->_InsideVol, 2);
    };
    collect(first->_Skin, false);
    if (first->_Skin->_BdrySkin) collect(first->_Skin->_BdrySkin, true);

    // Each further skin narrows the candidates. If the first skin links to V at 1 and W at -1, and
    // the second only to V at 1, W is dropped and V remains with location 1. The loop ends early
    // once no candidate is left.
    for (int k = 2; k <= list->Size() && sets->Size() > 0; ++k) {
      KyrDisco3DAssocSkinBoolori* assoc = (*list)[k];
      if (!assoc || !assoc->_Skin) KyrSubdBlockThrowInternalError();
      const KyrDisco3DSkin* skin = assoc->_Skin;
      for (int i = sets->Size(); i >= 1; --i) {
        auto* set = static_cast<KyrDisco3DLocationSet*>((*sets)[i]);
        bool kept = Reaches(skin, set->GetVol(), set);
        // The twin is consulted only when the skin itself does not reach the volume. A set that
        // stays also gathers the locations found on this skin, so it ends as the union over the
        // list.
        if (!kept && skin->_BdrySkin) kept = Reaches(skin->_BdrySkin, set->GetVol(), set);
        if (kept) continue;
        sets->RemovePosition(i);
        delete set;
      }
    }
  } catch (...) {
    release();
    throw;
  }
  // No common volume is answered with null, so a caller never receives an empty collection.
  if (sets->Size() == 0) {
    release();
    return nullptr;
  }
  return sets;
}

bool KyrDisco3DUtilities::IntersectCandidateVols(KyrListPtrDisco3DAssocSkinBoolori* list,
                                                 KyrSubdArrayDisco3DVolP& volumes) {
  for (int k = 1; list && k <= list->Size(); ++k) {
    KyrDisco3DAssocSkinBoolori* assoc = (*list)[k];
    if (!assoc || !assoc->_Skin) KyrSubdBlockThrowInternalError();
    // A full skin has no links, so its volume is offered as a third candidate beside the volumes
    // of the two links.
    KyrDisco3DVol* candidates[3] = {nullptr, nullptr, assoc->_Skin->_FullVol};
    assoc->_Skin->GetLinkedVols(candidates[0], candidates[1]);
    // An empty array is filled from the first association; a filled one is taken as the starting
    // choice and only narrowed. With links to V and W on the first skin and V alone on the second,
    // V is left.
    if (k == 1 && volumes.GetCount() == 0)
      for (KyrDisco3DVol* candidate : candidates)
        if (candidate) volumes.FindOrAdd(candidate);
    for (int i = volumes.GetCount() - 1; i >= 0; --i) {
      KyrDisco3DVol* volume = volumes[i];
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      if (volume != candidates[0] && volume != candidates[1] && volume != candidates[2])
        volumes.RemoveByIndex(i);
    }
    // Stopping here also keeps an empty result from passing as success. An empty or null list, by
    // contrast, returns true and leaves the array unchanged.
    if (volumes.GetCount() == 0) return false;
  }
  return true;
}

int16_t KyrDisco3DUtilities::OrientationVsOuterShell(KyrListPtrDisco3DAssocSkinBoolori* list,
                                                     const KyrDisco3DVol* volume) {
  for (int k = 1; list && k <= list->Size(); ++k) {
    KyrDisco3DAssocSkinBoolori* assoc = (*list)[k];
    if (!assoc || !assoc->_Skin) KyrSubdBlockThrowInternalError();
    for (int i = 1; i <= NbLinks(assoc->_Skin); ++i) {
      KyrDisco3DLinkVolSkin* link = LinkAt(assoc->_Skin, i);
      // Links to other volumes and to inner shells are passed over. The first outer link found
      // decides for the whole list, and the associations after it are not examined.
      if (link->_Vol != volume || link->_Location != KyrDisco3DLinkVolSkin::kOuter) continue;
      if (assoc->_Orientation == link->_Orientation) return 1;
      if (assoc->_Orientation == Opposite(link->_Orientation)) return -1;
      KyrSubdBlockThrowInternalError();
    }
  }
  // No skin of the list lies on the outer shell of the volume; 2 is neither of the two directions.
  return 2;
}

void KyrDisco3DUtilities::DumpAssocList(KyrListPtrDisco3DAssocSkinBoolori* list, KyrOrxOutput& out) {
  out << "[ ";
  for (int i = 1; list && i <= list->Size(); ++i) {
    // The separator depends on the position, not on the entry, so a null association leaves a
    // visible empty place.
    if (i > 1) out << " ; ";
    if ((*list)[i]) (*list)[i]->Dump(out);
  }
  out << " ]";
}

void KyrDisco3DUtilities::DumpSkinShort(const KyrDisco3DSkin* skin, KyrOrxOutput& out) {
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  skin->ShortDump(out);
}

// ---- Positions -------------------------------------------------------------------------------

KyrSubdPosition KyrDisco3DUtilities::PositionSkinVsVol(KyrDisco3DSkin* skin, int skinOperand,
                                                       const KyrDisco3DVol* volume, int volumeOperand,
                                                       int& location) {
  // The value 10 means that no link supplied a location; it stays for every answer other than
  // boundary.
  location = 10;
  if (!skin || !volume) KyrSubdBlockThrowInternalError();
  if (skinOperand != volumeOperand) {
    // The links of a skin lead to volumes of its own operand. Across operands, a skin without a
    // twin can therefore only be in or out, while one with a twin is replaced by it and judged
    // through the twin's links.
    if (!skin->_BdrySkin)
      return skin->_InsideVol == volume ? KyrSubdPositionIn : KyrSubdPositionOut;
    skin = skin->_BdrySkin;
  }
  // A full skin has matter on both sides and no links, so it is in its own volume and out of the
  // others; this must be settled before the link search.
  if (skin->_FullVol) return skin->_FullVol == volume ? KyrSubdPositionIn : KyrSubdPositionOut;
  if (KyrDisco3DLinkVolSkin* link = skin->FindLinkByVol(volume)) {
    location = static_cast<int16_t>(link->_Location);
    return KyrSubdPositionBoundary;
  }
  // With no link to the volume, a skin known to bound some other volume is out. Only one with
  // neither flag set to 1 is unknown; the flags start at -1, so they are compared with 1 and not
  // tested for zero.
  if (skin->_TouchedVol == 1) return KyrSubdPositionOut;
  if (skin->_UntouchedVol != 1) return KyrSubdPositionUnknown;
  return KyrSubdPositionOut;
}

// ---- Comparisons -----------------------------------------------------------------------------

int KyrDisco3DUtilities::CompareAssocsBySkinNumber(KyrDisco3DAssocSkinBoolori* a,
                                                   KyrDisco3DAssocSkinBoolori* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  return KyrDisco3DAssocSkinBoolori::Compare(a, b);
}

int KyrDisco3DUtilities::CompareSkinsByNumber(KyrDisco3DSkin* a, KyrDisco3DSkin* b) {
  const int na = KyrDisco3DAssocSkinBoolori::SerialOf(a);
  const int nb = KyrDisco3DAssocSkinBoolori::SerialOf(b);
  // The comparison avoids a subtraction, which could overflow for numbers far apart.
  return na < nb ? -1 : (na > nb ? 1 : 0);
}

// ---- Faces for the journal -------------------------------------------------------------------

void KyrDisco3DUtilities::AppendFacesOfIntersectionSkin(KyrSubdIntersectionSkin* skin,
                                                        KyrListPtrKyrIOrxObject& list, bool negative,
                                                        bool positive) {
  if (!skin) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = faces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrVqFace* model = face->GetVqFace();
    // Only -1 counts as negative; every other class, not just 1, is taken as positive, so a face
    // belongs to exactly one of the two groups.
    const int orientation = face->GetOriVsClass() == -1 ? -1 : 1;
    // A selected face without a model face still adds an entry, a null one, so the list can hold
    // nulls.
    if ((orientation == -1 && negative) || (orientation == 1 && positive))
      list.Append(model ? model->GetInterface() : nullptr);
  }
}

void KyrDisco3DUtilities::AppendFacesOfSkins(KyrSubdArrayDisco3DSkinP& skins, KyrListPtrKyrIOrxObject& list,
                                             int mode) {
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrDisco3DSkin* skin = SkinAt(skins, i);
    if (!skin->_IS) KyrSubdBlockThrowInternalError();
    // Mode 0 takes the negative faces, 1 the positive ones and 2 both. Another value adds nothing,
    // though the skins and faces are still checked.
    AppendFacesOfIntersectionSkin(skin->_IS, list, mode == 0 || mode == 2, mode == 1 || mode == 2);
  }
}

void KyrDisco3DUtilities::AppendFacesOfIntersectionSkins(KyrSubdArrayIntersectionSkinP& skins,
                                                         KyrListPtrKyrIOrxObject& list, int mode) {
  // The modes are those of AppendFacesOfSkins, here for intersection skins given directly. Entries
  // are appended behind what the list already holds, without a test for duplicates.
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    AppendFacesOfIntersectionSkin(skin, list, mode == 0 || mode == 2, mode == 1 || mode == 2);
  }
}
