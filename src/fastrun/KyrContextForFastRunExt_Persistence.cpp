// The fast-run context's persistence questions (input equality, the persistence of cells,
// journals and results between the old and the new inputs) and the completion of the old
// journal from the input bodies or from the cells to follow.

#include <memory>
#include <new>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrContextForFastRunExt.h"
#include "KyrFaceHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrJournalUtilitiesForFastRun.h"
#include "KyrMultiPAD.h"
#include "KyrOrxBodyAndCells.h"
#include "KyrOrxFatal.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalCompletion.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqCompleteJournalUsingBodies.h"
#include "KyrVqTools.h"
#include "KyrVqTopology.h"
#include "TopoDebugTools.h"

namespace {

// The topological interface that a model object presents, null for null.
KyrTopology* InterfaceOf(const KyrOrxObject* object) {
  // The checked cast also turns an interface that is not topological into null, so callers can
  // hand the result on without testing its kind.
  return object ? dynamic_cast<KyrTopology*>(object->GetInterface()) : nullptr;
}

KyrTopology* TopologyOf(KyrIOrxObject* object) { return dynamic_cast<KyrTopology*>(object); }

// These are the item types that bring objects into a result. The journal walks below reject or
// pass over the other types, Deletion and Keep among them.
bool IsProducingType(int type) {
  return type == KyrOrxJournal::Creation || type == KyrOrxJournal::Modification ||
         type == KyrOrxJournal::Subdivision || type == KyrOrxJournal::Absorption;
}

// Positions (1-based) of the new inputs the operator declared as not copied: the journal
// completion keeps their cells instead of deleting them.
std::vector<bool> NotCopiedPositions(const KyrListPtrKyrBody& newInputs,
                                     const KyrListPtrKyrIOrxObject& notCopied) {
  // Lists here count from 1, so the vector gets one extra slot and slot 0 stays false: three
  // inputs give four slots, used from 1 to 3.
  std::vector<bool> positions(static_cast<std::size_t>(newInputs.Size()) + 1, false);
  for (int i = 1; i <= newInputs.Size(); ++i) {
    KyrBody* body = newInputs[i];
    // The lookup is by object, so a body standing at two positions is flagged at both. A null
    // input stays false and therefore counts as copied.
    positions[static_cast<std::size_t>(i)] =
        body && notCopied.Locate(static_cast<KyrIOrxObject*>(body)) != 0;
  }
  return positions;
}

void InsertInto(KyrAdaptiveHashTable& table, const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells)
    if (cell) table.Insert(cell);
}

// The adaptive table is walked from 0 and its empty slots are skipped. Its entries are untyped;
// the cast back holds because InsertInto stores nothing but KyrCell pointers.
KyrCellHashTable CellsOf(const KyrAdaptiveHashTable& table) {
  KyrCellHashTable cells(table.Size());
  for (int i = 0; i < table.Size(); ++i)
    if (void* entry = table.Get(i)) cells.Insert(static_cast<KyrCell*>(entry));
  return cells;
}

// The model cell an engine occurrence stands for. A null occurrence, one already collected, and
// one without cell of its own below the level that looks its cell up by level are null reports
// (no cell). From that level on, an occurrence without cell of its own, such as a confusion
// limit, stands for the cell of what it is attached to (`RetrieveClass`); none is a null report.
KyrVqTopology* ModelCellOf(KyrSubdOccurence* occurrence, const KyrContextForFastRunExt& context) {
  // This test has to come first, since the lines below dereference the occurrence.
  if (!KyrSubdOccurence::IsLive(occurrence)) {
    KyrOrxnull();
    return nullptr;
  }
  // A cell of its own wins at whatever level is executed; the level matters only for an occurrence
  // that has none.
  if (KyrVqCell* cell = occurrence->GetClass()) return cell;
  if (context.GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment)
    if (KyrVqCell* retrieved = occurrence->RetrieveClass()) return retrieved;
  KyrOrxnull();
  return nullptr;
}

}  // namespace

// Input equality.

unsigned char KyrContextForFastRunExt::AreTheyEqualInputBodies(KyrBody* oldBody, KyrBody* newBody,
                                                               int dimension,
                                                               KyrOrxOutput* output) {
  // Two null bodies are not equal either: without both sides there is nothing to compare, and the
  // answer is 0.
  if (!oldBody || !newBody) return 0;
  // A dimension of -1 means "not chosen": it is replaced by the highest dimension of the new
  // body's cells, so the new body, not the old one, sets how far the comparison goes.
  if (dimension == -1) {
    unsigned char homogeneous = 0;
    newBody->GetCellsHighestDimension(dimension, homogeneous, nullptr, nullptr);
  }
  // The analysis is local to this call, so the comparison leaves multiPAD_ alone. Bodies and
  // dimension must be set before the run, and the run must precede the question about
  // non-persistent cells.
  KyrPAD pad(oldBody, newBody);
  pad.SetDimensionToGo(dimension);
  pad.Run();
  const unsigned char changed = pad.IsThereNotPersistentCell(dimension);
  // The differences are written out only when there are some and the caller gave an output; equal
  // bodies leave the output untouched.
  if (changed && output) pad.StreamResult(*output);
  return changed ? 0 : 1;
}

unsigned char KyrContextForFastRunExt::AreOldAndNewBodyEqual(KyrBody* oldBody,
                                                             unsigned int identifier,
                                                             KyrBody* newBody) {
  // The identifier is compared first, so a mismatch is answered without the cost of an analysis.
  if (!oldBody || GetBodyIdentifier(oldBody) != identifier) return 0;
  return AreTheyEqualInputBodies(oldBody, newBody, -1, nullptr);
}

unsigned char KyrContextForFastRunExt::IsEqualToOldCorrespondingInput(KyrBody* newBody,
                                                                      int dimension) {
  if (!newBody || newInputs_.Size() == 0) return 0;
  // Old and new inputs correspond by position. Zero means the body is not an input, and a body
  // found at position 3 when there are two old inputs has no counterpart; both cases answer 0.
  const int position = newInputs_.Locate(newBody);
  if (position == 0 || position > oldInputs_.Size() || !oldInputs_[position]) return 0;
  return AreTheyEqualInputBodies(oldInputs_[position], newBody, dimension, nullptr);
}

// One analysis per input pair. An analysis made by an earlier call keeps its bodies (setting
// them again after a run would be a misuse) and is only taken down to the dimension asked.
KyrFastRunStatus KyrContextForFastRunExt::ComputeMultiPAD(int dimension,
                                                          unsigned char changeForbidsFastRun) {
  // The collection is created even when there are no old inputs, because the per-object questions
  // below treat a null multiPAD_ as "no analysis made".
  if (!multiPAD_) multiPAD_ = new KyrMultiPAD();
  if (oldInputs_.Size() == 0) return KyrFastRunPossible;
  KyrFastRunStatus answer = KyrFastRunPossible;
  for (int i = 1; i <= oldInputs_.Size(); ++i) {
    // The analysis at index i belongs to input pair i. Since pairs are visited in increasing order
    // and a missing analysis is appended at the end, the two numberings stay aligned.
    KyrPAD* pad = multiPAD_->GetPAD(i);
    if (!pad) {
      pad = new (std::nothrow) KyrPAD();
      if (!pad) {
        KyrOrxnull();
        return KyrFastRunUnset;
      }
      multiPAD_->Append(pad);
      pad->SetOldBody(oldInputs_[i]);
      // An old input without a counterpart is analysed against null: with three old inputs and two
      // new ones, the third analysis gets no new body.
      pad->SetNewBody(i <= newInputs_.Size() ? newInputs_[i] : nullptr);
    }
    pad->SetDimensionToGo(dimension);
    pad->Run();
    if (pad->IsThereNotPersistentDomainOfHighestDimensions()) {
      // Stopping here leaves the later pairs without an analysis from this call. A later call
      // finds them missing and creates them.
      if (changeForbidsFastRun) return KyrFastRunImpossible;
      // When a change is tolerated the loop goes on, so the remaining pairs are analysed too, but
      // one changed pair is enough to withdraw the "possible" answer.
      answer = KyrFastRunUnset;
    }
  }
  return answer;
}

KyrRawCollPV& KyrContextForFastRunExt::GetPADs() {
  // ComputeMultiPAD must have run before. A reference cannot express "none", so a missing
  // collection is raised as an internal error instead of a null report.
  if (!multiPAD_) KyrSubdBlockThrowInternalError(0x2000d);
  return *multiPAD_;
}

// Per object.

unsigned char KyrContextForFastRunExt::IsPersistentForFastRun(KyrTopology* object,
                                                              unsigned char unused, int* position) {
  (void)unused;
  // Without a collection the answer is 0, the same value as for an object that is not persistent.
  // Callers that need to tell the two apart must make sure ComputeMultiPAD ran first.
  if (!multiPAD_) {
    KyrOrxnull();
    return 0;
  }
  return multiPAD_->IsPersistent(object, position);
}

unsigned char KyrContextForFastRunExt::IsPersistentForFastRun(KyrVqTopology* object,
                                                              unsigned char unused, int* position) {
  // Null is reported here because InterfaceOf would quietly turn it into a null interface and pass
  // it on to the analysis.
  if (!object) {
    KyrOrxnull();
    return 0;
  }
  return IsPersistentForFastRun(InterfaceOf(object), unused, position);
}

// The occurrence is first resolved to its model cell, then to that cell's interface, and the
// answer comes from the same analysis as for the other overloads. An occurrence with no cell has
// already been reported by ModelCellOf.
unsigned char KyrContextForFastRunExt::IsPersistentForFastRun(KyrSubdOccurence* occurrence,
                                                              unsigned char unused, int* position) {
  KyrVqTopology* cell = ModelCellOf(occurrence, *this);
  if (!cell) return 0;
  return IsPersistentForFastRun(InterfaceOf(cell), unused, position);
}

// Before any analysis this answers 0, as do the persistence and disappearance questions. A 0 here
// is therefore no proof that the object existed in the old inputs.
unsigned char KyrContextForFastRunExt::IsAppearedForFastRun(KyrTopology* object, int* position) {
  if (!multiPAD_) {
    KyrOrxnull();
    return 0;
  }
  return multiPAD_->IsAppeared(object, position);
}

unsigned char KyrContextForFastRunExt::IsAppearedForFastRun(KyrVqTopology* object, int* position) {
  if (!object) {
    KyrOrxnull();
    return 0;
  }
  return IsAppearedForFastRun(InterfaceOf(object), position);
}

// An occurrence that resolves to no cell is "not appeared"; as with persistence, the cell it may
// be attached to counts from the level tested in ModelCellOf.
unsigned char KyrContextForFastRunExt::IsAppearedForFastRun(KyrSubdOccurence* occurrence,
                                                            int* position) {
  KyrVqTopology* cell = ModelCellOf(occurrence, *this);
  if (!cell) return 0;
  return IsAppearedForFastRun(InterfaceOf(cell), position);
}

// The position pointer is handed to the analysis untouched; when the collection is missing nothing
// is written through it.
unsigned char KyrContextForFastRunExt::IsDisappearedForFastRun(KyrTopology* object, int* position) {
  if (!multiPAD_) {
    KyrOrxnull();
    return 0;
  }
  return multiPAD_->IsDisappeared(object, position);
}

unsigned char KyrContextForFastRunExt::IsDisappearedForFastRun(KyrVqTopology* object,
                                                               int* position) {
  if (!object) {
    KyrOrxnull();
    return 0;
  }
  return IsDisappearedForFastRun(InterfaceOf(object), position);
}

// The same resolution as for persistence and appearance, so the three questions about one
// occurrence concern the same model cell.
unsigned char KyrContextForFastRunExt::IsDisappearedForFastRun(KyrSubdOccurence* occurrence,
                                                               int* position) {
  KyrVqTopology* cell = ModelCellOf(occurrence, *this);
  if (!cell) return 0;
  return IsDisappearedForFastRun(InterfaceOf(cell), position);
}

// Journals and results.

unsigned char KyrContextForFastRunExt::IsAPersistentJournalForFastRun(
    KyrOrxJournalList* journal, KyrOrxHashTable** producedObjects) {
  // Starting from 1 makes a null or empty journal persistent: it consumes nothing that could have
  // changed. An empty table is then still handed out if asked for.
  unsigned char answer = 1;
  KyrListPtrKyrIOrxObject produced;
  if (journal) {
    journal->Tass();
    for (KyrOrxJournal* child = journal->Next(); child && answer; child = journal->Next(child)) {
      KyrOrxJournalItem* item = child->CastToReportItem();
      if (!item || !item->IsActive()) continue;
      const int type = item->GetType();
      // These items bring no object into the result, so what they refer to is not required to
      // persist.
      if (type == 0 || type == KyrOrxJournal::Deletion || type == KyrOrxJournal::Keep) continue;
      // A type outside both groups gives no known link between consumed and produced objects, so
      // the journal is refused rather than guessed at.
      if (!IsProducingType(type)) {
        answer = 0;
        break;
      }
      // The construction objects of a creation and the old objects of the other items are what
      // the item consumes; all of them must be persistent.
      for (KyrIOrxObject* consumed : item->GetFirstObjs()) {
        // An object that is not topological arrives here as null and is put to the same test.
        if (!IsPersistentForFastRun(TopologyOf(consumed), 0, nullptr)) {
          answer = 0;
          break;
        }
      }
      if (!answer) break;
      // A creation holds its product as one constructed object, whereas the other producing types
      // list theirs as last objects.
      if (type == KyrOrxJournal::Creation) {
        produced.Append(item->GetConstructedObject());
      } else {
        produced.Append(item->GetLastObjs());
      }
    }
  }
  // The table is built only for a persistent journal and then belongs to the caller. On a negative
  // answer the caller's pointer is left as it was, so it must be initialised beforehand. The size
  // leaves room for half as many entries again: 10 objects give 15.
  if (answer && producedObjects) {
    auto* table = new KyrOrxHashTable((3 * produced.Size()) / 2);
    for (KyrIOrxObject* object : produced) table->Insert(object);
    *producedObjects = table;
  }
  return answer;
}

// The result persists when each cell expected for reporting is either produced by a journal whose
// consumed objects persist, or is itself persistent between the inputs. A body with no such cells
// passes.
unsigned char KyrContextForFastRunExt::IsAPersistentResultForFastRun(KyrBody* body,
                                                                     KyrOrxJournalList* journal) {
  // Null matters here: the journal test does not write the pointer when it fails, and it is not
  // called at all without a journal.
  KyrOrxHashTable* produced = nullptr;
  if (journal && !IsAPersistentJournalForFastRun(journal, &produced)) {
    delete produced;
    return 0;
  }
  // Ownership is taken before the loop so that the early return below also frees the table.
  std::unique_ptr<KyrOrxHashTable> owned(produced);
  KyrListPtrKyrCell cells;
  KyrVqTools::GetExpectedCellsForReporting(body, cells, 0, 0);
  for (KyrCell* cell : cells) {
    // A produced cell belongs to the result, not to the inputs, so the input analysis is not asked
    // about it; the journal test has already vouched for what it came from. Without a journal no
    // cell gets this exemption.
    if (owned && owned->Locate(static_cast<KyrIOrxObject*>(cell))) continue;
    if (!IsPersistentForFastRun(static_cast<KyrTopology*>(cell), 0, nullptr)) return 0;
  }
  return 1;
}

unsigned char KyrContextForFastRunExt::JournalContainsSomething(KyrSoftwareConfiguration& config,
                                                                KyrOrxJournalList& journal) {
  const int level = config.GetOrxLevel("");
  // From this level on, last objects alone make an item count; below it the item needs first
  // objects as well. An item with no first object and two last ones answers 1 at or above the
  // level and is passed over below it.
  const bool lastsSuffice = level >= KyrOrxVersionLevel_Smartification_NoParentDoesntMeanEmpty;
  for (KyrOrxJournal* child = journal.Next(); child; child = journal.Next(child)) {
    // Nested lists are searched recursively, and the search stops at the first item that counts.
    // An empty nested list does not end it.
    if (KyrOrxJournalList* list = child->CastToReportList()) {
      if (JournalContainsSomething(config, *list)) return 1;
      continue;
    }
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || !item->IsActive() || !IsProducingType(item->GetType())) continue;
    const bool hasLasts = item->GetLastObjs().Size() >= 1;
    const bool hasFirsts = item->GetFirstObjs().Size() >= 1;
    if (hasLasts && (lastsSuffice || hasFirsts)) return 1;
  }
  return 0;
}

unsigned char KyrContextForFastRunExt::CheckDomainDimension(KyrBody* body,
                                                            unsigned char lumpsAllowed,
                                                            unsigned char surfacicShellsAllowed,
                                                            unsigned char wiresAllowed,
                                                            unsigned char verticesInVolumeAllowed) {
  // A null body, or one without implementation, is refused even when all four kinds of domain are
  // allowed.
  KyrVqBody* implementation = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!implementation) return 0;
  KyrVqBodyIterator iterator(implementation);
  // A zero flag forbids its kind of domain, and one domain of a forbidden kind is enough for
  // refusal. A body with no domains passes whatever the flags.
  if (!lumpsAllowed && iterator.GetNbLumps() > 0) return 0;
  if (!surfacicShellsAllowed && iterator.GetNbSurfacicShells() > 0) return 0;
  if (!wiresAllowed && iterator.GetNbWires() > 0) return 0;
  if (!verticesInVolumeAllowed && iterator.GetNbVerticesInVolume() > 0) return 0;
  return 1;
}

void KyrContextForFastRunExt::CheckNoOrphanCreationInOldJournal() {
  KyrOrxJournalList* journal = GetOldJournal(1);
  if (!journal) return;
  journal->Tass();
  for (KyrOrxJournal* child = journal->Next(); child; child = journal->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item) {
      KyrOrxnull();
      continue;
    }
    if (!item->IsActive()) continue;
    // With no first objects, the loop over consumed objects in IsAPersistentJournalForFastRun has
    // nothing to test and would let the creation through as persistent. Such an item is therefore
    // caught here and rules out the fast run.
    if (item->GetType() == KyrOrxJournal::Creation && item->GetFirstObjs().Size() == 0) {
      SetFastRunStatusImpossible(
          "Fast run forbidden because the old journal contains orphan creation items.");
      return;
    }
  }
}

// Journal completion and followed cells.

void KyrContextForFastRunExt::ContextJournalCompletion(short option) {
  (void)option;
  // This comes before the journal test, so a multi-result context is ruled out even when it has no
  // old journal.
  if (GetNbInternalContextForFastRun() > 0) {
    SetFastRunStatusImpossible(
        "Fast run forbidden because we're not able yet to do journal completion on a "
        "multi-result context.");
    return;
  }
  // The flag keeps a second call from completing the same journal again.
  if (!_OldJournal || journalCompleted_) return;
  // Cells to follow are preferred when they are fully defined; otherwise the cells have to be
  // found from the old input bodies.
  if (AreFollowedCellsDefined()) {
    CompleteJournalUsingFollowedCells();
  } else {
    CompleteJournalUsingBodies();
  }
  // Once set, this also makes ComputeFollowedCellsForAllBodies decline, since cells to follow
  // would come too late for the completion.
  journalCompleted_ = 1;
}

// The cells to follow are usable only when the old result and every old input have theirs; a
// list of cell lists that does not pair with the old inputs cannot be used.
unsigned char KyrContextForFastRunExt::AreFollowedCellsDefined() {
  if (!oldOutputCells_) return 0;
  if (oldInputCells_.Size() != oldInputs_.Size()) {
    KyrOrxnull();
    return 0;
  }
  // One input without its list is enough to fall back on the bodies; a list that is present but
  // empty still counts as defined.
  for (KyrListPtrKyrCell* cells : oldInputCells_)
    if (!cells) return 0;
  return 1;
}

// Null inputs are dropped, so an index in the two output lists is no longer an input position. A
// body the operator did not declare as not copied goes to the copied list.
unsigned char KyrContextForFastRunExt::GetNewInputsByReportingType(KyrListPtrKyrBody& copied,
                                                                   KyrListPtrKyrBody& notCopied) {
  KyrListPtrKyrIOrxObject copyBodies;
  KyrListPtrKyrIOrxObject noCopyBodies;
  GetAllOperatorInputObjects(&copyBodies, &noCopyBodies, nullptr);
  const std::vector<bool> isNotCopied = NotCopiedPositions(newInputs_, noCopyBodies);
  for (int i = 1; i <= newInputs_.Size(); ++i) {
    KyrBody* body = newInputs_[i];
    if (!body) continue;
    (isNotCopied[static_cast<std::size_t>(i)] ? notCopied : copied).Append(body);
  }
  return 1;
}

// Each old input takes the reporting type of the new input at its position, so that a body
// that stands at several positions sorts each of its old counterparts.
unsigned char KyrContextForFastRunExt::GetOldInputsByReportingType(KyrListPtrKyrBody& copied,
                                                                   KyrListPtrKyrBody& notCopied) {
  KyrListPtrKyrIOrxObject copyBodies;
  KyrListPtrKyrIOrxObject noCopyBodies;
  GetAllOperatorInputObjects(&copyBodies, &noCopyBodies, nullptr);
  const std::vector<bool> isNotCopied = NotCopiedPositions(newInputs_, noCopyBodies);
  // The walk stops at the shorter list, and a pair with a null side is skipped. If one new body
  // stands at positions 1 and 2, the old inputs at 1 and 2 both follow its type.
  for (int i = 1; i <= newInputs_.Size() && i <= oldInputs_.Size(); ++i) {
    if (!newInputs_[i] || !oldInputs_[i]) continue;
    (isNotCopied[static_cast<std::size_t>(i)] ? notCopied : copied).Append(oldInputs_[i]);
  }
  return 1;
}

void KyrContextForFastRunExt::CompleteJournalUsingBodies() {
  if (!_OldJournal) {
    KyrOrxnull();
    return;
  }
  KyrListPtrKyrBody copied;
  KyrListPtrKyrBody notCopied;
  GetOldInputsByReportingType(copied, notCopied);
  KyrVqCompleteJournalUsingBodies(*_OldJournal, copied, notCopied, _OldOutput);
}

void KyrContextForFastRunExt::GetCellsToFollowByType(KyrAdaptiveHashTable& copiedCells,
                                                     KyrAdaptiveHashTable& notCopiedCells,
                                                     KyrAdaptiveHashTable& resultCells) {
  if (_OldOutput) {
    if (oldOutputCells_) {
      InsertInto(resultCells, *oldOutputCells_);
    } else {
      // A missing result list is reported but does not stop the collection: the input cells are
      // still gathered.
      KyrOrxnull();
    }
  }
  KyrListPtrKyrIOrxObject copyBodies;
  KyrListPtrKyrIOrxObject noCopyBodies;
  GetAllOperatorInputObjects(&copyBodies, &noCopyBodies, nullptr);
  const std::vector<bool> isNotCopied = NotCopiedPositions(newInputs_, noCopyBodies);
  for (int i = 1; i <= oldInputs_.Size(); ++i) {
    // The cell list may be shorter than the input list; a position past its end is handled like a
    // null entry, reported and skipped.
    const KyrListPtrKyrCell* cells = i <= oldInputCells_.Size() ? oldInputCells_[i] : nullptr;
    if (!oldInputs_[i] || !cells) {
      KyrOrxnull();
      continue;
    }
    // An old input past the last new one has no declared type and counts as copied. With two new
    // inputs the vector has three slots, so position 3 fails the bound and goes to copiedCells.
    const bool notCopied =
        i < static_cast<int>(isNotCopied.size()) && isNotCopied[static_cast<std::size_t>(i)];
    InsertInto(notCopied ? notCopiedCells : copiedCells, *cells);
  }
}

void KyrContextForFastRunExt::CompleteJournalUsingFollowedCells() {
  if (!_OldJournal) {
    KyrOrxnull();
    return;
  }
  KyrAdaptiveHashTable copiedCells;
  KyrAdaptiveHashTable notCopiedCells;
  KyrAdaptiveHashTable resultCells;
  GetCellsToFollowByType(copiedCells, notCopiedCells, resultCells);
  // The completion takes tables of cells, so the three adaptive tables are converted on the way
  // in.
  KyrVqCompleteJournalUsingFollowedCells(*_OldJournal, CellsOf(copiedCells),
                                         CellsOf(notCopiedCells), CellsOf(resultCells));
}

void KyrContextForFastRunExt::CallOrxJournalCompletion() {
  if (!_OldJournal) return;
  KyrListPtrKyrBody copied;
  KyrListPtrKyrBody notCopied;
  GetOldInputsByReportingType(copied, notCopied);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalCompletion* completion =
      KyrCreateOrxJournalCompletion(copied, _OldOutput, _OldJournal, configuration);
  // No completion object means nothing can be run, and the code below would dereference null; this
  // is treated as fatal.
  if (!completion) KyrOrxFatalError("AssertionFailed:JournalCompletion");
  // The not-copied bodies are not part of the creation call and have to be set before the run.
  completion->SetOtherBodiesList(notCopied);
  completion->Run();
  // The completion was created with the configuration, so it is destroyed before the configuration
  // is released.
  delete completion;
  configuration->Release();
}

void KyrContextForFastRunExt::SimulateGNBehaviorOnOldJournal() {
  if (GetNbInternalContextForFastRun() > 0) return;
  // The items are removed first because the next step duplicates the old journal and sets the
  // duplicate with the old result; in the other order the duplicate would still hold them.
  if (_OldJournal) TopoDebugTools::RemoveDeleteAndKeepItems(_OldJournal);
  ComputeFollowedCellsForAllBodies();
}

// Gives every input and the old result, as cells to follow, the cells a journal reports on for
// them. The context is emptied and filled again pair by pair.
void KyrContextForFastRunExt::ComputeFollowedCellsForAllBodies() {
  bool hasFollowedCells = oldOutputCells_ != nullptr;
  for (KyrListPtrKyrCell* cells : oldInputCells_) hasFollowedCells = hasFollowedCells || cells;
  // The context must still be untouched in this respect: no list of followed cells set yet, inputs
  // paired one to one, a slot of cells for each old input, and the journal not completed.
  // Otherwise it is left as it is.
  if (hasFollowedCells || oldInputs_.Size() != newInputs_.Size() ||
      oldInputCells_.Size() != oldInputs_.Size() || journalCompleted_) {
    KyrOrxnull();
    return;
  }
  // The lists, the result and the journal are saved before the setters below empty the context
  // they come from.
  const KyrListPtrKyrBody oldInputs = oldInputs_;
  const KyrListPtrKyrBody newInputs = newInputs_;
  KyrBody* oldResult = _OldOutput;
  std::unique_ptr<KyrOrxJournalList> journal(DuplicateOldJournal());
  SetSubstitueOldInputList(KyrListPtrKyrBody());
  SetSubstitueNewInputList(KyrListPtrKyrBody());
  PrivateSetOldResult(nullptr, nullptr, nullptr, 0);
  for (int i = 1; i <= oldInputs.Size(); ++i) {
    KyrOrxBodyAndCells pair;
    pair.SetBody(oldInputs[i]);
    if (oldInputs[i]) CellHashTableAssocList::GetCellsForReporting(oldInputs[i], pair.GetCells());
    // A null old input is added as well, with no cells, so that the pairs keep their original
    // positions.
    AddInput(pair, newInputs[i]);
  }
  KyrOrxBodyAndCells result;
  result.SetBody(oldResult);
  if (oldResult) CellHashTableAssocList::GetCellsForReporting(oldResult, result.GetCells());
  // The old result goes back last, with its cells and the duplicated journal, after the inputs are
  // in place.
  SetOldResult(result, journal.get());
}

// Faces of the old journal, read by the journal utilities.

// Made on first use from the old journal of result 1 and the operator's configuration, with
// the old inputs, and without the deletion orders of faces the old inputs do not hold.
KyrJournalUtilitiesForFastRun* KyrContextForFastRunExt::GetOldJournalUtilities() {
  if (oldJournalUtilities_) return oldJournalUtilities_;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Nothing is cached on this path, so a later call tries again once a configuration is available.
  if (!configuration) {
    KyrOrxnull();
    return nullptr;
  }
  oldJournalUtilities_ = new KyrJournalUtilitiesForFastRun(GetOldJournal(1), configuration);
  // The old inputs must be known before the suppression, which decides by the faces they hold.
  oldJournalUtilities_->SetOldInputs(oldInputs_);
  oldJournalUtilities_->SuppressUnecessaryDeleteOrders();
  return oldJournalUtilities_;
}

// Whichever of the four face questions comes first builds the shared utilities, and the others
// reuse them. A null answer means there was no configuration or the utilities returned none.
KyrFaceHashTable* KyrContextForFastRunExt::GetCreatedFacesFromJournal() {
  KyrJournalUtilitiesForFastRun* utilities = GetOldJournalUtilities();
  return utilities ? utilities->GetCreatedFaces() : nullptr;
}

// The deletion orders suppressed when the utilities were made are already gone from what this
// reads.
KyrFaceHashTable* KyrContextForFastRunExt::GetDeletedFacesFromJournal() {
  KyrJournalUtilitiesForFastRun* utilities = GetOldJournalUtilities();
  return utilities ? utilities->GetDeletedFaces() : nullptr;
}

KyrFaceHashTable* KyrContextForFastRunExt::GetModifiedFacesFromJournal() {
  KyrJournalUtilitiesForFastRun* utilities = GetOldJournalUtilities();
  return utilities ? utilities->GetModifiedFaces() : nullptr;
}

KyrFaceHashTable* KyrContextForFastRunExt::GetOrigineFacesFromJournal() {
  KyrJournalUtilitiesForFastRun* utilities = GetOldJournalUtilities();
  return utilities ? utilities->GetOrigineFaces() : nullptr;
}
