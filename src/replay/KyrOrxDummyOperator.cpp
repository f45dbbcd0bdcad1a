/*
 * Lets a recorded operator run as a topological operator. The driver reaches the extension, which
 * finds its dummy and calls the dummy's RunOperator; that runs the replay and adopts the body it
 * produced. The replay must stay open until the destructor has let go of the result.
 */
#include "KyrOrxDummyOperator.h"

#include "KyrExtOrxReplay.h"
#include "KyrObjectModel.h"
#include "KyrOrxDummyOperatorExt.h"
#include "KyrOrxOutput.h"

KyrOrxDummyOperator::KyrOrxDummyOperator(KyrGeoFactory* factory, const KyrTopData& data,
                                         KyrBodyFreezeMode mode, KyrExtOrxReplay* replay)
    : KyrTopOperator(factory, &data, mode, new KyrOrxDummyOperatorExt()), replay_(replay) {}

// The result belongs to the record's factory, which the replay may delete when it closes: the
// dummy lets go of it first.
KyrOrxDummyOperator::~KyrOrxDummyOperator() {
  SetResult(nullptr);
  if (replay_) {
    replay_->Close();
    // Release may drop the last reference, so Close has to come before it.
    replay_->Release();
    replay_ = nullptr;
  }
}

const KyrOrxVirtualMetaClass* KyrOrxDummyOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrOrxDummyOperator", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrOrxDummyOperator::GetMetaClass() const {
  return StaticMetaClass();
}

int KyrOrxDummyOperator::RunOperator() {
  if (!replay_) return 1;
  int status = 0;
  replay_->Run(KyrOrxOutput::GetOut(), status, nullptr, false);
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  replay_->GetReplayDefinition(op, factory);
  if (!op) return 0;
  KyrTopOperator* top = op->IsTopological();
  if (top && top->IsAKyrTopOperator()) {
    // A replay without a result body leaves the dummy's earlier result in place.
    if (KyrBody* result = top->GetResult()) SetResult(result);
  }
  return 0;
}

int KyrOrxDummyOperatorExt::RunOperator() {
  // The cast gives null both for no operator and for one of another class.
  auto* dummy = dynamic_cast<KyrOrxDummyOperator*>(GetTopOperator());
  return dummy ? dummy->RunOperator() : 1;
}
