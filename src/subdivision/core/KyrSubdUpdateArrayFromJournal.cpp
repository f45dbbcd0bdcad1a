#include "KyrSubdUpdateArrayFromJournal.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"

void KyrSubdUpdateArrayFromJournal(KyrSubdArrayFaceP* faces, KyrOrxJournalList* journal) {
  if (!faces || !journal) KyrSubdBlockThrowInternalError();
  // The journal's one-for-one face modifications are gathered into a table of the input face's
  // interface to the output face, then each element's model face is looked up in it.
  KYR_NOT_YET_BUILT("KyrSubdUpdateArrayFromJournal journal items");
}
