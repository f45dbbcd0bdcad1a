#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrExtTopRunSequenceSteps.h"
#include "KyrGeoFactory.h"
#include "KyrGeoToTopo.h"
#include "KyrListTypes.h"
#include "KyrOrxChain.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxDebug.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxUnit.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqSwitch.h"
#include "KyrVq_CHECKUP.h"
#include "KyrVq_SetOfAnomalyTrackerImpl.h"
#include "KyrechSetOfChar.h"
#include "OrxDqnBeforeRunCallback.h"
#include "jur/NuxNode.h"

namespace {

using KyrExtTopRunSteps::IsOtherContainer;
using KyrExtTopRunSteps::IsSameText;
using KyrExtTopRunSteps::kNeverSavedIncrementally;
using KyrExtTopRunSteps::kNoOptionalStepsTransaction;
using KyrExtTopRunSteps::NeedsAttributePropagation;
using KyrExtTopRunSteps::ReadDeclaredInputBodies;
using KyrExtTopRunSteps::TestOperatorModeSwitch;
using KyrExtTopRunSteps::UpDownStatsSwitch;

int CheckInputJournalSwitch() {
  static KyrReadOnce<int> valueOnce;
  const int value =
      valueOnce.Get([&] { return KyrVqSwitch::DebugInteger("KyrGMTessformCheckInputJournal"); });
  return value;
}

bool GeoToTopoSwitch() {
  static KyrReadOnce<bool> onOnce;
  const bool on = onOnce.Get([&] { return KyrVqSwitch::PlainText("KyrGeoToTopo") != nullptr; });
  return on;
}

}  // namespace

// The before-run sequence: prepares a repeated run, then runs the debug, capture and record
// steps that switches and platform modes ask for. A transaction of kind 0x40000 (a run made by
// the attribute propagation or the unsmart-geometry check) skips the steps from the check-up to
// the chain record; the volume-of-bodies set-up, the fast-run notice and the trace still run.
bool KyrExtTopOperator::BeforeRun(int r1, int r2) {
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return true;
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  if (OrxDqnBeforeRunCallback* callback = OrxDqnBeforeRunCallback::Get()) {
    callback->BeforeRun(op, r1, r2);
  }
  KyrGeoFactory* factory = GetFactory();

  if (CheckInputJournalSwitch() == 1) {
    _BeforeRun_EmptyJournalCheck();
  } else {
    op->SetJournalEmptyAtStart(true);
  }
  if (UpDownStatsSwitch() != 0) {
    KyrExtTopRunSteps::UpDownStatsHandle(r2) = KyrOrxDebug::UpDownStatsStart(GetOperator(), factory);
  }
  if (AllowMultiRun()) _BeforeRun_AllowMultiRun();

  if (!KyrOrxTransaction::TrueSearch(kNoOptionalStepsTransaction)) {
    if (r2 == 1 && services.IsCheckUpActivated()) _BeforeRun_QZ7_CheckUpMemorize();
    if (KyrTopRunSequenceServices::AreFootPrintsTaken() && factory &&
        (services.GetHistoryManagementMask() & 1u) != 0) {
      _BeforeRun_FootPrint(r1);
    }

    const int unsmart = services.GetUnsmartGeometryMode();
    if (factory && (unsmart == 1 || unsmart == 2)) _BeforeRun_QZ7_UnsmartGeometry(r1);

    if (r1 == 1) {
      if (factory && NeedsAttributePropagation(*this, services, factory)) {
        _BeforeRun_QZ7_OrxAttributePropagation();
      }

      KyrTopImprintCellServices::DecorateForTests(op);

      if (services.GetIncrementalStreamMode() == 2 && TestOperatorModeSwitch() != 0 &&
          KyrSubdSession::GetSubdSession() != 1 &&
          !IsSameText(op->GetOperatorId(), kNeverSavedIncrementally)) {
        _BeforeRun_IncrementalStreamSave(2);
      }
      if (GeoToTopoSwitch()) _BeforeRun_DecorateNames();
      if (r2 == 1 && services.IsJournalOfDomainsActivated()) _BeforeRun_QZ7_JournalOfDomains();
    }

    if (services.IsChainRecordAuthorized() && services.SelectOrCreateChain(factory, r2)) {
      _BeforeRun_Chain();
    }
  }

  if (KyrGetEnv("Use_VoBOption_Activated") && IsVoBSupported()) _BeforeRun_Check();
  if (r1 == 1) _BeforeRun_Test();
  if (services.HasFastRunContextExtension(*this)) {
    services.RunForeignStep(*this, "BeforeRun_ContextFR");
    KyrContextForFastRun* context = GetContextForFastRun();
    if (KyrContextForFastRunExt* extension = context ? context->GetExtensible() : nullptr) {
      extension->BeforeRun_ContextFR();
    }
  }
  if (services.IsRunTraceActivated() && !runTrace_) {
    const char* id = GetOperatorId();
    if (!id) id = op->GetOperatorId();
    runTrace_ = new Nux::Trace("techno_run_topoperator", id ? id : "UnknownOperator");
  }
  return true;
}

// The journal-empty flag is set only when the caller's journal holds nothing yet; otherwise it
// keeps its value, so that the live result can refuse a journal that held items before the run.
void KyrExtTopOperator::_BeforeRun_EmptyJournalCheck() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_BeforeRun_EmptyJournalCheck");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return;
  KyrOrxJournalList* journal = op->GetJournal();
  if (journal && journal->GetNumberOfChildren() == 0) op->SetJournalEmptyAtStart(true);
}

// A repeated run starts as the first one did: no result and an empty journal.
void KyrExtTopOperator::_BeforeRun_AllowMultiRun() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_BeforeRun_AllowMultiRun");
  SetResult(nullptr);
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return;
  op->result_ = nullptr;
  if (KyrOrxJournalList* journal = op->GetJournal()) journal->ClearFrom(nullptr);
}

// Only an operator whose result is completed and frozen is memorised by the check-up; from here
// on its check record asks it to declare its inputs.
void KyrExtTopOperator::_BeforeRun_QZ7_CheckUpMemorize() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_BeforeRun_QZ7_CheckUpMemorize");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op || !GetFactory()) return;
  if (GetFreezeMode() != KyrBodyFreezeMode_On || op->freezeMode_ != KyrBodyFreezeMode_On) return;
  SetModeFlag(kFlagDeclareInputs, true);
  KyrListPtrKyrBody inputs;
  ReadDeclaredInputBodies(*op, inputs);
  const char* id = op->GetOperatorId();
  if (!id) id = KyrTopOperatorUtilities::SpecificOperator_NullOperatorId.CastToCharPtr();
  if (!KyrTopOperatorUtilities::IsAuthorizedFor_CheckUpMemorize(
          id, GetFactory(), IsOtherContainer(inputs, GetFactory())))
    return;
  // A manager met for the first time starts with an empty anomaly table and no input check done.
  KyrVq_SetOfAnomalyTracker* tracker = KyrVq_SetOfAnomalyManager::GetTracker();
  if (!tracker) {
    tracker = CreateKyrVq_SetOfAnomalyTracker();
    if (!tracker) KYR_THROW(KyrOrxNoMoreMemory());
    KyrVq_SetOfAnomalyManager::RegisterTracker(tracker);
    KyrVq_SetOfAnomalyManager::SetCheckInputOperatorsDone(false);
  }
  tracker->SetOrxOperator(op, 1);
  tracker->SetInputBodies(inputs);
  KyrVq_SetOfAnomalyManager::CheckInput();
  tracker->EnableCleanerCheck(1);
}

// The history footprint before the run reads nothing but the factory of an operator that gives a
// body; the after-run half reads its inputs and result.
void KyrExtTopOperator::_BeforeRun_FootPrint(int) {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_BeforeRun_FootPrint");
  if ((services.GetHistoryManagementMask() & 1u) == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (op && op->GivesBodyAsResult()) (void)op->GetFactory();
}

// The unsmart-geometry check after the run reads the cell tracker: switch it on for the runs
// the check looks at, and remember that the framework did so.
void KyrExtTopOperator::_BeforeRun_QZ7_UnsmartGeometry(int r1) {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_BeforeRun_QZ7_UnsmartGeometry");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return;
  if ((r1 == 1 || services.GetUnsmartGeometryMode() == 2) && !op->IsCellTrackerEnable()) {
    op->EnableCellTracker(true);
    SetCellTrackerForced(true);
  }
}

// The attribute propagation after the run follows the cells through the cell tracker; a fast
// run told not to track keeps it off.
void KyrExtTopOperator::_BeforeRun_QZ7_OrxAttributePropagation() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_BeforeRun_QZ7_OrxAttributePropagation");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op) return;
  const int forceNoTracker = services.GetForceNoCellTracker();
  if (forceNoTracker != 0 && GetContextForFastRun()) return;
  if (forceNoTracker != 2 && !op->IsCellTrackerEnable()) {
    op->EnableCellTracker(true);
    SetCellTrackerForced(true);
  }
}

// _BeforeRun_IncrementalStreamSave: KyrExtTopOperator_IncrementalStream.cpp.

// Each input body is decorated with names, counted from 1, after the operator declared them.
void KyrExtTopOperator::_BeforeRun_DecorateNames() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_BeforeRun_DecorateNames");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op || op->IsMultiResult()) return;
  if (!op->IsFullyDefinedForInputAndOutputObjects()) op->RequireDefinitionOfInputAndOutputObjects();
  KyrListPtrKyrBody bodies;
  op->GetInputBodies(bodies);
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrechSetOfChar names;
    KyrGeoToTopo::DecorateNames(i, names, false, bodies[i]);
  }
}

// _BeforeRun_QZ7_JournalOfDomains: src/journal/KyrExtTopOperator_JournalOfDomains.cpp.

// Appends a unit for this run to the current chain of the factory: the unit holds a copy of the
// operator's topological data and a replayable copy of the operator. A chain that belongs to no
// factory yet takes this one; a chain of another factory gets no unit. The recording of the
// operator may fail on platform errors: the run goes on without its copy.
void KyrExtTopOperator::_BeforeRun_Chain() {
  KyrTopRunSequenceServices& services = KyrTopRunSequenceServices::Get();
  services.OnStep(*this, "_BeforeRun_Chain");
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());
  if (!op || op->IsMultiResult()) return;
  KyrOrxChain* chain = KyrOrxChain::GetCurrentKyrOrxChain();
  if (!chain) return;
  if (!chain->GetFactory()) chain->SetFactory(GetFactory());
  if (chain->GetFactory() != GetFactory()) return;
  KyrOrxUnit* unit = chain->CreateUnitFromName(op->GetOperatorId());
  if (!unit) {
    KyrOrxOutput::GetOut() << KyrOrxEndl
                           << "BeforeRun_Chain : this operator does not have an identificator. We "
                              "cannot create an unit for it."
                           << KyrOrxEndl << KyrOrxEndl;
    return;
  }
  unit->SetTopData(&GetTopData());
  chain->Append(unit);
  try {
    unit->SetOperator(op);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

// Asks for the volume-of-bodies check of the result (all three checks, in the foreground) when
// the variable "Use_VoBOption_Activated" is set and the configuration is at the current build
// level; a tool the extension already holds is kept.
void KyrExtTopOperator::_BeforeRun_Check() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_BeforeRun_Check");
  if (!KyrGetEnv("Use_VoBOption_Activated")) return;
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  if (!configuration ||
      configuration->GetOrxLevel("") < KyrSoftwareConfiguration::GetCurrentLevel())
    return;
  KyrOrxVoBTool tool;
  tool.options.intersectionBetweenCells = 1;
  tool.options.geometricSelfIntersection = 1;
  tool.options.nonManifoldCreation = 1;
  SetVoBTool(&tool);
}
