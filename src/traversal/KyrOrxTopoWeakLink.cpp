/*
 * Keeps, for one container, a table of topologies, each with its array of occurrences and its
 * count. Every entry sits in two structures that must stay in step: a list in insertion order,
 * which owns the entries and drives the dump and the destructor, and a map from topology to entry
 * for look-ups. Callers reach the table through its container, and entries come and go through
 * InsertEntry and RemoveEntry.
 */
#include "KyrOrxTopoWeakLink.h"

#include <algorithm>

#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrVqTopology.h"

namespace {
// Below this number of entries, the dump lists every entry.
constexpr unsigned kDumpedEntries = 32;
}  // namespace

KyrOrxTopoWeakLink::KyrOrxTopoWeakLink(KyrOrxContainer* container) : KyrOrxWeakLink(container) {}

KyrOrxTopoWeakLink::~KyrOrxTopoWeakLink() {
  for (Entry* entry : order_) {
    ClearEntry(entry);
    delete entry;
  }
}

KyrOrxTopoWeakLink* KyrOrxTopoWeakLink::GetOrCreate(KyrOrxContainer* container) {
  if (!container) return nullptr;
  if (KyrOrxTopoWeakLink* table = Find(container)) return table;
  auto* table = new KyrOrxTopoWeakLink(container);
  container->SetWeakLink(table);
  return table;
}

KyrOrxTopoWeakLink* KyrOrxTopoWeakLink::Find(KyrOrxContainer* container) {
  // The cast answers null both when the container has no weak link and when its link is of another
  // class.
  return container ? dynamic_cast<KyrOrxTopoWeakLink*>(container->GetWeakLink()) : nullptr;
}

KyrOrxTopoWeakLink::Entry* KyrOrxTopoWeakLink::CreateEntry(KyrVqTopology* topology) {
  if (!topology) {
    KyrOrxnull();
    return nullptr;
  }
  auto* entry = new Entry;
  entry->topology = topology;
  entry->occurrences = new KyrSubdArrayOccurenceP(3);
  // The topology must be set by now, because InsertEntry uses it as the map key.
  InsertEntry(entry);
  return entry;
}

void KyrOrxTopoWeakLink::InsertEntry(Entry* entry) {
  if (!entry) {
    KyrOrxnull();
    return;
  }
  order_.push_back(entry);
  byTopology_[entry->topology] = entry;
}

void KyrOrxTopoWeakLink::RemoveEntry(Entry* entry) {
  if (!entry) {
    KyrOrxnull();
    return;
  }
  auto it = std::find(order_.begin(), order_.end(), entry);
  // An entry that this table does not hold is reported and left alone, neither cleared nor
  // deleted.
  if (it == order_.end()) {
    KyrOrxnull();
    return;
  }
  order_.erase(it);
  // The map key is read from the entry, so this must come before ClearEntry sets the topology to
  // null.
  byTopology_.erase(entry->topology);
  ClearEntry(entry);
  delete entry;
}

KyrOrxTopoWeakLink::Entry* KyrOrxTopoWeakLink::FindEntry(KyrVqTopology* topology) const {
  if (!topology) {
    KyrOrxnull();
    return nullptr;
  }
  auto it = byTopology_.find(topology);
  return it == byTopology_.end() ? nullptr : it->second;
}

void KyrOrxTopoWeakLink::ClearEntry(Entry* entry) {
  if (!entry) return;
  entry->topology = nullptr;
  delete entry->occurrences;
  entry->occurrences = nullptr;
}

unsigned KyrOrxTopoWeakLink::GetNbEntries() const { return static_cast<unsigned>(order_.size()); }

void KyrOrxTopoWeakLink::RemovalNotification(KyrOrxObject* target, void*) {
  KyrVqTopology* topology = target ? target->CastToKyrVqTopology() : nullptr;
  if (!topology || !topology->HasSomeWeakReference()) {
    KyrOrxnull();
    return;
  }
  Entry* entry = FindEntry(topology);
  // A topology without an entry, or whose entry has no occurrences, needs no work.
  if (!entry || !entry->occurrences || entry->occurrences->GetCount() == 0) return;
  KYR_NOT_YET_BUILT("KyrOrxTopoWeakLink::RemovalNotification (a topology with occurrences)");
}

void KyrOrxTopoWeakLink::Dump(KyrOrxOutput& out) const {
  if (order_.empty()) return;
  out << " Contains " << GetNbEntries() << " Objects referenced weak Links." << KyrOrxEndl;
  // With 31 entries each one is listed; with 32 only the count line and the closing line end are
  // written.
  if (GetNbEntries() < kDumpedEntries) {
    unsigned i = 0;
    for (const Entry* entry : order_) {
      out << " [ " << ++i << " ] ";
      if (entry->topology) out << entry->topology->IsA() << " " << entry->topology->GetTag();
      out << " with " << entry->count << " WeakLinks " << KyrOrxEndl;
    }
  }
  out << KyrOrxEndl;
}
