#include "KyrMultiProcRunner.h"

#include <new>

#include "KyrMultiProcRunnerImpl.h"
#include "KyrOrxnull.h"

KyrMultiProcRunner* KyrCreateMultiProcRunner(KyrGeoFactory* factory, const KyrTopData* data,
                                             unsigned char owner) {
  if (!factory || !data) {
    KyrOrxnull();
    return nullptr;
  }
  auto* impl = new (std::nothrow) KyrMultiProcRunnerImpl(factory, data, owner);
  if (!impl) return nullptr;
  auto* runner = new (std::nothrow) KyrMultiProcRunner(*impl);
  if (!runner) delete impl;
  return runner;
}

KyrMultiProcRunner* KyrCreateMultiProcRunner(const KyrTopData* data, unsigned char owner) {
  if (!data) {
    KyrOrxnull();
    return nullptr;
  }
  auto* impl = new (std::nothrow) KyrMultiProcRunnerImpl(nullptr, data, owner);
  if (!impl) return nullptr;
  auto* runner = new (std::nothrow) KyrMultiProcRunner(*impl);
  if (!runner) {
    delete impl;
    return nullptr;
  }
  runner->SetMultiFactory(1);
  return runner;
}

KyrMultiProcRunner::~KyrMultiProcRunner() { delete impl_; }

uint32_t KyrMultiProcRunner::Append(KyrIPGMTopOperator* op) {
  return static_cast<uint32_t>(impl_->Append(op));
}
uint32_t KyrMultiProcRunner::Append(KyrTopOperator* op) {
  return static_cast<uint32_t>(impl_->Append(op));
}
long KyrMultiProcRunner::Append(uint32_t id, KyrIPGMTopOperator* op) { return impl_->Append(id, op); }
long KyrMultiProcRunner::Append(uint32_t id, KyrTopOperator* op) { return impl_->Append(id, op); }
long KyrMultiProcRunner::Append(uint32_t id, KyrIPGMMultiProcTask* task) {
  return impl_->Append(id, task);
}
void KyrMultiProcRunner::SetNbRunningProcesses(uint32_t n) { impl_->SetNbRunningProcesses(n); }
void KyrMultiProcRunner::SpreadProcessing(uint32_t n) { impl_->SpreadProcessing(n); }
void KyrMultiProcRunner::DisableSmartStreaming() { impl_->DisableSmartStreaming(); }
long KyrMultiProcRunner::Connect(const KyrUnicodeString& address, int port) {
  return impl_->Connect(address, port);
}
long KyrMultiProcRunner::Run() { return impl_->Run(); }
KyrPGMMultiProcOperation* KyrMultiProcRunner::GetResult(uint32_t id) { return impl_->GetResult(id); }
int KyrMultiProcRunner::StartIterator() { return impl_->StartIterator(); }
KyrPGMMultiProcOperation* KyrMultiProcRunner::NextResult() { return impl_->NextResult(); }
void KyrMultiProcRunner::MultiThreading() { impl_->MultiThreading(); }
long KyrMultiProcRunner::TestEfficiency(unsigned& ratio, unsigned* runTime, unsigned* loadTime) {
  return impl_->TestEfficiency(ratio, runTime, loadTime);
}
void KyrMultiProcRunner::SetDebugMode(unsigned char flag) { impl_->SetDebugMode(flag); }
void KyrMultiProcRunner::SetMultiFactory(unsigned char flag) { impl_->SetMultiFactory(flag); }
