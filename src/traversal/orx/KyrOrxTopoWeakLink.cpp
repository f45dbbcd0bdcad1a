/*
 * Keeps a table of weak lying-on links for a container, stored twice: a vector that gives the
 * insertion order and owns the entries, and a hash map that finds an entry by its topology.
 * InsertEntry and RemoveEntry change both together, and a lookup through FindEntry relies on that.
 * Each table also enters itself in one list for the whole process when it is made and leaves it
 * when destroyed. When a target goes away, RemovalNotification reads its entry, first gathers what
 * must be deleted and then deletes it, because the deletions reach back into the same table.
 */
#include "KyrOrxTopoWeakLink.h"

#include <algorithm>
#include <vector>

#include "KyrError.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqName.h"
#include "KyrVqTopology.h"

namespace {
// Below this number of entries, the dump lists every entry.
constexpr unsigned kDumpedEntries = 32;

// Runs `step`, discarding the errors it raises so that a walk goes on; a member not built yet
// still stops it.
template <typename Step>
void Guarded(Step&& step) {
  try {
    // Errors of other types than KyrError are not caught here and reach the caller.
    step();
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}
}  // namespace

namespace {
// The tables alive in the process, in the order made, and the number of tables made.
std::vector<KyrOrxTopoWeakLink*>& Tables() {
  // A local static is built at the first call, so a table made during the start-up of another
  // source file still finds the list constructed.
  static std::vector<KyrOrxTopoWeakLink*> tables;
  return tables;
}
// The number is not lowered when a table dies, so numbers are not reused: after three tables are
// made and the second is destroyed, the next one gets 4.
unsigned gTablesMade = 0;
}  // namespace

KyrOrxTopoWeakLink::KyrOrxTopoWeakLink(KyrOrxContainer* container)
    : KyrOrxWeakLink(container), factoryNumber_(++gTablesMade) {
  Tables().push_back(this);
}

KyrOrxTopoWeakLink::~KyrOrxTopoWeakLink() {
  std::vector<KyrOrxTopoWeakLink*>& tables = Tables();
  // The erase keeps the order of the remaining tables, which GetTables promises.
  tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
  DeleteDbgPoseSurSnapshot();
  // Entries are freed through the vector alone; the map holds the same pointers and merely drops
  // them when it is destroyed as a member.
  for (Entry* entry : order_) {
    ClearEntry(entry);
    delete entry;
  }
}

// The answer is a copy, so a caller can walk it while tables are made; it does not follow later
// changes, and a pointer in it is good only as long as its table lives.
std::vector<KyrOrxTopoWeakLink*> KyrOrxTopoWeakLink::GetTables() { return Tables(); }

KyrHashTabKyrOrxDbgPoseSur* KyrOrxTopoWeakLink::ExchangeDbgPoseSurSnapshot(
    KyrHashTabKyrOrxDbgPoseSur* snapshot) {
  // Nothing is deleted here: passing null detaches the present snapshot and hands it over whole.
  KyrHashTabKyrOrxDbgPoseSur* former = snapshot_;
  snapshot_ = snapshot;
  return former;
}

void KyrOrxTopoWeakLink::DeleteDbgPoseSurSnapshot() {
  if (!snapshot_) return;
  // The records are reached through the snapshot, so they have to be deleted before it.
  for (KyrOrxDbgPoseSur* record : snapshot_->GetRecords()) delete record;
  delete snapshot_;
  snapshot_ = nullptr;
}

KyrOrxTopoWeakLink* KyrOrxTopoWeakLink::GetOrCreate(KyrOrxContainer* container) {
  if (!container) return nullptr;
  if (KyrOrxTopoWeakLink* table = Find(container)) return table;
  auto* table = new KyrOrxTopoWeakLink(container);
  container->SetWeakLink(table);
  return table;
}

KyrOrxTopoWeakLink* KyrOrxTopoWeakLink::Find(KyrOrxContainer* container) {
  // The cast also gives null when the container holds no weak link or one of another class.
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
  InsertEntry(entry);
  return entry;
}

// The topology must have no entry yet: a second insertion would lengthen the vector but replace
// the pointer in the map, and FindEntry would then reach the newer entry alone.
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
  // An entry that is not in this table is reported and left undeleted, as another holder may own
  // it.
  if (it == order_.end()) {
    KyrOrxnull();
    return;
  }
  order_.erase(it);
  // The map is keyed by the entry's topology, so this erase must come before ClearEntry, which
  // sets that field to null.
  byTopology_.erase(entry->topology);
  ClearEntry(entry);
  delete entry;
}

KyrOrxTopoWeakLink::Entry* KyrOrxTopoWeakLink::FindEntry(KyrVqTopology* topology) const {
  if (!topology) {
    KyrOrxnull();
    return nullptr;
  }
  // An unknown topology is an ordinary answer and is not reported, unlike a null one.
  auto it = byTopology_.find(topology);
  return it == byTopology_.end() ? nullptr : it->second;
}

// The entry itself stays allocated for the caller to delete. Since both pointers end up null,
// clearing it twice does no harm.
void KyrOrxTopoWeakLink::ClearEntry(Entry* entry) {
  if (!entry) return;
  entry->topology = nullptr;
  delete entry->occurrences;
  entry->occurrences = nullptr;
}

unsigned KyrOrxTopoWeakLink::GetNbEntries() const { return static_cast<unsigned>(order_.size()); }

void KyrOrxTopoWeakLink::RemovalNotification(KyrOrxObject* target, void* restricting) {
  KyrVqTopology* topology = target ? target->CastToKyrVqTopology() : nullptr;
  if (!topology || !topology->HasSomeWeakReference()) {
    KyrOrxnull();
    return;
  }
  Entry* entry = FindEntry(topology);
  if (!entry || !entry->occurrences || entry->occurrences->GetCount() == 0) return;

  // The occurrences to delete are gathered first: deleting one unregisters its link, which
  // changes the entry and may delete it.
  std::vector<KyrSubdOccurence*> doomed;
  doomed.reserve(entry->count);
  // An occurrence can come up twice, once as lying on the target and once as the twin of another;
  // the search keeps it from being deleted twice.
  auto keep = [&doomed](KyrSubdOccurence* occurrence) {
    if (occurrence && std::find(doomed.begin(), doomed.end(), occurrence) == doomed.end())
      doomed.push_back(occurrence);
  };
  // A restricting edge limits the deletion to the occurrences it or its end vertices hold.
  std::vector<KyrSubdOccurence*> owners;
  // The pointer arrives untyped, so the caller must have passed it as a KyrSubdOccurence pointer,
  // not as one of a derived class, for this cast to be valid.
  auto* restrictingOccurrence = static_cast<KyrSubdOccurence*>(restricting);
  // An occurrence of another dimension leaves the owners empty, and an empty list means no
  // restriction below.
  if (restrictingOccurrence && restrictingOccurrence->GetDimension() == 1) {
    owners.push_back(restrictingOccurrence);
    if (KyrSubdEdge* edge = restrictingOccurrence->CastToEdge()) {
      owners.push_back(edge->GetStart());
      owners.push_back(edge->GetEnd());
    }
  }
  // The walk uses a copy of the pointers, so it does not depend on the entry's array staying
  // unchanged during the calls on the occurrences.
  const std::vector<KyrSubdOccurence*> lying(
      static_cast<KyrSubdOccurence* const*>(*entry->occurrences),
      static_cast<KyrSubdOccurence* const*>(*entry->occurrences) + entry->occurrences->GetCount());
  for (KyrSubdOccurence* occurrence : lying) {
    // The guard is set for each occurrence, so an error ends the work on that one and the walk
    // goes on with the next.
    Guarded([&] {
      if (!occurrence) return;
      if (owners.empty() ||
          std::find(owners.begin(), owners.end(), occurrence->GetContainer()) != owners.end())
        keep(occurrence);
      if (occurrence->GetDimension() == 1) {
        KyrSubdEdgeCurve* curve =
            occurrence->IsEC() == KyrSubdBooleanTrue ? occurrence->CastToEdgeCurve() : nullptr;
        if (curve && curve->GetTwinData()) {
          KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanFalse);
          // An occurrence that is its own twin is not kept here; otherwise a restricted call would
          // delete one that the owner test had just left out.
          if (twin != occurrence) keep(twin);
        } else if (KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge()) {
          KyrSubdIntersectionEdge* partner = edge->GetInter();
          if (partner && partner->GetInter() == edge) partner->SetPositions(4, 4, 4, 4);
        }
      } else if (occurrence->GetDimension() == 0) {
        KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex();
        KyrSubdIntersectionVertex* partner =
            vertex ? KyrSubdIntersectionVertexGetInter(vertex) : nullptr;
        if (partner && KyrSubdIntersectionVertexGetInter(partner) == vertex)
          partner->SetPositions(4, 4, 4, 4);
      }
    });
  }
  // Each deletion has its own guard, so one that fails does not keep the later ones from being
  // tried.
  for (KyrSubdOccurence* occurrence : doomed)
    Guarded([occurrence] { occurrence->IsolateAndDelete(); });
}

void KyrOrxTopoWeakLink::Dump(KyrOrxOutput& out) const {
  if (order_.empty()) return;
  out << " Contains " << GetNbEntries() << " Objects referenced weak Links." << KyrOrxEndl;
  // With 31 entries each gets a line, numbered from 1; with 32 the heading with the count stands
  // alone.
  if (GetNbEntries() < kDumpedEntries) {
    unsigned i = 0;
    for (const Entry* entry : order_) {
      out << " [ " << ++i << " ] ";
      KyrVqName(out, entry->topology, KyrVqNameShort);
      out << " with " << entry->count << " WeakLinks " << KyrOrxEndl;
    }
  }
  out << KyrOrxEndl;
}
