#pragma once

#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"

class KyrCell;
class KyrGeoFactory;
class KyrOrxContainer;
class KyrOrxOutput;
class KyrOrxDbgPoseSur;

/// The records of the lying-on links of a factory, each link once: a record equal to one already
/// held (CompareKyrOrxDbgPoseSur) adds to that one's duplicate count. The records belong to the
/// table's owner (the table deletes none of them).
class KyrHashTabKyrOrxDbgPoseSur {
 public:
  explicit KyrHashTabKyrOrxDbgPoseSur(std::size_t size) { buckets_.reserve(size); }
  /// Inserts `record`, or counts it as a duplicate of an equal one and deletes it. Answers the
  /// record kept.
  KyrOrxDbgPoseSur* Insert(KyrOrxDbgPoseSur* record);
  /// The records in the order of their insertion.
  const std::vector<KyrOrxDbgPoseSur*>& GetRecords() const { return records_; }
  int Size() const { return static_cast<int>(records_.size()); }

 private:
  std::vector<KyrOrxDbgPoseSur*> records_;
  std::unordered_map<unsigned long, std::vector<KyrOrxDbgPoseSur*>> buckets_;
};

/// The records of every lying-on link registered in the weak lying-on link table of `factory`:
/// the model cells of the occurrences registered there, each asked for its links once (vertices
/// and edges). Null when the factory has no container, no table or an empty one. The caller owns
/// the table and its records. A cell being removed, or an object that is no cell, is an
/// impossible null and ends the collection with the table as built so far.
KyrHashTabKyrOrxDbgPoseSur* KyrOrxDbgPoseSurGet(KyrGeoFactory* factory);
/// The same records into `list` (emptied first), sorted by SortKyrOrxDbgPoseSur; they belong
/// to the list's owner.
void KyrOrxDbgPoseSurGet(KyrGeoFactory* factory, KyrListPtrKyrOrxDbgPoseSur& list);
/// Into `list` (emptied first), the subdivision lying-on occurrences of every cell that lies on
/// a topology of the factory's weak lying-on link table. A cell being removed, or an object that
/// is no cell, is an impossible null.
void KyrOrxSubdPoseSurGet(KyrGeoFactory* factory, KyrListPtrKyrSubdOccurence& list);

/// The lying-on links of one model cell into `links` (emptied first), as the model's entry object
/// answers them (KyrOrxTopoVqMODEL::_GetLyingOnLinks): a vertex's through its lying-on
/// intersection vertices, an edge's through its engine edges that belong to a lying-on link.
void KyrOrxCellLyingOnLinks(KyrCell* cell, KyrListPtrKyrOrxDbgPoseSur& links);

/// The order of lists of records: 1 when the persistent tag of b's from cell is greater than
/// a's, -1 when smaller; on equal tags the same on the to cells; 0 when both are equal. A null
/// record, or one without from or to cell, is an impossible null and compares as 0.
int SortKyrOrxDbgPoseSur(KyrOrxDbgPoseSur* a, KyrOrxDbgPoseSur* b);
/// The records of `records` whose link lies within `topologies`: `output` is emptied, then
/// receives a new copy (owned by the caller) of every record whose from cell and context are
/// set, still belong to a factory, and each lie inside some topology of `topologies` (a body of
/// the list is asked as the body, any other topology as the container; no inverse links are
/// computed). Null records and topologies are passed over; an empty list gives no record.
void KyrOrxDbgPoseSurFilter(const KyrListPtrKyrOrxDbgPoseSur& records,
                            const KyrListPtrKyrTopology& topologies,
                            KyrListPtrKyrOrxDbgPoseSur& output);

/// The life-cycle control of lying-on links, the work of KyrOrxTopoVqMODEL::_DbgPoseSur (see
/// there): the control of `container`, or of every container holding lying-on links when it is
/// null; `mode` 0 takes a snapshot and ends the run on a lost frozen link, another mode drops the
/// snapshots. The snapshot and the factory number are kept by the container's weak lying-on link
/// table (KyrOrxTopoWeakLink), its topology data.
void KyrOrxDbgPoseSurControl(KyrOrxContainer* container, short mode);
/// The dump of the snapshot of `container`, the work of KyrOrxTopoVqMODEL::_DumpDbgPoseSur.
void KyrOrxDbgPoseSurDump(KyrOrxOutput& out, KyrOrxContainer* container);
