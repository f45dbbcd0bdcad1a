// The extension's part of the checks of a replay: its output check, the registrations of failed
// steps, its dumps, and its default definition of the inputs and outputs.

#include <cstdlib>

#include "KyrBody.h"
#include "KyrError.h"
#include "live/KyrPGMDRepBehavior.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGMErrorInfo.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "live/KyrPGMDRepBehavior.h"
#include "KyrOrxOutput.h"
#include "KyrReplayCheckReport.h"
#include "KyrReplayCheckStep.h"
#include "KyrReplayDump.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"

namespace {

using Step = KyrReplayCheckStep;

// The answer of the replay that holds `op` for the failure of `step`; without such a replay
// every failure counts once.
int Register(const char* step, KyrTopOperator* op, KyrOrxOutput& out) {
  KyrExtOrxReplay* replay = op ? KyrExtOrxReplay::GetReplayOfOperator(op) : nullptr;
  return replay ? replay->Asynchronous_Add(step, op, out) : 1;
}

}  // namespace

// The default definition, for operators that hold their result in the extension: the result
// becomes the declared output and the error objects of a topological error the output errors.
void KyrExtTopOperator::RequireDefinitionOfInputAndOutputObjects() {
  // The argument is true here and false in Dump, which asks for the same data only after this
  // definition had its chance to run. With null data the method leaves before the flag is set, so
  // the definition still counts as incomplete and CheckOutputJournal reports it so.
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  // Without a result in the extension, an output body that is already declared stays as it is
  // instead of being overwritten with null.
  if (result_) data->outputBody = result_;
  const KyrGMErrorInfo* error = GetErrorInfo();
  // The error objects are added only to an empty list, so a second call does not append them again
  // and output errors declared elsewhere keep precedence. IsTopErrorInfo is also what makes the
  // static_cast below valid.
  if (error && error->IsTopErrorInfo() && data->outputErrors.Size() == 0) {
    static_cast<const KyrGMTopErrorInfo*>(error)->GetErrorObjects(data->outputErrors);
  }
  // The flag is set even when there was neither a result nor a topological error: an empty
  // definition counts as complete too.
  SetFullyDefinedForInputAndOutputObjects(true);
}

// Returns 2 when the journal step failed, 1 when only the body result is missing and that failure
// was counted, 0 otherwise. For example, a missing result answered with 1 gives 1 if the journal
// step adds nothing, but 2 as soon as that step adds a failure. The two counters stay apart so
// that a missing body never hides, or passes for, a journal failure.
int KyrExtTopOperator::CheckOutput(KyrOrxOutput& out) {
  KyrReplayCheckReport* report = KyrReplayCheckReport::Find();
  KyrTopOperator* op = GetTopOperator();
  KyrExtOrxReplay* replay = op ? KyrExtOrxReplay::GetReplayOfOperator(op) : nullptr;
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  int failures = 0;
  int weakFailures = 0;
  auto verdict = [&] { return failures != 0 ? 2 : (weakFailures != 0 ? 1 : 0); };

  KyrBody* result = nullptr;
  try {
    // The operator is asked first because its GetResult may differ from the result held in the
    // extension; result_ serves only when there is no operator.
    result = op ? op->GetResult() : result_;
  } catch (KyrError& error) {
    // An error meaning "not yet built" must reach the caller and is thrown on. Any other KyrError
    // is flushed and treated as a missing result, which the factory step below then reports as KO.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    result = nullptr;
  }

  Step factory(Step::kCheckOutput_Factory, replay, report, out);
  // When this step is not available, a missing result is neither printed nor counted, and the
  // verdict rests on the journal step alone.
  if (factory.IsAvailable()) {
    factory.Begin();
    if (result) {
      status << "   BodyResult existence : OK"
             << "\n";
      factory.PassIfNegative();
    } else {
      out << "<** Warning : No Body Result"
          << "\n";
      status << "   BodyResult existence : KO"
             << "\n";
      // The answer goes to weakFailures and not to failures, which is why a missing body alone
      // cannot raise the verdict above 1.
      const int answer = KyrOrxReplay_CheckOutput_Factory(out);
      weakFailures += answer;
      // A positive status that is already there survives only when the answer is 0; in every other
      // case the step is marked as taken in charge.
      if (answer != 0 || factory.status <= 0) factory.status = Step::kTakenInCharge;
    }
    factory.End();
  }

  // Needed only as the output argument of the call below; the verdict does not look at it. Passing
  // true makes a scenario without journal "not pertinent" instead of checked.
  bool available = true;
  failures += CheckOutputJournal(out, true, available);
  return verdict();
}

// The journal step: an incomplete definition of the inputs and outputs fails (ignored under
// "KyrOrxReplay_NoJournalMapping"); a complete one runs the operator's basic journal check, in
// the multi-result form also without journal; a check that throws fails with its own message.
int KyrExtTopOperator::CheckOutputJournal(KyrOrxOutput& out, bool notPertinentWithoutJournal,
                                          bool& available) {
  KyrReplayCheckReport* report = KyrReplayCheckReport::Find();
  KyrTopOperator* op = GetTopOperator();
  KyrExtOrxReplay* replay = op ? KyrExtOrxReplay::GetReplayOfOperator(op) : nullptr;
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  Step journal(Step::kCheckOutput_Journal, replay, report, out);
  // Set before the early return, so that a caller can tell a step that did not run from one that
  // ran and found 0 failures.
  available = journal.IsAvailable();
  if (!available) return 0;
  int failures = 0;
  journal.Begin();
  if (!IsFullyDefinedForInputAndOutputObjects()) {
    out << "<** incomplete definition for KyrTopCheckJournal"
        << "\n";
    status << "   TopCheckJournal : KO"
           << "\n";
    // Under this setting the incomplete definition is still printed as KO but adds nothing to the
    // failures. The status changes only if it is not positive yet.
    if (Step::IsNoJournalMapping()) {
      out << "(ignored because NoJournalMapping)"
          << "\n";
      if (journal.status <= 0) journal.status = Step::kTakenInCharge;
    } else {
      failures += journal.Registered(KyrOrxReplay_CheckOutput_Journal(out));
    }
  } else if (topData_.GetJournal() || !notPertinentWithoutJournal) {
    // The code is 0 for a passed check, 1 for a failed one and 2 for one that threw. It starts at
    // 1, so an extension without operator fails the step instead of passing unchecked.
    int code = 1;
    if (op) {
      try {
        // Any non-zero answer of the basic check is folded into 1, which keeps 2 free for the
        // thrown case.
        code = op->BasicCheckJournal(0, &out) != 0 ? 1 : 0;
      } catch (KyrError& error) {
        // Same rule as for the result in CheckOutput: "not yet built" passes through, and other
        // errors become a failure of this step.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
        code = 2;
      }
    }
    if (code == 0) {
      status << "   TopCheckJournal : OK"
             << "\n";
      // Only a negative status is raised to 0; a status that is already positive is kept.
      if (journal.status < 0) journal.status = 0;
    } else {
      out << "<** KyrTopCheckJournal failed ";
      if (code == 2) out << " and Exeption THROWN";
      out << "\n";
      status << "   TopCheckJournal : KO"
             << "\n";
      failures += journal.Registered(KyrOrxReplay_CheckOutput_Journal(out));
    }
  } else {
    // Reached only with a complete definition, no journal and notPertinentWithoutJournal true. The
    // step then ends with no failure and with its status untouched by this method.
    out << "<** KyrTopCheckJournal Not Pertinent : Scenario with No Journaling "
        << "\n";
  }
  journal.End();
  return failures;
}

// This method and the ones below differ only in the step they name. Each takes its answer from
// Register, so a failure counts as 1 when the extension has no operator or no replay holds it. A
// new step needs its constant in KyrReplayCheckStep and a method of the same form.
int KyrExtTopOperator::KyrOrxReplay_CheckInput_Factory(KyrOrxOutput& out) {
  return Register(Step::kCheckInput_Factory, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_CheckOutput_Extension(KyrOrxOutput& out) {
  return Register(Step::kCheckOutput_Extension, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_CheckOutput_Persistency(KyrOrxOutput& out) {
  return Register(Step::kCheckOutput_Persistency, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_CheckOutput_Factory(KyrOrxOutput& out) {
  return Register(Step::kCheckOutput_Factory, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_CheckOutput_Journal(KyrOrxOutput& out) {
  return Register(Step::kCheckOutput_Journal, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_CheckOutput_LiveBody(KyrOrxOutput& out) {
  return Register(Step::kCheckOutput_LiveBody, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_CheckOutput_CellTrackerData(KyrOrxOutput& out) {
  return Register(Step::kCheckOutput_CellTrackerData, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_ValidateOutput_BodiesMapping(KyrOrxOutput& out) {
  return Register(Step::kValidateOutput_BodiesMapping, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_ValidateOutput_JournalMapping(KyrOrxOutput& out) {
  return Register(Step::kValidateOutput_JournalMapping, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_ValidateOutput_RecyclingRate(KyrOrxOutput& out) {
  return Register(Step::kValidateOutput_RecyclingRate, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_ValidateOutput_CellTrackerData(KyrOrxOutput& out) {
  return Register(Step::kValidateOutput_CellTrackerData, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_ValidateOutput_CheckVoB(KyrOrxOutput& out) {
  return Register(Step::kValidateOutput_CheckVoB, GetTopOperator(), out);
}
int KyrExtTopOperator::KyrOrxReplay_ValidateOutput_CheckFastUpdate(KyrOrxOutput& out) {
  return Register(Step::kValidateOutput_CheckFastUpdate, GetTopOperator(), out);
}

void KyrExtTopOperator::Dump(KyrOrxOutput& out) {
  KyrExtGeoOperator::Dump(out);
  const KyrSoftwareConfiguration* configuration = topData_.GetSoftwareConfiguration();
  KyrReplayDump::Configuration(out, configuration);
  KyrReplayDump::Level(out, configuration);
  KyrReplayDump::FreezeMode(out, freezeMode_);
  if (drepBehavior_) drepBehavior_->Dump(out);
  // Printed before the imprint part below may complete the definition, so this shows the state in
  // which the dump found the extension.
  KyrReplayDump::FullDefinition(out, fullyDefined_);
  // The journal is dumped only when the extension holds no result of its own.
  if (!result_) {
    if (KyrOrxJournalList* journal = topData_.GetJournal()) journal->Dump(out);
  }
  KyrReplayDump::FastRunContext(out, GetContextForFastRun());
  if (KyrTopImprintCellServices::IsImprint_OrxReplay()) {
    // With imprinting on, the dump is not purely a reader: it may fill in the declared outputs and
    // set the definition flag, so that the imprinted cells have data to come from.
    if (!fullyDefined_) RequireDefinitionOfInputAndOutputObjects();
    KyrReplayDump::ImprintedCells(out, GetTopCheckJournalData(false));
  }
}

// The platform operator's own output dump (not the topological one, which would come back here),
// then every result.
void KyrExtTopOperator::DumpOutput(KyrOrxOutput& out) {
  if (KyrOrxOperator* op = GetOperator()) op->KyrOrxOperator::DumpOutput(out);
  DumpAllResults(out);
  DumpOutputExt_Imprint(out);
}

void KyrExtTopOperator::DumpAllResults(KyrOrxOutput& out) {
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  // Null arrays and a zero count are a valid outcome: the loop is skipped and std::free accepts
  // null.
  int count = 0;
  GetAllResults(bodies, journals, count);
  if (count > 1)
    out << "Operator has " << count << " result bodies"
        << "\n"
        << "\n";
  for (int i = 0; i < count; ++i) {
    if (bodies[i]) {
      out << "Result tag " << KyrReplayDump::TagOf(bodies[i]);
    } else {
      out << "NULL result";
    }
    out << "\n";
    // Both the array of journals and each entry in it may be null, independently of the body with
    // the same index.
    if (journals && journals[i]) {
      journals[i]->Tass();
      journals[i]->Dump(out);
    }
    out << "\n";
  }
  // The two arrays belong to this method and come from the malloc family, hence free and not
  // delete. The bodies and journals they point to are not released here.
  std::free(bodies);
  std::free(journals);
}
