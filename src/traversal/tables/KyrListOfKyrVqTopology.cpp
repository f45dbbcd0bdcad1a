/*
 * Keeps the items in one array, data_, that is either the inline slots or a heap block; comparing
 * the two addresses tells which, so only heap storage is ever deleted. Append moves the items to a
 * larger block when the array is full, and reads and writes by position go through CheckPosition
 * first.
 */
#include "KyrListOfKyrVqTopology.h"

#include "KyrTopObjInternalError.h"

KyrListOfKyrVqTopology::KyrListOfKyrVqTopology(const KyrListOfKyrVqTopology& other) {
  *this = other;
}

KyrListOfKyrVqTopology& KyrListOfKyrVqTopology::operator=(const KyrListOfKyrVqTopology& other) {
  if (this == &other) return *this;
  // Keeps the present storage, so a list that is assigned repeatedly reuses its array.
  RemoveAll(false);
  for (int i = 1; i <= other.size_; ++i) Append(other[i]);
  return *this;
}

KyrListOfKyrVqTopology::~KyrListOfKyrVqTopology() {
  if (IsOnHeap()) delete[] data_;
}

void KyrListOfKyrVqTopology::Append(KyrVqTopology* item) {
  // Capacity goes 12, 24, 48: the thirteenth Append copies twelve pointers into a heap block of
  // 24.
  if (size_ == capacity_) {
    const int grown = capacity_ * 2;
    auto* moved = new KyrVqTopology*[grown];
    for (int i = 0; i < size_; ++i) moved[i] = data_[i];
    if (IsOnHeap()) delete[] data_;
    data_ = moved;
    capacity_ = grown;
  }
  data_[size_++] = item;
}

// An impossible position is an error of the caller's state, raised rather than ended in a
// fatal error so that the operation in progress can clean up.
void KyrListOfKyrVqTopology::CheckPosition(int position) const {
  if (position <= 0 || position > size_)
    throw KyrTopObjInternalError(KyrTopObjInternalError::kPositionOutOfRange);
}

KyrVqTopology* KyrListOfKyrVqTopology::operator[](int position) const {
  CheckPosition(position);
  return data_[position - 1];
}

void KyrListOfKyrVqTopology::Set(int position, KyrVqTopology* item) {
  CheckPosition(position);
  data_[position - 1] = item;
}

int KyrListOfKyrVqTopology::Locate(KyrVqTopology* item, int from) const {
  // A start below 1 searches from the first item, and one past the end answers 0.
  for (int i = from < 1 ? 1 : from; i <= size_; ++i)
    if (data_[i - 1] == item) return i;
  return 0;
}

void KyrListOfKyrVqTopology::RemoveAll(bool backToInline) {
  size_ = 0;
  if (backToInline && IsOnHeap()) {
    delete[] data_;
    data_ = inline_;
    capacity_ = kInline;
  }
}
