/*
 * Classifies the topology of two states as persistent, appeared or disappeared, descending from
 * bodies to vertices. Run seeds working tables with the input bodies and cells, then for each kind
 * classifies the record, estimates the sizes of the lower records and expands the classified
 * objects into them. Classification must come before expansion, because sub-objects are filed
 * under the class of the object they come from. The results are then gathered in one table per
 * class. levelReached_ and levelToGo_ bound the descent, and a later descent resumes from the
 * records that the previous one left.
 */
#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPADTopologyAccess.h"
#include "KyrTopology.h"

namespace {

bool Contains(const KyrAdaptiveHashTable* table, const void* object) {
  return table && table->Locate(const_cast<void*>(object)) != nullptr;
}

void InsertCreating(KyrAdaptiveHashTable*& table, void* object, int capacity) {
  if (!table) table = new KyrAdaptiveHashTable(capacity > 0 ? capacity : 0);
  table->Insert(object);
}

// Calls `visit(comparison, topology)` for each topology of the persistent, appeared and
// disappeared tables of `record`, table after table in that order and each in table order.
template <class Visit>
void ForEachComparedTopology(const PAD_HTablesOfTopologies& record, Visit visit) {
  // The pointers are read once, before the first visit, so a table that a visit creates in this
  // same record is not walked.
  const struct {
    int comparison;
    KyrAdaptiveHashTable* table;
  } sources[3] = {{KyrPAD_Persistent, record.persistent_},
                  {KyrPAD_Appeared, record.appeared_},
                  {KyrPAD_Disappeared, record.disappeared_}};
  for (const auto& source : sources) {
    if (!source.table) continue;
    for (int i = 0; i < source.table->Size(); ++i)
      visit(source.comparison, static_cast<KyrTopology*>(source.table->Get(i)));
  }
}

}  // namespace

void KyrPAD::InsertInWorkingHTable(int side, const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    const int dimension = KyrPADTopologyAccess::Dimension(cell);
    PAD_HTablesOfTopologies& record =
        Record(dimension >= 0 && dimension <= 3 ? DimensionToType(dimension) : KyrPAD_Body);
    // Must come before the Insert, which takes the estimate as capacity when it creates a table.
    // The whole list length is an upper bound for one kind: 10 cells spread over three kinds give
    // each of those records at least 10.
    if (record.estimate_ < cells.Size()) record.estimate_ = cells.Size();
    record.Insert(side, cell);
    if (dimension >= 0 && dimension < lowestDimension_) lowestDimension_ = dimension;
  }
}

// Inputs are seeded on the first call alone. A later call descends only with automaticReRun_ set
// and levelToGo_ below levelReached_: after a run that stopped at faces (7), lowering levelToGo_
// to edges (4) makes the next call go through 7, 6, 5 and 4.
void KyrPAD::Run() {
  NewStateStamp();
  ++runCount_;
  const bool firstRun = runCount_ == 1;
  if (firstRun) {
    SaveBodiesWhenAsked("KyrPAD_InputBodies");
    PAD_HTablesOfTopologies& bodies = Record(KyrPAD_Body);
    // Here the two classes only name the side. A body given as both old and new is found in both
    // working tables by Treat and ends up persistent.
    if (oldBody_) bodies.Insert(KyrPAD_Disappeared, oldBody_);
    if (newBody_) bodies.Insert(KyrPAD_Appeared, newBody_);
    InsertInWorkingHTable(KyrPAD_Disappeared, oldCells_);
    InsertInWorkingHTable(KyrPAD_Appeared, newCells_);
  } else if (!automaticReRun_) {
    return;
  }
  if (levelReached_ <= levelToGo_) return;

  const int startType = firstRun ? KyrPAD_Body : levelReached_;
  fillStartType_ = startType;
  if (startType >= KyrPAD_Vertex && startType <= KyrPAD_AllTypes) {
    for (int type = startType < KyrPAD_Body ? startType : KyrPAD_Body; type >= KyrPAD_Vertex;
         --type) {
      TreatWorkingHTable(type);
      // The last kind is classified but not expanded. Objects that higher kinds or the input cells
      // put into records below it wait in their working tables until a later run gets there.
      if (type == levelToGo_) break;
      // Expansion creates the lower tables with the estimate as capacity, so the estimate has to
      // be complete first.
      AllocatingEstimation(type);
      ExpandWorkingHTable(type);
    }
  }
  FillTableOfAll(KyrPAD_Persistent);
  FillTableOfAll(KyrPAD_Appeared);
  FillTableOfAll(KyrPAD_Disappeared);
  // Has to stay last: the expansion rejects kinds above levelReached_. Set to edges (4) before the
  // loop, it would make every face (7) be skipped.
  levelReached_ = levelToGo_;
}

void KyrPAD::TreatWorkingHTable(int type) {
  PAD_HTablesOfTopologies& record = Record(type);
  if (!record.oldWorking_ && !record.newWorking_) return;
  record.Treat();
  if (record.type_ != KyrPAD_Face || !compareFaceOrientations_ || !oldPositiveFaces_ ||
      !newPositiveFaces_ || !record.persistent_) {
    return;
  }
  // A face whose orientation in its shells changed between the states is changed itself: it
  // leaves the persistent class for both the appeared and the disappeared ones.
  KyrAdaptiveHashTable kept(record.persistent_->Size());
  bool flipped = false;
  for (int i = 0; i < record.persistent_->Size(); ++i) {
    void* face = record.persistent_->Get(i);
    if (!face) continue;
    // Shells (8) were expanded before faces (7) are treated, so the positive tables are filled by
    // now. A face used with orientation 1 by a disappeared shell and with another orientation by
    // an appeared one is in the old table only and counts as flipped; a face in both tables or in
    // neither is kept.
    if (Contains(oldPositiveFaces_, face) != Contains(newPositiveFaces_, face)) {
      // Treat has created all three result tables, so these two exist even when nothing had
      // appeared or disappeared.
      record.appeared_->Insert(face);
      record.disappeared_->Insert(face);
      flipped = true;
    } else {
      kept.Insert(face);
    }
  }
  // The unflipped faces are collected apart and assigned after the loop, so the table does not
  // change while it is being indexed.
  if (flipped) *record.persistent_ = kept;
}

void KyrPAD::ExpandWorkingHTable(int type) {
  const PAD_HTablesOfTopologies& record = Record(type);
  ForEachComparedTopology(record, [&](int comparison, KyrTopology* topology) {
    ExpandInWorkingHTable(comparison, type, topology, record.isDomain_);
  });
}

// Files the sub-objects under the class of their parent: those of a persistent object go straight
// into the persistent table, the others into a working table. An edge shared by a persistent loop
// and a disappeared one is thus in both, and Treat then leaves it persistent.
void KyrPAD::ExpandInWorkingHTable(int comparison, int type, KyrTopology* object,
                                   unsigned char isDomain) {
  if (!object || type < levelToGo_ || type > levelReached_) return;
  int lastLowDimension = -1;
  if (isDomain) {
    const int cellType = KyrPADTopologyAccess::KindOfCellsOfDomain(object);
    PAD_HTablesOfTopologies& cells = Record(cellType);
    const bool faces = cellType == KyrPAD_Face && compareFaceOrientations_;
    if (faces) {
      // Both tables are created together, even if one stays empty, because TreatWorkingHTable
      // compares orientations only when both exist.
      if (!oldPositiveFaces_) oldPositiveFaces_ = new KyrAdaptiveHashTable(cells.estimate_);
      if (!newPositiveFaces_) newPositiveFaces_ = new KyrAdaptiveHashTable(cells.estimate_);
    }
    const int count = KyrPADTopologyAccess::NbCellUses(object);
    for (int i = 1; i <= count; ++i) {
      // Starts at a value other than the 1 tested below, so a use that reports no orientation does
      // not count as positive.
      short orientation = 2;
      KyrTopology* cell = KyrPADTopologyAccess::CellUse(object, i, &orientation);
      cells.Insert(comparison, cell);
      if (faces && cell && orientation == 1) {
        // A persistent shell belongs to both states and feeds both tables; a disappeared one feeds
        // the old table only, an appeared one the new table only. One use with orientation 1 is
        // enough to enter a face.
        if (comparison != KyrPAD_Appeared) oldPositiveFaces_->Insert(cell);
        if (comparison != KyrPAD_Disappeared) newPositiveFaces_->Insert(cell);
      }
    }
    lastLowDimension = KyrPADTopologyAccess::Dimension(object);
  } else if (type == KyrPAD_Edge) {
    KyrTopology* start = nullptr;
    KyrTopology* end = nullptr;
    KyrPADTopologyAccess::EdgeVertices(object, start, end);
    PAD_HTablesOfTopologies& vertices = Record(KyrPAD_Vertex);
    vertices.Insert(comparison, start);
    vertices.Insert(comparison, end);
  } else {
    const int count = KyrPADTopologyAccess::NbDomains(object);
    for (int i = 1; i <= count; ++i) {
      KyrTopology* domain = KyrPADTopologyAccess::Domain(object, i);
      if (!domain) continue;
      Record(KyrPADTopologyAccess::KindOf(domain)).Insert(comparison, domain);
      lastLowDimension = KyrPADTopologyAccess::Dimension(domain);
    }
  }
  if (lastLowDimension >= 0 && lastLowDimension < lowestDimension_)
    lowestDimension_ = lastLowDimension;
}

void KyrPAD::AllocatingEstimation(int type) {
  const PAD_HTablesOfTopologies& record = Record(type);
  ForEachComparedTopology(record, [&](int comparison, KyrTopology* topology) {
    AllocatingEstimation(comparison, type, topology, record.isDomain_);
  });
}

// The estimate of a record is the number of objects that the expansion of the level above can
// insert into it; a cell or body feeds every record its domains may go to.
void KyrPAD::AllocatingEstimation(int, int type, KyrTopology* object, unsigned char isDomain) {
  if (!object || type < levelToGo_ || type > levelReached_) return;
  if (isDomain) {
    Record(KyrPADTopologyAccess::KindOfCellsOfDomain(object)).estimate_ +=
        KyrPADTopologyAccess::NbCellUses(object);
    return;
  }
  if (type == KyrPAD_Edge) {
    Record(KyrPAD_Vertex).estimate_ += 2;
    return;
  }
  const int nbDomains = KyrPADTopologyAccess::NbDomains(object);
  switch (TypeToDimension(type)) {
    case 2:
      // The kind of each domain is not looked up, so the full count goes to every candidate: a
      // face with 4 domains adds 4 to both records.
      Record(KyrPAD_VertexInFace).estimate_ += nbDomains;
      Record(KyrPAD_Loop).estimate_ += nbDomains;
      break;
    case 3:
      Record(KyrPAD_VertexInVolume).estimate_ += nbDomains;
      Record(KyrPAD_Wire).estimate_ += nbDomains;
      Record(KyrPAD_Shell).estimate_ += nbDomains;
      break;
    case 4:
      Record(KyrPAD_Wire).estimate_ += nbDomains;
      Record(KyrPAD_Shell).estimate_ += nbDomains;
      Record(KyrPAD_Lump).estimate_ += nbDomains;
      break;
    default:
      break;
  }
}

KyrAdaptiveHashTable*& KyrPAD::AllSlot(int comparison) {
  if (comparison == KyrPAD_Appeared) return allAppeared_;
  if (comparison == KyrPAD_Disappeared) return allDisappeared_;
  return allPersistent_;
}

const KyrAdaptiveHashTable* KyrPAD::GetAll(int comparison) const {
  switch (comparison) {
    case KyrPAD_Persistent:
      return allPersistent_;
    case KyrPAD_Appeared:
      return allAppeared_;
    case KyrPAD_Disappeared:
      return allDisappeared_;
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return allPersistent_;
  }
}

void KyrPAD::FillTableOfAll(int comparison) {
  KyrAdaptiveHashTable*& all = AllSlot(comparison);
  // Created even when the class is empty, so that GetAll answers a table after a fill. Later fills
  // add to the same table.
  if (!all) {
    int capacity = 0;
    for (int type = KyrPAD_Vertex; type <= KyrPAD_Body; ++type)
      capacity += GetNbElements(comparison, type);
    all = new KyrAdaptiveHashTable(capacity);
  }
  if (fillStartType_ < KyrPAD_Vertex || fillStartType_ > KyrPAD_AllTypes) return;
  // Reads only from the start kind of the latest descent downwards; the kinds above it were
  // gathered by the earlier run.
  for (int type = fillStartType_ < KyrPAD_Body ? fillStartType_ : KyrPAD_Body;
       type >= KyrPAD_Vertex; --type) {
    const KyrAdaptiveHashTable* table = Record(type).GetResultTable(comparison);
    if (!table) continue;
    for (int i = 0; i < table->Size(); ++i) all->Insert(table->Get(i));
  }
}

void KyrPAD::FillTableOfAll(const PAD_HTablesOfTopologies* record) {
  if (!record) return;
  static constexpr int kClasses[3] = {KyrPAD_Persistent, KyrPAD_Appeared, KyrPAD_Disappeared};
  for (int comparison : kClasses) {
    const KyrAdaptiveHashTable* table = record->GetResultTable(comparison);
    if (!table) continue;
    KyrAdaptiveHashTable*& all = AllSlot(comparison);
    for (int i = 0; i < table->Size(); ++i) InsertCreating(all, table->Get(i), table->Size());
  }
}

// A descent below the faces limited to those on the given surfaces: their loops, then the edges
// of those loops, are classified in local records whose results join the analysis.
void KyrPAD::ExpandFacesAccordingToSurfaces(KyrAdaptiveHashTable* surfaces) {
  // Works only from an analysis that stopped exactly at faces. The level then moves on to edges,
  // so a further call returns here while it stays there.
  if (levelReached_ != KyrPAD_Face || !surfaces || surfaces->Size() == 0) return;
  NewStateStamp();
  levelReached_ = KyrPAD_Edge;
  PAD_HTablesOfTopologies& faceRecord = Record(KyrPAD_Face);
  if (!facesBySurface_) {
    facesBySurface_ = new HashTableAssocList(faceRecord.estimate_);
    // The index covers the faces of all three classes; the class of a face is looked up again when
    // it is expanded.
    for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared}) {
      const KyrAdaptiveHashTable* faces = faceRecord.GetResultTable(comparison);
      if (!faces) continue;
      for (int i = 0; i < faces->Size(); ++i) {
        auto* face = static_cast<KyrTopology*>(faces->Get(i));
        facesBySurface_->AddAssoc(KyrPADTopologyAccess::FaceSurface(face), face);
      }
    }
  }

  KyrAdaptiveHashTable gathered;
  for (int i = 0; i < surfaces->Size(); ++i) {
    const KyrListPtrOrxVoid* faces = facesBySurface_->LocateAssoc(surfaces->Get(i));
    if (!faces) continue;
    for (int j = 1; j <= faces->Size(); ++j) gathered.Insert((*faces)[j]);
  }

  PAD_HTablesOfTopologies loops(KyrPAD_Loop);
  // Summed before the first expansion, since the tables of the local record are created during it.
  for (int i = 0; i < gathered.Size(); ++i)
    loops.estimate_ += KyrPADTopologyAccess::NbDomains(static_cast<KyrTopology*>(gathered.Get(i)));
  for (int i = 0; i < gathered.Size(); ++i) {
    PAD_HTablesOfTopologies::ExpandElement(&faceRecord, static_cast<KyrTopology*>(gathered.Get(i)),
                                           &loops);
  }
  loops.Treat();
  PAD_HTablesOfTopologies& loopRecord = Record(KyrPAD_Loop);
  // Must precede the edge step, which looks up the class of each loop in loopRecord; a loop absent
  // from it would yield no edges.
  loopRecord.AddResults(loops);
  FillTableOfAll(&loops);

  PAD_HTablesOfTopologies edges(KyrPAD_Edge);
  for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared}) {
    const KyrAdaptiveHashTable* table = loops.GetResultTable(comparison);
    // A result table may be null here: when all the loops came from persistent faces, Treat had
    // nothing to do and created no others.
    for (int i = 0; table && i < table->Size(); ++i)
      edges.estimate_ += KyrPADTopologyAccess::NbCellUses(static_cast<KyrTopology*>(table->Get(i)));
  }
  for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared}) {
    const KyrAdaptiveHashTable* table = loops.GetResultTable(comparison);
    for (int i = 0; table && i < table->Size(); ++i) {
      PAD_HTablesOfTopologies::ExpandElement(&loopRecord, static_cast<KyrTopology*>(table->Get(i)),
                                             &edges);
    }
  }
  edges.Treat();
  Record(KyrPAD_Edge).AddResults(edges);
  FillTableOfAll(&edges);
}
