/*
 * Steps through a list with a cursor kept in the set itself, so that removals can correct an open
 * walk.
 */
#include "KyrDiscoSet.h"

#include "DiscoErrors.h"
#include "KyrOrxOutput.h"

void KyrDiscoSet::BeginWalk(const char* origin) {
  if (cursor_ != kNoWalk) {
    if (origin_) KyrOrxOutput::GetOut() << "Set.h, origin of problem: " << origin_ << KyrOrxEndl;
    Stop("Set.h: Warning: possible nested loop bug");
    origin_ = nullptr;
  }
  cursor_ = 0;
  origin_ = origin;
}

void* KyrDiscoSet::Next() {
  if (cursor_ == elements_.Size()) {
    cursor_ = kNoWalk;
    origin_ = nullptr;
    return nullptr;
  }
  // A closed walk keeps answering null.
  if (cursor_ < 0) return nullptr;
  return elements_[cursor_++];
}

int KyrDiscoSet::Remove(const void* element) {
  const int position = elements_.Remove(element);
  // With the cursor at 3, removing position 1 gives 2, where the next element now sits.
  if (position >= 0 && cursor_ != kNoWalk && position < cursor_) --cursor_;
  return position;
}
