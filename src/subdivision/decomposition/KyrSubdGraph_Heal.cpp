// The healing of a face's boundaries from its computed decomposition graph: which region is the
// healed face, which negative regions are its holes, and the faces made from the rest.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "KyrReadOnce.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContour.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdGraph_HealHole.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kNullEntry = 0x2000d;

KyrSubdPath* OuterPathOf(KyrSubdGraphFace* graphFace) {
  if (!graphFace) KyrSubdBlockThrowInternalError(kNullEntry);
  KyrSubdContour* outer = graphFace->_OuterContour;
  if (!outer || !outer->_Path) KyrSubdBlockThrowInternalError();
  return outer->_Path;
}

// Takes `graphFace` out of the graph's list and deletes it with its contours.
void DropGraphFace(KyrSubdArrayGraphFaceP& graphFaces, KyrSubdGraphFace* graphFace) {
  graphFaces.Remove(graphFace);
  graphFace->DeleteContours();
  delete graphFace;
}

KyrVqLoop* FirstLoopOf(KyrSubdFace* face) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  KyrVqDomain* domain = domains ? domains->FirstLoopFound() : nullptr;
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  if (!loop) KyrSubdBlockThrowInternalError();
  return loop;
}

// A face taken out of the results leaves one of its shells: the left one when it has one, else
// the right one.
void LeaveOneShell(KyrSubdFace* face) {
  KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
  if (!bounding) KyrSubdBlockThrowInternalError();
  if (bounding->GetLeftShell())
    bounding->SetLeftShell(nullptr);
  else if (bounding->GetRightShell())
    bounding->SetRightShell(nullptr);
  else
    KyrSubdBlockThrowInternalError();
}

}  // namespace

int KyrSubdGraph::HealFaceBoundaries(KyrSubdFace* face, int allowMultipleResult,
                                     KyrSubdArrayFaceP* mainFaces, KyrSubdArrayFaceP* holeFaces,
                                     KyrSubdArrayFaceP* nestedFaces,
                                     KyrSubdArrayFaceP* extraFaces) {
  if (!KyrSubdOccurence::IsLive(face) || !mainFaces || !holeFaces || !nestedFaces ||
      !extraFaces)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  const KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = KyrSubdGraphGeneralLevel();
  const bool newerContainment = level >= KyrOrxVersionLevel_SubdGraph_DetectIBScontainingEBS;

  if (_FlattenedMode != KyrSubdBooleanTrue) {
    if (_FlattenedMode != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    return 1;
  }
  if (_GraphFaces.GetCount() == 0) return 2;

  std::vector<KyrSubdFace*> made;
  int answer = 1;
  try {
    // Orientation of the regions.
    std::vector<KyrSubdGraphFace*> positive, negative;
    for (int i = 0; i < _GraphFaces.GetCount(); ++i) {
      KyrSubdGraphFace* graphFace = _GraphFaces[i];
      const KyrSubdBoolean sense = OuterPathOf(graphFace)->ComputeOrientation(configuration, 1);
      if (sense == KyrSubdBooleanTrue)
        positive.push_back(graphFace);
      else if (sense == KyrSubdBooleanFalse)
        negative.push_back(graphFace);
      else
        KyrSubdBlockThrowInternalError();
    }

    // Top-level regions: the first is the healed face, the others are extra; a region inside
    // another is nested.
    KyrSubdGraphFace* main = nullptr;
    std::vector<KyrSubdGraphFace*> nested, tops;
    for (KyrSubdGraphFace* a : positive) {
      bool held = false;
      for (KyrSubdGraphFace* b : positive) {
        if (newerContainment) {
          held = b->Contains(a) == 1;
        } else {
          KyrSubdPath* outerB = OuterPathOf(b);
          KyrSubdPath* outerA = OuterPathOf(a);
          held = outerB != outerA && outerB->IsInside(outerA) == 1;
        }
        if (held) break;
      }
      if (held)
        nested.push_back(a);
      else if (!main)
        main = a;
      else
        tops.push_back(a);
    }
    if (!main) KyrSubdBlockThrowInternalError();

    // Holes: a negative region inside a positive one that it touches at no connector becomes a
    // hole of that region; the others stay unplaced.
    std::vector<KyrSubdGraphFace*> unplaced;
    for (KyrSubdGraphFace* hole : negative) {
      KyrSubdPath* holePath = OuterPathOf(hole);
      KyrSubdGraphFace* holder = nullptr;
      for (KyrSubdGraphFace* a : positive) {
        KyrSubdPath* outer = OuterPathOf(a);
        KyrSubdArrayConnectorP common;
        holePath->CollectCommonConnectors(outer, common);
        if (common.GetCount() == 0 && outer->IsInside(holePath) == 1) {
          holder = a;
          break;
        }
      }
      if (!holder) {
        unplaced.push_back(hole);
        continue;
      }
      if (hole->_InnerContours.GetCount() != 0) KyrSubdBlockThrowInternalError();
      auto* contour = new KyrSubdContourMax(holePath, 1);
      hole->_OuterContour->_Path = nullptr;
      holder->_InnerContours.Add(contour);
    }

    // Without multiple results, nested regions are dropped and their bars leave the paths of
    // the root contour.
    bool barsRemoved = false;
    if (allowMultipleResult == KyrSubdBooleanFalse && !nested.empty()) {
      std::unordered_set<KyrSubdBar*> gathered;
      auto gather = [&](KyrSubdPath* path) {
        if (!path) return;
        for (int k = 0; k < path->_Bars.GetCount(); ++k) {
          KyrSubdBar* bar = path->_Bars[k];
          if (!bar) KyrSubdBlockThrowInternalError(kNullEntry);
          gathered.insert(bar);
          if (bar->_Opposite) gathered.insert(bar->_Opposite);
        }
      };
      for (KyrSubdGraphFace* graphFace : nested) {
        gather(OuterPathOf(graphFace));
        for (int k = 0; k < graphFace->_InnerContours.GetCount(); ++k) {
          KyrSubdContourMax* inner = graphFace->_InnerContours[k];
          if (!inner) KyrSubdBlockThrowInternalError(kNullEntry);
          gather(inner->_Path);
        }
      }
      if (!_RootContour) KyrSubdBlockThrowInternalError();
      for (int c = 0; c < _RootContour->_Children.GetCount(); ++c) {
        KyrSubdContourMax* child = _RootContour->_Children[c];
        if (!child) KyrSubdBlockThrowInternalError(kNullEntry);
        KyrSubdPath* path = child->_Path;
        if (!path) continue;
        for (int k = path->_Bars.GetCount() - 1; k >= 0; --k) {
          if (gathered.count(path->_Bars[k]) == 0) continue;
          path->_Bars.RemoveByIndex(k);
          barsRemoved = true;
        }
      }
      for (KyrSubdGraphFace* graphFace : nested) DropGraphFace(_GraphFaces, graphFace);
      nested.clear();
    }

    // Refusal: several top-level regions make no single healed face.
    if (allowMultipleResult == KyrSubdBooleanFalse && !tops.empty()) {
      KyrVqCell* model = face->GetClass();
      KyrVqFace* input = KyrSubdFaceSurface::RetrieveFirstFace(face);
      KyrOrxOutput::GetOut() << " **** Face[" << (model ? model->GetTag() : 0) << "] from Face["
                             << (input ? input->GetTag() : 0) << "] can not be healed"
                             << KyrOrxEndl;
      return 1;
    }

    // The new faces, each a clone of the face with its region.
    answer = 2;
    auto makeFace = [&](KyrSubdGraphFace* graphFace) {
      auto* clone = dynamic_cast<KyrSubdFace*>(face->CloneSelf());
      if (!KyrSubdOccurence::IsLive(clone)) KyrSubdBlockThrowInternalError();
      made.push_back(clone);
      graphFace->ExportToFace(clone);
      return clone;
    };
    if (barsRemoved && main->AreInnerContoursDisjoint() != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    KyrSubdFace* mainFace = makeFace(main);
    mainFaces->Add(mainFace);
    // A face that leaves the results is no longer the clean-up's business.
    auto discard = [&](KyrSubdFace* gone) {
      made.erase(std::remove(made.begin(), made.end(), gone), made.end());
      LeaveOneShell(gone);
    };
    for (KyrSubdGraphFace* hole : unplaced) {
      KyrSubdFace* holeFace = makeFace(hole);
      if (allowMultipleResult == KyrSubdBooleanTrue) {
        holeFaces->Add(holeFace);
        continue;
      }
      KyrVqLoop* first = FirstLoopOf(holeFace);
      const bool wasReversed = first->IsReversedInFace();
      first->Invert();
      const KyrSubdHoleDecision decision =
          KyrSubdDecideHoleFace(_Connectors, mainFace, holeFace, level);
      if (decision == KyrSubdHoleDecision::kReplace) {
        // The hole face stands for the face; the region made first goes.
        mainFaces->Remove(mainFace);
        mainFaces->Add(holeFace);
        discard(mainFace);
        DropGraphFace(_GraphFaces, main);
        main = nullptr;
        KyrSubdOccurence* gone = mainFace;
        mainFace->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
        mainFace = nullptr;
      } else if (decision == KyrSubdHoleDecision::kDrop) {
        discard(holeFace);
        DropGraphFace(_GraphFaces, hole);
        KyrSubdOccurence* gone = holeFace;
        holeFace->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      } else if (allowMultipleResult == 0) {
        first->SetReversedInFace(wasReversed);
        holeFaces->Add(holeFace);
      }
    }
    for (KyrSubdGraphFace* graphFace : nested) nestedFaces->Add(makeFace(graphFace));
    for (KyrSubdGraphFace* graphFace : tops) extraFaces->Add(makeFace(graphFace));
  } catch (...) {
    // The faces made so far leave their shells and the twins of their loops; the graph is left
    // for the caller's clean-up.
    for (KyrSubdFace* madeFace : made) {
      if (KyrSubdBoundingFace* bounding = madeFace->CastToBoundingFace()) {
        if (bounding->GetLeftShell()) bounding->SetLeftShell(nullptr);
        if (bounding->GetRightShell()) bounding->SetRightShell(nullptr);
      }
      madeFace->CleanLoopTwins(KyrSubdBooleanTrue);
    }
    throw;
  }
  return answer;
}
