/*
 * Keeps the process-wide manager and its workers, which are records inside this process, and runs
 * operators and tasks through them one at a time. RunAppliManager and RunTaskManager share one
 * path: NextWorker picks a live worker, Prepare gives it a factory and configuration, and InWorker
 * calls the work with currentWorker set. An exception there ends the worker through Kill, and the
 * caller's own operator or container runs the task instead. The shared counters and pointers have
 * no locking here, so calls must not overlap between threads.
 */
#include "KyrMProcManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KyrCloseOrxContainer.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMProcAppliManager.h"
#include "KyrMProcTaskManagerOrx.h"
#include "KyrMProcUtilities.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"

namespace {

int lockCount = 0;
std::unique_ptr<KyrMProcManager> processManager;
// Set only during a worker call or an operator's deletion, then put back to the former value, so
// nested calls unwind correctly.
KyrMProcManager::Worker* currentWorker = nullptr;

constexpr long kFail = static_cast<long>(0x80004005);

using EntryFunction = int (*)(unsigned char**, unsigned int*, unsigned int*);
using ContainerFactory = KyrMProcTaskContainerOrx* (*)();

// What a crashing worker process throws inside itself.
struct WorkerCrash {};

// Keeps the first failure: answers 0, 5 and 7 in that order leave 5, and a later success does not
// clear it.
void Keep(long& status, long answer) {
  if (status == 0 && answer != 0) status = answer;
}

// A raw buffer of the framework, freed on every exit.
struct RawBuffer {
  // Released with std::free, so whoever fills or replaces it must allocate with malloc or realloc.
  unsigned char* data = nullptr;
  unsigned int capacity = 0;
  unsigned int length = 0;
  RawBuffer() = default;
  RawBuffer(const RawBuffer&) = delete;
  RawBuffer& operator=(const RawBuffer&) = delete;
  ~RawBuffer() { std::free(data); }
  std::vector<uint8_t> Bytes() const {
    return data ? std::vector<uint8_t>(data, data + length) : std::vector<uint8_t>();
  }
};

}  // namespace

void KyrMProcManager::MProcLock(void*) { ++lockCount; }

void KyrMProcManager::MProcUnlock(void*) {
  if (lockCount == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  --lockCount;
}

int KyrMProcManager::GetMProcLockCount() { return lockCount; }

KyrMProcManager* KyrMProcManager::GetMProcManager() { return processManager.get(); }

KyrMProcManager* KyrMProcManager::StartMProcManager(int workers) {
  // The former manager is destroyed before the new one is built, so two sets of workers never
  // exist together.
  processManager.reset();
  processManager.reset(new KyrMProcManager(std::max(workers, 1)));
  return processManager.get();
}

void KyrMProcManager::StopMProcManager() { processManager.reset(); }

KyrMProcManager::KyrMProcManager(int workers) {
  for (int i = 0; i < workers; ++i) workers_.push_back(std::make_unique<Worker>());
}

KyrMProcManager::~KyrMProcManager() {
  for (auto& worker : workers_) Kill(*worker);
}

KyrMProcManager::Worker* KyrMProcManager::GetCurrentWorker() { return currentWorker; }

KyrMProcSlaveOperator*& KyrMProcManager::ProcessSlaveOperator() {
  static KyrMProcSlaveOperator* slave = nullptr;
  return slave;
}

bool KyrMProcManager::IsAvailable() const { return GetNbLiveWorkers() > 0; }

int KyrMProcManager::GetNbLiveWorkers() const {
  int live = 0;
  for (const auto& worker : workers_) live += worker->alive ? 1 : 0;
  return live;
}

void KyrMProcManager::AddAppliManager(KyrMProcAppliManager* manager) {
  if (manager) registered_.push_back(manager);
}

void KyrMProcManager::EndTransaction() { registered_.clear(); }

long KyrMProcManager::Run() {
  long status = 0;
  // Works on a copy, so an application manager that registers another or ends the transaction
  // while running does not disturb this loop.
  const std::vector<KyrMProcAppliManager*> managers = registered_;
  for (KyrMProcAppliManager* manager : managers) Keep(status, RunAppliManager(*manager));
  return status;
}

KyrMProcManager::Worker* KyrMProcManager::NextWorker(int limit) {
  if (sequential_) return nullptr;
  // A limit keeps to the front of the list: limit 2 with 4 workers gives count 2, so only indexes
  // 0 and 1 are tried.
  const int count = std::min(limit > 0 ? limit : GetNbWorkers(), GetNbWorkers());
  for (int tried = 0; tried < count; ++tried) {
    // The remainder brings next_ back in range after a call with a larger count: next_ 3 with
    // count 2 tries index 1, then sets next_ to 0. It moves past dead workers too, so one call
    // looks at each at most once.
    Worker* worker = workers_[static_cast<std::size_t>(next_ % count)].get();
    next_ = (next_ + 1) % count;
    if (worker->alive) return worker;
  }
  return nullptr;
}

void KyrMProcManager::Prepare(Worker& worker, const std::string& application,
                              KyrSoftwareConfiguration* configuration) {
  // A change of application empties the worker. currentWorker points at it meanwhile, so that the
  // operator's destructor sees this worker as the current one, and the operator goes first, while
  // the factory still exists.
  if (worker.application != application) {
    Worker* saved = currentWorker;
    currentWorker = &worker;
    delete worker.slave;
    worker.slave = nullptr;
    currentWorker = saved;
    if (worker.factory) KyrCloseOrxContainer(worker.factory.get());
    worker.factory.reset();
    worker.application = application;
  }
  if (!worker.factory) worker.factory = std::make_unique<KyrGeoFactory>();
  if (worker.configuration != configuration) {
    // The new configuration gains its reference before the former one loses its own.
    if (configuration) configuration->AddRef();
    if (worker.configuration) worker.configuration->Release();
    worker.configuration = configuration;
  }
}

void KyrMProcManager::Kill(Worker& worker) {
  worker.alive = false;
  Worker* saved = currentWorker;
  currentWorker = &worker;
  delete worker.slave;  // the destructor forgets its registration
  worker.slave = nullptr;
  currentWorker = saved;
  if (worker.factory) KyrCloseOrxContainer(worker.factory.get());
  worker.factory.reset();
  if (worker.configuration) worker.configuration->Release();
  worker.configuration = nullptr;
}

// An exception from run becomes the answer false and ends the worker. A failure status is not an
// exception and leaves the worker alive, so run must hand its status out through a captured
// variable.
template <class Work>
bool KyrMProcManager::InWorker(Worker& worker, Work&& run) {
  Worker* saved = currentWorker;
  currentWorker = &worker;
  bool survived = true;
  try {
    ++tasksSent_;
    // The count rises before this test: with 4 tasks sent, CrashWorkerAtTask(1) sets crashAt_ to
    // 5, and the next call throws before run starts.
    if (crashAt_ != 0 && tasksSent_ == crashAt_) throw WorkerCrash();
    run();
  } catch (KyrError& error) {
    error.Flush();
    survived = false;
  } catch (...) {
    survived = false;
  }
  currentWorker = saved;
  if (!survived) Kill(worker);
  return survived;
}

bool KyrMProcManager::RunInWorker(int index, const std::function<void()>& work,
                                  KyrSoftwareConfiguration* configuration) {
  if (index < 0 || index >= GetNbWorkers()) return false;
  Worker& worker = *workers_[static_cast<std::size_t>(index)];
  if (!worker.alive) return false;
  Prepare(worker, worker.application, configuration ? configuration : worker.configuration);
  // InWorker adds one to the count on each call, so taking one off first leaves the total
  // unchanged.
  --tasksSent_;  // not a task
  return InWorker(worker, work);
}

long KyrMProcManager::RunAppliManager(KyrMProcAppliManager& manager) {
  auto* orx = dynamic_cast<KyrMProcAppliManagerOrx*>(&manager);
  KyrSoftwareConfiguration* configuration = orx ? orx->GetSoftwareConfiguration() : nullptr;
  bool streams = false;
  bool buffers = true;
  manager.IsNewInterface(streams, buffers);
  const auto entry = reinterpret_cast<EntryFunction>(KyrOrxFunctionRegistry::Find(
      manager.GetLibraryName().c_str(), manager.GetFunctionName().c_str()));
  KyrListPtrOrxVoid pending;
  long status = 0;
  for (;;) {
    bool local = false;
    bool hasNext = false;
    int value = 0;
    void* data = nullptr;
    // Asked before the operator is fetched, because the answer decides between NextOperator and
    // NextTask. A failure is kept but does not stop the loop; only a null operator does.
    Keep(status, manager.IsNextOperatorSequential(pending, data, local, value, hasNext));
    Worker* worker = local || !buffers || !entry ? nullptr
                                                 : NextWorker(manager.GetMaxNbProcessesToUse());
    if (!worker) {
      KyrMProcAppliOperatorOrx* op = manager.NextOperator(data);
      if (!op) break;
      ++tasksLocal_;
      Keep(status, op->Run());
      Keep(status, manager.EndOperator(op));
      continue;
    }
    RawBuffer buffer;
    KyrMProcAppliOperatorOrx* task = manager.NextTask(buffer.data, buffer.capacity, buffer.length, data);
    if (!task) break;
    Prepare(*worker, manager.GetFunctionName(), configuration);
    // The worker gets its own copy, which the entry function may reallocate, since it receives the
    // addresses of all three fields.
    RawBuffer carried;
    if (!KyrMProcUtilities::CopyToBuffer(buffer.Bytes(), carried.data, carried.capacity,
                                         carried.length))
      Keep(status, kFail);
    int answer = 0;
    const bool survived = InWorker(*worker, [&] {
      answer = entry(&carried.data, &carried.capacity, &carried.length);
    });
    if (!survived) {
      // The task the dead worker held runs here.
      ++tasksLocal_;
      // The operator never left the caller, so it can run here from the start. Whatever the worker
      // left in carried is dropped, and EndTask is skipped because there is no result to read.
      Keep(status, task->Run());
      Keep(status, manager.EndOperator(task));
      continue;
    }
    Keep(status, answer);
    if (!KyrMProcUtilities::CopyToBuffer(carried.Bytes(), buffer.data, buffer.capacity,
                                         buffer.length))
      Keep(status, kFail);
    Keep(status, manager.EndTask(task, buffer.data, buffer.length));
    Keep(status, manager.EndOperator(task));
  }
  return status;
}

long KyrMProcManager::RunTaskManager(KyrMProcTaskManagerOrx& manager) {
  const std::string factoryName = manager.GetTaskName() + "OperatorFactoryQel";
  const auto makeContainer = reinterpret_cast<ContainerFactory>(
      KyrOrxFunctionRegistry::Find(manager.GetLibraryName().c_str(), factoryName.c_str()));
  long status = 0;
  for (;;) {
    const bool local = manager.IsNextTaskSequential();
    KyrMProcTaskContainerOrx* container = manager.NextTask();
    if (!container) break;
    if (!container->GetFactory()) container->SetFactory(manager.GetFactory());
    if (!container->GetSoftwareConfiguration())
      container->SetSoftwareConfiguration(manager.GetSoftwareConfiguration());
    Worker* worker = local || !makeContainer ? nullptr : NextWorker(0);
    // Stays true when no worker was picked or the worker died; a failed StreamInput or a worker
    // that survived clears it.
    bool runHere = true;
    if (worker) {
      KyrOrxStream input;
      KyrMProcUtilities::BeginBuffer(input);
      long written = container->StreamInput(input);
      std::vector<uint8_t> bytes = input.GetImpl()->GetBytes();
      input.GetImpl()->TakeBytes();
      if (written != 0) {
        Keep(status, written);
        runHere = false;
      } else {
        Prepare(*worker, manager.GetTaskName(), manager.GetSoftwareConfiguration());
        std::vector<uint8_t> answer;
        long workerStatus = 0;
        const bool survived = InWorker(*worker, [&] {
          KyrMProcTaskContainerOrx* remote = makeContainer();
          if (!remote) {
            workerStatus = kFail;
            return;
          }
          // Releases the container on every way out, exceptions included. Unwinding ends before
          // InWorker calls Kill, so the container goes while the worker's factory still exists.
          struct Owner {
            KyrMProcTaskContainerOrx* c;
            ~Owner() { c->Release(); }
          } owner{remote};
          remote->SetFactory(worker->factory.get());
          remote->SetSoftwareConfiguration(worker->configuration);
          KyrOrxStream in;
          KyrMProcUtilities::BeginReadBuffer(in, bytes.data(), static_cast<unsigned>(bytes.size()));
          workerStatus = remote->UnstreamInput(in);
          if (workerStatus == 0) workerStatus = remote->Run();
          if (workerStatus != 0) return;
          KyrOrxStream out;
          KyrMProcUtilities::BeginBuffer(out);
          workerStatus = remote->StreamOutput(out);
          answer = out.GetImpl()->GetBytes();
          out.GetImpl()->TakeBytes();
        });
        if (survived) {
          // A surviving worker's failure is final: if Run there answers 5, status becomes 5 unless
          // an earlier failure is kept, no output is read, and the task is not run again here.
          runHere = false;
          Keep(status, workerStatus);
          if (workerStatus == 0) {
            KyrOrxStream back;
            KyrMProcUtilities::BeginReadBuffer(back, answer.data(),
                                               static_cast<unsigned>(answer.size()));
            Keep(status, container->UnstreamOutput(back));
          }
        }
      }
    }
    // A task for this process, or the task of a worker process that died.
    if (runHere) {
      ++tasksLocal_;
      Keep(status, container->Run());
    }
    // Reached for each container, even a failed one. The manager deletes it, so it must not be
    // used afterwards.
    Keep(status, manager.EndTask(container));
  }
  return status;
}
