/*
 * Runs one comparison and keeps its verdict. RunOperator passes the two objects to the context's
 * Compare_Kernel and stores the answer in the outcome holder, which GetOutcome reads back, so
 * before a run it still gives Outcome_Unset. The expected holder is separate: running never
 * touches it, and a replay swaps in its own.
 */
#include "KyrCompareTopologyExt.h"

#include "KyrCompareTopoContext.h"
#include "KyrCompareTopology.h"
#include "KyrSubdInternalError.h"

KYR_DEFINE_POOL(KyrCompareTopologyExt, kyrorxPoolTEMP, 10)

KyrCompareTopologyExt::KyrCompareTopologyExt(KyrIOrxObject* first, KyrIOrxObject* second,
                                             KyrCompareTopoContext* context)
    : first_(first),
      second_(second),
      context_(context),
      outcome_(new KyrCompareTopologyOutcomeHolder()),
      expected_(new KyrCompareTopologyOutcomeHolder()) {
  // A null context is accepted here and only raises the internal error once GetContext is called,
  // for instance by RunOperator.
  if (context_) context_->AddRef();
}

KyrCompareTopologyExt::~KyrCompareTopologyExt() {
  first_ = nullptr;
  second_ = nullptr;
  if (context_) context_->Release();
  context_ = nullptr;
  delete outcome_;
  delete expected_;
}

int KyrCompareTopologyExt::RunOperator() {
  KyrCompareTopoContext* context = GetContext();
  GetOutcomeHolder()->value = context->Compare_Kernel(first_, second_);
  return 0;
}

KyrCompareTopoContext* KyrCompareTopologyExt::GetContext() const {
  if (!context_) KyrSubdBlockThrowInternalError(0x2000d);
  return context_;
}

KyrCompareTopologyOutcomeHolder* KyrCompareTopologyExt::GetOutcomeHolder() const {
  if (!outcome_) KyrSubdBlockThrowInternalError(0x2000d);
  return outcome_;
}

KyrCompareTopologyOutcomeHolder* KyrCompareTopologyExt::GetExpectedOutcomeHolder() const {
  if (!expected_) KyrSubdBlockThrowInternalError(0x2000d);
  return expected_;
}

void KyrCompareTopologyExt::SetExpectedOutcomeHolder(KyrCompareTopologyOutcomeHolder* holder) {
  // Passing the holder already held must do nothing, since the delete below would leave expected_
  // pointing at freed memory.
  if (holder == expected_) return;
  delete expected_;
  expected_ = holder;
}

KyrCompareTopology* KyrCompareTopologyExt::GetOperator() const {
  auto* op = dynamic_cast<KyrCompareTopology*>(GetTopOperator());
  if (!op) KyrSubdBlockThrowInternalError(0x2000d);
  return op;
}

KyrCompareTopologyOutcome KyrCompareTopologyExt::GetOutcome() const {
  return GetOutcomeHolder()->value;
}
