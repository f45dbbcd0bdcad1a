// The smart duplications of a face inside shells: from one shell into another, and in place.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

// The duplication runs in an engine session of its own that works for `body` and carries the
// journal; the session is closed on every path, and an error raised inside passes on after.
KyrFace* KyrVqFace::SmartDuplication(KyrBody* body, KyrShell* fromShell, KyrShell* toShell,
                                     KyrOrxJournalList* journal) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqShell* from = fromShell ? KyrOrxTopologyImpl::GetImplementVqShell(fromShell) : nullptr;
  KyrVqShell* to = toShell ? KyrOrxTopologyImpl::GetImplementVqShell(toShell) : nullptr;
  if (!vqBody || !from || !to) {
    KyrOrxnull();
    return nullptr;
  }
  from->EnsureInverseCache(vqBody, "SmartDuplication", 1);
  to->EnsureInverseCache(vqBody, "SmartDuplication", 1);
  KyrFace* answer = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    if (parameters) {
      parameters->_ContainerBody = vqBody;
      parameters->_Journal = journal;
    }
    KyrVqCell* cell = KyrSubdOccurence::IsLive(subdFace_) ? subdFace_->GetClass() : nullptr;
    auto* cellItf = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
    short orientation = 2;
    if (!cellItf || !from->GetCellOrientation(cellItf, orientation, body) ||
        (orientation != 1 && orientation != -1)) {
      KyrOrxnull();
      return;
    }
    KyrSubdOccurence* occurrence = subdFace_;
    const KyrSubdBoolean touched = subdFace_->IsTouched();
    if (touched == KyrSubdBooleanTrue)
      occurrence = subdFace_->SmartDuplicate(vqBody, nullptr);
    else if (touched != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    KyrSubdFaceSurface* result =
        KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToFaceSurface() : nullptr;
    if (!result) {
      KyrOrxnull();
      return;
    }
    to->LinkFace(result, orientation == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, -1);
    KyrVqFace* face = result->GetVqFace();
    if (!face) {
      KyrOrxnull();
      return;
    }
    answer = static_cast<KyrFace*>(face->GetInterface());
  });
  return answer;
}

// A touched face leaves its shell for the time of its duplication: the shell is kept active
// meanwhile and the face is locked, so that neither leaves its context or its factory halfway.
// The unlock may remove the face from its factory when it was the last user of it, so nothing of
// the face is read after it.
KyrFace* KyrVqFace::SmartDuplicationReplace(KyrBody* body, KyrShell* shellItf,
                                            KyrOrxJournalList* journal,
                                            KyrVqSmartBodyDuplicator* smart) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqShell* shell = shellItf ? KyrOrxTopologyImpl::GetImplementVqShell(shellItf) : nullptr;
  if (!vqBody || !shell) {
    KyrOrxnull();
    return nullptr;
  }
  shell->EnsureInverseCache(vqBody, "SmartDuplicationReplace", 1);
  KyrVqFace* result = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    if (parameters) {
      parameters->_ContainerBody = vqBody;
      parameters->_Journal = journal;
    }
    KyrSubdFaceSurface* occurrence = subdFace_;
    if (!KyrSubdOccurence::IsLive(occurrence)) {
      KyrOrxnull();
      return;
    }
    const KyrSubdBoolean touched = occurrence->IsTouched();
    if (touched == KyrSubdBooleanFalse) {
      result = this;
      return;
    }
    if (touched != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x20006);

    const bool bodyHadContext = vqBody->GetUpwardLinksBody() != nullptr;
    const bool keptActive = shell->IsKeepActiveOnLastRemoveFrom();
    shell->KeepActiveOnLastRemoveFrom(true);
    RestrictivedTemporaryLock(1, 1);
    auto restore = [&] {
      shell->KeepActiveOnLastRemoveFrom(keptActive);
      RestrictivedTemporaryLock(0, 1);
    };
    KyrVqFace* copyFace = nullptr;
    try {
      short orientation = 2;
      auto* cellItf = static_cast<KyrCell*>(GetInterface());
      if (!cellItf || !shell->GetCellOrientation(cellItf, orientation, body) ||
          (orientation != 1 && orientation != -1)) {
        restore();
        KyrOrxnull();
        return;
      }
      const int position = shell->UnlinkFace(occurrence, 0);
      KyrSubdOccurence* duplicate = occurrence->SmartDuplicate(vqBody, smart);
      KyrSubdFaceSurface* copy =
          KyrSubdOccurence::IsLive(duplicate) ? duplicate->CastToFaceSurface() : nullptr;
      if (!copy) {
        restore();
        KyrOrxnull();
        return;
      }
      shell->LinkFace(copy, orientation == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, position);
      if (copy != occurrence) {
        KyrVqShellRebuildAdjacentLinks(this);
        NoUpwardLinksDepthInactivate(1);
      }
      copyFace = copy->GetVqFace();
    } catch (...) {
      restore();
      throw;
    }
    restore();
    if (bodyHadContext && vqBody->GetUpwardLinksBody() != vqBody)
      vqBody->EnsureInverseCache(vqBody, "SmartDuplicationReplace", 1);
    result = copyFace;
  });
  if (!result) return nullptr;
  return static_cast<KyrFace*>(result->GetInterface());
}
