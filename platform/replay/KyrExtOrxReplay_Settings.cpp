#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOperator.h"

void KyrExtOrxReplay::SetOperator(KyrOrxOperator* op) {
  if (op) op->AddRef();
  KyrOrxOperator* previous = operator_;
  operator_ = op;
  runCount_ = 0;
  if (previous && GetReplayOfOperator(previous) == this) AttachOperator(previous, nullptr);
  if (op) AttachOperator(op, this);
  if (previous) previous->Release();
}

void KyrExtOrxReplay::SetOwned(OwnedSlot slot, void* object, Deleter deleter) {
  Owned previous = owned_[slot];
  owned_[slot] = Owned{object, object ? deleter : nullptr};
  if (previous.object && previous.deleter && previous.object != object)
    previous.deleter(previous.object);
}

void KyrExtOrxReplay::AddToolToDelete(void* tool, Deleter deleter) {
  for (const Owned& owned : toolsToDelete_)
    if (owned.object == tool) return;  // registered once, deleted once
  toolsToDelete_.push_back(Owned{tool, deleter});
}

void KyrExtOrxReplay::ReleaseOwned() {
  for (Owned& owned : owned_) {
    Owned current = owned;
    owned = Owned{};
    if (current.object && current.deleter) current.deleter(current.object);
  }
  std::vector<Owned> tools;
  tools.swap(toolsToDelete_);
  for (Owned& tool : tools) tool.deleter(tool.object);
}

// Close lets go of everything in an order that keeps each step safe: the operator first (its
// run data may refer to the tools), then the tools, then the attachments. The factory stays:
// the objects read into it remain usable until the replay is destroyed.
long KyrExtOrxReplay::Close() {
  SetOperator(nullptr);
  ReleaseOwned();
  behavior_ = nullptr;
  failedSteps_.clear();
  identifier_.clear();
  recordedOutput_ = false;
  DetachEverywhere(this);
  return KYR_S_OK;
}

long KyrExtOrxReplay::TransferDataToFactory(KyrGeoFactory* factory) {
  if (!factory || (factory_ && factory != factory_)) return KYR_E_FAIL;
  return KYR_S_OK;
}
