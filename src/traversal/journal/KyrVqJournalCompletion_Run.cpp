
/*
 * Completes a journal so that input cells which vanished are reported as deleted, or switches off
 * deletion items about objects foreign to the inputs. Run first settles which journal receives the
 * result, then picks one path by operation type. The two completing paths gather input cells,
 * output cells and cells the journal already accounts for, and report from the differences. New
 * items go to resultJournal_, while tracing reads journal_; both are the same object when the
 * journal is modifiable.
 */
#include "CompleteJournalFromReportableCells.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqCell.h"
#include "KyrVqJournalCompletion.h"
#include "KyrVqTools.h"

namespace {
KyrCell* AsCell(KyrIOrxObject* object) { return dynamic_cast<KyrCell*>(object); }

bool IsFace(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return impl && impl->GetDimension() == 2;
}

// The "JournalCompletion_Perfos" threshold, read once per process.
int PerfosThreshold() {
  static KyrReadOnce<int> threshold;
  return threshold.Get([] {
    // A level of -2 selects the built-in constant; another value, 0 included, becomes the
    // threshold itself.
    const int forced = Get_BOO_Versionning_OrxLevel("JournalCompletion_Perfos");
    return forced == -2 ? KyrOrxVersionLevel_JournalCompletion_Perfos : forced;
  });
}

// The objects that `journal` traces `object` back to; an object traced back to nothing is its
// own first, so that the old objects of the journal's items count as followed.
KyrListPtrKyrIOrxObject FirstsOf(const KyrOrxJournalList& journal, KyrIOrxObject* object) {
  KyrListPtrKyrIOrxObject firsts;
  journal.FindFirsts(object, firsts, 0);
  // With items A to B and then B to C, tracing B gives A, but tracing A gives nothing, so A is
  // returned as its own first. Otherwise an input modified in a single step would look unaccounted
  // for and be reported as deleted.
  if (firsts.Size() == 0 && object) firsts.Append(object);
  return firsts;
}

void InsertCells(const KyrListPtrKyrIOrxObject& objects, KyrCellHashTable& table) {
  for (KyrIOrxObject* object : objects)
    if (KyrCell* cell = AsCell(object)) table.Insert(cell);
}

// Copies the children of `from` into `into`, in order, with their active marks, then its kind
// and internal journal.
void DuplicateInto(const KyrOrxJournalList& from, KyrOrxJournalList& into) {
  for (KyrOrxJournal* child = from.Next(); child; child = from.Next(child)) {
    if (KyrOrxJournalList* nested = child->CastToReportList()) {
      KyrOrxJournalList* copy = nested->Duplicate();
      copy->SetActiveMode(nested->IsActive() ? 1 : 0);
      into.InsertJournal(copy);
    } else if (KyrOrxJournalItem* item = child->CastToReportItem()) {
      KyrOrxJournalItem* copy = item->DuplicateItem();
      copy->SetActiveMode(item->IsActive() ? 1 : 0);
      into.InsertItem(copy);
      // Gives up the reference held here, so it has to come after the insertion and the last use
      // of the copy.
      copy->RemoveReference();
    }
  }
  into.SetKind(from.GetKind());
  if (from.GetInternalJournal()) into.CopyInternalJournals(from);
}

// Takes out of `table` every cell that the items of `journal` produce, active or not.
void RemoveProducedCells(const KyrOrxJournalList& journal, KyrCellHashTable& table) {
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items, true);
  for (KyrOrxJournalItem* item : items) {
    KyrListPtrKyrIOrxObject produced;
    switch (item->GetType()) {
      case KyrOrxJournal::Creation:
        produced.Append(item->GetConstructedObject());
        break;
      case KyrOrxJournal::Modification:
      case KyrOrxJournal::Subdivision:
      case KyrOrxJournal::Absorption:
        item->GetNewObjects(produced);
        break;
      // A cell that already has a keep item leaves the table too, so that it is not reported as
      // kept twice.
      case KyrOrxJournal::Keep:
        produced.Append(item->GetKeptObject());
        break;
      default:
        break;
    }
    for (KyrIOrxObject* object : produced)
      if (KyrCell* cell = AsCell(object)) table.Remove(cell);
  }
}
}  // namespace

void KyrVqJournalCompletion::Run() {
  MakeResultJournal();
  const int level = DeleteForCreationLevel(configuration_);
  // Null here means that the journal is modifiable but none was given; the other branch of
  // MakeResultJournal creates one.
  if (!resultJournal_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Below the keep level the operation falls back to deletions only. The member itself is changed,
  // so the object stays a deletion completion afterwards.
  if (operationType_ == kDeletionAndKeepCompletion &&
      level < KyrOrxVersionLevel_JournalCompletion_KeepItem)
    operationType_ = kDeletionCompletion;
  switch (operationType_) {
    case kDeletionCompletion:
      CompleteDeletions(level);
      break;
    case kDeletionAndKeepCompletion:
      CompleteDeletionsAndKeeps(level);
      break;
    case kForeignDeletionDeactivation:
      DeactivateForeignDeletions(level);
      break;
    default:
      break;
  }
}

// A journal that is not modifiable is completed in a copy made on the completion's
// configuration (a default one when it has none), which the completion owns until GetResult.
void KyrVqJournalCompletion::MakeResultJournal() {
  if (journalIsModifiable_) {
    resultJournal_ = journal_;
    return;
  }
  // A copy left from an earlier run is still owned here unless GetResult handed it out; the flag
  // then starts again for the new copy.
  if (resultJournal_ && !resultTaken_) delete resultJournal_;
  resultJournal_ = nullptr;
  resultTaken_ = 0;
  KyrSoftwareConfiguration* configuration = configuration_;
  if (!configuration) configuration = new KyrSoftwareConfiguration();
  resultJournal_ = new KyrOrxJournalList(configuration);
  if (journal_) DuplicateInto(*journal_, *resultJournal_);
  // Only the default configuration made above is released; one supplied from outside is left
  // alone.
  if (configuration != configuration_) configuration->Release();
}

void KyrVqJournalCompletion::AddReportableCells(KyrBody* body, int level,
                                                KyrCellHashTable& table) const {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  // Older levels report on faces alone, while newer ones take whatever cells the reporting tool
  // expects. Inputs and output must be gathered at the same level, or their difference would
  // contain cells that were merely listed differently.
  if (level < KyrOrxVersionLevel_JournalCompletion_KeepItem) {
    body->GetAllCells(cells, 2);
    for (KyrCell* cell : cells)
      if (IsFace(cell)) table.Insert(cell);
    return;
  }
  KyrVqTools::GetExpectedCellsForReporting(body, cells, 1, 0);
  for (KyrCell* cell : cells) table.Insert(cell);
}

void KyrVqJournalCompletion::AddInputCells(int level, KyrCellHashTable& table) const {
  // The bodies share one table, so a cell found in two of them is compared and reported once.
  for (KyrBody* body : inputBodies_) AddReportableCells(body, level, table);
}

void KyrVqJournalCompletion::AddFollowedCells(const KyrOrxJournalList& walked,
                                              KyrCellHashTable& table,
                                              bool creationsFollowed) const {
  for (KyrOrxJournal* element = walked.Next(); element; element = walked.Next(element)) {
    if (KyrOrxJournalList* nested = element->CastToReportList()) {
      AddFollowedCells(*nested, table, creationsFollowed);
      continue;
    }
    KyrOrxJournalItem* item = element->CastToReportItem();
    // An inactive item accounts for nothing, so its old cells can still be reported as deleted.
    // The test is on items: a nested list is walked whatever its own active mark.
    if (!item || !item->IsActive()) continue;
    KyrListPtrKyrIOrxObject objects;
    switch (item->GetType()) {
      case KyrOrxJournal::Modification:
      case KyrOrxJournal::Subdivision:
      case KyrOrxJournal::Absorption:
      case KyrOrxJournal::Deletion:
        item->GetFirstObjs(objects);
        break;
      case KyrOrxJournal::Creation:
        // If face F is created from input face A, A counts as followed only when creations are
        // followed; otherwise A is reported as deleted unless the output still holds it.
        if (creationsFollowed) item->GetConstructionObjects(objects);
        break;
      default:
        break;
    }
    // Tracing uses the whole journal_ and not the nested list being walked, since an earlier step
    // may lie in another branch. The caller must have checked that journal_ is not null.
    for (KyrIOrxObject* object : objects) InsertCells(FirstsOf(*journal_, object), table);
  }
}

void KyrVqJournalCompletion::CompleteDeletions(int level) {
  if (inputBodies_.Size() == 0) {
    if (level < KyrOrxVersionLevel_JournalCompletion_KeepItem) KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrCellHashTable inputs;
  KyrCellHashTable outputs;
  KyrCellHashTable followed;
  AddInputCells(level, inputs);
  if (oldOutput_) AddReportableCells(oldOutput_, level, outputs);
  if (journal_) {
    // The level comes from the configuration of the journal being read, which may differ from the
    // completion's own.
    AddFollowedCells(*journal_, followed,
                     DeleteForCreationLevel(journal_->GetConfiguration()) <
                         KyrOrxVersionLevel_JournalCompletion_DeleteForCreation);
  } else {
    // The run goes on with nothing followed, so each input cell absent from the output is reported
    // as deleted.
    KyrOrxnull(__FILE__, __LINE__);
  }
  // With inputs A, B and C, an output holding A and a modification of B, only C stays in the
  // table. Going down from the last index keeps a removal from making the loop skip an entry not
  // yet tested.
  for (int i = inputs.Size() - 1; i >= 0; --i) {
    KyrCell* cell = inputs.Get(i);
    if (outputs.Locate(cell) || followed.Locate(cell)) inputs.Remove(cell);
  }
  for (int i = 0; i < inputs.Size(); ++i) {
    KyrListPtrKyrIOrxObject deleted;
    // Each cell gets a deletion item of its own here, whereas CompleteDeletionsAndKeeps puts them
    // all into one.
    deleted.Append(inputs.Get(i));
    resultJournal_->ReportDeletion(deleted);
  }
}

void KyrVqJournalCompletion::CompleteDeletionsAndKeeps(int level) {
  // Without a configuration the level counts as 0. At or above the threshold, the call below does
  // the whole completion and the tables here are not built.
  const int general = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (general >= PerfosThreshold()) {
    CompleteJournalFromReportableCells(*resultJournal_, inputBodies_, otherBodies_, oldOutput_);
    return;
  }
  KyrListPtrKyrCell listed;
  KyrCellHashTable seen;
  for (KyrBody* body : inputBodies_) {
    if (!body) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(body, cells, 1, 0);
    // Insert tells whether the cell is new, so the list keeps the first occurrence of each cell,
    // in body order, and the deletion item follows that order.
    for (KyrCell* cell : cells)
      if (seen.Insert(cell)) listed.Append(cell);
  }
  KyrCellHashTable outputs;
  KyrCellHashTable followed;
  if (oldOutput_) AddReportableCells(oldOutput_, level, outputs);
  // Keep candidates start as all output cells, then lose those found among the inputs, those
  // followed and those the journal produces. With inputs A and C, and an output of A, N and a
  // produced P, C is deleted and N is kept.
  KyrCellHashTable candidates(outputs);
  if (journal_) {
    AddFollowedCells(*journal_, followed,
                     DeleteForCreationLevel(journal_->GetConfiguration()) <
                         KyrOrxVersionLevel_JournalCompletion_DeleteForCreation);
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
  KyrListPtrKyrIOrxObject deleted;
  for (KyrCell* cell : listed) {
    if (outputs.Locate(cell) || followed.Locate(cell)) {
      candidates.Remove(cell);
      continue;
    }
    deleted.Append(cell);
  }
  if (journal_) RemoveProducedCells(*journal_, candidates);
  // The test avoids adding a deletion item with no objects.
  if (deleted.Size() > 0) resultJournal_->ReportDeletion(deleted);
  for (int i = 0; i < candidates.Size(); ++i) resultJournal_->ReportKeeping(candidates.Get(i));
}

void KyrVqJournalCompletion::DeactivateForeignDeletions(int level) {
  // The absence of inputs is reported but does not stop the run: deleted objects that trace back
  // to nothing then all count as foreign.
  if (inputBodies_.Size() == 0) KyrOrxnull(__FILE__, __LINE__);
  if (!journal_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrCellHashTable inputs;
  AddInputCells(level, inputs);
  journal_->Tass();
  std::vector<KyrOrxJournalItem*> items;
  journal_->CollectItems(items, true);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() != KyrOrxJournal::Deletion) continue;
    for (KyrIOrxObject* object : item->GetFirstObjs()) {
      KyrListPtrKyrIOrxObject firsts;
      journal_->FindFirsts(object, firsts, 0);
      KyrCell* cell = AsCell(object);
      // An object belongs if it traces back to something or is itself an input cell. One that does
      // neither switches off the whole item: deleting input A together with unknown X deactivates
      // the deletion of both.
      if (firsts.Size() == 0 && !(cell && inputs.Locate(cell))) item->SetActiveMode(0);
    }
  }
}
