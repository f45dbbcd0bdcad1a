#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrListTypes.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"

class KyrGeometry;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrString;

/// How the journal handed to a tracker was made: 0 as the operator reported it, 1 completed.
enum KyrOrxJournalMode : int32_t { KyrOrxJournalMode_Reported = 0, KyrOrxJournalMode_Complete = 1 };
/// Direction of a journal query: 1 forward (images), 0 backward (sources).
enum KyrOrxJournalOrientation : int32_t { KyrOrxJournalBackward = 0, KyrOrxJournalForward = 1 };
/// Kind of a list of cells: 1 faces, 2 edges, 3 vertices, 4 faces and edges, 5 faces and
/// vertices, 6 edges and vertices, 7 all three; 0 empty, volumes or other mixtures.
enum KyrOrxKindOfCellList : int {
  KyrOrxKindNone = 0,
  KyrOrxKindFaces = 1,
  KyrOrxKindEdges = 2,
  KyrOrxKindVertices = 3,
  KyrOrxKindFacesEdges = 4,
  KyrOrxKindFacesVertices = 5,
  KyrOrxKindEdgesVertices = 6,
  KyrOrxKindAll = 7
};

/// The cell tracker of the topology library. For a cell of an input body it gives its images in
/// an output body, and for a cell of an output body its sources, across one operator run: the
/// journal registered with the output body answers for the cells it names; for the others the
/// tracker works the answer out from the images of the neighbouring cells (the faces around an
/// edge, the edges and faces around a vertex) and, when allowed, from shared geometry.
///
/// Every table iterates in insertion order, which decides the order of the answers. A tracker is
/// used by one thread; it holds a reference on each output body and on its configuration.
/// Journals are borrowed from their operator; the packed copies it makes, and the journals
/// handed over with TakeJournal, belong to the tracker.
class KyrOrxCellTrackerImp : public KyrOrxCellTracker {
 public:
  using Cells = KyrListPtrKyrCell;

  // ---- set-up (KyrOrxCellTrackerImp.cpp) --------------------------------------------------
  /// A tracker on `configuration`: journal mode 0, no operator name, strict correspondence.
  explicit KyrOrxCellTrackerImp(KyrSoftwareConfiguration* configuration);
  /// A tracker for the operator named `operatorName` (may be null); strict correspondence as
  /// IsStrictCheckOutputRequired answers.
  KyrOrxCellTrackerImp(KyrSoftwareConfiguration* configuration, KyrOrxJournalMode mode,
                       const KyrString* operatorName);
  /// A tracker made by the first constructor; null (with a null report) without configuration.
  static KyrOrxCellTracker* KyrCreateCellTracker(KyrSoftwareConfiguration* configuration);

  void AddOutputBody(KyrBody* body, KyrOrxJournal* journal) override;
  ~KyrOrxCellTrackerImp() override;
  int GetImage(KyrCell* cell, KyrBody* inputBody, KyrBody* outputBody, Cells& result,
               KyrRawCollint* infoFlags = nullptr,
               KyrRawCollKyrLONG32* infoNumbers = nullptr) override;
  int GetSource(KyrCell* cell, KyrBody* inputBody, KyrBody* outputBody, Cells& result,
                KyrRawCollint* infoFlags = nullptr,
                KyrRawCollKyrLONG32* infoNumbers = nullptr) override;
  void SetMultiDimensionTrack(unsigned char on) override { multiDimensionTrack_ = on; }
  void GetReferencedCellsInJournal(KyrOrxHashTable* inputSide,
                                   KyrOrxHashTable* outputSide) override;

  /// Forgets the registered bodies and what was derived from their journals, so that the
  /// tracker can be registered again. The caches keyed by journal answers go too.
  void ClearOutputData();
  /// The tracker deletes `journal` when it forgets its output bodies (a journal made for it).
  void TakeJournal(KyrOrxJournalList* journal);

  // Options.
  unsigned char IsMultiDimensionTrack() const { return multiDimensionTrack_; }
  void SetStrictCorrespRequired(unsigned char on) { strictCorrespRequired_ = on; }
  unsigned char IsStrictCorrespRequired() const { return strictCorrespRequired_; }
  void SetAllowTrackIfImageAdjFacesNotFaces(unsigned char on) { allowTrackIfImageAdjFacesNotFaces_ = on; }
  unsigned char IsAllowTrackIfImageAdjFacesNotFaces() const { return allowTrackIfImageAdjFacesNotFaces_; }
  void SetAllowTrackVertexByAdjEdges(unsigned char on) { allowTrackVertexByAdjEdges_ = on; }
  unsigned char IsAllowTrackVertexByAdjEdges() const { return allowTrackVertexByAdjEdges_; }
  void SetAllowTrackVertexByAdjEdgesIfNbAdjFacesEqualOne(unsigned char on) { allowTrackVertexByAdjEdgesIfOneFace_ = on; }
  void SetAllowTrackVertexIfIntersectionOfEquivFacesIsEmpty(unsigned char on) { allowTrackVertexIfEmptyIntersection_ = on; }
  void SetSingleRespIfCardEquivAdjacFacesEqualOne(unsigned char on) { singleRespIfOneEquivFace_ = on; }
  void SetAllowMultipleRespIfAmbiguityPersist(int16_t value) { allowMultipleResp_ = value; }
  void SetAllowTrackByUsingGeometry(unsigned char on) { allowTrackByUsingGeometry_ = on; }
  void SetAllowMultipleRespIfAmbiguityPersistForVertex(unsigned char on) { allowMultipleRespForVertex_ = on; }
  void SetAllowCardEquivAdjFacesInfThanCardAdjFaces(unsigned char on) { allowFewerEquivFaces_ = on; }
  void SetAllowIntersectAdjFacesToFindCommonVertexInCaseOfEdge(unsigned char on) { allowEdgeToVertex_ = on; }
  void SetEnableTrackingByUsingGeometry(unsigned char on) { trackingByUsingGeometry_ = on; }
  void SetOriginCellBelongToJournal(unsigned char on) { originCellBelongToJournal_ = on; }
  void SetPartialHashTabEdgesWithItsIncidFacesComputed(unsigned char on) { partialEdgeTables_ = on; }
  void SetUseTassedJournal(unsigned char on) { useTassedJournal_ = on; }
  void SetSpecialOptionForHSManager(unsigned char on);
  void SetCheckIfCellIsSmartInOutputBody(KyrBody* body, unsigned char on);
  /// `cells` become the stored cells of `body`; the tracker owns the table from then on.
  void SetTargetHashTableAndTargetBody(KyrBody* body, KyrCellHashTable* cells);
  void SetOperatorType();

  // Queries on the set-up.
  unsigned char IsStrictCheckOutputRequired() const;
  static unsigned char DisableUseCompleteJournal();
  int GetOperatorType() const { return operatorType_; }
  KyrOrxJournalMode GetJournalMode() const { return journalMode_; }
  int16_t GetEquivalenceDepth() const { return equivalenceDepth_; }
  int16_t GetCellTrackerEnhancementLevel() const { return enhancementLevel_; }
  const KyrListPtrKyrBody& GetOutputBodies() const { return outputBodies_; }
  int GetDimBody(KyrBody* body);
  int GetStoredCellsOfBody(KyrBody* body, KyrCellHashTable*& cells);
  unsigned char IsCellBelongToBody(KyrCell* cell, KyrBody* body);
  static void KeepOnlySameDimension(KyrCell* cell, Cells& cells, unsigned char keep,
                                    KyrRawCollint* ints, KyrRawCollKyrLONG32* longs);

  // ---- journal queries and adjacency (KyrOrxCellTrackerImp_Journal.cpp) --------------------
  int GetCellsByJournal(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
                        KyrOrxJournalOrientation orientation, Cells& result,
                        KyrRawCollint* infoFlags, KyrRawCollKyrLONG32* infoNumbers);
  int GetCellsByJournalNew(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                           KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                           Cells& result, KyrRawCollint* infoFlags,
                           KyrRawCollKyrLONG32* infoNumbers);
  int GetCellsByJournal(const Cells& cells, KyrBody* fromBody, KyrBody* toBody,
                        KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                        Cells& result);
  void InitHashTableOfReferencedCellsInJournal();
  unsigned char IsCellReferencedInJournal(KyrCell* cell, KyrOrxJournalOrientation orientation);
  unsigned char IsCellDeletedInJournal(KyrCell* cell);
  unsigned char IsCellAbsorbedInJournal(KyrCell* cell);
  unsigned char IsAllCellsDeletedInJournal(const Cells& cells);
  unsigned char IsAllAdjCellsAbsorbed(const Cells& cells);
  unsigned char EnableTrackingByUsingGeometry();
  static KyrOrxJournal* RetrieveLastJournalList(KyrOrxJournalList* list);
  static unsigned char IsMultipleJournalList(KyrOrxJournalList* list);
  int ComputeAdjacentCellList(KyrCell* cell, KyrBody* body);
  int ComputeAdjacentCellListForHS(KyrCell* cell, KyrBody* body, unsigned char useTables);
  unsigned char GetIncidentCellList(KyrCell* cell, KyrBody* body, Cells& result,
                                    unsigned char useTables);
  int GetAdjacentEdgeList(KyrCell* cell, KyrBody* body, Cells& result);
  void GetListOfBorderedCells(KyrCell* cell, Cells*& list);
  void GetListOfVerticesOfCell(KyrCell* cell, Cells*& list);
  void StockListOfBorderedCells(KyrCell* cell, KyrCellHashTable* cells);
  void StockListOfBorderedCells(KyrCell* cell, Cells* cells);
  void StockListOfVerticesOfCell(KyrCell* cell, Cells* cells);
  void ArchiveCellAsItsBorderedCellsComputed(KyrCell* cell);
  KyrOrxHashTableWithAssoc* GetHashTabOfEdgesWithItsIncidentFaces(KyrBody* body);
  static void GetVertexOfCell(KyrCell* cell, Cells& vertices);
  static void HashTableToList(const KyrCellHashTable* table, Cells& cells);
  static void InsertHashTable(KyrCellHashTable* destination, const KyrCellHashTable* source);
  /// The adjacency of the last computation (the faces around it; for a vertex, its edges).
  const Cells& GetAdjacentCells() const { return adjacentCells_; }
  const Cells& GetAdjacentEdges() const { return adjacentEdges_; }

  // ---- common cells and geometry (KyrOrxCellTrackerImp_Common.cpp) -------------------------
  int GetCommonCells(const Cells& a, const Cells& b, Cells& result);
  int GetCommonCells(const Cells* const* lists, const KyrRawCollint& counts, Cells& result);
  int GetCommonEdgeOfFaces(const Cells& cells, Cells& result);
  int GetCommonEdgeOfFaces(const Cells& cells, const KyrRawCollint& counts, Cells& result);
  int GetCommonVertexOfEdges(const Cells& cells, Cells& result);
  int GetCommonVertexOfFaces(const Cells& cells, Cells& result);
  int GetCommonVertexOfCells(const Cells& cells, const KyrRawCollint& counts, Cells& result);
  int GetCommonFaceOfFaces(const Cells& cells, const KyrRawCollint& counts, Cells& result);
  int GetCommonEdgeOfFacesAndEdges(const Cells& cells, Cells& result);
  int GetCommonVertexOfEdgesAndVertices(const Cells& cells, Cells& result);
  int GetCommonVertexOfFacesAndEdges(const Cells& cells, Cells& result);
  int GetCommonEdgesOfGroupsOfFaces(KyrBody* body, const Cells& faces, Cells& result);
  int GetCommonCellsOfSubListOfFaces(Cells& faces, Cells& result);
  static KyrOrxKindOfCellList GetKindOfCellList(const Cells& cells);
  static void GroupCellsBySupports(Cells cells, Cells& result, KyrRawCollint& counts);
  unsigned char FilterEquivalentCellsByUsingGeometry(KyrCell* cell, Cells& candidates);
  void MatchingByUsingGeometry(KyrCell* cell, Cells& candidates, Cells& matches);

  // ---- equivalence search (KyrOrxCellTrackerImp_Equivalent.cpp) ----------------------------
  int GetEquivalentCells(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                         KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                         Cells& result, KyrRawCollint* infoFlags,
                         KyrRawCollKyrLONG32* infoNumbers);
  int OldGetEquivalentCells(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                            KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                            Cells& result, KyrRawCollint* infoFlags,
                            KyrRawCollKyrLONG32* infoNumbers);
  unsigned char ComputeCommonCellsOfEquivAdjacentFacesForFillet(
      KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
      KyrOrxJournalOrientation orientation, const Cells& adjacentImages,
      KyrRawCollint& imageCounts, Cells& result);

  // ---- output check and dump (KyrOrxCellTrackerImp_Check.cpp) -------------------------------
  /// Whether every cell of every output body is found again among the images of its sources
  /// (when strict correspondence is required) and the information numbers handed out agree
  /// with the journal's. 1 at once when the switch "KyrOrxCellTrackerCheckOutput" is off.
  unsigned char CheckOutput(const KyrListPtrKyrBody& inputBodies, KyrOrxOutput& out,
                            int unused = 1);
  void Dump(const KyrListPtrKyrBody& inputBodies, KyrOrxOutput& out);
  void DumpJournalOfCellTracker(KyrOrxOutput& out);
  static void DumpListOfJournalList(KyrOrxJournalList* list, KyrOrxOutput& out);

 private:
  struct InfoEntry {
    KyrRawCollKyrLONG32 numbers;
    KyrRawCollint flags;
  };
  struct SavedAdjacency {
    KyrCell* cell;
    KyrBody* body;
    Cells cells;
    Cells edges;
  };

  void Init(KyrSoftwareConfiguration* configuration, KyrOrxJournalMode mode,
            const KyrString* operatorName);
  void ReleaseOutputs();
  void DeleteReferencedTables();
  int OutputIndex(KyrBody* body) const;
  KyrOrxJournal* JournalForQuery(int index, bool requireUseTassed) const;
  void ReadEnhancementLevel();
  int EquivalentCells(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
                      KyrOrxJournalOrientation orientation, Cells& result,
                      KyrRawCollint* infoFlags, KyrRawCollKyrLONG32* infoNumbers);
  int JournalImages(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
                    KyrOrxJournalOrientation orientation, Cells& result,
                    KyrRawCollint* infoFlags, KyrRawCollKyrLONG32* infoNumbers,
                    bool cellsOnly);
  // The journal images of the equivalence search: GetCellsByJournalNew when the propagation
  // setting is on, else GetCellsByJournal.
  int JournalQuery(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
                   KyrOrxJournalOrientation orientation, Cells& result,
                   KyrRawCollint* infoFlags, KyrRawCollKyrLONG32* infoNumbers);
  int FlatCommon(const Cells& cells, Cells& result, bool vertices, bool emptyOnlyIfSeveral);
  int GroupedCommon(const Cells& cells, const KyrRawCollint& counts, Cells& result,
                    bool vertices, bool unique);
  SavedAdjacency SaveAdjacency() const;
  void RestoreAdjacency(const SavedAdjacency& saved);
  // Several candidate images of the edge `cell`: the images of its end vertices keep the
  // candidates they bound (`narrow` filters a list; its flag says whether the filter is
  // guarded). Answers true when the search goes on with `candidates`, false when it ends with
  // `answer` (the candidates, if any, already in `result`).
  bool NarrowByEndVertices(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                           KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                           Cells& candidates, Cells& result, int code, int& answer,
                           const std::function<void(Cells&, bool)>& narrow);
  int AppendBoundedCells(KyrCell* cell, KyrBody* body, Cells& into, bool unique);
  // GetImage (forward, from the input body to the output body) and GetSource (backward, the
  // journal that requires the tassed use): the search of the tracker's level, without repeats.
  int TrackAcrossJournal(KyrCell* cell, KyrBody* inputBody, KyrBody* outputBody, bool backward,
                         Cells& result, KyrRawCollint* infoFlags,
                         KyrRawCollKyrLONG32* infoNumbers);
  // The walks shared by the equivalence searches of both configuration levels.
  // The equivalent cells of a neighbour, searched one level down (the level given back after).
  int NeighbourImages(KyrCell* neighbour, KyrBody* fromBody, KyrBody* toBody,
                      KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                      Cells& images);
  // The adjacent cells of `cell` in `fromBody` (the hidden-seam manager's variant under its
  // option).
  int ComputeAdjacency(KyrCell* cell, KyrBody* fromBody);
  // Whether the journal names every cell of `cells` as an input cell.
  bool AllReferencedInJournal(const Cells& cells);
  // The start of an adjacency computation: 1 when it has to be made (the adjacency emptied and
  // given to the cell), 0 when the adjacency held is the cell's already, the failure code (after
  // the null report) without a cell or a body.
  int ResetAdjacency(KyrCell* cell, KyrBody* body);
  // Appends `images` to `all`, and to `distinct` those that neither list held yet, counting
  // them in `fresh`. False (after the null report) on a null image.
  static bool AppendImagesCountingFresh(const Cells& images, Cells& all, Cells& distinct,
                                        int& fresh);
  // The images of `edges`, each edge's repeated images dropped: all of them in `gathered`
  // (repeats dropped at the end), the new ones in `gatheredNew`, how many each edge brought in
  // `counts`. Answers the last query's code, or the failure code on a null image.
  int ImagesThroughEdges(const Cells& edges, KyrBody* fromBody, KyrBody* toBody,
                         KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                         Cells& gathered, Cells& gatheredNew, KyrRawCollint& counts);
  // The vertex `cell` tracked through its adjacent edges: the images common to their images
  // (ImagesThroughEdges) answer, by the kind of the images gathered, into `result` (`narrow`
  // filters a list, as in NarrowByEndVertices). `older` gives the answers of the levels below the
  // tracker enhancement (images all faces: their common vertices when they share no edge, and
  // nothing when no single common cell), else those of the current search (images all faces:
  // the images themselves when no single common edge). `geometry` lets the geometry choose among
  // the new images (all edges) or the common edges (faces and edges) when no common cell
  // answers. Answers the last query's code, or the adjacency's or the images' failure code.
  int VertexImagesThroughEdges(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                               KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                               bool older, bool geometry,
                               const std::function<void(Cells&, bool)>& narrow, Cells& result);
  // The images of the adjacent edges, searched with the adjacency set aside (and restored
  // after), repeats dropped. Answers the last query's code.
  int ImagesOfAdjacentEdgesAside(KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
                                 KyrOrxJournalOrientation orientation, Cells& gathered);
  // Whether the forward images of the end vertices of the edge `cell` reject the one candidate
  // edge (asked only when the adjacent faces share more than one edge and both ends exist):
  // an end without image, or an image that does not bound the candidate.
  bool EndImagesRejectCandidate(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                KyrOrxJournal* journal, KyrCell* candidate);
  // Several candidate images of the vertex `cell` around faces: narrowed (guarded), one left
  // answers; else the images of its adjacent edges choose among them. `keepSelf` lets the
  // vertex answer for itself when it is a candidate; `dropRepeats` drops the repeated
  // candidates of the last resort. Answers `code`, or the edges' failure code.
  int ChooseVertexByEdgeImages(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                               KyrOrxJournal* journal, KyrOrxJournalOrientation orientation,
                               const Cells& distinctImages, Cells& candidates, Cells& result,
                               bool keepSelf, bool dropRepeats,
                               const std::function<void(Cells&, bool)>& narrow, int code);

  // Registrations.
  KyrListPtrKyrBody outputBodies_;
  std::vector<KyrOrxJournal*> outputJournals_;
  std::vector<KyrOrxJournal*> tassedJournals_;
  KyrRawCollint tassedJournalOwned_;
  unsigned char hasTassedJournals_ = 0;
  std::vector<KyrOrxJournalList*> takenJournals_;

  // Caches keyed by bodies and cells.
  std::unordered_map<KyrBody*, std::unique_ptr<KyrCellHashTable>> storedCellsOfBodies_;
  std::unordered_map<KyrCell*, std::unique_ptr<KyrListPtrKyrIOrxObject>> journalFirstsOfCells_;
  std::unordered_map<KyrCell*, std::unique_ptr<KyrListPtrKyrIOrxObject>> journalLastsOfCells_;
  std::unordered_map<KyrCell*, std::unique_ptr<Cells>> journalFirstCellsOfCells_;
  std::unordered_map<KyrCell*, std::unique_ptr<Cells>> journalLastCellsOfCells_;
  std::unordered_map<KyrCell*, InfoEntry> journalInfoFirsts_;
  std::unordered_map<KyrCell*, InfoEntry> journalInfoLasts_;
  std::unique_ptr<KyrCellHashTable> cellsWithBorderedCellsComputed_;
  // Edge to the list of its incident faces (a `KyrListPtrKyrCell` made with new, owned by the
  // table, whoever stored it).
  class EdgeFacesTable : public KyrOrxHashTableWithAssoc {
   public:
    EdgeFacesTable() : KyrOrxHashTableWithAssoc(32) {}
    ~EdgeFacesTable() override;
    Cells* Faces(KyrCell* edge) const;
    Cells& Make(KyrCell* edge);
  };
  std::vector<std::unique_ptr<EdgeFacesTable>> edgesWithIncidentFaces_;
  bool hasEdgeTables_ = false;

  KyrSoftwareConfiguration* configuration_ = nullptr;
  int16_t enhancementLevel_ = -1;
  KyrOrxJournalMode journalMode_ = KyrOrxJournalMode_Reported;
  std::string operatorName_;
  bool hasOperatorName_ = false;

  unsigned char multiDimensionTrack_ = 0;
  unsigned char strictCorrespRequired_ = 1;
  unsigned char allowTrackIfImageAdjFacesNotFaces_ = 0;
  unsigned char allowTrackVertexByAdjEdges_ = 1;
  unsigned char allowTrackVertexByAdjEdgesIfOneFace_ = 0;
  unsigned char allowTrackVertexIfEmptyIntersection_ = 0;
  unsigned char singleRespIfOneEquivFace_ = 1;
  int16_t allowMultipleResp_ = 1;
  unsigned char allowTrackByUsingGeometry_ = 1;
  unsigned char allowMultipleRespForVertex_ = 1;
  unsigned char allowFewerEquivFaces_ = 0;
  unsigned char allowEdgeToVertex_ = 0;

  KyrCell* adjacencyCell_ = nullptr;
  Cells adjacentCells_;
  Cells adjacentEdges_;
  KyrBody* adjacencyBody_ = nullptr;

  unsigned char specialOptionForHSManager_ = 0;
  unsigned char checkIfCellIsSmart_ = 0;
  std::unique_ptr<KyrCellHashTable> smartCellsOfOutputBody_;
  KyrBody* lastStoredBody_ = nullptr;
  KyrCellHashTable* lastStoredCells_ = nullptr;
  std::unordered_map<KyrBody*, int> dimensionOfBodies_;

  std::unordered_map<KyrCell*, std::unique_ptr<Cells>> borderedCellsOfCells_;
  std::unordered_map<KyrCell*, std::unique_ptr<Cells>> verticesOfCells_;

  unsigned char referencedCellsComputed_ = 0;
  std::unique_ptr<KyrOrxHashTable> inputCellsReferenced_;
  std::unique_ptr<KyrOrxHashTable> inputCellsByItemType_[6];
  std::unique_ptr<KyrOrxHashTable> outputCellsReferenced_;
  std::unique_ptr<KyrOrxHashTable> outputCellsByItemType_[6];
  std::unique_ptr<KyrOrxHashTableWithAssoc> outputCellsItemInfo_;
  unsigned char partialEdgeTables_ = 0;
  int operatorType_ = 4;
  int16_t equivalenceDepth_ = 0;
  unsigned char useTassedJournal_ = 1;
  int16_t trackingByUsingGeometry_ = -1;
  unsigned char originCellBelongToJournal_ = 0;
};
