// The choice between a boundary skin's face and the other operand's face that lies on the same
// surface piece: the neighbours of the face across its edges vote for the surface they continue.

#include <vector>

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

constexpr int kModificationItem = 23;

// The support surface of the face that stands for `face` in its skin's equivalent faces, when
// that skin holds some and the face is alive; null otherwise.
KyrSurface* EquivalentSurfaceOf(KyrSubdBoundingFace* face) {
  KyrSubdIntersectionSkin* skin = face->GetShared();
  if (!KyrSubdOccurence::IsLive(skin) || skin->GetEquivalentFaces().GetCount() == 0)
    return nullptr;
  if (skin->GetEquivalentFaces().GetCount() != skin->GetSharedFaces().GetCount())
    KyrSubdBlockThrowInternalError();
  const int index = skin->GetSharedFaces().Find(face);
  if (index < 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* equivalent = skin->GetEquivalentFaces()[index];
  return KyrSubdOccurence::IsLive(equivalent) ? equivalent->RetrieveSurface() : nullptr;
}

// The engine edges of a model edge beyond two are allowed only as edge curves that no shell
// holds on either side (from the optimising level on).
bool CountsAsManifold(KyrVqEdge* cell, int level) {
  KyrSubdArrayMemEdgeP& uses = cell->GetSubdEdges();
  if (uses.GetCount() <= 2) return true;
  static KyrReadOnce<int> optimise;
  const int threshold =
      optimise.Get([] { return KyrSubdBooleanThresholdLevel("OptimizeSimplifForNonManifEdge"); });
  if (level < threshold) return false;
  int shellLess = 0;
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    if (!use || use->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqShell* one = nullptr;
    KyrVqShell* two = nullptr;
    use->RetrieveShells(one, two);
    if (!one && !two) ++shellLess;
  }
  return shellLess + 2 == uses.GetCount();
}

// Orientations combine by product; an undetermined factor (2) makes the product undetermined.
KyrSubdBoolean Times(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

// The public cell of the model face of `face` (required).
KyrIOrxObject* PublicCellOf(KyrSubdBoundingFace* face) {
  KyrVqFace* model = face->GetVqFace();
  KyrIOrxObject* cell = model ? model->GetInterface() : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

// Whether `objects` is exactly the one object `object`.
bool IsExactly(const KyrListPtrKyrIOrxObject& objects, const KyrIOrxObject* object) {
  return objects.Size() == 1 && objects[1] == object;
}

// The journal reads that the cell of `face` became that of `equivalent`: a modification the
// other way, when one was journalled, is made inactive first.
void JournalTaking(KyrSubdBoundingFace* face, KyrSubdBoundingFace* equivalent) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
  if (!journal || parameters->_JournalMode != 1) return;
  KyrIOrxObject* own = PublicCellOf(face);
  KyrIOrxObject* taken = PublicCellOf(equivalent);
  std::vector<KyrOrxJournalItem*> items;
  journal->SearchReportsAbout(taken, &items);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != kModificationItem) continue;
    if (IsExactly(item->GetFirstObjs(), taken) && IsExactly(item->GetLastObjs(), own)) {
      item->SetActiveMode(0);
      break;
    }
  }
  KyrListPtrKyrIOrxObject olds;
  KyrListPtrKyrIOrxObject news;
  olds.Append(own);
  news.Append(taken);
  journal->Report(kModificationItem, olds, news);
}

}  // namespace

void KyrSubdIntersectionSkin::TakeEquivalentFace(KyrSubdBoundingFace* face,
                                                 KyrSubdBoundingFace* equivalent,
                                                 KyrSubdBoolean modifiable,
                                                 KyrSubdArrayVqEdgeP& scarClasses,
                                                 bool multiFace) {
  const KyrSubdBoolean relative = Times(face->GetOriVsClass(), equivalent->GetOriVsClass());
  const KyrSubdBoolean orientation = Times(relative, face->GetOriVsShared());
  // The shells take the equivalent face in the face's place.
  face->MoveToShell(equivalent, relative);
  equivalent->SetOriVsClass(KyrSubdBooleanUnset);
  JournalTaking(face, equivalent);
  if (multiFace) BuildScarFromFace(equivalent, &scarClasses);
  // The face leaves the skin: a face the engine made goes, an input face stays without skin.
  if (modifiable == KyrSubdBooleanTrue) {
    face->IsolateAndDelete();
  } else if (modifiable == KyrSubdBooleanFalse) {
    face->CleanBoundaryTwin(KyrSubdBooleanFalse);
    face->SetOriVsClass(KyrSubdBooleanUnset);
    face->SetShared(nullptr);
    const int at = _SharedFaces.Find(face);
    if (at >= 0) _SharedFaces.RemoveByIndex(at);
  } else {
    KyrSubdBlockThrowInternalError();
  }
  if (!IsLive(equivalent)) KyrSubdBlockThrowInternalError();
  AddBoundingFace(equivalent, orientation);
  if (!multiFace) BuildScarFromFace(equivalent, &scarClasses);
}

void KyrSubdIntersectionSkin::ResolveEquivalentFaces(KyrVqShell* shell) {
  if (_EquivalentFaces.GetCount() == 0) return;
  const int level = KyrSubdGraphGeneralLevel();
  static KyrReadOnce<int> multiFace;
  const int multiFaceLevel = multiFace.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Boolean_AllowMultiFaceBoundarySkins");
    return forced == -2 ? KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins : forced;
  });
  if (_SharedFaces.GetCount() > 1 && level < multiFaceLevel) KyrSubdBlockThrowInternalError();
  if (_SharedFaces.GetCount() != _EquivalentFaces.GetCount()) KyrSubdBlockThrowInternalError();

  std::vector<KyrSubdBoundingFace*> faces;
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) faces.push_back(_SharedFaces[i]);
  for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
    KyrSubdBoundingFace* equivalent = _EquivalentFaces[i];
    KyrSubdBoundingFace* face = faces[i];
    if (!equivalent || !KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    KyrSurface* own = face->RetrieveSurface();
    KyrSurface* other = equivalent->RetrieveSurface();
    int onOwn = 0;
    int onOther = 0;
    KyrSubdArrayVqEdgeP scarClasses;

    KyrSubdArrayBoundingEdgeP edges(10);
    face->ComputeEdges(edges);
    if (edges.GetCount() == 0) KyrOrxnull(__FILE__, __LINE__);
    for (int k = 0; k < edges.GetCount(); ++k) {
      KyrSubdBoundingEdge* edge = edges[k];
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
      KyrVqEdge* cell = edge->GetVqEdge();
      if (!cell) KyrSubdBlockThrowInternalError();
      if (_Scar.Find(edge->CastToEdgeCurve()) >= 0) scarClasses.Add(cell);
      // A non-manifold edge leaves the face where it is.
      if (!CountsAsManifold(cell, level)) {
        onOther = 0;
        break;
      }
      KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
      KyrSubdBoundingFace* neighbour =
          KyrSubdOccurence::IsLive(adjacent) ? adjacent->RetrieveFace() : nullptr;
      if (!KyrSubdOccurence::IsLive(neighbour) ||
          neighbour->IsInShell(shell, KyrSubdBooleanTrue) != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      KyrSurface* continued = neighbour->RetrieveSurface();
      KyrSurface* equivalentOfNeighbour = EquivalentSurfaceOf(neighbour);
      if (continued == own || (equivalentOfNeighbour && equivalentOfNeighbour == own))
        ++onOwn;
      else if (continued == other || (equivalentOfNeighbour && equivalentOfNeighbour == other))
        ++onOther;
    }

    if (onOther <= onOwn) {
      face->SetOriVsClass(KyrSubdBooleanUnset);
      equivalent->IsolateAndDelete();
      _EquivalentFaces[i] = nullptr;
      continue;
    }
    TakeEquivalentFace(face, equivalent, face->IsModifiable(), scarClasses,
                       level >= multiFaceLevel);
  }
  _EquivalentFaces.Reset();
}
