// The merge at flattening: a boundary skin takes over the confused skin of the other operand.
// The other skin's faces give their places in the shells to this skin's faces, and are kept as
// equivalent faces for the later choice (from the level that keeps them) or destroyed; the other
// skin's component shells move over to this skin, and the other skin goes. A face destroyed so
// is absorbed by the face that took its place: the journal says that its cell went into that
// face's cell, as when a face absorbs its confused face.

#include <algorithm>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

constexpr int kModificationItem = 23;

// Orientations combine by product; an undetermined factor (2) makes the product undetermined.
KyrSubdBoolean Times(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

int MultiFaceLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_AllowMultiFaceBoundarySkins");
    return forced == -2 ? KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins : forced;
  });
}

int IncompatibleSkinsLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("SplitVolume_TreatIncompatibleSkins");
    return forced == -2 ? KyrOrxVersionLevel_SplitVolume_TreatIncompatibleSkins : forced;
  });
}

int ConfusionFacesLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("Simplif_ConfusionFaces"); });
}

// The session parameters and the level of `configuration`; both are required.
KyrSubdParameters* RequiredParameters(const KyrSoftwareConfiguration* configuration, int& level) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || !configuration) KyrSubdBlockThrowInternalError();
  level = configuration->GetOrxLevel("");
  return parameters;
}

// Both skins must be propagated BOUNDARY; from the level that treats them, two skins that are
// not both become INCOMPATIBLE and the merge goes on.
void RequireBothBoundary(KyrSubdIntersectionSkin* one, KyrSubdIntersectionSkin* other, int level) {
  if (one->GetPropagPosiVs3DDisco() == KyrSubdPositionBoundary &&
      other->GetPropagPosiVs3DDisco() == KyrSubdPositionBoundary)
    return;
  if (level < IncompatibleSkinsLevel()) KyrSubdBlockThrowInternalError();
  for (KyrSubdIntersectionSkin* skin : {one, other}) {
    skin->SetPropagPosiVs3DDisco(KyrSubdPositionIncompatible);
    skin->SetPosition(KyrSubdPositionIncompatible);
  }
}

// The journal reads that the cell of `absorbed`, about to be destroyed, went into the cell of
// `absorbing`, which took its place (when the session journals engine results and both faces
// stand for model faces).
void JournalAbsorption(KyrSubdParameters* parameters, KyrSubdFace* absorbed,
                       KyrSubdFace* absorbing) {
  KyrOrxJournalList* journal = parameters->_Journal;
  if (!journal || parameters->_JournalMode != 1) return;
  KyrVqFace* from = absorbed->GetVqFace();
  KyrVqFace* into = absorbing->GetVqFace();
  if (!from || !into || from == into) return;
  KyrListPtrKyrIOrxObject olds;
  KyrListPtrKyrIOrxObject news;
  olds.Append(from->GetInterface());
  news.Append(into->GetInterface());
  journal->Report(kModificationItem, olds, news);
}

// Every intersection vertex of the session's list that lies in `face` is isolated and collected;
// the list loses it (the scan stays at an index whose vertex went).
void DropVerticesIn(KyrSubdParameters* parameters, KyrSubdFace* face) {
  KyrSubdArrayIntersectionVertexP* vertices = parameters->_IntersectionVertices;
  if (!vertices) return;
  for (int i = 0; i < vertices->GetCount();) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!vertex || vertex->GetContainer() != face) {
      ++i;
      continue;
    }
    vertex->IsolateAndDelete();
    if (i < vertices->GetCount() && (*vertices)[i] == vertex) vertices->RemoveByIndex(i);
  }
}

// `face` leaves `skin` and is kept, without skin and with an undetermined orientation against
// it, among the equivalent faces of `absorbing`.
void KeepAsEquivalent(KyrSubdIntersectionSkin* absorbing, KyrSubdIntersectionSkin* skin,
                      KyrSubdBoundingFace* face) {
  absorbing->GetEquivalentFaces().Add(face);
  face->SetShared(nullptr);
  face->SetOriVsShared(KyrSubdBooleanUnset);
  KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
  const int at = faces.Find(face);
  if (at < 0) KyrSubdBlockThrowInternalError();
  faces.RemoveByIndex(at);
}

// Every component shell of `other` moves to `skin` with its orientation times `relative`;
// `other` is isolated and collected.
void TakeComponentsAndDrop(KyrSubdIntersectionSkin* skin, KyrSubdIntersectionSkin* other,
                           KyrSubdBoolean relative) {
  KyrSubdArrayComponentShellP& moved = other->GetSharings();
  for (int i = 0; i < moved.GetCount(); ++i) {
    KyrSubdComponentShell* component = moved[i];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    skin->GetSharings().Add(component);
    component->SetSkin(skin);
    component->SetOrientation(Times(component->GetOrientation(), relative));
  }
  moved.Reset();
  other->IsolateAndDelete();
}

}  // namespace

void KyrSubdIntersectionSkin::AbsorbConfusedSkin(const KyrSoftwareConfiguration* configuration,
                                                 KyrSubdFace*& confused) {
  int level = 0;
  KyrSubdParameters* parameters = RequiredParameters(configuration, level);
  const KyrSubdOperation operation = parameters->_OperationType;
  if (level < MultiFaceLevel() && _SharedFaces.GetCount() != 1) KyrSubdBlockThrowInternalError();
  if (_SharedFaces.GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* own = _SharedFaces[0];
  KyrSubdBoundingFace* face = confused ? confused->CastToBoundingFace() : nullptr;
  KyrSubdIntersectionSkin* other = face ? face->GetShared() : nullptr;
  if (!IsLive(own) || !IsLive(face) || !IsLive(other)) KyrSubdBlockThrowInternalError();

  const KyrSubdBoolean classes = Times(own->GetOriVsClass(), face->GetOriVsClass());
  const KyrSubdBoolean relative =
      Times(Times(classes, own->GetOriVsShared()), face->GetOriVsShared());
  RequireBothBoundary(this, other, level);
  face->MoveToShell(own, classes);
  if (level < ConfusionFacesLevel() || operation == KyrSubdOperationCompatible) {
    JournalAbsorption(parameters, face, own);
    DropVerticesIn(parameters, face);
    face->IsolateAndDelete();
    confused = nullptr;
    if (!own->GetConfusedFace()) own->SetOriVsClass(KyrSubdBooleanUnset);
  } else {
    KeepAsEquivalent(this, other, face);
  }
  TakeComponentsAndDrop(this, other, relative);
}

void KyrSubdIntersectionSkin::AbsorbConfusedSkinFaces(const KyrSoftwareConfiguration* configuration,
                                                      KyrSubdArrayFaceP& faces,
                                                      KyrSubdIntersectionSkin* other) {
  int level = 0;
  KyrSubdParameters* parameters = RequiredParameters(configuration, level);
  const KyrSubdOperation operation = parameters->_OperationType;
  if (level < MultiFaceLevel() || !IsLive(other)) KyrSubdBlockThrowInternalError();
  RequireBothBoundary(this, other, level);
  if (_AddEdgToSimplify) IntersectEdgesToSimplify(other);

  KyrSubdBoolean common = KyrSubdBooleanUnset;
  std::vector<KyrSubdBoundingFace*> treated;
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* own = _SharedFaces[i];
    if (!own) KyrSubdBlockThrowInternalError(0x2000d);
    if (faces.Remove(own) < 0) KyrSubdBlockThrowInternalError();
    KyrSubdFace* confusedFace = own->GetConfusedFace();
    KyrSubdBoundingFace* face = confusedFace ? confusedFace->CastToBoundingFace() : nullptr;
    if (!IsLive(face)) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean classes = Times(own->GetOriVsClass(), face->GetOriVsClass());
    const KyrSubdBoolean relative =
        Times(Times(classes, own->GetOriVsShared()), face->GetOriVsShared());
    if (common == KyrSubdBooleanUnset)
      common = relative;
    else if (relative != common)
      KyrSubdBlockThrowInternalError();
    face->MoveToShell(own, classes);
    treated.push_back(own);
    if (level >= ConfusionFacesLevel() && operation != KyrSubdOperationCompatible) {
      KeepAsEquivalent(this, other, face);
    } else {
      JournalAbsorption(parameters, face, own);
      DropVerticesIn(parameters, face);
      face->Isolate();
      own->SetConfusedFace(nullptr);
      KyrSubdOccurence* collected = face;
      AddInGlobalGarbageCollectorOrDelete(collected);
      own->SetOriVsClass(KyrSubdBooleanUnset);
    }
  }
  TakeComponentsAndDrop(this, other, common);
  for (KyrSubdBoundingFace* own : treated) {
    KyrSubdFace* partner = own->GetConfusedFace();
    if (!partner) continue;
    partner->SetConfusedFace(nullptr);
    own->SetConfusedFace(nullptr);
  }
}

void KyrSubdIntersectionSkin::IntersectEdgesToSimplify(KyrSubdIntersectionSkin* other) {
  if (!_AddEdgToSimplify || !other) KyrSubdBlockThrowInternalError();
  std::vector<KyrVqEdge*> classes;
  if (KyrSubdArrayEdgeCurveP* theirs = other->_AddEdgToSimplify)
    for (int i = 0; i < theirs->GetCount(); ++i)
      if (KyrSubdEdgeCurve* edge = (*theirs)[i]) classes.push_back(edge->GetVqEdge());
  for (int i = _AddEdgToSimplify->GetCount() - 1; i >= 0; --i) {
    KyrSubdEdgeCurve* edge = (*_AddEdgToSimplify)[i];
    KyrVqEdge* model = edge ? edge->GetVqEdge() : nullptr;
    if (std::find(classes.begin(), classes.end(), model) == classes.end())
      _AddEdgToSimplify->RemoveByIndex(i);
  }
  if (_AddEdgToSimplify->GetCount() == 0) {
    delete _AddEdgToSimplify;
    _AddEdgToSimplify = nullptr;
  }
}
