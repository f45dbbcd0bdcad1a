#pragma once

#include "KyrConnectedCellsIterator.h"
#include "KyrListTypes.h"
#include "KyrRawCollKyrLONG32.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrRawCollint;
class KyrVqBody;
class KyrVqCell;
class KyrVqDomain;
class KyrVqShell;
class KyrSoftwareConfiguration;
class KyrVertex;
class KyrVertexIterator;

/// An ordered set of connected cells of one dimension of one body, each with an orientation
/// (+1, -1, or 2 when not known), with the domain holding every cell when one is known and, for
/// edges, whether the orientations chain every edge. Sets are made empty by Create, defined once,
/// then read; the caller that receives a set owns it and deletes it. The cells are the public
/// interfaces that the library's implementations present; cells, domains and body are not owned.
///
/// The static GroupCells splits a cell list into such sets, by breadth-first propagation over
/// the cells' own neighbour queries. The body's neighbour query also uses the boundaries of a
/// set and the two neighbour walkers below.
class KyrVqConnectedCells : public KyrConnectedCellsIterator {
 public:
  /// A new empty set (dimension -1), owned by the caller.
  static KyrVqConnectedCells* Create();
  /// The debug setting "KyrVq_BREP": 1 when its debug integer is not 0, else 0. Read once, and
  /// only when the test-output mode is on (KyrOrxIsUnderNox::GetOutput) and debugging is
  /// available; 0 otherwise.
  static int IsDebugOn();
  ~KyrVqConnectedCells() override;

  /// The number of cells.
  int Size() const override;
  /// The cell at `index` (from 1); out of range throws the model internal error 0x20010.
  KyrCell* operator[](int index) const override;
  /// The orientation at `index`; out of range throws 0x20010.
  int Orientation(int index) const override;
  /// Puts the iteration before the first cell.
  void BeginningCell() override;
  /// The next cell (null past the end), with its orientation into `orientation` when given.
  KyrCell* Next(int* orientation = nullptr) override;
  /// Position (from 1) of the first occurrence of `cell`, 0 when absent; its orientation into
  /// `orientation` when found and given.
  int Locate(const KyrCell* cell, int* orientation = nullptr) const override;
  /// Appends the cells in set order to `cells`.
  void AppendIntoList(KyrListPtrKyrCell& cells) const override;
  /// The dimension of the cells, -1 before definition.
  short GetDimension() const override { return dimension_; }
  /// The body of the set.
  KyrBody* GetBody() const override { return body_; }
  /// Same dimension, same size and every cell of `other` in this set (order and orientations
  /// not compared); false for a null `other`.
  bool IsSimilarTo(KyrConnectedCellsIterator* other) override;
  /// Same dimension and size, and `other` is a rotation of this cyclic sequence.
  bool HasTheSameOrder(KyrConnectedCellsIterator* other) override;
  /// The manifold flag (set for a chain of edges that takes every edge). Throws 0x20010 on a
  /// set not defined.
  bool IsManifold() const override;
  /// Negates every known orientation and, for edges, reverses the sequence; toggles the
  /// inverted flag. Nothing for vertices. Throws 0x20010 on a set not defined.
  void InvertGlobalOrientation_1Manifold() override;
  /// The public interface of the reference domain, null when none.
  KyrDomain* GetReferenceDomain() const override;
  /// Releases the two auxiliary iterators the set owns (none until one is given to it).
  void ClearIterators();
  /// Whether InvertGlobalOrientation_1Manifold was called an odd number of times.
  bool IsInverted() const { return inverted_ != 0; }
  /// The cell at `index` (from 1) and its orientation; out of range the internal error 0x20010.
  void GetCell(int index, KyrCell*& cell, int& orientation) const;
  /// 1 when `index` is within 1..Size() and there are as many orientations as cells, else 0.
  int CheckRank(int index) const;
  /// The boundaries of the set (ConnectedBoundaries with this set as reference and flag 1),
  /// handed to the debug hook DebugSelectBoundary when it is watching.
  void SelectBoundaryOfCells(KyrListPtrKyrConnectedCellsIterator& sets);

  /// Splits `cells` of `body` into connected sets appended to `groups` (owned by the caller), in
  /// the order of their first cell in the input, each in breadth-first order from that cell.
  /// `reference` and `flag` orient the cells of each set (see DefineConnectedCells);
  /// `orientations`, when given, has one entry per cell (else 0x20010) and goes with the cells.
  /// A list holding a cell twice is grouped with the multiplicity of its cells (see
  /// GroupManyCellsWithMultiplicity); the "GroupCells_UseClusterizer" switch groups by a
  /// clusterizer of neighbour couples, with the same sets; `nonManifold` joins two cells through
  /// a shared boundary cell only when that cell connects them for the grouping of `cells`
  /// (`imprint`: an imprinted boundary cell never does). A neighbour relation that is not
  /// symmetric throws 0x20010. Under the dump switch "GroupCellsBefore", the cells of a grouping
  /// of several cells are saved to a model dump first (KyrVq_NOrx).
  static void GroupCells(const KyrListPtrKyrCell& cells, KyrBody* body,
                         KyrListPtrKyrConnectedCellsIterator& groups,
                         KyrVqConnectedCells* reference, int flag,
                         const KyrRawCollKyrLONG32* orientations, int suppressReport = 0,
                         int nonManifold = 0, int imprint = 0);
  /// The edges that bound exactly one of `cells` (a seam of a face does not count as a border
  /// of that face), in the order first met walking each cell's edges from the last; with
  /// `others`, only those that are also free boundary edges of `others`. Appended to `result`.
  static void GiveFreeBoundaryCells(const KyrListPtrKyrCell& cells, const KyrListPtrKyrCell* others,
                                    KyrListPtrKyrCell& result);
  /// Appends to `edges` the cells one dimension below the cells of `first` that also bound a
  /// cell of `second`, each once, in the order of `first` and of each cell's boundary. A cell of
  /// either list that is not in `body` goes through ActivateAndTestOwnership (which throws). When
  /// the lists share cells, the edges that are free boundary edges of both the shared cells of
  /// `first` and of `second` are taken out. `version` and `option` do not change the result.
  static void CommonEdges_Select(KyrVqBody* body, const KyrListPtrKyrCell& first,
                                 const KyrListPtrKyrCell& second, int version, unsigned char option,
                                 KyrListPtrKyrCell& edges);
  /// Orients and orders the chains `chains` of common edges into `edges`, `orientations`,
  /// `domains` and `sizes` (all appended to): each edge is oriented from its matter side on the
  /// first cell of `first` it borders and that cell's orientation in its upper domain (appended
  /// to `domains`), turned over when `option` is not 1; a chain with a turned edge runs
  /// backwards; a closed chain of faces' edges starts at the edge whose cell comes first in
  /// `first`, then in `second`. On an error the chains are deleted, `chains` emptied, and the
  /// error thrown again. With "KyrTopGN_CommonEdges_OldVersion" (the oldest variant) the first
  /// edge of a chain decides for the whole chain and no domain is output; with
  /// "KyrTopGN_CommonEdges_OldVersion2" (the intermediate one) every edge is oriented on its own
  /// as by default; the switches are read once per process.
  static void CommonEdges_Stabilize(KyrVqBody* body, KyrListPtrKyrConnectedCellsIterator& chains,
                                    const KyrListPtrKyrCell& first, const KyrListPtrKyrCell& second,
                                    KyrListPtrKyrCell& edges, KyrRawCollKyrLONG32& orientations,
                                    KyrListPtrKyrDomain& domains, KyrRawCollKyrLONG32& sizes,
                                    int version, unsigned char option);

  // KyrVqConnectedCells_SelectEdges.cpp
  /// Fills `edges` (emptied first) with the edges bordering `faces` of `body`: all the edges of
  /// a single face; for several faces, the faces are grouped (GroupCells without report, with
  /// `nonManifold` and `imprint` as its options) and the connected boundaries of each group are
  /// appended, chain after chain. With either option set the duplicates are then removed. The
  /// select-edges-from-faces hook of the topology debug object is told the faces and the edges.
  /// Errors of the grouping pass on, the groups made being deleted.
  static void SelectEdgesFromFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                   KyrListPtrKyrCell& edges, unsigned char nonManifold,
                                   unsigned char imprint);

  // KyrVqConnectedCells_FilterByBorder.cpp
  /// The edges of this set's faces that also bound a face of one of the sets of faces `sets`,
  /// each once, grouped into connected sets appended to `common` (emptied first, members not
  /// deleted; owned by the caller). Nothing is done unless this set and every given set hold
  /// faces. Cells without model implementation are null reports and skipped.
  void CommonCells(KyrListPtrKyrConnectedCellsIterator& sets,
                   KyrListPtrKyrConnectedCellsIterator& common);
  /// Keeps, of each set of edges of `sets`, the edges that lie inside one of this set's faces,
  /// into new sets appended to `filtered` (emptied first, members not deleted; owned by the
  /// caller): a set kept whole becomes one set with its orientations, a set kept in part is
  /// regrouped into connected sets, a set kept in nothing adds nothing. Nothing is done unless
  /// this set holds faces; the walk stops at the first given set that does not hold edges (the
  /// sets made before it stay). Null entries of `sets` are null reports and skipped.
  void FilterByBorder(KyrListPtrKyrConnectedCellsIterator& sets,
                      KyrListPtrKyrConnectedCellsIterator& filtered);

  // KyrVqConnectedCells_OrientablePartition.cpp
  /// Splits `cells` of `body` into the maximal connected groups whose orientations agree, one
  /// new set per group appended to `groups` (owned by the caller). `orientations` gives a
  /// wanted orientation per cell (1 or -1 is kept, any other value or a missing entry leaves
  /// the cell free). Volumes, then faces, then edges are grouped across the lower cells they
  /// share (a lower cell used more than twice is not crossed); cells with a wanted orientation
  /// start the groups, and a free cell that starts one takes 1. Each set holds its cells in the
  /// order of propagation with their orientations (edges in chain order). Each vertex makes a
  /// set of its own, orientation 1, appended last. Each disagreement met adds one to
  /// `conflicts` (twice for one pair of cells, once from each side); `conflicts` is not reset.
  /// A cell without model implementation is a null report and left out. Errors of the
  /// propagation pass on, the sets made so far staying in `groups`; an allocation failure
  /// throws the platform's out-of-memory error.
  static void MinimalPartitionForOrientableSolutions(const KyrListPtrKyrCell& cells,
                                                     const KyrRawCollint& orientations,
                                                     KyrBody* body,
                                                     KyrListPtrKyrConnectedCellsIterator& groups,
                                                     int& conflicts);

 private:
  friend class KyrVqBody;
  KyrVqConnectedCells() = default;

  static void InternalError();
  /// Saves the cells of `cells`, each once, with `body` as context into the model dump of the
  /// switch "GroupCellsBefore" (family "VqMODEL") when that switch is on.
  static void DumpCellsBeforeGrouping(const KyrListPtrKyrCell& cells, KyrBody* body);

  // KyrVqConnectedCells_Grouping.cpp
  /// Whether the "GroupCells_UseClusterizer" switch is on (read once per process).
  static bool UseClusterizer();
  /// The neighbours of `cell` in `body` that GroupCells follows, into `neighbours` (emptied
  /// first): the cell's own neighbour query; with `nonManifold` on a body of this library, the
  /// cells met through the private neighbour query that share no boundary cell with `cell` or
  /// share one that connects them for the grouping of `cells` (with the `imprint` option).
  static void GroupingNeighbours(KyrVqCell* cell, KyrBody* body, const KyrListPtrKyrCell& cells,
                                 int nonManifold, int imprint, KyrListPtrKyrCell& neighbours);
  /// GroupCells by a clusterizer of neighbour couples; a cell listed twice hands the job to
  /// GroupManyCellsWithMultiplicity. Sets come in the order of their first cell in `cells`.
  static void GroupCellsWithClusterizer(const KyrListPtrKyrCell& cells, KyrBody* body,
                                        KyrListPtrKyrConnectedCellsIterator& groups,
                                        KyrVqConnectedCells* reference, int flag,
                                        const KyrRawCollKyrLONG32* orientations, int suppressReport,
                                        int nonManifold, int imprint);
  /// Hands `cells` and the sets of `groups` from position `from` on to the topology debug
  /// object's group-cells hook (`many`: its hook of groupings with multiplicity), when there is
  /// one, its hooks are not temporarily inactivated, and neither `suppressReport`, `reference`
  /// nor `orientations` was given.
  static void ReportGrouping(const KyrListPtrKyrCell& cells, KyrBody* body,
                             const KyrListPtrKyrConnectedCellsIterator& groups, int from, bool many,
                             int suppressReport, const KyrVqConnectedCells* reference,
                             const KyrRawCollKyrLONG32* orientations);
  /// GroupCells for a list that holds some cells several times: every group holds each of its
  /// cells as many times as the input does (with the orientation of each occurrence when
  /// `orientations` is given), groups in the order of their first cell in the input, cells in
  /// depth-first order of propagation. A cell reached from two groups throws 0x20009.
  static void GroupManyCellsWithMultiplicity(const KyrListPtrKyrCell& cells, KyrBody* body,
                                             KyrListPtrKyrConnectedCellsIterator& groups,
                                             KyrVqConnectedCells* reference, int flag,
                                             const KyrRawCollKyrLONG32* orientations,
                                             int suppressReport);
  /// Stores the normalised cells with orientation 2, then orients them (BuildOrientations).
  /// Throws 0x20010 when already defined or for mixed dimensions, and "TopObInEmptyObject" for
  /// a null body or no cell.
  void DefineConnectedCells(const KyrListPtrKyrCell& cells, KyrBody* body,
                            KyrVqConnectedCells* reference, int flag,
                            const KyrRawCollKyrLONG32* orientations);
  /// The same checks, with the orientations copied from `orientations` (one per cell).
  void QuickDefineConnectedCells(const KyrListPtrKyrCell& cells, KyrBody* body,
                                 const KyrRawCollKyrLONG32& orientations);
  void StoreCells(const KyrListPtrKyrCell& cells, KyrBody* body);
  void BuildOrientations(KyrVqConnectedCells* reference, int flag,
                         const KyrRawCollKyrLONG32* orientations);
  void ChainEdges(bool reversed);
  bool ReversedOnShell(const KyrVqConnectedCells& reference, KyrVqShell* shell, int flag);
  void SearchReferenceDomain();
  /// The boundaries of the set: for edges, one set per free end vertex (none for a closed
  /// chain); for faces, the groups of their free boundary edges. `sets` is emptied first
  /// (members not deleted). Other dimensions throw "TopObInInvalidDimension".
  void ConnectedBoundaries(KyrListPtrKyrConnectedCellsIterator& sets,
                           KyrVqConnectedCells* reference, int flag);
  /// For a set of edges, the cells around its first end (into `before`) and around its last end
  /// (into `after`): the other edges that the end vertex bounds in the body.
  void NeighboursOfEdges(KyrListPtrKyrCell& before, KyrListPtrKyrCell& after, short mode);
  /// For a set of faces and `edges`, an oriented chain of their boundary: the faces outside the
  /// set around each edge, in chain order, each once (orientation 2), into `cells`; an edge
  /// around which no such face lies comes itself with its orientation in the chain. A face met
  /// again further along (not around the previous edge, nor, at the last edge, around the first)
  /// goes into `repeated`.
  void NewNeighboursForFaces(KyrVqConnectedCells& edges, KyrRawCollKyrLONG32& orientations,
                             KyrListPtrKyrCell& cells, KyrListPtrKyrCell& repeated);

  KyrBody* body_ = nullptr;
  KyrListPtrKyrCell cells_;
  KyrRawCollKyrLONG32 orientations_;
  short dimension_ = -1;
  KyrVqDomain* referenceDomain_ = nullptr;
  unsigned char manifold_ = 0;
  short defined_ = 0;
  unsigned char inverted_ = 0;
  // The two auxiliary iterators, owned: released by ClearIterators and by the destructor.
  KyrConnectedCellsIterator* auxiliary_[2] = {nullptr, nullptr};
  int position_ = -1;
};

// KyrVqConnectedCells_Exported.cpp
/// The one connected set of `cells` of `body` (with `orientations`, one per cell, when given):
/// answers 0 and hands the set to `group` (owned by the caller) when the cells form exactly one
/// set; otherwise deletes the sets made, sets `group` to null and answers 0x80004005. The set is
/// grouped as KyrVqConnectedCells::GroupCells does with no reference and flag 1; its errors pass.
long GroupCells(KyrBody* body, const KyrListPtrKyrCell& cells,
                const KyrRawCollKyrLONG32* orientations, KyrConnectedCellsIterator*& group);
/// A radial iterator of `vertex` in `body` (owned by the caller) on topological data made from
/// `configuration`, that sorts the uses of the vertex geometrically, using the orientation in the
/// top domain first when `useDomainOrientation` is non-zero; started on the vertex. A null body,
/// vertex or configuration is a null report and answers null.
KyrVertexIterator* CreateStabilizedVertexIterator(KyrBody* body, KyrVertex* vertex,
                                                  KyrSoftwareConfiguration* configuration,
                                                  int useDomainOrientation);
