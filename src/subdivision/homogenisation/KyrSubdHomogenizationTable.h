#pragma once

#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdTypes.h"

class KyrCrvParam;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqVertexP;
class KyrSubdBoundingVertex;
class KyrSubdConfusedEdge;
class KyrSubdEdge;
class KyrSubdHomogenizationTable;
class KyrSubdIntersectionVertex;

/// One interval of a homogenisation table: the stretch of the reference edge from `InfLimit` to
/// `SupLimit`, standing for the confused edge `Confusion` that lies there, or a gap between two
/// such zones when `Confusion` is null. Nothing it points to is owned.
///
/// `ToHomogenize` is TRUE for an interval made from a confused edge or by the two-limit
/// constructor, FALSE for the intervals that a table adds itself (gaps, split halves); only the
/// TRUE ones have their limits homogenised with the twin table.
class KyrSubdHomogenizationInterval {
 public:
  /// An interval from `inf` to `sup` without confusion, to be homogenised.
  KyrSubdHomogenizationInterval(KyrSubdIntersectionVertex* inf, KyrSubdIntersectionVertex* sup);
  /// Clears the three links.
  virtual ~KyrSubdHomogenizationInterval();
  KyrSubdHomogenizationInterval(const KyrSubdHomogenizationInterval&) = delete;
  KyrSubdHomogenizationInterval& operator=(const KyrSubdHomogenizationInterval&) = delete;

  /// The interval of `edge` (live): from the limit of its start limit vertex to that of its end
  /// limit vertex, to be homogenised. A null or dead edge, or a missing limit, raises 0x2000d.
  static KyrSubdHomogenizationInterval* CreateForEdge(KyrSubdConfusedEdge* edge);

  /// FALSE when both limits have a report on `edge` that holds a confusion limit in a corner,
  /// TRUE otherwise.
  void UpdateToHomogenize(KyrSubdEdge* edge);
  /// Homogenises the cuttings around each limit (inferior, then superior) between the two
  /// edges and their tables; a limit whose report falls inside a confusion interval raises.
  void HomogenizeCuttings(KyrSubdEdge* edge, KyrSubdEdge* otherEdge,
                          KyrSubdHomogenizationTable* table, KyrSubdHomogenizationTable* otherTable,
                          KyrSubdArrayIntersectionVertexP* vertices);
  /// 0 without confusion; otherwise whether the confusion's model edge belongs to a wire.
  int IsOnWire();
  /// Prints the interval against `edge` (live) and checks that its limits are those of its
  /// confusion (a mismatch is printed and raises 0x2000d).
  void Dump(KyrSubdEdge* edge);

  KyrSubdIntersectionVertex* InfLimit = nullptr;
  KyrSubdIntersectionVertex* SupLimit = nullptr;
  KyrSubdConfusedEdge* Confusion = nullptr;
  KyrSubdBoolean ToHomogenize = KyrSubdBooleanTrue;
};

/// What the selection callback of the session sees while twin cuttings are transferred into a
/// table: the twin cuttings, the end of the pair at hand that the cuttings are selected for, and
/// the cuttings selected for the two ends (`First` for the inferior limit, `Second` for the
/// superior one).
struct KyrSubdTransferContext {
  KyrSubdArrayIntersectionVertexP* TwinCuttings = nullptr;
  KyrSubdIntersectionVertex* End = nullptr;
  KyrSubdArrayIntersectionVertexP First;
  KyrSubdArrayIntersectionVertexP Second;
};

/// The ordered intervals of one edge (the reference edge) that the homogenisation of twin and
/// confused edges works on: each interval runs from one limit vertex to the next, the order is
/// the one of the reference edge in the table's `Direction` (1 along it, -1 against it).
///
/// States: empty; singleton (a single limit met so far, no interval); intervals. A table never
/// holds a Singleton and intervals at once. The table owns its intervals, never their limits or
/// confusions.
///
/// Errors: the engine internal error 0x2000d on null or dead objects and broken invariants;
/// 0x20006 for a limit on a vertex that is no end of the reference edge and for an unexpected
/// container answer. Nothing is rolled back: intervals added before a failure stay.
class KyrSubdHomogenizationTable {
 public:
  /// An empty table on `edge` along its orientation.
  explicit KyrSubdHomogenizationTable(KyrSubdEdge* edge);
  /// An empty table on `edge` in `direction` (1 or -1).
  KyrSubdHomogenizationTable(KyrSubdEdge* edge, int direction);
  /// Deletes every interval (a null slot is passed over).
  virtual ~KyrSubdHomogenizationTable();
  KyrSubdHomogenizationTable(const KyrSubdHomogenizationTable&) = delete;
  KyrSubdHomogenizationTable& operator=(const KyrSubdHomogenizationTable&) = delete;

  /// Inserts `interval` (owned from now on) at its ordered place.
  void Fill(KyrSubdHomogenizationInterval* interval);
  /// Inserts `vertex` as a limit with `mode` 1, probes with -1 (the table ends as it was), any
  /// other mode changes nothing. `found` receives the limit confused with the vertex, `confusion`
  /// the confusion interval it falls in; `status` is TRUE when the vertex cuts the table.
  void InsertLimit(KyrSubdIntersectionVertex* vertex, int mode, KyrSubdIntersectionVertex*& found,
                   KyrSubdHomogenizationInterval*& confusion, KyrSubdBoolean& status);
  /// The insertion of `vertex` lying on `container` at the start (`side` 1) or end (-1) of the
  /// table. 1 when handled, -1 on an orientation error.
  int InsertLimitAtExtremity(int side, KyrSubdIntersectionVertex* vertex,
                             KyrSubdBoundingVertex* container, int mode,
                             KyrSubdIntersectionVertex*& found, KyrSubdBoolean& status);
  /// A new gap interval from `inf` to `sup` at `index`.
  KyrSubdHomogenizationInterval* AddInterval(KyrSubdIntersectionVertex* inf,
                                             KyrSubdIntersectionVertex* sup, int index);
  /// Takes `interval` out and deletes it; a degenerate one gives its vertex back as a limit.
  void RemoveInterval(KyrSubdHomogenizationInterval* interval);
  /// Every limit (or the Singleton) equal to `oldLimit` becomes `newLimit`.
  void ReplaceLimit(KyrSubdIntersectionVertex* oldLimit, KyrSubdIntersectionVertex* newLimit);
  /// Appends the chain of limits to `vertices` (shared limits once) and empties the table.
  void ExtractLimits(KyrSubdArrayIntersectionVertexP* vertices);
  /// TRUE when `vertex` bounds an interval.
  KyrSubdBoolean HasLimit(KyrSubdIntersectionVertex* vertex) const;
  /// The first interval whose inferior (superior) limit is `vertex`, or null.
  KyrSubdHomogenizationInterval* FindIntervalByInf(KyrSubdIntersectionVertex* vertex) const;
  KyrSubdHomogenizationInterval* FindIntervalBySup(KyrSubdIntersectionVertex* vertex) const;
  /// Whether the parameter of `vertex` lies within an interval, bounds included.
  bool IsInside(KyrSubdIntersectionVertex* vertex);
  /// TRUE when the table has neither interval nor Singleton.
  KyrSubdBoolean IsEmpty() const;
  /// TRUE when the intervals cover the reference edge from its start vertex to its end vertex.
  KyrSubdBoolean IsEdgeCovered();
  /// The first interval's inferior limit (side 1) or the last one's superior limit (-1) when it
  /// lies on a vertex, else null.
  KyrSubdIntersectionVertex* GetExtremityLimitOnVertex(int side);
  /// Adds gap intervals between consecutive intervals that do not meet.
  void FillGaps();
  /// Moves the limits beyond `vertex` (lying on a vertex) onto that vertex, walking the
  /// superior limits forwards (`direction` 1) or the inferior ones backwards (-1).
  void MoveLimitsOntoVertex(KyrSubdIntersectionVertex* vertex, int direction);
  /// Each distinct limit drops the duplicated reports of its ring.
  void CleanLimitReports();
  /// Prints the table to the trace output.
  void Dump();
  /// The last pass over the table's intervals: two successive distinct limits of the chain that
  /// stand for one place (the confusion test) become one model vertex, the earlier absorbing
  /// the later. Intervals and limits stay. A dead limit or a limit without model vertex raises
  /// 0x2000d.
  void Homogenize();
  /// The same pass for a projection: limits that stand for one place merge only when their
  /// points also lie within the factory resolution of each other, so that projected points the
  /// confusion tolerance joins stay apart.
  void HomogenizeForProjection();

  /// The intervals that the missing vertex `vertex` (live) falls strictly inside, in table
  /// order, as an array the caller owns; null when it falls inside none. On the way, a limit
  /// that stands for the vertex's place (same model vertex, or the confusion test) shares its
  /// model vertex with it and, with `mode` 1, gives its place in the table to the vertex.
  KyrSubdArrayIntervalP* MatchMissingVertex(KyrSubdIntersectionVertex* vertex, int mode);

  // ---- Wire limits merged as on the shell (KyrSubdHomogenizationTable_WireLimits.cpp)
  /// For a table of a wire's projected edge: removes the duplicate confusions that project one
  /// point of one model vertex, drops confusions that project nothing, and merges the model
  /// vertices of neighbouring limits that lie within the factory's resolution of each other.
  void MergeWireLimits();

  /// Drops from `cuttings` (the cutting vertices of the reference edge) the vertices the table
  /// already accounts for: a vertex that may be missing in a confusion is inserted there and
  /// becomes a limit; a point solution that meets a limit or falls in a confusion interval is
  /// collected (with its partner and the partner's report when those are untracked point
  /// solutions too). A null array does nothing; a dead vertex raises 0x2000d.
  void ProbeCuttings(KyrSubdArrayIntersectionVertexP* cuttings);

  /// Every interval to homogenise (a zone) without a confused edge gets one along the reference
  /// edge, against `partner` when given; the new limits join `vertices`. Intervals that stand
  /// for a confused edge already, and the gaps the table added itself, are left as they are.
  /// A null interval or a dead confusion raises 0x2000d.
  void CreateConfusedEdges(KyrSubdEdge* partner, KyrSubdArrayIntersectionVertexP* vertices);

  // Twin tables (KyrSubdHomogenizationTable_Twin.cpp). This table is T0 of `e0`, `twin` is T1
  // of `e1`; `orientation` is the product of the two edges' orientations against their class.
  /// Each limit of the table (or its Singleton) is homogenised onto `twinEdge` through `twin`;
  /// an interval keeps its mark to homogenise when it has a confusion and a limit changed. TRUE
  /// when such an interval was met.
  KyrSubdBoolean HomogenizeLimitsOnTwin(KyrSubdHomogenizationTable* twin, KyrSubdEdge* twinEdge,
                                        KyrSubdArrayIntersectionVertexP* vertices);
  /// Both tables homogenise their limits onto the other edge, then take the other side's
  /// cuttings (`cuttings0` of `e0`, `cuttings1` of `e1`) when something changed or is left.
  void HomogenizeBothWays(KyrSubdHomogenizationTable* twin, KyrSubdEdge* e0, KyrSubdEdge* e1,
                          int orientation, KyrSubdArrayIntersectionVertexP* cuttings0,
                          KyrSubdArrayIntersectionVertexP* cuttings1,
                          KyrSubdArrayIntersectionVertexP* vertices);
  /// The intervals without confusion, walked along `direction` (1 forwards, -1 backwards,
  /// anything else none), homogenise their limits between `twinEdge` and `ownEdge`.
  void HomogenizeFreeIntervals(KyrSubdEdge* twinEdge, KyrSubdEdge* ownEdge,
                               KyrSubdHomogenizationTable* twin, int direction,
                               KyrSubdArrayIntersectionVertexP* vertices);
  /// The same for the intervals marked to homogenise (each must have a confusion); a Singleton
  /// is homogenised alone.
  void HomogenizeMarkedIntervals(KyrSubdEdge* twinEdge, KyrSubdEdge* ownEdge,
                                 KyrSubdHomogenizationTable* twin, int direction,
                                 KyrSubdArrayIntersectionVertexP* vertices);
  /// Takes the cuttings `twinCuttings` of `twinEdge` into the table's zones; without twin
  /// cuttings only the marked intervals are homogenised. The session's selection callback, when
  /// there is one, chooses the twin cuttings treated at each end of a marked zone; without it
  /// none is chosen, each end is homogenised alone and the twin cuttings that are no point
  /// solution go through the final pass.
  void TransferTwinCuttings(KyrSubdEdge* twinEdge, KyrSubdArrayIntersectionVertexP* twinCuttings,
                            KyrSubdArrayIntersectionVertexP* cuttings, int orientation,
                            KyrSubdHomogenizationTable* twin,
                            KyrSubdArrayIntersectionVertexP* vertices);

  /// Cleans both tables of degenerate intervals, fills their gaps and pairs their intervals one
  /// to one (`orientation` -1 pairs the first with the last): a confusion on one side only is
  /// reported onto the other edge, two gaps paired leave both tables. Unequal interval counts
  /// print a trace and raise 0x2000d; an orientation other than 1 or -1 with intervals to pair
  /// raises 0x20006. TRUE once the tables are paired.
  KyrSubdBoolean HomogenizeWithTwin(KyrSubdHomogenizationTable* twin, KyrSubdEdge* e0,
                                    KyrSubdEdge* e1, int orientation,
                                    KyrSubdArrayOccurenceP* occurrences,
                                    KyrSubdArrayIntersectionVertexP* vertices);
  // Clean-ups of degenerate intervals before the pairing (KyrSubdHomogenizationTable_Twin.cpp).
  /// Under healing: intervals whose two limits are one model vertex are dropped.
  void CleanDegenerateForHealing();
  /// Otherwise: the same intervals are absorbed against `twinEdge`; a lone Singleton at an end
  /// of its edge goes onto the vertex there.
  void AbsorbDegenerateIntervals(KyrSubdEdge* twinEdge, KyrSubdArrayIntersectionVertexP* vertices);
  /// The intersection edges that carry the table's confusions, and their twins, lie on the
  /// boundary: their four side positions become 4; when the twin lies on no face but on its
  /// confused edge, both confusions are marked flattened (flattened state 1, the twin's second
  /// state 0). A null interval or a dead confusion raises the internal error, as does a twin on
  /// its confused edge whose confused edge is missing or dead.
  void SetConfusionEdgesOnBoundary();

  /// Drops the intervals whose confused edge the garbage collector already holds; when any
  /// went, every confused edge among the reference edge's iso-dimension contents that no
  /// interval stands for gets its interval. A table that lost nothing is left as it is. A null
  /// content raises 0x2000d.
  void Rebuild();
  /// Joins the duplicate confusions of one zone (both limits on the same model vertices), the
  /// redundant neighbour limits and the degenerate confusions, with the occurrences collected in
  /// `occurrences` and the vertices in `vertices`.
  void ReduceDuplicateConfusions(KyrSubdArrayOccurenceP* occurrences,
                                 KyrSubdArrayIntersectionVertexP* vertices);
  /// Joins duplicate confusions into one flattened merged curve (the cuttings' homogenisation
  /// of an edge that is not laid down).
  void JoinConfusions();
  /// Joins duplicate confusions that come from projections (the laid-down counterpart): the
  /// later of two duplicates whose confusion projects onto an intersection edge goes, the
  /// earlier taking its place as that edge's projection and its flattened intersection edge.
  /// Projections onto two model edges join only when the confusions are compatible (an
  /// incompatible pair under the lay-down operation raises 0x2000d); the projected edge is made
  /// multi-confused. KyrSubdHomogenizationTable_Orient.cpp.
  void JoinLayDownConfusions();
  /// On a free border: each confusion of the reference edge's class without an orientation
  /// against its class takes the reference edge's in the table's direction (the interval runs
  /// from its inferior limit to its superior one along that direction). Orientations already
  /// set, confusions of another class and a reference edge without orientation are left; a dead
  /// reference edge or confusion raises 0x2000d.
  void OrientIntervals();
  /// Appends to `vertices`, without repetition, the model vertices of both limits of every
  /// interval whose limits have different model vertices. A null array, a dead limit or one
  /// without model vertex raises 0x2000d.
  void CollectLimitVertices(KyrSubdArrayVqVertexP* vertices);

  /// The index of the interval that holds `parameter` among the `count` intervals from `first`
  /// (a gap interval met between two of them is created at its place and `created` set).
  int LocateParameter(int first, int count, double parameter, KyrSubdBoolean& created);
  /// The parameter of `limit` on the reference edge's curve; a limit lying on a vertex takes the
  /// parameter of the end of the reference edge that its vertex stands at. On a reference edge
  /// closed on one vertex, `role` says which end a limit on that vertex stands for: 1 the start
  /// (a lower limit), -1 the end (an upper limit), 0 the end its container vertex gives.
  double ParameterOf(KyrSubdIntersectionVertex* limit, int role = 0);

  KyrSubdArrayIntervalP& GetIntervals() { return Intervals; }
  KyrSubdEdge* GetReferenceEdge() const { return ReferenceEdge; }
  KyrSubdIntersectionVertex* GetSingleton() const { return Singleton; }
  int GetDirection() const { return Direction; }

  /// The test of two limits standing for one place; the vertex's own confusion test until the
  /// tests install another through SetConfusionTest (null puts the vertex's own back).
  using ConfusionTest = KyrSubdBoolean (*)(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*);
  static void SetConfusionTest(ConfusionTest test);
  static KyrSubdBoolean AreConfused(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b);

 private:
  /// The redundant neighbour limits of the intervals absorbed where their vertices allow it;
  /// true when two of them were kept apart on one model vertex.
  bool ReduceRedundantNeighbours();
  // The steps of the transfer of twin cuttings (KyrSubdHomogenizationTable_Twin.cpp).
  void HomogenizeEnd(KyrSubdIntersectionVertex* end, KyrSubdEdge* twinEdge,
                     KyrSubdHomogenizationTable* twin, KyrSubdArrayIntersectionVertexP* vertices,
                     KyrSubdIntersectionVertex*& found);
  void TransferPairs(KyrSubdEdge* twinEdge, KyrSubdArrayIntersectionVertexP* twinCuttings,
                     KyrSubdHomogenizationTable* twin, KyrSubdArrayIntersectionVertexP* vertices,
                     KyrSubdTransferContext& context);
  void TransferRemaining(KyrSubdEdge* twinEdge, KyrSubdArrayIntersectionVertexP* twinCuttings,
                         KyrSubdHomogenizationTable* twin,
                         KyrSubdArrayIntersectionVertexP* vertices,
                         KyrSubdTransferContext& context);
  // The orientation of `vertex` (a bounding vertex of a limit) on the reference edge: its own
  // when it bounds the edge, else its adjacent vertex's when that one does; 2 otherwise.
  int OrientationOnReference(KyrSubdBoundingVertex* vertex) const;
  // The key limit of `interval`: InfLimit along the direction 1, SupLimit against it.
  KyrSubdIntersectionVertex* KeyLimit(const KyrSubdHomogenizationInterval* interval) const;
  KyrSubdIntersectionVertex* EndLimit(const KyrSubdHomogenizationInterval* interval) const;
  // The interval at `index` (a null slot raises).
  KyrSubdHomogenizationInterval* At(int index) const;
  // The pass of Homogenize (`strict` false) and HomogenizeForProjection (true).
  void MergeCoincidentLimits(bool strict);
  // Prints the KO trace for `vertex` and raises `code`.
  [[noreturn]] void InsertLimitKO(KyrSubdIntersectionVertex* vertex, unsigned code);

  KyrSubdArrayIntervalP Intervals;
  KyrSubdEdge* ReferenceEdge = nullptr;
  KyrSubdIntersectionVertex* Singleton = nullptr;
  int Direction = 1;
};
