// The common operator record on the operator: its write entries, its reader and the loading
// that every replay loader starts with, and the declaration of the recorded inputs and outputs.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCellTrackingData.h"
#include "KyrContextForFastRunExt.h"
#include "KyrCopyToCleanFactory.h"
#include "KyrDRepBehavior.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxScaleValue.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorRecordFormat.h"
#include "KyrVoBRecord.h"

namespace {

using Format = KyrTopOperatorRecordFormat;

// Smallest number of bytes one entry of a counted part of the record takes: a short field
// (agent entries), a header block (volume-of-body results), a text and two longs (diagnoses).
constexpr uint32_t kShortFieldBytes = 3;
constexpr uint32_t kHeaderBlockBytes = 7;
constexpr uint32_t kDiagnosisBytes = 15;

KyrGeoFactory* FactoryOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetFactory() : nullptr;
}

bool IsBody(const KyrIOrxObject* object) {
  return object && object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode);
}

[[noreturn]] void Damaged(const char* where) {
  KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, where));
}

// A list entry that names an object of another class than its range takes: no writer writes
// one.
[[noreturn]] void WrongClass(const char* where) {
  KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadReference,
                              (std::string(where) + ": an object that is not a body").c_str()));
}

int32_t ReadCount(KyrOrxStream& stream, const char* label) {
  int32_t value = 0;
  stream.ReadLong(value, label);
  if (value < 0) Damaged(label);
  return value;
}

bool BeforeEnd(const KyrOrxStream& stream) { return stream.GetNumberOfBytesToRead() > 0; }

// The operator the replay attached to the stream holds, as a topological operator.
// The scale test of a replay read without scale manager: the scale the test scenario asks for
// ("OrxScaleValue", read at each call; 0 when unset or without debugging) must be that of the
// factory's tolerances, within their relative bound. Without a factory the test fails.
bool ScaleValueHolds(KyrGeoFactory* factory) {
  if (!factory) return false;
  const char* text =
      KyrOrxDebugAvailable() ? KyrMathDebug::_stringGetEnv("OrxScaleValue") : nullptr;
  const double wanted = text ? std::atof(text) : 0.0;
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double scale = tolerance.GetScaleFactor();
  if (wanted == 0.0 || wanted == scale) return true;
  return std::fabs(1.0 - wanted / scale) <= tolerance.GetEpsgForRelativeTest();
}

// The scene a replay opens on: every object of the factory shown before is hidden; the inputs
// the replay copies are shown, the first in blue and the others in yellow, the inputs used as
// they are in grey and the recorded output in green.
void ShowReplayScene(KyrGeoFactory* factory, const KyrListPtrKyrIOrxObject& copied,
                     const KyrListPtrKyrIOrxObject& notCopied, KyrBody* outputBody) {
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object))
    if (KyrOrxDebug::IsShown(object)) KyrOrxDebug::NoShow(object);
  const auto show = [](KyrIOrxObject* object, int red, int green, int blue) {
    KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
    if (!impl) return;
    KyrOrxDebug::Show(impl);
    impl->PutColor(red, green, blue);
  };
  for (int i = 1; i <= copied.Size(); ++i) {
    if (i == 1)
      show(copied[i], 0, 0, 14);
    else
      show(copied[i], 14, 14, 0);
  }
  for (KyrIOrxObject* object : notCopied) show(object, 14, 14, 14);
  show(outputBody, 0, 14, 0);
}

KyrTopOperator* CurrentOperator(KyrExtOrxReplay* replay) {
  return replay ? replay->IsTopological() : nullptr;
}

// Reads a counted list of bodies written as a count and, when not 0, a list of the record's
// block; the count must be the list's size.
void ReadBodyList(KyrOrxStream& stream, const char* count, const char* list,
                  KyrListPtrKyrBody& bodies) {
  const int32_t n = ReadCount(stream, count);
  if (n == 0) return;
  KyrListPtrKyrIOrxObject objects;
  stream.GetImpl()->ReadListOfLinkedObjects(objects, list, 0);
  if (objects.Size() != n) Damaged(list);
  for (KyrIOrxObject* object : objects) {
    auto* body = IsBody(object) ? dynamic_cast<KyrBody*>(object) : nullptr;
    if (object && !body) WrongClass(list);
    if (!body) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    bodies.Append(body);
  }
}

// The warning part of the record (fields from "WarningMode" on), for versions 11 and up.
void ReadWarnings(KyrOrxStream& stream, KyrExtOrxReplay* replay) {
  short recorded = 0;
  stream.ReadShort(recorded, "WarningMode");
  const int mode = Format::WarningModeFromRecord(recorded);
  if (replay) replay->SetWarningMode(mode);
  KyrTopOperator* current = CurrentOperator(replay);
  KyrExtTopOperator* ext = current ? current->GetTopExtensible(false) : nullptr;
  if (!ext || mode == kKyrOrxWarningOff) return;
  if (mode == kKyrOrxWarningAdvanced) {
    int32_t advanced = 0;
    stream.ReadLong(advanced, "AdvancedModeIntValue");
    if (current->GetWarningMode() == kKyrOrxWarningAdvanced && (advanced & 1) != 0) {
      ext->SetModeFlag(KyrExtGeoOperator::kFlagWarningAdvancedKind, true);
    }
  }
  const int32_t count = ReadCount(stream, "NbDiag");
  KyrCheckRecordCount(stream, count, kDiagnosisBytes, "NbDiag");
  if (count > 0)
    KyrOrxOutput::GetOut() << "NoxAvecWarningOn"
                           << "\n";
  for (int32_t i = 0; i < count; ++i) {
    const std::string messageId = KyrReadRecordText(stream, "ErrorMsgId");
    KyrListPtrKyrBody locations, contexts;
    ReadBodyList(stream, "NbLocationBodies", "LocationList", locations);
    ReadBodyList(stream, "NbContextBodies", "ContextList", contexts);
    if (messageId.empty()) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    auto* diagnosis = new KyrOrxDiagnosis(messageId.c_str(), "KyrTopologicalObjects");
    diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
    for (KyrBody* body : contexts) diagnosis->AddContext(body);
    ext->AppendWarningReference(diagnosis);
    diagnosis->Release();
  }
}

// One range of the objects of the record: how many, whether they must be bodies, and where
// they go (null: read and not handed on).
struct Range {
  int32_t count;
  bool bodies;
  KyrListPtrKyrIOrxObject* list;
  bool handedOn;
};

}  // namespace

void KyrTopOperator::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator* ext = RequireTopExtension();
  if (!ext) return;
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  if (KyrMathDebug::_integerGetEnv("KyrOrxReplay_EmptyJournal") != 0) {
    KyrOrxOutput& trace = KyrOrxOutput::GetOut();
    trace << " ========================================================== "
          << "\n"
          << " KyrOrxReplay_EmptyJournal Actif : Empty InputOutputJournal "
          << "\n"
          << " ========================================================== "
          << "\n";
    if (KyrOrxJournalList* journal = GetJournal()) journal->ClearFrom(nullptr);
  }
  ext->WriteTopOperator(GetFactory(), stream, true, true);
}

void KyrTopOperator::WriteTopOutput(KyrOrxStream& stream) {
  KyrExtTopOperator* ext = RequireTopExtension();
  if (!ext) return;
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  KyrGMErrorInfo* error = ext->GetErrorInfo();
  KyrBody* result = nullptr;
  if (!error && GivesBodyAsResult()) result = GetResult();
  if (result) {
    SetResult(result);
    SetOutputBody(result);
  }
  if (error && error->IsTopErrorInfo()) {
    KyrListPtrKyrBody errorBodies;
    static_cast<KyrGMTopErrorInfo*>(error)->GetErrorObjects(errorBodies);
    ext->SetOutputErrors(errorBodies);
  }
  ext->WriteTopOperator(GetFactory(), stream, true, false);
}

void KyrTopOperator::WriteTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream,
                                      bool specifiedInOut) {
  if (KyrExtTopOperator* ext = RequireTopExtension()) {
    ext->WriteTopOperator(factory, stream, specifiedInOut, true);
  }
}

// The reader follows the layout of KyrExtTopOperator::WriteTopOperator: a header block, the
// version and the specified mark, then the factory block that holds every other field. The
// block's objects are made in the factory before its fields are read, so the factory is known
// first: the caller's, else that of the replay attached to the stream, else a new one.
void KyrTopOperator::ReadTopOperator(KyrGeoFactory* factory, KyrOrxStream& stream, KyrTopData& data,
                                     KyrBodyFreezeMode& mode, bool specifiedInOut,
                                     KyrListPtrKyrIOrxObject* copied,
                                     KyrListPtrKyrIOrxObject* notCopied, KyrBody** outputBody,
                                     KyrListPtrKyrIOrxObject* neutral, KyrOrxNoxScaleManager* scale,
                                     KyrContextForFastRunExt* context,
                                     KyrGeoFactory** factoryUsed) {
  if (factoryUsed) *factoryUsed = nullptr;
  KyrOrxStreamImpl* impl = stream.GetImpl();
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream);

  // What the caller's lists held before the read: a failed read leaves them so.
  const int copiedBefore = copied ? copied->Size() : 0;
  const int notCopiedBefore = notCopied ? notCopied->Size() : 0;
  const int neutralBefore = neutral ? neutral->Size() : 0;
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  KyrOrxTransaction transaction(1, nullptr);
  bool blockOpen = false;
  KyrGeoFactory* made = nullptr;
  try {
    short version = -1;
    stream.ReadShort(version, "iVersion");
    if (version < Format::kOldestReadVersion || version > Format::kCurrentVersion) {
      KYR_THROW(KyrOrxStreamError(KyrOrxStreamError::kBadHeader, "iVersion"));
    }
    bool specified = false;
    stream.ReadBoolean(specified, "SpecifiedInOut");
    if (specified != specifiedInOut || !specified) KyrOrxnull(__FILE__, __LINE__);

    if (!factory && replay) factory = replay->GetFactory();
    if (!factory) {
      if (!replay && !factoryUsed) {
        KyrOrxnull(__FILE__, __LINE__);
        stream.CloseReadStreamHeader(mark);
        return;
      }
      made = new KyrGeoFactory();
      factory = made;
      if (replay) {
        replay->SetFactory(made);
        replay->SetFactoryMadeForReplay(true);
        KyrExtOrxReplay::SetExtOrxReplay(made, replay);
      }
    }
    if (factoryUsed) *factoryUsed = factory;
    impl->OpenFactoryForRead(factory, 1);
    blockOpen = true;

    int32_t output = 0, bodyCopy = 0, otherCopy = 0, bodyNoCopy = 0, otherNoCopy = 0;
    int32_t neutralCount = 0, fastRunBodies = 0, outputErrors = 0, total = 0;
    KyrListPtrKyrIOrxObject objects;
    if (specified) {
      output = ReadCount(stream, "OutputBody");
      bodyCopy = ReadCount(stream, "InputBodyCopy");
      otherCopy = ReadCount(stream, "InputOtherCopy");
      bodyNoCopy = ReadCount(stream, "InputBodyNOCopy");
      otherNoCopy = ReadCount(stream, "InputOtherNOCopy");
      if (version > 1) neutralCount = ReadCount(stream, "InputNeutral");
      if (version > 2) fastRunBodies = ReadCount(stream, "FastRunOldBodies");
      if (version > 11) outputErrors = ReadCount(stream, "OutputErrors");
      total = ReadCount(stream, "NbGeometry");
      if (total > 0) impl->ReadListOfLinkedObjects(objects, "AllObjects", 0);
      if (objects.Size() != total) Damaged("AllObjects");
      // Old imprint attributes in the objects read are replaced by the newer one when asked.
      if (total > 0 && KyrTopImprintCellServices::Is_OldImprintSubstitution_Requested())
        KyrTopImprintCellServices::ReplaceByNewImprintAttribute(factory, objects);
    }
    const int32_t hasOutput = output & 1;
    const int32_t further = output >> 1;
    const int64_t sum = int64_t{hasOutput} + further + bodyCopy + otherCopy + bodyNoCopy +
                        otherNoCopy + neutralCount + fastRunBodies + outputErrors;
    // Counts that cut fewer objects than the list holds are reported and the ranges they give
    // are handed on (the objects past them are not); counts beyond the list name objects that
    // were never written.
    if (sum != total) KyrOrxnull(__FILE__, __LINE__);
    if (sum > total) Damaged("NbGeometry");

    // A debug replay may copy the objects of a record without output into a fresh factory,
    // which the later fields are read with too.
    static KyrReadOnce<bool> kCleanFactoryOnce;
    const bool kCleanFactory = kCleanFactoryOnce.Get([&] {
      return KyrOrxDebugAvailable() &&
             KyrMathDebug::_integerGetEnv("LoadReplay_To_CleanFacto") == 1 &&
             KyrMathDebug::_stringGetEnv("KyrOrxReplay") != nullptr;
    });
    if (kCleanFactory && hasOutput == 0 && further == 0 && outputErrors == 0) {
      CopyToCleanFactory(nullptr, factory, objects);
      if (factoryUsed) *factoryUsed = factory;
    }

    // A scale manager that makes a scaled factory of its own moves the objects into it: the
    // objects are then handed on through their images.
    if (scale) {
      scale->SetFactory(factory);
      KyrError* error = nullptr;
      scale->ApplyScale(error);
      if (error) {
        KyrError copy(*error);
        delete error;
        KYR_THROW(copy);
      }
      KyrGeoFactory* scaled = scale->GetScaledFactory();
      if (!scaled || scaled == factory) {
        scale = nullptr;
      } else {
        factory = scaled;
      }
    } else if (IsOrxScaleValue_Activated() && !ScaleValueHolds(factory)) {
      std::fputs(" XScaleKO No ScaleManager for operator through KyrTopOperator::ReadTopOperator\n",
                 stdout);
    }

    // Dispatch, range by range in the order of the objects.
    KyrListPtrKyrIOrxObject outputRange;
    const Range ranges[] = {
        {hasOutput, true, &outputRange, outputBody != nullptr},
        {further, true, nullptr, false},
        {bodyCopy, true, copied, true},
        {otherCopy, false, copied, true},
        {bodyNoCopy, true, notCopied, true},
        {otherNoCopy, false, notCopied, true},
        {neutralCount, false, neutral, true},
        {outputErrors, true, nullptr, false},
    };
    if (outputBody) *outputBody = nullptr;
    int position = 1;
    for (const Range& range : ranges) {
      if (range.count == 0) continue;
      if (range.handedOn && !range.list) KyrOrxnull(__FILE__, __LINE__);
      for (int32_t i = 0; i < range.count; ++i, ++position) {
        KyrIOrxObject* object = objects[position];
        if (scale && object) object = scale->ReadImage(object);
        if (range.bodies && object && !IsBody(object)) WrongClass("AllObjects");
        if (!object) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        if (range.handedOn && range.list) range.list->Append(object);
      }
    }
    if (outputBody && outputRange.Size() == 1) {
      *outputBody = dynamic_cast<KyrBody*>(outputRange[1]);
    }

    data.UnStream(factory, stream, 1);

    short freeze = 0;
    stream.ReadShort(freeze, "FreezeMode");
    if (freeze == KyrBodyFreezeMode_Off || freeze == KyrBodyFreezeMode_On ||
        freeze == KyrBodyFreezeMode_NoCompletion) {
      mode = static_cast<KyrBodyFreezeMode>(freeze);
    } else {
      KyrOrxnull(__FILE__, __LINE__);
    }

    bool readOn = true;
    if (version > 2) {
      bool hasContext = false;
      stream.ReadBoolean(hasContext, "");
      if (hasContext && !context) {
        // The context's record cannot be stepped over without its reader: the rest of the
        // record is left unread.
        KyrOrxnull(__FILE__, __LINE__);
        readOn = false;
      } else if (hasContext) {
        context->ReadInput(stream, factory);
      }
    }

    KyrTopOperator* current = CurrentOperator(replay);
    if (readOn && BeforeEnd(stream)) {
      bool tracker = false;
      stream.ReadBoolean(tracker, "");
      if (tracker) {
        if (replay) replay->SetEnableCellTracker(true);
        if (current) current->EnableCellTracker(true);
        if (BeforeEnd(stream)) {
          bool hasData = false;
          stream.ReadBoolean(hasData, "");
          if (hasData) {
            // The recorded data wait in the replay for the comparison; without a replay they
            // are read all the same, to reach the fields after them.
            auto data = std::make_unique<KyrCellTrackingData>();
            data->ReadFromStream(stream);
            if (replay) {
              // The replayed operator tracks in as many dimensions as the recorded run did.
              KyrExtTopOperator* ext = current ? current->GetTopExtensible(true) : nullptr;
              if (current && !ext) KyrOrxnull(__FILE__, __LINE__);
              if (ext) ext->SetMultiDimensionTracking(data->IsMultiDimensionTrack() != 0);
              replay->SetKyrCellTrackingData(data.release());
            }
          }
        }
      }
    }
    if (readOn && BeforeEnd(stream)) {
      const int32_t agents = ReadCount(stream, "UserAddedAgents");
      KyrCheckRecordCount(stream, agents, kShortFieldBytes, "UserAddedAgents");
      for (int32_t i = 0; i < agents; ++i) {
        KyrDeclarativeManifoldAgent* agent =
            KyrDeclarativeManifoldAgent::CreateAgentFromStream(version >= 8 ? 1 : 0, stream);
        if (!agent) {
          short dummy = 0;
          stream.ReadShort(dummy, "dummy");
          continue;
        }
        agent->UnStream(stream, current ? current->GetFactory() : factory,
                        data.GetSoftwareConfiguration());
        // The operator takes the agent over; one it refuses, or with no operator to take it,
        // is released here.
        if (current) current->AppendDeclarativeManifoldAgent(agent);
        if (agent) agent->Release();
      }
    }
    if (readOn && version >= 7) {
      bool hasTool = false;
      stream.ReadBoolean(hasTool, "");
      if (hasTool) {
        auto* tool = new KyrOrxVoBTool();
        try {
          ReadVoBTool(tool, &stream);
        } catch (...) {
          delete tool;
          throw;
        }
        // Before the replayed operator is made, the tool waits in the replay for it.
        if (replay && (!current || !current->GetTopExtensible(false))) {
          replay->SetKyrOrxVoBTool(tool);
          replay->SetVoBSaved(true);
        } else {
          delete tool;
        }
        const int32_t count = ReadCount(stream, "");
        KyrCheckRecordCount(stream, count, kHeaderBlockBytes, "VoB results");
        if (count > 0) {
          auto* results = new KyrListPtrKyrOrxVoBResult(count);
          try {
            for (int32_t i = 0; i < count; ++i) {
              auto* result = new KyrOrxVoBResult();
              results->Append(result);
              ReadVoBResult(result, &stream, factory);
            }
          } catch (...) {
            for (KyrOrxVoBResult* result : *results) delete result;
            delete results;
            throw;
          }
          KyrExtTopOperator* ext = current ? current->GetTopExtensible(false) : nullptr;
          if (ext) {
            ext->SetVoBResultReference(results);
          } else {
            for (KyrOrxVoBResult* result : *results) delete result;
            delete results;
          }
        }
      }
    }
    if (readOn && version >= 10) {
      bool failsafe = false;
      stream.ReadBoolean(failsafe, "FailsafeMode");
      if (failsafe && replay) replay->SetFailsafeMode(true);
    }
    if (readOn && version >= 9) {
      // The behaviour waits in the replay for the replayed operator; the replay deletes it.
      KyrPGMDRepBehavior* behaviour = nullptr;
      KyrDRepBehavior::UnStream(stream, behaviour, data.GetSoftwareConfiguration(), scale);
      if (behaviour && replay && !replay->GetDRepBehaviorPointer()) {
        replay->SetDRepBehaviorPointer(behaviour);
        replay->AddToolsToDelete(behaviour);
      } else if (behaviour) {
        behaviour->Release();
      }
    }
    if (readOn && version >= 11) ReadWarnings(stream, replay);

    blockOpen = false;
    impl->CloseFactoryForRead();
  } catch (...) {
    auto truncate = [](KyrListPtrKyrIOrxObject* list, int size) {
      while (list && list->Size() > size) list->RemovePosition(list->Size());
    };
    truncate(copied, copiedBefore);
    truncate(notCopied, notCopiedBefore);
    truncate(neutral, neutralBefore);
    if (outputBody) *outputBody = nullptr;
    // A factory made for no replay goes with the failed read.
    if (made && !replay) {
      if (factoryUsed) *factoryUsed = nullptr;
      if (blockOpen) {
        try {
          impl->CloseFactoryForRead();
        } catch (const KyrError&) {
          KyrTopObjInternalError::RethrowIfNotYetBuilt();
        }
        blockOpen = false;
      }
      delete made;
    }
    if (blockOpen) {
      try {
        impl->CloseFactoryForRead();
      } catch (const KyrError&) {
        KyrTopObjInternalError::RethrowIfNotYetBuilt();
      }
    }
    try {
      stream.CloseReadStreamHeader(mark);
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  stream.CloseReadStreamHeader(mark);
}

void KyrTopOperator::LoadInOutput(KyrOrxStream& stream, KyrGeoFactory*& factory, KyrTopData& data,
                                  KyrBodyFreezeMode& mode, KyrListPtrKyrIOrxObject& copied,
                                  KyrListPtrKyrIOrxObject& notCopied, KyrBody*& outputBody,
                                  KyrListPtrKyrIOrxObject* neutral, KyrOrxNoxScaleManager* scale,
                                  KyrContextForFastRunExt* context) {
  KyrGeoFactory* used = nullptr;
  ReadTopOperator(nullptr, stream, data, mode, true, &copied, &notCopied, &outputBody, neutral,
                  scale, context, &used);

  static KyrReadOnce<bool> kSelfReportingOnce;
  const bool kSelfReporting =
      kSelfReportingOnce.Get([&] { return KyrGetEnv("KyrTopSelfReporting") != nullptr; });
  if (kSelfReporting) {
    KyrSoftwareConfiguration* configuration = data.GetSoftwareConfiguration();
    KyrOrxJournalList* journal = data.GetJournal();
    if (configuration && journal && journal->GetNumberOfChildren() == 0 &&
        configuration->GetOrxLevel("") >=
            KyrOrxVersionLevel_TopOperator_UseLocalJournalInMasterJournal) {
      data.SetJournal(nullptr);
      delete journal;
      KyrExtTopOperator::ModifyTopData(data);
    }
  }

  factory = FactoryOf(outputBody);
  for (int i = 1; !factory && i <= copied.Size(); ++i) factory = FactoryOf(copied[i]);
  for (int i = 1; !factory && i <= notCopied.Size(); ++i) factory = FactoryOf(notCopied[i]);
  if (!factory && context) factory = FactoryOf(context->GetOldResult(1));
  for (int i = 1; !factory && neutral && i <= neutral->Size(); ++i) {
    factory = FactoryOf((*neutral)[i]);
  }
  if (!factory) factory = used;
  if (factory) {
    if (KyrExtOrxReplay* replay = KyrExtOrxReplay::GetExtOrxReplay(factory)) {
      replay->TransferDataToFactory(factory);
    }
    ShowReplayScene(factory, copied, notCopied, outputBody);
  }
}

void KyrTopOperator::DefineInputAndOutputObjects(KyrListPtrKyrIOrxObject& copied,
                                                 KyrListPtrKyrIOrxObject& notCopied,
                                                 KyrBody*& outputBody,
                                                 KyrListPtrKyrIOrxObject* neutral) {
  KyrTopCheckJournalData* data = GetTopCheckJournalData(true);
  if (!data) return;
  auto sort = [](const KyrListPtrKyrIOrxObject& from, KyrListPtrKyrBody& bodies,
                 KyrListPtrKyrIOrxObject& others) {
    for (KyrIOrxObject* object : from) {
      if (!object) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (IsBody(object)) {
        bodies.Append(dynamic_cast<KyrBody*>(object));
      } else {
        others.Append(object);
      }
    }
  };
  sort(copied, data->copyModeInputBodies, data->copyModeInputObjects);
  sort(notCopied, data->noCopyModeInputBodies, data->noCopyModeInputObjects);
  if (neutral) data->otherInputObjects.Append(*neutral);
  data->outputBody = outputBody;
  SetFullyDefinedForInputAndOutputObjects(true);
}

bool KyrTopOperator::HasInOutReplayDefinition(KyrListPtrKyrIOrxObject& objects, bool withCopied,
                                              bool withNotCopied, bool withNeutral,
                                              bool withResult) {
  objects.RemoveAll();
  if (!IsRecordable()) return false;
  if (!IsFullyDefinedForInputAndOutputObjects()) RequireDefinitionOfInputAndOutputObjects();
  KyrExtTopOperator* ext = GetTopExtensible(false);
  const KyrTopCheckJournalData* data = ext ? ext->checkJournalData_ : nullptr;
  if (!data) return true;
  if (withCopied) {
    for (KyrBody* body : data->copyModeInputBodies) objects.Append(body);
    objects.Append(data->copyModeInputObjects);
  }
  if (withNotCopied) {
    for (KyrBody* body : data->noCopyModeInputBodies) objects.Append(body);
    objects.Append(data->noCopyModeInputObjects);
  }
  if (withNeutral) objects.Append(data->otherInputObjects);
  if (withResult) {
    KyrBody* result = result_ ? result_ : data->outputBody;
    if (result) objects.Append(result);
  }
  return true;
}
