/*
 * Carries one task through a run in five steps: WriteInput on the master, ReadInput, Run and
 * WriteOutput on the worker, then ReadOutput on the master. Each message is a header frame
 * followed by a payload frame, and reading the header must come first because it settles the
 * factory and streaming flag with which the payload's channel is built. The worker keeps its two
 * channels as members, since Run fills the output that WriteOutput later sends; the master's
 * channels live only within one call. Return codes report whether a step worked, while the task's
 * own outcome travels in the return code field and the error.
 */
#include "KyrMultiProcOperation.h"

#include <cstdint>
#include <string>

#include "KyrBody.h"
#include "KyrCloseOrxContainer.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMPTaskTopOperator.h"
#include "KyrMProcRecordFields.h"
#include "KyrMultiProcChannel.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"
#include "KyrWeekVersioning.h"

namespace {

using TaskLoader = KyrIPGMMultiProcTask* (*)();

// The configuration an operation holds: the given one with one more reference, else its own.
KyrSoftwareConfiguration* HoldConfiguration(KyrSoftwareConfiguration* configuration) {
  // Either way the operation holds a reference of its own, which the destructor releases.
  if (!configuration) return new KyrSoftwareConfiguration();
  configuration->AddRef();
  return configuration;
}

// The identifier "ID" and the flag "SmartStream" that open the header and the result header of
// an operation.
void WriteIdentity(KyrOrxStream& stream, uint32_t id, unsigned char smartStreaming) {
  stream.WriteULong(id, "ID");
  stream.WriteBoolean(smartStreaming != 0, "SmartStream");
}
void ReadIdentity(KyrOrxStream& stream, uint32_t& id, unsigned char& smartStreaming) {
  stream.ReadULong(id, "ID");
  bool smart = true;
  stream.ReadBoolean(smart, "SmartStream");
  smartStreaming = smart ? 1 : 0;
}

}  // namespace

KyrMultiProcOperation::KyrMultiProcOperation(KyrSoftwareConfiguration* configuration,
                                             KyrGeoFactory* factory, KyrIPGMMultiProcTask* task)
    : configuration_(HoldConfiguration(configuration)), factory_(factory), task_(task) {
  // The factories of this platform have one scale category.
  scaleCategory_ = 0;
}

KyrMultiProcOperation::KyrMultiProcOperation(KyrSoftwareConfiguration* configuration,
                                             KyrGeoFactory* factory, KyrMPTaskTopOperator* task)
    : KyrMultiProcOperation(configuration, factory, static_cast<KyrIPGMMultiProcTask*>(task)) {
  operatorTask_ = task;
}

KyrMultiProcOperation::KyrMultiProcOperation()
    : configuration_(new KyrSoftwareConfiguration()) {}

KyrMultiProcOperation::~KyrMultiProcOperation() {
  // The order matters: the channels go first because they hold the factory and configuration
  // without owning them, and the result list is emptied before the container that may hold its
  // objects is closed.
  input_.reset();
  output_.reset();
  if (journalOwnership_) delete journal_;
  journal_ = nullptr;
  error_.reset();
  for (int i = 1; i <= diagnoses_.Size(); ++i) {
    if (diagnoses_[i]) diagnoses_[i]->Release();
  }
  diagnoses_.RemoveAll();
  results_.RemoveAll();
  if (ownedFactory_) KyrCloseOrxContainer(ownedFactory_.get());
  ownedFactory_.reset();
  if (configuration_) configuration_->Release();
}

int KyrMultiProcOperation::GetReturnCode(KyrError** error) {
  // Passing a pointer moves the error to the caller, so a second such call yields null; without a
  // pointer the error stays here.
  if (error) *error = error_.release();
  return returnCode_;
}

void KyrMultiProcOperation::GetResultBodies(KyrListPtrKyrBody& bodies) {
  for (int i = 1; i <= results_.Size(); ++i) {
    if (auto* body = dynamic_cast<KyrBody*>(results_[i])) bodies.Append(body);
  }
}

void KyrMultiProcOperation::GetResultObjects(KyrListPtrKyrIOrxObject& objects) {
  // Appends to what the list already holds: with 2 objects in it and 3 results it ends with 5,
  // where CopyResultObjects would leave 3.
  for (int i = 1; i <= results_.Size(); ++i) objects.Append(results_[i]);
}

void KyrMultiProcOperation::CopyResultObjects(KyrListPtrKyrIOrxObject& objects) {
  objects.RemoveAll();
  GetResultObjects(objects);
}

KyrOrxJournalList* KyrMultiProcOperation::TakeJournal() {
  KyrOrxJournalList* journal = journal_;
  // Clearing the pointer keeps the destructor from deleting a journal the caller now has. The
  // ownership flag stays as it was and applies to the next journal set.
  journal_ = nullptr;
  return journal;
}

void KyrMultiProcOperation::TakeDiagnoses(KyrListPtrKyrOrxDiagnosis& diagnoses) {
  for (int i = 1; i <= diagnoses_.Size(); ++i) diagnoses.Append(diagnoses_[i]);
  // The references pass to the caller together with the pointers, so the list is emptied without a
  // Release and the destructor finds nothing to release.
  diagnoses_.RemoveAll();
}

KyrError* KyrMultiProcOperation::TakeError() { return error_.release(); }

void KyrMultiProcOperation::SetJournal(KyrOrxJournalList* journal) {
  // Setting the journal already held must do nothing, as the delete below would otherwise destroy
  // the one being set.
  if (!journal || journal == journal_) return;
  if (journalOwnership_) delete journal_;
  journal_ = journal;
}

// Master side: the operation header, then the task record in a frame of its own.
long KyrMultiProcOperation::WriteInput(KyrOrxStream& stream) {
  long result = WriteHeader(stream);
  if (KyrMProcFailed(result)) return result;
  return KyrMProcGuard([&] {
    stream.OpenWriteStreamHeader(1);
    long written = WriteTaskPayload(stream);
    // The frame is closed even when the payload reports failure; the reading side closes its frame
    // only after success.
    stream.CloseWriteStreamHeader();
    return written;
  });
}

long KyrMultiProcOperation::WriteHeader(KyrOrxStream& stream) {
  if (!configuration_) return KYR_E_FAIL;
  return KyrMProcGuard([&] {
    stream.OpenWriteStreamHeader(1);
    WriteIdentity(stream, id_, smartStreaming_);
    KyrMProcRecordFields::WriteConfig(stream, configuration_);
    stream.WriteULong(scaleCategory_, "Scale");
    stream.CloseWriteStreamHeader();
    return 0L;
  });
}

long KyrMultiProcOperation::WriteTaskPayload(KyrOrxStream& stream) {
  if (!task_) return KYR_E_FAIL;
  KyrUnicodeString function, library;
  task_->GetFunctionName(function);
  task_->GetLibraryName(library);
  // The worker has no task object yet; these two names are what ReadTaskPayload uses to find the
  // function that makes one.
  KyrMProcRecordFields::WriteText(stream, function.CastToCharPtr(), "FunctName");
  KyrMProcRecordFields::WriteText(stream, library.CastToCharPtr(), "SharedLib");
  KyrMultiProcChannel channel(factory_, configuration_, smartStreaming_);
  long result = channel.BeginWrite();
  if (!KyrMProcFailed(result)) {
    // The task first fills the channel, and only then is the content written to the stream in one
    // go.
    result = KyrMProcGuard([&] { return task_->WriteInput(channel); });
    if (!KyrMProcFailed(result)) result = channel.Write(stream);
  }
  // EndWrite follows on failure as well, and its own failure overrides an earlier success.
  if (KyrMProcFailed(channel.EndWrite())) result = KYR_E_FAIL;
  return result;
}

// Worker side: the header makes the container the task is read into.
long KyrMultiProcOperation::ReadInput(KyrOrxStream& stream) {
  long result = ReadHeader(stream);
  if (!KyrMProcFailed(result)) {
    if (!input_) input_ = std::make_unique<KyrMultiProcChannel>(factory_, configuration_,
                                                                 smartStreaming_);
    result = KyrMProcGuard([&] {
      KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
      long read = ReadTaskPayload(stream);
      if (!KyrMProcFailed(read)) stream.CloseReadStreamHeader(mark);
      return read;
    });
  }
  // A record that could not be read makes no output channel while the dated switch is on.
  const bool makeOutput =
      !KyrMProcFailed(result) || !GetWeekVersioning("MPRunner_ResultChannel", 35, true);
  if (makeOutput && !output_ && input_) {
    // The input objects of an operator task count as known to both sides under smart streaming.
    // They are available only once the task has read its input, which is why the output channel is
    // made last.
    const KyrListPtrKyrIOrxObject* extra =
        smartStreaming_ && operatorTask_ ? &operatorTask_->GetInputObjects() : nullptr;
    output_ = std::make_unique<KyrMultiProcChannel>(*input_, extra);
  }
  return result;
}

long KyrMultiProcOperation::ReadHeader(KyrOrxStream& stream) {
  if (!configuration_) return KYR_E_FAIL;
  return KyrMProcGuard([&] {
    KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    ReadIdentity(stream, id_, smartStreaming_);
    KyrSoftwareConfiguration* read = KyrMProcRecordFields::ReadConfig(stream);
    // Without a configuration in the record the current one is kept; otherwise the reference to
    // the old one is given up first.
    if (read) {
      configuration_->Release();
      configuration_ = read;
    }
    stream.ReadULong(scaleCategory_, "Scale");
    stream.CloseReadStreamHeader(mark);
    if (ownedFactory_) KyrCloseOrxContainer(ownedFactory_.get());
    // The worker reads into a fresh factory that the operation owns and closes, whereas the
    // factory given to a constructor is only borrowed.
    ownedFactory_ = std::make_unique<KyrGeoFactory>();
    factory_ = ownedFactory_.get();
    return 0L;
  });
}

long KyrMultiProcOperation::ReadTaskPayload(KyrOrxStream& stream) {
  const std::string function = KyrMProcRecordFields::ReadText(stream, "FunctName");
  const std::string library = KyrMProcRecordFields::ReadText(stream, "SharedLib");
  // The registered function must have the TaskLoader signature, since it is called through this
  // type. An unknown name pair or a loader that returns null ends in KYR_E_FAIL with the task
  // unchanged.
  auto loader =
      reinterpret_cast<TaskLoader>(KyrOrxFunctionRegistry::Find(library.c_str(), function.c_str()));
  KyrIPGMMultiProcTask* task = loader ? loader() : nullptr;
  if (!task) return KYR_E_FAIL;
  task_ = task;
  if (function == "LoadKyrMPTaskTopOperator" && library == "KyrTopologicalObjects") {
    operatorTask_ = dynamic_cast<KyrMPTaskTopOperator*>(task);
  }
  if (!input_) return KYR_E_FAIL;
  long result = input_->BeginRead(stream);
  if (!KyrMProcFailed(result)) result = KyrMProcGuard([&] { return task_->ReadInput(*input_); });
  // Reading is ended whether or not the task accepted its input.
  input_->EndRead();
  return result;
}

long KyrMultiProcOperation::Run() {
  if (!task_ || !output_) return KYR_E_FAIL;
  output_->BeginWrite();
  try {
    // A failing task does not make Run fail: if it throws a modeler error, the channel gets the
    // error, the return code becomes KYR_E_FAIL and Run still answers 0, so that WriteOutput can
    // send the failure to the master. Only a missing task or output channel fails Run itself.
    returnCode_ = static_cast<int>(task_->Run(*output_));
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    output_->SetError(&error);
    error.Flush();
    returnCode_ = static_cast<int>(KYR_E_FAIL);
  }
  return 0;
}

long KyrMultiProcOperation::WriteOutput(KyrOrxStream& stream) {
  long result = WriteResultHeader(stream);
  if (!KyrMProcFailed(result)) {
    result = KyrMProcGuard([&] {
      stream.OpenWriteStreamHeader(1);
      long written = WriteOutputPayload(stream);
      stream.CloseWriteStreamHeader();
      return written;
    });
  }
  if (output_ && KyrMProcFailed(output_->EndWrite())) result = KYR_E_FAIL;
  return result;
}

long KyrMultiProcOperation::WriteResultHeader(KyrOrxStream& stream) {
  return KyrMProcGuard([&] {
    stream.OpenWriteStreamHeader(1);
    WriteIdentity(stream, id_, smartStreaming_);
    stream.WriteLong(returnCode_, "RetCode");
    stream.CloseWriteStreamHeader();
    return 0L;
  });
}

long KyrMultiProcOperation::WriteOutputPayload(KyrOrxStream& stream) {
  // The writing state comes from the BeginWrite in Run. Without that call the result header is
  // already in the stream when the payload is refused here.
  if (!output_ || output_->GetState() != KyrMultiProcChannel::kWriting) return KYR_E_FAIL;
  return output_->Write(stream);
}

// Master side: reads a result message after its leading "ID".
long KyrMultiProcOperation::ReadOutput(KyrOrxStream& stream, KyrGeoFactory* factory,
                                       const OperationMap& operations) {
  long result = ReadResultHeader(stream, factory, operations);
  if (KyrMProcFailed(result)) return result;
  return KyrMProcGuard([&] {
    KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    long read = ReadOutputPayload(stream);
    if (!KyrMProcFailed(read)) stream.CloseReadStreamHeader(mark);
    return read;
  });
}

long KyrMultiProcOperation::ReadResultHeader(KyrOrxStream& stream, KyrGeoFactory* factory,
                                             const OperationMap& operations) {
  // One source for the factory is required: a given factory wins, otherwise the operation with the
  // same identifier lends its own. With no factory and "ID" 7, entry 7 of the map must exist and
  // have a factory.
  if (!factory && operations.empty()) return KYR_E_FAIL;
  return KyrMProcGuard([&] {
    KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    ReadIdentity(stream, id_, smartStreaming_);
    int32_t code = 0;
    stream.ReadLong(code, "RetCode");
    returnCode_ = code;
    stream.CloseReadStreamHeader(mark);
    if (factory) {
      factory_ = factory;
    } else {
      auto it = operations.find(id_);
      if (it == operations.end() || !it->second || !it->second->factory_) return KYR_E_FAIL;
      factory_ = it->second->factory_;
    }
    return 0L;
  });
}

long KyrMultiProcOperation::ReadOutputPayload(KyrOrxStream& stream) {
  // The result operation needs a task although it never runs it, because the task reads the output
  // itself at the end.
  if (!task_) return KYR_E_FAIL;
  KyrMultiProcChannel channel(factory_, configuration_, smartStreaming_);
  channel.ClearModeFlag();
  long result = channel.BeginRead(stream);
  if (!KyrMProcFailed(result)) {
    KyrListPtrKyrIOrxObject objects;
    KyrListPtrKyrOrxDiagnosis diagnoses;
    KyrOrxJournalList* journal = nullptr;
    KyrError* error = nullptr;
    channel.GetResults(objects);
    channel.GetDiagnoses(diagnoses);
    channel.GetJournal(journal);
    channel.TakeError(error);
    for (int i = 1; i <= objects.Size(); ++i) results_.Append(objects[i]);
    for (int i = 1; i <= diagnoses.Size(); ++i) {
      // The channel is local to this call, so the operation takes a reference of its own for each
      // diagnosis it keeps.
      diagnoses[i]->AddRef();
      diagnoses_.Append(diagnoses[i]);
    }
    // A journal already held is not replaced, and the one read then stays with the channel. Taking
    // it over makes the operation responsible for deleting it, hence the flag.
    if (journal && !journal_) {
      journal_ = channel.TakeReadJournal();
      journalOwnership_ = 1;
    }
    if (error) error_.reset(error);
    // The task reads last, while the channel is still in its reading state. If it fails, the call
    // fails, yet the objects, diagnoses and error gathered above remain in the operation.
    result = KyrMProcGuard([&] { return task_->ReadOutput(channel); });
  }
  channel.EndRead();
  return result;
}
