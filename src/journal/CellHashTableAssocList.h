#pragma once

#include "HashTableAssocList.h"
#include "KyrListTypes.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrTopology;

/// A table from cells to lists of cells (neither owned), with two uses:
/// - upward links of a body (CreateFromTopology): each cell of a kept dimension is a key whose
///   list holds the cells of the next higher kept dimension that it bounds (an edge with its
///   faces, a vertex with its edges...); cells of the highest kept dimension have empty lists;
/// - journal tables (FillFromJournalItems): a forward table from each first (input) cell of the
///   retained items to their last (output) cells, and a backward table from each last cell to the
///   first cells.
///
/// A cell to follow is a face; an edge or a vertex associated with fewer than two cells; never a
/// volume. Keys are walked in table order (see HashTableAssocList). Situations that cannot occur
/// in a sound model raise the engine internal error (KyrSubdBlockThrowInternalError); queries on
/// a cell that is not a key give empty results.
class CellHashTableAssocList : public HashTableAssocList {
 public:
  /// An empty table sized for 31 keys.
  CellHashTableAssocList();
  /// An empty table sized for about `initialSize` keys.
  explicit CellHashTableAssocList(int initialSize);
  /// Copies the keys, lists and duplicate switch of `other`.
  CellHashTableAssocList(const CellHashTableAssocList& other);
  /// Replaces this table's content by a copy of `other`'s.
  CellHashTableAssocList& operator=(const CellHashTableAssocList& other);
  /// Frees the table; the cells are not owned and stay.
  ~CellHashTableAssocList() override;

  // CellHashTableAssocList.cpp
  /// Makes `cell` a key and, when `assoc` is not null, appends `assoc` to its list. Answers 1 when
  /// the table changed, 0 otherwise.
  int AddAssoc(KyrCell* cell, KyrCell* assoc);
  /// The key at 0-based `index` (0..Size()-1). Raises the engine internal error when there is none.
  KyrCell* GetItem(int index) const;
  /// Number of cells associated with `cell`: 0 when it is not a key or its list is empty.
  int GetNbAssoc(KyrCell* cell) const;
  /// Answers 1 when `cell` is a key, 0 otherwise.
  int IsInside(KyrCell* cell) const;
  /// Removes the key `cell` with its list. Answers 1 when it was a key, 0 otherwise.
  int Remove(KyrCell* cell);
  /// Number of keys.
  int Size() const { return HashTableAssocList::Size(); }

  // CellHashTableAssocList_Upward.cpp
  /// Adds the upward links of `cell` when its dimension is kept (`keepVertex`, `keepEdge`,
  /// `keepFace`, `keepVolume` for dimensions 0 to 3): `cell` becomes a key and each of its bounding
  /// cells of a kept dimension is associated with it. Raises the engine internal error when
  /// `cell` is null.
  void AddUpwardLinksToHashTable(KyrCell* cell, bool keepVertex, bool keepEdge, bool keepFace,
                                 bool keepVolume);
  /// Builds the upward links of every cell of a kept dimension under the non-null topologies of
  /// `topologies` (bodies, domains or cells). `withDuplicates` lets a cell list one upper cell
  /// several times (a seam edge lists its face twice). Answers a new table the caller deletes.
  /// Raises the engine internal error when no dimension is kept or a topology is neither a body,
  /// a domain nor a cell. The cells of a topology of another implementation (its body's cells,
  /// or the cells among the topologies its implementation gives below it) are linked after the
  /// others through their boundary walks (AddUpwardLinksToHashTable), in the order first met.
  static CellHashTableAssocList* CreateFromTopology(const KyrListPtrKyrTopology& topologies,
                                                    bool keepVertex, bool keepEdge, bool keepFace,
                                                    bool keepVolume, bool withDuplicates);
  /// The same for one topology (null gives an empty table).
  static CellHashTableAssocList* CreateFromTopology(KyrTopology* topology, bool keepVertex,
                                                    bool keepEdge, bool keepFace, bool keepVolume,
                                                    bool withDuplicates);

  // CellHashTableAssocList_Queries.cpp
  /// Inserts into `adjacent` every cell other than `cell` associated with a key of dimension d-1
  /// under `cell` (d, the dimension of `cell`, above 0): the cells sharing a bounding cell with
  /// it. Nothing for a null cell or a vertex.
  void GetAdjacentCellsOfSameDimension(KyrCell* cell, KyrAdaptiveHashTable& adjacent) const;
  /// Inserts into `assocCells` the cells associated with `cell` whose dimension is `dimension`
  /// (0 to 3), or all of them for -1; any other value inserts none.
  void GetAllAssocCells(KyrCell* cell, KyrAdaptiveHashTable& assocCells, int dimension = -1) const;
  /// Appends to `assocCells` (duplicates kept) the cells associated with `cell` filtered by
  /// `dimension` as above.
  void GetAllAssocCells(KyrCell* cell, KyrListPtrKyrCell& assocCells, int dimension = -1) const;
  /// Answers true when `cell` is a key and a cell to follow; false for null or a non-key.
  bool IsCellToFollow(KyrCell* cell) const;
  /// Appends keys to `cells`, in table order: with `imprintOnly`, the keys carrying an imprint
  /// attribute; else with `withVolumes`, the volumes; else with `allBelowVolumes`, every key of
  /// dimension below 3; else the cells to follow.
  void RetrieveCellsToFollow(bool allBelowVolumes, KyrListPtrKyrCell& cells,
                             bool imprintOnly = false, bool withVolumes = false) const;
  /// Appends to `cells`, in table order, every key without associated cell. When given,
  /// `lowestDimension` (starting at 4) and `highestDimension` (starting at -1) receive the lowest
  /// and highest dimension of the appended keys.
  void RetrieveCellsWithNoAssoc(KyrListPtrKyrCell& cells, short* lowestDimension = nullptr,
                                short* highestDimension = nullptr) const;
  /// Appends to `validCells` (once each) the cells to follow reached from `cell` by climbing the
  /// links of the edges and vertices that are not to follow. Nothing when `cell` is not a key.
  /// Raises the engine internal error when a null cell is met on the way up.
  void RetrieveValidCells(KyrCell* cell, KyrListPtrKyrCell& validCells) const;
  /// The cells a journal reports on for `body`, into `cells` (emptied first): all faces of a body
  /// of volumes; otherwise the faces and the edges and vertices bounding fewer than two kept upper
  /// cells. Nothing for a null body or one without domains.
  static void GetCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells);

  // CellHashTableAssocList_Journal.cpp
  /// Flattens `journal` (Tass) and fills the tables of its items: FillFromJournalItems with
  /// `withCreationsAndDeletions` for both creations from scratch and deletions, removed objects
  /// kept and strict checks on. Raises the engine internal error for a null journal or when both
  /// `forward` and `backward` are null.
  static void FillFromJournal(KyrOrxJournalList* journal, CellHashTableAssocList** forward,
                              CellHashTableAssocList** backward, bool withCreationsAndDeletions);
  /// The same as FillFromJournal without flattening the journal.
  static void FillFromJournal_NoTass(KyrOrxJournalList* journal, CellHashTableAssocList** forward,
                                     CellHashTableAssocList** backward,
                                     bool withCreationsAndDeletions);
  /// Creates the requested tables (new, owned by the caller, stored through `forward` and
  /// `backward`; either may be null) and fills them from the non-null items of `items`:
  /// modifications, subdivisions and absorptions with first and last objects; creations with
  /// last objects (and first ones unless `withCreationFromScratch`); deletions with first objects
  /// when `withDeletions`. Unless `keepRemovedObjects`, objects no longer in a factory are
  /// dropped first. With `strict`, a non-cell object raises the engine internal error (the tables
  /// made so far stay with the caller); so does giving both outputs null.
  static void FillFromJournalItems(const KyrListPtrKyrOrxJournal& items,
                                   CellHashTableAssocList** forward,
                                   CellHashTableAssocList** backward, bool withCreationFromScratch,
                                   bool withDeletions, bool keepRemovedObjects, bool strict);

  // CellHashTableAssocList_Dump.cpp
  /// Writes the table to `out`: a title line with the table's address, one line per key
  /// ("Face_12 -> Edge_3 Edge_4 "), then a closing line of dashes.
  void Dump(KyrOrxOutput& out) const;
};

/// The upward links of `body` for the kept dimensions, duplicates off: a new table the caller
/// deletes (see CellHashTableAssocList::CreateFromTopology).
CellHashTableAssocList* CreateCellHashTableAssocListFromBody(KyrBody* body, bool keepVertex,
                                                             bool keepEdge, bool keepFace,
                                                             bool keepVolume);
