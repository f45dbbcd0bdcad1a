#include <cstdlib>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrExtTopRunSequenceSteps.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxChain.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxDebug.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxUnit.h"
#include "KyrOrxUnsmartGeometryChecker.h"
#include "KyrOrxnull.h"
#include "KyrPGMChain.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrTopBodyTools.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopJournalUtilities.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqSwitch.h"
#include "KyrVq_CHECKUP.h"
#include "jur/NuxNode.h"
#include "live/KyrLiveBody.h"

namespace {

using KyrExtTopRunSteps::IsSameText;
using KyrExtTopRunSteps::kNeverSavedIncrementally;
using KyrExtTopRunSteps::kNoOptionalStepsTransaction;
using KyrExtTopRunSteps::NeedsAttributePropagation;
using KyrExtTopRunSteps::TestOperatorModeSwitch;
using KyrExtTopRunSteps::UpDownStatsSwitch;
using KyrExtTopRunSteps::WriteAfterRunMessage;

constexpr const char* kNotPertinent = "BodyDatumiser";
// The operator whose runs leave no footprint of their own.
constexpr const char* kSmartBodyDuplicator = "TopSmartBodyDuplicator";
constexpr const char* kStars =
    " ******************************************************************** ";
constexpr const char* kPropagationStars = " ************************************** ";
constexpr const char* kClosingStars = " **************************** ";
// Bit 0x800 of the flag word gives the live-attribute mode in bits 12 to 14.
constexpr unsigned kFlagLiveAttributeGiven = 0x800;

// Whether a transaction of kind 0x40000 is open: transactions are in use, the kind is among the
// kinds in use and a search for it finds one.
bool IsNoOptionalStepsTransactionOpen() {
  return KyrOrxTransaction::AreUsed() &&
         (KyrOrxTransaction::GetKindsInUse() & kNoOptionalStepsTransaction) != 0 &&
         KyrOrxTransaction::TrueSearch(kNoOptionalStepsTransaction) != nullptr;
}

// The signed 3-bit value of bits 12 to 14 of `flags`.
int LiveAttributeModeOfFlags(unsigned flags) {
  const int raw = static_cast<int>((flags >> 12) & 7u);
  return raw >= 4 ? raw - 8 : raw;
}

// The live-attribute mode of the run: the services' mode under the live-attribute flag, else
// the mode the flag word gives, else 0.
int LiveAttributeMode(KyrExtTopOperator& ext, KyrTopRunSequenceServices& services) {
  if (ext.HasModeFlag(KyrExtGeoOperator::kFlagLiveAttribute)) return services.GetLiveAttrInitMode();
  if (ext.HasModeFlag(kFlagLiveAttributeGiven)) return LiveAttributeModeOfFlags(ext.GetModeFlags());
  return 0;
}

// The debug switch "KyrTopOrxAttributePropagatorEngineDump", read once: non-zero writes what the
// attribute propagation does.
int PropagationDumpSwitch() {
  static KyrReadOnce<int> valueOnce;
  return valueOnce.Get(
      [] { return KyrVqSwitch::DebugInteger("KyrTopOrxAttributePropagatorEngineDump"); });
}

// The body of the propagation: gathers the output bodies with a journal of cells each (journals
// of cell manifolds are converted; journals made or converted here go to `owned`), then runs the
// propagation engine on them.
void PropagateOrxAttributes(KyrExtTopOperator& ext, KyrTopOperator& op, unsigned labels,
                            std::vector<std::unique_ptr<KyrOrxJournalList>>& owned) {
  const bool dump = PropagationDumpSwitch() != 0;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  auto note = [&](const char* text) {
    if (dump) out << text << "\n";
  };
  const char* id = op.GetOperatorId();
  if (dump) {
    out << kPropagationStars << "\n"
        << " KyrTopOrxAttributePropagatorEngineDump "
        << "\n"
        << kPropagationStars << "\n"
        << "Operator ID : " << (id ? id : "NullOperatorId") << "\n";
  }
  auto closing = [&] {
    if (dump) out << kClosingStars << "\n" << kClosingStars << "\n\n";
  };
  KyrSoftwareConfiguration* configuration = ext.GetTopData().GetSoftwareConfiguration();
  if (!configuration) {
    closing();
    return;
  }
  if (!op.IsFullyDefinedForInputAndOutputObjects()) op.RequireDefinitionOfInputAndOutputObjects();
  KyrListPtrKyrBody inputs;
  op.GetInputBodies(inputs);
  if (inputs.Size() == 0) {
    note(" WARNING : No Input Bodies ");
    closing();
    return;
  }

  // A journal of cells for `journal`: itself (type 1), a converted journal of cells (type 3,
  // unless the PCS propagation takes the journal as it is), or null for another type.
  auto journalOfCells = [&](KyrOrxJournalList* journal) -> KyrOrxJournalList* {
    const int type = KyrTopOrxAttributePropagatorEngine::IsAttributePropagationPCSActivated() != 0
                         ? 1
                         : KyrTopJournalUtilities::ComputeTypeOfJournal(journal);
    if (type == 1) return journal;
    if (type != 3) {
      note(" WARNING : Journal is not a Cell Journal ");
      return nullptr;
    }
    note(" Conversion from CellManifold Journal to Cell Journal ");
    owned.push_back(std::make_unique<KyrOrxJournalList>(configuration));
    KyrGMTessformUtilities::CreateJournalOfCellsFromJournalOfCellManifolds(configuration, journal,
                                                                           owned.back().get());
    return owned.back().get();
  };

  KyrListPtrKyrBody outputs;
  KyrListPtrKyrOrxJournal journals;
  if (op.IsMultiResult()) {
    // The results are read from the table without marking them taken: those the caller never
    // takes still leave the factory with the table.
    KyrBody** bodies = nullptr;
    KyrOrxJournalList** results = nullptr;
    int count = 0;
    ext.GetAllResults(bodies, results, count);
    std::unique_ptr<KyrBody*, decltype(&std::free)> bodiesHeld(bodies, &std::free);
    std::unique_ptr<KyrOrxJournalList*, decltype(&std::free)> resultsHeld(results, &std::free);
    for (int at = 0; at < count; ++at) {
      if (!bodies[at] || !results[at]) continue;
      if (KyrOrxJournalList* cells = journalOfCells(results[at])) {
        outputs.Append(bodies[at]);
        journals.Append(cells);
      }
    }
  } else {
    KyrBody* body = ext.GetResult();
    if (!body) body = op.GetResult();
    if (!body) note(" WARNING : OutputBody == NULL ");
    KyrOrxJournalList* journal = ext.GetTopData().GetJournal();
    if (!journal) note(" WARNING : Journal == NULL ");
    if (!body && !journal) {
      owned.push_back(std::make_unique<KyrOrxJournalList>(configuration));
      journal = owned.back().get();
      try {
        KyrOrxJournalList* given = journal;
        body = op.GetResult(given);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
      }
    }
    if (!body || !journal) {
      note(" WARNING : Journal OR OutputBody == NULL ");
      closing();
      return;
    }
    KyrOrxJournalList* cells = journalOfCells(journal);
    if (!cells) {
      closing();
      return;
    }
    outputs.Append(body);
    journals.Append(cells);
  }

  if (outputs.Size() != 0 && outputs.Size() == journals.Size()) {
    if (dump) {
      for (KyrOrxJournal* journal : journals) journal->Dump(out);
    }
    std::unique_ptr<KyrTopOrxAttributePropagatorEngine> engine(
        KyrTopOrxAttributePropagatorEngine::CreateKyrTopOrxAttributePropagatorEngine(
            configuration, inputs, outputs, journals, static_cast<int>(labels)));
    if (!engine) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      engine->SetTopOperator(&op);
      const long status = engine->Run();
      if (dump && status != 0) {
        out << " KyrTopOrxAttributePropagatorEngine Failed"
            << "\n";
      } else if (dump) {
        out << "KyrTopOrxAttributePropagatorEngine Succeeded"
            << "\n";
        engine->Dump(out, "After Generic Propagation");
      }
    }
  }
  closing();
}

}  // namespace

// The after-run sequence. A failed run only resets the check-up context and ends the fast run;
// inside a transaction of kind 0x40000 a successful run goes straight to the fast run's end too.
// Otherwise the optional steps run in a fixed order, each under its own switch or service.
void KyrExtTopOperator::AfterRun(int status, int r1, int r2) {
  KyrExtGeoOperator::AfterRun(status, r1, r2);
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  if (runTrace_) {
    runTrace_->End(status != 0 ? 0 : static_cast<long>(0x80004005L));
    delete runTrace_;
    runTrace_ = nullptr;
  }
  if (UpDownStatsSwitch() != 0) {
    KyrOrxDebug::UpDownStatsEnd(KyrExtTopRunSteps::UpDownStatsHandle(r2), GetFactory());
  }

  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return;
  KyrGeoFactory* factory = GetFactory();
  if (KyrTopRunSequenceServices::AreFootPrintsTaken() && factory &&
      (services.GetHistoryManagementMask() & 1u) != 0 && !IsNoOptionalStepsTransactionOpen()) {
    _AfterRun_FootPrint(status, r1, r2);
  }

  const bool optionalSteps = status != 0 && !IsNoOptionalStepsTransactionOpen();
  if (status == 0) {
    if (r2 == 1 && services.IsCheckUpActivated() && KyrVq_SetOfAnomalyManager::IsRegistered()) {
      KyrVq_SetOfAnomalyManager::ReInit(op);
    }
  } else if (r2 == 1) {
    SetModeFlag(kFlagDeclareInputs, true);
  }

  if (optionalSteps) {
    if (r2 == 1 && KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(4)) {
      _AfterRun_QZ7_ReOrder();
    }
    const int unsmart = services.GetUnsmartGeometryMode();
    if (unsmart == 1 || unsmart == 2) _AfterRun_QZ7_UnsmartGeometry(r2);

    if (services.GetIncrementalStreamMode() == 2 && TestOperatorModeSwitch() != 0 && r2 == 1 &&
        KyrSubdSession::GetSubdSession() != 1 &&
        !IsSameText(op->GetOperatorId(), kNeverSavedIncrementally)) {
      _AfterRun_IncrementalStreamCheck(2);
    }

    if (r1 == 1 && factory && NeedsAttributePropagation(*this, services, factory)) {
      _AfterRun_QZ7_OrxAttributePropagation();
    }

    if (LiveAttributeMode(*this, services) != 0) _AfterRun_LiveAttribute();

    if (GetVoBTool()) {
      KyrBody* result = GetResult();
      if (!result) result = op->result_;
      if (!result) result = op->GetResult();
      if (result) {
        SetResult(result);
        _AfterRun_Check();
      }
    }

    if (services.IsNickNamingActive() && r2 == 1) {
      services.RunForeignStep(*this, "KyrOrxNickNaming");
    }
    if (services.IsChainRecordAuthorized() && services.IsChainRecordDepth(factory, r2)) {
      _AfterRun_Chain();
    }
    if (r2 == 1 && services.IsCheckUpActivated()) _AfterRun_QZ7_CheckUpMemorize();
    if (r2 == 1 && services.IsJournalOfDomainsActivated()) _AfterRun_QZ7_JournalOfDomains();
  }

  if (services.HasFastRunContextExtension(*this)) {
    services.RunForeignStep(*this, "AfterRun_ContextFR");
    KyrContextForFastRun* context = GetContextForFastRun();
    if (KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr) {
      extension->AfterRun_ContextFR();
    }
  }
}

// The history footprint after a successful first-level run: the history management reads the
// operator's inputs and result, so the inputs are declared and the result is read once here (a
// platform error while reading it only leaves the footprint without result). Nothing else changes.
void KyrExtTopOperator::_AfterRun_FootPrint(int status, int r1, int) {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_AfterRun_FootPrint");
  if ((services.GetHistoryManagementMask() & 1u) == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (status != 1 || r1 != 1) return;
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op || !op->GivesBodyAsResult() || !op->GetFactory()) return;
  if (IsSameText(op->GetOperatorId(), kSmartBodyDuplicator)) return;
  if (!op->IsFullyDefinedForInputAndOutputObjects()) op->RequireDefinitionOfInputAndOutputObjects();
  KyrListPtrKyrBody inputs;
  op->GetInputBodies(inputs);
  if (inputs.Size() == 0) return;
  try {
    (void)op->GetResult();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

// _AfterRun_IncrementalStreamCheck: KyrExtTopOperator_IncrementalStream.cpp.

// Reorders the shells of every result body of a first-level run, so that runs are compared on
// bodies whose shells are in one order. Each refusal or failure is written to the standard
// output with the run label; nothing is reported to the caller.
void KyrExtTopOperator::_AfterRun_QZ7_ReOrder() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_AfterRun_QZ7_ReOrder");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  const char* id = op ? op->GetOperatorId() : nullptr;
  // The factory is its own geometry container (the container of kind 7).
  KyrGeoFactory* factory = op ? op->GetFactory() : nullptr;
  if (!factory) {
    WriteAfterRunMessage(
        "Warning in : KyrExtTopOperator::_AfterRun_QZ7_ReOrder Method : No Factory or V4 Factory "
        ": ",
        id);
    return;
  }
  if (!KyrTopOperatorUtilities::IsAuthorizedFor_ReOrder(id, factory)) {
    WriteAfterRunMessage(
        "Warning in : KyrExtTopOperator::_AfterRun_QZ7_ReOrder Method : "
        "NoReordering because Algorithmic GetResult of the Op  : ",
        id);
    return;
  }
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  try {
    GetAllResults(bodies, journals, count);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    WriteAfterRunMessage(
        "Error in : KyrExtTopOperator::_AfterRun_QZ7_ReOrder Method : Throw from GetAllResults ",
        id);
    error.Flush();
  }
  for (int i = 0; i < count; ++i) {
    if (!bodies[i]) {
      WriteAfterRunMessage(
          "Warning in : KyrExtTopOperator::_AfterRun_QZ7_ReOrder Method : Null Output Body ", id);
    }
    if (KyrTopBodyTools::ReorderAllShellsOfBody(bodies[i], 0) != 0) {
      WriteAfterRunMessage(
          "Warning in : KyrExtTopOperator::_AfterRun_QZ7_ReOrder Method :  "
          "ReorderAllShellsOfBody Failed ",
          id);
    }
  }
  std::free(bodies);
  std::free(journals);
}

namespace {

// Creates the unsmart-geometry checker on the operator's run and runs it; after a complete check
// it gives the anomaly count and lets the checker write its CSV reports and its statistics line.
void RunUnsmartGeometryChecker(KyrTopOperator& op, KyrListPtrKyrBody& inputs, KyrOrxOutput& out) {
  std::unique_ptr<KyrOrxUnsmartGeometryChecker> checker(
      KyrOrxUnsmartGeometryChecker::Create(&op, inputs, op.GetResult()));
  if (!checker) {
    out << "KyrOrxUnsmartGeometryChecker Creation Failed"
        << "\n";
    return;
  }
  if (checker->Run() != 0) {
    out << " KyrOrxUnsmartGeometryChecker Interrupted"
        << "\n";
    return;
  }
  out << "KyrOrxUnsmartGeometryChecker Succeeded"
      << "\n";
  out << "Nombre d'anomalies : " << checker->GetNbAnomalies() << "\n";
  checker->WriteReports();
  checker->WriteStatistics();
}

}  // namespace

// The unsmart-geometry check of the result. It runs inside a transaction of kind 0x40000, so
// that the operators the checker runs skip the optional steps; its banner and verdict go to the
// standard output. The check itself is the checker's; this step frames it and says why it is
// skipped.
void KyrExtTopOperator::_AfterRun_QZ7_UnsmartGeometry(int r2) {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_AfterRun_QZ7_UnsmartGeometry");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (op && (services.GetUnsmartGeometryMode() == 2 || r2 == 1)) {
    KyrOrxTransaction transaction(kNoOptionalStepsTransaction, nullptr);
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    try {
      out << "\n"
          << kStars << "\n"
          << "                 KyrOrxUnsmartGeometryChecker "
          << "\n"
          << kStars << "\n\n";
      if (!op->IsMultiResult()) {
        const char* id = op->GetOperatorId();
        out << "Operator ID : " << (id ? id : "NullOperatorId");
        const bool pertinent = id && !IsSameText(id, kNotPertinent);
        if (!pertinent) out << " Not Pertinent";
        out << "\n";
        if (pertinent) {
          if (!op->IsFullyDefinedForInputAndOutputObjects()) {
            op->RequireDefinitionOfInputAndOutputObjects();
          }
          KyrListPtrKyrBody inputs;
          op->GetInputBodies(inputs);
          if (inputs.Size() == 0) {
            out << " WARNING : No Input Bodies "
                << "\n";
          } else if (!op->GetResult()) {
            out << " WARNING : No OutputBody "
                << "\n";
          } else if (!op->GetJournal()) {
            out << " WARNING : Journal == NULL "
                << "\n";
          } else {
            op->GetJournal()->Dump(out);
            RunUnsmartGeometryChecker(*op, inputs, out);
          }
        }
      }
      out << kStars << "\n" << kStars << "\n\n";
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        if (op && IsCellTrackerForced()) op->EnableCellTracker(false);
        throw;
      }
      KyrOrxOutput::GetErr() << "<*** KyrOrxUnsmartGeometryChecker interrupted"
                             << "\n";
      error.Flush();
    }
  }
  if (op && IsCellTrackerForced()) op->EnableCellTracker(false);
}

// The attribute propagation through the journal. The labels to propagate are those the factory
// asks for less those the operator handled itself; with none left no engine runs. A cell tracker
// that the framework switched on for the propagation is switched off at the end, and only then.
// The dump switch "KyrTopOrxAttributePropagatorEngineDump" writes what the step does to the
// standard output; without it the step writes nothing.
void KyrExtTopOperator::_AfterRun_QZ7_OrxAttributePropagation() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_AfterRun_QZ7_OrxAttributePropagation");
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return;
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return;
  if (!op->IsCellTrackerEnable()) {
    const int forceNoTracker = services.GetForceNoCellTracker();
    if (forceNoTracker == 2 || (forceNoTracker != 0 && GetContextForFastRun())) {
      op->EnableCellTracker(true);
      SetCellTrackerForced(true);
    }
  }
  const unsigned labels = services.GetHandledOrxAttributes(factory) ^ GetHandledOrxAttributes();
  if (labels != 0) {
    // The journals made or converted here, released at the end whatever happens.
    std::vector<std::unique_ptr<KyrOrxJournalList>> owned;
    KyrOrxTransaction transaction(kNoOptionalStepsTransaction, nullptr);
    try {
      PropagateOrxAttributes(*this, *op, labels, owned);
    } catch (KyrError& error) {
      if (IsCellTrackerForced()) op->EnableCellTracker(false);
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      if (PropagationDumpSwitch() != 0) {
        KyrOrxOutput::GetErr() << "<*** KyrTopOrxAttibutePropagatorEngine Failed"
                               << "\n";
      }
      error.Flush();
    }
  }
  if (IsCellTrackerForced()) op->EnableCellTracker(false);
}

void KyrExtTopOperator::_AfterRun_LiveAttribute() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_AfterRun_LiveAttribute");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op || !op->GetResult()) return;
  if (!op->IsFullyDefinedForInputAndOutputObjects()) op->RequireDefinitionOfInputAndOutputObjects();
  // Mode 2 asks for a live result whatever the inputs; another mode only when an input is live.
  bool live = LiveAttributeMode(*this, services) == 2;
  if (const KyrTopCheckJournalData* record = GetTopCheckJournalData(false)) {
    for (const KyrListPtrKyrBody* bodies :
         {&record->copyModeInputBodies, &record->noCopyModeInputBodies})
      for (int i = 1; !live && i <= bodies->Size(); ++i)
        live = (*bodies)[i] && KyrLiveBody::GetLiveBody((*bodies)[i]);
  }
  if (!live) return;
  KyrBody* result = op->GetLiveResult();
  if (!result || !KyrLiveBody::GetLiveBody(result))
    KyrOrxOutput::GetOut()
        << "KyrExtTopOperator::AfterRun: apres init attr Live, le Body resultat n'est pas Live."
        << "\n";
}

// Completes this run's unit in the current chain (its output, journal and feature name) and, in
// mode 2, writes the chain record file; a missing operator, chain, unit or result ends the step.
void KyrExtTopOperator::_AfterRun_Chain() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_AfterRun_Chain");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  KyrOrxChain* chain = KyrOrxChain::GetCurrentKyrOrxChain();
  KyrOrxUnit* unit = op && chain ? chain->GetUnitForOperator(op) : nullptr;
  KyrBody* result = op ? op->GetResult() : nullptr;
  if (!op || !chain || !unit || !result) return;
  unit->SetOutput(result, op->GetJournal());
  unit->SetFeatureName(KyrOrxChainFeatureName());
  // A writer that is missing or fails changes nothing for the run.
  if (KyrOrxChainRecordParams::GetMode() == 2) KyrOrxWriteChainRecord(chain);
}

// The check-up of a first-level run that the before-run check-up watched: the result is given
// to the anomaly manager, which completes it and sorts the anomalies it finds against those of
// the inputs. Only an operator whose result is completed and frozen, both in the extension and
// in the operator, is memorised. A failed check-up is written, the manager's context is reset
// and the error goes on to the caller.
void KyrExtTopOperator::_AfterRun_QZ7_CheckUpMemorize() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_AfterRun_QZ7_CheckUpMemorize");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  KyrGeoFactory* factory = op ? op->GetFactory() : nullptr;
  if (!factory) return;
  if (GetFreezeMode() != KyrBodyFreezeMode_On || op->freezeMode_ != KyrBodyFreezeMode_On) return;
  const char* id = op->GetOperatorId();
  if (!id) id = KyrTopOperatorUtilities::SpecificOperator_NullOperatorId.CastToCharPtr();
  KyrListPtrKyrBody inputs;
  op->GetInputBodies(inputs);
  if (!KyrTopOperatorUtilities::IsAuthorizedFor_CheckUpMemorize(
          id, factory, KyrExtTopRunSteps::IsOtherContainer(inputs, factory)))
    return;
  if (!KyrVq_SetOfAnomalyManager::IsRegistered()) return;
  KyrBody* result = nullptr;
  if (!op->IsMultiResult()) {
    try {
      result = GetResult();
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      KyrOrxOutput::GetOut()
          << "Throw from GetResult in _AfterRun_QZ7_CheckUpMemorize Method : Test ABORTED"
          << "\n";
      error.Flush();
      result = nullptr;
    }
  }
  if (result) KyrVq_SetOfAnomalyManager::SetResultBody(result);
  try {
    KyrVq_SetOfAnomalyManager::Run();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    KyrOrxOutput::GetOut() << "Throw from Completed in "
                              "KyrExtTopOperator::_AfterRun_QZ7_CheckUpMemorize Method : "
                              "Completed FAILED"
                           << "\n";
    KyrVq_SetOfAnomalyManager::ReInit(op);
    error.SetSource("KyrExtTopOperator_AfterRun_QZ7", 600);
    throw;
  }
  if (result && IsSameText(id, "KyrPolygone2Surface")) op->SetResult(result);
  KyrVq_SetOfAnomalyManager::ReInit(op);
}

// _AfterRun_QZ7_JournalOfDomains: src/journal/KyrExtTopOperator_JournalOfDomains.cpp.
