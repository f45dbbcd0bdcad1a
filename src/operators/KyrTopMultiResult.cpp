/*
 * Presents a topological operator's results as a numbered table that callers step through, while
 * the table itself stays in the extension. Most methods look the extension up and forward to it,
 * falling back to a neutral answer when it is missing. Reading a result chooses between the table
 * and the base operator's single result. An operator can also hand its work to a delegate:
 * settings are pushed before the delegate runs, and its results are pulled into this table
 * afterwards.
 */
#include "KyrTopMultiResult.h"

#include <cstdlib>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperator.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr const char* kSource = "KyrTopMultiResult";
}  // namespace

// The mode is set once the base is built, through the extension it holds, so `multiResult`
// overrides whatever mode a supplied extension already had.
KyrTopMultiResult::KyrTopMultiResult(bool multiResult, KyrGeoFactory* factory,
                                     KyrOrxJournalList* journal, KyrBodyFreezeMode mode,
                                     KyrExtTopMultiResult* extension, const char* identifier)
    : KyrTopOperator(factory, journal, mode,
                     extension ? extension : new KyrExtTopMultiResult(nullptr), identifier) {
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) ext->SetInMultiResultMode(multiResult);
}

KyrTopMultiResult::KyrTopMultiResult(bool multiResult, KyrGeoFactory* factory,
                                     const KyrTopData* data, KyrBodyFreezeMode mode,
                                     KyrExtTopMultiResult* extension, const char* identifier)
    : KyrTopOperator(factory, data, mode, extension ? extension : new KyrExtTopMultiResult(nullptr),
                     identifier) {
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) ext->SetInMultiResultMode(multiResult);
}

KyrTopMultiResult::~KyrTopMultiResult() = default;

const KyrOrxVirtualMetaClass* KyrTopMultiResult::StaticMetaClass() {
  // Built once, on the first call, and never deleted, so the pointer stays valid until the process
  // ends.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopMultiResult", KyrTopOperator::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopMultiResult::KyrTopMultiResult_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopMultiResult::GetMetaClass() const { return StaticMetaClass(); }

KyrExtGeoOperator* KyrTopMultiResult::CreateExtensible() { return new KyrExtTopMultiResult(this); }

KyrExtTopMultiResult* KyrTopMultiResult::GetMultiExtension() const {
  // The cast gives null both for a missing extension and for one of another type, so callers treat
  // the two cases alike.
  return dynamic_cast<KyrExtTopMultiResult*>(GetExtensible());
}

void KyrTopMultiResult::AddResults(KyrBody* const* bodies, KyrOrxJournalList* const* journals,
                                   int count, KyrOrxJournalList* const* trackerJournals) {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  if (!ext) {
    // Unlike the plain forwarders, a missing extension is reported here, because the results would
    // otherwise vanish unnoticed; none of them is stored.
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  ext->AddResults(bodies, journals, count, trackerJournals);
}

void KyrTopMultiResult::BeginningResult() {
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) ext->BeginningResult();
}

bool KyrTopMultiResult::NextResult() {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  return ext ? ext->NextResult() : false;
}

int KyrTopMultiResult::GetNumberOfResults() const {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  return ext ? ext->GetNbResults() : 0;
}

bool KyrTopMultiResult::IsInMultiResultMode() const {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  return ext ? ext->IsInMultiResultMode() : false;
}

void KyrTopMultiResult::SetInMultiResultMode(bool on) {
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) ext->SetInMultiResultMode(on);
}

int KyrTopMultiResult::GetNumCur() const {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  return ext ? ext->GetNumCur() : -2;
}

KyrBody* KyrTopMultiResult::GetNumBody(int number) {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  return ext ? ext->GetNumBody(number) : nullptr;
}

KyrOrxJournalList* KyrTopMultiResult::GetNumReport(int number) {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  return ext ? ext->GetNumReport(number) : nullptr;
}

KyrOrxJournalList* KyrTopMultiResult::GetNumReportForCellTracker(int number) {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  return ext ? ext->GetNumReportForCellTracker(number) : nullptr;
}

void KyrTopMultiResult::ReleaseResults() {
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) ext->ReleaseResults();
}

void KyrTopMultiResult::ReleaseResultsFrom(int number) {
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) ext->ReleaseResultsFrom(number);
}

void KyrTopMultiResult::ReplaceResult(int number, KyrBody* body, KyrOrxJournalList* journal) {
  if (KyrExtTopMultiResult* ext = GetMultiExtension()) ext->ReplaceResult(number, body, journal);
}

KyrTopMultiResult* KyrTopMultiResult::IsMultiResult() {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  // Having the right class is not enough: the extension must also report the behaviour, so an
  // operator of this class can still answer null and be refused as a copy source.
  return ext && ext->HasMultiResultBehavior() ? this : nullptr;
}

KyrBody* KyrTopMultiResult::GetResult() {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  if (!ext) return KyrTopOperator::GetResult();
  // The table answers when the current index is valid, or when no single result is allowed as
  // default. For example, in multi-result mode before the first NextResult, with mono result as
  // default, the index is not valid and the base operator answers instead.
  if (ext->IsInMultiResultMode() &&
      (ext->IsValidCurrentResult() || !ext->IsTopOpMonoResultAsDefault())) {
    return ext->GetResult();
  }
  KyrBody* body = KyrTopOperator::GetResult();
  // The base read bypasses the table, so the extension is told about the body here; otherwise the
  // table would still count it as not taken.
  ext->ProtectResultAndReport(body, nullptr);
  return body;
}

KyrBody* KyrTopMultiResult::GetResult(KyrOrxJournalList*& journal) {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  if (!ext) return KyrTopOperator::GetResult(journal);
  if (ext->IsInMultiResultMode() &&
      (ext->IsValidCurrentResult() || !ext->IsTopOpMonoResultAsDefault())) {
    return ext->GetResult(journal);
  }
  KyrBody* body = KyrTopOperator::GetResult(journal);
  // Only the body is passed on; the journal obtained from the base operator is not given to the
  // extension.
  ext->ProtectResultAndReport(body, nullptr);
  return body;
}

KyrOrxCellTrackerImp* KyrTopMultiResult::CreateCellTracker() {
  return KyrTopOperator::CreateCellTracker();
}

// A source must pass three tests: it is a topological operator, the cast succeeds, and
// IsMultiResult answers non-null. A null source fails the first and raises the same error.
KyrTopMultiResult* KyrTopMultiResult::CheckMultiResultSource(KyrOrxOperator* source) const {
  KyrTopMultiResult* multi = nullptr;
  if (source && source->IsAKyrTopOperator()) {
    if (KyrTopOperator* top = dynamic_cast<KyrTopOperator*>(source)) multi = top->IsMultiResult();
  }
  if (!multi) {
    KyrTopOpInError error(52, "TopOpIntInvalidType", kCatalog);
    KyrThrow(error, kSource, __LINE__);
  }
  // Never null here, which the post-run copy relies on when it uses the pointer without a test.
  return multi;
}

void KyrTopMultiResult::CopyTopMultiResultDataPreRunFrom(KyrOrxOperator* source) {
  // Called only for its check; the returned pointer is not needed.
  CheckMultiResultSource(source);
}

void KyrTopMultiResult::CopyTopMultiResultDataPostRunFrom(KyrOrxOperator* source) {
  KyrTopMultiResult* multi = CheckMultiResultSource(source);
  KyrExtTopMultiResult* mine = GetMultiExtension();
  KyrExtTopMultiResult* theirs = multi->GetMultiExtension();
  if (mine && theirs) mine->CopyTopMultiExtDataPostRunFrom(theirs);
}

// The delegate runs in this operator's place: it gets the same freeze mode, cell tracking,
// complete journal and warning mode, and the extension's pre-run data.
int KyrTopMultiResult::TransferGenericSettingsToDelegateBeforeRun(KyrTopOperator* delegate) {
  if (!delegate) {
    KyrOrxnull(kSource, __LINE__);
    return 0;
  }
  // These two settings reach the delegate even if an extension turns out to be missing below. The
  // answer is 0 in that case too, so it does not tell a partial transfer from a full one.
  delegate->SetFreezeMode(GetFreezeMode());
  delegate->EnableCellTracker(IsCellTrackerEnable());
  KyrExtTopOperator* mine = GetTopExtensible(false);
  KyrExtTopOperator* theirs = delegate->GetTopExtensible(true);
  if (!mine || !theirs) return 0;
  // Each extension deletes its complete journal: the delegate gets a copy of its own.
  if (IsCellTrackerEnable()) {
    if (KyrOrxJournalList* complete = mine->GetJournalForCellTracker()) {
      theirs->SetJournalComplet(complete->Duplicate());
    }
  }
  // The flags are edited in a local copy and written back once after the switch, so mode bits
  // unrelated to warnings keep the delegate's own values.
  unsigned flags = theirs->GetModeFlags();
  switch (GetWarningMode()) {
    case kKyrOrxWarningOn:
      flags =
          (flags & ~KyrExtGeoOperator::kFlagWarningAdvanced) | KyrExtGeoOperator::kFlagWarningOn;
      break;
    case kKyrOrxWarningOff:
      flags &= ~(KyrExtGeoOperator::kFlagWarningOn | KyrExtGeoOperator::kFlagWarningAdvanced);
      break;
    case kKyrOrxWarningAdvanced:
      // The kind bit is cleared first and set again only if this operator has it, so a value left
      // on the delegate cannot survive.
      flags &= ~(KyrExtGeoOperator::kFlagWarningOn | KyrExtGeoOperator::kFlagWarningAdvancedKind);
      flags |= KyrExtGeoOperator::kFlagWarningAdvanced;
      if (mine->HasModeFlag(KyrExtGeoOperator::kFlagWarningAdvancedKind)) {
        flags |= KyrExtGeoOperator::kFlagWarningAdvancedKind;
      }
      break;
    default:
      // An unknown mode is reported, but the transfer goes on with the delegate's warning bits
      // unchanged.
      KyrOrxnull(kSource, __LINE__);
      break;
  }
  theirs->SetModeFlags(flags);
  // The delegate's run is this run's whole work: it reports over the whole of this run's bar.
  if (KyrOrxProgressBar* bar = mine->GetProgressBar())
    theirs->SetParentProgressBar(bar, 0.0, 100.0);
  theirs->CopyTopExtDataPreRunFrom(mine);
  return 0;
}

// Takes the delegate's post-run data first, then its results by one of two routes: a multi-result
// delegate has its whole table copied, any other gives a single body with `journal`.
int KyrTopMultiResult::TransferResultDataFromDelegateAfterRun(KyrTopOperator* delegate,
                                                              KyrOrxJournalList*& journal) {
  KyrExtTopMultiResult* mine = GetMultiExtension();
  KyrExtTopOperator* theirs = delegate ? delegate->GetTopExtensible(false) : nullptr;
  // A null delegate also ends here, since it leaves `theirs` null; past this line `delegate` can
  // be used without a test.
  if (!mine || !theirs) return 1;
  mine->CopyTopExtDataPostRunFrom(theirs);
  KyrExtTopMultiResult* theirMulti = theirs->GetMultiResultExtension();
  if (delegate->IsMultiResult() && theirMulti && theirMulti->HasMultiResultBehavior()) {
    mine->CopyTopMultiExtDataPostRunFrom(theirMulti);
    // On this route `journal` is neither stored nor cleared, so it stays with the caller.
    return 0;
  }
  KyrBody* body = delegate->GetResult();
  // A run without a body is not treated as a failure: the answer is 0 and `journal` is left as it
  // was.
  if (!body) return 0;
  KyrOrxJournalList* copy = nullptr;
  if (delegate->IsCellTrackerEnable()) {
    KyrOrxJournalList* tracker = theirs->GetJournalForCellTracker();
    // When the tracker is `journal` itself no copy is made. Otherwise it is duplicated, because
    // the delegate's extension keeps and deletes its own.
    if (tracker && tracker != journal) {
      copy = new KyrOrxJournalList(GetSoftwareConfiguration());
      copy->InsertJournal(tracker->Duplicate());
    }
  }
  if (!mine->IsInMultiResultMode()) {
    mine->SetMonoResult(body, journal);
    if (copy) mine->SetJournalComplet(copy);  // the extension owns the complete journal
  } else {
    // The arrays run in parallel, so this single entry belongs to the single body. Without a copy,
    // null is passed in place of an array holding a null.
    KyrOrxJournalList* trackers[1] = {copy};
    mine->AddResults(&body, &journal, 1, copy ? trackers : nullptr);
  }
  // The journal now belongs to the extension; clearing the caller's pointer prevents a second
  // delete.
  journal = nullptr;
  return 0;
}
