// The input and output checks of a replayed operator, and its dumps at replay.

#include <cstdlib>
#include <vector>

#include "KyrBody.h"
#include "KyrCellTrackingData.h"
#include "KyrContextForFastRun.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrContextForFastRunExt.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyChecker.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrReplayCheckReport.h"
#include "KyrReplayCheckStep.h"
#include "KyrReplayDump.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopMultiResult.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVoBRecord.h"
#include "KyrVqLog.h"
#include "live/KyrLiveBody.h"

namespace {

using Step = KyrReplayCheckStep;

KyrExtTopOperator* TopExtensionOf(KyrTopOperator* op) {
  KyrExtTopOperator* ext = op->GetTopExtensible(false);
  if (!ext) ext = dynamic_cast<KyrExtTopOperator*>(op->RequireExtensible());
  return ext;
}

int Verdict(int failures, int weakFailures) {
  if (failures != 0) return 2;
  return weakFailures != 0 ? 1 : 0;
}

}  // namespace

// The input check: one step "CheckInput_Factory", which needs a factory and declared inputs (or
// an operator declared to have none).
int KyrTopOperator::CheckInput(KyrOrxOutput& out) {
  KyrReplayCheckReport* report = KyrReplayCheckReport::Find();
  KyrExtTopOperator* ext = TopExtensionOf(this);
  if (!ext) {
    KyrOrxnull();
    return 2;
  }
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetReplayOfOperator(this);
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  int inputCount = 0;
  if (KyrTopCheckJournalData* data = ext->GetTopCheckJournalData(false)) {
    inputCount = data->copyModeInputBodies.Size() + data->copyModeInputObjects.Size() +
                 data->noCopyModeInputBodies.Size() + data->noCopyModeInputObjects.Size();
  }
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  int counted = 0;
  Step step(Step::kCheckInput_Factory, replay, report, out);
  step.Begin();
  if (GetFactory() && (inputCount > 0 || ext->HasNoInputObjects())) {
    if (!step.IsAvailable()) {
      step.PassIfNotPositive();
    } else if (Step::IsUnderMemoryChecker()) {
      status << "   No Check Under Purify "
             << "\n";
      step.PassIfNotPositive();
    } else if (Step::IsCheckUpNull()) {
      status << "   KyrVq_CHECKUP=NULL , no factory check done"
             << "\n";
      step.PassIfNotPositive();
    } else {
      KyrListPtrKyrIOrxObject inputs;
      if (KyrTopCheckJournalData* data = ext->GetTopCheckJournalData(false)) {
        const KyrListPtrKyrBody* bodies[2] = {&data->copyModeInputBodies,
                                              &data->noCopyModeInputBodies};
        const KyrListPtrKyrIOrxObject* others[2] = {&data->copyModeInputObjects,
                                                    &data->noCopyModeInputObjects};
        for (int pass = 0; pass < 2; ++pass) {
          for (int i = 1; i <= bodies[pass]->Size(); ++i) inputs.Append((*bodies[pass])[i]);
          for (int i = 1; i <= others[pass]->Size(); ++i) inputs.Append((*others[pass])[i]);
        }
      }
      const int faults = KyrVqLog::check(GetFactory(), inputs, "KyrTopOperator::CheckInput");
      if (faults != 0) {
        out << "<** KyrTopOperator::CheckInput FAILED with " << faults << " ERRORS"
            << "\n";
        status << "    CheckUp(Input) : KO (Severe ERRORS)"
               << "\n";
        counted = step.Registered(ext->KyrOrxReplay_CheckInput_Factory(out));
      } else {
        status << "   CheckUp(Input) : OK"
               << "\n";
        step.PassIfNotPositive();
      }
    }
  } else {
    out << "<** KyrTopOperator::CheckInput() FAILED with NO INPUT DEFINED .."
        << "\n";
    status << "   CheckInput : KO  (Undefined Input for CheckUp)"
           << "\n";
    counted = step.Registered(ext->KyrOrxReplay_CheckInput_Factory(out));
  }
  step.End();
  return counted != 0 ? 2 : 0;
}

// The output check: the extension's own check, then the persistency, live-body, factory and
// cell-tracker steps, in this order.
int KyrTopOperator::CheckOutput(KyrOrxOutput& out) {
  KyrReplayCheckReport* report = KyrReplayCheckReport::Find();
  KyrExtTopOperator* ext = TopExtensionOf(this);
  if (!ext) {
    KyrOrxnull();
    return 2;
  }
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetReplayOfOperator(this);
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  KyrOrxOutput& status = KyrOrxOutput::GetOut();
  int failures = 0;
  int weakFailures = 0;

  Step extension(Step::kCheckOutput_Extension, replay, report, out);
  if (extension.IsAvailable()) {
    extension.status = Step::kRunning;
    extension.Begin();
    const int answer = ext->CheckOutput(out);
    if (answer == 2) {
      failures += extension.Registered(ext->KyrOrxReplay_CheckOutput_Extension(out));
    } else if (answer == 1) {
      const int registered = ext->KyrOrxReplay_CheckOutput_Extension(out);
      if (registered != 0) {
        weakFailures += registered;
        if (extension.status != Step::kCounted) extension.status = Step::kTakenInCharge;
      } else {
        extension.status = Step::kTakenInCharge;
      }
    } else {
      extension.PassIfNegative();
    }
    extension.End();
  }

  // The objects of the run: the inputs, then the results; the frozen ones are those the
  // persistency step saves and loads back.
  const bool freeze = GetFreezeMode() != KyrBodyFreezeMode_Off;
  int allCount = 0;
  int frozenCount = 0;
  KyrListPtrKyrIOrxObject allObjects;
  if (KyrTopCheckJournalData* data = ext->GetTopCheckJournalData(false)) {
    const KyrListPtrKyrBody* bodies[2] = {&data->copyModeInputBodies, &data->noCopyModeInputBodies};
    const KyrListPtrKyrIOrxObject* others[2] = {&data->copyModeInputObjects,
                                                &data->noCopyModeInputObjects};
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 1; i <= bodies[pass]->Size(); ++i) {
        ++allCount;
        allObjects.Append((*bodies[pass])[i]);
        if (freeze && (*bodies[pass])[i]) ++frozenCount;
      }
      for (int i = 1; i <= others[pass]->Size(); ++i) {
        ++allCount;
        KyrIOrxObject* object = (*others[pass])[i];
        allObjects.Append(object);
        KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
        if (freeze && impl && impl->GetFactory()) ++frozenCount;
      }
    }
  }
  KyrBody** results = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int resultCount = 0;
  ext->GetAllResults(results, journals, resultCount);
  for (int i = 0; i < resultCount; ++i) {
    if (!results[i]) continue;
    ++allCount;
    allObjects.Append(results[i]);
    if (freeze) ++frozenCount;
  }
  std::vector<KyrBody*> resultBodies(results, results + resultCount);
  std::free(results);
  std::free(journals);

  Step persistency(Step::kCheckOutput_Persistency, replay, report, out);
  if (replay && persistency.IsAvailable() && frozenCount > 0) {
    if (!CheckOutputPersistency(persistency, ext, out, failures)) return 2;
  }

  // Each result that carries a live body must pass the live-body check (a warning, 0x20, is not
  // a failure); the first that does not ends the step.
  Step liveBody(Step::kCheckOutput_LiveBody, replay, report, out);
  if (liveBody.IsAvailable()) {
    liveBody.Begin();
    KyrLiveBodyChecker checker(GetSoftwareConfiguration(), ext->GetDRepBehavior());
    for (KyrBody* result : resultBodies) {
      KyrLiveBody* live = result ? KyrLiveBody::GetLiveBody(result) : nullptr;
      if (!live) continue;
      if (liveBody.status == Step::kNotEvaluated) liveBody.status = Step::kRunning;
      if ((checker.CheckLiveBody(live, false) & ~0x20) != 0) {
        out << "<** KyrTopOperator::CheckOutput() FAILED because LiveResultBody is not valid (for "
               "KyrBody#"
            << KyrReplayDump::TagOf(result) << ")"
            << "\n";
        status << "   CheckOutput : KO  (LiveResultBody is not valid.)"
               << "\n";
        failures += liveBody.Registered(ext->KyrOrxReplay_CheckOutput_LiveBody(out));
        break;
      }
      liveBody.PassIfNegative();
    }
    liveBody.End();
  }

  Step factory(Step::kCheckOutput_Factory, replay, report, out);
  if (factory.IsAvailable()) {
    factory.Begin();
    if (GetFactory() && allCount > 0) {
      if (Step::IsUnderMemoryChecker()) {
        status << "   No Check Under Purify "
               << "\n";
      } else if (Step::IsCheckUpNull()) {
        status << "   KyrVq_CHECKUP=NULL , no factory check done"
               << "\n";
      } else {
        const int faults = KyrVqLog::check(GetFactory(), allObjects, "KyrTopOperator::CheckOutput");
        if (faults != 0) {
          out << "<** KyrTopOperator::CheckOutput FAILED with " << faults << " ERRORS"
              << "\n";
          status << "    CheckUp(Output) : KO (Severe ERRORS)"
                 << "\n";
          failures += factory.Registered(ext->KyrOrxReplay_CheckOutput_Factory(out));
        } else {
          status << "   CheckUp(Output) : OK"
                 << "\n";
          factory.PassIfNotPositive();
        }
      }
    } else {
      out << "<** KyrTopOperator::CheckOutput() FAILED with NO INPUT DEFINED .."
          << "\n";
      status << "   CheckOutput : KO  (Undefined Input for CheckUp)"
             << "\n";
      failures += factory.Registered(ext->KyrOrxReplay_CheckOutput_Factory(out));
    }
    factory.End();
  }

  Step tracker(Step::kCheckOutput_CellTrackerData, replay, report, out);
  if (tracker.IsAvailable()) {
    tracker.Begin();
    if (IsCellTrackerEnable() && GetJournal()) {
      KyrOrxCellTrackerImp* cellTracker = CreateCellTracker();
      if (!cellTracker) {
        tracker.status = Step::kCounted;
        ++failures;
      } else {
        if (ext->IsEnableMultiDimensionTrack()) cellTracker->SetMultiDimensionTrack(1);
        KyrListPtrKyrBody inputs;
        GetInputBodies(inputs);
        if (!cellTracker->CheckOutput(inputs, out, 1)) {
          failures += tracker.Registered(ext->KyrOrxReplay_CheckOutput_CellTrackerData(out));
          status << "  Cell Tracker : CheckOutput KO  "
                 << "\n";
        } else {
          status << "  Cell Tracker : CheckOutput OK  "
                 << "\n";
          tracker.status = Step::kPassed;
        }
        delete cellTracker;
      }
    }
    tracker.End();
  }
  return Verdict(failures, weakFailures);
}

void KyrTopOperator::Dump(KyrOrxOutput& out) {
  KyrOrxOperator::Dump(out);
  KyrSoftwareConfiguration* configuration =
      GetTopExtensible(false) ? GetSoftwareConfiguration() : nullptr;
  KyrReplayDump::Settings(out, configuration, GetFreezeMode(),
                          IsFullyDefinedForInputAndOutputObjects());
  if (!result_) {
    if (KyrOrxJournalList* journal = GetJournal()) journal->Dump(out);
  }
  if (IsCellTrackerEnable())
    out << " CellTracker is enabled  "
        << "\n";
  if (addedAgents_) {
    out << "\n"
        << addedAgents_->Size() << " User added KyrDeclarativeManifoldAgent :"
        << "\n";
    for (int i = 1; i <= addedAgents_->Size(); ++i) {
      if (KyrDeclarativeManifoldAgent* agent = (*addedAgents_)[i]) {
        agent->Dump(out);
      } else {
        out << "   NULL agent"
            << "\n";
      }
    }
    out << "\n";
  }
  KyrExtTopOperator* ext = TopExtensionOf(this);
  if (!ext) return;
  KyrReplayDump::FastRunContext(out, ext->GetContextForFastRun());
  DumpVoBTool(ext->GetVoBTool(), out);
  const KyrListPtrKyrOrxDiagnosis& references = ext->ReadWarningReference();
  if (references.Size() > 0) {
    out << " Warning Diagnosis Reference: "
        << "\n";
    for (int i = 1; i <= references.Size(); ++i) {
      if (const KyrOrxDiagnosis* diagnosis = references[i]) {
        out << "\t [" << i << "] = " << diagnosis->GetErrorId() << "\n";
      }
    }
    out << "\n";
  }
  if (KyrTopImprintCellServices::IsImprint_OrxReplay()) {
    if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
    KyrReplayDump::ImprintedCells(out, ext->GetTopCheckJournalData(false));
  }
}

void KyrTopOperator::DumpOutput(KyrOrxOutput& out) {
  KyrOrxOperator::DumpOutput(out);
  KyrExtTopOperator* ext = TopExtensionOf(this);
  if (result_) {
    out << " KyrTopOperator::_Result = " << KyrReplayDump::TagOf(result_) << "\n";
    if (KyrOrxJournalList* journal = GetJournal()) {
      journal->Dump(out);
      journal->Tass();
      journal->Dump(out);
    }
  } else if (GivesBodyAsResult() && ext) {
    try {
      ext->DumpAllResults(out);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      out << "*DumpAllResults() throws an Error : " << error.GetText() << "*";
      error.Flush();
    }
  }
  if (ext && ext->IsVoBSupported()) {
    if (const KyrOrxVoBTool* tool = ext->GetVoBTool()) {
      out << "VoBTool is active!"
          << "\n";
      if (tool->options.AnyOn()) {
        KyrListPtrKyrOrxVoBResult results;
        bool succeeded = false;
        ext->GetVoBResults(results, true, succeeded);
        DumpVoBResults(out, results);
        for (int i = 1; i <= results.Size(); ++i) delete results[i];
      }
    } else {
      out << "VoBTool is NOT active!"
          << "\n";
    }
  }
}

void KyrTopOperator::DumpTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  if (!reference) {
    KyrOrxnull();
  } else if (KyrOrxJournalList* journal = reference->GetJournal()) {
    journal->Dump(out);
  }
  out << " Reference Body  = "
      << KyrReplayDump::TagOf(reference ? reference->GetOutputBody() : nullptr) << "\n";
  if (IsCellTrackerEnable()) {
    KyrGeoFactory* factory = GetFactory();
    if (!factory) {
      KyrOrxnull();
    } else {
      KyrExtOrxReplay* replay = KyrExtOrxReplay::GetExtOrxReplay(factory);
      if (KyrCellTrackingData* tracking = replay ? replay->GetKyrCellTrackingData() : nullptr) {
        KyrListPtrKyrBody inputs, outputs;
        GetInputBodies(inputs);
        // A multi-result operator is tracked to each of its results, another to the reference.
        if (KyrTopMultiResult* multi = IsMultiResult()) {
          multi->BeginningResult();
          const int count = multi->GetNumberOfResults();
          for (int i = 0; i < count; ++i) {
            multi->NextResult();
            if (KyrBody* result = multi->GetResult()) {
              outputs.Append(result);
            } else {
              KyrOrxnull(__FILE__, __LINE__);
            }
          }
        } else if (KyrBody* output = reference ? reference->GetOutputBody() : nullptr) {
          outputs.Append(output);
        }
        tracking->Dump(inputs, outputs, out);
      }
    }
  }
  if (KyrExtTopOperator* ext = TopExtensionOf(this)) {
    KyrContextForFastRun* context = ext->GetContextForFastRun();
    KyrContextForFastRunExt* extensible = context ? context->GetExtensible() : nullptr;
    if (extensible) {
      const int stored = extensible->GetStatusStoredForReplay();
      if (stored == 1)
        out << " The Fast Run is Possible "
            << "\n";
      if (stored == 0)
        out << " The Fast Run is Impossible "
            << "\n";
    }
  }
  KyrExtTopOperator* referenceExt = reference ? reference->GetTopExtensible(false) : nullptr;
  if (referenceExt && referenceExt->GetRefErrorInfo()) {
    out << " Reference Error :"
        << "\n"
        << " --------------- "
        << "\n";
    referenceExt->GetRefErrorInfo()->Dump(out);
  }
}
