/*
 * Splits each appended task into sub-tasks, runs them through a multi-process runner and folds the
 * finished ones back into the caller's own task objects. Run drives the stages in order: Map and
 * Split create the sub-tasks, AppendAndRun hands them over, and Reduce matches each one to its
 * task by the parent identifier. Identifier 0 means "no parent" throughout, which is why no task
 * can be appended under it. The number of parts has to be set before Run, and results are read
 * after it.
 */
#include "KyrMapReducer.h"

#include <cmath>
#include <new>

#include "KyrError.h"
#include "KyrMProcRecordFields.h"
#include "KyrMultiProcRunner.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KyrMapReducer* KyrCreateMapReducer(KyrGeoFactory* factory, const KyrTopData* data) {
  if (!factory || !data) {
    KyrOrxnull();
    return nullptr;
  }
  return new (std::nothrow) KyrMapReducer(factory, data);
}

KyrMapReducer::KyrMapReducer(KyrGeoFactory* factory, const KyrTopData* data)
    : impl_(std::make_unique<KyrMapReducerImpl>(factory, data)) {}
KyrMapReducer::~KyrMapReducer() = default;

long KyrMapReducer::InternalAppend(uint32_t id, KyrIPGMMapTask* task) {
  return impl_->InternalAppend(id, task);
}
void KyrMapReducer::SetNbRunningProcesses(uint32_t n) { impl_->SetNbRunningProcesses(n); }
void KyrMapReducer::DisableSmartStreaming() { impl_->DisableSmartStreaming(); }
void KyrMapReducer::MultiThreading() { impl_->MultiThreading(); }
void KyrMapReducer::SetDebugMode(unsigned char flag) { impl_->SetDebugMode(flag); }
long KyrMapReducer::Run() { return impl_->Run(); }
KyrIPGMMapTask* KyrMapReducer::GetResult(uint32_t id) { return impl_->GetResult(id); }
int KyrMapReducer::StartIterator() { return impl_->StartIterator(); }
KyrIPGMMapTask* KyrMapReducer::NextResult() { return impl_->NextResult(); }

KyrMapReducerImpl::KyrMapReducerImpl(KyrGeoFactory* factory, const KyrTopData* data)
    : factory_(factory), data_(data) {
  try {
    runner_ = KyrCreateMultiProcRunner(factory, data, 1);
  } catch (KyrError& error) {
    // A not-yet-built error goes on to the caller. Another KyrError is flushed and leaves no
    // runner, so construction succeeds and RequireRunner raises the failure on first use.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    runner_ = nullptr;
  }
  // An end cursor makes NextResult answer null until StartIterator is called; later insertions
  // into the map leave it valid.
  cursor_ = results_.end();
}

// The runner deletes the sub-tasks appended to it; the caller's tasks stay the caller's.
KyrMapReducerImpl::~KyrMapReducerImpl() { delete runner_; }

KyrMultiProcRunner& KyrMapReducerImpl::RequireRunner() {
  if (!runner_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return *runner_;
}

long KyrMapReducerImpl::InternalAppend(uint32_t id, KyrIPGMMapTask* task) {
  if (!task || id == 0) return KYR_E_FAIL;
  // Only the pointer is replaced: an earlier task under this identifier is not deleted, since it
  // belongs to the caller.
  tasks_[id] = task;
  return 0;
}

void KyrMapReducerImpl::SetNbRunningProcesses(uint32_t n) {
  // The runner goes first: if it is missing, the throw leaves partsPerTask_ as it was.
  RequireRunner().SetNbRunningProcesses(n);
  partsPerTask_ = n;
}

void KyrMapReducerImpl::DisableSmartStreaming() { RequireRunner().DisableSmartStreaming(); }
void KyrMapReducerImpl::SetDebugMode(unsigned char flag) { RequireRunner().SetDebugMode(flag); }

void KyrMapReducerImpl::MultiThreading() {
  multiThreading_ = 1;
  RequireRunner().MultiThreading();
}

long KyrMapReducerImpl::Run() {
  if (!results_.empty()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  if (tasks_.empty()) return 1;
  std::vector<KyrIPGMMapTask*> subTasks;
  long result = Map(subTasks);
  if (KyrMProcFailed(result)) {
    // Nothing has reached the runner yet, so sub-tasks made before the failure have to be deleted
    // here.
    for (KyrIPGMMapTask* sub : subTasks) delete sub;
    return result;
  }
  result = AppendAndRun(subTasks);
  if (KyrMProcFailed(result)) return result;
  result = Reduce();
  if (KyrMProcFailed(result)) return result;
  for (const auto& [id, task] : results_) {
    auto expected = expected_.find(id);
    if (!task || expected == expected_.end()) continue;
    // With 4 parts expected and 3 reduced the run fails, yet the partly reduced task stays
    // readable through GetResult.
    if (reduced_[id] != expected->second) result = KYR_E_FAIL;
  }
  return result;
}

long KyrMapReducerImpl::Map(std::vector<KyrIPGMMapTask*>& subTasks) {
  for (const auto& [id, task] : tasks_) {
    const std::size_t before = subTasks.size();
    long result = Split(*task, id, partsPerTask_, subTasks);
    // Counted by the growth of the list, because subTasks gathers the parts of all tasks.
    expected_[id] = static_cast<uint32_t>(subTasks.size() - before);
    if (KyrMProcFailed(result)) return result;
  }
  return 0;
}

long KyrMapReducerImpl::Split(KyrIPGMMapTask& task, uint32_t id, uint32_t parts,
                              std::vector<KyrIPGMMapTask*>& subTasks) {
  const std::vector<void*>& items = task.GetItems();
  const std::size_t n = items.size();
  if (n < parts || task.GetParentId() != 0) return KYR_E_FAIL;
  // Zero parts passes the size check above and has to leave here, before the division by parts.
  if (parts == 0) return 0;
  // The first `extra` parts take one item more: 10 items in 4 parts give per 2 and extra 2, so the
  // parts hold 3, 3, 2 and 2 consecutive items.
  const std::size_t per = static_cast<std::size_t>(std::floor(static_cast<double>(n) / parts));
  const std::size_t extra = static_cast<std::size_t>(
      std::floor(static_cast<double>(n) - static_cast<double>(per * parts) + 0.5));
  std::size_t next = 0;
  for (uint32_t k = 1; k <= parts; ++k) {
    const std::size_t take = k <= extra ? per + 1 : per;
    std::vector<void*> part(items.begin() + static_cast<std::ptrdiff_t>(next),
                            items.begin() + static_cast<std::ptrdiff_t>(next + take));
    next += take;
    auto* sub = dynamic_cast<KyrIPGMMapTask*>(task.CreateSubTask(part));
    if (!sub) return KYR_E_FAIL;
    sub->SetParentId(id);
    subTasks.push_back(sub);
  }
  return 0;
}

long KyrMapReducerImpl::AppendAndRun(const std::vector<KyrIPGMMapTask*>& subTasks) {
  KyrMultiProcRunner& runner = RequireRunner();
  return KyrMProcGuard([&] {
    for (std::size_t k = 0; k < subTasks.size(); ++k) {
      KyrIPGMMapTask* sub = subTasks[k];
      if (!sub || sub->GetParentId() == 0) {
        // Sub-tasks before k already belong to the runner, which deletes them; only k and the
        // later ones are freed here.
        for (std::size_t j = k; j < subTasks.size(); ++j) delete subTasks[j];
        return KYR_E_FAIL;
      }
      // Runner identifiers count from 1 across all tasks and are unrelated to the parent
      // identifiers.
      long appended = runner.Append(static_cast<uint32_t>(k + 1), sub);
      if (KyrMProcFailed(appended)) {
        for (std::size_t j = k; j < subTasks.size(); ++j) delete subTasks[j];
        return appended;
      }
    }
    return runner.Run();
  });
}

long KyrMapReducerImpl::Reduce() {
  KyrMultiProcRunner& runner = RequireRunner();
  if (runner.StartIterator() == 0) return KYR_E_FAIL;
  while (KyrPGMMultiProcOperation* result = runner.NextResult()) {
    if (result->GetStatus() != 0) return KYR_E_FAIL;
    auto* sub = dynamic_cast<KyrIPGMMapTask*>(result->GetTask());
    if (!sub || sub->GetParentId() == 0) return KYR_E_FAIL;
    const uint32_t parent = sub->GetParentId();
    KyrIPGMMapTask* target = nullptr;
    if (auto it = results_.find(parent); it != results_.end()) target = it->second;
    if (!target) {
      auto it = tasks_.find(parent);
      if (it == tasks_.end()) return KYR_E_FAIL;
      target = it->second;
    }
    // The result is the caller's own task, changed in place by Reduce; the first finished part
    // enters it here and later parts find it in results_.
    results_[parent] = target;
    long reduced = target->Reduce(factory_, *sub);
    if (KyrMProcFailed(reduced)) return reduced;
    ++reduced_[parent];
  }
  return 0;
}

KyrIPGMMapTask* KyrMapReducerImpl::GetResult(uint32_t id) {
  auto it = results_.find(id);
  return it == results_.end() ? nullptr : it->second;
}

int KyrMapReducerImpl::StartIterator() {
  cursor_ = results_.begin();
  return static_cast<int>(results_.size());
}

KyrIPGMMapTask* KyrMapReducerImpl::NextResult() {
  if (cursor_ == results_.end()) return nullptr;
  return (cursor_++)->second;
}
