/*
 * Hands out units of work as operators, collects their results, and gives worker code access to
 * its own operator and context. StartAsyncTasks only raises a flag; EndAsyncTasks then passes the
 * manager object to KyrMProcManager to be run. For a task, NextTask draws an operator and has it
 * write its input, EndTask gives that operator the output bytes, and EndOperator deletes it. On
 * the worker side, operators register themselves in a slot of the current worker, or of the
 * process when there is no worker.
 */
#include "KyrMProcAppliManager.h"

#include "KyrMProcManager.h"
#include "KyrMProcUtilities.h"
#include "KyrSoftwareConfiguration.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);
constexpr long kNotImplemented = static_cast<long>(0x80004001);

}  // namespace

// ---- KyrMProcAppliManager -----------------------------------------------------------------

KyrMProcAppliManager::KyrMProcAppliManager(const char* functionName, const char* libraryName)
    : functionName_(functionName ? functionName : ""), libraryName_(libraryName ? libraryName : "") {}

KyrMProcAppliManager::~KyrMProcAppliManager() = default;

// The stand-in runs the started tasks when they are collected: the caller goes on meanwhile.
long KyrMProcAppliManager::StartAsyncTasks(bool) {
  KyrMProcManager* manager = KyrMProcManager::GetMProcManager();
  if (!manager || !manager->IsAvailable()) return kFail;
  asyncStarted_ = true;
  return 0;
}

long KyrMProcAppliManager::EndAsyncTasks() {
  if (!asyncStarted_) return 0;
  // Cleared before the run, so one start gives at most one run: a second call returns 0 at once,
  // even if the first one failed.
  asyncStarted_ = false;
  KyrMProcManager* manager = KyrMProcManager::GetMProcManager();
  if (!manager) return kFail;
  return manager->RunAppliManager(*this);
}

// The base has no work to offer; null makes NextTask return null too, without touching the buffer
// arguments.
KyrMProcAppliOperatorOrx* KyrMProcAppliManager::NextOperator(void*&) { return nullptr; }

long KyrMProcAppliManager::EndOperator(KyrMProcAppliOperatorOrx* op) {
  if (!op) return kFail;
  // The operator must come from new and must not be used after this call.
  delete op;
  return 0;
}

long KyrMProcAppliManager::IsNextOperatorSequential(const KyrListPtrOrxVoid&, void*, bool& local,
                                                    int& value, bool& hasNext) {
  local = false;
  value = 0;
  hasNext = false;
  return 0;
}

KyrMProcAppliOperatorOrx* KyrMProcAppliManager::NextTask(unsigned char*& buffer,
                                                         unsigned int& capacity,
                                                         unsigned int& length, void*& data) {
  KyrMProcAppliOperatorOrx* op = NextOperator(data);
  if (!op) return nullptr;
  // NextOperator may have changed data through its reference parameter. It is stored first so that
  // the operator already has it when StreamInput runs.
  op->SetApplicationData(data);
  op->StreamInput(buffer, capacity, length);
  return op;
}

long KyrMProcAppliManager::EndTask(KyrMProcAppliOperatorOrx* task, const unsigned char* buffer,
                                   unsigned int length) {
  if (!task) return kFail;
  // The task stays alive here; deleting it is left to EndOperator.
  return task->UnstreamOutput(buffer, length);
}

long KyrMProcAppliManager::IsNewInterface(bool& streams, bool& buffers) {
  streams = false;
  buffers = true;
  return 0;
}

// ---- KyrMProcAppliManagerOrx --------------------------------------------------------------

KyrMProcAppliManagerOrx::KyrMProcAppliManagerOrx(const char* functionName,
                                                 const char* libraryName, KyrGeoFactory* factory)
    : KyrMProcAppliManager(functionName, libraryName), factory_(factory) {}

KyrMProcAppliManagerOrx::~KyrMProcAppliManagerOrx() { SetSoftwareConfiguration(nullptr); }

void KyrMProcAppliManagerOrx::SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) {
  if (configuration == configuration_) return;
  // The new configuration gains its reference before the old one loses its own, in case the old
  // one held the last reference to the new. Passing null just drops the current reference, which
  // is how the destructor uses it.
  if (configuration) configuration->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = configuration;
}

long KyrMProcAppliManagerOrx::ReadGeometry(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& objects,
                                           const KyrListPtrKyrIOrxObject* shared) {
  return KyrMProcUtilities::ReadGeometry(stream, factory_, objects, shared);
}

// ---- KyrMProcAppliOperatorOrx -------------------------------------------------------------

KyrMProcAppliOperatorOrx::KyrMProcAppliOperatorOrx(KyrMProcAppliManagerOrx* manager)
    : manager_(manager) {}

KyrMProcAppliOperatorOrx::~KyrMProcAppliOperatorOrx() = default;

long KyrMProcAppliOperatorOrx::Run() { return kNotImplemented; }

long KyrMProcAppliOperatorOrx::StreamInput(unsigned char*&, unsigned int&, unsigned int&) {
  // The arguments are left as they came, so the caller's initial values stand.
  return kNotImplemented;
}

long KyrMProcAppliOperatorOrx::UnstreamOutput(const unsigned char*, unsigned int) {
  return kNotImplemented;
}

long KyrMProcAppliOperatorOrx::WriteGeometry(KyrOrxStream& stream, KyrGeoFactory* factory,
                                             const KyrListPtrKyrIOrxObject& objects,
                                             const KyrListPtrKyrIOrxObject* shared) {
  return KyrMProcUtilities::WriteGeometry(stream, factory, objects, shared);
}

// ---- Worker operators ---------------------------------------------------------------------

KyrMProcSlaveOperator::KyrMProcSlaveOperator() {
  if (KyrMProcManager::Worker* worker = KyrMProcManager::GetCurrentWorker()) {
    // A slot holds one operator, and registering a new one destroys the previous, so operators
    // must be created with new. The previous destructor clears the slot, which is then filled with
    // the new operator.
    delete worker->slave;
    worker->slave = this;
  } else {
    KyrMProcSlaveOperator*& slave = KyrMProcManager::ProcessSlaveOperator();
    delete slave;
    slave = this;
  }
}

KyrMProcSlaveOperator::~KyrMProcSlaveOperator() {
  if (KyrMProcManager::Worker* worker = KyrMProcManager::GetCurrentWorker()) {
    // The slot is cleared only if it still points to this operator, so destroying one never
    // unregisters another. The process slot is checked as well, since the operator may have been
    // registered there before a worker became current.
    if (worker->slave == this) worker->slave = nullptr;
  }
  KyrMProcSlaveOperator*& slave = KyrMProcManager::ProcessSlaveOperator();
  if (slave == this) slave = nullptr;
}

KyrMProcSlaveOperator* KyrMProcSlaveOperator::GetOperator() {
  // Within a worker its own slot decides, even when null; there is no fallback to the process
  // operator.
  if (KyrMProcManager::Worker* worker = KyrMProcManager::GetCurrentWorker()) return worker->slave;
  return KyrMProcManager::ProcessSlaveOperator();
}

KyrSoftwareConfiguration* KyrMProcSlaveOperatorOrx::GetConfig() {
  KyrMProcManager::Worker* worker = KyrMProcManager::GetCurrentWorker();
  // No reference is added for the caller.
  return worker ? worker->configuration : nullptr;
}

KyrGeoFactory* KyrMProcSlaveOperatorOrx::GetFactory() {
  KyrMProcManager::Worker* worker = KyrMProcManager::GetCurrentWorker();
  // The worker's smart pointer keeps ownership, so the caller must not delete the factory or keep
  // it beyond the worker's hold on it.
  return worker ? worker->factory.get() : nullptr;
}
