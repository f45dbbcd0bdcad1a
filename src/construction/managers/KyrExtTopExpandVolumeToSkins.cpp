// The extension of the expansion of a volume to skins: its data, its check-journal flag and
// the hand-over of its journal.

#include "KyrExtTopExpandVolumeToSkins.h"

#include "KyrDisco3DExpandVolumeOp.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"

KyrExtTopExpandVolumeToSkins::KyrExtTopExpandVolumeToSkins(KyrGeoFactory* factory,
                                                           const KyrTopData& data, KyrBody* volume,
                                                           KyrBody* skins)
    : volume_(volume), skins_(skins) {
  SetTopData(data);
  // Sets this extension's factory; the global function called next needs its :: because the member
  // of the same name hides it.
  SetFactory(factory);
  ::SetFactory(factory);
}

KyrExtTopExpandVolumeToSkins::~KyrExtTopExpandVolumeToSkins() { delete runJournal_; }

bool KyrExtTopExpandVolumeToSkins::GetCheckJournal() const {
  // A stored 0 raises the error too and does not read as false; the flag starts at -1.
  if (checkJournal_ != 1 && checkJournal_ != -1) KyrSubdBlockThrowInternalError(0x2000d);
  return checkJournal_ == 1;
}

void KyrExtTopExpandVolumeToSkins::DuplicateJournalInto(KyrOrxJournalList* journal) const {
  // A duplicate is passed on, so runJournal_ stays owned here and the next run or the destructor
  // can delete it.
  if (runJournal_ && journal) journal->InsertJournal(runJournal_->Duplicate());
}


namespace {

// Reports every face of `faces` deleted (one item each) or kept in `journal`, then deletes the
// list.
void ReportFaces(KyrListPtrKyrIOrxObject* faces, KyrOrxJournalList* journal, bool deleted) {
  if (!faces) return;
  // The journal test sits in the loop condition so that a null journal skips the reports but still
  // reaches the delete.
  for (int i = 1; journal && i <= faces->Size(); ++i) {
    KyrIOrxObject* face = (*faces)[i];
    if (!face) continue;
    if (deleted) {
      KyrListPtrKyrIOrxObject one(1);
      one.Append(face);
      journal->ReportDeletion(one);
    } else {
      journal->ReportKeeping(face);
    }
  }
  delete faces;
}

}  // namespace

// The skins to remove and the result body are set before Run, and the volumes and face lists are
// fetched after it, so a failing Run reports no face.
void KyrExtTopExpandVolumeToSkins::Disconnect(KyrSubdMultiVolume* volumes, KyrSubdMultiVolume* skins,
                                              KyrVqBody* result,
                                              KyrSubdArrayIntersectionSkinP*& removedSkins,
                                              KyrOrxJournalList* journal,
                                              KyrSubdArrayVolumeP& resultVolumes) {
  KyrDisco3DExpandVolumeOp* op = KyrCreateDisco3DExpandVolumeOp(
      GetTopData().GetSoftwareConfiguration(), GetFactory(), volumes, skins);
  if (!op) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    if (removedSkins) op->SetIntersectionSkinsToRemove(removedSkins);
    op->SetResultBody(result);
    op->Run();
    op->GetResultVolumes(resultVolumes, true);
    ReportFaces(static_cast<KyrListPtrKyrIOrxObject*>(op->GetRemovedGeometry()), journal, true);
    ReportFaces(op->GetKeptGeometry(), journal, false);
  } catch (KyrTopOpIntError& error) {
    // This error ends here, replaced by the one thrown below, so it is flushed and not passed on.
    error.Flush();
    delete op;
    delete removedSkins;
    removedSkins = nullptr;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "BadErr thrown in KyrDisconnectEngine" << "\n";
    out << "Flushing to throw a 'IncompleteCut' error instead" << "\n";
    // The volumes made before the failure go to the garbage collector.
    for (int i = 0; i < resultVolumes.GetCount(); ++i) {
      KyrSubdOccurence* volume = resultVolumes[i];
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(volume);
    }
    // RunOperator collects whatever this array still holds when it sees the IncompleteCut error;
    // emptying it keeps a volume from being handed over twice.
    resultVolumes.Reset();
    // An error thrown inside a handler does not enter the KyrError handler that follows, so op is
    // deleted once. RunOperator recognises this error by its message id.
    throw KyrTopOpInError("TopObInBoolIncompleteCut_ERR_4503", "KyrTopologicalObjects");
  } catch (KyrError&) {
    delete op;
    // A bare throw keeps the error's own type, which RunOperator's handlers tell apart.
    throw;
  }
  delete op;
}
