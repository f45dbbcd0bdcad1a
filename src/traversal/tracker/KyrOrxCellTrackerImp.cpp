// Cell tracker: fields, options, registration of output bodies and the body services shared by
// the journal queries and the equivalence search.
#include "KyrOrxCellTrackerImp.h"

#include <cstring>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTrackerSwitches.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"

namespace {
constexpr int kFailure = static_cast<int>(0x80004005u);
}  // namespace

// Without an operator name the type stays 4, and strictCorrespRequired_ keeps its initial value,
// as the strictness question is not asked here.
KyrOrxCellTrackerImp::KyrOrxCellTrackerImp(KyrSoftwareConfiguration* configuration) {
  Init(configuration, KyrOrxJournalMode_Reported, nullptr);
}

KyrOrxCellTrackerImp::KyrOrxCellTrackerImp(KyrSoftwareConfiguration* configuration,
                                           KyrOrxJournalMode mode, const KyrString* operatorName) {
  Init(configuration, mode, operatorName);
  // Must follow Init, because the answer depends on the operator name stored there.
  strictCorrespRequired_ = IsStrictCheckOutputRequired();
}

KyrOrxCellTracker* KyrOrxCellTrackerImp::KyrCreateCellTracker(
    KyrSoftwareConfiguration* configuration) {
  if (!configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrOrxCellTrackerImp(configuration);
}

void KyrOrxCellTrackerImp::Init(KyrSoftwareConfiguration* configuration, KyrOrxJournalMode mode,
                                const KyrString* operatorName) {
  journalMode_ = mode;
  if (operatorName) {
    operatorName_ = operatorName->CastToCharPtr();
    hasOperatorName_ = true;
  }
  if (configuration) {
    configuration_ = configuration;
    // The tracker holds its own reference, given back in the destructor.
    configuration_->AddRef();
    if (KyrOrxTrackerSwitches::PropagationSettingOn()) ReadEnhancementLevel();
  }
  // 4 stands for an operator outside the table in SetOperatorType, whose entries have the types 0
  // to 3.
  operatorType_ = 4;
  SetOperatorType();
}

void KyrOrxCellTrackerImp::ReadEnhancementLevel() {
  if (configuration_)
    enhancementLevel_ = static_cast<int16_t>(
        configuration_->GetOrxLevel("Orx_Versionning_CellTrackerEnhancement_001"));
}

KyrOrxCellTrackerImp::~KyrOrxCellTrackerImp() {
  // Runs while the lists are still alive: the body references and the owned journals are held as
  // raw pointers that the members' own destruction would not release.
  ReleaseOutputs();
  if (configuration_) configuration_->Release();
}

void KyrOrxCellTrackerImp::SetOperatorType() {
  if (!hasOperatorName_) return;
  static const char* const kTypes[] = {"DynSolidBoolean", "DynSolidChamfer", "DynSolidFillet",
                                       "DisconnectShell"};
  operatorType_ = 4;
  // The type is the index of the matching name: "DynSolidFillet" gives 2, and an unlisted name
  // leaves 4.
  for (int type = 0; type < 4; ++type) {
    if (operatorName_ == kTypes[type]) {
      operatorType_ = type;
      return;
    }
  }
}

// Strict is the default: only an exact match with a listed name answers 0.
unsigned char KyrOrxCellTrackerImp::IsStrictCheckOutputRequired() const {
  if (!hasOperatorName_) return 1;
  static const char* const kLoose[] = {"TopPrism",       "KyrShellOperatorPlus", "DynSolidFillet",
                                       "DynSolidChamfer", "TopRevol",             "TopPattern",
                                       "TopBlend",        "ProjectWireOnShell"};
  for (const char* name : kLoose)
    if (operatorName_ == name) return 0;
  return 1;
}

unsigned char KyrOrxCellTrackerImp::DisableUseCompleteJournal() {
  return KyrOrxTrackerSwitches::DisableUseCompleteJournal() ? 1 : 0;
}

void KyrOrxCellTrackerImp::AddOutputBody(KyrBody* body, KyrOrxJournal* journal) {
  // A body is registered once; a second call with another journal changes nothing, so each body
  // keeps its first journal.
  if (!body || outputBodies_.Locate(body)) return;
  body->AddRef();
  outputBodies_.Append(body);
  // Tables of referenced cells made before this registration do not know its journal.
  DeleteReferencedTables();
  // Appended even when null, to keep the journals parallel to the bodies: the body at position 1
  // has its journal at index 0.
  outputJournals_.push_back(journal);
  if (KyrOrxTrackerSwitches::NoTassJournal() || !useTassedJournal_) return;
  KyrOrxJournalList* list = journal ? journal->CastToReportList() : nullptr;
  if (!list) {
    // A journal that is not a list goes in unpacked, marked as not owned, so that this vector
    // stays parallel to the bodies too.
    tassedJournals_.push_back(journal);
    tassedJournalOwned_.Append(0);
    return;
  }
  hasTassedJournals_ = 1;
  if (list->IsTassed()) {
    tassedJournals_.push_back(list);
    tassedJournalOwned_.Append(0);
    return;
  }
  // The packed copy keeps the items in their order with their active marks.
  KyrOrxJournalList* packed = list->Duplicate();
  // Packing is done on the copy, which leaves the caller's journal as it was.
  packed->Tass();
  tassedJournals_.push_back(packed);
  // The mark 1 makes ReleaseOutputs delete the copy; entries marked 0 are left to their owners.
  tassedJournalOwned_.Append(1);
}

void KyrOrxCellTrackerImp::TakeJournal(KyrOrxJournalList* journal) {
  // Ownership passes to the tracker and ReleaseOutputs deletes every entry, so a journal must be
  // handed over only once.
  if (journal) takenJournals_.push_back(journal);
}

void KyrOrxCellTrackerImp::ReleaseOutputs() {
  // A mismatch between the parallel lists is reported, but the release goes on. An empty
  // tassedJournals_ is accepted, since packing can be switched off.
  if (static_cast<int>(outputJournals_.size()) != outputBodies_.Size() ||
      (useTassedJournal_ && !tassedJournals_.empty() &&
       static_cast<int>(tassedJournals_.size()) != outputBodies_.Size()))
    KyrOrxnull(__FILE__, __LINE__);
  for (int i = 1; i <= outputBodies_.Size(); ++i) {
    if (KyrBody* body = outputBodies_[i]) body->Release();
  }
  for (std::size_t i = 0; i < tassedJournals_.size(); ++i) {
    // The marks are counted from 1 and the vector from 0: the mark of tassedJournals_[0] is at
    // position 1.
    if (static_cast<int>(i) < tassedJournalOwned_.Size() &&
        tassedJournalOwned_[static_cast<int>(i) + 1] == 1)
      delete tassedJournals_[i];
  }
  for (KyrOrxJournalList* journal : takenJournals_) delete journal;
  takenJournals_.clear();
  outputBodies_.RemoveAll();
  outputJournals_.clear();
  tassedJournals_.clear();
  tassedJournalOwned_.RemoveAll();
  hasTassedJournals_ = 0;
}

void KyrOrxCellTrackerImp::DeleteReferencedTables() {
  inputCellsReferenced_.reset();
  outputCellsReferenced_.reset();
  for (int i = 0; i < 6; ++i) {
    inputCellsByItemType_[i].reset();
    outputCellsByItemType_[i].reset();
  }
  outputCellsItemInfo_.reset();
  // Cleared together with the tables, so the flag does not claim tables that are gone.
  referencedCellsComputed_ = 0;
}

void KyrOrxCellTrackerImp::ClearOutputData() {
  ReleaseOutputs();
  edgesWithIncidentFaces_.clear();
  // Lets SetSpecialOptionForHSManager build one edge table per body again for the next
  // registration.
  hasEdgeTables_ = false;
  // Every answer read from the released journals goes with them, so that the journals of the
  // next registration are asked afresh; the stored cells and dimensions of the released bodies
  // go too (a body freed after this may be reborn at the same address).
  journalFirstsOfCells_.clear();
  journalLastsOfCells_.clear();
  journalFirstCellsOfCells_.clear();
  journalLastCellsOfCells_.clear();
  journalInfoFirsts_.clear();
  journalInfoLasts_.clear();
  storedCellsOfBodies_.clear();
  // These two point into the map just emptied; kept, they would let GetStoredCellsOfBody answer a
  // freed table.
  lastStoredBody_ = nullptr;
  lastStoredCells_ = nullptr;
  dimensionOfBodies_.clear();
  smartCellsOfOutputBody_.reset();
  adjacencyCell_ = nullptr;
  adjacencyBody_ = nullptr;
  adjacentCells_.RemoveAll();
  adjacentEdges_.RemoveAll();
  DeleteReferencedTables();
}

int KyrOrxCellTrackerImp::OutputIndex(KyrBody* body) const {
  // Locate counts from 1 and gives 0 when absent, so the second body answers 1 and an unknown one
  // -1.
  return body ? outputBodies_.Locate(body) - 1 : -1;
}

void KyrOrxCellTrackerImp::SetSpecialOptionForHSManager(unsigned char on) {
  specialOptionForHSManager_ = on;
  // Switching the option off keeps the tables already made.
  if (!on) return;
  if (!cellsWithBorderedCellsComputed_)
    cellsWithBorderedCellsComputed_ = std::make_unique<KyrCellHashTable>(32);
  if (!hasEdgeTables_) {
    edgesWithIncidentFaces_.clear();
    // One table is made for each body registered by now, and hasEdgeTables_ prevents a second
    // pass, so the output bodies must be registered before the option is set.
    for (int i = 0; i < outputBodies_.Size(); ++i)
      edgesWithIncidentFaces_.push_back(std::make_unique<EdgeFacesTable>());
    hasEdgeTables_ = true;
  }
}

void KyrOrxCellTrackerImp::SetCheckIfCellIsSmartInOutputBody(KyrBody* body, unsigned char on) {
  if (!body) return;
  checkIfCellIsSmart_ = on;
  if (!on) return;
  KyrCellHashTable* cells = nullptr;
  // This table is separate from the stored one, so a later SetTargetHashTableAndTargetBody for the
  // body does not change it.
  smartCellsOfOutputBody_ = std::make_unique<KyrCellHashTable>(32);
  if (GetStoredCellsOfBody(body, cells) == 0 && cells) InsertHashTable(smartCellsOfOutputBody_.get(), cells);
}

void KyrOrxCellTrackerImp::SetTargetHashTableAndTargetBody(KyrBody* body, KyrCellHashTable* cells) {
  if (!body || !cells) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  auto& slot = storedCellsOfBodies_[body];
  if (slot.get() == cells) return;  // already the body's table: keep it alive
  // The reset below frees the old table, so the one-entry cache has to move to the new one or it
  // would dangle.
  if (lastStoredBody_ == body) lastStoredCells_ = cells;
  // The map takes ownership of the caller's table.
  slot.reset(cells);
}

int KyrOrxCellTrackerImp::GetDimBody(KyrBody* body) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  auto found = dimensionOfBodies_.find(body);
  if (found != dimensionOfBodies_.end()) return found->second;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  int dimension = 0;
  if (KyrVqLocatedDomains* domains = vq->GetDomains()) {
    // The highest domain dimension wins and the search stops at 3. Domains of dimensions 1 and 2
    // give 2; a body without domains gives 0.
    for (int i = 1; i <= domains->Size() && dimension < 3; ++i) {
      KyrVqDomain* domain = vq->GetDomainImpl(i);
      if (domain && domain->GetDimension() > dimension) dimension = domain->GetDimension();
    }
  }
  // Later calls answer from this entry, so a change in the body's domains does not show until
  // ClearOutputData.
  dimensionOfBodies_[body] = dimension;
  return dimension;
}

int KyrOrxCellTrackerImp::GetStoredCellsOfBody(KyrBody* body, KyrCellHashTable*& cells) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // Repeated questions about one body skip the map lookup.
  if (body == lastStoredBody_ && lastStoredCells_) {
    cells = lastStoredCells_;
    return 0;
  }
  auto& slot = storedCellsOfBodies_[body];
  if (!slot) {
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!vq) {
      // The lookup above has already inserted an empty entry, which is taken out again on failure.
      storedCellsOfBodies_.erase(body);
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    // The option alters the argument only for bodies of dimension 3. The resulting table is
    // stored, so the option has no effect on a body whose cells were already asked for.
    const short dimension = (specialOptionForHSManager_ && GetDimBody(body) == 3) ? 2 : -1;
    slot.reset(vq->GetAllCells(dimension));
  }
  lastStoredBody_ = body;
  lastStoredCells_ = slot.get();
  cells = slot.get();
  return 0;
}

unsigned char KyrOrxCellTrackerImp::IsCellBelongToBody(KyrCell* cell, KyrBody* body) {
  // A missing cell or body belongs to nothing: answering 1 would let a null through as a
  // persisting cell.
  if (!cell || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrCellHashTable* cells = nullptr;
  // When the body's cells cannot be obtained, the cell is reported and then counted as belonging,
  // unlike a null argument.
  if (GetStoredCellsOfBody(body, cells) != 0 || !cells) {
    KyrOrxnull(__FILE__, __LINE__);
    return 1;
  }
  if (cells->Locate(cell)) return 1;
  // Cells of dimension 0 and 1 missing from the stored table get a second chance in the table
  // filled by SetCheckIfCellIsSmartInOutputBody; faces do not.
  if (checkIfCellIsSmart_ && smartCellsOfOutputBody_) {
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    if (vq && vq->GetDimension() < 2) return smartCellsOfOutputBody_->Locate(cell) ? 1 : 0;
  }
  return 0;
}

void KyrOrxCellTrackerImp::KeepOnlySameDimension(KyrCell* cell, Cells& cells, unsigned char keep,
                                                 KyrRawCollint* ints, KyrRawCollKyrLONG32* longs) {
  KyrVqCell* reference = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!reference) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const short dimension = reference->GetDimension();
  // The position advances only past entries that stay, because a removal moves the next entry into
  // the current place. Example: for dimensions 2, 1, 2 and a reference of 2, position 2 is removed
  // and then examined again.
  for (int pos = 1; pos <= cells.Size();) {
    KyrCell* entry = cells[pos];
    if (!entry) {
      // A null entry keeps its place; it is reported unless a nonzero integer stands at the same
      // position.
      if (!ints || pos > ints->Size() || (*ints)[pos] == 0) KyrOrxnull(__FILE__, __LINE__);
      ++pos;
      continue;
    }
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(entry);
    if (vq && vq->GetDimension() == dimension) {
      ++pos;
      continue;
    }
    // The position must be read before the removal, after which the entry can no longer be
    // located.
    const int removed = cells.Locate(entry);
    cells.RemoveValue(entry);
    // With keep and both lists given, the same position is dropped from each, so that their
    // entries go on matching the cells.
    if (keep && ints && longs && removed && longs->Size() > 0) {
      if (removed <= ints->Size()) ints->RemovePosition(removed);
      if (removed <= longs->Size()) longs->RemovePosition(removed);
    }
  }
}

KyrOrxCellTrackerImp::EdgeFacesTable::~EdgeFacesTable() {
  // The associations are untyped pointers to lists made in Make, so the table has to delete them
  // itself.
  for (int i = 0; i < Size(); ++i) delete static_cast<Cells*>(GetAssoc(i));
}

KyrListPtrKyrCell* KyrOrxCellTrackerImp::EdgeFacesTable::Faces(KyrCell* edge) const {
  return Locate(edge) ? static_cast<Cells*>(LocateAssoc(edge)) : nullptr;
}

KyrListPtrKyrCell& KyrOrxCellTrackerImp::EdgeFacesTable::Make(KyrCell* edge) {
  if (Cells* faces = Faces(edge)) return *faces;
  auto* faces = new Cells();
  // An edge already present with a null list has its association replaced, which avoids a second
  // entry for it. The table owns the list behind the returned reference.
  if (Locate(edge))
    ReplaceAssoc(edge, faces);
  else
    Insert(edge, faces);
  return *faces;
}
