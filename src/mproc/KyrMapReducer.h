#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "KyrGMMultiProcInterfaces.h"

class KyrGeoFactory;
class KyrMapReducerImpl;
class KyrMultiProcRunner;
class KyrTopData;

/// Runs data-parallel tasks over a multi-process runner: every appended map task is split into
/// one sub-task per worker (CreateSubTask with an even share of its items), the sub-tasks run
/// through the runner, and each finished sub-task is folded back into its task (Reduce). The
/// caller reads the reduced tasks by identifier or in ascending identifier order.
///
/// Run answers 0, 1 when no task was appended, KYR_E_FAIL when a task has fewer items than
/// parts, a task is itself a sub-task, a sub-task failed or cannot be matched to its task, or a
/// task did not get back every one of its sub-tasks. A second Run, and the operations that need
/// the runner when it could not be made, raise the invalid-internal-data error.
class KyrMapReducer {
 public:
  virtual ~KyrMapReducer();
  KyrMapReducer(const KyrMapReducer&) = delete;
  KyrMapReducer& operator=(const KyrMapReducer&) = delete;

  /// The runner's number of workers, and the number of parts per task, become `n`.
  virtual void SetNbRunningProcesses(uint32_t n);
  virtual void DisableSmartStreaming();
  virtual void MultiThreading();
  virtual long Run();
  /// The reduced task of `id`, null when none.
  virtual KyrIPGMMapTask* GetResult(uint32_t id);
  virtual int StartIterator();
  virtual KyrIPGMMapTask* NextResult();
  void SetDebugMode(unsigned char flag);

  KyrMapReducerImpl* GetImpl() const { return impl_.get(); }

 protected:
  KyrMapReducer(KyrGeoFactory* factory, const KyrTopData* data);
  /// Appends `task` (not owned) under `id`, replacing an earlier one: 0, or KYR_E_FAIL for a
  /// null task or the identifier 0.
  long InternalAppend(uint32_t id, KyrIPGMMapTask* task);

 private:
  friend KyrMapReducer* KyrCreateMapReducer(KyrGeoFactory*, const KyrTopData*);
  std::unique_ptr<KyrMapReducerImpl> impl_;
};

/// The implementation of the map reducer.
class KyrMapReducerImpl {
 public:
  KyrMapReducerImpl(KyrGeoFactory* factory, const KyrTopData* data);
  ~KyrMapReducerImpl();

  long InternalAppend(uint32_t id, KyrIPGMMapTask* task);
  void SetNbRunningProcesses(uint32_t n);
  void DisableSmartStreaming();
  void SetDebugMode(unsigned char flag);
  void MultiThreading();
  long Run();
  long Map(std::vector<KyrIPGMMapTask*>& subTasks);
  long Split(KyrIPGMMapTask& task, uint32_t id, uint32_t parts,
             std::vector<KyrIPGMMapTask*>& subTasks);
  long AppendAndRun(const std::vector<KyrIPGMMapTask*>& subTasks);
  long Reduce();
  KyrIPGMMapTask* GetResult(uint32_t id);
  int StartIterator();
  KyrIPGMMapTask* NextResult();

  KyrMultiProcRunner* GetRunner() const { return runner_; }
  uint32_t GetPartsPerTask() const { return partsPerTask_; }
  const std::map<uint32_t, uint32_t>& GetExpectedCounts() const { return expected_; }

 private:
  KyrMultiProcRunner& RequireRunner();

  KyrGeoFactory* factory_;
  const KyrTopData* data_;
  std::map<uint32_t, KyrIPGMMapTask*> tasks_;
  KyrMultiProcRunner* runner_ = nullptr;
  std::map<uint32_t, KyrIPGMMapTask*> results_;
  std::map<uint32_t, uint32_t> expected_;
  std::map<uint32_t, uint32_t> reduced_;
  unsigned char multiThreading_ = 0;
  uint32_t partsPerTask_ = 4;
  std::map<uint32_t, KyrIPGMMapTask*>::iterator cursor_;
};

/// A map reducer working in `factory` with the configuration of `data`; null (after the null
/// report) when either is null.
KyrMapReducer* KyrCreateMapReducer(KyrGeoFactory* factory, const KyrTopData* data);
