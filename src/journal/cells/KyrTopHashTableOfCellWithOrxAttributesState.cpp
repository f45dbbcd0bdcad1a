#include "KyrTopHashTableOfCellWithOrxAttributesState.h"

#include "KyrCell.h"
#include "KyrOrxObject.h"
#include "KyrTopCellWithOrxAttributesState.h"
#include "KyrTopOrxAttributeCells.h"

namespace {
// The key of a cell: its tag, unique in its factory (the persistent tag stays 0 for an object
// never streamed, so it cannot tell cells apart); 0 without cell or implementation.
unsigned KeyOf(KyrCell* cell) { return KyrTopOrxAttributeCells::Tag(cell); }
}  // namespace

KyrTopHashTableOfCellWithOrxAttributesState::KyrTopHashTableOfCellWithOrxAttributesState(
    int expectedSize) {
  if (expectedSize > 0) byTag_.reserve(static_cast<std::size_t>(expectedSize));
}

int KyrTopHashTableOfCellWithOrxAttributesState::Insert(KyrTopCellWithOrxAttributesState* state) {
  if (!state) return 0;
  const unsigned key = KeyOf(state->GetCell());
  if (key == 0 ? !order_.empty() : byTag_.count(key) != 0) return 0;
  byTag_.emplace(key, state);
  order_.push_back(state);
  return 1;
}

KyrTopCellWithOrxAttributesState* KyrTopHashTableOfCellWithOrxAttributesState::Locate(
    KyrCell* cell) const {
  const unsigned key = KeyOf(cell);
  // A probe without cell, or a stored state without cell, matches any entry.
  if (key == 0) return order_.empty() ? nullptr : order_.front();
  auto found = byTag_.find(key);
  if (found != byTag_.end()) return found->second;
  auto anyCell = byTag_.find(0u);
  return anyCell != byTag_.end() ? anyCell->second : nullptr;
}

KyrTopCellWithOrxAttributesState* KyrTopHashTableOfCellWithOrxAttributesState::LocateOrCreate(
    KyrCell* cell) {
  if (!cell) return nullptr;
  if (KyrTopCellWithOrxAttributesState* state = Locate(cell)) return state;
  auto* state = new KyrTopCellWithOrxAttributesState(cell);
  Insert(state);
  return state;
}

KyrTopCellWithOrxAttributesState* KyrTopHashTableOfCellWithOrxAttributesState::Get(
    int index) const {
  if (index < 0 || index >= Size()) return nullptr;
  return order_[static_cast<std::size_t>(index)];
}

void KyrTopHashTableOfCellWithOrxAttributesState::DeleteAll() {
  for (KyrTopCellWithOrxAttributesState* state : order_) delete state;
  order_.clear();
  byTag_.clear();
}
