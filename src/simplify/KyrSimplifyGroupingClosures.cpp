#include "KyrSimplifyGroupingClosures.h"

#include <algorithm>

#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSimplifyUpwardClosure.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

struct KyrSimplifyGroupingClosures::Entry {
  KyrCell* cell = nullptr;
  int place = 0;
  bool stale = true;
  std::unique_ptr<KyrSimplifyUpwardClosure> closure;  // null while the cell cannot be walked
};

KyrSimplifyGroupingClosures::KyrSimplifyGroupingClosures(const KyrCellTagHashTable* remaining,
                                                         KyrVqBody* body)
    : remaining_(remaining), body_(body) {
  if (!remaining_ || !body_) {
    serving_ = false;
    return;
  }
  const int count = remaining_->Size();
  entries_.resize(static_cast<std::size_t>(count));
  entryOfKey_.Reserve(count);
  stale_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Entry* entry = &entries_[static_cast<std::size_t>(i)];
    entry->cell = remaining_->Get(i);
    entry->place = i;
    stale_.push_back(entry);
    entryOfKey_.Insert(KyrCellTagHashTable::KeyOf(entry->cell), entry);
  }
}

KyrSimplifyGroupingClosures::~KyrSimplifyGroupingClosures() = default;

bool KyrSimplifyGroupingClosures::Serves(const KyrCellTagHashTable* remaining, KyrVqBody* body) {
  if (!serving_) return false;
  if (remaining != remaining_ || body != body_ || !body_->HasUpwardLinksInContextOfBody(body_)) {
    serving_ = false;
    entries_.clear();
    entryOfKey_ = KyrOrxPointerMap<Entry*>();
    reachers_.clear();
    stale_.clear();
  }
  return serving_;
}

void KyrSimplifyGroupingClosures::Forget(KyrVqTopology* domain) {
  if (!serving_ || !domain) return;
  auto found = reachers_.find(domain);
  if (found == reachers_.end()) return;
  for (Entry* entry : found->second)
    if (!entry->stale) {
      entry->stale = true;
      stale_.push_back(entry);
    }
  reachers_.erase(found);
}

// A cell that cannot be walked now (no implementation, being removed, out of the body's
// context) stays stale: it answers false to every search now and is looked at again each time.
// A cell that left the remaining table (a group's cell) is never asked again: it is dropped.
void KyrSimplifyGroupingClosures::Refresh() {
  std::vector<Entry*> still;
  for (Entry* entry : stale_) {
    entry->closure.reset();
    if (!remaining_->Locate(entry->cell)) continue;
    KyrVqTopology* impl =
        entry->cell ? KyrOrxTopologyImpl::GetImplementVqTopology(entry->cell) : nullptr;
    if (!impl || impl->IsBeingRemoved() || !impl->HasUpwardLinksInContextOfBody(body_)) {
      still.push_back(entry);
      continue;
    }
    entry->closure = std::make_unique<KyrSimplifyUpwardClosure>(impl);
    if (!entry->closure->IsComplete()) {
      incomplete_ = true;
      still.push_back(entry);
      continue;
    }
    entry->stale = false;
    for (const KyrVqTopology* above : entry->closure->Above()) reachers_[above].push_back(entry);
  }
  stale_.swap(still);
}

std::vector<KyrCell*> KyrSimplifyGroupingClosures::CellsReaching(KyrVqTopology* domain,
                                                                 KyrCell* first, bool& complete) {
  std::vector<KyrCell*> cells;
  complete = false;
  if (!serving_ || !domain) return cells;
  // The first group's scan walks above every cell anyway: the closures are walked from the
  // second group on only, so that a loop of one group (one domain) walks nothing more.
  if (++calls_ == 1) return cells;
  Entry* const* found = entryOfKey_.Find(KyrCellTagHashTable::KeyOf(first));
  if (!found) return cells;
  const Entry* start = *found;
  incomplete_ = false;
  Refresh();
  if (incomplete_) return cells;
  std::vector<Entry*> reached;
  if (auto reaching = reachers_.find(domain); reaching != reachers_.end())
    for (Entry* entry : reaching->second)
      if (!entry->stale && entry->place > start->place && entry->closure->Reaches(domain) &&
          remaining_->Locate(entry->cell))
        reached.push_back(entry);
  std::sort(reached.begin(), reached.end(),
            [](const Entry* a, const Entry* b) { return a->place < b->place; });
  reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
  cells.reserve(reached.size());
  for (Entry* entry : reached) cells.push_back(entry->cell);
  complete = true;
  return cells;
}
