#pragma once

#include <cstdint>
#include <string>

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrMProcAppliOperatorOrx;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// An application of the worker-process framework, in the caller's process: it hands the
/// framework one operator after another (NextOperator, NextTask), says which must run in the
/// caller's process (IsNextOperatorSequential) and takes each back when it is done (EndTask,
/// EndOperator). The framework runs a worker operator in a worker process through the entry
/// function named at construction (FunctionName of LibraryName, found in the in-process function
/// registry), handing it the raw task buffer.
///
/// Run by the process-wide KyrMProcManager: registered with AddAppliManager and run by its Run,
/// or started and collected asynchronously (StartAsyncTasks, EndAsyncTasks).
class KyrMProcAppliManager {
 public:
  KyrMProcAppliManager(const char* functionName, const char* libraryName);
  virtual ~KyrMProcAppliManager();
  KyrMProcAppliManager(const KyrMProcAppliManager&) = delete;
  KyrMProcAppliManager& operator=(const KyrMProcAppliManager&) = delete;

  const std::string& GetFunctionName() const { return functionName_; }
  const std::string& GetLibraryName() const { return libraryName_; }

  /// The most worker processes the framework may use for this application: 0 (the default) lets
  /// it use every available processor.
  void SetMaxNbProcessesToUse(int count) { maxProcesses_ = count > 0 ? count : 0; }
  int GetMaxNbProcessesToUse() const { return maxProcesses_; }

  /// Starts the application's tasks in the background: 0 when they started (the process-wide
  /// manager took them), 0x80004005 when there is no manager or it is unavailable. `wait` is
  /// kept for the framework's own use.
  long StartAsyncTasks(bool wait);
  /// Ends the tasks started by StartAsyncTasks: they are run to their end and the status of the
  /// run answered (0 when nothing was started or when every task went well).
  long EndAsyncTasks();
  /// Whether tasks were started and not ended yet.
  bool AreAsyncTasksStarted() const { return asyncStarted_; }

  // ---- Framework callbacks ----------------------------------------------------------------

  /// The next operator, null when none is left; `data` is the framework's application data.
  virtual KyrMProcAppliOperatorOrx* NextOperator(void*& data);
  /// Takes back an operator that ran (locally or in a worker); deletes it. 0, or 0x80004005 for
  /// a null operator.
  virtual long EndOperator(KyrMProcAppliOperatorOrx* op);
  /// Asks about the next operator: `local` set when it must run in the caller's process;
  /// `value` and `hasNext` are the framework's hints. Clears all three and answers 0.
  virtual long IsNextOperatorSequential(const KyrListPtrOrxVoid& pending, void* data, bool& local,
                                        int& value, bool& hasNext);
  /// The next operator for a worker: NextOperator, then the operator writes its input into the
  /// raw buffer (StreamInput). Null when none is left.
  virtual KyrMProcAppliOperatorOrx* NextTask(unsigned char*& buffer, unsigned int& capacity,
                                             unsigned int& length, void*& data);
  /// Takes back the worker's result buffer: the operator reads it (UnstreamOutput).
  virtual long EndTask(KyrMProcAppliOperatorOrx* task, const unsigned char* buffer,
                       unsigned int length);
  /// How the operators exchange their data: `streams` (the stream forms) and `buffers` (the raw
  /// buffer forms). The framework uses the raw buffers; this answers false, true and 0.
  virtual long IsNewInterface(bool& streams, bool& buffers);

 private:
  std::string functionName_;
  std::string libraryName_;
  int maxProcesses_ = 0;
  bool asyncStarted_ = false;
};

/// The application manager of a modeler application: the framework's manager with the geometry
/// factory and the software configuration of the caller, and the geometry blocks of its
/// operators' buffers.
class KyrMProcAppliManagerOrx : public KyrMProcAppliManager {
 public:
  KyrMProcAppliManagerOrx(const char* functionName, const char* libraryName,
                          KyrGeoFactory* factory);
  ~KyrMProcAppliManagerOrx() override;

  KyrGeoFactory* GetFactory() const { return factory_; }
  /// Holds one reference on `configuration` (may be null), releasing the former one.
  void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration);
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

  /// Reads a geometry block into the manager's factory (KyrMProcUtilities::ReadGeometry).
  long ReadGeometry(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& objects,
                    const KyrListPtrKyrIOrxObject* shared = nullptr);

 private:
  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

/// An operator of an application: one task, run in the caller's process (Run) or in a worker,
/// whose input it writes into the raw buffer (StreamInput) and whose results it reads back
/// (UnstreamOutput). The framework attaches its application data.
class KyrMProcAppliOperatorOrx {
 public:
  explicit KyrMProcAppliOperatorOrx(KyrMProcAppliManagerOrx* manager);
  virtual ~KyrMProcAppliOperatorOrx();
  KyrMProcAppliOperatorOrx(const KyrMProcAppliOperatorOrx&) = delete;
  KyrMProcAppliOperatorOrx& operator=(const KyrMProcAppliOperatorOrx&) = delete;

  /// Runs the task in the caller's process: 0x80004001 (not implemented) here.
  virtual long Run();
  /// Writes the task's input into the raw buffer: 0x80004001 here.
  virtual long StreamInput(unsigned char*& buffer, unsigned int& capacity, unsigned int& length);
  /// Reads the worker's result buffer: 0x80004001 here.
  virtual long UnstreamOutput(const unsigned char* buffer, unsigned int length);

  KyrMProcAppliManagerOrx* GetManager() const { return manager_; }
  void SetApplicationData(void* data) { data_ = data; }
  void* GetApplicationData() const { return data_; }

  /// Writes `objects` as a geometry block (KyrMProcUtilities::WriteGeometry) of `factory`.
  static long WriteGeometry(KyrOrxStream& stream, KyrGeoFactory* factory,
                            const KyrListPtrKyrIOrxObject& objects,
                            const KyrListPtrKyrIOrxObject* shared = nullptr);

 private:
  KyrMProcAppliManagerOrx* manager_;
  void* data_ = nullptr;
};

/// The worker operator of a worker process: one per worker process, made by the entry function
/// on its first call; its constructor registers it as the process's worker operator (GetOperator)
/// and its destructor forgets it. The framework deletes it when the worker process ends.
class KyrMProcSlaveOperator {
 public:
  KyrMProcSlaveOperator();
  virtual ~KyrMProcSlaveOperator();
  KyrMProcSlaveOperator(const KyrMProcSlaveOperator&) = delete;
  KyrMProcSlaveOperator& operator=(const KyrMProcSlaveOperator&) = delete;

  /// The worker operator of the current worker process (of this process when no worker process
  /// runs), null when none is registered.
  static KyrMProcSlaveOperator* GetOperator();
};

/// The worker operator of a modeler application: the worker process's geometry factory and the
/// software configuration that the caller's manager gave the framework.
class KyrMProcSlaveOperatorOrx : public KyrMProcSlaveOperator {
 public:
  KyrMProcSlaveOperatorOrx() = default;
  ~KyrMProcSlaveOperatorOrx() override = default;

  /// The software configuration of the current worker process, null outside the framework.
  static KyrSoftwareConfiguration* GetConfig();
  /// The geometry factory of the current worker process, null outside the framework.
  static KyrGeoFactory* GetFactory();
};
