// The image of an engine face through a journal: the engine face of the one face its model face
// became.

#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqFace.h"

KyrSubdFace* KyrSubdGetFaceImageInJournal(KyrSubdFace* face, KyrOrxJournalList* journal) {
  KyrVqFace* model = face ? face->GetVqFace() : nullptr;
  if (!journal || !model) return nullptr;
  KyrListPtrKyrIOrxObject lasts;
  journal->FindLasts(model->GetInterface(), lasts);
  if (lasts.Size() != 1) return nullptr;
  KyrVqFace* image = KyrOrxTopologyImpl::GetImplementVqFace(lasts[1]);
  KyrSubdFaceSurface* engine = image ? image->GetSubdFace() : nullptr;
  if (!engine) KyrSubdBlockThrowInternalError();
  return engine;
}
