#include "KyrSubdCompositeShell.h"

#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqShell.h"

KYR_SUBD_DEFINE_POOL(KyrSubdCompositeShell)

// The members marked owed here work through the intersection skins of the components (their
// sharings, faces, scar, position and release), which answer for them.

KyrSubdCompositeShell::KyrSubdCompositeShell() = default;

KyrSubdCompositeShell::~KyrSubdCompositeShell() {
  delete _Box;
  _Box = nullptr;
  _Volume = nullptr;
  _Shell = nullptr;
}

KyrSubdComponentShell* KyrSubdCompositeShell::ComponentAt(int i) const {
  KyrSubdComponentShell* component = _Components[i];
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  return component;
}

KyrSubdBoolean KyrSubdCompositeShell::IsIntersectedWith(const KyrSubdCompositeShell* other) const {
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  const bool found = _Neighbours.GetCount() > other->_Neighbours.GetCount()
                         ? other->_Neighbours.Find(const_cast<KyrSubdCompositeShell*>(this)) >= 0
                         : _Neighbours.Find(const_cast<KyrSubdCompositeShell*>(other)) >= 0;
  return found ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// ---- Binding to a model shell -------------------------------------------------------------

void KyrSubdCompositeShell::SetShell(KyrVqShell* shell) {
  if (!shell || _Shell) KyrSubdBlockThrowInternalError();
  _Shell = shell;
  shell->SetComposite(this);
}

void KyrSubdCompositeShell::UnsetShell(KyrVqShell* shell) {
  if (!shell || shell != _Shell) KyrSubdBlockThrowInternalError();
  _Shell = nullptr;
  shell->SetComposite(nullptr);
}

void KyrSubdCompositeShell::ClearShellBinding() {
  if (_Shell && _Shell->GetComposite() == this) _Shell->SetComposite(nullptr);
  _Shell = nullptr;
}

// ---- Component shells ---------------------------------------------------------------------

int KyrSubdCompositeShell::AddComponentShell(KyrSubd3DBar* bar) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000c);
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::AddComponentShell");
}

void KyrSubdCompositeShell::AppendComponent(KyrSubdComponentShell* component,
                                            KyrSubdBoolean orientation) {
  if (!component) KyrSubdBlockThrowInternalError();
  _Components.Add(component);
  component->SetOrientation(orientation);
  component->SetOwner(this);
}

void KyrSubdCompositeShell::RemoveComponent(KyrSubdComponentShell* component) {
  _Components.Remove(component);
  if (!component) return;
  component->SetOwner(nullptr);
  component->SetOrientation(KyrSubdBooleanUnset);
}

int KyrSubdCompositeShell::RemoveComponentsOnSkin(KyrSubdIntersectionSkin* skin) {
  if (!skin) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::RemoveComponentsOnSkin");
}

void KyrSubdCompositeShell::RemoveInternalWall(KyrSubdIntersectionSkin* skin) {
  if (!skin) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::RemoveInternalWall");
}

void KyrSubdCompositeShell::Absorb(KyrSubdCompositeShell* other, KyrSubdIntersectionSkin* skin) {
  if (!other || !skin) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::Absorb");
}

// The shell is unbound first, so that a composite shell without components is released without
// touching any skin.
void KyrSubdCompositeShell::Isolate() {
  if (_Shell) {
    if (_Shell->GetComposite() != this) KyrSubdBlockThrowInternalError(0x2000c);
    _Shell->SetComposite(nullptr);
    _Shell = nullptr;
  }
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::Isolate");
}

void KyrSubdCompositeShell::ReleaseComponents() {
  for (int i = 0; i < _Components.GetCount(); ++i)
    if (ComponentAt(i)->GetSkin()) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::ReleaseComponents");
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
  if (_Shell) return _Shell;
  if (_Components.GetCount() != 1) return nullptr;
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::GetSupportShell");
}

KyrVqShell* KyrSubdCompositeShell::GetSupportShellIfUncut() {
  if (_Components.GetCount() != 1) return nullptr;
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::GetSupportShellIfUncut");
}

void KyrSubdCompositeShell::GetAllFaces(KyrSubdArrayBoundingFaceP&) {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::GetAllFaces");
}

void KyrSubdCompositeShell::GetFacesAndOri(KyrSubdArrayBoundingFaceP&, KyrSubdArrayBoolean&) {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::GetFacesAndOri");
}

int KyrSubdCompositeShell::HasDoubleSharedSkin() {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::HasDoubleSharedSkin");
  return -1;
}

void KyrSubdCompositeShell::CollectAdjacentFederators(KyrSubdArrayOccurenceP& plus,
                                                      KyrSubdArrayOccurenceP& minus) {
  for (int i = 0; i < _Components.GetCount(); ++i) {
    KyrSubdComponentShell* component = ComponentAt(i);
    if (KyrSubdUpperDimContainer* federator = component->ComputeOrientation(KyrSubdBooleanTrue))
      plus.FindOrAdd(federator);
    if (KyrSubdUpperDimContainer* federator = component->ComputeOrientation(KyrSubdBooleanFalse))
      minus.FindOrAdd(federator);
  }
}

void KyrSubdCompositeShell::Dump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "      KyrSubdCompositeShell : " << static_cast<const void*>(this) << KyrOrxEndl;
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::Dump");
}

void KyrSubdCompositeShell::ToggleSelection() {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::ToggleSelection");
}

void KyrSubdCompositeShell::CleanSkinScars(int) {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::CleanSkinScars");
}

void KyrSubdCompositeShell::UpdateLinks(int) {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::UpdateLinks");
}

void KyrSubdCompositeShell::TransferScarsToClones(KyrCloneManager*) {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::TransferScarsToClones");
}

void KyrSubdCompositeShell::CollectAdjacentVolumes(KyrListPtrOf<KyrSubdCompositeVolume>&) {
  if (_Components.GetCount() > 0)
    KYR_NOT_YET_BUILT("KyrSubdCompositeShell::CollectAdjacentVolumes");
}

void KyrSubdCompositeShell::UntouchSkins() {
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::UntouchSkins");
}

void KyrSubdCompositeShell::ReportFaceClone(KyrVqCell*, KyrVqCell*, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::ReportFaceClone");
}

int KyrSubdCompositeShell::SubdCleaner(int mode, KyrSubdArrayIntersectionSkinP*) {
  for (int i = 0; i < _Components.GetCount(); ++i)
    if (ComponentAt(i)->GetSkin()) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::SubdCleaner");
  if (mode == 1) {
    for (int i = 0; i < _Components.GetCount(); ++i) delete _Components[i];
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
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::GetBox");
  _Box = new KyrSubdBoundingBoxXYZ(box);
  if (!_Box) KyrSubdBlockThrowInternalError();
  return _Box;
}

// A support shell located outer or inner gives the answer through its orientation against its
// federator; without one the faces are shot at.
int KyrSubdCompositeShell::CalculateOrientation(int mode) {
  if (_FaceSource != -1) KyrSubdBlockThrowInternalError();
  KyrVqShell* support = nullptr;
  if (mode == 1)
    support = GetSupportShell();
  else if (mode == -1)
    support = GetSupportShellIfUncut();
  if (!support) return CalculateShellOrientation();
  const short location = support->GetLocation();
  if (location == 1 || location == -1) {
    const int orientation = support->GetOriVsFederator();
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);
    return orientation * location;
  }
  if (KyrSubdGraphGeneralLevel() < KyrOrxVersionLevel_Compatible_VolumeVsImmersedShell)
    KyrSubdBlockThrowInternalError(0x20007);
  const int orientation = CalculateShellOrientation();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);
  return orientation;
}

// The lying-on-boundary classifier that shoots the rays from the faces is the engine
// self-check's.
int KyrSubdCompositeShell::CalculateShellOrientation() {
  if (_FaceSource == 1) {
    if (!_Shell) KyrSubdBlockThrowInternalError();
  } else if (_FaceSource != -1) {
    KyrSubdBlockThrowInternalError();
  }
  KYR_NOT_YET_BUILT("KyrSubdLBConfusionTreatment");
}

// A point outside the box (within the resolution) is OUT without ray; the point/volume ray of
// the multi-volume answers the others.
int KyrSubdCompositeShell::CalculatePosition(const KyrMathPoint& point, int mode,
                                             KyrSubdOccurence*& cell) {
  cell = nullptr;
  if (!GetFactory()) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrVqShell* support = nullptr;
  if (mode == 1)
    support = GetSupportShell();
  else if (mode == -1)
    support = GetSupportShellIfUncut();
  KyrSubdBoundingBoxXYZ* box = nullptr;
  if (support) {
    KyrSubdBoundingBox* onSupport = support->CalculateBoxOnSupport();
    box = onSupport ? onSupport->GetBoxXYZ() : nullptr;
  } else {
    if (_FaceSource != -1) KyrSubdBlockThrowInternalError();
    box = GetBox();
  }
  if (!box) KyrSubdBlockThrowInternalError();
  if (!box->GetBox().IsContaining(point, resolution)) return KyrSubdPositionOut;
  KYR_NOT_YET_BUILT("KyrSubdPointVolumeRay");
}

void KyrSubdCompositeShell::CollectAdjacentShells(KyrSubdArrayOccurenceP* volumes,
                                                  KyrSubdArrayVqShellP* outers,
                                                  KyrSubdArrayVqShellP* inners,
                                                  KyrSubdArrayVqShellP* freeShells) {
  if (!volumes || !outers || !inners || !freeShells) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() < 2) return;
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::CollectAdjacentShells");
}
