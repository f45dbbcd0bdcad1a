#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOwnedByPersistentCellFactory.h"
#include "KyrTFOHashTable.h"

class KyrAutoBaseThreadContext;
class KyrCell;
class KyrCellHashTable;
class KyrEdge;
class KyrFace;
class KyrFaceHashTable;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrPersistentBody;
class KyrPersistentCellFactory;
class KyrPersistentCellsJournalItem;
class KyrPersistentEdge;
class KyrPersistentFace;
class KyrPersistentImplCell;
class KyrPersistentVertex;
class KyrRawCollint;
class KyrSerialMerger;
class KyrTopJournalSpy;
class KyrVertex;
struct KyrAutoBaseColor;

/// The lasting identity of one face, edge or vertex across a chain of topological operators.
/// In each persistent body it is represented by a set of modeler cells, its view there (held by
/// its implementation). The handle owns its implementation: a leaf, which owns the views, or a
/// union standing for several member persistent cells. Made and owned only by the
/// persistent-cell factory.
///
/// Impossible states raise the invalid-internal-data error (KyrtfoCreateInvalidInternalDataError)
/// where stated; other impossible nulls are null reports with a neutral answer.
class KyrPersistentCell : public KyrOwnedByPersistentCellFactory {
 public:
  /// A handle in `factory` on `implementation` (owned); calls the face-editing creation hook.
  KyrPersistentCell(KyrPersistentCellFactory& factory, KyrPersistentImplCell* implementation);
  KyrPersistentCell(const KyrPersistentCell&) = delete;
  KyrPersistentCell& operator=(const KyrPersistentCell&) = delete;
  /// Deletes the colour and the implementation, then calls the destruction hook.
  ~KyrPersistentCell() override;

  /// "KyrPersistentCell"; each subclass answers its own name.
  const char* GetClassNameW() const override;
  virtual KyrPersistentFace* GetAsPersistentFace() { return nullptr; }
  virtual KyrPersistentEdge* GetAsPersistentEdge() { return nullptr; }
  virtual KyrPersistentVertex* GetAsPersistentVertex() { return nullptr; }
  /// 2 for a face, 1 for an edge, 0 for a vertex.
  virtual int GetDimension() const = 0;

  KyrPersistentImplCell* GetImplCell() const { return impl_; }
  /// The colour kept, null until SetColor.
  KyrAutoBaseColor* GetColor() const { return color_; }
  /// Keeps a copy of `color` when there is none; otherwise replaces the kept colour only when
  /// `color` has a strictly greater priority.
  void SetColor(const KyrAutoBaseColor& color);
  /// Paints the cells of every view with the kept colour (nothing without colour).
  void Highlight();
  /// Writes "PF", "PE", "PV" or "PC", "#", the tag, " : " and the implementation's dump on the
  /// trace output.
  void Dump();

  bool IsAUnionPersistentCell() const;
  bool IsEmpty() const;
  bool HasChildren() const;
  bool IsContaining(const KyrListPtrKyrPersistentCell& cells) const;
  /// Appends the members of a union, recursively, each once (a leaf adds nothing).
  void GetAllChildren(KyrListPtrKyrPersistentCell& children) const;
  /// Appends every ancestor once, depth first.
  void GetAllParents(KyrListPtrKyrPersistentCell& parents) const;

  // Journal items that start and end at this persistent cell (not owned).
  void AppendStartingItem(KyrPersistentCellsJournalItem* item);
  void RemoveStartingItem(KyrPersistentCellsJournalItem* item);
  void AppendEndingItem(KyrPersistentCellsJournalItem* item);
  void RemoveEndingItem(KyrPersistentCellsJournalItem* item);
  KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalStartingItems() const;
  KyrListPtrKyrPersistentCellsJournalItem GetPersistentJournalEndingItems() const;

  /// Before merging bodies A and B: proposes the pair of cells of an edge or vertex with one
  /// cell in each body to `merger`.
  unsigned char PrepareMerge(const KyrAutoBaseThreadContext& context, KyrPersistentBody* bodyA,
                             KyrPersistentBody* bodyB, KyrSerialMerger& merger);

  // Representations (views).
  /// `cells` receives the cells of the view of (body, context) (emptied first), `orientations`
  /// and `types` (when given and known) theirs; destroyed cells are dropped unless
  /// `keepDestroyed`.
  void GetRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                    const KyrPersistentBody* body, KyrListPtrKyrCell& cells,
                                    KyrRawCollint* orientations = nullptr,
                                    unsigned char keepDestroyed = 0,
                                    KyrRawCollint* types = nullptr) const;
  /// The cell of the live representation when it has exactly one, else null (a null body is a
  /// null report).
  KyrCell* GetCellRepresentation(const KyrAutoBaseThreadContext& context,
                                 const KyrPersistentBody* body) const;
  /// The same; `cells` receives the whole live representation.
  KyrCell* GetCellRepresentation(const KyrAutoBaseThreadContext& context,
                                 const KyrPersistentBody* body, KyrListPtrKyrCell& cells) const;
  /// The view's only-cell field (null for a list-form view or without view).
  KyrCell* GetOnlyRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                            const KyrPersistentBody* body) const;
  /// SetRepresentationInContainerFromList with one cell.
  void SetRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                    KyrPersistentBody* body, KyrCell* cell, int orientation,
                                    const int* type, unsigned char noCheck);
  /// Adds `cells` to the view of (body, context), making it when needed, and attaches this
  /// persistent cell to them.
  void SetRepresentationInContainerFromList(const KyrAutoBaseThreadContext& context,
                                            KyrPersistentBody* body, const KyrListPtrKyrCell& cells,
                                            const KyrRawCollint& orientations,
                                            const KyrRawCollint* types, unsigned char noCheck);
  /// Sets the view in `target` from the view in `source` through an operator's journal.
  unsigned char SetRepresentationInContainerFromContainerAndJournal(
      const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrPersistentBody* source,
      KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char checkInside, const int* type,
      unsigned char useNumbers, int copyInputMode, const KyrListPtrKyrCell* expected,
      const unsigned char* sameDomains, unsigned char setBounding);
  void SetOrientationFromGeometryInContainer(KyrPersistentBody* body,
                                             const KyrAutoBaseThreadContext& context, KyrCell* cell,
                                             int value);
  void InvertRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                       KyrPersistentBody* body);
  void RemoveRepresentation(KyrPersistentBody* body);
  void RemoveRepInCellAttributeInContainer(KyrCell* cell, KyrPersistentBody* body);
  void CopyRepresentation(const KyrAutoBaseThreadContext& context, KyrPersistentBody* bodyA,
                          KyrPersistentBody* bodyB);
  void CloneView(KyrPersistentBody& from, KyrPersistentBody& to,
                 const KyrAutoBaseThreadContext& context);
  void UpdateViewWithNoMerge(const KyrAutoBaseThreadContext& context, KyrPersistentBody* bodyA,
                             KyrPersistentBody* bodyB);
  KyrPersistentBody* FindContainer(const KyrCell* cell,
                                   const KyrAutoBaseThreadContext*& context) const;
  KyrPersistentBody* GetDefaultContainer() const;
  unsigned char HasOnlyRepresentationInTheBody(const KyrPersistentBody* body) const;
  unsigned char HasRepresentationInTheBody(const KyrPersistentBody* body, const KyrCell* cell,
                                           int*& type) const;
  int GetCommonType(const KyrCell* cell) const;

  // Representations of several persistent cells.
  static void GetListPOfPersistentCellsRepresentation(
      const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentCell& persistentCells,
      const KyrPersistentBody* body, KyrListPtrKyrCell& cells,
      KyrRawCollint* orientations = nullptr, KyrRawCollint* types = nullptr);
  static void GetListPOfPersistentCellsRepresentationWithDuplicates(
      const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentCell& persistentCells,
      const KyrPersistentBody* body, KyrListPtrKyrCell& cells,
      KyrRawCollint* orientations = nullptr, KyrRawCollint* types = nullptr);
  /// The live cells of every persistent cell of `persistentCells`, in its order (`cells`
  /// emptied first).
  static void GetHashTableOfPersistentCellsRepresentation(const KyrAutoBaseThreadContext& context,
                                                          const KyrOrxHashTable& persistentCells,
                                                          const KyrPersistentBody* body,
                                                          KyrOrxHashTable& cells);
  static void GetHashTableOfPersistentCellsRepresentation(
      const KyrAutoBaseThreadContext& context,
      const KyrTFOHashTable<KyrPersistentCell>& persistentCells, const KyrPersistentBody* body,
      KyrCellHashTable& cells);

  // Persistent cells of modeler cells (KyrPersistentCell_Lookups.cpp).
  /// Appends all persistent cells of `cell` in `factory`: its direct ones, their ancestors and
  /// descendants, of the cell's dimension; `commonType` (when given) receives their combined
  /// common type for the cell (-2 when none).
  static void GetPersistentCellListFromKyrCell(KyrPersistentCellFactory* factory,
                                               const KyrCell* cell,
                                               KyrListPtrKyrPersistentCell& persistentCells,
                                               int* commonType = nullptr);
  /// Whether `cell` has a persistent cell in `factory` (a null cell is a null report).
  static unsigned char HasAPersistentCell(KyrPersistentCellFactory* factory, const KyrCell* cell);
  /// One persistent cell for `cell`: its only one; with several, a union containing the others
  /// or a new union when `allowUnion`, else null after a null report.
  static KyrPersistentCell* GetUniquePersistentCellFromKyrCell(KyrPersistentCellFactory* factory,
                                                               const KyrCell* cell,
                                                               unsigned char allowUnion);
  static KyrPersistentCell* GetPersistentCellFromKyrCell(KyrPersistentCellFactory* factory,
                                                         const KyrCell* cell);
  /// The persistent cells of `cells` (emptied first): the unique one of each cell (unions
  /// allowed), or all of them when `unique` is not set and the face-editing option "avoid union
  /// persistent cell" is on.
  static void GetPersistentCells(KyrPersistentCellFactory* factory, const KyrListPtrKyrCell& cells,
                                 KyrListPtrKyrPersistentCell& persistentCells,
                                 unsigned char unique);
  /// GetPersistentCellListFromKyrCell into a set (emptied first).
  static void GetPersistentCellHashTableFromKyrCell(KyrPersistentCellFactory* factory,
                                                    const KyrCell* cell,
                                                    KyrTFOHashTable<KyrPersistentCell>& out,
                                                    int* commonType = nullptr);
  /// The hash-table form of GetPersistentCells (the project option is not consulted): with
  /// `unique` the unique persistent cell of each cell, else all of them.
  static void GetPersistentCells(KyrPersistentCellFactory* factory, const KyrListPtrKyrCell& cells,
                                 KyrOrxHashTable& persistentCells, unsigned char unique);
  /// Appends the persistent cells of `cell` that `body` holds and whose live representation
  /// there holds the cell.
  static void GetAllPersistentCellsFromKyrCellInPersistentBody(
      const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
      const KyrCell* cell, const KyrPersistentBody* body, KyrListPtrKyrPersistentCell& out);
  /// The only such persistent cell, null when none; several write "*** PCell Error : Several
  /// represantation of cell in a PersitentBody ***" and raise the invalid-internal-data error.
  static KyrPersistentCell* GetPersistentCellFromKyrCellsInPersistentBody(
      const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
      const KyrCell* cell, const KyrPersistentBody* body);
  /// The persistent cells whose live representation in `body` holds one of `cells` (emptied
  /// first).
  static void GetPersistentCellListFromKyrCellsInPersistentBody(
      const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
      const KyrListPtrKyrCell& cells, const KyrPersistentBody* body,
      KyrListPtrKyrPersistentCell& out);
  static void GetPersistentCellListFromKyrCellsInPersistentBody(
      const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory* factory,
      const KyrCellHashTable& cells, const KyrPersistentBody* body,
      KyrListPtrKyrPersistentCell& out);
  /// The persistent cells of `cells` that are among the persistent cells of `body` (emptied
  /// first); the object itself is not used.
  void GetPersistentCellHashTableFromKyrCellsInPersistentBody(KyrPersistentCellFactory* factory,
                                                              const KyrListPtrKyrCell& cells,
                                                              const KyrPersistentBody* body,
                                                              KyrOrxHashTable& out) const;
  /// The persistent cells of the cells of `cells` that `body` holds (emptied first).
  static void GetPersistentCellHashTableFromKyrCellsInPersistentBody(
      KyrPersistentCellFactory* factory, const KyrCellHashTable& cells,
      const KyrPersistentBody* body, KyrTFOHashTable<KyrPersistentCell>& persistentCells);

  KYR_DECLARE_POOL();

 protected:
  void SetRepresentationOfBoundingCells(const KyrAutoBaseThreadContext& context,
                                        KyrPersistentBody* source, KyrPersistentBody* target);

 private:
  // KyrPersistentCell_Journal.cpp: the newer way of
  // SetRepresentationInContainerFromContainerAndJournal.
  unsigned char SetRepresentationInContainerFromContainerAndJournal2(
      const KyrAutoBaseThreadContext& context, KyrPersistentBody* target, KyrPersistentBody* source,
      KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char checkInside, const int* type,
      unsigned char useNumbers, int copyInputMode, const KyrListPtrKyrCell* expected,
      const unsigned char* sameDomains, unsigned char setBounding);

  KyrPersistentImplCell* impl_;
  KyrAutoBaseColor* color_ = nullptr;
};

/// A persistent face (dimension 2).
class KyrPersistentFace : public KyrPersistentCell {
 public:
  using KyrPersistentCell::KyrPersistentCell;
  const char* GetClassNameW() const override;
  KyrPersistentFace* GetAsPersistentFace() override { return this; }
  int GetDimension() const override { return 2; }

  /// The single live cell as a face, null otherwise (a null body is a null report).
  KyrFace* GetFaceRepresentation(const KyrAutoBaseThreadContext& context,
                                 const KyrPersistentBody* body) const;
  /// All cells, destroyed ones included, as faces; `types` receives the view's types.
  void GetFaceRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                        const KyrPersistentBody* body, KyrListPtrKyrFace& faces,
                                        KyrRawCollint* types = nullptr) const;
  /// The faces of the representations of `persistentFaces` (emptied first), destroyed ones
  /// included, each once.
  static void GetListPOfPersistentFacesRepresentation(
      const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentFace& persistentFaces,
      const KyrPersistentBody* body, KyrListPtrKyrFace& faces);
  /// The same faces in a face table (emptied first).
  static void GetListPOfPersistentFacesRepresentation(
      const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentFace& persistentFaces,
      const KyrPersistentBody* body, KyrFaceHashTable& faces);
  /// One new face list (owned by the caller) per input list, built as above; a null input list
  /// gives a null entry (`faces` emptied first).
  static void GetListPOfListPOfPersistentFacesRepresentation(
      const KyrAutoBaseThreadContext& context,
      const KyrListPtrOf<KyrListPtrKyrPersistentFace>& persistentFaces,
      const KyrPersistentBody* body, KyrListPtrOf<KyrListPtrKyrFace>& faces);
  static KyrPersistentFace* GetPersistentFaceFromKyrFace(KyrPersistentCellFactory* factory,
                                                         const KyrFace* face);
  static KyrPersistentFace* GetUniquePersistentFaceFromKyrFace(KyrPersistentCellFactory* factory,
                                                               const KyrCell* cell,
                                                               unsigned char allowUnion);
  /// All persistent cells of `face` as persistent faces (emptied first).
  static void GetPersistentFaceListFromKyrFace(KyrPersistentCellFactory* factory,
                                               const KyrFace* face,
                                               KyrListPtrKyrPersistentFace& out);
  /// The persistent cells of `faces` (as GetPersistentCells without asking for unique cells),
  /// each as a persistent face (null entries stay).
  static void GetPersistentFaces(KyrPersistentCellFactory* factory, const KyrListPtrKyrFace& faces,
                                 KyrListPtrKyrPersistentFace& persistentFaces);

  KYR_DECLARE_POOL();
};

/// A persistent edge (dimension 1).
class KyrPersistentEdge : public KyrPersistentCell {
 public:
  using KyrPersistentCell::KyrPersistentCell;
  const char* GetClassNameW() const override;
  KyrPersistentEdge* GetAsPersistentEdge() override { return this; }
  int GetDimension() const override { return 1; }

  /// The single live cell as an edge with its orientation, null otherwise.
  KyrEdge* GetEdgeRepresentation(const KyrAutoBaseThreadContext& context,
                                 const KyrPersistentBody* body, int* orientation = nullptr) const;
  /// The live cells that are edges; `orientations` those of the live cells.
  void GetEdgeRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                        const KyrPersistentBody* body, KyrListPtrKyrEdge& edges,
                                        KyrRawCollint* orientations = nullptr) const;
  static KyrPersistentEdge* GetPersistentEdgeFromKyrEdge(KyrPersistentCellFactory* factory,
                                                         const KyrEdge* edge);
  static KyrPersistentEdge* GetUniquePersistentEdgeFromKyrEdge(KyrPersistentCellFactory* factory,
                                                               const KyrCell* cell,
                                                               unsigned char allowUnion);
  static void GetPersistentEdgeListFromKyrEdge(KyrPersistentCellFactory* factory,
                                               const KyrEdge* edge,
                                               KyrListPtrKyrPersistentEdge& out);
  /// Each live edge of the representations once (emptied first), with the orientation it has
  /// in the first persistent edge that gave it.
  static void GetListPOfPersistentEdgesRepresentation(
      const KyrAutoBaseThreadContext& context, const KyrListPtrKyrPersistentEdge& persistentEdges,
      const KyrPersistentBody* body, KyrListPtrKyrEdge& edges,
      KyrRawCollint* orientations = nullptr);

  KYR_DECLARE_POOL();
};

/// A persistent vertex (dimension 0).
class KyrPersistentVertex : public KyrPersistentCell {
 public:
  using KyrPersistentCell::KyrPersistentCell;
  const char* GetClassNameW() const override;
  KyrPersistentVertex* GetAsPersistentVertex() override { return this; }
  int GetDimension() const override { return 0; }

  /// Writes "KyrPersistentVertex (Tag=", the tag, "), coords = (x, y, z)" and a line end on
  /// `out` for the vertex representing it in its default container.
  virtual void Dump(KyrOrxOutput& out, const KyrAutoBaseThreadContext& context);
  using KyrPersistentCell::Dump;

  KyrVertex* GetVertexRepresentation(const KyrAutoBaseThreadContext& context,
                                     const KyrPersistentBody* body) const;
  void GetVertexRepresentationInContainer(const KyrAutoBaseThreadContext& context,
                                          const KyrPersistentBody* body,
                                          KyrListPtrKyrVertex& vertices) const;
  static KyrPersistentVertex* GetPersistentVertexFromKyrVertex(KyrPersistentCellFactory* factory,
                                                               const KyrVertex* vertex);
  static KyrPersistentVertex* GetUniquePersistentVertexFromKyrVertex(
      KyrPersistentCellFactory* factory, const KyrCell* cell, unsigned char allowUnion);
  /// With `body`, the persistent cells of `vertex` in it; without, all of them; each as a
  /// persistent vertex (emptied first).
  static void GetPersistentVertexListFromKyrVertex(const KyrAutoBaseThreadContext& context,
                                                   KyrPersistentCellFactory* factory,
                                                   const KyrVertex* vertex,
                                                   KyrListPtrKyrPersistentVertex& out,
                                                   const KyrPersistentBody* body);
  /// The live vertices of the representations (emptied first), without repeats.
  static void GetListPOfPersistentVerticesRepresentation(
      const KyrAutoBaseThreadContext& context,
      const KyrListPtrKyrPersistentVertex& persistentVertices, const KyrPersistentBody* body,
      KyrListPtrKyrVertex& vertices);

  KYR_DECLARE_POOL();
};
