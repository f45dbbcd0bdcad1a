// The journal checker as an operator: engines, throw mode and report wrappers.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopData.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopOpInError.h"
#include "KyrTopQelCompliantJournalChecker.h"
#include "live/KyrLiveBody.h"

int KyrTopCheckJournal::_ID = 0;
unsigned char KyrTopCheckJournal::_ThrowOnError = 0;

void KyrTopCheckJournal::DumpTracesDebug(const char* text) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n"
      << "KyrTopCheckJournal number " << _ID;
  if (text) out << " : " << text;
  out << "\n\n";
}

// No operator is known here, so a null result leaves InitOperatorAndResult with nothing to set. No
// report is set up either: the Qel checker gets whatever the check data holds. The result is
// declared first because that checker is given the output body.
KyrTopCheckJournal::KyrTopCheckJournal(KyrOrxJournalList* journal, KyrBody* result)
    : KyrTopOperator(nullptr, journal, KyrBodyFreezeMode_Off, nullptr, _OperatorId.CastToCharPtr()),
      checked_(nullptr),
      ownJournal_(nullptr) {
  ++_ID;
  InitOperatorAndResult(nullptr, result);
  CreateQelCompliantJournalChecker();
}

// The order of the three calls matters. CreateQelCompliantJournalChecker takes the feature name,
// the streams and the detail flag from the check data, and reads html_, so all of these must be
// set before it runs. A report set up later would not reach an existing Qel checker, because a
// second call returns at once.
KyrTopCheckJournal::KyrTopCheckJournal(KyrTopOperator* op, KyrGeoFactory* factory,
                                       const KyrTopData& data, KyrBody* result,
                                       const KyrUnicodeString* featureName, unsigned char report,
                                       std::ostream* verdict, std::ostream* detail,
                                       unsigned char detailed, unsigned char secondReport,
                                       unsigned char /*ignored*/, unsigned char html)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, _OperatorId.CastToCharPtr()),
      checked_(op),
      ownJournal_(nullptr) {
  html_ = html;
  ++_ID;
  InitOperatorAndResult(factory, result);
  InitReport(featureName, report, verdict, detail, detailed, secondReport);
  CreateQelCompliantJournalChecker();
}

// The wrappers are unhooked from the check data before they are deleted, so that no field there
// points at a deleted output. One wrapper can sit in two fields, as when only a verdict stream was
// given, so each field is compared with both wrappers. An output that is neither of them is left
// in place.
KyrTopCheckJournal::Owned::~Owned() {
  KyrTopCheckJournalData* data =
      owner && (verdictOutput || detailOutput) ? owner->GetTopCheckJournalData(false) : nullptr;
  for (KyrOrxOutput* wrapper : {verdictOutput, detailOutput}) {
    if (!data || !wrapper) continue;
    if (data->verdictOutput == wrapper) data->verdictOutput = nullptr;
    if (data->detailOutput == wrapper) data->detailOutput = nullptr;
    if (data->callerOutput == wrapper) data->callerOutput = nullptr;
  }
  delete qel;
  delete verdictOutput;
  delete detailOutput;
}

// The body judged is both the output body and the result that the basic check walks.
void KyrTopCheckJournal::InitOperatorAndResult(KyrGeoFactory* factory, KyrBody* result) {
  (void)factory;  // the factory of the base is the one given, or the checked operator's
  if (!result && checked_) result = checked_->GetOutputBody();
  if (!result) return;
  SetOutputBody(result);
  SetResult(result);
}

void KyrTopCheckJournal::InitReport(const KyrUnicodeString* featureName, unsigned char report,
                                    std::ostream* verdict, std::ostream* detail,
                                    unsigned char detailed, unsigned char secondReport) {
  // A feature name is stored even when no report is asked for, since the Qel checker is given it
  // in either case.
  if (!featureName && !report) return;
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  data->featureName = featureName;
  if (!report) return;
  data->reportFlag = report;
  data->detailedReportFlag = detailed;
  data->secondReportFlag = secondReport;
  if (verdict) owned_.verdictOutput = new KyrOrxOutput(*verdict);
  if (detail) owned_.detailOutput = new KyrOrxOutput(*detail);
  data->verdictOutput = owned_.verdictOutput;
  data->detailOutput = owned_.detailOutput ? owned_.detailOutput : owned_.verdictOutput;
}

void KyrTopCheckJournal::SetJournalCheckOption(JournalCheckRule rule, unsigned char value) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  switch (rule) {
    case kRuleNameDimension:
      data->rule0Option = value;
      break;
    case kRuleValidCellTypes:
      data->rule1Option = value;
      break;
    case kRuleOnlyExistingBorderCells:
      data->rule2Option = value;
      break;
    case kRuleFullCheck:
      data->rule3Option = value;
      break;
    default:
      break;
  }
}

// The argument is not read: every call switches throwing on, a call with 0 too, so that a caller
// passing its own flag never turns off a mode another caller set.
void KyrTopCheckJournal::SetThrowOnError(int) { _ThrowOnError = 1; }

void KyrTopCheckJournal::UnsetThrowOnError() { _ThrowOnError = 0; }

unsigned char KyrTopCheckJournal::CheckOn() {
  return _ThrowOnError || KyrTopCheckJournalManagement::_KyrTopCheckJournalLevel > 0;
}

void KyrTopCheckJournal::CreateQelCompliantJournalChecker() {
  if (owned_.qel) return;
  // The return value is not used here; the basic check gives its verdict in RunNonQel. The check
  // data is fetched after this call, so the Qel checker receives what the call leaves there.
  BasicCheckJournal(-9999, nullptr);
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  owned_.qel = new KyrTopQelCompliantJournalChecker(
      data->journalUnderCheck, data->outputBody, data->featureName,
      data->verdictOutput ? data->verdictOutput->GetStream() : nullptr,
      data->detailOutput ? data->detailOutput->GetStream() : nullptr, data->detailedReportFlag,
      html_);
}

// Called from Run just before the Qel check and not at construction, so bodies that entered the
// two lists in between are still passed on. The No Copy bodies go with mode 32 and the Copy bodies
// with mode 33.
void KyrTopCheckJournal::UpdateQelCompliantJournalChecker() {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data || !owned_.qel) return;
  for (KyrBody* body : data->noCopyModeInputBodies) owned_.qel->QelAddInputBody(body, 32);
  for (KyrBody* body : data->copyModeInputBodies) owned_.qel->QelAddInputBody(body, 33);
}

int KyrTopCheckJournal::RunQel() {
  if (!owned_.qel) {
    KyrOrxnull("KyrTopCheckJournal", __LINE__);
    return 1;
  }
  // The HTML switch belongs to KyrOrxJournalManagement and not to this checker, so it is set back
  // to 0 both after a verdict and after a KyrError. It ends at 0 whatever it was before the call.
  if (html_) KyrOrxJournalManagement::SetHTMLOutput(1);
  try {
    const int verdict = owned_.qel->QelCheck();
    KyrOrxJournalManagement::SetHTMLOutput(0);
    return verdict;
  } catch (KyrError&) {
    // Recorded before the rethrow, so that JournalIsNotGood answers bad even though the engine
    // gave no verdict.
    result_ = 1;
    KyrOrxJournalManagement::SetHTMLOutput(0);
    throw;
  }
}

int KyrTopCheckJournal::RunNonQel() {
  const int level = _ThrowOnError ? 10 : 0;
  if (html_) KyrOrxJournalManagement::SetHTMLOutput(1);
  try {
    const int verdict = BasicCheckJournal(level, nullptr);
    KyrOrxJournalManagement::SetHTMLOutput(0);
    return verdict;
  } catch (KyrError&) {
    result_ = 1;
    KyrOrxJournalManagement::SetHTMLOutput(0);
    throw;
  }
}

int KyrTopCheckJournal::Run() {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(false);
  if (!data || !data->journalUnderCheck) {
    KyrOrxnull("KyrTopCheckJournal", __LINE__);
    return result_ = 1;
  }
  // The kind is worked out on a duplicate, so that Tass is not applied to the journal under check
  // itself.
  std::unique_ptr<KyrOrxJournalList> copy(data->journalUnderCheck->Duplicate());
  if (copy) copy->Tass();
  bool anyItem = false;
  for (KyrOrxJournal* child = copy ? copy->Next() : nullptr; child; child = copy->Next(child))
    if (child->CastToReportItem()) anyItem = true;
  // An empty journal is one of cell manifolds for a live result, one of cells otherwise.
  const bool live = data->outputBody && KyrLiveBody::GetLiveBody(data->outputBody);
  // When there are items, they decide the kind. Without any, the result decides: 3 when
  // KyrLiveBody finds a live body for it, 1 otherwise. With neither items nor an output body there
  // is nothing to judge by, and the run ends below as bad.
  const int kind =
      anyItem ? KyrTopJournalUtilities::ComputeTypeOfJournal(copy.get()) : (live ? 3 : 1);
  if (kind == 0 || (!anyItem && !data->outputBody)) {
    result_ = 1;
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "KyrTopCheckJournal::Run() : Undefined Journal Kind : references type of entities of "
           "that should not be present in a single journal :"
        << " Cell / CellManifold / Domains"
        << "\n";
    out << "~~~~~~~~~~~~~~~~~~~~~~~~"
        << "\n";
    if (copy) copy->Dump(out);
    out << "~~~~~~~~~~~~~~~~~~~~~~~~"
        << "\n";
    return result_;
  }
  copy.reset();
  data->journalKind = kind;
  // Kind 3 goes to the basic check alone, whatever qelCompliant_ and the comparison switches hold.
  if (kind == 3) return result_ = RunNonQel();
  if (qelCompliant_) UpdateQelCompliantJournalChecker();
  const bool compare = KyrTopCheckJournalManagement::_KyrTCJQelCompliantCompare != 0;
  const bool perfo = KyrTopCheckJournalManagement::_KyrTCJQelCompliantComparePerfo != 0;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (perfo)
    out << "\n"
        << "KyrTopCheckJournal::Run() : comparaison des performances Qel/NonQel : "
        << "\n\n"
        << "       Version Qel    : ";
  int qelVerdict = 0;
  int basicVerdict = 0;
  if (qelCompliant_) qelVerdict = RunQel();
  if (perfo)
    out << "\n"
        << "       Version NonQel : ";
  // The basic check also runs beside the Qel one when a comparison or a timing is asked for. Its
  // verdict then serves the comparison text only, since result_ takes the Qel verdict whenever
  // qelCompliant_ is set.
  if (!qelCompliant_ || compare || perfo) basicVerdict = RunNonQel();
  if (perfo) out << "\n\n";
  if (compare) {
    out << "\n"
        << "KyrTopCheckJournal::Run() : comparaison des resultats Qel/NonQel : ";
    // Verdicts are compared as good or bad and not by value: 2 against 1 counts as agreement, 0
    // against 1 as a mismatch.
    if ((qelVerdict == 0) != (basicVerdict == 0)) {
      out << "* * * MISMATCHED RESULTS * * * Qel : " << (qelVerdict == 0 ? " OK" : " KO")
          << ", NonQel : " << (basicVerdict == 0 ? " OK" : " KO");
    } else {
      out << " OK";
    }
    out << "\n";
  }
  return result_ = qelCompliant_ ? qelVerdict : basicVerdict;
}

// The full-check option forces the Qel engine and the full check for this call only: both are
// restored before any error leaves.
void KyrTopCheckJournal::Check() {
  const unsigned char qelBefore = qelCompliant_;
  const int fullBefore = KyrTopCheckJournalManagement::_KyrTCJFullCheck;
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  const bool full = data && data->rule3Option == 1;
  std::exception_ptr kept;
  try {
    if (full) {
      qelCompliant_ = 1;
      if (!qelBefore) CreateQelCompliantJournalChecker();
      KyrTopCheckJournalManagement::_KyrTCJFullCheck = 1;
    }
    Run();
  } catch (KyrError&) {
    kept = std::current_exception();
  }
  // When the Qel engine was off before the call, its checker is deleted here, and the next full
  // check builds a fresh one.
  if (full) {
    qelCompliant_ = qelBefore;
    if (!qelBefore) {
      delete owned_.qel;
      owned_.qel = nullptr;
    }
    KyrTopCheckJournalManagement::_KyrTCJFullCheck = fullBefore;
  }
  // The held error leaves before the verdict is looked at, so a failing engine reports its own
  // error. TopObInCheckJournal_ERR_4000 is raised only after a run that ended normally with a
  // non-zero result.
  if (kept) std::rethrow_exception(kept);
  // A run under a test scenario is one that gives an output to report to: the scenario then
  // receives the bad journal as an error.
  if (result_ != 0 && (_ThrowOnError || KyrOrxIsUnderNox::GetOutput()))
    KYR_THROW(KyrTopOpInError("TopObInCheckJournal_ERR_4000", "KyrTopologicalObjects"));
}
