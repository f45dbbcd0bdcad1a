// Duplication of a shell into a target body. A shell that may be modified is its own duplicate:
// its faces whose engine occurrences are touched are replaced by what those occurrences
// duplicate into. A frozen shell gets a new shell in the target body holding, in the same order
// and with the same orientations, the duplicates of its touched faces and its other faces (or
// what the smart duplicator made of them).

#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqduplicateManager.h"

namespace {

constexpr unsigned kUnexpectedTouchAnswer = 0x20006;

// The operation code of the running subdivision session, -1 outside one.
int RunningOperation() {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return -1;
  const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : -1;
}

// Whether the engine must duplicate `face`: the answer of its occurrence, raised to TRUE for a
// face marked touched that carries the new-touch mark (the mark is then used up) or, with
// `markedCounts` (a volume expansion running), for any face marked touched.
KyrSubdBoolean TouchedAnswer(KyrVqFace* face, KyrSubdBoundingFace* occurrence, bool markedCounts) {
  KyrSubdBoolean answer = occurrence->IsTouched();
  if (answer != KyrSubdBooleanTrue && face->IsTouched()) {
    if (face->IsNewTouch()) {
      face->resetNewTouch();
      answer = KyrSubdBooleanTrue;
    } else if (markedCounts) {
      answer = KyrSubdBooleanTrue;
    }
  }
  return answer;
}

// The occurrence that stands for `face` (held through `occurrence`) after the duplication: its
// own duplicate when touched; when untouched, the occurrence of what `smart` made of the face,
// or the occurrence itself without smart duplicator. Null after a null report when there is
// none or it is dead.
KyrSubdBoundingFace* OccurrenceFor(KyrVqFace* face, KyrSubdBoundingFace* occurrence,
                                   KyrSubdBoolean answer, KyrVqBody* target,
                                   KyrVqSmartBodyDuplicator* smart,
                                   KyrVqduplicateManager* manager) {
  KyrSubdOccurence* result = nullptr;
  if (answer == KyrSubdBooleanTrue) {
    result = occurrence->duplicate(target, smart, manager);
  } else if (answer == KyrSubdBooleanFalse) {
    result = occurrence;
    if (smart) {
      KyrVqTopology* next = smart->FindNext(face);
      KyrVqFace* nextFace = next ? next->CastToFace() : nullptr;
      result = nextFace ? nextFace->GetSubdFace() : nullptr;
    }
  } else {
    KyrSubdBlockThrowInternalError(kUnexpectedTouchAnswer);
  }
  KyrSubdBoundingFace* bounding =
      KyrSubdOccurence::IsLive(result) ? result->CastToFaceSurface() : nullptr;
  if (!bounding) KyrOrxnull(__FILE__, __LINE__);
  return bounding;
}

// Whether the touched faces are to spread their touch over their loops before the duplication.
bool PropagatesTouch(KyrVqSmartBodyDuplicator* smart) {
  const KyrSoftwareConfiguration* configuration =
      smart ? smart->GetSoftwareConfiguration() : nullptr;
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_Fillet_DuplicateWithUpdateTouched")
          : KyrSoftwareConfiguration::GetCurrentLevel();
  return level >= KyrOrxVersionLevel_Fillet_DuplicateWithUpdateTouched;
}

}  // namespace

KyrVqTopology* KyrVqShell::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                     KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const int operation = RunningOperation();

  std::vector<std::pair<KyrVqFace*, short>> faces;
  for (int i = 0; i < faces_.Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    faces_.Access(i, face, orientation);
    if (orientation != 1 && orientation != -1) faces_.InvalidContext();
    faces.emplace_back(face, orientation);
  }

  if (!IsFrozen()) {
    // In place: faces replaced by their duplicates are unlinked from the shell, which must not
    // deactivate them meanwhile.
    const bool hadContext = target->GetUpwardLinksBody() != nullptr;
    const bool keptActive = IsKeepActiveOnLastRemoveFrom();
    KeepActiveOnLastRemoveFrom(true);
    try {
      if (PropagatesTouch(smart)) {
        // The loops read the touch level from the session's configuration: the duplicator's.
        KyrSoftwareConfiguration* configuration =
            smart ? smart->GetSoftwareConfiguration() : nullptr;
        KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
          if (parameters) parameters->SetConfiguration(configuration);
          for (const auto& [face, orientation] : faces) {
            KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr;
            if (occurrence && occurrence->IsTouched() == KyrSubdBooleanTrue)
              occurrence->PropagateTouch(this);
          }
        });
      }
      for (const auto& [face, orientation] : faces) {
        KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr;
        if (!occurrence) continue;
        const KyrSubdBoolean answer = TouchedAnswer(face, occurrence, false);
        if (answer == KyrSubdBooleanFalse && !smart) continue;
        KyrSubdBoundingFace* result =
            OccurrenceFor(face, occurrence, answer, target, smart, manager);
        if (!result) {
          KeepActiveOnLastRemoveFrom(keptActive);
          return nullptr;
        }
        if (result != occurrence) ReplaceFace(occurrence, result);
      }
    } catch (KyrError&) {
      KeepActiveOnLastRemoveFrom(keptActive);
      throw;
    }
    KeepActiveOnLastRemoveFrom(keptActive);
    if (hadContext && target->GetUpwardLinksBody() != target)
      target->EnsureInverseCache(target, "duplicate", 1);
    return this;
  }

  KyrVqDomain* made = target->CreateDomainInContainer(2, 3, GetLocation());
  KyrVqShell* copy = made ? made->CastToShell() : nullptr;
  if (!copy) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The faces first, so that a failure leaves this shell and its partners as they were and
  // takes the unfinished copy out of the target body.
  auto dropCopy = [copy]() {
    if (KyrOrxContainer* container = copy->GetContainer()) container->Remove(copy);
  };
  try {
    for (const auto& [face, orientation] : faces) {
      KyrSubdFaceSurface* occurrence = face ? face->GetSubdFace() : nullptr;
      if (!occurrence) {
        // A face without engine occurrence is taken as it stands.
        if (face) copy->AddFace(face, static_cast<KyrSubdBoolean>(orientation));
        continue;
      }
      const KyrSubdBoolean answer =
          TouchedAnswer(face, occurrence, operation == KyrSubdOperationVolumeExpansion);
      KyrSubdBoundingFace* result = OccurrenceFor(face, occurrence, answer, target, smart, manager);
      if (!result) {
        dropCopy();
        return nullptr;
      }
      copy->LinkFace(result, static_cast<KyrSubdBoolean>(orientation), -1);
    }
  } catch (KyrError&) {
    dropCopy();
    throw;
  }

  if (origin_) {
    origin_->SetDuplicate(copy);
  } else if (const KyrOrxDynObject* dyn = GetDynObject(); dyn && dyn->AsksDifferenceTracking()) {
    SetDuplicate(copy);
  }
  if (smart) smart->LogDuplication(this, copy);
  copy->SetOriVsFederator(oriVsFederator_);
  // The engine's composite shell follows the shell that now stands for it.
  if (KyrSubdCompositeShell* composite = compositeShell_) {
    composite->UnsetShell(this);
    composite->SetShell(copy);
  }
  if (adjacentLinks_) KyrVqShellTransferAdjacentLinks(this, copy);
  copy->SetClosedCache(closed_);

  if (!smart || smart->TransferTouch()) copy->SetTouched(IsTouched());
  SetTouched(false);
  manager->AddAssociation(this, copy);
  return copy;
}
