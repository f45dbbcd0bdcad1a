#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrMProcRecordFields.h"
#include "KyrMProcTrace.h"
#include "KyrMultiProcMasterNode.h"
#include "KyrMultiProcOperation.h"
#include "KyrMultiProcRunnerImpl.h"
#include "KyrMultiProcSubNode.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "jur/NuxNode.h"

namespace {

constexpr auto kMPRunnerDebug = static_cast<KyrtfoProjectPilot::ProjectName>(38);

using TaskLoader = KyrIPGMMultiProcTask* (*)();

// The worker program that the hypervisor runs for "MPServiceNode <n>": a worker node named
// "MPSubNode" whose identifier is the worker's number.
const bool kWorkerProgramRegistered = [] {
  Nux::Hypervisor::RegisterProgram(
      "MPServiceNode", [](const std::vector<std::string>& arguments) -> Nux::Node* {
        Nux::NodeSettings settings;
        if (!arguments.empty()) settings.SetIdentifier(arguments.front().c_str());
        return new (std::nothrow) KyrMultiProcSubNode(KyrUnicodeString("MPSubNode"), settings);
      });
  return true;
}();

}  // namespace

const char* KyrMultiProcRunnerImpl::GetStatusName(int status) {
  switch (status) {
    case 0: return "Success";
    case 1: return "WriteInput";
    case 2: return "ReadInput";
    case 3: return "RunOperator";
    case 4: return "WriteOutput";
    case 5: return "ReadOutput";
    case 6: return "Crashdown";
    default: return "NotStarted";
  }
}

long KyrMultiProcRunnerImpl::Run() {
  if (Nux::Context::HasHypervisor()) {
    KyrOrxOutput::GetOut()
        << "~ERROR~ : MPRunner fails because it is called by another MPRunner in a master "
           "process !\n\n";
    return KYR_E_FAIL;
  }
  if (GetTFOProjectLevel(kMPRunnerDebug) > 1) SetDebugMode(1);
  if (KyrOrxIsUnderNox::GetNoxName()) {
    if (!KyrGetEnv("KyrVq_CHECKUP")) {
      KyrMProcTrace::Out() << "MPRunner - #Warning : KyrVq_Checkup seems to be activated !\n";
    }
    if (!KyrGetEnv("KyrOrxCleaner")) {
      KyrMProcTrace::Out() << "MPRunner - #Warning : KyrOrxCleaner seems to be activated !\n";
    }
  }
  if (!results_.empty()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // With nothing appended there is no loader to check and nothing to run.
  if (operations_.empty()) return 1;
  KyrIPGMMultiProcTask* first = operations_.begin()->second->GetTask();
  if (!first) return KYR_E_FAIL;
  KyrUnicodeString library, function;
  first->GetLibraryName(library);
  first->GetFunctionName(function);
  auto loader = reinterpret_cast<TaskLoader>(
      KyrOrxFunctionRegistry::Find(library.CastToCharPtr(), function.CastToCharPtr()));
  KyrIPGMMultiProcTask* probe = loader ? loader() : nullptr;
  if (!probe) return KYR_E_FAIL;
  delete probe;

  long result = Launch();
  const int level = GetTFOProjectLevel(kMPRunnerDebug);
  if (!KyrMProcFailed(result)) result = CheckResult(level != 0);
  return result;
}

long KyrMultiProcRunnerImpl::Launch() {
  long result = 1;
  if (!factory_ && !multiFactory_) return result;
  const uint32_t n = processes_;
  Nux::NodePool pool;
  try {
    if (!hypervisor_ || !launcher_) {
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    hypervisor_->Start();
    hypervisor_->ListenOnWebSocket();
    auto* master = new (std::nothrow)
        KyrMultiProcMasterNode(KyrUnicodeString("MasterNode"), factory_, *this);
    if (!master || !launcher_->Launch(master)) {
      delete master;
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    if (!multiThreading_ && !debug_) {
      for (uint32_t i = 1; i <= n; ++i) {
        hypervisor_->Execute(KyrUnicodeString(("MPServiceNode " + std::to_string(i)).c_str()));
      }
    } else {
      for (uint32_t i = 1; i <= n; ++i) {
        Nux::NodeSettings settings;
        settings.SetIdentifier(std::to_string(i).c_str());
        launcher_->Launch(new (std::nothrow)
                              KyrMultiProcSubNode(KyrUnicodeString("MPSubNode"), settings));
      }
    }
    if (KyrMProcFailed(master->Connect("MPSubNode", pool))) return KYR_E_FAIL;
    Nux::MessageBalancer* balancer = nullptr;
    long created = pool.CreateMessageBalancer(
        balancer, [this](Nux::MessageBalancer& b, const Nux::Message& sent,
                         const std::vector<Nux::Message>& answers) {
          return OnBatchAnswered(b, sent, answers);
        });
    if (created == 0 && balancer) {
      result = SendOperations(*balancer);
      if (!KyrMProcFailed(result)) result = balancer->WaitAll();
    } else {
      result = created;
    }
  } catch (KyrError&) {
    // A modeler error goes on to the caller, the pool being released on the way.
    throw;
  }
  return result;
}

std::vector<uint32_t> KyrMultiProcRunnerImpl::GetBatchSizes() const {
  const uint32_t count = static_cast<uint32_t>(operations_.size());
  const uint32_t processes = processes_;
  uint32_t batches = count;
  uint32_t size = perMessage_;
  uint32_t leftover = 0;
  if (largestGroup_ != 0 && count > processes) {
    const double share = std::floor(static_cast<double>(count) / processes);
    const double per = std::min(static_cast<double>(largestGroup_), share);
    batches = static_cast<uint32_t>(std::floor(count / per));
    leftover = static_cast<uint32_t>(std::floor(count - batches * per + 0.5));
    size = static_cast<uint32_t>(std::floor(per + 0.5));
  }
  std::vector<uint32_t> sizes(batches, size);
  // The leftover operations go one more to each batch in turn, from the first.
  for (uint32_t k = 0; k < leftover && batches != 0; ++k) ++sizes[k % batches];
  return sizes;
}

long KyrMultiProcRunnerImpl::SendOperations(Nux::MessageBalancer& balancer) {
  long result = 0;
  auto next = operations_.begin();
  for (uint32_t size : GetBatchSizes()) {
    bool failed = false;
    std::vector<uint8_t> bytes;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      KyrOrxStream stream;
      KyrMProcRecordFields::BeginRecord(stream);
      stream.OpenWriteStreamHeader(1);
      stream.WriteULong(size, "NbOperations");
      for (uint32_t k = 0; k < size && next != operations_.end(); ++k, ++next) {
        KyrMultiProcOperation* operation = next->second;
        operation->SetID(next->first);
        operation->SetSmartStreaming(smartStreaming_);
        result = operation->WriteInput(stream);
        if (KyrMProcFailed(result)) {
          if (KyrMultiProcOperation* failure = CreateResult(next->first)) {
            failure->SetStatus(1);
            StoreResult(next->first, failure);
          }
          failed = true;
          break;
        }
      }
      if (failed) return result;
      stream.CloseWriteStreamHeader();
      bytes = KyrMProcRecordFields::EndRecord(stream);
    }
    if (bytes.empty()) return KYR_E_FAIL;
    result = balancer.SendBinary(Nux::Binary::Copy(bytes.data(), bytes.size()));
    if (KyrMProcFailed(result)) return result;
  }
  return result;
}

bool KyrMultiProcRunnerImpl::OnBatchAnswered(Nux::MessageBalancer&, const Nux::Message& sent,
                                             const std::vector<Nux::Message>& answers) {
  KyrMProcTrace::Out() << "##NodeCallBack called ! \n";
  if (!sent.IsBinary() || !answers.empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  try {
    const Nux::Binary& binary = sent.AsBinary();
    KyrOrxStream stream;
    const auto* bytes = reinterpret_cast<const uint8_t*>(binary.GetData());
    stream.BeginRead(std::vector<uint8_t>(bytes, bytes + binary.GetSize()));
    KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
    uint32_t count = 0;
    stream.ReadULong(count, "NbOperations");
    auto* crashed = new KyrMultiProcOperation();
    std::unique_ptr<KyrMultiProcOperation> guard(crashed);
    if (KyrMProcFailed(crashed->ReadHeader(stream))) return false;
    crashed->SetStatus(6);
    StoreResult(crashed->GetID(), guard.release());
    (void)mark;  // only the first operation header of the batch is read
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
  return false;
}

long KyrMultiProcRunnerImpl::CheckResult(bool verbose) {
  const std::size_t count = results_.size();
  const std::size_t expected = operations_.size();
  long result = count == expected ? 0 : KYR_E_FAIL;
  if (result != 0 && !verbose) return result;
  KyrOrxOutput& out = KyrMProcTrace::Out();
  if (verbose) {
    out << "------------------------------------------------------\n"
        << "         MultiProcessRunner : CheckResult             \n"
        << "------------------------------------------------------\n"
        << " NbResults : " << static_cast<unsigned long>(count) << " / "
        << static_cast<unsigned long>(expected) << " (" << (result != 0 ? "E_FAIL" : "OK")
        << ")\n";
  }
  for (const auto& [id, operation] : results_) {
    if (KyrMProcFailed(result) && !verbose) return result;
    if (!operation) continue;
    const int status = operation->GetStatus();
    if (status != 0) result = KYR_E_FAIL;
    if (verbose) {
      out << " - OperationID#" << id << " : ";
      if (status <= 0) {
        out << GetStatusName(status);
      } else {
        out << "FAILED [" << GetStatusName(status) << "]";
      }
      out << "\n";
    }
  }
  return result;
}
