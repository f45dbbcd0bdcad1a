#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "KyrGMMultiProcInterfaces.h"
#include "KyrListTypes.h"

class KyrError;
class KyrGeoFactory;
class KyrMPTaskTopOperator;
class KyrMultiProcChannel;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// One unit of work of a multi-process run: a task, the identifier its caller gave it, the
/// configuration and factory it runs with and, once run, its status, return code, result
/// objects, journal, diagnoses and error. On the master it writes the operation record and, as a
/// result operation, reads the result message; on the worker it reads the operation record,
/// runs the task and writes the result message.
///
/// Operation record: frame (version 1) ULong "ID", Boolean "SmartStream", the configuration
/// block, ULong "Scale"; frame (version 1) text "FunctName", text "SharedLib", the channel
/// content of the task's input (KyrMultiProcChannel). Result message (after the caller's ULong
/// "ID"): frame (version 1) ULong "ID", Boolean "SmartStream", Long "RetCode"; frame (version 1)
/// the channel content of the output.
///
/// Status: -1 at creation ("NotStarted"), 0 "Success", 1 "WriteInput", 2 "ReadInput",
/// 3 "RunOperator", 4 "WriteOutput", 5 "ReadOutput", 6 "Crashdown". Every long result: 0
/// success, KYR_E_FAIL failure; modeler errors raised inside are turned into KYR_E_FAIL, others
/// go on. The task is never deleted by the operation.
class KyrMultiProcOperation : public KyrPGMMultiProcOperation {
 public:
  using OperationMap = std::map<uint32_t, KyrMultiProcOperation*>;

  /// An operation of `task` with `configuration` (null: a default one of its own; a given one
  /// gets a reference) and `factory` (not owned, may be null).
  KyrMultiProcOperation(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                        KyrIPGMMultiProcTask* task);
  /// The same for an operator task, also recorded as the operation's operator task.
  KyrMultiProcOperation(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                        KyrMPTaskTopOperator* task);
  /// An empty operation (worker side, results of crashed batches): no factory, no task.
  KyrMultiProcOperation();
  ~KyrMultiProcOperation() override;
  KyrMultiProcOperation(const KyrMultiProcOperation&) = delete;
  KyrMultiProcOperation& operator=(const KyrMultiProcOperation&) = delete;

  // Public interface.
  uint32_t GetID() const override { return id_; }
  int GetReturnCode(KyrError** error = nullptr) override;
  void GetResultBodies(KyrListPtrKyrBody& bodies) override;
  void GetResultObjects(KyrListPtrKyrIOrxObject& objects) override;
  void CopyResultObjects(KyrListPtrKyrIOrxObject& objects) override;
  KyrOrxJournalList* TakeJournal() override;
  void TakeDiagnoses(KyrListPtrKyrOrxDiagnosis& diagnoses) override;
  KyrError* TakeError() override;
  int GetStatus() const override { return status_; }
  KyrIPGMMultiProcTask* GetTask() const override { return task_; }

  // Own operations.
  void SetID(uint32_t id) { id_ = id; }
  void SetStatus(int status) { status_ = status; }
  void SetSmartStreaming(unsigned char on) { smartStreaming_ = on; }
  unsigned char GetSmartStreaming() const { return smartStreaming_; }
  void SetJournalOwnership(unsigned char on) { journalOwnership_ = on; }
  /// Replaces the journal (the old one is deleted when the operation owns its journal); a null
  /// argument changes nothing.
  void SetJournal(KyrOrxJournalList* journal);
  KyrOrxJournalList* GetJournal() const { return journal_; }
  KyrMPTaskTopOperator* GetOperatorTask() const { return operatorTask_; }
  KyrGeoFactory* GetFactory() const { return factory_; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  uint32_t GetScaleCategory() const { return scaleCategory_; }
  KyrMultiProcChannel* GetInputChannel() const { return input_.get(); }
  KyrMultiProcChannel* GetOutputChannel() const { return output_.get(); }

  // Master side.
  long WriteInput(KyrOrxStream& stream);
  long WriteHeader(KyrOrxStream& stream);
  virtual long WriteTaskPayload(KyrOrxStream& stream);
  long ReadOutput(KyrOrxStream& stream, KyrGeoFactory* factory, const OperationMap& operations);
  long ReadResultHeader(KyrOrxStream& stream, KyrGeoFactory* factory,
                        const OperationMap& operations);
  virtual long ReadOutputPayload(KyrOrxStream& stream);
  // Worker side.
  long ReadInput(KyrOrxStream& stream);
  long ReadHeader(KyrOrxStream& stream);
  virtual long ReadTaskPayload(KyrOrxStream& stream);
  long Run();
  long WriteOutput(KyrOrxStream& stream);
  long WriteResultHeader(KyrOrxStream& stream);
  virtual long WriteOutputPayload(KyrOrxStream& stream);

 private:
  int status_ = -1;
  uint32_t id_ = 0;
  unsigned char smartStreaming_ = 1;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  std::unique_ptr<KyrGeoFactory> ownedFactory_;
  uint32_t scaleCategory_ = 0;
  unsigned char journalOwnership_ = 0;
  int returnCode_ = 1;
  KyrListPtrKyrIOrxObject results_;
  KyrOrxJournalList* journal_ = nullptr;
  std::unique_ptr<KyrError> error_;
  KyrListPtrKyrOrxDiagnosis diagnoses_;
  KyrIPGMMultiProcTask* task_ = nullptr;
  KyrMPTaskTopOperator* operatorTask_ = nullptr;
  std::unique_ptr<KyrMultiProcChannel> input_;
  std::unique_ptr<KyrMultiProcChannel> output_;
};
