// The writing half of the common operator record, on the operator's extension, and the small
// members of the record that live there (redefinition, saved error, volume-of-body results).

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "KyrBody.h"
#include "KyrCellTrackingData.h"
#include "KyrContextForFastRun.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDRepBehavior.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricalServicesToTopologicalExtensions.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperator.h"
#include "KyrOrxStream.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrRecordFields.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorRecordFormat.h"
#include "KyrTopVoBOperator.h"
#include "KyrVoBRecord.h"
#include "KyrWeekVersioning.h"

namespace {

// The version the writer gives the record: 12, or 11 while the debug switch
// "KyrOrxReplayStreamHeader" holds 1 to 5 (read once; 0 without debugging).
short RecordVersionToWrite() {
  static KyrReadOnce<int> kSwitchOnce;
  const int kSwitch = kSwitchOnce.Get([&] {
    return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv("KyrOrxReplayStreamHeader") : 0;
  });
  return KyrTopOperatorRecordFormat::VersionForHeaderSwitch(kSwitch);
}

// Whether "KyrOrxCellTrackerIncativateOrxReplayRecording" is set (read once).
bool CellTrackingRecordingOff() {
  static KyrReadOnce<bool> kOffOnce;
  const bool kOff = kOffOnce.Get(
      [&] { return KyrGetEnv("KyrOrxCellTrackerIncativateOrxReplayRecording") != nullptr; });
  return kOff;
}

void AppendBodies(KyrListPtrKyrIOrxObject& objects, const KyrListPtrKyrBody& bodies) {
  for (KyrBody* body : bodies) objects.Append(body);
}

void WriteBodyList(KyrOrxStream& stream, const KyrListPtrKyrBody& bodies, const char* count,
                   const char* list) {
  stream.WriteLong(bodies.Size(), count);
  if (bodies.Size() == 0) return;
  KyrListPtrKyrIOrxObject objects(bodies.Size());
  AppendBodies(objects, bodies);
  stream.GetImpl()->WriteListOfLinkedObjects(objects, list, 0);
}

}  // namespace

void KyrExtTopOperator::WriteInput(KyrOrxStream& stream) {
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  WriteTopOperator(GetFactory(), stream, true, true);
}

// The record is one stream header block of version 1. After its first two fields, every field
// lies inside one factory block of the objects of the record: the objects named by the lists of
// the record (all objects, location and context bodies of the warnings) are written once, as
// records of that block, and each list refers to them.
void KyrExtTopOperator::WriteTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream,
                                         bool specifiedInOut, bool inputRecord) {
  KyrTopOperator* op = GetTopOperator();
  if (!op) return;
  KyrOrxStreamImpl* impl = stream.GetImpl();
  const short version = RecordVersionToWrite();

  KyrContextForFastRunExt* context = nullptr;
  if (KyrContextForFastRun* base = GetContextForFastRun()) {
    context = base->GetExtensible();
    if (!context) KyrOrxnull(__FILE__, __LINE__);
  }
  KyrGeoFactory* dataFactory = specifiedInOut ? GetFactory() : factory;

  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(version, "iVersion");
  stream.WriteBoolean(specifiedInOut, "SpecifiedInOut");
  impl->OpenFactoryForWrite(dataFactory, 1);
  try {
    if (specifiedInOut) {
      KyrListPtrKyrIOrxObject objects;
      int32_t output = 0, bodyCopy = 0, otherCopy = 0, bodyNoCopy = 0, otherNoCopy = 0;
      int32_t neutral = 0, outputErrors = 0;
      int fastRunBodies = 0;
      if (const KyrTopCheckJournalData* data = checkJournalData_) {
        // An input record of an operator that may run several times holds no previous output,
        // while the dated switch says so.
        const bool noPreviousOutput = inputRecord && AllowMultiRun() &&
                                      GetWeekVersioning("NoPreviousOutput", 37, true);
        if (!noPreviousOutput) {
          if (data->outputBody) {
            objects.Append(data->outputBody);
            output = 1;
          }
          AppendBodies(objects, data->multipleOutputBodies);
          output += 2 * data->multipleOutputBodies.Size();
        }
        AppendBodies(objects, data->copyModeInputBodies);
        bodyCopy = data->copyModeInputBodies.Size();
        objects.Append(data->copyModeInputObjects);
        otherCopy = data->copyModeInputObjects.Size();
        AppendBodies(objects, data->noCopyModeInputBodies);
        bodyNoCopy = data->noCopyModeInputBodies.Size();
        objects.Append(data->noCopyModeInputObjects);
        otherNoCopy = data->noCopyModeInputObjects.Size();
        objects.Append(data->otherInputObjects);
        neutral = data->otherInputObjects.Size();
        if (version > 11) {
          AppendBodies(objects, data->outputErrors);
          outputErrors = data->outputErrors.Size();
        }
      }
      if (context) context->WriteFastRunBodies(fastRunBodies, objects);

      stream.WriteLong(output, "OutputBody");
      stream.WriteLong(bodyCopy, "InputBodyCopy");
      stream.WriteLong(otherCopy, "InputOtherCopy");
      stream.WriteLong(bodyNoCopy, "InputBodyNOCopy");
      stream.WriteLong(otherNoCopy, "InputOtherNOCopy");
      stream.WriteLong(neutral, "InputNeutral");
      stream.WriteLong(fastRunBodies, "FastRunOldBodies");
      if (version > 11) stream.WriteLong(outputErrors, "OutputErrors");
      stream.WriteLong(objects.Size(), "NbGeometry");
      if (objects.Size() > 0) impl->WriteListOfLinkedObjects(objects, "AllObjects", 0);
    }

    // The topological data. An output record made while the replay carries journals holds the
    // journal of the run's first result, packed, in place of the operator's own.
    KyrTopData recorded = GetTopData();
    std::unique_ptr<KyrOrxJournalList> resultJournal;
    if (!inputRecord &&
        KyrGeometricalServicesToTopologicalExtensions::KyrOrxReplayWithJournaling()) {
      KyrOrxJournalList* journal = recorded.GetJournal();
      try {
        KyrBody** bodies = nullptr;
        KyrOrxJournalList** journals = nullptr;
        int count = 0;
        GetAllResults(bodies, journals, count);
        if (count > 0) journal = journals ? journals[0] : nullptr;
        std::free(bodies);
        std::free(journals);
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
      }
      if (journal) {
        resultJournal.reset(journal->Duplicate());
        resultJournal->Tass();
        recorded.SetJournal(resultJournal.get());
      }
    }
    recorded.Stream(dataFactory, stream);
    recorded.SetJournal(nullptr);

    KyrBodyFreezeMode freeze = op->GetFreezeMode();
    if (freeze != KyrBodyFreezeMode_Off && freeze != KyrBodyFreezeMode_On &&
        freeze != KyrBodyFreezeMode_NoCompletion) {
      KyrOrxnull(__FILE__, __LINE__);
      freeze = KyrBodyFreezeMode_Off;
    }
    stream.WriteShort(static_cast<short>(freeze), "FreezeMode");

    stream.WriteBoolean(context != nullptr, "");
    if (context) context->WriteInput(stream, dataFactory);

    // Cell tracking: a tracker the framework switched on by itself is no request of the caller.
    const bool requested = op->IsCellTrackerEnable() && !IsCellTrackerForced();
    const bool recordTracking = requested && !CellTrackingRecordingOff();
    stream.WriteBoolean(recordTracking, "");
    if (recordTracking) {
      // The data of a replayed run, made from the run when it has none yet. A platform error
      // while making them leaves the record without data.
      KyrCellTrackingData* tracking = nullptr;
      if (GetOperator() && GetOperator()->GetNumberOfReplay() > 0) {
        try {
          if (!GetCellTrackingData()) GenerateCellTrackingData();
        } catch (KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          error.Flush();
        }
        tracking = GetCellTrackingData();
      }
      stream.WriteBoolean(tracking != nullptr, "");
      if (tracking) tracking->WriteToStream(impl);
    }

    const KyrListPtrKyrDeclarativeManifoldAgent* agents = op->GetAddedAgents();
    const int agentCount = agents ? agents->Size() : 0;
    stream.WriteLong(agentCount, "UserAddedAgents");
    for (int i = 1; i <= agentCount; ++i)
      KyrDeclarativeManifoldAgent::StreamAgent(version >= 8 ? 1 : 0, (*agents)[i], stream);

    stream.WriteBoolean(GetVoBTool() != nullptr, "");
    if (const KyrOrxVoBTool* tool = GetVoBTool()) {
      WriteVoBTool(*tool, &stream);
      KyrListPtrKyrOrxVoBResult results;
      bool succeeded = false;
      GetVoBResults(results, true, succeeded);
      stream.WriteLong(succeeded ? results.Size() : 0, "");
      for (KyrOrxVoBResult* result : results) {
        if (succeeded && result) WriteVoBResult(*result, &stream);
        delete result;
      }
    }

    stream.WriteBoolean(GetFailsafeMode(), "FailsafeMode");
    if (version >= 9) {
      KyrDRepBehavior::Stream(GetDRepBehavior(), stream);
    }

    if (version >= 11) {
      const short mode = KyrTopOperatorRecordFormat::WarningModeToRecord(op->GetWarningMode());
      stream.WriteShort(mode, "WarningMode");
      if (mode != KyrTopOperatorRecordFormat::kRecordedWarningOff) {
        if (mode == KyrTopOperatorRecordFormat::kRecordedWarningAdvanced) {
          stream.WriteLong(HasModeFlag(kFlagWarningAdvancedKind) ? 1 : 0, "AdvancedModeIntValue");
        }
        KyrListPtrKyrOrxDiagnosis diagnoses;
        ReadWarningDiagnosis(diagnoses);
        stream.WriteLong(diagnoses.Size(), "NbDiag");
        for (const KyrOrxDiagnosis* diagnosis : diagnoses) {
          KyrListPtrKyrBody locations, inputs, contexts;
          if (diagnosis) diagnosis->GetLocationWithInputBodies(locations, inputs, contexts, 1);
          KyrWriteRecordText(stream, diagnosis ? diagnosis->GetMessageId() : std::string(),
                             "ErrorMsgId");
          WriteBodyList(stream, locations, "NbLocationBodies", "LocationList");
          WriteBodyList(stream, contexts, "NbContextBodies", "ContextList");
        }
      }
    }
    impl->CloseFactoryForWrite();
  } catch (...) {
    // The stream is left unusable by the error; its header and block are closed when they can
    // be, so that the error that goes on is the writer's own.
    try {
      impl->CloseFactoryForWrite();
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    try {
      stream.CloseWriteStreamHeader();
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  stream.CloseWriteStreamHeader();
}

void KyrExtTopOperator::Redefinition() {
  KyrTopOperator* op = GetTopOperator();
  if (!op) return;
  op->SetFullyDefinedForInputAndOutputObjects(false);
  op->RequireDefinitionOfInputAndOutputObjects();
  op->SetFullyDefinedForInputAndOutputObjects(true);
}

void KyrExtTopOperator::WriteTopOpStochasticAfterRun(KyrOrxStream& stream) {
  KyrGMErrorInfo* info = GetErrorInfo();
  if (!info || !info->IsTopErrorInfo()) return;
  KyrOrxStreamImpl* impl = stream.GetImpl();
  impl->OpenFactoryForWrite(GetFactory(), 1);
  static_cast<KyrGMTopErrorInfo*>(info)->Write(stream);
  impl->CloseFactoryForWrite();
}

void KyrExtTopOperator::GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool copies,
                                      bool& succeeded) {
  succeeded = false;
  if (KyrTopVoBOperator* op = GetVoBOperator()) op->GetVoBResults(results, copies, succeeded);
}
