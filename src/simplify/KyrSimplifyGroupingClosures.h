#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "KyrOrxPointerMap.h"

class KyrCell;
class KyrCellTagHashTable;
class KyrSimplifyUpwardClosure;
class KyrVqBody;
class KyrVqTopology;

/// The upward closures (KyrSimplifyUpwardClosure) of the cells of one grouping loop of the
/// simplification, kept from one group to the next so that a group's cells are looked for only
/// among the cells whose closure reaches the group's domain, instead of one upward search from
/// every remaining cell for every group.
///
/// A group's simplification changes only topologies that lie in its domain (the faces, loops,
/// edges and vertices it merges or removes) or that it makes; every one of them reaches the
/// domain. A cell whose closure does not reach the domain therefore reaches none of them and
/// keeps its closure: only the closures that reach the domain of the group just simplified are
/// walked again (`Forget`). The closure is unfiltered, the superset of what a search for any
/// domain walks, so a cell whose closure misses a domain does not lie in it.
///
/// The table serves one table of remaining cells (`Serves`), whose order never changes (cells
/// only leave it); a cell's place is its position when the table first saw it.
class KyrSimplifyGroupingClosures {
 public:
  /// A table for the cells of `remaining` (kept, not owned) of `body` (the implementation of
  /// the simplified body).
  KyrSimplifyGroupingClosures(const KyrCellTagHashTable* remaining, KyrVqBody* body);
  ~KyrSimplifyGroupingClosures();
  KyrSimplifyGroupingClosures(const KyrSimplifyGroupingClosures&) = delete;
  KyrSimplifyGroupingClosures& operator=(const KyrSimplifyGroupingClosures&) = delete;

  /// Whether the table serves `remaining` of `body` now: the same table and body, and the body
  /// in its own upward context. A table that lost the context forgets every closure, which the
  /// making of the context again may have changed, and serves no more.
  bool Serves(const KyrCellTagHashTable* remaining, KyrVqBody* body);
  /// Records that the group of `domain` is about to be simplified: the closures that reach it
  /// are walked again at the next `CellsReaching`.
  void Forget(KyrVqTopology* domain);
  /// The cells of the remaining table after `first` (a cell of it) whose closure reaches
  /// `domain`, in their order; a cell that cannot be walked now is not among them. `complete`
  /// is false (and nothing answered) when some cell's walk met a null report or `first` is not
  /// a cell of the table, and at the first call (whose scan walks above every cell anyway): the
  /// caller then searches every cell.
  std::vector<KyrCell*> CellsReaching(KyrVqTopology* domain, KyrCell* first, bool& complete);

 private:
  struct Entry;
  // Walks again the closures forgotten and those of the cells never walked.
  void Refresh();

  const KyrCellTagHashTable* remaining_ = nullptr;
  KyrVqBody* body_ = nullptr;
  bool serving_ = true;
  int calls_ = 0;             // calls of CellsReaching
  bool incomplete_ = false;  // a closure met a null report: the table answers for no domain
  // One entry per cell of the remaining table, in its order, made at once (the array never grows
  // afterwards, so that the entries stay where they are), and the entry of each cell key.
  std::vector<Entry> entries_;
  KyrOrxPointerMap<Entry*> entryOfKey_;
  // Topology above -> the entries whose closure reached it when walked (some may since have
  // been walked again without it).
  std::unordered_map<const KyrVqTopology*, std::vector<Entry*>> reachers_;
  std::vector<Entry*> stale_;
};
