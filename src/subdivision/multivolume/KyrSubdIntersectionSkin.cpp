// The intersection skin's fields, life, container protocol and small members.

#include "KyrSubdIntersectionSkin.h"

#include <cstring>

#include "KyrNotYetBuilt.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeContainer.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"

KYR_SUBD_DEFINE_POOL(KyrSubdIntersectionSkin)

namespace {

// The serial number of the next skin; process-wide, reset by every operation that runs the
// engine.
int32_t gNextSkinNumber = 0;

}  // namespace

KyrSubdIntersectionSkin::KyrSubdIntersectionSkin() : _Id(gNextSkinNumber++) {}

KyrSubdIntersectionSkin::~KyrSubdIntersectionSkin() {
  delete _SharedFaceData;
  _SharedFaceData = nullptr;
  delete _AddEdgToSimplify;
  _AddEdgToSimplify = nullptr;
  ClearBarLinks(true);
  _EquivalentFaces.RemoveAllFrom(0);
  ClearDuplicate();
}

void KyrSubdIntersectionSkin::ResetCounter() { gNextSkinNumber = 0; }

uint32_t KyrSubdIntersectionSkin::GetSubdType() const { return kIntersectionSkinType; }

const char* KyrSubdIntersectionSkin::IsA() const { return "KyrSubdIntersectionSkin"; }

void KyrSubdIntersectionSkin::GetName(char* buffer, KyrSubdBoolean inLine) {
  if (!buffer) return;
  std::strcpy(buffer, inLine == KyrSubdBooleanTrue ? "IS" : "SubdIntersectionSkin");
}

KyrVqCell* KyrSubdIntersectionSkin::GetClass() const { return nullptr; }

KyrSubdBoolean KyrSubdIntersectionSkin::IsIS() const { return KyrSubdBooleanTrue; }

KyrSubdIntersectionSkin* KyrSubdIntersectionSkin::CastToIntersectionSkin() { return this; }

void KyrSubdIntersectionSkin::ClearDuplicate() {
  if (_Duplicate && _Duplicate->_Duplicate == this) _Duplicate->_Duplicate = nullptr;
  _Duplicate = nullptr;
}

void KyrSubdIntersectionSkin::SetDuplicate(KyrSubdIntersectionSkin* other) {
  ClearDuplicate();
  if (!other) return;
  other->ClearDuplicate();
  _Duplicate = other;
  other->_Duplicate = this;
}

void KyrSubdIntersectionSkin::TakeOffScars() {
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    edge->TakeOffScarIS(this);
    edge->SetShared(nullptr);
  }
  _Scar.RemoveAllFrom(0);
}

void KyrSubdIntersectionSkin::DeleteFromArrays() {
  TakeOffScars();
  delete _AddEdgToSimplify;
  _AddEdgToSimplify = nullptr;
  delete _SharedFaceData;
  _SharedFaceData = nullptr;
  if (_Container) SetContainer(nullptr);
  ClearBarLinks(true);
  _EquivalentFaces.RemoveAllFrom(0);
  ClearDuplicate();
}

void KyrSubdIntersectionSkin::PreDeleteClean() {
  DeleteFromArrays();
  KyrSubdOccurence::PreDeleteClean();
}

void KyrSubdIntersectionSkin::ToggleSelection() {
  if (_ToggleValue == KyrSubdBooleanTrue)
    _ToggleValue = KyrSubdBooleanFalse;
  else if (_ToggleValue == KyrSubdBooleanFalse)
    _ToggleValue = KyrSubdBooleanTrue;
}

KyrSubdPosition KyrSubdIntersectionSkin::RetrievePositionVs3DDisconnector() {
  return _PropagPosiVs3DDisco;
}

KyrVqShell* KyrSubdIntersectionSkin::RetrieveShell() {
  if (_Sharings.GetCount() != 1 || !_Sharings[0]) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdCompositeShell* owner = _Sharings[0]->GetOwner();
  KyrVqShell* shell = owner ? owner->GetShell() : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  return shell;
}

// ---- Container ---------------------------------------------------------------------------

void KyrSubdIntersectionSkin::SetContainer(KyrSubdOccurence* container) {
  KyrSubdCompositeContainer::Set(this, _Container, container);
}

KyrSubdOccurence* KyrSubdIntersectionSkin::GetContainer() const { return _Container; }

KyrSubdBoolean KyrSubdIntersectionSkin::GetIsoDimContainer() { return KyrSubdBooleanFalse; }

KyrSubdOccurence* KyrSubdIntersectionSkin::ReturnContainer() { return _Container; }

void KyrSubdIntersectionSkin::ResetContainer() {
  KyrSubdCompositeContainer::Reset(this, _Container);
}

void KyrSubdIntersectionSkin::SetContainerDimension(int dimension) {
  if (dimension != 1 && dimension != -1) KyrSubdBlockThrowInternalError(0x2000d);
}

void KyrSubdIntersectionSkin::SetContainerAndDimension(KyrSubdOccurence* container, int dimension) {
  SetContainerDimension(dimension);
  SetContainer(container);
}

void KyrSubdIntersectionSkin::ChangeContainerOfContent(KyrSubdOccurence* oldContainer,
                                                       KyrSubdOccurence* newContainer,
                                                       int dimension) {
  if (dimension != 1 || oldContainer != _Container || !IsContainedInSomeDimContents() ||
      !newContainer)
    KyrSubdBlockThrowInternalError(0x2000d);
  _Container = newContainer;
}

// ---- Faces, sharings, bar, edges ---------------------------------------------------------

void KyrSubdIntersectionSkin::AddBoundingFace(KyrSubdBoundingFace* face,
                                              KyrSubdBoolean orientation) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  _SharedFaces.Add(face);
  face->SetShared(this);
  face->SetOriVsShared(orientation);
}

void KyrSubdIntersectionSkin::AddComponentShell(KyrSubdComponentShell* component) {
  if (!component) KyrSubdBlockThrowInternalError(0x2000d);
  _Sharings.Add(component);
  component->SetSkin(this);
}

void KyrSubdIntersectionSkin::Set3DBar(KyrSubd3DBar* bar, KyrSubdBoolean orientation) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse &&
      orientation != KyrSubdBooleanUnset)
    KyrSubdBlockThrowInternalError(0x20006);
  // A bar replaced by another must not go on naming this skin.
  if (_3DBar && _3DBar != bar) ClearBarLinks(false);
  _3DBar = bar;
  _3DBarOrientation = orientation;
  bar->SetSkin(this);
}

void KyrSubdIntersectionSkin::Unset3DBar(KyrSubd3DBar* bar) {
  if (!_3DBar) return;
  if (!bar || (bar != _3DBar && bar != _3DBar->GetOppositeBar()))
    KyrSubdBlockThrowInternalError(0x2000c);
  if (bar->GetSkin() == this) bar->SetSkin(nullptr);
  ClearBarLinks(false);
}

void KyrSubdIntersectionSkin::ClearBarLinks(bool skinGoing) {
  if (_3DBar && _3DBar->GetSkin() == this) _3DBar->SetSkin(nullptr);
  // A skin that goes away must not stay named by the opposite bar either: that bar's own
  // unlinking would read the skin.
  KyrSubd3DBar* opposite = _3DBar ? _3DBar->GetOppositeBar() : nullptr;
  if (skinGoing && opposite && opposite->GetSkin() == this) opposite->SetSkin(nullptr);
  _3DBar = nullptr;
  _3DBarOrientation = KyrSubdBooleanUnset;
}

void KyrSubdIntersectionSkin::AddEdgeCurveToSimplify(KyrSubdEdgeCurve* edge, int mode) {
  if (mode != 1 && mode != -1) KyrSubdBlockThrowInternalError(0x2000d);
  if (!_AddEdgToSimplify) _AddEdgToSimplify = new KyrSubdArrayEdgeCurveP(4);
  if (mode == 1)
    _AddEdgToSimplify->FindOrAdd(edge);
  else
    _AddEdgToSimplify->Add(edge);
}

// Mode 1 keeps the scar's links in step as the scar building does: the edge counts the skin
// among its scars and names it in its twin data. Removal only takes the edge out of the
// array: its callers take the skin off the edge themselves.
// An edge held by a scar counts that scar (every scar array takes an edge together with
// `PutInScarIS`, and `TakeOffScarIS` follows its leaving), so an edge that counts no scar is in
// none and needs no search of the array: the scar building of a face cut by thousands of
// intersection edges no longer scans the whole scar for each new edge.
void KyrSubdIntersectionSkin::SetScarEdgeCurve(KyrSubdEdgeCurve* edge, int mode) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  if (mode == 1) {
    if (edge->GetScarCount() != 0) {
      if (_Scar.Find(edge) >= 0) return;
    }
#if KYR_CHECK_LEVEL >= 1
    else if (_Scar.Find(edge) >= 0) {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
#endif
    _Scar.Add(edge);
    edge->PutInScarIS(this);
    edge->SetShared(this);
    return;
  }
  _Scar.Remove(edge);
}
