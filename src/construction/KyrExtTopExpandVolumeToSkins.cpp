// The extension of the expansion of a volume to skins: its data, its check-journal flag and
// the hand-over of its journal.

#include "KyrExtTopExpandVolumeToSkins.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"

// Keeps the volume, the skins, the data and the factory for the expansion, and guards the access
// to its flag and journal. The run's journal belongs to the extension, which deletes it at its
// end.
KyrExtTopExpandVolumeToSkins::KyrExtTopExpandVolumeToSkins(KyrGeoFactory* factory,
                                                           const KyrTopData& data, KyrBody* volume,
                                                           KyrBody* skins)
    : volume_(volume), skins_(skins) {
  SetTopData(data);
  SetFactory(factory);
  ::SetFactory(factory);
}

KyrExtTopExpandVolumeToSkins::~KyrExtTopExpandVolumeToSkins() { delete runJournal_; }

bool KyrExtTopExpandVolumeToSkins::GetCheckJournal() const {
  // The flag has two legal values, 1 and -1; any other, such as 0, raises an internal error
  // instead of passing for false.
  if (checkJournal_ != 1 && checkJournal_ != -1) KyrSubdBlockThrowInternalError(0x2000d);
  return checkJournal_ == 1;
}

void KyrExtTopExpandVolumeToSkins::DuplicateJournalInto(KyrOrxJournalList* journal) const {
  // A duplicate is inserted because the destructor deletes the original.
  if (runJournal_ && journal) journal->InsertJournal(runJournal_->Duplicate());
}

int KyrExtTopExpandVolumeToSkins::RunOperator() {
  if (!volume_ || !skins_ || !GetTopOperator()) KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrExtTopExpandVolumeToSkins::RunOperator");
}
