// The shell and the pieces of the three-dimensional decomposition: faces linked to it, the faces
// of a 3D bar moved into it, the component shells the result keeps, a point inside its faces,
// and the order of parameter records of its steps.

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

KyrSubdParameters* SessionParameters() {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return nullptr;
  return KyrSubdSession::GetParameters();
}

// A side shell takes part in the export of bar faces when it exists and is not frozen.
bool Counts(KyrVqShell* shell) { return shell && !shell->IsFrozen(); }

// The side shell of `face` that must give the face up to this shell: the one whose orientation
// against its federator, seen from the face's side, is `wanted`. Contradicting sides, or no side
// that fits, raise 0x2000c; null when neither side shell counts.
KyrVqShell* GivingSideShell(KyrSubdBoundingFace* face, int wanted) {
  KyrVqShell* left = Counts(face->GetLeftShell()) ? face->GetLeftShell() : nullptr;
  KyrVqShell* right = Counts(face->GetRightShell()) ? face->GetRightShell() : nullptr;
  if (left && right) {
    const int l = left->GetOriVsFederator();
    const int r = right->GetOriVsFederator();
    if (l == 2 || r == 2 || l != r) KyrSubdBlockThrowInternalError(0x2000c);
    if (l == wanted) return left;
    if (-r == wanted) return right;
    KyrSubdBlockThrowInternalError(0x2000c);
  }
  if (left) {
    if (left->GetOriVsFederator() != wanted) KyrSubdBlockThrowInternalError(0x2000c);
    return left;
  }
  if (right) {
    if (-right->GetOriVsFederator() != wanted) KyrSubdBlockThrowInternalError(0x2000c);
    return right;
  }
  return nullptr;
}

// Takes `face` out of `shell` with the shell keeping its contents active on their last removal
// (the keep-active mark of its topology word), so that the face, about to join another shell,
// is not inactivated and keeps its engine data; the mark is put back as it was. The face's
// reference held by the shell is given back as for any removal.
void RemoveFaceKeepingData(KyrVqShell* shell, KyrVqFace* face) {
  const bool marked = shell->IsKeepActiveOnLastRemoveFrom();
  shell->KeepActiveOnLastRemoveFrom(true);
  try {
    shell->RemoveCellImpl(face, 0);
  } catch (...) {
    shell->KeepActiveOnLastRemoveFrom(marked);
    throw;
  }
  shell->KeepActiveOnLastRemoveFrom(marked);
}

}  // namespace

// From "RegularizeFillShell" on, a face whose boundary reduces to a single model edge is not
// linked: it is journalled as deleted instead.
void KyrVqShell::LinkSubdFace(KyrSubdBoundingFace* face, KyrSubdBoolean orientation) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  if (parameters && parameters->_SoftwareConfiguration &&
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_CloseScarOnNonManifold") >=
          KyrOrxVersionLevel_RegularizeFillShell &&
      !face->HasSeveralBoundaryEdges()) {
    if (parameters->_Journal) {
      KyrVqFace* model = face->GetVqFace();
      if (!model) KyrSubdBlockThrowInternalError();
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(model->GetInterface());
      parameters->_Journal->ReportDeletion(deleted);
    }
    return;
  }
  LinkFace(face, orientation, -1);
}

// A bar with an opposite bar adds its skin's faces to this shell as they are. A bar alone moves
// them: each face leaves the side shell that held it for the bar's side (and the composite's
// shell, when that one lost its components on the skin), then joins this shell.
void KyrVqShell::Export3DBarFaces(KyrSubd3DBar* bar, KyrSubdCompositeShell* composite,
                                  KyrSubdBoolean side) {
  if (!bar || !GetComposite()) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdIntersectionSkin* skin = bar->GetSkin();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000c);
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  if (bar->GetOppositeBar()) {
    if (IsFrozen()) KyrSubdBlockThrowInternalError();
    GetComposite()->AddComponentShell(bar);
    for (int i = 0; i < faces.GetCount(); ++i) {
      KyrSubdBoundingFace* face = faces[i];
      if (!face) KyrSubdBlockThrowInternalError(0x2000d);
      faces_.AddSubd(face, static_cast<KyrSubdBoolean>(bar->GetOriOfFace(face)));
    }
    return;
  }
  if (side == KyrSubdBooleanTrue) {
    const KyrSubdBoolean represented = skin->IsSharedByShell(this);
    if (represented == KyrSubdBooleanTrue) return;
    if (represented != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  } else if (side != KyrSubdBooleanFalse) {
    KyrSubdBlockThrowInternalError();
  }
  if (IsFrozen()) KyrSubdBlockThrowInternalError();
  int dropped = -1;
  KyrVqShell* compositeShell = nullptr;
  if (composite) {
    compositeShell = composite->GetShell();
    if (!compositeShell) KyrSubdBlockThrowInternalError();
    // The composite drops its components on the skin while unbound from its shell.
    composite->UnsetShell(compositeShell);
    try {
      dropped = composite->RemoveComponentsOnSkin(skin);
    } catch (...) {
      composite->SetShell(compositeShell);
      throw;
    }
    composite->SetShell(compositeShell);
  }
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = faces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    const int orientation = bar->GetOriOfFace(face);
    const int federator = GetOriVsFederator();
    const int wanted = orientation == 2 || federator == 2 ? 2 : orientation * federator;
    KyrVqShell* giving = GivingSideShell(face, wanted);
    if (giving == this) KyrSubdBlockThrowInternalError();
    KyrVqFace* model = face->GetVqFace();
    // The face may have no other holder than the shells it leaves: a reference of its own
    // keeps it alive until this shell holds it.
    KyrIOrxObject* kept = model ? model->GetInterface() : nullptr;
    if (kept) kept->AddRef();
    try {
      if (giving) RemoveFaceKeepingData(giving, model);
      if (dropped == 1 && compositeShell && compositeShell != giving)
        compositeShell->RemoveCellImpl(model, 0);
      LinkSubdFace(face, static_cast<KyrSubdBoolean>(orientation));
    } catch (...) {
      if (kept) kept->Release();
      throw;
    }
    if (kept) kept->Release();
  }
  GetComposite()->AddComponentShell(bar);
}

// A component is used when its skin is In or Boundary; under the compatible operation the skin
// must besides be shared by two components or lie in a container.
unsigned char KyrVqShell::FindUsedComponents(KyrSubdArrayComponentShellP& used) {
  KyrSubdCompositeShell* composite = GetComposite();
  if (!composite) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = SessionParameters();
  const bool compatible = parameters && parameters->_OperationType == KyrSubdOperationCompatible;
  unsigned char unused = 0;
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int i = components.GetCount() - 1; i >= 0; --i) {
    KyrSubdComponentShell* component = components[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
    const KyrSubdPosition position = skin->GetPosition();
    bool isUsed = position == 1 || position == 3;
    if (isUsed && compatible)
      isUsed = skin->GetSharings().GetCount() >= 2 || skin->GetContainer() != nullptr;
    if (isUsed)
      used.Add(component);
    else
      unused = 1;
  }
  return unused;
}

KyrSubdBoolean KyrVqShell::EvaluateXYZPointInsideShellFaces(KyrMathPoint& point, int start) {
  if (start >= GetNbFaces()) return KyrSubdBooleanFalse;
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  for (int i = start; i < GetNbFaces(); ++i) {
    KyrVqFace* face = faces_[i];
    KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSurParam parameter;
    answer = occurrence->ReturnPointInside(parameter);
    if (answer != KyrSubdBooleanTrue) continue;
    KyrSurface* surface = occurrence->GetSupportSurface();
    if (!surface) KyrSubdBlockThrowInternalError();
    point = surface->EvalPoint(parameter);
    return KyrSubdBooleanTrue;
  }
  return answer;
}

// Records within the tolerance of the factory of a's cell are ordered by their secondary values.
int KyrVqShell::CompareParameterRecords(const void* a, const void* b) {
  const auto* first = static_cast<const ParameterRecord*>(a);
  const auto* second = static_cast<const ParameterRecord*>(b);
  if (!first || !second) {
    KyrOrxnull();
    return 0;
  }
  double tolerance = 0.0;
  if (first->object) {
    if (KyrVqCell* cell = first->object->GetClass())
      if (KyrGeoFactory* factory = cell->GetFactory()) tolerance = factory->GetResolution();
  }
  if (first->parameter - tolerance > second->parameter) return 1;
  if (first->parameter + tolerance <= second->parameter) return -1;
  return first->secondary > second->secondary ? 1 : -1;
}

// The orientation of a skin's face against a bar of that skin: against the skin, turned over
// when the skin records the bar's opposite.
int KyrSubd3DBar::GetOriOfFace(KyrSubdBoundingFace* face) const {
  KyrSubdIntersectionSkin* skin = face ? face->GetShared() : nullptr;
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  int sign = 0;
  if (skin->Get3DBar() == this)
    sign = 1;
  else if (_OppositeBar && skin->Get3DBar() == _OppositeBar)
    sign = -1;
  else
    KyrSubdBlockThrowInternalError();
  const int orientation = face->GetOriVsShared();
  if (orientation != 1 && orientation != -1) return 2;
  return sign * orientation;
}
