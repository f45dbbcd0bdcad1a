#include "KyrMultiProcRunnerImpl.h"

#include <new>
#include <string>

#include "KyrError.h"
#include "KyrIPGMTopOperator.h"
#include "KyrMPTaskTopOperator.h"
#include "KyrMultiProcOperation.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "jur/NuxNode.h"

KyrMultiProcRunnerImpl::KyrMultiProcRunnerImpl(KyrGeoFactory* factory, const KyrTopData* data,
                                               unsigned char owner)
    : appended_(0),
      factory_(factory),
      data_(data),
      owner_(owner),
      multiFactory_(factory ? 0 : 1),
      context_(std::make_unique<Nux::Context>()) {
  hypervisor_ = std::make_unique<Nux::Hypervisor>(*context_);
  launcher_ = std::make_unique<Nux::NodesLauncher>(*context_);
  cursor_ = results_.end();
}

KyrMultiProcRunnerImpl::~KyrMultiProcRunnerImpl() {
  // The workers and the master go first: they refer to the operations.
  launcher_.reset();
  if (owner_) {
    for (int i = 0; i < appended_.Size(); ++i) {
      void* object = appended_.Get(i);
      switch (appended_.GetIntegerAt(i)) {
        case kTopOperator:
          // Operators are reference counted: the runner gives up the reference it was given.
          static_cast<KyrTopOperator*>(object)->Release();
          break;
        case kOperatorInterface:
          static_cast<KyrIPGMTopOperator*>(object)->Release();
          break;
        case kTask:
          delete static_cast<KyrIPGMMultiProcTask*>(object);
          break;
        default:
          break;
      }
    }
  }
  for (auto& [id, operation] : operations_) {
    if (!owner_ && operation) delete operation->GetOperatorTask();
    delete operation;
  }
  operations_.clear();
  for (auto& [id, result] : results_) delete result;
  results_.clear();
  hypervisor_.reset();
}

long KyrMultiProcRunnerImpl::Append(KyrIPGMTopOperator* op) {
  const uint32_t id = highestId_ + 1;
  return KyrMProcFailed(Append(id, op)) ? 0 : id;
}

long KyrMultiProcRunnerImpl::Append(KyrTopOperator* op) {
  const uint32_t id = highestId_ + 1;
  return KyrMProcFailed(Append(id, op)) ? 0 : id;
}

template <class Operator>
long KyrMultiProcRunnerImpl::AppendOperator(uint32_t id, Operator* op, int32_t kind) {
  if (!op || appended_.LocateItem(op) >= 0) return KYR_E_FAIL;
  auto* task = new (std::nothrow) KyrMPTaskTopOperator(op);
  if (!task) return KYR_E_FAIL;
  long result = Append(id, static_cast<KyrIPGMMultiProcTask*>(task));
  if (KyrMProcFailed(result)) {
    delete task;
    return result;
  }
  appended_.Insert(op, kind, nullptr);
  return result;
}

long KyrMultiProcRunnerImpl::Append(uint32_t id, KyrIPGMTopOperator* op) {
  return AppendOperator(id, op, kOperatorInterface);
}

long KyrMultiProcRunnerImpl::Append(uint32_t id, KyrTopOperator* op) {
  return AppendOperator(id, op, kTopOperator);
}

long KyrMultiProcRunnerImpl::Append(uint32_t id, KyrIPGMMultiProcTask* task) {
  if (!task || operations_.count(id) || appended_.LocateItem(task) >= 0) return KYR_E_FAIL;
  KyrSoftwareConfiguration* configuration = data_ ? data_->GetSoftwareConfiguration() : nullptr;
  KyrGeoFactory* factory = factory_;
  KyrUnicodeString function;
  task->GetFunctionName(function);
  KyrMultiProcOperation* operation = nullptr;
  auto* operatorTask = dynamic_cast<KyrMPTaskTopOperator*>(task);
  if (function == KyrUnicodeString("LoadKyrMPTaskTopOperator") && operatorTask) {
    if (KyrTopOperator* op = operatorTask->GetOperator(); op && !factory_ && multiFactory_) {
      factory = op->GetFactory();
      configuration = op->GetSoftwareConfiguration();
    }
    operation = new (std::nothrow) KyrMultiProcOperation(configuration, factory, operatorTask);
  } else {
    operation = new (std::nothrow) KyrMultiProcOperation(configuration, factory, task);
  }
  if (!operation) return KYR_E_FAIL;
  operations_[id] = operation;
  if (id > highestId_) highestId_ = id;
  appended_.Insert(task, kTask, nullptr);
  return 0;
}

void KyrMultiProcRunnerImpl::SetNbRunningProcesses(uint32_t n) {
  if (n == 0 || debug_) return;
  processes_ = n;
}

void KyrMultiProcRunnerImpl::SpreadProcessing(uint32_t n) {
  largestGroup_ = n == 0 ? 1000000000u : n;
}

void KyrMultiProcRunnerImpl::SetDebugMode(unsigned char flag) {
  debug_ = flag;
  processes_ = 1;
}

long KyrMultiProcRunnerImpl::Connect(const KyrUnicodeString& address, int port) {
  if (!hypervisor_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return hypervisor_->Link(address, port);
}

KyrPGMMultiProcOperation* KyrMultiProcRunnerImpl::GetResult(uint32_t id) {
  auto it = results_.find(id);
  return it == results_.end() ? nullptr : it->second;
}

int KyrMultiProcRunnerImpl::StartIterator() {
  cursor_ = results_.begin();
  return static_cast<int>(results_.size());
}

KyrPGMMultiProcOperation* KyrMultiProcRunnerImpl::NextResult() {
  if (cursor_ == results_.end()) return nullptr;
  KyrMultiProcOperation* result = cursor_->second;
  ++cursor_;
  return result;
}

KyrMultiProcOperation* KyrMultiProcRunnerImpl::CreateResult(uint32_t id) {
  auto it = operations_.find(id);
  if (it == operations_.end() || !it->second || !it->second->GetTask()) return nullptr;
  KyrMultiProcOperation* appended = it->second;
  KyrSoftwareConfiguration* configuration = data_ ? data_->GetSoftwareConfiguration() : nullptr;
  KyrMultiProcOperation* result =
      appended->GetOperatorTask()
          ? new (std::nothrow)
                KyrMultiProcOperation(configuration, factory_, appended->GetOperatorTask())
          : new (std::nothrow) KyrMultiProcOperation(configuration, factory_, appended->GetTask());
  if (result) result->SetID(id);
  return result;
}

void KyrMultiProcRunnerImpl::StoreResult(uint32_t id, KyrMultiProcOperation* result) {
  auto it = results_.find(id);
  if (it != results_.end()) {
    if (it->second != result) delete it->second;
    it->second = result;
  } else {
    results_[id] = result;
  }
}
