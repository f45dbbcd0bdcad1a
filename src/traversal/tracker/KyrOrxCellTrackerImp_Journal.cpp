// Cell tracker: direct journal lookups, the tables of the cells the journals name, the choice
// of geometric tracking, adjacency of edges and vertices, and the caches of bordered cells.
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTrackerSwitches.h"
#include "KyrOrxnull.h"
#include "KyrTopJournalTools.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
// The requests of the journal searches: every chain is followed to its end, so that a cell of a
// frozen operand, which an operator's journal names modified into its working copy and whose
// pieces it names from that copy, reaches the pieces (and a piece its operand's cell); backward,
// inactive items count too.
constexpr int kForwardRequest = 0;
constexpr int kBackwardRequest = 4;
// The E_FAIL pattern read as a signed int is negative, so a caller testing `code < 0` and one
// testing `!= 0` both see the failure.
constexpr int kFailure = static_cast<int>(0x80004005u);
constexpr const char* kNotInBody =
    "Throw from KyrOrxCellTrackerImp::ComputeAdjacentCellList : Cell not bolong to the body";

// Answers -1 for a null cell or one without a KyrVqCell, so callers can compare with 0, 1 or 2
// without a null test of their own.
short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

// Pads the informations of a backward answer so that every first object has one: an item with
// several first objects carries one information for all of them.
void PadFirstInformation(std::vector<KyrOrxJournalInfo*>& infos, int answers) {
  // Without a usable first information nothing is padded and the list may stay shorter than the
  // answer. With one information and three first objects, it grows to three equal entries.
  if (infos.empty() || !infos.front()) return;
  while (static_cast<int>(infos.size()) < answers) infos.push_back(infos.front());
}

// Makes the bounded-cells iterator of `cell` in `body` inside an error context: a model error
// (the cell is not in the body) is traced, flushed and answers null; a not-yet-built member
// and other errors go on.
KyrBoundedCellsIterator* MakeBoundedIterator(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vq) return nullptr;
  try {
    // The caller owns the iterator and must delete it, as AppendBoundedCells does.
    return vq->CreateBoundedCellsIterator(body);
  } catch (KyrError& error) {
    // Tested before the trace and the flush, so a not-yet-built error travels on unflushed and
    // with its own type.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrOrxOutput::GetOut() << kNotInBody << "\n";
    error.Flush();
    return nullptr;
  }
}

// A null cell is dropped silently, and a cell met again keeps its first place.
void AppendOnce(KyrListPtrKyrCell& list, KyrCell* cell) {
  if (cell && !list.Locate(cell)) list.Append(cell);
}
}  // namespace

// Lookup shared by GetCellsByJournal and GetCellsByJournalNew: the journal's answer for one
// cell, with its information, cached per orientation.
int KyrOrxCellTrackerImp::JournalImages(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                        KyrOrxJournal* journal,
                                        KyrOrxJournalOrientation orientation, Cells& result,
                                        KyrRawCollint* infoFlags,
                                        KyrRawCollKyrLONG32* infoNumbers, bool cellsOnly) {
  // Emptied before the checks, so a failure never leaves the cells of an earlier call. The two
  // information collections are not emptied here but appended to: pass them empty if their
  // positions are to match those of the result.
  result.RemoveAll();
  if (!cell || !fromBody || !toBody || !journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // Informations are given only when both collections are passed; one alone counts as none.
  const bool wanted = infoFlags && infoNumbers;
  KyrOrxJournalList* list = journal->CastToReportList();
  if (!list) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // Without this test any other value would be taken for forward, since `backward` below is a
  // plain yes or no.
  if (orientation != KyrOrxJournalBackward && orientation != KyrOrxJournalForward) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const bool backward = orientation == KyrOrxJournalBackward;
  // The caches have one entry per cell and direction. The target body is not part of the key,
  // which works because the raw answer is kept and the filter on toBody runs again at each use.
  auto& infoCache = backward ? journalInfoFirsts_ : journalInfoLasts_;
  KyrRawCollKyrLONG32 numbers;
  KyrRawCollint flags;
  bool cached = false;
  bool available = false;
  // A hit with empty collections records that the journal was asked and had no information:
  // `cached` then prevents a second search while `available` stays false.
  if (wanted) {
    auto hit = infoCache.find(cell);
    if (hit != infoCache.end()) {
      numbers = hit->second.numbers;
      flags = hit->second.flags;
      cached = true;
      available = numbers.Size() > 0 && flags.Size() > 0;
    }
  }
  auto& answers = backward ? journalFirstsOfCells_ : journalLastsOfCells_;
  std::vector<KyrOrxJournalInfo*> infos;
  KyrListPtrKyrIOrxObject working;
  const KyrListPtrKyrIOrxObject* answer = nullptr;
  const bool askInfos = wanted && !cached;
  // One search gives both the objects and their informations, so this fills `infos` as a side
  // effect, and only when they are still needed. Only the backward answer is padded.
  auto ask = [&](KyrListPtrKyrIOrxObject& into) {
    if (backward) {
      list->FindFirsts(cell, into, kBackwardRequest, askInfos ? &infos : nullptr);
      if (askInfos) PadFirstInformation(infos, into.Size());
    } else {
      list->FindLasts(cell, into, kForwardRequest, askInfos ? &infos : nullptr);
    }
  };
  auto stored = answers.find(cell);
  if (stored == answers.end()) {
    auto made = std::make_unique<KyrListPtrKyrIOrxObject>();
    ask(*made);
    // Taken before the move: the map becomes the owner, but the list stays at the same address, so
    // the pointer remains valid.
    answer = made.get();
    answers[cell] = std::move(made);
  } else if (askInfos) {
    // The cell was first asked without informations. The search runs again into a local list, so
    // that informations and objects come from the same answer; the stored list is left as it is.
    ask(working);
    answer = &working;
  } else {
    answer = stored->second.get();
  }
  // An empty answer is remembered in the answer cache but gets no entry in the information cache.
  if (answer->Size() == 0) return 0;
  if (askInfos) {
    InfoEntry entry;
    // A null information still takes its place, as number -1 and flag 0, so that indices go on
    // matching the answer. Two informations of which the second is null give the flags 1, 0.
    for (KyrOrxJournalInfo* info : infos) {
      entry.numbers.Append(info ? info->GetNumber() : -1);
      entry.flags.Append(info ? 1 : 0);
      if (info) available = true;
    }
    // A row of nothing but -1 and 0 is stored as two empty collections, which is what a later hit
    // reads as "no information".
    if (!available) {
      entry.numbers.RemoveAll();
      entry.flags.RemoveAll();
    }
    // The copies are made before the entry is moved into the cache, because its contents cannot be
    // relied on afterwards.
    numbers = entry.numbers;
    flags = entry.flags;
    infoCache[cell] = std::move(entry);
  }
  // The cells of the answer, each with the information of its position.
  Cells selected;
  // Objects that are not cells are left out of `selected`, so each cell remembers its place in the
  // raw answer, counted from 1. For a face, a non-cell and an edge the positions are 1 and 3, and
  // the edge reads information 3, not 2.
  std::vector<int> positions;
  for (int i = 1; i <= answer->Size(); ++i) {
    KyrIOrxObject* object = (*answer)[i];
    if (!object) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    if (KyrCell* found = dynamic_cast<KyrCell*>(object)) {
      selected.Append(found);
      positions.push_back(i);
    }
  }
  // A position past the end of the informations reads as "none" (0 and -1) instead of reaching
  // outside the collection.
  auto flagAt = [&](int pos) { return pos <= flags.Size() ? flags[pos] : 0; };
  auto numberAt = [&](int pos) { return pos <= numbers.Size() ? numbers[pos] : -1; };
  // An answer holding no cell at all leaves the result empty for the cell-only form.
  if (selected.Size() == 0 && cellsOnly) return 0;
  // Nothing to report, or the cell answered by itself alone: the code is 0 and no cell is given.
  // If the journal had informations, the result receives one null as a placeholder beside the
  // first of them, so a caller must test the element and not just the size.
  if (selected.Size() == 0 || (selected.Size() == 1 && selected[1] == cell)) {
    if (available) {
      if (wanted) {
        infoFlags->Append(flagAt(1));
        infoNumbers->Append(numberAt(1));
      }
      result.Append(nullptr);
    }
    return 0;
  }
  KyrCellHashTable* toCells = nullptr;
  // The table must exist before the membership tests below; it also receives the end vertices of
  // edges under the HS option.
  if (GetStoredCellsOfBody(toBody, toCells) != 0 || !toCells) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  bool anyFlag = false;
  int appended = 0;
  for (int i = 1; i <= selected.Size(); ++i) {
    KyrCell* found = selected[i];
    // Cells outside toBody and repeats are passed over before any information is added, which
    // keeps the result and the informations in step. A repeated cell keeps the information of its
    // first position.
    if (!IsCellBelongToBody(found, toBody) || result.Locate(found)) continue;
    result.Append(found);
    ++appended;
    // Under the HS option, an edge of a three-dimensional target that is not yet archived has its
    // end vertices added to the body's table and its bordered list prepared. Archiving it here
    // makes this happen once per edge.
    if (specialOptionForHSManager_ && cellsWithBorderedCellsComputed_ && GetDimBody(toBody) == 3 &&
        DimensionOf(found) == 1 && !cellsWithBorderedCellsComputed_->Locate(found)) {
      KyrVertex* start = nullptr;
      KyrVertex* end = nullptr;
      if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(found)) edge->GetVertices(&start, &end);
      toCells->Insert(start);
      toCells->Insert(end);
      cellsWithBorderedCellsComputed_->Insert(found);
      auto& bordered = borderedCellsOfCells_[found];
      // A bordered list that is already stored is kept.
      if (!bordered) {
        bordered = std::make_unique<Cells>();
        bordered->Append(start);
        bordered->Append(end);
      }
    }
    if (available && wanted) {
      // `i` counts from 1 and the vector from 0, hence the subtraction; the position read from it
      // counts from 1 again.
      const int flag = flagAt(positions[static_cast<std::size_t>(i - 1)]);
      infoFlags->Append(flag);
      infoNumbers->Append(numberAt(positions[static_cast<std::size_t>(i - 1)]));
      if (flag) anyFlag = true;
    }
  }
  // If none of the cells kept has an information, both collections are emptied, so that the caller
  // does not receive rows of 0 and -1.
  if (available && wanted && appended > 0 && !anyFlag) {
    infoFlags->RemoveAll();
    infoNumbers->RemoveAll();
  }
  return 0;
}

int KyrOrxCellTrackerImp::GetCellsByJournal(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                            KyrOrxJournal* journal,
                                            KyrOrxJournalOrientation orientation, Cells& result,
                                            KyrRawCollint* infoFlags,
                                            KyrRawCollKyrLONG32* infoNumbers) {
  // With false, an answer made only of non-cell objects still reaches the placeholder step and can
  // give back a null with its first information.
  return JournalImages(cell, fromBody, toBody, journal, orientation, result, infoFlags,
                       infoNumbers, false);
}

// The cached answers are the same for both forms: the raw answer is kept and reduced to its
// cells on use.
int KyrOrxCellTrackerImp::GetCellsByJournalNew(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                               KyrOrxJournal* journal,
                                               KyrOrxJournalOrientation orientation,
                                               Cells& result, KyrRawCollint* infoFlags,
                                               KyrRawCollKyrLONG32* infoNumbers) {
  // With true, an answer without cells gives neither placeholder nor information. A cell answered
  // by itself alone is treated as in the other form.
  return JournalImages(cell, fromBody, toBody, journal, orientation, result, infoFlags,
                       infoNumbers, true);
}

int KyrOrxCellTrackerImp::JournalQuery(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                       KyrOrxJournal* journal,
                                       KyrOrxJournalOrientation orientation, Cells& result,
                                       KyrRawCollint* infoFlags,
                                       KyrRawCollKyrLONG32* infoNumbers) {
  // The switch is read at each call. The two forms share the caches and differ only for an answer
  // that holds objects but no cell, so changing the switch between calls does not spoil what is
  // stored.
  return KyrOrxTrackerSwitches::PropagationSettingOn()
             ? GetCellsByJournalNew(cell, fromBody, toBody, journal, orientation, result,
                                    infoFlags, infoNumbers)
             : GetCellsByJournal(cell, fromBody, toBody, journal, orientation, result, infoFlags,
                                 infoNumbers);
}

int KyrOrxCellTrackerImp::GetCellsByJournal(const Cells& cells, KyrBody* fromBody, KyrBody* toBody,
                                            KyrOrxJournal* journal,
                                            KyrOrxJournalOrientation orientation, Cells& result) {
  // Pools the images of a group of cells in one list, without informations. The journal is asked
  // directly for each cell; the caches of JournalImages are neither read nor filled.
  result.RemoveAll();
  if (!fromBody || !toBody || !journal) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  if (cells.Size() == 0) return 0;
  KyrOrxJournalList* list = journal->CastToReportList();
  if (!cells[1] || !list) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // The first cell's dimension stands for the whole group, so the group is expected to be of one
  // dimension.
  const short firstDimension = DimensionOf(cells[1]);
  KyrListPtrKyrIOrxObject common;
  bool someUnchanged = false;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrListPtrKyrIOrxObject answer;
    if (orientation == KyrOrxJournalBackward)
      list->FindFirsts(cells[i], answer, kBackwardRequest);
    else
      list->FindLasts(cells[i], answer, kForwardRequest);
    bool unchanged = false;
    // Whether a cell is unchanged matters only in a group of two or more; a single cell never sets
    // someUnchanged.
    if (cells.Size() >= 2 && answer.Size() == 1) {
      if (!answer[1]) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      unchanged = answer[1] == cells[i];
      if (unchanged) someUnchanged = true;
    }
    // A cell answered by itself alone adds nothing to the pool, unless the group is one of faces:
    // an unchanged edge is dropped here, an unchanged face stays a candidate.
    if (firstDimension != 2 && answer.Size() == 1 && answer[1] == cells[i]) continue;
    common.Append(answer);
  }
  // One unchanged member is enough to empty the answer of the whole group when
  // allowFewerEquivFaces_ is off. If F1 becomes G1 and F2 stays F2, nothing is given; with the
  // option on, G1 and F2 both go on to the body test.
  if (!allowFewerEquivFaces_ && cells.Size() >= 2 && someUnchanged) return 0;
  KyrCellHashTable* toCells = nullptr;
  Cells selected;
  for (KyrIOrxObject* object : common) {
    if (!object) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    if (KyrCell* found = dynamic_cast<KyrCell*>(object)) selected.Append(found);
  }
  if (selected.Size() == 0) return 0;
  if (GetStoredCellsOfBody(toBody, toCells) != 0 || !toCells) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // Two cells with the same image give it once, at its first place.
  for (KyrCell* found : selected)
    if (IsCellBelongToBody(found, toBody)) AppendOnce(result, found);
  return 0;
}

KyrOrxJournal* KyrOrxCellTrackerImp::JournalForQuery(int index, bool requireUseTassed) const {
  if (index < 0 || index >= static_cast<int>(outputJournals_.size())) return nullptr;
  // The tassed journal is taken only if the switch permits it, such journals exist and their list
  // reaches this index; otherwise the output journal answers. requireUseTassed adds
  // useTassedJournal_ as a condition, which the gathering of the referenced cells does not ask
  // for.
  const bool packed = !KyrOrxTrackerSwitches::NoTassJournal() && hasTassedJournals_ &&
                      (!requireUseTassed || useTassedJournal_) &&
                      index < static_cast<int>(tassedJournals_.size());
  return packed ? tassedJournals_[static_cast<std::size_t>(index)]
                : outputJournals_[static_cast<std::size_t>(index)];
}

void KyrOrxCellTrackerImp::GetReferencedCellsInJournal(KyrOrxHashTable* inputSide,
                                                       KyrOrxHashTable* outputSide) {
  if (!inputSide && !outputSide) return;
  for (int i = 0; i < outputBodies_.Size(); ++i) {
    KyrOrxJournal* journal = JournalForQuery(i, false);
    KyrOrxJournalList* list = journal ? journal->CastToReportList() : nullptr;
    // An output body without a journal list is skipped, and the tables then hold what the other
    // journals name.
    if (!list) continue;
    if (inputSide) {
      KyrOrxHashTable* tables[6];
      for (int t = 0; t < 6; ++t) {
        // Made once and reused for each output body, so the six tables gather over all the
        // journals. They outlive this call because the deleted query and the geometry choice read
        // them by index.
        if (!inputCellsByItemType_[t]) inputCellsByItemType_[t] = std::make_unique<KyrOrxHashTable>(32);
        tables[t] = inputCellsByItemType_[t].get();
      }
      KyrTopJournalTools::GetAllGeometries(list, 1, tables, nullptr, 1, 1, 1, 0);
      // The caller's table merges the six and tells only whether a cell is named; how it is named
      // can be read only from the separate tables.
      for (KyrOrxHashTable* table : tables)
        for (int k = 0; k < table->Size(); ++k) inputSide->Insert(table->Get(k));
    }
    if (outputSide) {
      KyrOrxHashTable* tables[6];
      for (int t = 0; t < 6; ++t) {
        if (!outputCellsByItemType_[t]) outputCellsByItemType_[t] = std::make_unique<KyrOrxHashTable>(32);
        tables[t] = outputCellsByItemType_[t].get();
      }
      // Only the output side keeps associated data with its cells; the input call above passes
      // null in that place.
      if (!outputCellsItemInfo_) outputCellsItemInfo_ = std::make_unique<KyrOrxHashTableWithAssoc>(32);
      KyrTopJournalTools::GetAllGeometries(list, 0, tables, outputCellsItemInfo_.get(), 1, 1, 1, 0);
      for (KyrOrxHashTable* table : tables)
        for (int k = 0; k < table->Size(); ++k) outputSide->Insert(table->Get(k));
    }
  }
}

void KyrOrxCellTrackerImp::InitHashTableOfReferencedCellsInJournal() {
  // The two tables are made together, so finding either one means the gathering has been done and
  // must not start again.
  if (inputCellsReferenced_ || outputCellsReferenced_) return;
  inputCellsReferenced_ = std::make_unique<KyrOrxHashTable>(32);
  outputCellsReferenced_ = std::make_unique<KyrOrxHashTable>(32);
  GetReferencedCellsInJournal(inputCellsReferenced_.get(), outputCellsReferenced_.get());
  // The queries test this flag and not the table sizes, so journals that name no cell are still
  // read only once.
  referencedCellsComputed_ = 1;
}

unsigned char KyrOrxCellTrackerImp::IsCellReferencedInJournal(KyrCell* cell,
                                                              KyrOrxJournalOrientation orientation) {
  if (!cell) return 0;
  if (!referencedCellsComputed_) InitHashTableOfReferencedCellsInJournal();
  // A forward question starts from a cell of the input side and a backward one from a cell of the
  // output side, so each looks in the table of its own starting side.
  KyrOrxHashTable* table = orientation != KyrOrxJournalBackward ? inputCellsReferenced_.get()
                                                                : outputCellsReferenced_.get();
  return table && table->Locate(cell) ? 1 : 0;
}

unsigned char KyrOrxCellTrackerImp::IsCellDeletedInJournal(KyrCell* cell) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (!referencedCellsComputed_) InitHashTableOfReferencedCellsInJournal();
  // The table is null when no output body had a journal list; the cell then counts as not deleted.
  KyrOrxHashTable* table = inputCellsByItemType_[4].get();
  return table && table->Locate(cell) ? 1 : 0;
}

unsigned char KyrOrxCellTrackerImp::IsCellAbsorbedInJournal(KyrCell* cell) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (!referencedCellsComputed_) InitHashTableOfReferencedCellsInJournal();
  // Read from the output side, unlike the deleted cells; a null table again means no.
  KyrOrxHashTable* table = outputCellsByItemType_[3].get();
  return table && table->Locate(cell) ? 1 : 0;
}

unsigned char KyrOrxCellTrackerImp::IsAllCellsDeletedInJournal(const Cells& cells) {
  // An empty list answers 0, so a caller cannot take "no cells" for "all deleted". A null cell in
  // the list also gives 0.
  if (cells.Size() == 0) return 0;
  for (KyrCell* cell : cells)
    if (!IsCellDeletedInJournal(cell)) return 0;
  return 1;
}

unsigned char KyrOrxCellTrackerImp::IsAllAdjCellsAbsorbed(const Cells& cells) {
  // The same rule as for deleted cells: an empty list is a no.
  if (cells.Size() == 0) return 0;
  for (KyrCell* cell : cells)
    if (!IsCellAbsorbedInJournal(cell)) return 0;
  return 1;
}

unsigned char KyrOrxCellTrackerImp::EnableTrackingByUsingGeometry() {
  // -1 means not yet decided. The choice is made once and then kept for the life of the value.
  if (trackingByUsingGeometry_ != -1) return trackingByUsingGeometry_ == 1 ? 1 : 0;
  if (!referencedCellsComputed_) InitHashTableOfReferencedCellsInJournal();
  // Set before the tests, so that each path below which does not find a reason to say yes still
  // counts as decided.
  trackingByUsingGeometry_ = 0;
  if (inputCellsReferenced_ && inputCellsReferenced_->Size() > 0) {
    if (outputCellsReferenced_ && outputCellsReferenced_->Size() > 0) {
      // One cell from each side, the first of its table, stands for all: geometry is used when
      // both lie in the same container. A null cell or a missing implementation leaves the answer
      // at no.
      auto* in = static_cast<KyrIOrxObject*>(inputCellsReferenced_->Get(0));
      auto* out = static_cast<KyrIOrxObject*>(outputCellsReferenced_->Get(0));
      KyrOrxObject* inImpl = in ? in->GetImpl(1) : nullptr;
      KyrOrxObject* outImpl = out ? out->GetImpl(1) : nullptr;
      if (inImpl && outImpl && inImpl->GetContainer() == outImpl->GetContainer())
        trackingByUsingGeometry_ = 1;
    } else if ((inputCellsByItemType_[5] && inputCellsByItemType_[5]->Size() > 0) ||
               (inputCellsByItemType_[4] && inputCellsByItemType_[4]->Size() > 0)) {
      // Inputs are named but no outputs, so there are no containers to compare; a cell in input
      // table 4 or 5 is then enough for a yes.
      trackingByUsingGeometry_ = 1;
    }
  }
  return trackingByUsingGeometry_ == 1 ? 1 : 0;
}

KyrOrxJournal* KyrOrxCellTrackerImp::RetrieveLastJournalList(KyrOrxJournalList* list) {
  if (!list) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The leading run of nested lists, each made after the one before it: the newest of them
  // answers. A nested list older than the list or the one before it ends the run.
  KyrOrxJournal* remembered = nullptr;
  // For a list with identifier 10 holding nested lists 12, 15 and 11, the walk keeps 12, then 15,
  // and stops at 11, so 15 answers. If the first item is not a list, the list given answers
  // itself.
  int newest = list->GetDebugIdentifier();
  for (KyrOrxJournal* item = list->Next(); item; item = list->Next(item)) {
    if (item->GetType() != KyrOrxJournal::List || item->GetDebugIdentifier() <= newest) break;
    KyrOrxJournalList* nested = item->CastToReportList();
    if (!nested) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    remembered = nested;
    newest = nested->GetDebugIdentifier();
  }
  return remembered ? remembered : list;
}

unsigned char KyrOrxCellTrackerImp::IsMultipleJournalList(KyrOrxJournalList* list) {
  if (!list) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Looks at items until a nested list turns up anywhere, whereas RetrieveLastJournalList stops at
  // the first item that is not one.
  for (KyrOrxJournal* item = list->Next(); item; item = list->Next(item))
    if (item->GetType() == KyrOrxJournal::List) return 1;
  return 0;
}

// Appends to `into` the cells that `cell` bounds in `body` (each once when `unique`).
// 0, or 0x80004005 when the cell is not in the body.
int KyrOrxCellTrackerImp::AppendBoundedCells(KyrCell* cell, KyrBody* body, Cells& into,
                                             bool unique) {
  // `into` is not emptied, which lets a caller gather the neighbours of several cells in one list,
  // as is done for the edges around a vertex.
  KyrBoundedCellsIterator* iterator = MakeBoundedIterator(cell, body);
  if (!iterator) return kFailure;
  short side = 0;
  KyrDomain* domain = nullptr;
  // Next fills the side and the domain as well, but only the cell is used; a null cell ends the
  // walk.
  while (KyrCell* bounded = iterator->Next(&side, &domain)) {
    if (unique)
      AppendOnce(into, bounded);
    else
      into.Append(bounded);
  }
  delete iterator;
  return 0;
}

// Three answers: 1 when the lists were emptied and must be computed, 0 when they already hold this
// cell and body, kFailure for a null argument. Callers go on only with 1.
int KyrOrxCellTrackerImp::ResetAdjacency(KyrCell* cell, KyrBody* body) {
  if (!cell || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // The same pair with both lists empty is computed again, since empty lists do not show that a
  // search succeeded.
  if (cell == adjacencyCell_ && body == adjacencyBody_ &&
      (adjacentCells_.Size() > 0 || adjacentEdges_.Size() > 0))
    return 0;
  adjacencyCell_ = cell;
  adjacencyBody_ = body;
  adjacentCells_.RemoveAll();
  adjacentEdges_.RemoveAll();
  return 1;
}

int KyrOrxCellTrackerImp::ComputeAdjacentCellList(KyrCell* cell, KyrBody* body) {
  const int start = ResetAdjacency(cell, body);
  if (start != 1) return start;
  const short dimension = DimensionOf(cell);
  // An edge needs only the cells it bounds. A vertex first collects its edges, then the cells
  // these bound, each once: at a box corner three edges with two faces each give six hits but
  // three faces.
  if (dimension == 1) return AppendBoundedCells(cell, body, adjacentCells_, true);
  // A face, or a cell without implementation (-1), fails here, with both lists already emptied.
  if (dimension != 0) return kFailure;
  if (AppendBoundedCells(cell, body, adjacentEdges_, true) != 0) return kFailure;
  for (KyrCell* edge : adjacentEdges_)
    if (AppendBoundedCells(edge, body, adjacentCells_, true) != 0) return kFailure;
  return 0;
}

// Does the work of ComputeAdjacentCellList with a table from edges to faces for each output body,
// so that faces found once serve later calls. A body without such a table is a failure; there is
// no return to the plain search.
int KyrOrxCellTrackerImp::ComputeAdjacentCellListForHS(KyrCell* cell, KyrBody* body,
                                                       unsigned char useTables) {
  const int start = ResetAdjacency(cell, body);
  if (start != 1) return start;
  const int index = OutputIndex(body);
  if (!hasEdgeTables_ || index < 0 || index >= static_cast<int>(edgesWithIncidentFaces_.size())) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  EdgeFacesTable* table = edgesWithIncidentFaces_[static_cast<std::size_t>(index)].get();
  if (!table) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const short dimension = DimensionOf(cell);
  if (dimension == 1) {
    if (Cells* faces = table->Faces(cell)) {
      // While the tables are partial, an entry with a single face may lack others, so only an
      // entry of two or more answers at once.
      if (partialEdgeTables_ && faces->Size() > 1) {
        adjacentCells_.Append(*faces);
        return 0;
      }
      if (!partialEdgeTables_) adjacentCells_.Append(*faces);
    }
    if (AppendBoundedCells(cell, body, adjacentCells_, true) != 0) return kFailure;
    // Written back so that an entry which was missing or held one face now has the list read from
    // the body.
    table->Make(cell) = adjacentCells_;
    return 0;
  }
  if (dimension != 0) return kFailure;
  if (AppendBoundedCells(cell, body, adjacentEdges_, true) != 0) return kFailure;
  // Without useTables a vertex receives its edges only and adjacentCells_ stays empty. That is
  // enough for GetIncidentCellList, which gives back the edges of a vertex.
  if (useTables) {
    for (KyrCell* edge : adjacentEdges_) {
      Cells* known = table->Faces(edge);
      // The rule for single-face entries applies here too: in a partial table they are read again
      // from the body.
      if (known && !(partialEdgeTables_ && known->Size() == 1)) {
        adjacentCells_.Append(*known);
        continue;
      }
      Cells& stored = table->Make(edge);
      // An entry passed over above may still hold its single face, so it is emptied before the
      // faces of the body go in.
      stored.RemoveAll();
      Cells faces;
      if (AppendBoundedCells(edge, body, faces, true) != 0) return kFailure;
      for (KyrCell* face : faces) {
        AppendOnce(adjacentCells_, face);
        AppendOnce(stored, face);
      }
    }
    // Known entries are appended whole, so a face shared by two edges is there twice until this
    // step.
    adjacentCells_.RemoveDuplicates();
  }
  return 0;
}

// Gives the faces around an edge or the edges around a vertex, and answers 1 on success, 0
// otherwise. The result is emptied only for a new pair; for the pair already held the answer is
// added to it, so pass an empty list.
unsigned char KyrOrxCellTrackerImp::GetIncidentCellList(KyrCell* cell, KyrBody* body,
                                                        Cells& result, unsigned char useTables) {
  if (!cell || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const short dimension = DimensionOf(cell);
  auto compute = [&](unsigned char tables) {
    return specialOptionForHSManager_ ? ComputeAdjacentCellListForHS(cell, body, tables)
                                      : ComputeAdjacentCellList(cell, body);
  };
  if (cell != adjacencyCell_ || body != adjacencyBody_) {
    result.RemoveAll();
    adjacentCells_.RemoveAll();
    adjacentEdges_.RemoveAll();
    adjacencyCell_ = nullptr;
    if (compute(useTables) != 0) return 0;
    if (dimension != 0 && dimension != 1) return 0;
  } else {
    if (dimension != 0 && dimension != 1) return 0;
    if ((dimension == 1 && adjacentCells_.Size() == 0) ||
        (dimension == 0 && adjacentEdges_.Size() == 0)) {
      // ResetAdjacency accepts the held pair if either list is filled, for instance a vertex with
      // faces but no edges. Forgetting the cell forces a full computation.
      adjacencyCell_ = nullptr;
      if (compute(1) != 0) return 0;
    }
  }
  result.Append(dimension == 1 ? adjacentCells_ : adjacentEdges_);
  return 1;
}

int KyrOrxCellTrackerImp::GetAdjacentEdgeList(KyrCell* cell, KyrBody* body, Cells& result) {
  if (!cell || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  result.RemoveAll();
  if (DimensionOf(cell) != 0) return 0;
  // Works outside the adjacency members, which stay as they are, and keeps an edge that the
  // iterator gives twice, unlike adjacentEdges_.
  return AppendBoundedCells(cell, body, result, false);
}

void KyrOrxCellTrackerImp::GetListOfBorderedCells(KyrCell* cell, Cells*& list) {
  // The caller is expected to pass a null pointer; one that is already set is reported and then
  // replaced.
  if (!cell || list) KyrOrxnull(__FILE__, __LINE__);
  if (!cell) return;
  auto& slot = borderedCellsOfCells_[cell];
  if (!slot) {
    slot = std::make_unique<Cells>();
    // One dimension below the cell: the edges of a face (2 - 1 = 1), the vertices of an edge (1 -
    // 1 = 0).
    if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell))
      vq->GetAllCells(*slot, static_cast<short>(vq->GetDimension() - 1));
  }
  // The list is lent: the cache owns it, and the caller must not delete it.
  list = slot.get();
}

void KyrOrxCellTrackerImp::GetListOfVerticesOfCell(KyrCell* cell, Cells*& list) {
  if (!cell || list) KyrOrxnull(__FILE__, __LINE__);
  if (!cell) return;
  auto& slot = verticesOfCells_[cell];
  if (!slot) {
    slot = std::make_unique<Cells>();
    // Always dimension 0, so a face gives its vertices here and its edges in
    // GetListOfBorderedCells; hence the two separate caches.
    if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell)) vq->GetAllCells(*slot, 0);
  }
  list = slot.get();
}

void KyrOrxCellTrackerImp::StockListOfBorderedCells(KyrCell* cell, KyrCellHashTable* cells) {
  if (!cell || !cells) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The first list stored for a cell stays. The cells are copied from the table, which remains the
  // caller's.
  auto& slot = borderedCellsOfCells_[cell];
  if (slot) return;
  slot = std::make_unique<Cells>();
  HashTableToList(cells, *slot);
}

// Takes ownership of `cells` on every path, so the caller must not use or delete the pointer
// afterwards.
void KyrOrxCellTrackerImp::StockListOfBorderedCells(KyrCell* cell, Cells* cells) {
  if (!cell || !cells) {
    KyrOrxnull(__FILE__, __LINE__);
    delete cells;
    return;
  }
  auto& slot = borderedCellsOfCells_[cell];
  if (slot) {
    delete cells;  // taken over: a list that is not kept is not left to the caller
    return;
  }
  slot.reset(cells);
}

void KyrOrxCellTrackerImp::StockListOfVerticesOfCell(KyrCell* cell, Cells* cells) {
  if (!cell || !cells) {
    KyrOrxnull(__FILE__, __LINE__);
    delete cells;
    return;
  }
  auto& slot = verticesOfCells_[cell];
  // A second list for the same cell is reported here, whereas the bordered cells drop it quietly;
  // in both cases the first one stays and the new one is deleted.
  if (slot) {
    KyrOrxnull(__FILE__, __LINE__);
    delete cells;
    return;
  }
  slot.reset(cells);
}

void KyrOrxCellTrackerImp::ArchiveCellAsItsBorderedCellsComputed(KyrCell* cell) {
  if (!cell || !cellsWithBorderedCellsComputed_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // JournalImages looks in this table and leaves out its end-vertex step for an edge found there.
  cellsWithBorderedCellsComputed_->Insert(cell);
}

KyrOrxHashTableWithAssoc* KyrOrxCellTrackerImp::GetHashTabOfEdgesWithItsIncidentFaces(
    KyrBody* body) {
  // A body without a table answers null without a report, so callers must test the pointer. The
  // table itself stays owned by the tracker.
  const int index = OutputIndex(body);
  if (!hasEdgeTables_ || index < 0 || index >= static_cast<int>(edgesWithIncidentFaces_.size()))
    return nullptr;
  return edgesWithIncidentFaces_[static_cast<std::size_t>(index)].get();
}

void KyrOrxCellTrackerImp::GetVertexOfCell(KyrCell* cell, Cells& vertices) {
  vertices.RemoveAll();
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // Only edges and faces have their vertices listed; a vertex or any other cell leaves the list
  // empty.
  if (vq && (vq->GetDimension() == 1 || vq->GetDimension() == 2)) vq->GetAllCells(vertices, 0);
}

void KyrOrxCellTrackerImp::HashTableToList(const KyrCellHashTable* table, Cells& cells) {
  if (!table) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Tables are read from 0 while Cells count from 1. The cells are added after those already in
  // the list, without a test for repeats.
  for (int i = 0; i < table->Size(); ++i) cells.Append(table->Get(i));
}

void KyrOrxCellTrackerImp::InsertHashTable(KyrCellHashTable* destination,
                                           const KyrCellHashTable* source) {
  if (!destination || !source) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < source->Size(); ++i) destination->Insert(source->Get(i));
}

KyrOrxCellTrackerImp::SavedAdjacency KyrOrxCellTrackerImp::SaveAdjacency() const {
  // The lists are copied by value together with the cell and body they belong to, so a query in
  // between may overwrite the members freely.
  return SavedAdjacency{adjacencyCell_, adjacencyBody_, adjacentCells_, adjacentEdges_};
}

void KyrOrxCellTrackerImp::RestoreAdjacency(const SavedAdjacency& saved) {
  // All four are put back together: ResetAdjacency would otherwise accept lists that belong to
  // another cell.
  adjacencyCell_ = saved.cell;
  adjacencyBody_ = saved.body;
  adjacentCells_ = saved.cells;
  adjacentEdges_ = saved.edges;
}
