/*
 * Keeps a table of result bodies and journals in parallel arrays and records, entry by entry,
 * whether a caller has read them. AddResults appends, SetResults rebuilds the table and
 * ReplaceResult swaps one entry; the readers by number or by current index hand entries out and
 * mark them. Those marks decide what ReleaseResults and DestroyMultiResultTables dispose of. A
 * walk calls BeginningResult, then NextResult until it answers false; several members borrow the
 * same current index for their own loops and put it back afterwards. Outside multi-result mode the
 * readers of the current result defer to the base extension or raise an error.
 */
#include "KyrExtTopMultiResult.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxTrackerSwitches.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTopJournalUtilities.h"

#include <cstdlib>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqTopology.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";

// Completes and freezes a result body as the operator's GetResult does: at the level of
// "BodyCompleted" of the operator's configuration, under its identifier, with the reordering of
// shells the completion switch asks for. Without operator the body is completed on its own.
void CompleteForOperator(KyrBody* body, KyrOrxOperator* op) {
  if (!op) {
    body->Freeze();
    return;
  }
  // A body whose implementation gives no topology is only reported: it is neither completed nor
  // frozen, and AddResults still stores it.
  if (KyrVqTopology* topology = KyrOrxTopologyImpl::GetImplementVqTopology(body))
    topology->CompletedFreeze(op);
  else
    KyrOrxnull("KyrExtTopMultiResult", __LINE__);
}
}  // namespace

KyrExtTopMultiResult::KyrExtTopMultiResult(KyrTopOperator* op) : KyrExtTopOperator(op) {}

KyrExtTopMultiResult::~KyrExtTopMultiResult() { DestroyMultiResultTables(); }

// A body that nobody took is the table's to dispose of: it leaves its factory, which held it.
void KyrExtTopMultiResult::RemoveFromFactory(KyrBody* body) {
  // A null body, a body without implementation and one that sits in no container are all left
  // alone, so callers pass table entries without testing them.
  if (!body) return;
  KyrOrxObject* impl = body->GetImpl();
  if (!impl) return;
  if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
}

void KyrExtTopMultiResult::Reserve(int needed, bool withTrackerJournals) {
  // Growth doubles the need, not the old capacity: with 3 results in a table of 4, adding 2 needs
  // 5 and gives 10. The resize keeps earlier entries in place and fills the new ones with null and
  // not taken.
  if (needed > capacity_) {
    capacity_ = 2 * needed;
    bodies_.resize(capacity_, nullptr);
    bodyTaken_.resize(capacity_, kNotTaken);
    journals_.resize(capacity_, nullptr);
    journalTaken_.resize(capacity_, kNotTaken);
    if (hasTrackerJournals_) trackerJournals_.resize(capacity_, nullptr);
  }
  // Comes after the growth so that the new array gets the final capacity. Results added before the
  // first tracker journals get null entries here, which GetNumReportForCellTracker answers with
  // the ordinary journal.
  if (withTrackerJournals && !hasTrackerJournals_) {
    hasTrackerJournals_ = true;
    trackerJournals_.assign(capacity_, nullptr);
  }
}

void KyrExtTopMultiResult::AddResults(KyrBody* const* bodies, KyrOrxJournalList* const* journals,
                                      int count, KyrOrxJournalList* const* trackerJournals) {
  if (count <= 0 || !bodies) return;
  Reserve(count_ + count, trackerJournals != nullptr);
  KyrOrxOperator* op = GetOperator();
  // Without operator there is no freeze mode to respect, so the bodies are always frozen; with
  // one, any mode other than On stores them as they are.
  const bool freeze = !op || GetFreezeMode() == KyrBodyFreezeMode_On;
  for (int i = 0; i < count; ++i) {
    const int at = count_ + i;
    if (freeze && bodies[i]) CompleteForOperator(bodies[i], op);
    bodies_[at] = bodies[i];
    bodyTaken_[at] = kNotTaken;
    journals_[at] = journals ? journals[i] : nullptr;
    journalTaken_[at] = kNotTaken;
    if (trackerJournals && hasTrackerJournals_) trackerJournals_[at] = trackerJournals[i];
  }
  // Raised only after the loop: until then the new entries are out of reach of the readers and of
  // the release members, which stop at the count.
  count_ += count;
}

void KyrExtTopMultiResult::SetResults(const KyrListPtrKyrBody& bodies,
                                      const KyrListPtrKyrOrxJournal& journals) {
  // The former journals are deleted here, so the incoming lists must not hold a journal that this
  // table still owns. Unlike AddResults, this member stores the bodies without completing or
  // freezing them.
  DestroyMultiResultTables();
  const int count = bodies.Size();
  // Different lengths are reported but do not stop the filling: with 3 bodies and 2 journals the
  // third result gets a null journal, and journals beyond the last body are ignored.
  if (journals.Size() != count) KyrOrxnull("KyrExtTopMultiResult", __LINE__);
  capacity_ = count;
  bodies_.assign(count, nullptr);
  bodyTaken_.assign(count, kNotTaken);
  journals_.assign(count, nullptr);
  journalTaken_.assign(count, kNotTaken);
  for (int i = 1; i <= count; ++i) {
    // The lists count from 1 and the arrays from 0, so list element 1 becomes entry 0.
    bodies_[i - 1] = bodies[i];
    KyrOrxJournal* journal = i <= journals.Size() ? journals[i] : nullptr;
    journals_[i - 1] = journal ? journal->CastToReportList() : nullptr;
  }
  count_ = count;
}

void KyrExtTopMultiResult::SetMonoResult(KyrBody* body, KyrOrxJournalList* journal) {
  // Goes through SetResults, so whatever the table held before is destroyed first.
  KyrListPtrKyrBody bodies;
  bodies.Append(body);
  KyrListPtrKyrOrxJournal journals;
  journals.Append(journal);
  SetResults(bodies, journals);
}

void KyrExtTopMultiResult::ReplaceResult(int number, KyrBody* body, KyrOrxJournalList* journal) {
  if (!IsValidNumber(number)) return;
  const int at = number - 1;
  // A body or journal that a caller read may still be in the caller's hands: the body still
  // leaves its factory, but the table keeps a reference on it, and the journal, until the table
  // is destroyed, so that the caller's pointers stay valid as long as those of a lent journal.
  if (bodies_[at] != body) {
    // The reference is added before RemoveFromFactory, so that the body outlives its removal;
    // DestroyMultiResultTables gives it back. A body with any other mark gets no such reference.
    KyrOrxObject* old = bodies_[at] ? bodies_[at]->GetImpl() : nullptr;
    if (old && bodyTaken_[at] == kTakenByCaller) {
      old->AddRef();
      replacedBodies_.push_back(old);
    }
    if (bodies_[at]) RemoveFromFactory(bodies_[at]);
    bodies_[at] = body;
    bodyTaken_[at] = body ? kStoredByReplacement : kNotTaken;
  }
  // Storing the same journal again must change nothing: without this test the journal would be
  // deleted and then stored. The body and the journal are compared separately, so one can be
  // replaced while the other keeps its mark.
  if (journals_[at] != journal) {
    if (journals_[at] && journalTaken_[at] == kTakenByCaller)
      replacedJournals_.push_back(journals_[at]);
    else
      delete journals_[at];
    journals_[at] = journal;
    journalTaken_[at] = journal ? kStoredByReplacement : kNotTaken;
  }
}

void KyrExtTopMultiResult::ReleaseResults() { ReleaseResultsFrom(1); }

void KyrExtTopMultiResult::ReleaseResultsFrom(int number) {
  if (number < 1) number = 1;
  // With 5 results, number 3 empties entries 2 to 4 and leaves a count of 2, while number 6 does
  // nothing. On an empty table even number 1 is past the count.
  if (number > count_) return;
  // A replacement that no caller read has nobody else to dispose of it: it goes as a result
  // not taken does.
  for (int at = number - 1; at < count_; ++at) {
    if (bodyTaken_[at] != kTakenByCaller) RemoveFromFactory(bodies_[at]);
    bodies_[at] = nullptr;
    // A journal that a caller read is neither deleted nor kept: once its entry is null,
    // DestroyMultiResultTables no longer reaches it, and it stays with its reader.
    if (journalTaken_[at] != kTakenByCaller) delete journals_[at];
    journals_[at] = nullptr;
  }
  count_ = number - 1;
}

// The table owns every journal it holds until it is destroyed: reading a journal (by number, as
// the cell tracker and the attribute propagation do, or with the current body) lends it and only
// spares it from ReleaseResults. So every journal goes here, taken or not; a body leaves its
// factory only when nobody took it.
void KyrExtTopMultiResult::DestroyMultiResultTables() {
  for (int at = 0; at < count_; ++at) {
    if (bodyTaken_[at] == kNotTaken) RemoveFromFactory(bodies_[at]);
    delete journals_[at];
  }
  if (hasTrackerJournals_) {
    // Runs over the whole array, not just up to the count, because ReleaseResultsFrom lowers the
    // count and leaves the tracker journals in place.
    for (KyrOrxJournalList* journal : trackerJournals_) delete journal;
  }
  for (KyrOrxJournalList* journal : replacedJournals_) delete journal;
  replacedJournals_.clear();
  // Gives back the reference that ReplaceResult took on each body it set aside.
  for (KyrOrxObject* body : replacedBodies_) body->Release();
  replacedBodies_.clear();
  // Everything is emptied and reset, so the table can be filled again, as SetResults does, and a
  // second call, such as the one from the destructor, finds nothing left to delete.
  bodies_.clear();
  bodyTaken_.clear();
  journals_.clear();
  journalTaken_.clear();
  trackerJournals_.clear();
  hasTrackerJournals_ = false;
  count_ = 0;
  capacity_ = 0;
}

void KyrExtTopMultiResult::ProtectResultAndReport(KyrBody* body, KyrOrxJournalList* journal) {
  for (int at = 0; at < count_; ++at) {
    // The body and the journal are matched independently and the loop does not stop at the first
    // match, so a body held by two entries is marked in both.
    if (bodies_[at] == body) bodyTaken_[at] = kTakenByCaller;
    if (journals_[at] == journal) journalTaken_[at] = kTakenByCaller;
  }
}

void KyrExtTopMultiResult::MarkBodyTaken(KyrBody* body) {
  // GetResult passes on whatever the base answers, so null is expected here, and a body that the
  // table does not hold marks nothing.
  if (!body) return;
  for (int at = 0; at < count_; ++at) {
    if (bodies_[at] == body) bodyTaken_[at] = kTakenByCaller;
  }
}

void KyrExtTopMultiResult::BeginningResult() {
  if (multiMode_) current_ = -1;
}

bool KyrExtTopMultiResult::NextResult() {
  if (!multiMode_) return false;
  // Steps first and tests afterwards: with 2 results the index goes from -1 to 0 and 1, both true,
  // then to 2, false. Without BeginningResult the first step goes from -2 to -1 and answers false.
  ++current_;
  return IsValidCurrentResult();
}

bool KyrExtTopMultiResult::IsValidCurrentResult() const {
  return current_ >= 0 && current_ < count_;
}

KyrBody* KyrExtTopMultiResult::GetNumBody(int number) {
  if (!IsValidNumber(number)) return nullptr;
  bodyTaken_[number - 1] = kTakenByCaller;
  return bodies_[number - 1];
}

KyrOrxJournalList* KyrExtTopMultiResult::GetNumReport(int number) {
  if (!IsValidNumber(number)) return nullptr;
  // The mark only lends the journal: ReleaseResults then spares it, but DestroyMultiResultTables
  // still deletes it, so the pointer must not be used after that.
  journalTaken_[number - 1] = kTakenByCaller;
  return journals_[number - 1];
}

KyrOrxJournalList* KyrExtTopMultiResult::GetNumReportForCellTracker(int number) {
  KyrTopOperator* op = GetOperator() ? GetOperator()->IsTopological() : nullptr;
  if (hasTrackerJournals_ && op && op->IsCellTrackerEnable() && IsValidNumber(number) &&
      trackerJournals_[number - 1]) {
    // A tracker journal is handed out without any mark; only the fallback below marks the ordinary
    // journal as taken.
    return trackerJournals_[number - 1];
  }
  return GetNumReport(number);
}

bool KyrExtTopMultiResult::IsBodyTaken(int number) const {
  // An entry stored by ReplaceResult also answers true, even before a caller has read it.
  return IsValidNumber(number) && bodyTaken_[number - 1] != kNotTaken;
}

bool KyrExtTopMultiResult::IsJournalTaken(int number) const {
  return IsValidNumber(number) && journalTaken_[number - 1] != kNotTaken;
}

KyrOrxJournalList* KyrExtTopMultiResult::GetTrackerJournal(int number) const {
  if (!hasTrackerJournals_ || !IsValidNumber(number)) return nullptr;
  return trackerJournals_[number - 1];
}

KyrBody* KyrExtTopMultiResult::GetResult() {
  if (!multiMode_ || !IsValidCurrentResult()) {
    // An invalid index in multi-result mode gives null unless mono result is the default; only
    // then, or outside multi-result mode, is the base asked.
    if (multiMode_ && !monoAsDefault_) return nullptr;
    KyrBody* body = KyrExtTopOperator::GetResult();
    MarkBodyTaken(body);
    return body;
  }
  bodyTaken_[current_] = kTakenByCaller;
  return bodies_[current_];
}

KyrBody* KyrExtTopMultiResult::GetResult(KyrOrxJournalList* journal) {
  if (!multiMode_ || (!IsValidCurrentResult() && monoAsDefault_)) {
    KYR_THROW(KyrTopOpInError("TopOpInNull", kCatalog));
  }
  if (!IsValidCurrentResult()) return nullptr;
  bodyTaken_[current_] = kTakenByCaller;
  // The caller's list receives a duplicate, so the table keeps its own journal, which is not
  // marked as taken.
  if (journal && journals_[current_]) journal->InsertJournal(journals_[current_]->Duplicate());
  return bodies_[current_];
}

KyrBody* KyrExtTopMultiResult::GetResult_Compatibility(KyrOrxJournalList* journal) {
  // With a single result the walk may be skipped: index -2 or -1 becomes 0 and stays there. With
  // two results a negative index is kept, and the answer is null.
  if (current_ < 0 && count_ == 1) current_ = 0;
  if (!IsValidCurrentResult()) return nullptr;
  return GetResult(journal);
}

void KyrExtTopMultiResult::GetResultAndJournal(KyrBody*& body, KyrOrxJournalList*& journal) {
  if (!multiMode_) {
    KyrExtTopOperator::GetResultAndJournal(body, journal);
    return;
  }
  body = nullptr;
  journal = nullptr;
  if (!IsValidCurrentResult()) return;
  bodyTaken_[current_] = kTakenByCaller;
  journalTaken_[current_] = kTakenByCaller;
  body = bodies_[current_];
  journal = journals_[current_];
}

void KyrExtTopMultiResult::GetAllResults(KyrBody**& bodies, KyrOrxJournalList**& journals,
                                         int& count) {
  if (!multiMode_) {
    KyrExtTopOperator::GetAllResults(bodies, journals, count);
    return;
  }
  bodies = nullptr;
  journals = nullptr;
  count = count_;
  // Returns before any allocation, so an empty table gives two null arrays, which the caller may
  // still pass to free().
  if (count_ == 0) return;
  bodies = static_cast<KyrBody**>(std::malloc(sizeof(KyrBody*) * count_));
  journals = static_cast<KyrOrxJournalList**>(std::malloc(sizeof(KyrOrxJournalList*) * count_));
  for (int at = 0; at < count_; ++at) {
    bodies[at] = bodies_[at];
    journals[at] = journals_[at];
  }
}

bool KyrExtTopMultiResult::IsJournalComplet() const {
  if (!multiMode_) return KyrExtTopOperator::IsJournalComplet();
  return hasTrackerJournals_;
}

void KyrExtTopMultiResult::RequireDefinitionOfInputAndOutputObjects() {
  const int saved = current_;
  int results = 0;
  current_ = -1;
  while (++current_ < count_) ++results;
  if (results > 0) {
    KyrTopCheckJournalData* record = GetTopCheckJournalData(true);
    if (record && multiMode_) {
      KyrListPtrKyrBody outputs;
      // GetResult reads the current index, so the member itself serves as loop counter; its former
      // value is put back at the end, and a caller's own walk goes on undisturbed.
      for (current_ = 0; current_ < count_; ++current_) outputs.Append(GetResult());
      SetMultipleOutputBodies(outputs);
    }
  }
  current_ = saved;
}

KyrOrxCellTrackerImp* KyrExtTopMultiResult::CreateCellTracker() {
  if (!multiMode_) return KyrExtTopOperator::CreateCellTracker();
  KyrTopOperator* op = GetOperator() ? GetOperator()->IsTopological() : nullptr;
  if (!op || !op->IsCellTrackerEnable() || !GetTopData().GetSoftwareConfiguration()) {
    return nullptr;
  }
  if (count_ == 0) return nullptr;
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const KyrOrxJournalMode mode =
      hasTrackerJournals_ ? KyrOrxJournalMode_Complete : KyrOrxJournalMode_Reported;
  const char* id = op->GetOperatorId();
  const KyrString name(id ? id : "");
  KyrOrxCellTrackerImp* tracker = nullptr;
  const int saved = current_;
  for (current_ = 0; current_ < count_; ++current_) {
    KyrOrxJournalList* journal = GetNumReportForCellTracker(current_ + 1);
    KyrBody* body = op->GetResult();
    // A result that lacks its journal or its body is skipped, and the others are still tracked.
    if (!journal || !body) continue;
    KyrOrxJournalList* cells = nullptr;
    // The converted journal is used only when the computation answers 0 and really produced one;
    // otherwise the result's own journal is registered.
    if (!KyrOrxTrackerSwitches::PropagationSettingOn() &&
        KyrTopJournalUtilities::ComputeCellJournalFromCellManifoldJournal(configuration, journal,
                                                                          cells) == 0 &&
        cells)
      journal = cells;
    // Created at the first usable result, so when every result was skipped the answer is null and
    // not an empty tracker.
    if (!tracker) tracker = new KyrOrxCellTrackerImp(configuration, mode, id ? &name : nullptr);
    tracker->AddOutputBody(body, journal);
    // Only the converted journal is given to the tracker; the result's own journal stays with the
    // table.
    if (cells) tracker->TakeJournal(cells);
  }
  current_ = saved;
  return tracker;
}

// GenerateCellTrackingData: KyrExtTopOperator_CellTracking.cpp.

KyrExtTopMultiResult* KyrExtTopMultiResult::GetMultiResultExtension() {
  return multiMode_ ? this : nullptr;
}

void KyrExtTopMultiResult::CopyTopMultiExtDataPostRunFrom(KyrExtTopMultiResult* source) {
  if (!source) {
    KyrOrxnull("KyrExtTopMultiResult", __LINE__);
    return;
  }
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  source->GetAllResults(bodies, journals, count);
  AddResults(bodies, journals, count);
  // The results now belong to this table: the source keeps its bodies as taken and forgets the
  // journals, so that it disposes of neither a second time.
  if (source->multiMode_) {
    for (int at = 0; at < source->count_; ++at) {
      // This mark, unlike that of a replacement, also holds in ReleaseResults, so neither way of
      // emptying the source removes the bodies from their factory.
      source->bodyTaken_[at] = kTakenByCaller;
      source->journals_[at] = nullptr;
    }
  }
  std::free(bodies);
  std::free(journals);
}

void KyrExtTopMultiResult::CopyTopMultiExtDataPreRunFrom(KyrExtTopMultiResult*) {}
