#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrExtTopRunSequenceSteps.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxChain.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxUnit.h"
#include "KyrPGMChain.h"
#include "KyrReadOnce.h"
#include "KyrSubdSession.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqSwitch.h"
#include "live/KyrLiveBody.h"

namespace {

using KyrExtTopRunSteps::IsSameText;
using KyrExtTopRunSteps::kNeverSavedIncrementally;
using KyrExtTopRunSteps::kNoOptionalStepsTransaction;
using KyrExtTopRunSteps::NeedsAttributePropagation;
using KyrExtTopRunSteps::RunNamedStep;
using KyrExtTopRunSteps::TestOperatorModeSwitch;
using KyrExtTopRunSteps::UpDownStatsSwitch;

constexpr const char* kNotPertinent = "BodyDatumiser";
constexpr const char* kStars =
    " ******************************************************************** ";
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
  if (ext.HasModeFlag(KyrExtGeoOperator::kFlagLiveAttribute))
    return services.GetLiveAttrInitMode();
  if (ext.HasModeFlag(kFlagLiveAttributeGiven)) return LiveAttributeModeOfFlags(ext.GetModeFlags());
  return 0;
}

}  // namespace

// The after-run sequence. A failed run only resets the check-up context and ends the fast run;
// inside a transaction of kind 0x40000 a successful run goes straight to the fast run's end too.
// Otherwise the optional steps run in a fixed order, each under its own switch or service.
void KyrExtTopOperator::AfterRun(int status, int r1, int r2) {
  KyrExtGeoOperator::AfterRun(status, r1, r2);
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  if (GetRunTrace()) services.RunForeignStep(*this, "EndRunTrace");
  if (UpDownStatsSwitch() != 0) services.RunForeignStep(*this, "UpDownStats");

  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return;
  KyrGeoFactory* factory = GetFactory();
  if (KyrTopRunSequenceServices::AreFootPrintsTaken() && factory &&
      (services.GetHistoryManagementMask() & 1u) != 0 && !IsNoOptionalStepsTransactionOpen()) {
    _AfterRun_FootPrint(status, r1, r2);
  }

  const bool optionalSteps = status != 0 && !IsNoOptionalStepsTransactionOpen();
  if (status == 0) {
    if (r2 == 1 && services.IsCheckUpActivated()) {
      services.RunForeignStep(*this, "ReInitLocalContext");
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

void KyrExtTopOperator::_AfterRun_FootPrint(int, int, int) {
  RunNamedStep(*this, "_AfterRun_FootPrint");
}

void KyrExtTopOperator::_AfterRun_IncrementalStreamCheck(int) {
  RunNamedStep(*this, "_AfterRun_IncrementalStreamCheck");
}

void KyrExtTopOperator::_AfterRun_QZ7_ReOrder() { RunNamedStep(*this, "_AfterRun_QZ7_ReOrder"); }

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
            services.RunForeignStep(*this, "KyrOrxUnsmartGeometryChecker");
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
    KyrOrxTransaction transaction(kNoOptionalStepsTransaction, nullptr);
    try {
      services.RunForeignStep(*this, "KyrTopOrxAttributePropagatorEngine");
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        if (IsCellTrackerForced()) op->EnableCellTracker(false);
        throw;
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
  if (!op->IsFullyDefinedForInputAndOutputObjects())
    op->RequireDefinitionOfInputAndOutputObjects();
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

void KyrExtTopOperator::_AfterRun_Check() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_AfterRun_Check");
  if (!IsVoBSupported()) return;
  services.RunForeignStep(*this, "_AfterRun_Check");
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

// Only an operator whose result is completed and frozen, both in the extension and in the
// operator, is memorised.
void KyrExtTopOperator::_AfterRun_QZ7_CheckUpMemorize() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_AfterRun_QZ7_CheckUpMemorize");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op || !GetFactory()) return;
  if (GetFreezeMode() != KyrBodyFreezeMode_On || op->freezeMode_ != KyrBodyFreezeMode_On) return;
  services.RunForeignStep(*this, "_AfterRun_QZ7_CheckUpMemorize");
}

// _AfterRun_QZ7_JournalOfDomains: src/journal/KyrExtTopOperator_JournalOfDomains.cpp.
