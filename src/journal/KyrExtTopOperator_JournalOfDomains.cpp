// The journal-of-domains steps of the run sequences of an operator: before a first-level run, a
// note of whether the caller's journal already held items; after it, the checks of the journal
// of cells, the computation, dump and check of the journal of domains and the status report.
// Both are test harnesses of journals: they never change the operator's result journal.

#include <cstdlib>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrRawColl.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopMultiResult.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopRunSequenceServices.h"

namespace {
using Utilities = KyrTopOperatorUtilities;

constexpr const char* kAfter = "KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains";
constexpr std::size_t kScenarioBytes = 255;
// The value is 2147500037 where long has 64 bits and negative where it has 32. It is nonzero
// either way, so test it by equality or against zero, not by sign.
constexpr long kFailed = static_cast<long>(0x80004005);

std::string Scenario() {
  // A null name becomes an empty string, and a name of 300 bytes keeps its first 255.
  const char* scenario = KyrOrxIsUnderNox::GetScenarioName();
  return scenario ? std::string(scenario).substr(0, kScenarioBytes) : std::string();
}

// "Nox_<test>" and, with a scenario, "_SCENARIO_<scenario>"; empty outside the framework.
std::string AfterRunLabel() {
  const char* nox = KyrOrxIsUnderNox::GetNoxName();
  if (!nox) return std::string();
  std::string label = std::string("Nox_") + nox;
  if (KyrOrxIsUnderNox::GetScenarioName()) label += "_SCENARIO_" + Scenario();
  return label;
}

// Falls back to the null-operator constant when there is no operator or it gives no identifier,
// since the callers stream the result and build strings from it.
const char* IdentifierOf(const KyrTopOperator* op) {
  const char* id = op ? op->GetOperatorId() : nullptr;
  return id ? id : Utilities::SpecificOperator_NullOperatorId.CastToCharPtr();
}

// "<text><label> : Operator ID : <identifier>" and a line end.
void Message(const char* text, const std::string& label, const char* identifier) {
  KyrOrxOutput::GetOut() << text << label.c_str() << " : Operator ID : " << identifier << "\n";
}

// An error of the platform's class met by one call of the step: written and flushed, so that
// the step goes on; a member not built yet goes on to the caller.
template <class Call>
bool Guarded(Call call, const char* text, const std::string& label, const char* identifier) {
  // The call hands its results back through captured variables, so each caller sets them
  // beforehand to the value that must stand if the call throws. Exceptions of types other than
  // KyrError are not caught here.
  try {
    call();
    return true;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    Message(text, label, identifier);
    error.Flush();
    return false;
  }
}

// The verdict of a check of the journal of cells: the failure with the run label, the success
// without it; answers the report status (1 failed, 0 succeeded).
short CellCheckVerdict(int status, const char* ko, const char* ok, const std::string& label,
                       const char* identifier) {
  // Only 2 counts as a failure: a status of 1 prints the success line and answers 0.
  if (status == 2) {
    Message((" Error in : " + std::string(kAfter) + " Method : " + ko).c_str(), label, identifier);
    return 1;
  }
  KyrOrxOutput::GetOut() << " **** Succeeded in : " << kAfter << " Method : " << ok
                         << " : Operator ID : " << identifier << "\n";
  return 0;
}

void Rule(int hyphens) { KyrOrxOutput::GetOut() << std::string(hyphens, '-').c_str() << "\n"; }

// The width of the rules comes from the caller and is not measured from the title.
void Banner(int hyphens, const char* title) {
  Rule(hyphens);
  KyrOrxOutput::GetOut() << title << "\n";
  Rule(hyphens);
}
}  // namespace

// Acts only under the test framework. Its one lasting effect on the operator is to lower the
// wanted flag when the journal already has children; the after-run step passes that flag to the
// report.
void KyrExtTopOperator::_BeforeRun_QZ7_JournalOfDomains() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_BeforeRun_QZ7_JournalOfDomains");
  const char* nox = KyrOrxIsUnderNox::GetNoxName();
  if (!nox) return;
  // A missing scenario is written as "Null" here, while the after-run label leaves the part out:
  // test T gives "Nox_T_SCENARIO_Null" here and "Nox_T" there.
  const std::string label = std::string("Nox_") + nox + "_SCENARIO_" +
                            (KyrOrxIsUnderNox::GetScenarioName() ? Scenario() : "Null");
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrTopOperator* op = GetTopOperator();
  if (!op) {
    out << "Warning in : KyrExtTopOperator::_BeforeRun_QZ7_JournalOfDomains Method : Not a Top "
           "Oper in : "
        << label.c_str() << "\n";
    return;
  }
  const char* identifier = IdentifierOf(op);
  if (!Utilities::IsAuthorizedFor_JournalOfDomains(identifier)) {
    Message("Warning in : KyrExtTopOperator::_BeforeRun_QZ7_JournalOfDomains Method : 1st Level "
            "Operator is TopDomainJournal : ",
            label, identifier);
    return;
  }
  KyrOrxJournalList* journal = GetTopData().GetJournal();
  // With no journal or an empty one, the wanted flag keeps the value it had.
  if (!journal || journal->GetNumberOfChildren() == 0) return;
  SetJournalOfDomainsWanted(false);
  Message("Warning in : KyrExtTopOperator::_BeforeRun_QZ7_JournalOfDomains Method : Not Empty "
          "Journal : ",
          label, identifier);
  journal->Dump(out);
}

// Works as a row of gates, each of which writes a warning and returns, followed by the gathering
// of inputs, result and journal, the optional checks of cells, the computation, the optional
// checks of domains and the report. Once the gates are passed, a failed check or computation does
// not stop the later steps.
void KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_AfterRun_QZ7_JournalOfDomains");
  // An empty label does not end this step, whereas the before-run step returns when there is no
  // test name.
  const std::string label = AfterRunLabel();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrTopOperator* op = GetTopOperator();
  if (!op) {
    out << "Warning in : " << kAfter << " Method : Not a Top Oper in : " << label.c_str() << "\n";
    return;
  }
  const char* id = IdentifierOf(op);
  auto warn = [&](const char* what) {
    Message((std::string("Warning in : ") + kAfter + " Method : " + what).c_str(), label, id);
  };
  // The computation further down goes through the domain journal operator, so this gate keeps the
  // step from being run for that operator itself.
  if (!Utilities::IsAuthorizedFor_JournalOfDomains(id)) {
    warn("1st Level Operator is TopDomainJournal : ");
    return;
  }
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  if (Utilities::IsClosedConfig(configuration)) {
    warn("Closed Config in : ");
    return;
  }
  if (!op->GetFactory()) {
    warn("Not a Gx Factory : ");
    return;
  }
  KyrTopMultiResult* multi = op->IsMultiResult();
  // Two or more results end the step. Exactly one is read from the results table below, and an
  // operator with no multi-result object, or with a count of zero, takes the single-result path.
  if (multi && multi->GetNumberOfResults() >= 2) {
    warn("Multi Result Op With Several Results: ");
    return;
  }

  // Inputs, result and journal of cells.
  KyrListPtrKyrBody copied, notCopied;
  // The two lists are merged and duplicates removed, so a body that is both copied and not copied
  // reaches the absolute check and the computation once.
  ReadInputBodies(copied, notCopied);
  KyrListPtrKyrBody inputs;
  inputs.Append(notCopied);
  inputs.Append(copied);
  inputs.RemoveDuplicates();
  KyrBody* result = nullptr;
  KyrOrxJournalList* journal = nullptr;
  // It owns the journal that the raw pointer above may point to, so it must live as long as that
  // pointer is used.
  std::unique_ptr<KyrOrxJournalList> made;  // a journal made here for the result
  const std::string error = std::string("Error in : ") + kAfter + " Method : ";
  if (multi && multi->GetNumberOfResults() == 1) {
    // The single result of the extension's table, as the operator's first result gives it.
    KyrBody** bodies = nullptr;
    KyrOrxJournalList** journals = nullptr;
    int count = 0;
    GetAllResults(bodies, journals, count);
    // The arrays are read only when the count is at least 1; otherwise both pointers stay null and
    // the step ends at the missing result body. Only the two arrays are freed afterwards, not the
    // bodies and journals they point to.
    if (count >= 1) {
      result = bodies[0];
      journal = journals[0];
    }
    std::free(bodies);
    std::free(journals);
  } else {
    Guarded(
        [&] {
          // Three sources are tried in turn, each only if the one before gave null. If one of them
          // throws, the result is still null and the code below goes on from there.
          result = GetResult();
          if (!result) result = op->result_;
          if (!result) result = op->GetResult();
        },
        (error + "Throw from GetResult ").c_str(), label, id);
    journal = GetTopData().GetJournal();
    // The operator is asked to fill a new journal only when both result and journal are missing. A
    // journal without a result does not lead here and ends at the warning below.
    if (!result && !journal) {
      made = std::make_unique<KyrOrxJournalList>(configuration);
      // The journal pointer is set while the argument is evaluated, before the call can throw. On
      // failure it must therefore be cleared together with the owner, or it would point to a
      // deleted journal.
      const bool ok = Guarded([&] { result = op->GetResult(journal = made.get()); },
                              (error + "Throw from GetResult(KyrOrxJournalList *) ").c_str(),
                              label, id);
      if (!ok) {
        made.reset();
        journal = nullptr;
      }
    }
  }
  if (!result) {
    warn("No Result Body : ");
    return;
  }
  if (result->GetNbDomains() == 0) {
    Message((std::string("WARNING in : ") + kAfter + " Method : Result Body without domains: ")
                .c_str(),
            label, id);
    return;
  }
  if (!journal) {
    out << " WARNING in : " << kAfter << " : Journal Of Cells == NULL "
        << "\n";
    return;
  }
  // The checks and the computation all work on this duplicate, so Tass below is applied to the
  // copy and not to the journal that was found.
  std::unique_ptr<KyrOrxJournalList> duplicate(journal->Duplicate());
  if (!duplicate) {
    out << " WARNING in : " << kAfter << " : Duplication Of Journal Of Cells == NULL "
        << "\n";
    return;
  }
  duplicate->Tass();

  // In the report, -1 stands for a step that was not run, 0 for success and 1 for failure.
  short absoluteStatus = -1, relativeStatus = -1, computationStatus = -1, checkStatus = -1,
        advancedStatus = -1;
  if (Utilities::Is_KyrTopOperator_JournalOfCells_AbsoluteCheck_Activated()) {
    Banner(61, "<< Absolute Check Journal Of Cells Step  : Without Copy/NoCopy Mode   >>");
    // Starting at 2 makes a throw count as a failed check: the assignment is skipped, the status
    // stays 2 and the verdict is 1.
    int status = 2;
    Guarded(
        [&] {
          status = KyrTopJournalUtilities::CheckJournalOfCells(configuration, inputs, result,
                                                               duplicate.get(), out);
        },
        (error + "Throw from Absolute Check Of Journal Of Cells ").c_str(), label, id);
    absoluteStatus = CellCheckVerdict(status, "Absolute Cell Journal Check KO **** ",
                                      "Absolute Check Journal Of Cells Step OK **** ", label, id);
  }
  if (Utilities::Is_KyrTopOperator_JournalOfCells_RelativeCheck_Activated()) {
    Banner(58, "<< Relative Check Journal Of Cells Step  : With Copy/NoCopy Mode  >>");
    int status = 2;
    Guarded(
        [&] {
          KyrTopCheckJournalData* data = RetrieveTopCheckJournalData();
          // Without check data the lambda returns normally, so no throw is reported, but the
          // status is still 2 and the check is counted as failed.
          if (!data) return;
          KyrListPtrKyrBody bodies;
          KyrRawCollint kinds;
          KyrListPtrKyrBody noCopy = data->noCopyModeInputBodies;
          noCopy.RemoveDuplicates();
          KyrListPtrKyrBody copy = data->copyModeInputBodies;
          copy.RemoveDuplicates();
          // Kinds and bodies are filled in step, so equal positions belong together: two bodies
          // without copy and one with copy give 32, 32, 33. Duplicates are removed within each
          // list only, so a body in both lists appears twice, once with each kind.
          for (KyrBody* body : noCopy) {
            bodies.Append(body);
            kinds.Append(32);
          }
          for (KyrBody* body : copy) {
            bodies.Append(body);
            kinds.Append(33);
          }
          status = KyrTopJournalUtilities::CheckJournalOfTopologies(configuration, bodies, kinds,
                                                                    result, duplicate.get(), 1, out);
        },
        (error + "Throw from Relative Check Of Journal Of Cells ").c_str(), label, id);
    relativeStatus = CellCheckVerdict(status, "Relative Cell Journal Check Step KO **** ",
                                      "Relative Check Journal Of Cells Step OK ****  ", label, id);
  }

  // Under the replay switch, the records written by the computation are named after this run.
  if (Utilities::Is_KyrTopOperator_JournalOfDomains_OrxReplay_Activated())
    KyrOrxReplayRecord::SetForcedPrefixeName((label + "_OPID_" + id).c_str());

  // The computation goes through the library's own journal tools (the domain journal operator).
  KyrOrxJournalList* computed = nullptr;
  // Starts as failed, so that a throw before the assignment is not taken for success.
  long code = kFailed;
  const bool computedWithoutError = Guarded(
      [&] { code = KyrTopJournalTools::ComputeJournalOfDomains(inputs, result, duplicate.get(),
                                                               computed); },
      (error + "Throw from KyrPGMTopJournalTools::ComputeJournalOfDomains ").c_str(), label, id);
  if (!computedWithoutError) code = kFailed;
  // Takes ownership whether or not the call succeeded, so a journal handed out before a caught
  // error is still deleted.
  std::unique_ptr<KyrOrxJournalList> domains(computed);
  if (code == kFailed) warn("KyrPGMTopJournalTools::ComputeJournalOfDomains failed ");
  // Any nonzero code is reported as 1, but the warning above is written for kFailed alone: a code
  // of 1 gives status 1 without a warning.
  computationStatus = code != 0 ? 1 : 0;

  out << " ~~~~~~~~ Dump Journal des Domaines : Nox and Scenario ( " << label.c_str()
      << " ) : Operator ID ( " << id << " ) ~~~~~~~~ "
      << "\n";
  // A missing journal of domains does not end the step; the checks below then receive a null
  // pointer.
  if (domains) {
    domains->Dump(out);
  } else {
    out << " NULL NULL NULL "
        << "\n";
  }

  if (Utilities::Is_KyrTopOperator_JournalOfDomains_CheckOutput_Activated()) {
    Banner(25, "<< Check Output Step  >>");
    int status = 2;
    Guarded(
        [&] {
          KyrRawCollint kinds;
          // Each input gets kind 33 here, whatever its copy mode, unlike the relative check of
          // cells: three inputs give 33, 33, 33.
          for (int i = 1; i <= inputs.Size(); ++i) kinds.Append(33);
          status = KyrTopJournalUtilities::CheckJournalOfTopologies(configuration, inputs, kinds,
                                                                    result, domains.get(), 2, out);
        },
        (error + "Throw from Check Of Journal Of Domains ").c_str(), label, id);
    if (status == 2) {
      Message((" Error in : " + std::string(kAfter) + " Method : Domain Journal Check KO **** ")
                  .c_str(),
              label, id);
    } else {
      out << " **** Succeeded in : " << kAfter
          << " Method : TopDomainJournal Check Output OK **** " << id << "\n";
    }
    // Stricter than the message above: a status of 1 prints the success line but is reported as 1,
    // where the checks of cells would report 0.
    checkStatus = status != 0 ? 1 : 0;
    // The second check compares the domains with the duplicated journal of cells. It runs only at
    // level 2 and only inside the first check, so otherwise its status stays -1.
    if (Utilities::Get_KyrTopOperator_JournalOfDomains_CheckOutput_Level() == 2) {
      int advanced = 2;
      Guarded(
          [&] {
            advanced = KyrTopJournalUtilities::CheckJournalOfDomainsBasedOnJournalOfCells(
                configuration, inputs, result, domains.get(), duplicate.get(), out);
          },
          (error + "Throw from Check Of Journal Of Domains ").c_str(), label, id);
      if (advanced == 2)
        out << " **** KyrExtTopDomainJournalOperator::CheckJournalOfDomainsBasedOnJournalOfCells :"
               " TopDomainJournal Check Output KO **** "
            << "\n";
      advancedStatus = advanced != 0 ? 1 : 0;
    }
  }

  // Reached only when no gate above has returned, so a run that stopped at a warning leaves no
  // report.
  if (Utilities::Is_KyrTopOperator_JournalOfDomains_Reporting_Activated()) {
    // Held in a local so that the character pointer passed below stays valid during the call.
    const std::string scenario = Scenario();
    Utilities::ReportJournalOfDomainsStatus(KyrOrxIsUnderNox::GetNoxName(), scenario.c_str(), id,
                                            IsJournalOfDomainsWanted() ? 0 : 1, absoluteStatus,
                                            relativeStatus, computationStatus, checkStatus,
                                            advancedStatus);
  }
  // For this one operator the body found above is set as its result again, whatever the checks and
  // the computation gave.
  if (std::string(id) == Utilities::SpecificOperator_KyrPolygone2Surface.CastToCharPtr())
    op->SetResult(result);
}
