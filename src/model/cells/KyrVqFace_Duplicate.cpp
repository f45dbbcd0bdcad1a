// Duplication of a face into a target body. A face is always copied: the copy comes with its own
// surface occurrence and takes the source's orientation and touched mark; its surface, loops and
// upward links follow with the duplication of that occurrence.

#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqduplicateManager.h"

KyrVqTopology* KyrVqFace::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                    KyrVqduplicateManager* manager) {
  if (!target) {
    KyrOrxnull();
    return nullptr;
  }
  if (smart) {
    KyrVqTopology* done = smart->FindNext(this);
    if (done != this) return done;
  }
  KyrVqFace* copy = target->CreateFaceInContainer();
  if (!copy) {
    KyrOrxnull();
    return nullptr;
  }
  if (smart) {
    smart->LogDuplication(this, copy);
  } else if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters) {
      KyrOrxnull();
      return nullptr;
    }
    if (parameters->_Journal) {
      KyrListPtrKyrIOrxObject from;
      from.Append(GetInterface());
      KyrListPtrKyrIOrxObject to;
      to.Append(copy->GetInterface());
      parameters->_Journal->Report(KyrOrxJournal::Modification, from, to);
    }
  }
  copy->SetGeometryOrientationFrom(this);
  if (!smart || smart->TransferTouch()) copy->SetTouched(IsTouched());
  SetTouched(false);
  if (manager) manager->AddAssociation(this, copy);
  return copy;
}
