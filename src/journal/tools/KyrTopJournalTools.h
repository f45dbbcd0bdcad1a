#pragma once

#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"
#include "KyrPGMTopJournalTools.h"

class CellHashTableAssocList;
class KyrAdaptiveHashTable;
class KyrBody;
class KyrCloneManager;
class KyrCell;
class KyrCellHashTable;
class KyrIOrxObject;
class KyrOrxHashTable;
class KyrOrxJournalItem;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;
class KyrRawCollPV;
class KyrRawCollint;
class KyrSoftwareConfiguration;

/// The journal tools of this library: the object through which an operator post-processes the
/// journal of cells it filled, on its output body, its input bodies and its software
/// configuration.
///
/// What the tools hold: the input bodies with their kinds (0 without kind, 40 copied, 41 not
/// copied), the output body, the journal (not owned), and caches they own: the upward links of
/// every body (entry 1 the output body, entry 1 + i input body i; each a CellHashTableAssocList
/// mapping a cell to the cells of the next kept dimension it bounds), the tables of cells of the
/// bodies, the inside cells of the input bodies and the internal cells of the output.
///
/// Rules of every tool: an item of the caller's journal is dropped by making it inactive; items
/// are re-reported with a copy of the original item's information, never the same object; new
/// items are written into a new journal (made on the configuration, on the first item) that is
/// inserted into the tools' journal at the end.
///
/// Errors: impossible states (upward-link counts that do not match the input bodies, a missing
/// table, an input body without kind where kinds are needed, a non-cell where a cell is
/// required, a missing configuration) raise the engine internal error 0x2000d
/// (KyrSubdBlockThrowInternalError). Unexpected nulls are reported to the null report
/// (KyrOrxnull) and the work goes on.
///
/// Level thresholds of the settings "JournalTools_FixKeepItems", "JournalTools_NoInsideCells" and
/// "JournalTools_CellsToFollow_FixForFullJournal" are read once per process: the forced level
/// (Get_BOO_Versionning_OrxLevel) when there is one, else the exported constant of that name, else,
/// when no constant has that name, kKyrOrxCurrentVersionLevel (the newest behaviour for the
/// default configuration; a configuration at an older level runs the older one).
///
/// The tools own their tables: they cannot be copied.
class KyrTopJournalTools : public KyrPGMTopJournalTools {
 public:
  // KyrTopJournalTools.cpp
  /// Tools on `journal` (not owned), `outputBody` and `configuration` (may be null: the
  /// journal's configuration is then used). No cache yet, flags 0, treat-items-with-info unknown.
  KyrTopJournalTools(KyrOrxJournalList* journal, KyrBody* outputBody,
                     KyrSoftwareConfiguration* configuration);
  /// Tools with no journal and no output body on `configuration` (may be null).
  explicit KyrTopJournalTools(KyrSoftwareConfiguration* configuration = nullptr);
  /// Deletes every table the tools own; neither the journal, nor the bodies, nor the replacement
  /// journal.
  ~KyrTopJournalTools() override;

  /// SetOutputBody (`body`), then the journal (not owned; may be null).
  void SetOutputBodyAndJournal(KyrBody* body, KyrOrxJournalList* journal) override;
  /// Each non-null body of `bodies` without kind (0); every upward-link table is destroyed.
  void AddInputBodies(const KyrListPtrKyrBody& bodies) override;
  /// Each non-null body of `copied` with kind 40, then of `notCopied` with kind 41; every
  /// upward-link table is destroyed.
  void AddInputBodies(const KyrListPtrKyrBody& copied, const KyrListPtrKyrBody& notCopied) override;
  /// Stores the output body; a body other than the current one first deletes the output body's
  /// upward-link table (the input bodies' tables stay).
  void SetOutputBody(KyrBody* body) override;
  /// `body` without kind (0); every upward-link table is destroyed. A null body is ignored.
  void AddInputBody(KyrBody* body) override;
  /// `body` as copied (40); every upward-link table is destroyed.
  void AddInputCopyBody(KyrBody* body) override;
  /// `body` as not copied (41); every upward-link table is destroyed.
  void AddInputNoCopyBody(KyrBody* body) override;
  /// Stores the only-followed-dimensions flag read by CreateUpwardLinksForOneBody.
  void SetCreateUpwardLinksOnlyForFollowedDimensions(unsigned char flag) override;
  /// 0 when `object` is not a cell; otherwise whether the cell lies in `body`. A null `object`
  /// is reported to the null report and gives 0.
  int IsInBody(KyrIOrxObject* object, KyrBody* body) override;
  /// Does nothing.
  void KeepOrphan() override;
  /// Sets the old-journal flag read by ReplaceOperandes.
  void ActivateOldJournal() override;

  /// The journal worked on (null when none).
  KyrOrxJournalList* GetJournal() const { return journal_; }
  /// The output body (null when none).
  KyrBody* GetOutputBody() const { return outputBody_; }
  /// The input bodies, in declaration order.
  const KyrListPtrKyrBody& GetInputBodies() const { return inputBodies_; }
  /// The kind of input body `index` (1..number of input bodies): 0, 40 or 41. Raises the engine
  /// internal error out of range.
  int GetInputBodyKind(int index) const;
  /// Whether the old-journal flag is set.
  bool IsOldJournalActivated() const { return oldJournal_ != 0; }

  /// Makes the tools treat items that carry an information (`flag` non-zero) or leave them.
  void SetTreatItemsWithInfo(unsigned char flag);
  /// Whether items carrying an information are treated: the value set, else (computed once and
  /// kept) 1 when the general level of the configuration reaches
  /// KyrOrxVersionLevel_JournalTools_CorrectOutputs_ConsiderInfo, else 0.
  int GetTreatItemsWithInfo();
  /// The stored configuration, else the journal's (a null journal is reported and gives null).
  KyrSoftwareConfiguration* RetrieveConfiguration() const;

  // KyrTopJournalTools_UpwardLinks.cpp
  /// Makes the list of upward links when missing (one null entry per input body plus one), checks
  /// its count, and creates each missing input-body table (not full).
  void InitUpwardLinksForInputBodies();
  /// InitUpwardLinksForInputBodies, then the output body's table when missing, with `full`.
  void Init_UpwardLinksForAllBodies(unsigned char full);
  /// A new table of the upward links of `body` (the caller owns it). Duplicates are allowed from
  /// KyrOrxVersionLevel_JournalTools_DuplicataAutorized; the dimensions followed are all four
  /// unless the only-followed-dimensions flag is set without `full` (then the lowest dimension of
  /// the body's domains decides: 3 faces and volumes, 2 edges too, 0 or 1 all four).
  CellHashTableAssocList* CreateUpwardLinksForOneBody(KyrBody* body, unsigned char full);
  /// Deletes the table at entry `index` of the upward links (1 output, 1 + i input body i) and
  /// sets it to null; nothing when the index is outside the list.
  void DeleteUpwardLinksForOneBody(int index);
  /// Deletes every upward-link table and the list.
  void DestroyUpwardLinksForAllBodies();
  /// The upward links of input body `index` (1..number of input bodies), and its kind into
  /// `kind`. Raises the engine internal error when the list is missing, the index is out of range
  /// or the list's count is not the number of input bodies plus one.
  CellHashTableAssocList* GetTableForInputBody(int index, int& kind) const;
  /// The upward links of the output body (may be null). Raises the engine internal error when
  /// the list is missing.
  CellHashTableAssocList* GetTableForOutputBody() const;
  /// The number of input-body entries of the upward links (the count minus one). Raises the
  /// engine internal error when the list is missing.
  int GetNbInputBodiesInHashTable() const;
  /// Whether the list of upward links exists.
  bool HasUpwardLinks() const { return upwardLinks_ != nullptr; }

  // KyrTopJournalTools_Cells.cpp
  /// Fills the missing tables of all cells of each input body.
  void Init_TabOfHashTabOfCellsOfInputBodies();
  /// Fills the table of all cells of the output body when missing.
  void Init_HashTabOfCellsOfOutputBody();
  /// The table of all cells of input body `index` (1-based), null before
  /// Init_TabOfHashTabOfCellsOfInputBodies or out of range.
  KyrCellHashTable* GetCellsOfInputBody(int index) const;
  /// The table of all cells of the output body, null before Init_HashTabOfCellsOfOutputBody.
  KyrCellHashTable* GetCellsOfOutputBody() const { return cellsOfOutputBody_; }

  // KyrTopJournalTools_CellsToFollow.cpp
  /// The cells to follow: the upward links are built, then `output` (when not null) receives a
  /// new table of the output body's cells to follow, `copied` and `notCopied` (when not null) new
  /// tables of those of the input bodies of kind 40 and 41 (CellHashTableAssocList::
  /// RetrieveCellsToFollow with `full`, `imprintOnly`, `withVolumes`). The caller deletes the
  /// tables. An input body of kind 0 raises the engine internal error.
  void RetrieveCellsToFollow(unsigned char full, KyrCellHashTable** copied,
                             KyrCellHashTable** notCopied, KyrCellHashTable** output,
                             unsigned char imprintOnly, unsigned char withVolumes);
  /// The same into three references that must be null on entry (engine internal error
  /// otherwise); every table is made.
  void RetrieveCellsToFollow(unsigned char full, KyrCellHashTable*& copied,
                             KyrCellHashTable*& notCopied, KyrCellHashTable*& output,
                             unsigned char imprintOnly, unsigned char withVolumes);

  // KyrTopJournalTools_Validity.cpp
  /// Appends to `valid` the parents that are followed cells of the input bodies (in `copied` or
  /// `notCopied`); a parent that is not (or is no cell) makes the answer false and, with
  /// `retrieve`, is replaced by the nearest followed cells above it (RetrieveValidCells). With
  /// `minimal`, a kept parent that lies above another kept one is dropped (answer false).
  /// `output` and `last` are not used. Answers whether every non-null parent was valid.
  bool GetValidInputCells(const KyrListPtrKyrIOrxObject& parents, KyrCellHashTable* copied,
                          KyrCellHashTable* notCopied, KyrCellHashTable* output,
                          KyrListPtrKyrIOrxObject& valid, unsigned char retrieve,
                          unsigned char minimal, unsigned char last);
  /// Appends to `valid` (once each) the nearest cells of `copied` or `notCopied` above `cell` in
  /// the upward links of each input body. Null arguments raise the engine internal error.
  void RetrieveValidCells(KyrCellHashTable* copied, KyrCellHashTable* notCopied, KyrCell* cell,
                          KyrListPtrKyrIOrxObject& valid);
  /// Inserts into `upward` every cell above `cell` (transitively) in the upward links of every
  /// input body. A null cell raises the engine internal error.
  void GetUpwardCellsInAllInputBodies(KyrCell* cell, KyrCellHashTable& upward);
  /// Appends to `valid` each non-null child that is a cell of `output`. Answers false when some
  /// non-null child was not kept. `copied` and `notCopied` are not used.
  bool GetValidResultCells(const KyrListPtrKyrIOrxObject& children, KyrCellHashTable* copied,
                           KyrCellHashTable* notCopied, KyrCellHashTable* output,
                           KyrListPtrKyrIOrxObject& valid);

  // KyrTopJournalTools_Inside.cpp
  /// Whether `cell` is an inside cell of `body`: it lies in the body and bounds two or more cells
  /// there. Then the cells it bounds are appended to `outerCells` (a face as it is, a cell that
  /// itself bounds two or more cells through its own bounded cells, any other cell as it is) and
  /// the answer is 1; otherwise 0 (a null cell is reported to the null report).
  int IsInsideCell(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& outerCells);
  /// Removes from `cells` every vertex or edge that bounds two or more cells of the output body;
  /// the first call builds that cache from the vertices and edges of `table`.
  void SortBorderCells(KyrListPtrKyrIOrxObject& cells, KyrCellHashTable& table);
  /// Removes from `cells` each vertex or edge that lies in `body` and bounds two or more cells
  /// there.
  void SortBorderCellsEx(KyrListPtrKyrIOrxObject& cells, KyrBody* body);
  /// Builds, once, one table per input body of the vertices and edges that lie in it and bound
  /// two or more of its cells, examined among the cells of `table` (or the body's own cells when
  /// fewer and the levels allow).
  void CellFromJournalInBodies(KyrCellHashTable& table);
  /// The inside cells of input body `index` (1-based), null before CellFromJournalInBodies.
  KyrCellHashTable* GetInsideCellsOfInputBody(int index) const;

  // KyrTopJournalTools_Tests.cpp
  /// Whether all non-null elements are cells of one dimension (true with no cell). A non-cell
  /// raises the engine internal error. `other` is not read.
  static bool AllCellsHaveSameDimension(const KyrListPtrKyrIOrxObject& objects,
                                        const KyrListPtrKyrIOrxObject& other);
  /// Whether the faces `parents` became faces of a solid: every non-null parent and child is a
  /// face, every child has an upper cell in the output body's upward links, and some parent has
  /// none in every input body's.
  bool IsIncreasingDimension(const KyrListPtrKyrIOrxObject& parents,
                             const KyrListPtrKyrIOrxObject& children);
  /// Whether `cell` has an upper cell in the upward links of some input body.
  bool HasUpperCellInAnInput(KyrCell* cell) const;
  /// Whether one body's highest cell dimension is 1 and another's is 2.
  static bool IsInputBodiesWireAndShell(const KyrListPtrKyrBody& bodies);
  /// Whether `cell` lies in every body of `bodies` (true for an empty list).
  bool IsCellSharedByBothBodies(KyrCell* cell, const KyrListPtrKyrBody& bodies);
  /// The item type for a report from `parents` to `children`: 0 without children; Creation
  /// without parents, when `sameDimension` is clear, for parents of mixed dimensions, or with
  /// `increasing` when IsIncreasingDimension holds; else Modification (one parent, one child),
  /// Subdivision (one parent, several children) or Absorption (several parents).
  int GetGoodTypeForReport(const KyrListPtrKyrIOrxObject& parents,
                           const KyrListPtrKyrIOrxObject& children, unsigned char sameDimension,
                           unsigned char increasing);

  // KyrTopJournalTools_CorrectOutputs.cpp
  /// Corrects the journal in place: items whose parents are not followed cells of the input
  /// bodies or whose children are not followed cells of the output are made inactive and, when
  /// something valid remains, reported again (with copies of their information) into a new
  /// journal inserted into the tools' journal.
  /// Options in order: full journal, complete creations, minimal parents, creation when the
  /// dimension increases, retype creations, complete deletions, complete keeps, imprint cells
  /// only, volumes. Nothing without journal; the engine internal error for imprint cells only
  /// without full journal, a missing configuration or an input body without kind. The new journal
  /// holds, in order: the replacements of the creations, of the other changes, of the deletions
  /// and of the keeps, then the completed keeps, the completed creations and one completed
  /// deletion.
  void CorrectOutputs(unsigned char fullJournal, unsigned char completeCreations,
                      unsigned char minimalParents, unsigned char creationIfIncreasing,
                      unsigned char retypeCreations, unsigned char completeDeletions,
                      unsigned char completeKeeps, unsigned char imprintOnly,
                      unsigned char withVolumes) override;
  /// For each position i: SetOutputBodyAndJournal (bodies i, journals i as a journal list), then
  /// CorrectOutputs (fullJournal, completeCreations, 0, 0, 0, 1, 1, 0, 0). Lists of different
  /// counts are reported to the null report and the body count is used (missing journals count
  /// as null).
  void CorrectMultiOutputs(const KyrListPtrKyrBody& bodies, const KyrListPtrKyrOrxJournal& journals,
                           unsigned char fullJournal, unsigned char completeCreations) override;

  // KyrTopJournalTools_Conversions.cpp
  /// Flattens the journal and replaces what cannot be followed: an item (other than a creation
  /// or a deletion) some of whose children are vertices or edges inside the output is made
  /// inactive and, when children remain, reported again with them only; then each parent that
  /// is a vertex or an edge inside an input body (as the inside cells of that body say) is
  /// reported created from the cells it bounds there and deleted, except an edge shared by a
  /// wire body and a shell body at the newer lay-down level unless the old-journal flag is set.
  /// The replacements go into the replacement journal, inserted into the tools' journal.
  /// Nothing without journal.
  void ReplaceOperandes() override;
  /// Rewrites each active creation, modification, subdivision or absorption that brings into the
  /// output a vertex or an edge bounding two or more of its cells: such a child is replaced by
  /// the cells it bounds there when each of them bounds fewer than two (one creation of each for
  /// a creation, one modification into all of them otherwise); when one does not, or a parent
  /// is of a higher dimension, the item is dropped. The replacements whose parents include no
  /// cell on the border of an input body are left out. Nothing without journal or output body.
  void ConvertOutput() override;
  /// Rewrites each active creation child by child: the parents of a higher dimension create the
  /// child, the parents only modified in their input body (bounding nothing there, or one cell
  /// with the child's dimension) are reported modified into it, the others are dropped; the
  /// creation is made inactive. Every active deletion is made inactive and, from the level
  /// KyrOrxVersionLevel_Compatible_UnFollowedEdge of "Orx_Versionning_Projection_AllDistances",
  /// what it deleted that is no converted parent and bounds fewer than two cells of an input
  /// body (or is a face) is deleted again in one item. The new items go into one new journal
  /// inserted into the tools' journal. Nothing without journal or output body.
  void ConvertCreationToModify() override;
  /// Flattens the journal, reports deleted (in a new journal) the children of active items that
  /// are no cells of the output, then marks as imprints the edges created inside the output
  /// (active creations of one edge that is no cell to follow) whose two faces there are one
  /// face, or come from faces of one input body, or whose parents hold a face above a parent
  /// edge in an input body: each gets the imprint attribute and its creation is reported in the
  /// imprint journal. `table` is not used. Nothing without journal or output body; a null report
  /// without input body.
  void ImprintNewInternalEdges(KyrAdaptiveHashTable* table) override;
  /// Turns the modifications, subdivisions and absorptions of faces into faces that have an
  /// upper cell in the output body, when some old face has none in every input body, into one
  /// creation of each new face from all the old faces, and one deletion of the old faces that
  /// have one; the item is made inactive. The journal is flattened, before and after. An item
  /// without old or new objects raises the engine internal error. Nothing without journal.
  void ConvertModifyToCreateForIncreasingDimension();

  // KyrTopJournalTools_Subdivisions.cpp
  /// Replaces the modifications, subdivisions and absorptions whose first parent is an edge
  /// (`dimension` 1) or a face (2): for each parent, its pieces of that dimension that touch
  /// another piece are each reported modified from it with an information numbered 1, 2, ...
  /// in the order met (each piece, then its neighbours not met yet), or numbered by the piece's
  /// persistent tag with `flag` from the level KyrOrxVersionLevel_MultiTrim_Journal_UseSmarterInfo;
  /// the isolated pieces are reported together without information. The replaced items are made
  /// inactive; the new journal, when it holds items, is inserted and the journal flattened.
  /// Nothing without journal or for another dimension.
  void ReplaceSubdivideByModifyPlusInfo(int dimension, unsigned char flag) override;
  /// Replaces each active subdivision of a face by modifications numbered 1 or 2 by the side of
  /// the third face along which its pieces were split: an edge of the output shared by exactly
  /// two pieces and one other face g whose origin o (the single parent of its creation or the
  /// old face of its modification) is known gives side 2 when o is used with orientation -1 by
  /// its shell, else 1 (swapped when o and g lie on one surface with opposite orientations); a
  /// piece in g's +1 shell takes that side, a piece in g's -1 shell the other. A subdivision
  /// whose pieces do not all get exactly one side stays. Nothing without journal; a modification
  /// without exactly one old and one new object, a subdivision without one old and two new ones
  /// or a shell use that is neither +1 nor -1 raises the engine internal error.
  void SplitSubdivideInModifyPlusInfo();
  /// Replaces each active subdivision of a cell to follow of a copied input by one creation per
  /// piece, from the cell and the followed cells of the journal's created edges along the piece
  /// (around its end vertices for an edge, along its loops for a face) that share no shell with
  /// the cell. Children outside the output are first reported deleted. The creations of one
  /// cell with the same parents are numbered 1, 2, ...: edge pieces along the subdivided edge's
  /// curve (against it when the edge runs against its use in its wire), face pieces by their
  /// sorted vertices, then their boxes (differences from the factory's resolution). `cuttings`
  /// (may be null or empty) maps face pieces to their KyrTopJournalToolsCuttingInfo: when it is
  /// not empty, face pieces are first ordered by the sides, flags and numbers it gives for their
  /// cutting parents (rank by rank; a larger sum first), the geometry deciding only the ties.
  /// Nothing without journal; a subdivision with fewer than two pieces raises the engine
  /// internal error; unexpected nulls and ties are null reports.
  void ReplaceSubdivideByCreateWithCuttings(KyrOrxHashTableWithAssoc* cuttings);

  // KyrTopJournalTools_CleanUps.cpp
  /// Flattens the journal (always) and looks at the vertices and edges that the creations,
  /// modifications, subdivisions and absorptions bring: with `deactivate`, an item is made
  /// inactive when one of them bounds two or more cells of the output (or, with `freeCells` too,
  /// none); without it, those bounding two or more are reported in one deletion. At or above the
  /// completion-journal level of the configuration's "Orx_Versionning_Projection_AllDistances",
  /// one that bounds nothing and lies outside the output is reported deleted as well. Nothing
  /// without journal or output body.
  void TrimJournal(unsigned char deactivate, unsigned char freeCells) override;
  /// Makes inactive each deletion of a vertex or an edge that lies in no input body, or that
  /// bounds two or more cells of the first input body holding it; deletions of faces and volumes
  /// stay. The journal is flattened first unless `noTass`. Nothing without journal or output
  /// body; the engine internal error without configuration.
  void NetJournal(unsigned char noTass) override;
  /// Whether `cell` is a first object of a top-level creation, modification, subdivision or
  /// absorption of the journal (not flattened); 0 without journal, output body or cell.
  unsigned char IsCellModification(KyrCell* cell) override;
  /// Removes from the journal and its nested journals every item with a first object that is no
  /// cell or is missing from the cells of any input body; without input body, every item with a
  /// first object. Items without first object stay. Nothing without journal.
  void ForgetOrdersWithCellsNotInInputBodies() override;
  /// Makes inactive each active deletion (nested journals included) that names cells the output
  /// still holds (its faces, and its vertices and edges bounding fewer than two of its cells),
  /// and reports the rest of what it deleted in one new journal inserted into the tools'
  /// journal. A missing journal or output body is reported to the null report.
  void CellsInSeveralBodiesComputation() override;

  // KyrTopJournalTools_MoveItemJournal.cpp
  /// Moves every child of `source` to the end of `target`, in order: items keep their identity
  /// (and their information), nested journals are remade in the target with their items moved
  /// the same way; the internal journal of `source`, when there is one, becomes the target's.
  /// `source` is left empty. A null argument, or a target inside the source, is reported to the
  /// null report and nothing moves.
  static void MoveItemJournal(KyrOrxJournalList* source, KyrOrxJournalList* target);

  // KyrTopJournalTools_Scans.cpp
  /// Sorts the faces, edges and vertices (as `faces`, `edges`, `vertices` ask) that the items of
  /// `journal` name into `tables` (creation, modification, subdivision, absorption, deletion,
  /// keep; each may be null): the children for `mode` 0, the parents for 1, both for any other
  /// mode; with `numbers`, each child cell of an item with an information is associated with the
  /// number plus one. Objects that left their factory are skipped. With `copyUntassed`, an
  /// unflattened journal is walked through a flattened copy. See KyrTopJournalScanner.
  static void GetAllGeometries(KyrOrxJournalList* journal, int mode, KyrOrxHashTable* tables[6],
                               KyrOrxHashTableWithAssoc* numbers, unsigned char faces,
                               unsigned char edges, unsigned char vertices,
                               unsigned char copyUntassed);
  /// Reports into `journal` the item from `inputs` to `outputs` (either may be null, counting as
  /// empty): nothing when both are empty; a deletion of the inputs without outputs; a keep when
  /// one input is the one output; else a creation without input or for cells of mixed
  /// dimensions, a modification (one to one), a subdivision (one to several) or an absorption
  /// (several inputs). No information. A null cell, or a null journal with cells to report,
  /// raises the engine internal error.
  static void CreateCellJournalOrder(KyrOrxJournalList* journal, const KyrListPtrKyrCell* inputs,
                                     const KyrListPtrKyrCell* outputs);

  // KyrTopJournalTools_StaticTools.cpp
  /// The element `index` (1-based) of `journals` as a journal list; null for a null element.
  static KyrOrxJournalList* GetJournalList(const KyrListPtrKyrOrxJournal& journals, int index);
  /// Flattens `journal` (may be null) and makes every deletion item inactive.
  static void DeactivateDeletionItems_Tass(KyrOrxJournalList* journal);
  /// Makes inactive every item whose first last object is no face (nested journals too); items
  /// without last objects stay.
  static void DeactivateNonFaceOrders(KyrOrxJournalList* journal);
  /// Reports into `journal` an item of `item`'s type from `firsts` to `lasts` with a copy of its
  /// information (none when it has none).
  static void ReportSameTypeSameInfo(KyrOrxJournalList* journal,
                                     const KyrListPtrKyrIOrxObject& firsts,
                                     const KyrListPtrKyrIOrxObject& lasts,
                                     const KyrOrxJournalItem& item);
  /// Below dimension 3, reports into `journal` a modification of each cell to follow of `table`
  /// (of `lowestDimension` or more) into its known image in `cloneManager`, when that image is
  /// another cell.
  static void FillJournalForCloneManager(KyrOrxJournalList* journal, int lowestDimension,
                                         const CellHashTableAssocList& table, unsigned char full,
                                         KyrCloneManager* cloneManager);
  /// Merges a conversion journal `conversion` (input cells to converted cells) and the journal
  /// `operation` of an operation on the converted bodies into one new journal from the input
  /// cells to the result cells (the caller owns it); null when a journal is missing or not
  /// flattened, when the lists are empty or of different sizes, or on an ambiguous trace. The
  /// first objects of a conversion creation whose kind is 33 are reported deleted.
  static KyrOrxJournalList* BuildJournalFromPolyConversionAndPolyOperJournal(
      const KyrListPtrKyrBody& bodies, const KyrRawCollint& kinds, KyrOrxJournalList* operation,
      KyrOrxJournalList* conversion);

  // KyrTopJournalTools_DomainJournal.cpp
  /// Computes the journal of domains of an operation into `domains` (which must be null on
  /// entry; the caller owns the result) with the domain journal operator, on the factory of
  /// `output`. 0 on success, 0x80004005 on failure: a null output body or journal of cells, a
  /// journal without configuration, a failed or thrown run (errors of the platform's hierarchy
  /// are cleared; others propagate). With "KyrTopComputeDomainJournal_CheckValidityBodies",
  /// bodies that left their factory make it fail, or, with
  /// "KyrTopComputeDomainJournal_FilterInvalidBodies" too, removed input bodies are taken out of
  /// `inputs`.
  static int ComputeJournalOfDomains(KyrListPtrKyrBody& inputs, KyrBody* output,
                                     KyrOrxJournalList* cells, KyrOrxJournalList*& domains);

  // KyrTopJournalTools_GetAllItems.cpp
  /// Appends to `items` every item of `journal` and of its nested journals, breadth first (the
  /// journal's own items in order, then those of each nested journal in the order met), active
  /// and inactive alike; `items` is not emptied and the journal is neither flattened nor changed.
  /// A node that is neither an item nor a journal list raises the engine internal error.
  static void GetAllItemsWithoutTass(KyrOrxJournalList& journal, KyrListPtrKyrOrxJournal& items);

 private:
  // KyrTopJournalTools.cpp
  /// Declares `body` with `kind` (the upward links are destroyed first). A null body is ignored.
  void AddInputBody(KyrBody* body, int kind);
  /// The upward-link table at entry `index` (1-based), null when absent.
  CellHashTableAssocList* UpwardTable(int index) const;
  // KyrTopJournalTools_Conversions.cpp
  /// The imprint test and marking of ImprintNewInternalEdges on the creations `candidates`, with
  /// the output body's upward links, the journal's backward associations (may be null) and the
  /// input bodies (indices) holding each edge and face of the inputs.
  void ImprintNewInternalEdges_Kernel(
      const std::vector<KyrOrxJournalItem*>& candidates, const CellHashTableAssocList& output,
      const CellHashTableAssocList* backward,
      const std::unordered_map<KyrCell*, std::vector<int>>& holders);
  /// CellFromJournalInBodies, looking at the body's own cells instead of `table` when
  /// `ownCellsAllowed` and the body has fewer cells with upward links than `table` holds.
  void CellFromJournalInBodies(KyrCellHashTable& table, bool ownCellsAllowed);
  /// The replacement journal, made on the configuration when missing.
  KyrOrxJournalList& ReplacementJournal();
  /// Replaces each of `parents` that is in `inside` and is an inside cell of `body`.
  void ReplaceOperandes(const KyrListPtrKyrIOrxObject& parents, KyrBody* body,
                        const KyrCellHashTable& inside);
  /// Replaces `parents` against every input body, first building the inside cells of the input
  /// bodies from `parentCells` when they are missing. A null list, tools without journal or a
  /// null input body are reported to the null report.
  void ReplaceOperandes(const KyrListPtrKyrIOrxObject* parents, KyrCellHashTable& parentCells);
  /// Reports deleted, in a journal made on `configuration` and inserted into the tools' journal,
  /// the last objects of its active items that are cells outside `output` (each once), then
  /// sorts the journal again. Nothing when every such cell is inside.
  void ReportLastCellsOutside(const CellHashTableAssocList& output,
                              KyrSoftwareConfiguration* configuration);
  // KyrTopJournalTools_CleanUps.cpp
  /// ForgetOrdersWithCellsNotInInputBodies on one level of `journal`, with the cell tables of
  /// the input bodies (a null table holds no cell).
  void ForgetOrdersWithCellsNotInInputBodies(KyrOrxJournalList* journal,
                                             const std::vector<KyrCellHashTable*>& tables);

  KyrListPtrKyrBody inputBodies_;
  KyrRawCollint* copyKinds_ = nullptr;
  KyrBody* outputBody_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrOrxJournalList* replacementJournal_ = nullptr;
  KyrCellHashTable* outputInternalCells_ = nullptr;
  KyrRawCollPV* insideCells_ = nullptr;
  unsigned char oldJournal_ = 0;
  std::vector<KyrCellHashTable*> cellsOfInputBodies_;
  KyrCellHashTable* cellsOfOutputBody_ = nullptr;
  KyrRawCollPV* upwardLinks_ = nullptr;
  unsigned char onlyFollowedDimensions_ = 0;
  short treatItemsWithInfo_ = -1;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
