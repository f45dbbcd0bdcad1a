// The end of a skin's sharings, the side shells of its faces, and internal walls: a skin used
// twice, once from each side, whose two composite volumes are merged across it.

#include <vector>

#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// The model face of a skin face; a null or dead entry raises 0x2000d.
KyrVqFace* ModelFaceOf(KyrSubdBoundingFace* face) {
  if (!KyrSubdOccurence::IsLive(face) || !face->GetVqFace())
    KyrSubdBlockThrowInternalError(0x2000d);
  return face->GetVqFace();
}

// The temporary mark of a set of model faces, recorded so that it can be put back as it was.
struct KyrSkinFaceMarks {
  std::vector<std::pair<KyrVqFace*, bool>> saved;
  // Must be called before the mark is changed, since it stores the state found at that moment.
  void Record(KyrVqFace* face) { saved.emplace_back(face, face->IsTemporaryUsed()); }
  // Last recorded first, so that a face recorded twice ends with its first state.
  void Restore() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second)
        it->first->SetTemporaryUsed();
      else
        it->first->ResetTemporaryUsed();
    }
    // Emptying the list makes a second call do nothing.
    saved.clear();
  }
};

}  // namespace

// Ends the sharing and answers the owner's bound shell, or null when there is none (the skin
// link is then cleared already).
static KyrVqShell* TakeSharing(KyrSubdArrayComponentShellP& sharings,
                               KyrSubdComponentShell* component) {
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  // A negative answer means that the component was not among the sharings of this skin. From here
  // on the sharing is gone from the list, whether or not a shell is returned.
  if (sharings.Remove(component) < 0) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdCompositeShell* owner = component->GetOwner();
  KyrVqShell* shell = owner ? owner->GetShell() : nullptr;
  if (!shell) component->SetSkin(nullptr);
  return shell;
}

// Finds which faces of the skin are also in the owner's shell by marking model faces, which avoids
// searching the shell for each face. The faces found get SetSideShell with 0. The marks are put
// back afterwards, on success as on error.
void KyrSubdIntersectionSkin::RemoveComponentShell(KyrSubdComponentShell* component) {
  KyrVqShell* shell = TakeSharing(_Sharings, component);
  if (!shell) return;
  KyrSkinFaceMarks shellMarks;
  KyrSkinFaceMarks skinMarks;
  // The states of the shell faces are recorded before any mark changes, and restored last, so a
  // face held by both sets ends as it was on entry.
  const KyrVqOrientedFaces& shellFaces = shell->GetOrientedFaces();
  for (int i = 0; i < shellFaces.Size(); ++i)
    if (KyrVqFace* face = shellFaces[i]) shellMarks.Record(face);
  try {
    for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
      KyrVqFace* model = ModelFaceOf(_SharedFaces[i]);
      skinMarks.Record(model);
      // Clears marks left by other work. A skin face already marked but not in the shell would
      // otherwise pass the test below: here it is cleared, not set again, and so skipped.
      model->ResetTemporaryUsed();
    }
    for (int i = 0; i < shellFaces.Size(); ++i)
      if (KyrVqFace* face = shellFaces[i]) face->SetTemporaryUsed();
    for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
      KyrSubdBoundingFace* face = _SharedFaces[i];
      if (ModelFaceOf(face)->IsTemporaryUsed()) face->SetSideShell(shell, 0);
    }
  } catch (...) {
    // ModelFaceOf raises on a dead face, possibly halfway through the marking, so both sets are
    // put back before the error goes on.
    skinMarks.Restore();
    shellMarks.Restore();
    throw;
  }
  skinMarks.Restore();
  shellMarks.Restore();
  component->SetSkin(nullptr);
}

// Does the work of RemoveComponentShell without marking anything. The caller must already have
// marked the model faces of the owner's shell, and only those among the skin's faces. The marks
// are read and left as they are.
void KyrSubdIntersectionSkin::DetachComponentShell(KyrSubdComponentShell* component) {
  KyrVqShell* shell = TakeSharing(_Sharings, component);
  if (!shell) return;
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (ModelFaceOf(face)->IsTemporaryUsed()) face->SetSideShell(shell, 0);
  }
  component->SetSkin(nullptr);
}

void KyrSubdIntersectionSkin::SetSideShellOfFaces(KyrVqShell* shell, KyrSubdBoolean,
                                                  int boundaryOnly) {
  // With `boundaryOnly` set, a skin at any position other than Boundary is left untouched. Without
  // it, the position does not matter.
  if (boundaryOnly && _PropagPosiVs3DDisco != KyrSubdPositionBoundary) return;
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
    face->SetSideShell(shell, boundaryOnly ? 2 : 1);
  }
}

// Answers -1 for a skin used once and 1 for one used from both sides, which is also added to
// `walls`. Any other number of sharings is an error, zero included.
int KyrSubdIntersectionSkin::IsInternalWall(KyrSubdArrayIntersectionSkinP& walls) {
  if (_Sharings.GetCount() == 1) return -1;
  if (_Sharings.GetCount() != 2 || !_Sharings[0] || !_Sharings[1])
    KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean first = _Sharings[0]->GetOriVsFederator();
  const KyrSubdBoolean second = _Sharings[1]->GetOriVsFederator();
  // The two uses must have opposite orientations: True with False gives -1 and passes, True with
  // True gives 1 and raises the error.
  if (first == KyrSubdBooleanUnset || second == KyrSubdBooleanUnset || first * second != -1)
    KyrSubdBlockThrowInternalError(0x20006);
  walls.FindOrAdd(this);
  return 1;
}

// Returns the volume found on both sides when a single shell holds both uses of the wall,
// otherwise a new volume that takes in the two old ones.
KyrSubdCompositeVolume* KyrSubdIntersectionSkin::MergeVolumesAcrossWall() {
  if (_Sharings.GetCount() != 2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCompositeShell* plus = nullptr;
  KyrSubdCompositeShell* minus = nullptr;
  for (int i = 0; i < 2; ++i) {
    KyrSubdComponentShell* component = _Sharings[i];
    if (!component || !component->GetOwner() || !component->GetOwner()->GetVolume())
      KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdBoolean side = component->GetOriVsFederator();
    if (side != KyrSubdBooleanTrue && side != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    // Each side has one slot, and a filled slot means two uses from the same side. After two
    // passes without an error, both `plus` and `minus` are therefore set.
    KyrSubdCompositeShell*& slot = side == KyrSubdBooleanTrue ? plus : minus;
    if (slot) KyrSubdBlockThrowInternalError(0x2000d);
    slot = component->GetOwner();
  }
  KyrSubdCompositeVolume* plusVolume = plus->GetVolume();
  KyrSubdCompositeVolume* minusVolume = minus->GetVolume();
  // The same shell lies on both sides, so there is nothing to join: the wall is taken out and the
  // existing volume stays.
  if (plus == minus) {
    if (plusVolume != minusVolume) KyrSubdBlockThrowInternalError(0x2000d);
    plus->RemoveInternalWall(this);
    return plusVolume;
  }
  // The merged shell is outer only if both shells are. If either is not, it goes in as an inner
  // shell at the end.
  const bool bothOuter = plus->GetLocationInVolume() == 1 && minus->GetLocationInVolume() == 1;
  KyrSubdCompositeVolume* volume = new KyrSubdCompositeVolume();
  KyrSubdCompositeShell* shell = new KyrSubdCompositeShell();
  if (bothOuter) volume->SetOuterShell(shell, KyrSubdBooleanTrue);
  shell->Absorb(plus, this);
  shell->Absorb(minus, this);
  // The shells are absorbed first, then the volumes, each told which of its shells has already
  // been taken.
  volume->AbsorbVolume(plusVolume, plus);
  volume->AbsorbVolume(minusVolume, minus);
  // If nothing remains in the merged shell, it is deleted. As an outer shell it was already
  // attached, so it is detached first and the volume keeps no pointer to it. An inner one has not
  // been added yet.
  if (shell->GetNbComponentShells() == 0) {
    if (bothOuter) volume->UnsetOuterShell(shell);
    delete shell;
  } else if (!bothOuter) {
    volume->AddInnerShell(shell, KyrSubdBooleanTrue);
  }
  // Comes last, when the new volume has received its shells.
  volume->ComputeHasSharedSkins();
  return volume;
}
