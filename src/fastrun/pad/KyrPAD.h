#pragma once

#include "KyrListTypes.h"
#include "KyrPAD_Types.h"
#include "PAD_HTablesOfTopologies.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrFace;
class KyrOrxHashTableWithAssoc;
class KyrOrxOutput;
class KyrTopology;
class KyrVqSmartBodyDuplicator;
class KyrVqTopology;
class HashTableAssocList;

/// Persistent/appeared/disappeared analysis of two states of a topology, an old one and a new
/// one, given as two bodies, two lists of cells, or both. For every topological object met on
/// the way down from the bodies to the vertices, it tells whether the very same object occurs
/// in both states (persistent), only in the new one (appeared) or only in the old one
/// (disappeared). Identity is object identity: no geometry or content is compared, and what
/// lies under a persistent object is persistent without further comparison.
///
/// The analysis goes kind by kind (KyrPAD_TopologyType) from the bodies down to a level to go
/// chosen by the caller (vertices by default), and queries that ask about a lower kind continue
/// it deeper (automatic re-run) unless switched off. Misuse (setters after a run, out-of-range
/// kinds, classes or dimensions) goes to the null report and the operation goes on; nothing
/// throws. The debug switches "KyrPAD_InputBodies" (at the first run) and
/// "KyrPAD_NotEqualInputBodies" (when IsThereNotPersistentCell finds a change) ask for a model
/// dump of the two bodies (KyrVq_NOrx), which traces a failed save and never throws.
class KyrPAD {
 public:
  /// An empty analysis.
  KyrPAD();
  /// An analysis of `oldBody` against `newBody` (each may be null; a body given takes a
  /// reference, released at reset or destruction).
  KyrPAD(KyrBody* oldBody, KyrBody* newBody);
  /// An analysis of the cells `oldCells` against `newCells` (appended to its lists).
  KyrPAD(const KyrListPtrKyrCell& oldCells, const KyrListPtrKyrCell& newCells);
  /// Resets all data (releases the bodies, destroys the tables).
  virtual ~KyrPAD();
  KyrPAD(const KyrPAD&) = delete;
  KyrPAD& operator=(const KyrPAD&) = delete;

  // KyrPAD.cpp
  // Setters, meant before the first run (called after it: a null report, and they still act).
  /// Sets the old body (referenced; the previous one is released). Null clears it.
  void SetOldBody(KyrBody* body);
  /// Sets the new body (referenced; the previous one is released). Null clears it.
  void SetNewBody(KyrBody* body);
  /// Appends `cells` to the old cells.
  void SetOldCellsList(const KyrListPtrKyrCell& cells);
  /// Appends `cells` to the new cells.
  void SetNewCellsList(const KyrListPtrKyrCell& cells);
  /// Appends `cell` to the old cells.
  void SetCellInOldCellsList(KyrCell* cell);
  /// Appends `cell` to the new cells.
  void SetCellInNewCellsList(KyrCell* cell);

  /// Sets the level to go from a dimension: 0 vertices, 1 edges, 2 faces, 3 volumes; a value
  /// above 3 is a null report and still mapped (4 bodies, anything else 12).
  void SetDimensionToGo(int dimension);
  /// Sets the level to go from a kind; a value outside 1..12 is a null report and still stored.
  void SetTypeToGo(int type);
  /// Automatic re-run becomes (`noReRun` is not 1).
  void SetNoAutomaticReRun(unsigned char noReRun);
  /// Consider duplicated as removed becomes (`noConsider` is not 1).
  void SetNoConsiderDuplicatedAsRemoved(unsigned char noConsider);
  /// Switches off the comparison of face orientations in shells.
  void SetNoFaceOrientationsComparison();

  // KyrPAD_Run.cpp
  /// Analyses down to the level to go. The first run classifies from the bodies; a later run
  /// (only with automatic re-run on) continues from the level reached.
  void Run();

  // KyrPAD_Queries.cpp
  /// Size of the table of class `comparison` for kind `type` (kind 12: the table of all of the
  /// class); 0 for an absent table or a class outside -1..1 (for kind 12 another class is a
  /// null report and the persistent table is used; a kind outside 1..12 is a null report and
  /// answers 0).
  int GetNbElements(int comparison, int type) const;
  /// The element at 0-based position `i` of the table that GetNbElements() sizes, or null.
  /// With `followDuplicates` 1 the element is followed through the duplicates to the last.
  KyrTopology* GetIthElement(int i, int comparison, int type, unsigned char followDuplicates) const;
  /// Follows the duplicates chain of `object` to its end (`object` itself when it has none).
  KyrTopology* GetDuplicate(KyrTopology* object) const;
  /// Follows the originals chain of `object` to its end (`object` itself when it has none).
  KyrTopology* GetOriginal(KyrTopology* object) const;

  /// 1 when `object` is persistent, appeared or disappeared (each asked with re-run allowed).
  unsigned char IsOriginal(KyrTopology* object);
  /// 1 when `object` is of class `comparison`, after duplicates: with consider duplicated as
  /// removed on, an object that has a duplicate answers 0; otherwise the object is replaced by
  /// its first original and IsOriginal(comparison, ...) answers. Null answers 0.
  unsigned char Is(int comparison, KyrTopology* object, unsigned char reRun);
  /// Is() of `object` for the three classes at once, each without re-run: `answers` receives
  /// the disappeared, persistent and appeared answers in this order. The duplicates and the
  /// originals are looked up once for the three.
  void IsOfEachClass(KyrTopology* object, unsigned char answers[3]) const;
  /// 1 when `object` is in the table of all of class `comparison` (another class is a null
  /// report and uses persistent). When absent and `reRun` is 1, the analysis is taken down to
  /// the object's dimension first if needed, and asked again. Null answers 0.
  unsigned char IsOriginal(int comparison, KyrTopology* object, unsigned char reRun);

  /// Orientation of `face` in the shells of the old (`inOld` 1) or new state: 1 positive, -1
  /// not positive, 2 unknown (no positive-face table, or the face is neither persistent nor
  /// on that side).
  short GetOrientationInShell(KyrFace* face, unsigned char inOld);

  /// 1 when some cell of `dimension` (0 vertex .. 3 volume, 4 body) appeared or disappeared,
  /// taking the analysis down to that dimension first when needed. Another dimension is a null
  /// report and answers 0.
  unsigned char IsThereNotPersistentCell(int dimension);
  /// 1 when some lump, shell, wire or vertex-in-volume domain appeared or disappeared (the
  /// analysis is taken down to the lowest dimension met first when needed).
  unsigned char IsThereNotPersistentDomainOfHighestDimensions();

  /// Records the copies of `duplicator`: every touched cell with a distinct next object is
  /// replaced by it (duplicates: cell to copy, originals: copy to cell, by public interfaces).
  /// A null touched cell or copy, or a failed insertion, is a null report.
  void IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator);
  /// Records that `copy` replaced `replaced` (tables sized from `nbExpected`); an equal pair
  /// records nothing.
  void IntegrateDuplication(KyrVqTopology* replaced, KyrVqTopology* copy, int nbExpected);
  /// The duplicated inputs with their copies (null until a duplication was recorded).
  KyrOrxHashTableWithAssoc* GetDuplicatedInputObjectsWithAssoc() const { return duplicates_; }
  /// The copies with the inputs they stand for (null until a duplication was recorded).
  KyrOrxHashTableWithAssoc* GetDuplicateOuputObjectsWithAssoc() const { return originals_; }

  // KyrPAD_Run.cpp
  /// Targeted descent below the faces lying on `surfaces` (a set of surfaces): classifies their
  /// loops and edges only. Nothing unless the level reached is the face kind and `surfaces` is
  /// present and not empty; the level reached becomes the edge kind.
  void ExpandFacesAccordingToSurfaces(KyrAdaptiveHashTable* surfaces);

  // KyrPAD_Queries.cpp
  /// Writes the verdict: "PAD : OK" when no cell appeared or disappeared; otherwise
  /// "PAD : KO Dimension : " d, then " , Appeared : " n and/or " , DisAppeared : " m for the
  /// highest changed dimension d. No end of line.
  void StreamResult(KyrOrxOutput& output) const;

  // KyrPAD.cpp
  /// The automatic re-run switch.
  unsigned char GetAutomaticReRun() const { return automaticReRun_; }
  /// The level reached (13 before the first run).
  int GetLevelReached() const { return levelReached_; }
  /// The level to go.
  int GetLevelToGo() const { return levelToGo_; }
  /// Number of runs so far.
  int GetRunCount() const { return runCount_; }
  /// The stamp of the analysis' state, taken anew from a sequence shared by every analysis of
  /// the process at each change (setters, runs, duplications, targeted descents, reset): while
  /// it stays the same every query answers as it did, and no two states share one.
  unsigned long long GetStateStamp() const { return stateStamp_; }
  /// The old body (not referenced again), or null.
  KyrBody* GetOldBody() const { return oldBody_; }
  /// The new body (not referenced again), or null.
  KyrBody* GetNewBody() const { return newBody_; }
  /// The new cells given to the analysis, in the order they were given.
  const KyrListPtrKyrCell& GetNewCellsList() const { return newCells_; }
  /// The kind down to which the analysis goes (the level to go): 7 stops at the faces.
  int GetStoredTypeToGo() const { return levelToGo_; }
  /// The table of all the objects of class `comparison` (-1 disappeared, 0 persistent, 1
  /// appeared) over every kind, the one IsOriginal() reads; null until the class met an object.
  /// Another class is a null report and answers the persistent table.
  const KyrAdaptiveHashTable* GetTableOfOriginalTopologies(int comparison) const {
    return GetAll(comparison);
  }

  /// Dimension of a kind: 1-3 give 0, 4-6 give 1, 7-8 give 2, 9-10 give 3, 11-12 give 4, and
  /// anything else -1.
  static int TypeToDimension(int type);
  /// Kind of a dimension: 0 gives 1, 1 gives 4, 2 gives 7, 3 gives 9, 4 gives 11, anything
  /// else 12.
  static int DimensionToType(int dimension);
  /// Kind of a domain of low dimension `low` and high dimension `high` (high taken as at least
  /// low + 1); 12 when the pair is not recognised.
  static int DomainType(int low, int high);

 private:
  // KyrPAD.cpp
  void InitOrResetData();
  void InitPointers();
  PAD_HTablesOfTopologies& Record(int type);
  const PAD_HTablesOfTopologies& Record(int type) const;
  unsigned char IsAfterRun() const;
  void SaveBodiesWhenAsked(const char* switchName) const;
  void NewStateStamp();

  // KyrPAD_Run.cpp
  void InsertInWorkingHTable(int side, const KyrListPtrKyrCell& cells);
  void TreatWorkingHTable(int type);
  void AllocatingEstimation(int type);
  void AllocatingEstimation(int comparison, int type, KyrTopology* object, unsigned char isDomain);
  void ExpandWorkingHTable(int type);
  void ExpandInWorkingHTable(int comparison, int type, KyrTopology* object, unsigned char isDomain);
  void FillTableOfAll(int comparison);
  void FillTableOfAll(const PAD_HTablesOfTopologies* record);
  const KyrAdaptiveHashTable* GetAll(int comparison) const;
  KyrAdaptiveHashTable*& AllSlot(int comparison);

  // KyrPAD_Queries.cpp
  // The table of class `comparison` for kind `type` that GetNbElements and GetIthElement read.
  const KyrAdaptiveHashTable* ResultTable(int comparison, int type) const;

  KyrBody* oldBody_ = nullptr;
  KyrBody* newBody_ = nullptr;
  KyrListPtrKyrCell oldCells_;
  KyrListPtrKyrCell newCells_;
  PAD_HTablesOfTopologies records_[11];
  KyrAdaptiveHashTable* oldPositiveFaces_ = nullptr;
  KyrAdaptiveHashTable* newPositiveFaces_ = nullptr;
  KyrAdaptiveHashTable* allPersistent_ = nullptr;
  KyrAdaptiveHashTable* allAppeared_ = nullptr;
  KyrAdaptiveHashTable* allDisappeared_ = nullptr;
  KyrOrxHashTableWithAssoc* duplicates_ = nullptr;
  KyrOrxHashTableWithAssoc* originals_ = nullptr;
  HashTableAssocList* facesBySurface_ = nullptr;
  int runCount_ = 0;
  unsigned long long stateStamp_ = 0;
  int lowestDimension_ = 4;
  int levelToGo_ = KyrPAD_Vertex;
  int levelReached_ = kKyrPAD_NoTypeReached;
  unsigned char compareFaceOrientations_ = 1;
  unsigned char automaticReRun_ = 1;
  unsigned char considerDuplicatedAsRemoved_ = 1;
  // Start kind of the run in progress, used by FillTableOfAll(class).
  int fillStartType_ = KyrPAD_Body;
};
