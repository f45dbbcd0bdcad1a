// The lying-on link records of a whole factory, gathered through its weak lying-on link table:
// the model cells of the occurrences registered there are asked for their own links.

#include "KyrOrxDbgPoseSurGet.h"

#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopo.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

// The model's entry object that answers the links of a cell: the registered one when it is the
// model's (its own answer may differ), else the model's rule itself.
KyrOrxTopoVqMODEL* Model() {
  // The cast gives null when the registered object is of another class, and the caller then falls
  // back on KyrOrxCellLyingOnLinks.
  KyrOrxTopo* topo =
      KyrOrxTopo::_alreadyInitialised ? KyrOrxTopo::_KyrVq : KyrOrxTopo::FindOrxImplement();
  return dynamic_cast<KyrOrxTopoVqMODEL*>(topo);
}

KyrOrxTopoWeakLink* WeakLinksOf(KyrGeoFactory* factory) {
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  KyrOrxTopoWeakLink* table = container ? KyrOrxTopoWeakLink::Find(container) : nullptr;
  // A table without entries counts as no table, so callers need only one test.
  return table && table->GetNbEntries() > 0 ? table : nullptr;
}

// The model cells of the occurrences registered in `table`, each once, in the table's order.
std::vector<KyrVqCell*> CellsOfTheOccurrences(const KyrOrxTopoWeakLink& table) {
  std::vector<KyrVqCell*> cells;
  std::unordered_set<const KyrVqCell*> seen;
  for (const KyrOrxTopoWeakLink::Entry* entry : table.GetEntries()) {
    if (!entry || !entry->occurrences) continue;
    for (int i = 0; i < entry->occurrences->GetCount(); ++i) {
      KyrSubdOccurence* occurrence = (*entry->occurrences)[i];
      KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
      // The set only detects repeats; the vector keeps the order of first appearance, which
      // iterating the set would lose.
      if (cell && seen.insert(cell).second) cells.push_back(cell);
    }
  }
  return cells;
}

}  // namespace

// Takes over `record`: when an equal one is held, the new one is deleted and the held one
// returned, so the caller must go on with the returned pointer. Three equal records leave one in
// the table, with IncDuplicate called on it twice.
KyrOrxDbgPoseSur* KyrHashTabKyrOrxDbgPoseSur::Insert(KyrOrxDbgPoseSur* record) {
  if (!record) return nullptr;
  std::vector<KyrOrxDbgPoseSur*>& bucket = buckets_[HashKeyKyrOrxDbgPoseSur(record)];
  for (KyrOrxDbgPoseSur* held : bucket) {
    if (CompareKyrOrxDbgPoseSur(held, record) != 0) continue;
    held->IncDuplicate();
    delete record;
    return held;
  }
  bucket.push_back(record);
  records_.push_back(record);
  return record;
}

// Answers null when the factory has no registered occurrences; otherwise the caller must delete
// the table, as the list overload below does.
KyrHashTabKyrOrxDbgPoseSur* KyrOrxDbgPoseSurGet(KyrGeoFactory* factory) {
  KyrOrxTopoWeakLink* weak = WeakLinksOf(factory);
  if (!weak) return nullptr;
  KyrOrxTopoVqMODEL* model = Model();
  const std::vector<KyrVqCell*> cells = CellsOfTheOccurrences(*weak);
  auto* table = new KyrHashTabKyrOrxDbgPoseSur(cells.size() + 128);
  for (KyrVqCell* cell : cells) {
    auto* itf = dynamic_cast<KyrCell*>(cell->GetInterface());
    // A cell under removal or without a cell interface ends the gathering, and the table holds
    // only the links of the cells before it.
    if (cell->IsBeingRemoved() || !itf) {
      KyrOrxnull(__FILE__, __LINE__);
      return table;
    }
    // Links are asked of vertices and edges only; other cells are passed over without a report.
    if (!cell->CastToVertex() && !cell->CastToEdge()) continue;
    KyrListPtrKyrOrxDbgPoseSur links;
    if (model)
      model->_GetLyingOnLinks(itf, links);
    else
      KyrOrxCellLyingOnLinks(itf, links);
    // Insert may delete the record, so `links` must not be read after this loop.
    for (KyrOrxDbgPoseSur* record : links) table->Insert(record);
  }
  return table;
}

void KyrOrxDbgPoseSurGet(KyrGeoFactory* factory, KyrListPtrKyrOrxDbgPoseSur& list) {
  list.RemoveAll();
  KyrHashTabKyrOrxDbgPoseSur* table = KyrOrxDbgPoseSurGet(factory);
  if (!table) return;
  // Copied out before the table is deleted, because the records are reached only through it.
  for (KyrOrxDbgPoseSur* record : table->GetRecords()) list.Append(record);
  delete table;
  list.QuickSort(SortKyrOrxDbgPoseSur);
}

// Unlike the record gathering above, a cell that cannot be used is reported and skipped, and the
// cells after it still contribute. The list is emptied once at the start, since the same list is
// passed on for each cell.
void KyrOrxSubdPoseSurGet(KyrGeoFactory* factory, KyrListPtrKyrSubdOccurence& list) {
  list.RemoveAll();
  KyrOrxTopoWeakLink* weak = WeakLinksOf(factory);
  if (!weak) return;
  for (KyrVqCell* cell : CellsOfTheOccurrences(*weak)) {
    if (cell->IsBeingRemoved() || !dynamic_cast<KyrCell*>(cell->GetInterface())) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    cell->GetSubdLyingOns(list);
  }
}

// Compares by the persistent tag of From, then of To, with the higher tag first: a From tag of 3
// in `a` against 7 in `b` answers 1. Equal tags on both answer 0, as does a missing record or end,
// after a null report.
int SortKyrOrxDbgPoseSur(KyrOrxDbgPoseSur* a, KyrOrxDbgPoseSur* b) {
  if (!a || !b || !a->From() || !b->From() || !a->To() || !b->To()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const auto tag = [](KyrCell* cell) {
    KyrOrxObject* impl = cell->GetImpl(0);
    // A cell without implementation ranks as tag 0.
    return impl ? impl->GetPersistentTag() : 0;
  };
  const int fromA = tag(a->From()), fromB = tag(b->From());
  // Compared rather than subtracted, so tags far apart cannot overflow the result.
  if (fromB != fromA) return fromB > fromA ? 1 : -1;
  const int toA = tag(a->To()), toB = tag(b->To());
  if (toB != toA) return toB > toA ? 1 : -1;
  return 0;
}

namespace {
// Whether `itf` is a topology of this library that still belongs to a factory.
KyrVqTopology* LiveTopologyOf(KyrTopology* itf) {
  KyrOrxObject* impl = itf ? itf->GetImpl(0) : nullptr;
  if (!impl || !impl->GetContainer() || impl->IsBeingRemoved()) return nullptr;
  return dynamic_cast<KyrVqTopology*>(impl);
}

// Whether `topology` lies inside one of `topologies`.
bool InsideOne(KyrVqTopology* topology, const KyrListPtrKyrTopology& topologies) {
  for (KyrTopology* container : topologies) {
    if (!container) continue;
    // Null when the container is not a body; the container itself is passed alongside.
    auto* body = dynamic_cast<KyrBody*>(container);
    if (topology->IsInside(body, container, 0)) return true;
  }
  return false;
}
}  // namespace

// Keeps the records whose From and Context both lie inside the given topologies; To is not tested.
// `output` is emptied before `records` is read, so the two must be different lists.
void KyrOrxDbgPoseSurFilter(const KyrListPtrKyrOrxDbgPoseSur& records,
                            const KyrListPtrKyrTopology& topologies,
                            KyrListPtrKyrOrxDbgPoseSur& output) {
  output.RemoveAll();
  if (records.Size() == 0 || topologies.Size() == 0) return;
  for (KyrOrxDbgPoseSur* record : records) {
    if (!record) continue;
    KyrVqTopology* from = LiveTopologyOf(record->From());
    KyrVqTopology* context = LiveTopologyOf(record->Context());
    if (!from || !context) continue;
    // The two may lie in different topologies of the list. A new copy is appended, so the output
    // does not share record objects with the input.
    if (InsideOne(from, topologies) && InsideOne(context, topologies))
      output.Append(new KyrOrxDbgPoseSur(*record));
  }
}
