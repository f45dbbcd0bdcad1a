// Intersection skins of a shell: import of a skin's faces into the shell, flattening of the
// skins of coincident faces onto their partners, and release of every skin of the composite.
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"

namespace {

// Gives null when the oriented face at this index is null, so callers test the result before using
// it. The index itself is not checked here.
KyrSubdBoundingFace* SubdFaceAt(const KyrVqShell* shell, int i) {
  KyrVqFace* face = shell->GetOrientedFaces()[i];
  return face ? face->GetSubdFace() : nullptr;
}

// A null face counts as not held, which lets Flatten pass the result of GetFlattenedFace() without
// testing it first. The orientation is only there because Find asks for one; its value is not
// used.
bool HoldsFace(const KyrVqShell* shell, const KyrSubdFace* face) {
  KyrSubdBoolean orientation = KyrSubdBooleanUnset;
  return face && shell->GetOrientedFaces().Find(face, orientation) >= 0;
}

// The report of a skin of confused faces that is not on the boundary; the flattening cannot go
// on and ends with the engine internal error.
[[noreturn]] void ReportBadFlattenedSkin(KyrSubdIntersectionSkin* skin) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<"
      << "\n";
  // Without a debug dump under this name, the user is only told which setting produces one. In
  // both cases the function ends by throwing.
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("BadFlattenedSkin", "", 0);
  if (!dump) {
    out << "ErrorOnInconsistenFlatten ! Use:"
        << "\n";
    out << "set KyrVq_NOrx=1,home=E:\\tmp,all,keep=BadFlattenedSkin"
        << "\n\n\n";
  } else {
    // The skin's faces are saved as a shell of a body of their own.
    KyrListPtrKyrIOrxObject saved;
    saved.Append(KyrSubdBodyOfSkinFaces(skin));
    dump->SaveObjects(saved, "", 1);
  }
  KyrSubdBlockThrowInternalError();
}

// Null covers three cases: no face, a face that is not a bounding face, and a bounding face
// without a skin. Flatten tells a harmless case from an error by looking at the face's class
// afterwards.
KyrSubdIntersectionSkin* SkinOf(KyrSubdFace* face) {
  KyrSubdBoundingFace* bounding = face ? face->CastToBoundingFace() : nullptr;
  return bounding ? bounding->GetShared() : nullptr;
}

}  // namespace

// The faces are added in any case. Only with withComposite does the shell also record the skin as
// a component, which ties the skin to this shell's composite.
void KyrVqShell::ImportIS(KyrSubdIntersectionSkin* skin, KyrSubdBoolean orientation,
                          unsigned char withComposite) {
  if (!skin) KyrSubdBlockThrowInternalError();
  KyrSubdCompositeShell* composite = nullptr;
  if (withComposite) {
    CreateEmptyComposite();
    composite = GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
  }
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = faces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean vsShared = face->GetOriVsShared();
    // An unset orientation on either side leaves the face unset. Otherwise the two are multiplied,
    // so the set values of KyrSubdBoolean must give a set value again as their product.
    const KyrSubdBoolean faceOrientation =
        orientation == KyrSubdBooleanUnset || vsShared == KyrSubdBooleanUnset
            ? KyrSubdBooleanUnset
            : static_cast<KyrSubdBoolean>(orientation * vsShared);
    KyrVqFace* model = face->GetVqFace();
    if (!model) KyrSubdBlockThrowInternalError();
    AddFace(model, faceOrientation);
  }
  if (composite) {
    // The component is registered at both ends, in the composite and in the skin. Whoever deletes
    // it must first take it out of both, as Flatten and FreeAllISFromThis do.
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, orientation);
    skin->AddComponentShell(component);
    composite->SetFaceSource(-1);
    composite->SetImportedSkins(KyrSubdBooleanTrue);
  }
}

// The composite must already exist: it is not created on demand here, and its absence raises the
// internal error.
void KyrVqShell::IdentifyAdjacentFederators(KyrSubdArrayOccurenceP& plus,
                                            KyrSubdArrayOccurenceP& minus) {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError();
  composite->CollectAdjacentFederators(plus, minus);
}

// Returns 2 when the shell is just a pair of faces lying on each other, where only the skins'
// links to other shells are cut, and 1 after the ordinary flattening. Faces are first sorted by
// their two links; a face with both links or neither goes in no list.
KyrSubdStatus KyrVqShell::Flatten(const KyrSoftwareConfiguration* configuration) {
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_Boolean_CheckReportSelectionForVolumic")
          : KyrSoftwareConfiguration::GetCurrentLevel();
  KyrSubdArrayFaceP confused(4);
  KyrSubdArrayFaceP flattened(4);
  bool paired = false;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* face = SubdFaceAt(this, i);
    if (!face) continue;
    KyrSubdFace* partner = face->GetConfusedFace();
    KyrSubdFace* squeezed = face->GetFlattenedFace();
    if (partner && !squeezed) {
      // The list receives the partner, not the shell's own face, so the loops below start from the
      // other side and come back through GetConfusedFace().
      if (HoldsFace(this, partner->GetFlattenedFace()))
        paired = true;
      else
        confused.Add(partner);
    } else if (!partner && squeezed) {
      KyrSubdFace* squeezedPartner = squeezed->GetConfusedFace();
      if (!KyrSubdOccurence::IsLive(squeezedPartner)) KyrSubdBlockThrowInternalError();
      if (HoldsFace(this, squeezedPartner))
        paired = true;
      else
        flattened.Add(squeezed);
    }
  }
  // Finds pairs that the loop misses. With faces A and B of a volume's shell, each confused with
  // the other and neither flattened, the loop adds B, then A, to confused and leaves paired false;
  // the mutual links then set it here.
  if (!paired && level >= KyrOrxVersionLevel_Boolean_CheckReportSelectionForVolumic) {
    KyrSubdUpperDimContainer* federator = GetFederator();
    if (KyrSubdOccurence::IsLive(federator) && federator->CastToVolume() && GetNbFaces() == 2) {
      KyrSubdBoundingFace* first = SubdFaceAt(this, 0);
      KyrSubdBoundingFace* second = SubdFaceAt(this, 1);
      if (!first || !second) KyrSubdBlockThrowInternalError(0x2000c);
      paired = KyrSubdOccurence::IsLive(first) && KyrSubdOccurence::IsLive(second) &&
               first->GetConfusedFace() == second && second->GetConfusedFace() == first;
    }
  }
  if (paired) {
    // Only flattened has to be empty: a pair recognised by its mutual links has already filled
    // confused, and that list is then dropped.
    if (flattened.GetCount() != 0 || GetNbFaces() != 2) KyrSubdBlockThrowInternalError();
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrSubdBoundingFace* face = SubdFaceAt(this, i);
      if (!face) continue;
      if (KyrSubdFace* squeezed = face->GetFlattenedFace())
        squeezed->SetOriVsClass(KyrSubdBooleanUnset);
      KyrSubdIntersectionSkin* skin = face->GetShared();
      if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
      KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
      // Runs from the end because components are taken out of the skin's sharings on the way. The
      // component that belongs to this shell stays.
      for (int c = sharings.GetCount() - 1; c >= 0; --c) {
        KyrSubdComponentShell* component = sharings[c];
        if (!component) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdCompositeShell* owner = component->GetOwner();
        if (!owner) KyrSubdBlockThrowInternalError();
        if (owner->GetShell() == this) continue;
        skin->RemoveComponentShell(component);
        owner->RemoveComponent(component);
        delete component;
      }
    }
    return static_cast<KyrSubdStatus>(2);
  }

  static KyrReadOnce<int> thresholdOnce;
  // The threshold is read once and kept for later calls, while level is worked out per call. A
  // reading of -2 selects the built-in level.
  const int threshold = thresholdOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_AllowMultiFaceBoundarySkins");
    return forced == -2 ? KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins : forced;
  });
  if (level < threshold) {
    for (int i = 0; i < confused.GetCount(); ++i) {
      KyrSubdFace* face = confused[i];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      // Both faces of a pair can be in the list. Once A has been treated, its link and B's are
      // cleared, so B finds no partner here and is skipped.
      KyrSubdFace* partner = face->GetConfusedFace();
      if (!partner) continue;
      KyrSubdIntersectionSkin* skin = SkinOf(face);
      if (!skin) {
        // A face without a skin is passed over only if it has no class either; a class without a
        // skin is an inconsistent state.
        if (face->GetClass()) KyrSubdBlockThrowInternalError();
        continue;
      }
      if (skin->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary) ReportBadFlattenedSkin(skin);
      skin->FlattenOnConfused(configuration, partner);
      // FlattenOnConfused takes partner by reference and may change it, hence this second test
      // before the links are cleared on both sides.
      if (partner) {
        partner->SetConfusedFace(nullptr);
        face->SetConfusedFace(nullptr);
      }
      skin->SetFlattened(KyrSubdBooleanTrue);
    }
  } else {
    // Here one call can settle several faces: the list itself is handed over and shrinks, so the
    // loop keeps working on its head instead of advancing an index.
    while (confused.GetCount() > 0) {
      KyrSubdFace* face = confused[0];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* partner = face->GetConfusedFace();
      KyrSubdIntersectionSkin* skin = SkinOf(face);
      if (!partner || (!skin && !face->GetClass())) break;
      if (!skin) KyrSubdBlockThrowInternalError();
      if (skin->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary) ReportBadFlattenedSkin(skin);
      KyrSubdIntersectionSkin* partnerSkin = SkinOf(partner);
      if (!partnerSkin) KyrSubdBlockThrowInternalError();
      const int before = confused.GetCount();
      skin->FlattenOnConfusedFaces(configuration, confused, partnerSkin);
      skin->SetFlattened(KyrSubdBooleanTrue);
      // The flattening must take the head face out; a list that does not shrink would loop.
      if (confused.GetCount() >= before) KyrSubdBlockThrowInternalError();
    }
  }
  for (int i = 0; i < flattened.GetCount(); ++i) {
    KyrSubdFace* face = flattened[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdFace* partner = face->GetFlattenedFace();
    if (!KyrSubdOccurence::IsLive(partner)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionSkin* skin = SkinOf(face);
    if (!skin) {
      if (face->GetClass()) KyrSubdBlockThrowInternalError();
      continue;
    }
    if (skin->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError();
    // Unlike the skins of confused faces, these are marked for deletion, and this is done before
    // the merge. The link cleared afterwards is the flattened one.
    skin->SetToBeDeleted(1);
    skin->FlattenOnConfused(configuration, partner);
    if (partner) {
      partner->SetFlattenedFace(nullptr);
      face->SetFlattenedFace(nullptr);
    }
    skin->SetFlattened(KyrSubdBooleanTrue);
  }
  return static_cast<KyrSubdStatus>(1);
}

void KyrVqShell::FreeAllISFromThis() {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) return;
  // Saved by position, with false for a null face, so that the indices still match the oriented
  // faces at the restore. The number and order of faces must not change in between.
  std::vector<bool> shellMarks;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrVqFace* face = GetOrientedFaces()[i];
    shellMarks.push_back(face && face->IsTemporaryUsed());
  }
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  // The count only decides whether the second pass is needed. This pass also rejects null
  // components, which the second one relies on.
  int count = 0;
  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* component = components[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (KyrSubdOccurence::IsLive(skin)) count += skin->GetSharedFaces().GetCount();
  }
  std::vector<std::pair<KyrVqFace*, bool>> skinMarks;
  if (count != 0) {
    for (int i = 0; i < components.GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = components[i]->GetSkin();
      if (!KyrSubdOccurence::IsLive(skin)) continue;
      KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
      for (int f = 0; f < faces.GetCount(); ++f) {
        if (!faces[f]) KyrSubdBlockThrowInternalError(0x2000d);
        if (KyrVqFace* model = faces[f]->GetVqFace()) {
          // A face met twice is recorded twice, the second time with the mark already reset.
          skinMarks.emplace_back(model, model->IsTemporaryUsed());
          model->ResetTemporaryUsed();
        }
      }
    }
  }
  // Must follow the reset above: a face that is in both the shell and a skin has to end up marked
  // while the components are released.
  for (int i = 0; i < GetNbFaces(); ++i)
    if (KyrVqFace* face = GetOrientedFaces()[i]) face->SetTemporaryUsed();
  while (components.GetCount() > 0) {
    KyrSubdComponentShell* component = components[0];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!skin) KyrSubdBlockThrowInternalError();
    // A component of this composite is detached as long as the shell has faces; otherwise it is
    // removed from the skin. This comes before RemoveComponent, while the owner can still be
    // compared.
    if (component->GetOwner() == composite && GetNbFaces() > 0)
      skin->DetachComponentShell(component);
    else
      skin->RemoveComponentShell(component);
    composite->RemoveComponent(component);
    delete component;
  }
  // Goes backwards so that the oldest record wins. A face marked at the start and met twice gives
  // true, then false; restored in reverse it ends as true, while forward order would leave it
  // unmarked.
  for (auto it = skinMarks.rbegin(); it != skinMarks.rend(); ++it)
    it->second ? it->first->SetTemporaryUsed() : it->first->ResetTemporaryUsed();
  for (int i = 0; i < GetNbFaces(); ++i)
    if (KyrVqFace* face = GetOrientedFaces()[i])
      shellMarks[i] ? face->SetTemporaryUsed() : face->ResetTemporaryUsed();
  composite->SetImportedSkins(KyrSubdBooleanFalse);
  composite->SetFaceSource(1);
  composite->ClearShellBinding();
  delete composite;
  // With the pointer cleared, a second call finds no composite and returns at once.
  SetComposite(nullptr);
}
