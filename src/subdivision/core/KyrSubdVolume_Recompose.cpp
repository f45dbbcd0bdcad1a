// The volume's skins and composite shells as the recomposition of volumes reads them, and the
// positions of faces, skins and shells against the volume.

#include <vector>

#include "KyrDomain.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeSubstitutionMap.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

KyrVqShell* ShellAt(const KyrVqLocatedDomains& domains, int index) {
  KyrVqDomain* domain = domains[index];
  return domain ? domain->CastToShell() : nullptr;
}

void AddOnce(KyrSubdArrayOccurenceP* array, KyrSubdOccurence* occurrence) {
  if (array && array->Find(occurrence) < 0) array->Add(occurrence);
}

}  // namespace

// Sample points beside each edge of the face's loops, a third and two thirds along it: the
// first that lies clearly in or out of the volume decides.
KyrSubdPosition KyrSubdVolume::CalculatePositionOfFaceBySamples(KyrSubdOccurence* face, int& found,
                                                                int) {
  auto* engineFace = IsLive(face) ? dynamic_cast<KyrSubdFace*>(face) : nullptr;
  KyrSurface* surface = engineFace ? engineFace->RetrieveSurface() : nullptr;
  if (!surface) KyrSubdBlockThrowInternalError();
  found = -1;
  KyrSubdPosition result = KyrSubdPositionUnknown;
  KyrVqLocatedDomains* domains = face->GetDomains();
  if (!domains || domains->Size() == 0) KyrSubdBlockThrowInternalError();
  bool decided = false;
  KyrSubdFaceWalk::ForEachBoundaryEdge(*domains, [&](KyrSubdBoundingEdge* edge) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    for (const double ratio : {1.0 / 3.0, 2.0 / 3.0}) {
      KyrSurParam param;
      if (engineFace->ComputePointInside(edge, ratio, param) != 1) continue;
      found = 1;
      result = CalculatePosition(surface->EvalPoint(param));
      if (result == KyrSubdPositionOut || result == KyrSubdPositionIn ||
          result == KyrSubdPositionRemove) {
        decided = true;
        return true;
      }
    }
    return false;
  });
  if (decided) return result;
  return found == -1 ? KyrSubdPositionBoundary : result;
}

// First a point of each face away from its scars, then samples beside the edges of each face:
// the first face clearly in or out of the volume decides.
KyrSubdPosition KyrSubdVolume::CalculateFacesPosition(KyrSubdArrayOccurenceP& faces) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  // A volume that another answers for during the run hands the whole question over.
  if (KyrSubdVolumeSubstitutionMap* map = parameters->_VolumeSubstitutionMap)
    if (KyrSubdVolume* substitute = map->GetSubstitute(this); substitute && substitute != this)
      return substitute->CalculateFacesPosition(faces);
  KyrSubdContextForFastRunExt* fastRun = parameters->_ContextForFastRun;
  const bool decides = fastRun && fastRun->GetStatus() != 0 && !fastRun->GetBuildingMode();
  KyrSubdPosition result = KyrSubdPositionUnknown;
  for (int i = 0; i < faces.GetCount(); ++i) {
    KyrSubdOccurence* face = faces[i];
    if (!face) KyrSubdBlockThrowInternalError();
    auto* bounding = IsLive(face) ? dynamic_cast<KyrSubdBoundingFace*>(face) : nullptr;
    if (!bounding) KyrSubdBlockThrowInternalError();
    KyrMathPoint point;
    KyrSubdBoundingFace* hit = nullptr;
    result = bounding->EvaluateXYZPointOutOfScar(point, KyrSubdBooleanFalse) == KyrSubdBooleanTrue
                 ? CalculatePosition(point, &hit)
                 : KyrSubdPositionUnknown;
    // A context of a fast run may know from the old run what a face on the boundary becomes.
    if (decides && result == KyrSubdPositionBoundary)
      result =
          static_cast<KyrSubdPosition>(fastRun->TakeADecisionAfterBoundaryPtVolume(bounding, hit));
    switch (result) {
      case KyrSubdPositionOut:
      case KyrSubdPositionIn:
      case KyrSubdPositionKeep:
      case KyrSubdPositionRemove:
        return result;
      case KyrSubdPositionUnknown:
      case KyrSubdPositionBoundary:
        break;
      default:
        KyrSubdBlockThrowInternalError();
    }
  }
  for (int i = 0; i < faces.GetCount(); ++i) {
    int found = -1;
    result = CalculatePositionOfFaceBySamples(faces[i], found, 0);
    if (result == KyrSubdPositionOut || result == KyrSubdPositionIn) return result;
    if (result != KyrSubdPositionUnknown && result != KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
  }
  return result;
}

// The container is an intersection skin: its faces are the faces it shares.
KyrSubdPosition KyrSubdVolume::CalculateContainerPosition(KyrSubdOccurence* container) {
  if (!IsLive(container)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionSkin* skin = container->CastToIntersectionSkin();
  if (!skin) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingFaceP& shared = skin->GetSharedFaces();
  KyrSubdArrayOccurenceP faces(shared.GetCount() > 0 ? shared.GetCount() : 1);
  for (int i = 0; i < shared.GetCount(); ++i) faces.Add(shared[i]);
  return CalculateFacesPosition(faces);
}

KyrSubdPosition KyrSubdVolume::CalculateComponentsPosition(KyrSubdCompositeShell* holder) {
  if (!holder) KyrSubdBlockThrowInternalError();
  KyrSubdArrayComponentShellP& components = holder->GetComponents();
  KyrSubdPosition result = KyrSubdPositionUnknown;
  for (int i = 0; i < components.GetCount(); ++i) {
    KyrSubdComponentShell* component = components[i];
    if (!component) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionSkin* skin = component->GetSkin();
    if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
    result = CalculateContainerPosition(skin);
    if (result == KyrSubdPositionOut || result == KyrSubdPositionIn) break;
  }
  return result;
}

void KyrSubdVolume::PositionPointOnFirstFace(KyrMathPoint& point) {
  KyrVqShell* shell = domains_.Size() > 0 ? ShellAt(domains_, 0) : nullptr;
  if (!shell || shell->GetOrientedFaces().Size() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdArrayBoundingFaceP occurrences;
  KyrSubdArrayBoolean orientations;
  shell->GetCopyOfFacesAndOri(occurrences, orientations);
  KyrSubdBoundingFace* face = occurrences.GetCount() > 0 ? occurrences[0] : nullptr;
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  face->EvaluateXYZPointOutOfScar(point, KyrSubdBooleanTrue);
}

namespace {

bool ToCheck(KyrOrxHashTable* shells, KyrVqShell* shell) {
  return !shells || shells->Locate(shell->GetInterface()) != nullptr;
}

void RecordPair(KyrListPtrOf<KyrDomain>* pairs, KyrVqShell* first, KyrVqShell* second) {
  if (!pairs) return;
  pairs->Append(static_cast<KyrDomain*>(first->GetInterface()));
  pairs->Append(static_cast<KyrDomain*>(second->GetInterface()));
}

std::vector<KyrVqShell*> ShellsOf(const KyrVqLocatedDomains& domains) {
  std::vector<KyrVqShell*> shells;
  for (int i = 0; i < domains.Size(); ++i) {
    KyrVqShell* shell = ShellAt(domains, i);
    if (!shell) KyrSubdBlockThrowInternalError();
    shells.push_back(shell);
  }
  return shells;
}

}  // namespace

// Every cavity and every shell inside the volume lies inside the outer shell, and apart from
// the other cavities; with `keepGoing` every failing pair is gathered, otherwise the first
// ends the check. A cavity or an inside shell found inside a cavity is the failure there: a
// volume with two disjoint cavities passes.
KyrSubdBoolean KyrSubdVolume::CheckShellsInclusion(KyrOrxHashTable* shells,
                                                   KyrListPtrOf<KyrDomain>* pairs, int keepGoing) {
  KyrVqLocatedDomains innerDomains;
  KyrVqLocatedDomains insideDomains;
  KyrVqDomain* outerDomain = SortLocatedDomains(innerDomains, insideDomains);
  KyrVqShell* outer = outerDomain ? outerDomain->CastToShell() : nullptr;
  if (!outer) KyrSubdBlockThrowInternalError();
  const std::vector<KyrVqShell*> inner = ShellsOf(innerDomains);
  const std::vector<KyrVqShell*> inside = ShellsOf(insideDomains);
  const bool outerToCheck = ToCheck(shells, outer);
  KyrSubdBoolean result = KyrSubdBooleanTrue;
  // Answers whether the check goes on after `shell` was tested against `container`, the test
  // failing on the answer `failure`.
  auto test = [&](KyrVqShell* shell, KyrVqShell* container, KyrSubdBoolean failure,
                  KyrVqShell* first, KyrVqShell* second) {
    if (shell->IsExclusivelyInside(container, KyrSubdBooleanFalse) != failure) return true;
    result = KyrSubdBooleanFalse;
    RecordPair(pairs, first, second);
    return keepGoing != 0;
  };
  // Every cavity and inside shell lies within the outer shell.
  for (const std::vector<KyrVqShell*>* list : {&inner, &inside}) {
    for (KyrVqShell* shell : *list) {
      if (!outerToCheck && !ToCheck(shells, shell)) continue;
      if (!test(shell, outer, KyrSubdBooleanFalse, outer, shell)) return result;
    }
  }
  // No cavity lies within another, and no inside shell within a cavity: disjoint cavities,
  // which are not inside one another, are the sound case.
  if (result != KyrSubdBooleanTrue && !keepGoing) return result;
  for (KyrVqShell* first : inner) {
    for (KyrVqShell* second : inner) {
      if (first == second || (!ToCheck(shells, first) && !ToCheck(shells, second))) continue;
      if (!test(first, second, KyrSubdBooleanTrue, first, second)) return result;
    }
    if (result != KyrSubdBooleanTrue && !keepGoing) return result;
    for (KyrVqShell* shell : inside) {
      if (!ToCheck(shells, shell) && !ToCheck(shells, first)) continue;
      if (!test(shell, first, KyrSubdBooleanTrue, first, shell)) return result;
    }
  }
  return result;
}

// The first shell holds the outer composite shell, each further shell the next inner one.
KyrSubdCompositeVolume* KyrSubdVolume::UnbindCompositeShells() {
  KyrSubdCompositeVolume* volume = RetrieveCompositeVolume();
  if (!volume) KyrSubdBlockThrowInternalError();
  int others = 0;
  bool first = true;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellAt(domains_, i);
    if (!shell) continue;
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    KyrSubdCompositeShell* expected = nullptr;
    if (first) {
      expected = volume->GetOuterShell();
    } else {
      if (others >= volume->GetInnerShells().GetCount()) KyrSubdBlockThrowInternalError();
      expected = volume->GetInnerShells()[others++];
    }
    if (composite != expected) KyrSubdBlockThrowInternalError();
    composite->UnsetShell(shell);
    first = false;
  }
  if (others != volume->GetInnerShells().GetCount()) KyrSubdBlockThrowInternalError();
  return volume;
}

void KyrSubdVolume::RetrieveAllSkins(KyrSubdArrayOccurenceP* all, KyrSubdArrayOccurenceP* ofShells,
                                     KyrSubdArrayOccurenceP* contents) {
  if (!all && !ofShells && !contents) return;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellAt(domains_, i);
    KyrSubdCompositeShell* composite = shell ? shell->GetComposite() : nullptr;
    if (!composite) continue;
    for (int k = 0; k < composite->GetNbComponentShells(); ++k) {
      KyrSubdComponentShell* component = composite->GetComponents()[k];
      if (!component) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionSkin* skin = component->GetSkin();
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
      AddOnce(all, skin);
      AddOnce(ofShells, skin);
    }
  }
  KyrSubdArrayOccurenceP* held = GetLowerDimContents();
  for (int i = 0; held && i < held->GetCount(); ++i) {
    KyrSubdOccurence* content = (*held)[i];
    if (!IsLive(content)) KyrSubdBlockThrowInternalError();
    AddOnce(all, content);
    AddOnce(contents, content);
  }
}

// Every unflattened skin of the shells must see one and the same volume on side 1 of its
// component; that volume is the confused one when it counts as many component shells.
KyrSubdVolume* KyrSubdVolume::FindConfusedVolume() {
  if (IsLive(confusedVolume_) || domains_.Size() <= 0) KyrSubdBlockThrowInternalError();
  KyrSubdUpperDimContainer* found = nullptr;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqShell* shell = ShellAt(domains_, i);
    if (!shell) continue;
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) KyrSubdBlockThrowInternalError();
    for (int k = 0; k < composite->GetNbComponentShells(); ++k) {
      KyrSubdComponentShell* component = composite->GetComponents()[k];
      if (!component) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionSkin* skin = component->GetSkin();
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError();
      if (skin->GetFlattened() != KyrSubdBooleanFalse) continue;
      KyrSubdUpperDimContainer* other = component->ComputeOrientation(KyrSubdBooleanTrue);
      if (!other || other->IsVolume() != KyrSubdBooleanTrue) return nullptr;
      if (found && other != found) return nullptr;
      found = other;
    }
    if (!found) return nullptr;
  }
  KyrSubdVolume* volume = found ? found->CastToVolume() : nullptr;
  if (!volume || volume->GetNbComponentShells() != GetNbComponentShells()) return nullptr;
  return volume;
}
