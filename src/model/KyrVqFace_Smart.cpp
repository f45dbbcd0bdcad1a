// The smart duplications of a face inside shells: from one shell into another, and in place.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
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
  // Both shells get their inverse cache for this body before the session opens, ahead of the
  // orientation query on the source shell below.
  from->EnsureInverseCache(vqBody, "SmartDuplication", 1);
  to->EnsureInverseCache(vqBody, "SmartDuplication", 1);
  // Written by the lambda through its reference capture. A return inside the lambda leaves only
  // the lambda, so each early exit there ends with this null as the answer.
  KyrFace* answer = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    if (parameters) {
      parameters->_ContainerBody = vqBody;
      parameters->_Journal = journal;
    }
    KyrVqCell* cell = KyrSubdOccurence::IsLive(subdFace_) ? subdFace_->GetClass() : nullptr;
    auto* cellItf = cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
    short orientation = 2;
    // The start value 2 is refused like any value other than 1 and -1, so a face that the source
    // shell does not hold with a definite side is never linked to the target.
    if (!cellItf || !from->GetCellOrientation(cellItf, orientation, body) ||
        (orientation != 1 && orientation != -1)) {
      KyrOrxnull();
      return;
    }
    KyrSubdOccurence* occurrence = subdFace_;
    // Three outcomes: a touched face is duplicated for the body, an untouched one is linked as it
    // is, and any other value of the flag raises 0x20006.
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
    // The side found in the source shell is kept in the target: 1 becomes true, -1 becomes false.
    to->LinkFace(result, orientation == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, -1);
    // Taken from the linked occurrence and not from this object, since the two differ when the
    // face was duplicated.
    KyrVqFace* face = result->GetVqFace();
    if (!face) {
      KyrOrxnull();
      return;
    }
    answer = static_cast<KyrFace*>(face->GetInterface());
  });
  return answer;
}

KyrFace* KyrVqFace::SmartDuplicationReplace(KyrBody*, KyrShell*, KyrOrxJournalList*,
                                            KyrVqSmartBodyDuplicator*) {
  KYR_NOT_YET_BUILT("KyrVqFace::SmartDuplicationReplace");
}
