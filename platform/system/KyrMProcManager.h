#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KyrGeoFactory;
class KyrMProcAppliManager;
class KyrMProcSlaveOperator;
class KyrMProcTaskManagerOrx;
class KyrSoftwareConfiguration;

/// The process-wide multi-process manager of the platform's worker-process framework.
///
/// A process has a manager only once StartMProcManager made one (GetMProcManager answers null
/// before, and the callers then take their in-process road). Its worker processes run inside the
/// calling process, one after the other: each has its own geometry factory, the software
/// configuration of the application it serves and its worker operator (KyrMProcSlaveOperator);
/// the task buffers are copied on their way to it and back, as a transport would. A worker process
/// dies when an error leaves its entry function (or when a crash is asked for, below): its worker
/// operator and its factory go, it takes no more tasks, and the task it held runs in the caller's
/// process instead. A manager whose worker processes all died is unavailable.
///
/// The framework's lock is kept as a nesting counter: the engine takes it around its surface
/// intersections and releases it when its driver returns.
class KyrMProcManager {
 public:
  /// Takes the framework lock for `owner` (may be null; not recorded): the counter grows by one.
  static void MProcLock(void* owner = nullptr);
  /// Releases the framework lock taken by MProcLock: the counter shrinks by one; a null report
  /// and no change when it is not held.
  static void MProcUnlock(void* owner = nullptr);
  /// How many times the lock is held (0 when free).
  static int GetMProcLockCount();
  /// The manager of this process, null until StartMProcManager.
  static KyrMProcManager* GetMProcManager();
  /// Makes the manager of this process with `workers` worker processes (at least 1), replacing
  /// a former one, and answers it.
  static KyrMProcManager* StartMProcManager(int workers);
  /// Ends the manager of this process and its worker processes (nothing without one).
  static void StopMProcManager();

  ~KyrMProcManager();
  KyrMProcManager(const KyrMProcManager&) = delete;
  KyrMProcManager& operator=(const KyrMProcManager&) = delete;

  /// False once every worker process died.
  bool IsAvailable() const;
  int GetNbWorkers() const { return static_cast<int>(workers_.size()); }
  int GetNbLiveWorkers() const;

  /// In sequential mode every operator and every task runs in the caller's process.
  void SetSequentialMode(bool sequential) { sequential_ = sequential; }
  bool IsSequentialMode() const { return sequential_; }

  /// Registers an application manager for the next Run (not owned).
  void AddAppliManager(KyrMProcAppliManager* manager);
  /// Runs the registered application managers in order: 0, or the first failure status of an
  /// operator's run, a task's end or an operator's end.
  long Run();
  /// Runs the operators of `manager` (KyrMProcAppliManager's protocol) to their end.
  long RunAppliManager(KyrMProcAppliManager& manager);
  /// Runs the tasks of `manager` (KyrMProcTaskManagerOrx's protocol) to their end.
  long RunTaskManager(KyrMProcTaskManagerOrx& manager);
  /// Ends the transaction: the registered application managers are forgotten.
  void EndTransaction();

  /// Number of tasks sent to worker processes since the manager started.
  int GetNbTasksSentToWorkers() const { return tasksSent_; }
  /// Number of operators and tasks run in the caller's process since the manager started.
  int GetNbTasksRunLocally() const { return tasksLocal_; }
  /// The `n`-th task sent to a worker process from now on (1 the next one; 0 none) kills that
  /// worker process before it answers, as a crash would.
  void CrashWorkerAtTask(int n) { crashAt_ = n > 0 ? tasksSent_ + n : 0; }

  /// Runs `work` as worker process `index` (0-based) would run its entry function, the process
  /// given `configuration` when not null: false when there is no such live process or when it
  /// died there.
  bool RunInWorker(int index, const std::function<void()>& work,
                   KyrSoftwareConfiguration* configuration = nullptr);

  /// One worker process.
  struct Worker {
    std::unique_ptr<KyrGeoFactory> factory;
    KyrSoftwareConfiguration* configuration = nullptr;
    KyrMProcSlaveOperator* slave = nullptr;
    bool alive = true;
    /// The entry function of the application the process serves now.
    std::string application;
  };
  /// The worker process whose entry function runs now, null in the caller's process.
  static Worker* GetCurrentWorker();
  /// The worker operator of this process outside any worker process (a registration made by an
  /// entry function called directly).
  static KyrMProcSlaveOperator*& ProcessSlaveOperator();

 private:
  explicit KyrMProcManager(int workers);
  // The live worker process that takes the next task (round robin), null when none.
  Worker* NextWorker(int limit);
  // Readies a worker process for the application `application` with `configuration`: a
  // process that served another application starts afresh (new factory, no worker operator).
  void Prepare(Worker& worker, const std::string& application,
               KyrSoftwareConfiguration* configuration);
  // Ends a worker process: its worker operator and factory go.
  void Kill(Worker& worker);
  // Calls `run` as the worker process `worker`: false when the worker died there.
  template <class Work>
  bool InWorker(Worker& worker, Work&& run);

  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<KyrMProcAppliManager*> registered_;
  bool sequential_ = false;
  int next_ = 0;
  int tasksSent_ = 0;
  int tasksLocal_ = 0;
  int crashAt_ = 0;
};
