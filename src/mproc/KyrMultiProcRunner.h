#pragma once

#include <cstdint>

#include "KyrGMMultiProcInterfaces.h"

class KyrGeoFactory;
class KyrIPGMTopOperator;
class KyrMultiProcRunnerOrx;
class KyrTopData;
class KyrTopOperator;
class KyrUnicodeString;

/// The implementation behind a multi-process runner: every public operation of the runner
/// forwards to the operation of the same name here.
class KyrMultiProcRunnerOrx {
 public:
  virtual ~KyrMultiProcRunnerOrx() = default;
  virtual long Append(KyrIPGMTopOperator* op) = 0;
  virtual long Append(KyrTopOperator* op) = 0;
  virtual long Append(uint32_t id, KyrIPGMTopOperator* op) = 0;
  virtual long Append(uint32_t id, KyrTopOperator* op) = 0;
  virtual long Append(uint32_t id, KyrIPGMMultiProcTask* task) = 0;
  virtual void SetNbRunningProcesses(uint32_t n) = 0;
  virtual void SpreadProcessing(uint32_t n) = 0;
  virtual void DisableSmartStreaming() = 0;
  virtual long Connect(const KyrUnicodeString& address, int port) = 0;
  virtual void MultiThreading() = 0;
  virtual long Run() = 0;
  virtual KyrPGMMultiProcOperation* GetResult(uint32_t id) = 0;
  virtual int StartIterator() = 0;
  virtual KyrPGMMultiProcOperation* NextResult() = 0;
  virtual void SetDebugMode(unsigned char flag) = 0;
  virtual long TestEfficiency(unsigned& ratio, unsigned* runTime, unsigned* loadTime) = 0;
  virtual void SetMultiFactory(unsigned char flag) = 0;
};

/// Runs a batch of topological operators, or of any tasks, in worker nodes of the messaging
/// kernel and gives back one result per operation. The caller appends operators or tasks under
/// 32-bit identifiers, chooses the number of workers and a few modes, calls Run once, then
/// reads the results by identifier or in ascending identifier order (StartIterator,
/// NextResult). Results live in the runner until it is deleted.
///
/// Run answers 0 (every operation gave a result in status 0), 1 (nothing to run), or
/// KYR_E_FAIL: a nested run (the caller is itself a worker started by a hypervisor), a task
/// whose loader cannot be found, a master node that cannot join its workers, an operation
/// record that cannot be written (status 1 "WriteInput"), or missing or failed results
/// (statuses 2 "ReadInput", 3 "RunOperator", 4 "WriteOutput", 5 "ReadOutput", 6 "Crashdown":
/// the worker died on its batch). A second Run raises the invalid-internal-data error.
class KyrMultiProcRunner : public KyrIPGMMultiProcRunner {
 public:
  ~KyrMultiProcRunner() override;
  KyrMultiProcRunner(const KyrMultiProcRunner&) = delete;
  KyrMultiProcRunner& operator=(const KyrMultiProcRunner&) = delete;

  /// Appends an operator under the highest identifier + 1; answers it, 0 on failure.
  uint32_t Append(KyrIPGMTopOperator* op) override;
  uint32_t Append(KyrTopOperator* op) override;
  /// Appends an operator under `id` (wrapped in an operator task): 0, or KYR_E_FAIL for a null
  /// or already appended operator or an identifier in use.
  long Append(uint32_t id, KyrIPGMTopOperator* op) override;
  long Append(uint32_t id, KyrTopOperator* op) override;
  /// Appends a task under `id`: 0, or KYR_E_FAIL for a null or already appended task or an
  /// identifier in use.
  long Append(uint32_t id, KyrIPGMMultiProcTask* task) override;
  /// The number of workers (ignored for 0 and in debug mode); 4 by default.
  void SetNbRunningProcesses(uint32_t n) override;
  /// Groups operations into messages of at most `n` (0: no limit); not grouped by default.
  void SpreadProcessing(uint32_t n) override;
  void DisableSmartStreaming() override;
  /// Links the hypervisor to a remote one (its status).
  long Connect(const KyrUnicodeString& address, int port) override;
  long Run() override;
  /// The result of `id`, null when none.
  KyrPGMMultiProcOperation* GetResult(uint32_t id) override;
  /// Puts the cursor on the smallest identifier; answers the number of results.
  int StartIterator() override;
  /// The result at the cursor, which then moves on; null at the end.
  KyrPGMMultiProcOperation* NextResult() override;
  /// Workers run as nodes inside the calling process.
  void MultiThreading() override;
  long TestEfficiency(unsigned& ratio, unsigned* runTime, unsigned* loadTime) override;
  /// Debug mode (`flag`); the number of workers becomes 1 whatever the flag.
  void SetDebugMode(unsigned char flag);

  KyrMultiProcRunnerOrx& GetImpl() const { return *impl_; }

 protected:
  explicit KyrMultiProcRunner(KyrMultiProcRunnerOrx& impl) : impl_(&impl) {}
  void SetMultiFactory(unsigned char flag);

 private:
  friend KyrMultiProcRunner* KyrCreateMultiProcRunner(KyrGeoFactory*, const KyrTopData*,
                                                      unsigned char);
  friend KyrMultiProcRunner* KyrCreateMultiProcRunner(const KyrTopData*, unsigned char);
  KyrMultiProcRunnerOrx* impl_;
};

/// A runner working in `factory` with the configuration of `data`; `owner` not 0: the runner
/// deletes the operators and tasks appended to it. Null (after the null report) when either
/// pointer is null.
KyrMultiProcRunner* KyrCreateMultiProcRunner(KyrGeoFactory* factory, const KyrTopData* data,
                                             unsigned char owner);
/// A runner without factory (multi-factory mode: each operator runs with its own factory and
/// configuration, and its results come back into its factory). Null when `data` is null.
KyrMultiProcRunner* KyrCreateMultiProcRunner(const KyrTopData* data, unsigned char owner);
