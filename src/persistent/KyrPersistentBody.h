#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOwnedByPersistentCellFactory.h"
#include "KyrTFOHashTable.h"

class KyrAutoBaseThreadContext;
class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrDomain;
class KyrEdge;
class KyrFace;
class KyrFaceHashTable;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrPersistentCell;
class KyrPersistentEdge;
class KyrPersistentFace;
class KyrPersistentShell;
class KyrPersistentSkin;
class KyrPersistentVertex;
class KyrRawCollint;
class KyrShell;
class KyrTopJournalSpy;
class KyrVertex;

/// One body of the modeler seen across a chain of operators: the KyrBody it stands for in each
/// thread context (one reference held on each), and the persistent cells that have a view in
/// it. Made and owned by the persistent-cell factory; views are owned by the persistent cells.
///
/// A missing body for a thread context writes two error lines on the trace output and is a null
/// report; the asking operation answers null, false or nothing.
class KyrPersistentBody : public KyrOwnedByPersistentCellFactory {
  friend class KyrPersistentCellFactory;

 public:
  /// Clears (views removed, tables freed, bodies released).
  ~KyrPersistentBody() override;
  KyrPersistentBody& operator=(const KyrPersistentBody&) = delete;

  /// "KyrPersistentBody".
  const char* GetClassNameW() const override;
  /// Null (a persistent skin answers itself).
  virtual KyrPersistentSkin* GetAsPersistentSkin() { return nullptr; }

  // Life and bodies (KyrPersistentBody.cpp).
  /// The body of `context`; null after the two error lines and a null report when none.
  KyrBody* GetBody(const KyrAutoBaseThreadContext& context) const;
  /// The thread context at `index` (1-based); null out of range.
  const KyrAutoBaseThreadContext* GetThreadContext(int index) const;
  /// 1-based position of `context`, 0 when absent.
  int LocateThreadContext(const KyrAutoBaseThreadContext& context) const;
  /// Appends `context` with no body (nothing when listed already).
  void AppendThreadContext(const KyrAutoBaseThreadContext& context);
  /// Computes the expected cells and makes the persistent-cell table sized from them.
  void PrepareInternalDataFromBody(const KyrAutoBaseThreadContext& context);
  bool IsModifiable() const { return modifiable_ != 0; }
  /// Not modifiable any more; every body is completed with freezing.
  void Freeze();
  /// Whether the body of `context` is active (its upward links are computed in its context).
  bool IsActive(const KyrAutoBaseThreadContext& context) const;

  // Persistent cells.
  void AddPersistentCell(KyrPersistentCell* cell);
  void RemovePersistentCell(KyrPersistentCell* cell);
  void AddUserPersistentCell(KyrPersistentCell* cell);
  void AddUserPersistentCells(const KyrListPtrKyrPersistentCell& cells);
  const KyrTFOHashTable<KyrPersistentCell>* GetUserPersistentCells_NoDeleteHashTable() const {
    return userPersistentCells_;
  }
  /// Gives `cell` of the body a persistent cell: its existing non-union ones (`knownCells`, or
  /// all of the factory) get a view here; without any, a new leaf of the cell's dimension.
  /// Answers the first, null for a null cell.
  KyrPersistentCell* AddKyrCell(const KyrAutoBaseThreadContext& context, KyrCell* cell,
                                int orientation, const int* type, bool flag,
                                KyrListPtrKyrPersistentCell* knownCells);
  KyrPersistentEdge* AddKyrEdge(const KyrAutoBaseThreadContext& context, KyrEdge* edge,
                                int orientation);
  KyrPersistentVertex* AddKyrVertex(const KyrAutoBaseThreadContext& context, KyrVertex* vertex);
  void SetOrientationFromGeometryInContainer(const KyrAutoBaseThreadContext& context, KyrCell* cell,
                                             int value);
  /// The type that the persistent cells of `cell` agree on in their containers, in a new
  /// integer (the caller deletes it); null when they do not agree.
  int* FindExistingPersistentCellsType(KyrCell* cell,
                                       KyrListPtrKyrPersistentCell* candidates) const;

  // Queries.
  void GetAllCells(KyrListPtrKyrPersistentCell& out, int dimension,
                   const KyrCellHashTable* excluded) const;
  void GetAllCellHTab(KyrTFOHashTable<KyrPersistentCell>& out, int dimension) const;
  void GetAllCellHTab(KyrOrxHashTable& out, int dimension) const;
  void GetAllEdges(KyrListPtrKyrPersistentEdge& out) const;
  void GetAllFaces(KyrListPtrKyrPersistentFace& out) const;
  void GetAllVertices(KyrListPtrKyrPersistentVertex& out) const;
  void ComputeIntersectionListWithAllCells(const KyrListPtrKyrPersistentCell& in,
                                           KyrListPtrKyrPersistentCell& out) const;
  bool IsPersistentInside(const KyrPersistentCell* cell) const;
  void GetAllKyrCells(const KyrAutoBaseThreadContext& context, KyrListPtrKyrCell& out,
                      int dimension) const;
  /// A new table of every cell of the body (the caller deletes it); null without body.
  KyrCellHashTable* GetAllCells(const KyrAutoBaseThreadContext& context);
  /// The cached table of every cell of the body, still owned here.
  KyrCellHashTable* ReadOnlyAllCells(const KyrAutoBaseThreadContext& context);
  const KyrCellHashTable* GetAllCells_NoDeleteHashTable(const KyrAutoBaseThreadContext& context) {
    return ReadOnlyAllCells(context);
  }
  void GetExpectedCellsForReporting(const KyrAutoBaseThreadContext& context,
                                    KyrListPtrKyrCell& out);
  const KyrCellHashTable* GetExpectedCellsForReporting_NoDeleteHashTable(
      const KyrAutoBaseThreadContext& context);
  bool IsBorderEdge(const KyrAutoBaseThreadContext& context, KyrEdge* edge);
  bool DoAllKyrFacesHaveAnAttachedPersistentFace(const KyrAutoBaseThreadContext& context) const;
  void GetBnddFaces(const KyrAutoBaseThreadContext& context, KyrEdge* edge, KyrListPtrKyrFace& out);
  void GetBnddFaces(KyrEdge* edge, const KyrAutoBaseThreadContext& context, KyrFaceHashTable& out);
  void GetBnddCells(const KyrAutoBaseThreadContext& context, KyrVertex* vertex,
                    KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& edges, KyrRawCollint& ints);
  void AddCellToFindBoundaries(KyrCell* cell);
  void FindBoundariesToMissingCells(const KyrAutoBaseThreadContext& context);
  /// The queue of cells whose bounded cells are still to compute (tests).
  const KyrListPtrKyrCell& GetCellsToFindBoundaries() const { return cellsToFindBoundaries_; }
  /// The persistent cells having a view here, in order of registration.
  const KyrListPtrKyrPersistentCell& GetPersistentCells() const { return persistentCells_; }

  // Editing (KyrPersistentBody_Edit.cpp).
  KyrBody* CreateExtractBody(const KyrAutoBaseThreadContext& context,
                             KyrListPtrKyrPersistentCell& cells, KyrRawCollint* orientations,
                             bool flag);
  KyrBody* CreateExtractBodyFromShells(const KyrAutoBaseThreadContext& context,
                                       KyrListPtrKyrPersistentShell& shells,
                                       KyrRawCollint& orientations, bool flag);
  KyrPersistentBody* CreatePersistentExtractBody(const KyrAutoBaseThreadContext& context,
                                                 KyrListPtrKyrPersistentCell& cells, bool freeze,
                                                 bool addExpectedCells);
  KyrPersistentBody* CreatePersistentExtractBodyFromCommonDomain(
      const KyrAutoBaseThreadContext& context, KyrListPtrKyrPersistentCell& cells, bool freeze,
      bool addExpectedCells);
  KyrPersistentBody* CreateFatVertexFreeBody(const KyrAutoBaseThreadContext& context,
                                             KyrListPtrKyrPersistentShell& shells, bool freeze);
  KyrPersistentBody* SmartDuplicate(const KyrAutoBaseThreadContext& context,
                                    KyrOrxJournalList* journal, KyrListPtrKyrPersistentCell* cells);
  KyrPersistentBody* Invert(const KyrAutoBaseThreadContext& context, KyrOrxJournalList* journal);
  bool MergeBodyInto(const KyrAutoBaseThreadContext& context, KyrPersistentBody* target,
                     KyrOrxJournalList* journal, KyrListPtrKyrPersistentCell* cells);
  /// A new leaf persistent edge (vertex) whose view here is the cell with orientation 1.
  KyrPersistentEdge* CreateNewPersistentEdge(const KyrAutoBaseThreadContext& context,
                                             KyrEdge* edge);
  KyrPersistentVertex* CreateNewPersistentVertex(const KyrAutoBaseThreadContext& context,
                                                 KyrVertex* vertex);
  /// A new leaf persistent face whose view here is the face with its orientation in its shell
  /// of the body (1 when the shell query fails).
  KyrPersistentFace* CreateNewPersistentFace(const KyrAutoBaseThreadContext& context,
                                             KyrFace* face);
  /// A persistent shell of the body's only shell (`fromBodyShell`) or of all its persistent
  /// faces.
  KyrPersistentShell* CreatePersistentShell(const KyrAutoBaseThreadContext& context,
                                            bool fromBodyShell);
  KyrPersistentShell* CreateSmoothSkin(const KyrAutoBaseThreadContext& context,
                                       KyrPersistentFace* face);
  void CreateSmoothSkins(const KyrAutoBaseThreadContext& context, KyrListPtrKyrPersistentShell& out,
                         KyrListPtrKyrPersistentFace* faces);

  // Population (KyrPersistentBody_Populate.cpp).
  /// Gives persistent cells to the body's faces, edges and vertices (the dimensions asked, in
  /// that order), from the cells its domains own or hold.
  void CreateCellsFromKyrBody(const KyrAutoBaseThreadContext& context, bool faces, bool edges,
                              bool vertices);
  /// Gives persistent cells to the cells owned by the body's domains, with the extremities of
  /// wires and the borders of open shells.
  void CreateDomainDimAndBorderCellsFromBodyDomains(const KyrAutoBaseThreadContext& context);
  void CreateDomainDimAndBorderCellsFromBodyDomainsAndJournal(
      const KyrAutoBaseThreadContext& context, KyrOrxJournalList* journal, KyrTopJournalSpy& spy);
  void CreateCellsListRepresentationFromJournal(const KyrAutoBaseThreadContext& context,
                                                KyrListPtrKyrPersistentCell& cells,
                                                KyrPersistentBody* target,
                                                KyrOrxJournalList* journal, KyrTopJournalSpy& spy,
                                                bool checkInside, const int* type, bool useNumbers,
                                                int copyInputMode);
  void CreateCellsRepresentationFromJournal(const KyrAutoBaseThreadContext& context,
                                            KyrPersistentBody* target, KyrOrxJournalList* journal,
                                            KyrTopJournalSpy& spy, bool checkInside,
                                            bool useNumbers, int copyInputMode);
  void CreateCopyTypeCellsRepresentationFromJournal(const KyrAutoBaseThreadContext& context,
                                                    KyrPersistentBody* target,
                                                    KyrOrxJournalList* journal,
                                                    KyrTopJournalSpy& spy, bool checkInside,
                                                    int type, int copyInputMode);
  void CopyCellsListRepresentation(const KyrAutoBaseThreadContext& context,
                                   KyrListPtrKyrPersistentCell& cells, KyrPersistentBody* target);
  void UpdateViewWithJournal(const KyrAutoBaseThreadContext& context, KyrOrxJournalList* journal,
                             KyrTopJournalSpy& spy);

  KYR_DECLARE_POOL();

 protected:
  /// Only the factory constructs.
  explicit KyrPersistentBody(KyrPersistentCellFactory& factory);
  KyrPersistentBody(const KyrPersistentBody& other);

  /// Sets the body of `context` (one reference taken); `frozen` clear makes the persistent body
  /// modifiable. With `prepareInternalData` the persistent-cell table is sized from the expected
  /// cells, otherwise from `hashSize`.
  virtual void SetKyrBody(const KyrAutoBaseThreadContext& context, KyrBody* body, bool frozen,
                          bool prepareInternalData, int hashSize);
  void NotifyPersistentCellsOrientationAndType(KyrCell* cell,
                                               const KyrAutoBaseThreadContext& context);
  short FindExistingPersistentCellsOrientation(KyrCell* cell,
                                               KyrListPtrKyrPersistentCell* candidates) const;
  bool MergeModifiableInto(const KyrAutoBaseThreadContext& context, KyrPersistentBody* target,
                           KyrOrxJournalList* journal, KyrListPtrKyrPersistentCell& cells);
  KyrPersistentShell* CreatePersistentShellFromKyrShell(const KyrAutoBaseThreadContext& context,
                                                        KyrShell* shell);
  KyrPersistentShell* CreatePersistentShellFromFaces(const KyrAutoBaseThreadContext& context);
  void CreateNDimCellsFromKyrBody(const KyrAutoBaseThreadContext& context, int dimension);
  void CreateNDimCellsFromKyrDomain(const KyrAutoBaseThreadContext& context, int dimension,
                                    KyrDomain* domain, bool useExistingOrientationAndType,
                                    bool flag, const KyrCellHashTable* filter);

 private:
  virtual void Clear();
  void SetModifiable(bool modifiable) { modifiable_ = modifiable ? 1 : 0; }
  void Dispose(bool removeBodiesFromFactory);
  void ComputeExpectedCellsForReporting(const KyrAutoBaseThreadContext& context);
  bool HasRepresentationInTheBodyWithSameType(KyrCell* cell,
                                              const KyrListPtrKyrPersistentCell& candidates) const;
  KyrCellHashTable* ComputeCellForPersistentCellFilterHTable(KyrOrxJournalList* journal);
  /// The domains of dimension 0, then 1, then 2 of `body`, in one list.
  static void GetDomainsOfLowDimensions(KyrBody* body, KyrListPtrKyrDomain& domains);
  /// The border cells of an open shell and the extremities of a wire
  /// (CreateDomainDimAndBorderCellsFromBodyDomains).
  void AddWireExtremities(const KyrAutoBaseThreadContext& context, KyrDomain* wire, int level);
  void AddShellBorders(const KyrAutoBaseThreadContext& context, KyrDomain* shell, int level,
                       bool flag, KyrListPtrKyrPersistentCell& presentEdges);

  KyrListPtrKyrBody bodies_;
  KyrListPtrOf<const KyrAutoBaseThreadContext> threadContexts_;
  unsigned char modifiable_ = 0;
  KyrListPtrKyrPersistentCell persistentCells_;
  KyrTFOHashTable<KyrPersistentCell>* persistentCellsHTab_ = nullptr;
  KyrCellHashTable* expectedCellsForReporting_ = nullptr;
  KyrCellHashTable* borderEdges_ = nullptr;
  KyrCellHashTable* bnddFacesKeys_ = nullptr;
  KyrListPtrOf<KyrListPtrKyrFace> bnddFacesLists_;
  KyrCellHashTable* bnddCellsKeys_ = nullptr;
  KyrListPtrOf<KyrListPtrKyrFace> bnddCellsFaceLists_;
  KyrListPtrOf<KyrListPtrKyrEdge> bnddCellsEdgeLists_;
  KyrListPtrOf<KyrRawCollint> bnddCellsIntLists_;
  KyrListPtrKyrCell cellsToFindBoundaries_;
  KyrCellHashTable* allCells_ = nullptr;
  KyrTFOHashTable<KyrPersistentCell>* userPersistentCells_ = nullptr;
};
