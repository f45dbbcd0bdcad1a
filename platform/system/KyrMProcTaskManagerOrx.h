#pragma once

#include <string>

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// A task of the worker-process framework's task managers: made in the caller's process by the
/// manager (NextTask), it writes its input (StreamInput); in a worker process a container made by
/// the task's container factory reads that input (UnstreamInput), runs (Run) and writes its
/// output (StreamOutput); back in the caller's process the first container reads it
/// (UnstreamOutput) and goes back to the manager (EndTask). A task that must run in the caller's
/// process is only Run. Each operation answers 0, or a failure status.
///
/// The container factory of a task named N in library L is the function "N" +
/// "OperatorFactoryQel" of L, taking nothing and answering a new container (in the in-process
/// function registry).
class KyrMProcTaskContainerOrx {
 public:
  KyrMProcTaskContainerOrx() = default;
  virtual ~KyrMProcTaskContainerOrx() = default;
  KyrMProcTaskContainerOrx(const KyrMProcTaskContainerOrx&) = delete;
  KyrMProcTaskContainerOrx& operator=(const KyrMProcTaskContainerOrx&) = delete;

  virtual long Run() = 0;
  virtual long StreamInput(KyrOrxStream& stream) = 0;
  virtual long UnstreamInput(KyrOrxStream& stream) = 0;
  virtual long StreamOutput(KyrOrxStream& stream) = 0;
  virtual long UnstreamOutput(KyrOrxStream& stream) = 0;
  /// Deletes the container.
  virtual void Release() { delete this; }

  /// The geometry factory and the software configuration the container works with: the
  /// manager's in the caller's process, the worker process's in a worker.
  KyrGeoFactory* GetFactory() const { return factory_; }
  void SetFactory(KyrGeoFactory* factory) { factory_ = factory; }
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) {
    configuration_ = configuration;
  }

  /// Writes `objects` as a geometry block of the container's factory. The first block written
  /// or read by a container names the objects both sides then hold: later blocks of the
  /// container find them again (KyrMProcUtilities, geometry blocks).
  long WriteGeometry(KyrOrxStream& stream, const KyrListPtrKyrIOrxObject& objects);
  /// Reads a geometry block into the container's factory and appends its objects to `objects`.
  long ReadGeometry(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& objects);

 private:
  KyrGeoFactory* factory_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  // The objects of the container's first geometry block.
  KyrListPtrKyrIOrxObject shared_;
  bool sharedSet_ = false;
};

/// A task manager of the framework: hands out containers (NextTask) and takes them back
/// (EndTask), run by KyrMProcManager::RunTaskManager (or its own Run).
class KyrMProcTaskManagerOrx {
 public:
  KyrMProcTaskManagerOrx(const char* taskName, const char* libraryName, KyrGeoFactory* factory);
  virtual ~KyrMProcTaskManagerOrx();
  KyrMProcTaskManagerOrx(const KyrMProcTaskManagerOrx&) = delete;
  KyrMProcTaskManagerOrx& operator=(const KyrMProcTaskManagerOrx&) = delete;

  /// The next container, null when none is left.
  virtual KyrMProcTaskContainerOrx* NextTask() = 0;
  /// Takes back a container that ran; the manager deletes it. Answers a status.
  virtual long EndTask(KyrMProcTaskContainerOrx* container) = 0;
  /// Whether the next task must run in the caller's process: false here.
  virtual bool IsNextTaskSequential();

  /// Runs every task through the process-wide manager, or in this process when there is none
  /// (or it is unavailable or sequential): 0, or 0x80004005 when a task or an EndTask failed.
  long Run();

  const std::string& GetTaskName() const { return taskName_; }
  const std::string& GetLibraryName() const { return libraryName_; }
  KyrGeoFactory* GetFactory() const { return factory_; }
  /// Holds one reference on `configuration` (may be null), releasing the former one.
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration);
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

 private:
  std::string taskName_;
  std::string libraryName_;
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
