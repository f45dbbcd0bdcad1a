/*
 * Holds and classifies the objects of one kind of topology. Insert files objects by side into
 * working tables, or straight into the persistent one; Treat compares the two sides, fills the
 * result tables and drops the working ones. ExpandElement and AddResults read those result tables,
 * to feed the record of a lower kind or to merge two records of the same kind. Objects fed by
 * ExpandElement under the old or new side therefore need a Treat on the target before they show up
 * as results.
 */
#include "PAD_HTablesOfTopologies.h"

#include "KyrAdaptiveHashTable.h"
#include "KyrOrxnull.h"
#include "KyrPADTopologyAccess.h"
#include "KyrTopology.h"

namespace {

// Clears the pointer as well, because a null pointer is what marks a table as absent for Insert,
// Treat and a repeated Reset.
void DestroyTable(KyrAdaptiveHashTable*& table) {
  if (!table) return;
  table->RemoveAll();
  delete table;
  table = nullptr;
}

// The capacity matters only when the table is created; raising the estimate afterwards does not
// affect a table that exists.
void InsertInto(KyrAdaptiveHashTable*& table, KyrTopology* object, int capacity) {
  if (!table) table = new KyrAdaptiveHashTable(capacity > 0 ? capacity : 0);
  table->Insert(object);
}

bool Contains(const KyrAdaptiveHashTable* table, KyrTopology* object) {
  return table && table->Locate(object) != nullptr;
}

}  // namespace

PAD_HTablesOfTopologies::PAD_HTablesOfTopologies(KyrPAD_TopologyType type) { SetType(type); }

PAD_HTablesOfTopologies::~PAD_HTablesOfTopologies() { Reset(); }

void PAD_HTablesOfTopologies::SetType(KyrPAD_TopologyType type) {
  type_ = type;
  // Domains expand into their cells, while the other kinds expand into domains or, for edges, into
  // vertices; KyrPAD picks the branch by this flag.
  switch (type) {
    case KyrPAD_VertexInFace:
    case KyrPAD_VertexInVolume:
    case KyrPAD_Loop:
    case KyrPAD_Wire:
    case KyrPAD_Shell:
    case KyrPAD_Lump:
      isDomain_ = 1;
      break;
    default:
      isDomain_ = 0;
  }
}

void PAD_HTablesOfTopologies::Reset() {
  DestroyTable(oldWorking_);
  DestroyTable(newWorking_);
  DestroyTable(persistent_);
  DestroyTable(appeared_);
  DestroyTable(disappeared_);
  estimate_ = 0;
}

void PAD_HTablesOfTopologies::Insert(int comparison, KyrTopology* object) {
  if (!object) return;
  KyrAdaptiveHashTable** target = &persistent_;
  if (comparison == KyrPAD_Disappeared) {
    target = &oldWorking_;
  } else if (comparison == KyrPAD_Appeared) {
    target = &newWorking_;
  } else if (comparison != KyrPAD_Persistent) {
    // The report does not end the call: the target is still the persistent table and the object is
    // inserted there.
    KyrOrxnull(__FILE__, __LINE__);
  }
  InsertInto(*target, object, estimate_);
}

// An object of both sides is persistent; membership is asked of the new table without taking
// the object out of it, so that what is left of the new side is read by a persistent test.
void PAD_HTablesOfTopologies::Treat() {
  if (!oldWorking_ && !newWorking_) return;
  const int oldSize = oldWorking_ ? oldWorking_->Size() : 0;
  const int newSize = newWorking_ ? newWorking_->Size() : 0;
  // Result tables that already exist are kept, so results add up over several calls.
  if (!persistent_) persistent_ = new KyrAdaptiveHashTable(oldSize > newSize ? oldSize : newSize);
  if (!appeared_) appeared_ = new KyrAdaptiveHashTable(newSize);
  if (!disappeared_) disappeared_ = new KyrAdaptiveHashTable(oldSize);
  // With old {A, B, C}, new {B, D} and C already persistent: A becomes disappeared, B persistent,
  // and C is left alone. The second loop then skips B and makes D appeared. It relies on this loop
  // being complete, since B is recognised only by its entry in the persistent table.
  for (int i = 0; i < oldSize; ++i) {
    auto* object = static_cast<KyrTopology*>(oldWorking_->Get(i));
    if (!object) continue;
    if (Contains(newWorking_, object)) {
      persistent_->Insert(object);
    } else if (!Contains(persistent_, object)) {
      disappeared_->Insert(object);
    }
  }
  DestroyTable(oldWorking_);
  for (int i = 0; i < newSize; ++i) {
    auto* object = static_cast<KyrTopology*>(newWorking_->Get(i));
    if (object && !Contains(persistent_, object)) appeared_->Insert(object);
  }
  DestroyTable(newWorking_);
}

KyrAdaptiveHashTable* PAD_HTablesOfTopologies::GetResultTable(int comparison) const {
  switch (comparison) {
    case KyrPAD_Disappeared:
      return disappeared_;
    case KyrPAD_Persistent:
      return persistent_;
    case KyrPAD_Appeared:
      return appeared_;
    default:
      return nullptr;
  }
}

int PAD_HTablesOfTopologies::ExpandElement(const PAD_HTablesOfTopologies* source,
                                           KyrTopology* object, PAD_HTablesOfTopologies* target,
                                           KyrTopology* wanted) {
  if (!object || !target) return -1;
  if (!source) return 0;
  static constexpr int kSearchOrder[3] = {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared};
  int comparison = 0;
  bool found = false;
  // The first class that holds the object decides under which class its sub-objects are inserted.
  for (int candidate : kSearchOrder) {
    if (Contains(source->GetResultTable(candidate), object)) {
      comparison = candidate;
      found = true;
      break;
    }
  }
  if (!found) return 0;

  bool inserted = false;
  // Inserts `sub` when it is wanted; answers true when the search is over.
  auto offer = [&](KyrTopology* sub) {
    if (!sub || (wanted && sub != wanted)) return false;
    target->Insert(comparison, sub);
    inserted = true;
    // Without a wanted object this stays false even after an insertion, so the callers go on
    // through all sub-objects.
    return wanted != nullptr;
  };

  if (KyrPADTopologyAccess::IsDomain(object)) {
    // A domain whose cells are of another kind than the target inserts nothing, and the answer is
    // then 1.
    if (KyrPADTopologyAccess::KindOfCellsOfDomain(object) == target->type_) {
      const int count = KyrPADTopologyAccess::NbCellUses(object);
      for (int i = 1; i <= count; ++i) {
        if (offer(KyrPADTopologyAccess::CellUse(object, i, nullptr))) break;
      }
    }
  } else if (target->type_ == KyrPAD_Vertex &&
             KyrPADTopologyAccess::KindOf(object) == KyrPAD_Edge) {
    KyrTopology* start = nullptr;
    KyrTopology* end = nullptr;
    KyrPADTopologyAccess::EdgeVertices(object, start, end);
    // The end vertex is skipped only when the start was the wanted one; with no wanted object both
    // are inserted.
    if (!offer(start)) offer(end);
  } else {
    const int count = KyrPADTopologyAccess::NbDomains(object);
    for (int i = 1; i <= count; ++i) {
      KyrTopology* domain = KyrPADTopologyAccess::Domain(object, i);
      if (KyrPADTopologyAccess::KindOf(domain) != target->type_) continue;
      if (offer(domain)) break;
    }
  }
  return inserted ? 2 : 1;
}

void PAD_HTablesOfTopologies::AddResults(const PAD_HTablesOfTopologies& other) {
  if (other.type_ != type_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  static constexpr int kClasses[3] = {KyrPAD_Persistent, KyrPAD_Appeared, KyrPAD_Disappeared};
  for (int comparison : kClasses) {
    const KyrAdaptiveHashTable* from = other.GetResultTable(comparison);
    if (!from) continue;
    // A reference to the member itself, so that a table created by InsertInto is stored in this
    // record. Entries keep the class they have in the other record and are not compared again; its
    // working tables are not read.
    KyrAdaptiveHashTable*& into = comparison == KyrPAD_Persistent ? persistent_
                                  : comparison == KyrPAD_Appeared ? appeared_
                                                                  : disappeared_;
    for (int i = 0; i < from->Size(); ++i) {
      auto* object = static_cast<KyrTopology*>(from->Get(i));
      if (object) InsertInto(into, object, estimate_);
    }
  }
}
