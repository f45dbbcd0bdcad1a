#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournal;
class KyrSoftwareConfiguration;
class KyrString;

/// The cell tracker: for a cell of an input body its images in an output body, for a cell of an
/// output body its sources in an input body, worked out from the journal registered with the
/// output body, the adjacency of cells and, when allowed, the geometry. Result codes are 0 for
/// success and 0x80004005 for failure.
///
/// This header declares the members that the attribute propagation and the operator extension
/// call; the tracker itself is built with its own folder.
class KyrOrxCellTrackerImp {
 public:
  /// A tracker on `configuration` (a reference is taken), journal mode 0, no operator name.
  explicit KyrOrxCellTrackerImp(KyrSoftwareConfiguration* configuration);
  /// A tracker on `configuration` with a journal mode (1 for a completed journal) and the
  /// operator's name (may be null, not owned).
  KyrOrxCellTrackerImp(KyrSoftwareConfiguration* configuration, int journalMode,
                       const KyrString* operatorName);
  virtual ~KyrOrxCellTrackerImp();
  KyrOrxCellTrackerImp(const KyrOrxCellTrackerImp&) = delete;
  KyrOrxCellTrackerImp& operator=(const KyrOrxCellTrackerImp&) = delete;

  /// Registers `body` (a reference is taken) with its journal of cells (may be null). A null
  /// body or a body already registered changes nothing.
  virtual void AddOutputBody(KyrBody* body, KyrOrxJournal* journal);
  /// The images of `cell` of `input` in `output`, into `cells`; the two collections (may be
  /// null) run parallel to it.
  virtual int GetImage(KyrCell* cell, KyrBody* input, KyrBody* output, KyrListPtrKyrCell& cells,
                        KyrRawCollint* infoFlags, KyrRawCollKyrLONG32* infoNumbers);
  /// The sources of `cell` of `output` in `input`, into `cells`.
  virtual int GetSource(KyrCell* cell, KyrBody* input, KyrBody* output,
                         KyrListPtrKyrCell& cells, KyrRawCollint* infoFlags,
                         KyrRawCollKyrLONG32* infoNumbers);
  /// Results may have another dimension than the tracked cell.
  virtual void SetMultiDimensionTrack(unsigned char on);
  /// Inserts into `inputSide` (may be null) the cells that the registered journals name as
  /// first objects and into `outputSide` (may be null) those they name as last objects.
  virtual void GetReferencedCellsInJournal(KyrOrxHashTable* inputSide,
                                           KyrOrxHashTable* outputSide);

  /// Forgets the registered bodies and what was derived from their journals.
  void ClearOutputData();
  /// Whether the debug switch "KyrOrxCellTrackerDisableUseCompleteJournal" is set.
  static unsigned char DisableUseCompleteJournal();

  // Options.
  void SetStrictCorrespRequired(unsigned char on);
  void SetAllowTrackIfImageAdjFacesNotFaces(unsigned char on);
  void SetAllowTrackVertexByAdjEdges(unsigned char on);
  void SetAllowTrackVertexIfIntersectionOfEquivFacesIsEmpty(unsigned char on);
  void SetSingleRespIfCardEquivAdjacFacesEqualOne(unsigned char on);
  void SetAllowMultipleRespIfAmbiguityPersist(short mode);
  void SetAllowMultipleRespIfAmbiguityPersistForVertex(unsigned char on);
  void SetAllowCardEquivAdjFacesInfThanCardAdjFaces(unsigned char on);
  void SetAllowIntersectAdjFacesToFindCommonVertexInCaseOfEdge(unsigned char on);
  void SetOriginCellBelongToJournal(unsigned char on);
  void SetPartialHashTabEdgesWithItsIncidFacesComputed(unsigned char on);
  void SetUseTassedJournal(unsigned char on);
  /// Stores the flag; when set, makes the per-output-body tables of edges with their faces.
  void SetSpecialOptionForHSManager(unsigned char on);
  /// With `on`, keeps a copy of the stored cells of `body` as the smart cells of the output.
  void SetCheckIfCellIsSmartInOutputBody(KyrBody* body, unsigned char on);
  /// Records `cells` as the stored cells of `body`; the tracker owns the table from then on.
  void SetTargetHashTableAndTargetBody(KyrBody* body, KyrCellHashTable* cells);
  /// Sets the operator type from the operator's name.
  void SetOperatorType();

  /// The cells of `body` (made once), into `cells`. 0x80004005 for a null body.
  long GetStoredCellsOfBody(KyrBody* body, KyrCellHashTable*& cells);
  /// The cells around `cell` in `body`: the faces of an edge, the edges of a vertex, appended
  /// to `cells`. Answers 1 when it could, 0 otherwise.
  unsigned char GetIncidentCellList(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& cells,
                                    unsigned char useTables);
  /// Stores a copy of `cells` as the bordered cells of `cell` when none is stored.
  void StockListOfBorderedCells(KyrCell* cell, KyrCellHashTable* cells);
  /// Records that the bordered cells of `cell` were computed by the caller.
  void ArchiveCellAsItsBorderedCellsComputed(KyrCell* cell);
  /// The table of edges with their incident faces of `body` (edge to a KyrListPtrKyrCell of
  /// faces); null when `body` is not registered or there is none.
  KyrOrxHashTableWithAssoc* GetHashTabOfEdgesWithItsIncidentFaces(KyrBody* body);
};
