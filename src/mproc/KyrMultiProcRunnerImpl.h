#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "KyrHashTableWithIntAssoc.h"
#include "KyrMultiProcRunner.h"

class KyrMultiProcOperation;

namespace Nux {
class Context;
class Hypervisor;
class NodesLauncher;
class MessageBalancer;
class Message;
}  // namespace Nux

/// The multi-process runner's implementation: the appended operations, the results, the
/// settings and the kernel objects of its run.
class KyrMultiProcRunnerImpl : public KyrMultiProcRunnerOrx {
 public:
  using OperationMap = std::map<uint32_t, KyrMultiProcOperation*>;
  /// Kinds of the appended objects.
  static constexpr int32_t kTopOperator = 1;
  static constexpr int32_t kOperatorInterface = 2;
  static constexpr int32_t kTask = 4;

  KyrMultiProcRunnerImpl(KyrGeoFactory* factory, const KyrTopData* data, unsigned char owner);
  ~KyrMultiProcRunnerImpl() override;

  long Append(KyrIPGMTopOperator* op) override;
  long Append(KyrTopOperator* op) override;
  long Append(uint32_t id, KyrIPGMTopOperator* op) override;
  long Append(uint32_t id, KyrTopOperator* op) override;
  long Append(uint32_t id, KyrIPGMMultiProcTask* task) override;
  void SetNbRunningProcesses(uint32_t n) override;
  void SpreadProcessing(uint32_t n) override;
  void DisableSmartStreaming() override { smartStreaming_ = 0; }
  long Connect(const KyrUnicodeString& address, int port) override;
  void MultiThreading() override { multiThreading_ = 1; }
  long Run() override;
  KyrPGMMultiProcOperation* GetResult(uint32_t id) override;
  int StartIterator() override;
  KyrPGMMultiProcOperation* NextResult() override;
  void SetDebugMode(unsigned char flag) override;
  long TestEfficiency(unsigned& ratio, unsigned* runTime, unsigned* loadTime) override;
  void SetMultiFactory(unsigned char flag) override { multiFactory_ = flag; }

  // Run steps (KyrMultiProcRunnerImpl_Run.cpp).
  long Launch();
  long SendOperations(Nux::MessageBalancer& balancer);
  long CheckResult(bool verbose);
  static const char* GetStatusName(int status);
  /// A new result operation for `id` (null when no operation of `id` or it has no task).
  KyrMultiProcOperation* CreateResult(uint32_t id);
  /// The sizes of the batches SendOperations cuts the operations into, in sending order.
  std::vector<uint32_t> GetBatchSizes() const;
  /// The balancer's callback: a batch without answer gives its first operation status 6.
  bool OnBatchAnswered(Nux::MessageBalancer& balancer, const Nux::Message& sent,
                       const std::vector<Nux::Message>& answers);
  /// Stores `result` under `id` (replacing and deleting an earlier one); under the caller's lock.
  void StoreResult(uint32_t id, KyrMultiProcOperation* result);

  // What the master node reads.
  std::mutex& GetMutex() { return mutex_; }
  KyrGeoFactory* GetFactory() const { return factory_; }
  const KyrTopData* GetTopData() const { return data_; }
  const OperationMap& GetOperations() const { return operations_; }
  OperationMap& GetResults() { return results_; }
  unsigned char OwnsAppendedObjects() const { return owner_; }
  uint32_t GetNbRunningProcesses() const { return processes_; }
  unsigned char GetDebugMode() const { return debug_; }
  unsigned char GetMultiFactory() const { return multiFactory_; }
  unsigned char GetSmartStreaming() const { return smartStreaming_; }
  uint32_t GetLargestGroup() const { return largestGroup_; }
  uint32_t GetHighestId() const { return highestId_; }
  Nux::Context& GetContext() { return *context_; }
  Nux::NodesLauncher* GetLauncher() { return launcher_.get(); }
  Nux::Hypervisor* GetHypervisor() { return hypervisor_.get(); }

 private:
  /// Appends under `id` a new task that runs `op` and notes `op` as appended, of kind `kind`
  /// (the appending of a null operator or of one appended before fails).
  template <class Operator>
  long AppendOperator(uint32_t id, Operator* op, int32_t kind);

  KyrHashTableWithIntAssoc appended_;
  KyrGeoFactory* factory_;
  const KyrTopData* data_;
  OperationMap operations_;
  uint32_t highestId_ = 0;
  OperationMap results_;
  unsigned char owner_;
  unsigned char multiThreading_ = 0;
  uint32_t processes_ = 4;
  uint32_t perMessage_ = 1;
  uint32_t largestGroup_ = 0;
  unsigned char debug_ = 0;
  unsigned char multiFactory_ = 0;
  unsigned char smartStreaming_ = 1;
  std::unique_ptr<Nux::Context> context_;
  std::unique_ptr<Nux::Hypervisor> hypervisor_;
  std::unique_ptr<Nux::NodesLauncher> launcher_;
  OperationMap::iterator cursor_;
  std::mutex mutex_;
};
