#pragma once

// The multi-process interfaces of the model-interfaces library: what a task run in a worker,
// the channel it exchanges its data through, the operation that carries it and the runner look
// like to their callers. The library implements them (the runner and its operations, channels
// and operator tasks).
//
// Statuses are 32-bit results held in a long: 0 success, 1 success with nothing done, a value
// whose 32-bit form is negative a failure (KYR_E_FAIL the usual one).

#include <cstdint>
#include <vector>

#include "KyrListTypes.h"

class KyrError;
class KyrGeoFactory;
class KyrIPGMTopOperator;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrSoftwareConfiguration;
class KyrTopOperator;
class KyrUnicodeString;
class KyrIPGMMultiProcChannel;

/// Whether a status of the multi-process interfaces is a failure (negative 32-bit form).
inline bool KyrMProcFailed(long status) {
  return static_cast<int32_t>(static_cast<uint32_t>(status)) < 0;
}

/// A unit of work that a worker rebuilds and runs. The master writes its input into a channel;
/// the worker makes an empty task of the same kind through its loader (GetFunctionName in
/// GetLibraryName, a function without arguments registered in the in-process function
/// registry), reads the input back, runs it and writes its outputs; the master reads them back.
class KyrIPGMMultiProcTask {
 public:
  virtual ~KyrIPGMMultiProcTask() = default;
  /// Master side: writes the input into `channel` (writing).
  virtual long WriteInput(KyrIPGMMultiProcChannel& channel) = 0;
  /// Worker side: reads the input back from `channel` (reading).
  virtual long ReadInput(KyrIPGMMultiProcChannel& channel) = 0;
  /// Worker side: runs and writes the outputs into `channel` (writing).
  virtual long Run(KyrIPGMMultiProcChannel& channel) = 0;
  /// Master side: reads the task's own output data back from `channel` (reading).
  virtual long ReadOutput(KyrIPGMMultiProcChannel& channel) = 0;
  /// The library that holds the loader.
  virtual long GetLibraryName(KyrUnicodeString& name) = 0;
  /// The loader: a function without arguments that answers a new empty task of this kind.
  virtual long GetFunctionName(KyrUnicodeString& name) = 0;
  /// Map reduction: a new sub-task holding `items` (null when it cannot be made).
  virtual KyrIPGMMultiProcTask* CreateSubTask(const std::vector<void*>& items) = 0;
  /// Map reduction: folds the finished `subTask` into this task.
  virtual long Reduce(KyrGeoFactory* factory, KyrIPGMMultiProcTask& subTask) = 0;
  /// The task's own data beside the channel's standard content.
  virtual long WriteOutputData(KyrOrxStream& stream) = 0;
  virtual long ReadOutputData(KyrOrxStream& stream, KyrGeoFactory* factory) = 0;
};

/// The default task: every operation answers 0 and does nothing; CreateSubTask answers null.
class KyrIPGMMultiProcTaskAdapter : public KyrIPGMMultiProcTask {
 public:
  long WriteInput(KyrIPGMMultiProcChannel&) override { return 0; }
  long ReadInput(KyrIPGMMultiProcChannel&) override { return 0; }
  long Run(KyrIPGMMultiProcChannel&) override { return 0; }
  long ReadOutput(KyrIPGMMultiProcChannel&) override { return 0; }
  long GetLibraryName(KyrUnicodeString&) override { return 0; }
  long GetFunctionName(KyrUnicodeString&) override { return 0; }
  KyrIPGMMultiProcTask* CreateSubTask(const std::vector<void*>&) override { return nullptr; }
  long Reduce(KyrGeoFactory*, KyrIPGMMultiProcTask&) override { return 0; }
  long WriteOutputData(KyrOrxStream&) override { return 0; }
  long ReadOutputData(KyrOrxStream&, KyrGeoFactory*) override { return 0; }
};

/// The task kind of the map reducer: an ordered list of items and the identifier of the task it
/// was split from (0 for a task of the caller).
class KyrIPGMMapTask : public KyrIPGMMultiProcTaskAdapter {
 public:
  std::vector<void*>& GetItems() { return items_; }
  const std::vector<void*>& GetItems() const { return items_; }
  uint32_t GetParentId() const { return parentId_; }
  void SetParentId(uint32_t id) { parentId_ = id; }

 private:
  std::vector<void*> items_;
  uint32_t parentId_ = 0;
};

/// The container through which a task hands its data to the other side: result objects, a
/// journal, diagnoses, an error and a stream of its own (the client stream).
class KyrIPGMMultiProcChannel {
 public:
  virtual ~KyrIPGMMultiProcChannel() = default;
  virtual KyrSoftwareConfiguration* GetConfiguration() = 0;
  virtual KyrGeoFactory* GetFactory() = 0;
  virtual long SetClientStream(KyrOrxStream& stream) = 0;
  virtual long SetJournal(KyrOrxJournalList* journal) = 0;
  virtual long AddDiagnoses(const KyrListPtrKyrOrxDiagnosis& diagnoses) = 0;
  virtual long AddDiagnosis(KyrOrxDiagnosis* diagnosis) = 0;
  virtual long AddResults(const KyrListPtrKyrIOrxObject& objects) = 0;
  virtual long AddResult(KyrIOrxObject* object) = 0;
  virtual long GetResults(KyrListPtrKyrIOrxObject& objects) = 0;
  virtual long GetDiagnoses(KyrListPtrKyrOrxDiagnosis& diagnoses) = 0;
  virtual long GetJournal(KyrOrxJournalList*& journal) = 0;
  virtual uint64_t GetClientStreamSize() = 0;
  /// Reads the held client stream into `stream` (a stream begun for reading receives the bytes).
  virtual long GetClientStream(KyrOrxStream& stream) = 0;
  /// Holds a copy of `error` (null: 1).
  virtual long SetError(const KyrError* error) = 0;
  /// Hands over the held error (the caller deletes it); 1 when none.
  virtual long TakeError(KyrError*& error) = 0;
  virtual long BeginWrite() = 0;
  virtual long EndWrite() = 0;
  virtual long BeginRead(KyrOrxStream& stream) = 0;
  virtual long EndRead() = 0;
};

/// One operation of a multi-process run as its caller reads it back.
class KyrPGMMultiProcOperation {
 public:
  virtual ~KyrPGMMultiProcOperation() = default;
  virtual uint32_t GetID() const = 0;
  /// The task's return code; when `error` is given, the error is handed over through it (null
  /// when none; the caller deletes it) and the operation forgets it.
  virtual int GetReturnCode(KyrError** error = nullptr) = 0;
  /// Appends the result objects that are bodies, in order.
  virtual void GetResultBodies(KyrListPtrKyrBody& bodies) = 0;
  /// Appends every result object.
  virtual void GetResultObjects(KyrListPtrKyrIOrxObject& objects) = 0;
  /// The list becomes a copy of the result objects.
  virtual void CopyResultObjects(KyrListPtrKyrIOrxObject& objects) = 0;
  virtual KyrOrxJournalList* TakeJournal() = 0;
  /// Appends the diagnoses (their references pass to the caller) and forgets them.
  virtual void TakeDiagnoses(KyrListPtrKyrOrxDiagnosis& diagnoses) = 0;
  /// Hands over the error (the caller deletes it); null when none.
  virtual KyrError* TakeError() = 0;
  virtual int GetStatus() const = 0;
  virtual KyrIPGMMultiProcTask* GetTask() const = 0;
};

/// The runner's public interface.
class KyrIPGMMultiProcRunner {
 public:
  virtual ~KyrIPGMMultiProcRunner() = default;
  virtual uint32_t Append(KyrIPGMTopOperator* op) = 0;
  virtual uint32_t Append(KyrTopOperator* op) = 0;
  virtual long Append(uint32_t id, KyrIPGMTopOperator* op) = 0;
  virtual long Append(uint32_t id, KyrTopOperator* op) = 0;
  virtual long Append(uint32_t id, KyrIPGMMultiProcTask* task) = 0;
  virtual void SetNbRunningProcesses(uint32_t n) = 0;
  virtual void SpreadProcessing(uint32_t n) = 0;
  virtual void DisableSmartStreaming() = 0;
  virtual long Connect(const KyrUnicodeString& address, int port) = 0;
  virtual long Run() = 0;
  virtual KyrPGMMultiProcOperation* GetResult(uint32_t id) = 0;
  virtual int StartIterator() = 0;
  virtual KyrPGMMultiProcOperation* NextResult() = 0;
  virtual void MultiThreading() = 0;
  virtual long TestEfficiency(unsigned& ratio, unsigned* runTime, unsigned* loadTime) = 0;
};
