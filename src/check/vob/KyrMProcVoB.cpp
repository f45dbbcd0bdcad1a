#include "KyrMProcVoB.h"

#include <cstring>
#include <memory>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrMProcUtilities.h"
#include "KyrOrxFatal.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopVoBOperator.h"
#include "KyrTopVoBOperatorOrx.h"

namespace {

constexpr const char* kSource = "CheckOperators/KyrMProcVoB";
constexpr long kFail = static_cast<long>(0x80004005);

const bool kEntryRegistered = [] {
  KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "KyrMProcVoBSlaveOperatorFunction",
                                   reinterpret_cast<void*>(&KyrMProcVoBSlaveOperatorFunction));
  return true;
}();

// Marks the buffer as carrying no result: its first four bytes are 0.
void ClearAnswer(unsigned char* buffer, unsigned int capacity, unsigned int& length) {
  if (!buffer || capacity < 4) return;
  std::memset(buffer, 0, 4);
  if (length < 4) length = 4;
}

bool CarriesNoResult(const unsigned char* buffer, unsigned int length) {
  if (!buffer || length < 4) return true;
  return buffer[0] == 0 && buffer[1] == 0 && buffer[2] == 0 && buffer[3] == 0;
}

// Copies the stream's bytes into the buffer: a buffer too small is freed and replaced by one
// whose capacity is the old one plus the stream's length.
bool CopyOut(KyrOrxStream& stream, unsigned char*& buffer, unsigned int& capacity,
             unsigned int& length) {
  const std::vector<uint8_t> bytes = stream.EndWrite();
  return KyrMProcUtilities::CopyToBuffer(bytes, buffer, capacity, length);
}

}  // namespace

// ---- Manager --------------------------------------------------------------------------------

KyrMProcVoBAppliManager::KyrMProcVoBAppliManager(const char* functionName,
                                                 const char* libraryName, KyrGeoFactory* factory,
                                                 KyrTopVoBOperatorOrx* owner)
    : KyrMProcAppliManagerOrx(functionName, libraryName, factory), owner_(owner) {}

KyrMProcVoBAppliManager::~KyrMProcVoBAppliManager() { owner_ = nullptr; }

KyrMProcAppliOperatorOrx* KyrMProcVoBAppliManager::NextOperator(void*&) {
  if (scheduled_) return nullptr;
  if (completed_) KyrOrxFatalError("AssertionFailed:_Completed == FALSE");
  auto* task = new KyrMProcVoBAppliOperator(this, owner_);
  scheduled_ = 1;
  return task;
}

long KyrMProcVoBAppliManager::EndOperator(KyrMProcAppliOperatorOrx* op) {
  if (!op) return kFail;
  if (!scheduled_) KyrOrxFatalError("AssertionFailed:_Scheduled == TRUE");
  if (completed_) KyrOrxFatalError("AssertionFailed:_Completed == FALSE");
  delete op;
  completed_ = 1;
  return 0;
}

long KyrMProcVoBAppliManager::IsNewInterface(bool& streams, bool& buffers) {
  streams = false;
  buffers = true;
  return 0;
}

// ---- Master-side task -----------------------------------------------------------------------

KyrMProcVoBAppliOperator::KyrMProcVoBAppliOperator(KyrMProcVoBAppliManager* manager,
                                                   KyrTopVoBOperatorOrx* owner)
    : KyrMProcAppliOperatorOrx(manager), owner_(owner) {}

KyrMProcVoBAppliOperator::~KyrMProcVoBAppliOperator() { owner_ = nullptr; }

long KyrMProcVoBAppliOperator::Run() {
  KyrTopOperator* op = owner_ ? owner_->GetTopOperator() : nullptr;
  if (!op) return kFail;
  return op->Run();
}

long KyrMProcVoBAppliOperator::StreamInput(unsigned char*& buffer, unsigned int& capacity,
                                           unsigned int& length) {
  if (!owner_) {
    KyrOrxnull(kSource, __LINE__);
    return -1;
  }
  KyrOrxStream stream;
  stream.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  owner_->WriteInput(stream);
  if (!CopyOut(stream, buffer, capacity, length)) return kFail;
  return 0;
}

long KyrMProcVoBAppliOperator::UnstreamOutput(const unsigned char* buffer, unsigned int length) {
  if (!owner_ || CarriesNoResult(buffer, length)) return 0;
  KyrOrxStream stream;
  stream.GetImpl()->BeginRead(buffer, length);
  int32_t ran = 0;
  stream.ReadLong(ran, "");
  if (ran != 0) owner_->ReadResults(stream);
  return 0;
}

// ---- Worker ---------------------------------------------------------------------------------

long KyrMProcVoBSlaveOperator::RunTask(unsigned char*& buffer, unsigned int& capacity,
                                       unsigned int& length) {
  if (buffer && length >= 11 && !GetConfig()) {
    ClearAnswer(buffer, capacity, length);
    return kFail;
  }
  KyrExtOrxReplay replay;
  KyrOrxOperator* loaded = nullptr;
  try {
    KyrOrxStream in;
    in.GetImpl()->BeginRead(buffer, length);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    try {
      loaded = KyrLoadTopVoBOperator(in);
    } catch (...) {
      KyrExtOrxReplay::SetStreamReplay(in, nullptr);
      throw;
    }
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    // A record that does not rebuild a check is no check.
    error.Flush();
    loaded = nullptr;
  }
  auto* op = dynamic_cast<KyrTopVoBOperatorImpl*>(loaded);
  if (!op) {
    if (loaded) loaded->Release();
    ClearAnswer(buffer, capacity, length);
    return 0;
  }
  struct Release {
    KyrTopVoBOperatorImpl* op;
    ~Release() { op->Release(); }
  } release{op};
  const int ran = op->Run();
  if (ran == 0) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.WriteLong(ran + 1, "");
    op->WriteOutput(out);
    if (!CopyOut(out, buffer, capacity, length)) return kFail;
  } else {
    ClearAnswer(buffer, capacity, length);
  }
  return ran;
}

extern "C" int KyrMProcVoBSlaveOperatorFunction(unsigned char** buffer, unsigned int* capacity,
                                                unsigned int* length) {
  if (!KyrMProcSlaveOperator::GetOperator()) new KyrMProcVoBSlaveOperator();
  auto* slave = dynamic_cast<KyrMProcVoBSlaveOperator*>(KyrMProcSlaveOperator::GetOperator());
  if (!slave || !buffer || !capacity || !length) return static_cast<int>(kFail);
  return static_cast<int>(slave->RunTask(*buffer, *capacity, *length));
}

// ---- Start and end on the check -------------------------------------------------------------

int KyrMProcVoBStart(KyrTopVoBOperatorOrx* owner, KyrMProcVoBAppliManager*& manager, int& state) {
  if (!owner) {
    KyrOrxnull(kSource, __LINE__);
    return -1;
  }
  if (KyrOrxParallelComputing::GetNbAvailableProcessors() < 2) return -1;
  if (!manager) {
    manager = new KyrMProcVoBAppliManager("KyrMProcVoBSlaveOperatorFunction",
                                          "KyrTopologicalObjects", owner->GetFactory(), owner);
    manager->SetSoftwareConfiguration(owner->GetTopOperator()
                                          ? owner->GetTopOperator()->GetSoftwareConfiguration()
                                          : nullptr);
  }
  manager->SetMaxNbProcessesToUse(1);
  const long started = manager->StartAsyncTasks(false);
  state = started != 0 ? 2 : 1;
  return static_cast<int>(started);
}

void KyrMProcVoBEnd(KyrMProcVoBAppliManager* manager, int& state) {
  if (state != 1 || !manager) return;
  manager->EndAsyncTasks();
  state = 2;
}
