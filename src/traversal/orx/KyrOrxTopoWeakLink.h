#pragma once

#include <unordered_map>
#include <vector>

#include "KyrOrxWeakLink.h"

class KyrHashTabKyrOrxDbgPoseSur;
class KyrSubdArrayOccurenceP;
class KyrVqTopology;

/// The weak lying-on link table of a container: for each topology on which subdivision
/// occurrences lie without owning it, those occurrences. The model registers and unregisters the
/// links (KyrVqTopology::LinkedByWeakLyingOn, UnlinkedByWeakLyingOn), which make the table of a
/// factory on demand. Entries are kept in the order of their insertion.
///
/// The table is also the topology data of its container for the life-cycle control of lying-on
/// links (KyrOrxTopoVqMODEL::_DbgPoseSur): the container's snapshot of links and its factory
/// number. The tables of the process are known, so that the control can walk every container
/// that holds lying-on links.
class KyrOrxTopoWeakLink : public KyrOrxWeakLink {
 public:
  /// One target topology with the occurrences lying on it.
  struct Entry {
    KyrVqTopology* topology = nullptr;              ///< not owned
    unsigned count = 0;                             ///< number of links on the topology
    KyrSubdArrayOccurenceP* occurrences = nullptr;  ///< owned, made with the first link
  };

  /// The table of `container`, made and given to it when it has none; null for a null
  /// container.
  static KyrOrxTopoWeakLink* GetOrCreate(KyrOrxContainer* container);
  /// The table of `container`, null when it has none (or is not a topology table).
  static KyrOrxTopoWeakLink* Find(KyrOrxContainer* container);

  /// Makes the entry of `topology` (its occurrence array has three inline slots) and inserts
  /// it. A null topology is a null report and null.
  Entry* CreateEntry(KyrVqTopology* topology);
  /// Inserts `entry`; a null entry is a null report.
  void InsertEntry(Entry* entry);
  /// Takes `entry` out of the table (a null entry is a null report) and destroys it.
  void RemoveEntry(Entry* entry);
  /// The entry of `topology`, null when none; a null topology is a null report.
  Entry* FindEntry(KyrVqTopology* topology) const;
  /// Forgets the entry's topology and deletes its occurrence array.
  static void ClearEntry(Entry* entry);

  /// Number of entries.
  unsigned GetNbEntries() const override;
  /// The entries in the order of their insertion.
  const std::vector<Entry*>& GetEntries() const { return order_; }
  /// `target`, a topology of the table, goes away: the occurrences that lie on it are isolated
  /// and deleted (which unregisters their links), with the twin an edge curve records; with a
  /// restricting edge occurrence (`restricting`, a KyrSubdOccurence or null) only those held by
  /// it or its end vertices, the twins still going. The intersection partner of an intersection
  /// edge or vertex that points back to it gets its four positions unset (4). Errors of the
  /// engine are discarded, so that the notification always ends. A target that is no topology
  /// of this library or carries no weak-link bit is a null report; nothing is done when it has
  /// no entry or its entry holds no occurrence.
  void RemovalNotification(KyrOrxObject* target, void* restricting) override;
  /// The container's snapshot of lying-on links (owned, with its records), null when none.
  KyrHashTabKyrOrxDbgPoseSur* GetDbgPoseSurSnapshot() const { return snapshot_; }
  /// Replaces the snapshot and answers the former one, which the caller then owns.
  KyrHashTabKyrOrxDbgPoseSur* ExchangeDbgPoseSurSnapshot(KyrHashTabKyrOrxDbgPoseSur* snapshot);
  /// Deletes the snapshot's records and the snapshot; there is none afterwards.
  void DeleteDbgPoseSurSnapshot();
  /// The factory number of the container: the rank of its table among the tables made in the
  /// process, from 1.
  unsigned GetFactoryNumber() const { return factoryNumber_; }
  /// The tables of the process that are alive, in the order made.
  static std::vector<KyrOrxTopoWeakLink*> GetTables();

  /// " Contains ", the number of entries, " Objects referenced weak Links." and a line end;
  /// below 32 entries one line per entry; then an empty line. Nothing without entries.
  void Dump(KyrOrxOutput& out) const override;

 protected:
  ~KyrOrxTopoWeakLink() override;

 private:
  explicit KyrOrxTopoWeakLink(KyrOrxContainer* container);

  std::vector<Entry*> order_;
  KyrHashTabKyrOrxDbgPoseSur* snapshot_ = nullptr;
  unsigned factoryNumber_ = 0;
  std::unordered_map<const KyrVqTopology*, Entry*> byTopology_;
};
