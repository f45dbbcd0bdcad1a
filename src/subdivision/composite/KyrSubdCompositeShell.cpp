/*
 * Maintains a shell as a list of component shells, each tying one intersection skin to this shell
 * with an orientation, and derives faces, box, orientation and point position from those skins. A
 * component is referenced from two places, the list here and the sharings of its skin, so adding,
 * dropping and releasing have to update both. The link to a model shell is likewise held at both
 * ends. Geometric queries read either a model shell, bound or found beside a face, or the faces of
 * the skins; `_FaceSource` must agree with the source used. Inconsistent links raise an internal
 * error instead of being repaired.
 */
#include "KyrSubdCompositeShell.h"

#include <memory>
#include <vector>

#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdLBConfusionTreatment.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrWithinResolution.h"

KYR_SUBD_DEFINE_POOL(KyrSubdCompositeShell)

// Most members work through the intersection skins of the components (their sharings, faces,
// scar, position and release), which answer for them. A component is added from a 3D bar, which
// names the skin and its side.

KyrSubdCompositeShell::KyrSubdCompositeShell() = default;

KyrSubdCompositeShell::~KyrSubdCompositeShell() {
  delete _Box;
  _Box = nullptr;
  _Volume = nullptr;
  _Shell = nullptr;
}

// The loops over the components fetch them here, so an empty slot stops the operation with an
// error instead of being skipped.
KyrSubdComponentShell* KyrSubdCompositeShell::ComponentAt(int i) const {
  KyrSubdComponentShell* component = _Components[i];
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  return component;
}

KyrSubdBoolean KyrSubdCompositeShell::IsIntersectedWith(const KyrSubdCompositeShell* other) const {
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  // Searching one list is enough because LinkNeighbours writes both. With 10 neighbours here and 2
  // in `other`, the list of `other` is searched for this shell; on equal counts the list here is
  // searched for `other`.
  const bool found = _Neighbours.GetCount() > other->_Neighbours.GetCount()
                         ? other->_Neighbours.Find(const_cast<KyrSubdCompositeShell*>(this)) >= 0
                         : _Neighbours.Find(const_cast<KyrSubdCompositeShell*>(other)) >= 0;
  return found ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// ---- Binding to a model shell -------------------------------------------------------------

void KyrSubdCompositeShell::SetShell(KyrVqShell* shell) {
  // A shell that is already bound raises even when the same model shell is passed again;
  // UnsetShell or ClearShellBinding has to come first.
  if (!shell || _Shell) KyrSubdBlockThrowInternalError();
  _Shell = shell;
  shell->SetComposite(this);
}

void KyrSubdCompositeShell::UnsetShell(KyrVqShell* shell) {
  // The argument is compared with the bound shell before either end changes, so a wrong caller
  // cannot cut the link of another shell.
  if (!shell || shell != _Shell) KyrSubdBlockThrowInternalError();
  _Shell = nullptr;
  shell->SetComposite(nullptr);
}

void KyrSubdCompositeShell::ClearShellBinding() {
  // The tolerant form of unbinding: if the model shell already names another composite shell, that
  // newer link is kept and only the pointer here is cleared. Isolate raises an error in the same
  // situation.
  if (_Shell && _Shell->GetComposite() == this) _Shell->SetComposite(nullptr);
  _Shell = nullptr;
}

// ---- Component shells ---------------------------------------------------------------------

int KyrSubdCompositeShell::AddComponentShell(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdIntersectionSkin* skin = bar->GetSkin();
  // The skin has to be alive before its recorded bar is read on the next step.
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000c);
  // The component takes the side of the bar against its skin: the skin records either this
  // bar or its opposite.
  KyrSubd3DBar* recorded = skin->Get3DBar();
  // Left without a value here: the two matching cases set it and the last one raises. A bar that
  // is the recorded one gives True, its opposite gives False. An unrelated bar raises before the
  // component is allocated, so nothing has to be undone.
  KyrSubdBoolean orientation;
  if (recorded == bar)
    orientation = KyrSubdBooleanTrue;
  else if (recorded && recorded == bar->GetOppositeBar())
    orientation = KyrSubdBooleanFalse;
  else
    KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdComponentShell* component = new KyrSubdComponentShell();
  if (!component) KyrSubdBlockThrowInternalError();
  // Both references are made here, first the one in the skin's sharings and then the one in the
  // list of this shell. DropComponent takes both away again.
  skin->AddComponentShell(component);
  AppendComponent(component, orientation);
  // From now on the shell is read through its components; CalculateOrientation refuses any other
  // value.
  _FaceSource = -1;
  // Appending puts the new component last: when two were present, it takes slot 2.
  return _Components.GetCount() - 1;
}

void KyrSubdCompositeShell::AppendComponent(KyrSubdComponentShell* component,
                                            KyrSubdBoolean orientation) {
  if (!component) KyrSubdBlockThrowInternalError();
  // The three updates belong together. RemoveComponentsOnSkin and RemoveInternalWall recognise the
  // components of this shell by their owner, so a listed component without it would be missed or
  // refused.
  _Components.Add(component);
  component->SetOrientation(orientation);
  component->SetOwner(this);
}

void KyrSubdCompositeShell::RemoveComponent(KyrSubdComponentShell* component) {
  _Components.Remove(component);
  if (!component) return;
  // The component's link to its skin is left alone on purpose: DropComponent still reads it after
  // this call to take the component out of the sharings.
  component->SetOwner(nullptr);
  component->SetOrientation(KyrSubdBooleanUnset);
}

// The component leaves this composite shell and its skin, and is deleted.
void KyrSubdCompositeShell::DropComponent(KyrSubdComponentShell* component) {
  // Both references go before the delete, since a pointer left in the list or in the sharings
  // would outlive the component. A component without a skin only leaves the list.
  RemoveComponent(component);
  if (KyrSubdIntersectionSkin* skin = component->GetSkin()) skin->RemoveComponentShell(component);
  delete component;
}

int KyrSubdCompositeShell::RemoveComponentsOnSkin(KyrSubdIntersectionSkin* skin) {
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
  int removed = -1;
  // The loop runs backwards because DropComponent takes the entry out of this same array. Going
  // down, the entries that move are ones already visited; going up, the one after each removal
  // would be skipped.
  for (int i = sharings.GetCount() - 1; i >= 0; --i) {
    KyrSubdComponentShell* component = sharings[i];
    // The sharings can also hold the component of a composite shell on the other side of the skin,
    // which must stay.
    if (!component || component->GetOwner() != this) continue;
    DropComponent(component);
    removed = 1;
  }
  return removed;
}

void KyrSubdCompositeShell::RemoveInternalWall(KyrSubdIntersectionSkin* skin) {
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
  // A wall inside one shell is used exactly twice, both times by that shell. All conditions are
  // checked before the first drop, so an error leaves both components in place.
  if (sharings.GetCount() != 2) KyrSubdBlockThrowInternalError();
  KyrSubdComponentShell* first = sharings[0];
  KyrSubdComponentShell* second = sharings[1];
  if (!first || !second || first->GetOwner() != this || second->GetOwner() != this)
    KyrSubdBlockThrowInternalError();
  // Both pointers were read beforehand because this drop shortens the sharings, after which index
  // 1 would no longer reach the second component.
  DropComponent(first);
  DropComponent(second);
}

void KyrSubdCompositeShell::Absorb(KyrSubdCompositeShell* other, KyrSubdIntersectionSkin* skin) {
  if (!other || !KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  // The list of `other` is not shortened during the loop, so the indices stay valid while its
  // components are moved or deleted one by one.
  for (int i = 0; i < other->_Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = other->ComponentAt(i);
    if (component->GetSkin() == skin) {
      // The skin that joined the two shells disappears from the result, so the component of
      // `other` on it is deleted. The component of this shell on the same skin, if there is one,
      // is not touched here.
      skin->RemoveComponentShell(component);
      delete component;
      continue;
    }
    // Read before AppendComponent writes the orientation and makes this shell the owner.
    const KyrSubdBoolean orientation = component->GetOriVsFederator();
    AppendComponent(component, orientation);
  }
  // The list must be emptied before Isolate, which deletes whatever it still finds there: by now
  // these are components owned by this shell or already deleted. With an empty list, Isolate only
  // undoes the shell binding of `other`.
  other->_Components.Reset();
  other->Isolate();
}

// The shell is unbound first, so that a composite shell without components is released without
// touching any skin.
void KyrSubdCompositeShell::Isolate() {
  if (_Shell) {
    // Checked before any component is touched, so a mismatched back-pointer leaves the components
    // intact.
    if (_Shell->GetComposite() != this) KyrSubdBlockThrowInternalError(0x2000c);
    _Shell->SetComposite(nullptr);
    _Shell = nullptr;
  }
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    if (KyrSubdIntersectionSkin* skin = component->GetSkin()) skin->RemoveComponentShell(component);
    delete component;
  }
  _Components.Reset();
}

void KyrSubdCompositeShell::ReleaseComponents() {
  // The first pass detaches the components and releases skins, the second deletes the components.
  // If two components lie on one skin, the first leaves a sharing count of 1 and the skin stays;
  // the second brings it to 0 and the skin is released.
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    // A skin that is no longer alive must not be called, so it is passed over; its component is
    // still deleted in the second pass.
    if (!KyrSubdOccurence::IsLive(skin)) continue;
    skin->RemoveComponentShell(component);
    // Another shell may still use the skin, so only the last user releases it.
    if (skin->GetSharings().GetCount() > 0) continue;
    skin->ReleaseScars(0, nullptr, nullptr);
    skin->Isolate();
    KyrSubdOccurence* released = skin;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
  }
  for (int i = 0; i < _Components.GetCount(); ++i) delete _Components[i];
  _Components.Reset();
  ClearShellBinding();
}

// ---- Neighbours ---------------------------------------------------------------------------

void KyrSubdCompositeShell::LinkNeighbours(KyrSubdCompositeShell* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  _Neighbours.Add(other);
  other->_Neighbours.Add(this);
}

// ---- Queries ------------------------------------------------------------------------------

int KyrSubdCompositeShell::GetLocationInVolume() const {
  if (!_Volume) KyrSubdBlockThrowInternalError();
  return _Volume->GetOuterShell() == this ? 1 : -1;
}

KyrVqShell* KyrSubdCompositeShell::GetSupportShell() {
  // The bound shell wins without any look at the components. Otherwise the first face of the
  // single skin stands for the whole skin: one side set gives that shell, no side set gives null,
  // and both sides set raises, since no single support can be chosen.
  if (_Shell) return _Shell;
  if (_Components.GetCount() != 1) return nullptr;
  KyrSubdIntersectionSkin* skin = ComponentAt(0)->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000c);
  if (skin->GetSharedFaces().GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* face = skin->GetSharedFaces()[0];
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  if (left && right) KyrSubdBlockThrowInternalError();
  return left ? left : right;
}

KyrVqShell* KyrSubdCompositeShell::GetSupportShellIfUncut() {
  // Unlike GetSupportShell, this ignores the bound shell and answers null for a missing skin, a
  // skin without faces or a face with shells on both sides. A skin that is set but not alive still
  // raises.
  if (_Components.GetCount() != 1) return nullptr;
  KyrSubdIntersectionSkin* skin = ComponentAt(0)->GetSkin();
  if (!skin) return nullptr;
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000c);
  // A scar means that the skin was cut, so the model shell beside its face no longer describes it
  // as a whole.
  if (skin->GetScar().GetCount() > 0 || skin->GetSharedFaces().GetCount() == 0) return nullptr;
  KyrSubdBoundingFace* face = skin->GetSharedFaces()[0];
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* left = face->GetLeftShell();
  KyrVqShell* right = face->GetRightShell();
  if (left && right) return nullptr;
  return left ? left : right;
}

KyrSubdIntersectionSkin* KyrSubdCompositeShell::LiveSkinAt(int i) const {
  KyrSubdIntersectionSkin* skin = ComponentAt(i)->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  return skin;
}

void KyrSubdCompositeShell::GetAllFaces(KyrSubdArrayBoundingFaceP& faces) {
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdArrayBoundingFaceP& shared = LiveSkinAt(i)->GetSharedFaces();
    for (int j = 0; j < shared.GetCount(); ++j) faces.Add(shared[j]);
  }
}

void KyrSubdCompositeShell::GetFacesAndOri(KyrSubdArrayBoundingFaceP& faces,
                                           KyrSubdArrayBoolean& orientations) {
  for (int i = 0; i < _Components.GetCount(); ++i) {
    const KyrSubdBoolean own = ComponentAt(i)->GetOrientation();
    KyrSubdArrayBoundingFaceP& shared = LiveSkinAt(i)->GetSharedFaces();
    for (int j = 0; j < shared.GetCount(); ++j) {
      KyrSubdBoundingFace* face = shared[j];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrSubdBoolean inSkin = face->GetOriVsShared();
      // UNSET is tested before the multiplication, so that it cannot enter the product as if it
      // were a direction.
      if (own == KyrSubdBooleanUnset || inSkin == KyrSubdBooleanUnset)
        KyrSubdBlockThrowInternalError(0x20006);
      // The skin's orientation in this shell times the face's orientation in the skin. A skin
      // taken at -1 with a face at 1 gives -1; with a face at -1 the two reversals cancel and give
      // 1.
      const int product = own * inSkin;
      if (product != 1 && product != -1) KyrSubdBlockThrowInternalError(0x20006);
      // Face and orientation are added as a pair, so equal indices in the two arrays belong
      // together when both start with the same length. CalculateShellOrientation relies on this.
      faces.Add(face);
      orientations.Add(static_cast<KyrSubdBoolean>(product));
    }
  }
}

int KyrSubdCompositeShell::HasDoubleSharedSkin() {
  for (int i = 0; i < _Components.GetCount(); ++i)
    if (LiveSkinAt(i)->IsDoubleShared() == KyrSubdBooleanTrue) return 1;
  return -1;
}

void KyrSubdCompositeShell::CollectAdjacentFederators(KyrSubdArrayOccurenceP& plus,
                                                      KyrSubdArrayOccurenceP& minus) {
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    // A side without a federator adds nothing, and a federator met through several components is
    // listed once per side. The same one can appear in both lists.
    if (KyrSubdUpperDimContainer* federator = component->ComputeOrientation(KyrSubdBooleanTrue))
      plus.FindOrAdd(federator);
    if (KyrSubdUpperDimContainer* federator = component->ComputeOrientation(KyrSubdBooleanFalse))
      minus.FindOrAdd(federator);
  }
}

void KyrSubdCompositeShell::Dump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "      KyrSubdCompositeShell : " << static_cast<const void*>(this) << KyrOrxEndl;
  for (int i = 0; i < _Components.GetCount(); ++i) LiveSkinAt(i)->Dump();
}

void KyrSubdCompositeShell::ToggleSelection() {
  for (int i = 0; i < _Components.GetCount(); ++i) LiveSkinAt(i)->ToggleSelection();
}

void KyrSubdCompositeShell::CleanSkinScars(int mode) {
  for (int i = 0; i < _Components.GetCount(); ++i)
    LiveSkinAt(i)->ReleaseScars(mode, nullptr, nullptr);
}

void KyrSubdCompositeShell::UpdateLinks(int mode) {
  // The skins write this shell onto a side of their faces, so the binding has to exist first; the
  // component's orientation is passed along to tell the side.
  if (!_Shell) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _Components.GetCount(); ++i)
    LiveSkinAt(i)->SetSideShellOfFaces(_Shell, ComponentAt(i)->GetOrientation(), mode);
}

void KyrSubdCompositeShell::TransferScarsToClones(KyrCloneManager* clones) {
  for (int i = 0; i < _Components.GetCount(); ++i) LiveSkinAt(i)->TransferScarToClones(clones);
}

void KyrSubdCompositeShell::CollectAdjacentVolumes(KyrListPtrOf<KyrSubdCompositeVolume>& volumes) {
  for (int i = 0; i < _Components.GetCount(); ++i)
    LiveSkinAt(i)->CollectOtherVolumes(this, volumes);
}

void KyrSubdCompositeShell::UntouchSkins() {
  for (int i = _Components.GetCount() - 1; i >= 0; --i) LiveSkinAt(i)->Untouch();
}

void KyrSubdCompositeShell::ReportFaceClone(KyrVqCell* face, KyrVqCell* clone,
                                            KyrSubdBoolean orientation) {
  KyrVqFace* original = face ? face->CastToFace() : nullptr;
  KyrVqFace* copy = clone ? clone->CastToFace() : nullptr;
  if (!original || !copy) KyrSubdBlockThrowInternalError();
  // The model faces lead to their bounding faces, and the old one leads to the skin that holds it.
  // Both have to be alive before the skin is changed.
  KyrSubdBoundingFace* oldFace = original->GetSubdFace();
  KyrSubdBoundingFace* newFace = copy->GetSubdFace();
  if (!KyrSubdOccurence::IsLive(oldFace) || !KyrSubdOccurence::IsLive(newFace))
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionSkin* skin = oldFace->GetShared();
  bool used = false;
  // The replacement is allowed only in a skin that this shell uses. A null skin never counts as
  // used, so the error below is raised before the skin is called.
  for (int i = 0; i < _Components.GetCount() && !used; ++i)
    used = skin && ComponentAt(i)->GetSkin() == skin;
  if (!used) KyrSubdBlockThrowInternalError();
  skin->ReplaceFace(oldFace, newFace, orientation);
}

int KyrSubdCompositeShell::SubdCleaner(int mode, KyrSubdArrayIntersectionSkinP* leftovers) {
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (skin) {
      if (leftovers) leftovers->FindOrAdd(skin);
      // In the other modes the skins are only gathered and the components stay as they are.
      if (mode != 1) continue;
      // The skin must forget the component before it is deleted below. The skin itself is not
      // released here, even when no sharing remains; `leftovers` is how the caller can still reach
      // it.
      skin->GetSharings().Remove(component);
      component->SetSkin(nullptr);
    }
    if (mode == 1) delete component;
  }
  if (mode == 1) {
    _Components.Reset();
    ClearShellBinding();
  }
  return -1;
}

// ---- Box, orientation and position --------------------------------------------------------

// The box is computed once, at the first query, whatever the components at that time.
KyrSubdBoundingBoxXYZ* KyrSubdCompositeShell::GetBox() {
  if (_Box) return _Box;
  KyrMathBox box;
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdArrayBoundingFaceP& shared = LiveSkinAt(i)->GetSharedFaces();
    for (int j = 0; j < shared.GetCount(); ++j) {
      KyrSubdBoundingFace* face = shared[j];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingBox* onSupport = face->CalculateBoxOnSupport();
      // A box in surface parameters is converted to space when the support has one; otherwise the
      // support's own spatial box is taken. A face that yields neither raises, so the union never
      // silently leaves a face out.
      KyrSubdBoundingBoxUV* onSurface = onSupport ? onSupport->GetBoxUV() : nullptr;
      KyrSubdBoundingBoxXYZ* faceBox = onSurface   ? onSurface->ComputeBoxXYZ()
                                       : onSupport ? onSupport->GetBoxXYZ()
                                                   : nullptr;
      if (!faceBox) KyrSubdBlockThrowInternalError();
      box.AddInside(faceBox->GetBox());
    }
  }
  // The box belongs to this shell from here on and is deleted in the destructor; callers receive a
  // pointer they must not delete.
  _Box = new KyrSubdBoundingBoxXYZ(box);
  if (!_Box) KyrSubdBlockThrowInternalError();
  return _Box;
}

// A support shell located outer or inner gives the answer through its orientation against its
// federator; without one the faces are shot at.
int KyrSubdCompositeShell::CalculateOrientation(int mode) {
  if (_FaceSource != -1) KyrSubdBlockThrowInternalError();
  KyrVqShell* support = nullptr;
  // A mode other than 1 or -1 leaves no support, and the answer then comes from the rays alone.
  if (mode == 1)
    support = GetSupportShell();
  else if (mode == -1)
    support = GetSupportShellIfUncut();
  // Here an undecided 0 is passed on to the caller, unlike the last case below.
  if (!support) return CalculateShellOrientation();
  const short location = support->GetLocation();
  if (location == 1 || location == -1) {
    const int orientation = support->GetOriVsFederator();
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);
    // Location is 1 for an outer and -1 for an inner shell. An outer shell oriented 1 gives 1; an
    // inner shell oriented 1 gives -1, and an inner one oriented -1 gives 1.
    return orientation * location;
  }
  // The support is located neither outer nor inner. Below this compatibility level that is an
  // error; from it on the rays decide, and here they must answer 1 or -1, so an undecided 0
  // raises.
  if (KyrSubdGraphGeneralLevel() < KyrOrxVersionLevel_Compatible_VolumeVsImmersedShell)
    KyrSubdBlockThrowInternalError(0x20007);
  const int orientation = CalculateShellOrientation();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);
  return orientation;
}

// Rays from the faces, one face after the other, until one of them decides: the classifier
// answers 1 or -1 when its ray decides and 2 when this face cannot; 0 when no face decides.
// The classifier's 1 (an odd count of crossings) says that the face points into what the faces
// bound: the shell then faces inwards (-1). Its -1 says the shell faces outwards (1), the
// answer that a support shell gives as an outer shell oriented 1 against its volume.
int KyrSubdCompositeShell::CalculateShellOrientation() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrSubdBoundingBoxXYZ* box = nullptr;
  KyrSubdArrayBoundingFaceP faces(6);
  KyrSubdArrayBoolean orientations(6);
  // Box and faces must come from the same source, since the classifier receives them together: the
  // bound shell for 1, the component skins for -1.
  if (_FaceSource == 1) {
    if (!_Shell) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingBox* onSupport = _Shell->CalculateBoxOnSupport();
    box = onSupport ? onSupport->GetBoxXYZ() : nullptr;
    _Shell->GetCopyOfFacesAndOri(faces, orientations);
  } else if (_FaceSource == -1) {
    box = GetBox();
    GetFacesAndOri(faces, orientations);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (!box) KyrSubdBlockThrowInternalError();
  const int count = faces.GetCount();
  // The classifier takes a plain array of pointers, so the faces are copied into contiguous
  // storage that lives through all the runs.
  std::vector<KyrSubdBoundingFace*> list(count);
  for (int i = 0; i < count; ++i) list[i] = faces[i];
  for (int i = 0; i < count; ++i) {
    // A face without a matching orientation gets 0 and raises on the next line instead of being
    // shot at with a guessed direction.
    const int orientation = i < orientations.GetCount() ? static_cast<int>(orientations[i]) : 0;
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    KyrSubdLBConfusionTreatment classifier(factory, box->GetBox(), list.data(), count, list[i],
                                           orientation, resolution, configuration);
    classifier.Run();
    const int answer = classifier.GetResult();
    // The sign is reversed as explained above: a classifier answer of 1 returns -1, and -1 returns
    // 1. The first face that decides ends the loop.
    if (answer == 1 || answer == -1) return -answer;
    // Only 2 lets the loop go on to the next face; another value is outside the agreed codes.
    if (answer != 2) KyrSubdBlockThrowInternalError(0x20003);
  }
  return 0;
}

// A point outside the box (within the resolution) is OUT without ray; the point/volume ray of
// the multi-volume answers the others.
int KyrSubdCompositeShell::CalculatePosition(const KyrMathPoint& point, int mode,
                                             KyrSubdOccurence*& cell) {
  // Cleared first, so that after an IN or OUT answer the caller never finds a stale cell.
  cell = nullptr;
  if (!GetFactory()) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrVqShell* support = nullptr;
  if (mode == 1)
    support = GetSupportShell();
  else if (mode == -1)
    support = GetSupportShellIfUncut();
  KyrSubdBoundingBoxXYZ* box = nullptr;
  KyrSubdArrayBoundingFaceP faces(6);
  // A support shell supplies both the box and the faces, whatever `_FaceSource` says. Without one
  // the components are read, and that needs -1.
  if (support) {
    KyrSubdBoundingBox* onSupport = support->CalculateBoxOnSupport();
    box = onSupport ? onSupport->GetBoxXYZ() : nullptr;
    support->GetCopyOfFaces(faces);
  } else {
    if (_FaceSource != -1) KyrSubdBlockThrowInternalError();
    box = GetBox();
    GetAllFaces(faces);
  }
  if (!box) KyrSubdBlockThrowInternalError();
  // The margin keeps a point just outside the box but within reach of the resolution in play, so
  // it can still be found on the boundary.
  if (!box->GetBox().IsContaining(point, KyrWithinResolution::Reach(resolution)))
    return KyrSubdPositionOut;
  // From the level of rays through boundaries on, the ray gets topological data of its own on
  // the session's configuration, without journal.
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Declared before the ray and therefore destroyed after it, so the pointer handed over stays
  // valid for the ray's whole life. Below the level it stays null.
  std::unique_ptr<KyrTopData> data;
  // Without a configuration the level counts as 0.
  const int rayLevel =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_PointVol_RayThroughBoundary") : 0;
  if (rayLevel >= KyrOrxVersionLevel_PointVol_RayThroughBoundary)
    data = std::make_unique<KyrTopData>(configuration, nullptr);
  // Built element by element because the ray takes an array of base-class pointers, and an array
  // of derived-class pointers cannot be passed in its place.
  std::vector<KyrSubdFace*> rayFaces(faces.GetCount());
  for (int i = 0; i < faces.GetCount(); ++i) rayFaces[i] = faces[i];
  const double coordinates[3] = {point.GetX(), point.GetY(), point.GetZ()};
  KyrSubdPointVolumeRay ray(GetFactory(), data.get(), box->GetBox(), faces.GetCount(),
                            rayFaces.data(), coordinates, resolution);
  ray.ClassifyPoint();
  // Only the boundary case fills `cell`, with the face that the ray reports as touched; an
  // unlisted code raises.
  switch (ray.GetResult()) {
    case 1:
      return KyrSubdPositionIn;
    case -1:
      return KyrSubdPositionOut;
    case 0:
      cell = ray.GetTouchedFace();
      return KyrSubdPositionBoundary;
    default:
      KyrSubdBlockThrowInternalError(0x20003);
  }
}

void KyrSubdCompositeShell::CollectAdjacentShells(KyrSubdArrayOccurenceP* volumes,
                                                  KyrSubdArrayVqShellP* outers,
                                                  KyrSubdArrayVqShellP* inners,
                                                  KyrSubdArrayVqShellP* freeShells) {
  if (!volumes || !outers || !inners || !freeShells) KyrSubdBlockThrowInternalError();
  // With fewer than two components nothing is collected and the four arrays keep their content.
  if (_Components.GetCount() < 2) return;
  // Each kept skin leads through its other sharing to a neighbour's shell: an outer or inner
  // shell of a volume, or a free shell.
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    // Skins that are gone or whose position is not KEEP lead to no neighbour and are skipped
    // without an error.
    if (!KyrSubdOccurence::IsLive(skin) ||
        skin->RetrievePositionVs3DDisconnector() != KyrSubdPositionKeep)
      continue;
    KyrSubdArrayComponentShellP& sharings = skin->GetSharings();
    // A kept skin must have this shell on one side and one neighbour on the other; any other count
    // leaves no definite neighbour.
    if (sharings.GetCount() != 2) KyrSubdBlockThrowInternalError();
    KyrSubdComponentShell* other = nullptr;
    if (sharings[0] == component)
      other = sharings[1];
    else if (sharings[1] == component)
      other = sharings[0];
    else
      KyrSubdBlockThrowInternalError();
    // The neighbour has to be bound to a model shell already, because model shells are what the
    // lists hold.
    KyrVqShell* shell = other && other->GetOwner() ? other->GetOwner()->GetShell() : nullptr;
    if (!shell) KyrSubdBlockThrowInternalError();
    KyrSubdUpperDimContainer* federator = shell->GetFederator();
    // A shell without a federator bounds no volume, so it goes to the free shells and no volume is
    // recorded.
    if (!federator) {
      freeShells->FindOrAdd(shell);
      continue;
    }
    if (federator->GetDimension() != 3) KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* domains = federator->GetDomains();
    KyrVqDomain* first = nullptr;
    short location = 0;
    // The domain at index 0 is taken as the outer shell of the volume. If the domains are S0 and
    // S1, reaching S0 adds it to `outers` and reaching S1 adds it to `inners`.
    if (domains && domains->Size() > 0) domains->Access(0, first, location);
    if (!first || !first->CastToShell()) KyrSubdBlockThrowInternalError();
    // Several skins can lead to the same volume or shell; FindOrAdd keeps each of them once.
    volumes->FindOrAdd(federator);
    if (first->CastToShell() == shell)
      outers->FindOrAdd(shell);
    else
      inners->FindOrAdd(shell);
  }
}
