#pragma once

#include <cstdint>

#include "KyrCellTagHashTable.h"
#include "KyrListTypes.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrBoundedCellsIterator;
class KyrCell;
class KyrCellHashTable;
class KyrDomain;
class KyrEdge;
class KyrFace;
class KyrGeometry;
class KyrRawCollint;
class KyrGeoFactory;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrPCurve;
class KyrSimplifyEquivalenceClasses;
class KyrSurface;
class KyrTopData;

/// The domain simplifier: one elementary step of the simplification. In one domain of a body
/// (a lump, a shell, a wire or a loop) and at one merge dimension k (`cellDimension`), it removes
/// candidate cells of dimension k - 1 and merges the two k-dimensional cells that each removed
/// cell separates, in two passes (the second reconsiders the cells set aside on closed supports
/// in the first). Built, configured, run once and deleted by the simplification driver; it is a
/// KyrTopOperator only for its factory, topological data and journal.
///
/// Errors: the engine internal error 0x20006 when a face group on a closed surface must set faces
/// aside and none is proposed, or an edge group on a closed curve gives no edge to set aside.
class KyrSimplifyDomainOperator : public KyrTopOperator {
 public:
  // The step and its grouping services (KyrSimplifyDomainOperator.cpp) and the merge conditions
  // of a boundary cell (KyrSimplifyMergeConditions.cpp).
  /// A step on `factory` with `data` (freeze mode 1, no extension), for `body` and `domain`
  /// (required), removing the cells of `cellsToRemove` (dimension `cellDimension` - 1: 1, 2 or
  /// 3) while the supports of `referenceCells` stay. `resolution` is the address of the
  /// factory's resolution; `level` the simplification's general level. An edge step sets
  /// `localMode` to 1 from Simplify_Edges_LocalMode.
  KyrSimplifyDomainOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                            KyrDomain* domain, KyrCellHashTable* cellsToRemove,
                            KyrCellHashTable* referenceCells, KyrOrxJournalList* edgeReporting,
                            const double* resolution, short level, short fatEdgeFixed,
                            int cellDimension, int localMode, unsigned char remoteEdges);
  /// Empties `candidates`, deletes the owned tables, releases the replaced curves and clears the
  /// closure cache.
  ~KyrSimplifyDomainOperator() override;
  KyrSimplifyDomainOperator(const KyrSimplifyDomainOperator&) = delete;
  KyrSimplifyDomainOperator& operator=(const KyrSimplifyDomainOperator&) = delete;
  /// Tolerant mode with `value` as its tolerance.
  void SetTolerantMode(double value);
  /// The driver's tables of created cells and of remaining candidates.
  void SetCellTables(KyrCellTagHashTable* created, KyrCellTagHashTable* remaining);
  /// The special mode of the simplification operator.
  void SetSpecialMode(int mode);
  /// Performs the step in two passes, in a subdivision session of its own; answers 0. An error
  /// of the platform's hierarchy met on the way closes the session with it, frees the groups
  /// and is thrown again; merges already made stay. The temporary body that keeps the new
  /// curves of a pass referenced is removed from the factory at the end of that pass.
  int Run();
  /// Puts `a` and `b` into one group: answers the group table when a new one had to be made
  /// (the caller owns it), null otherwise (joined to an existing group, or to each other's
  /// group). Each grouped cell carries the group key's raw attribute holding its group's
  /// address. Null `a` or `b`: a null report, null.
  KyrCellTagHashTable* JoinGroups(KyrCell* a, KyrCell* b);
  /// Removes the group mark from every cell of `cells` (a null table or cell: a null report).
  static void ClearGroupMarks(KyrCellHashTable* cells);
  /// The group that the group mark of `cell` names, null when it has none.
  static KyrCellTagHashTable* GroupOf(KyrCell* cell);
  /// Whether the two cells that `candidate` separates may become one. On acceptance joins them
  /// (JoinGroups), creates `*vanishing` when missing (`vanishingSize` cells) and inserts
  /// `candidate`; answers what JoinGroups answered. A refusal answers null and records
  /// nothing. `*iterator` caches the bounded-cells iterator of the last candidate, made for a
  /// cell of dimension `*iteratorDimension`; the caller deletes it after the pass. Raises the
  /// engine's internal error 0x2000d for two edges that share no vertex, an edge without
  /// implementation, a null domain use of an edge or a null identical-surfaces operator; a
  /// missing support or p-curve is a null report and a refusal.
  KyrCellTagHashTable* ConsiderBoundaryCell(KyrCell* candidate, int vanishingSize,
                                            KyrCellTagHashTable** vanishing,
                                            KyrBoundedCellsIterator** iterator,
                                            short* iteratorDimension);
  /// The seam test of the edge `edge` between its p-curves `first` and `second` on the surfaces
  /// `firstSurface` and `secondSurface`: closure[i] 0 (no boundary followed), 1 (the U boundary)
  /// or 2 (the V boundary).
  void FindSeamDirections(KyrEdge* edge, KyrPCurve* first, KyrPCurve* second,
                          KyrSurface* firstSurface, KyrSurface* secondSurface, int closure[2]);
  /// Makes the frozen faces around the edges `first` and `second` modifiable by copies that
  /// take their place in the domain: 1 when merging may go on, 0 when it must not (more than
  /// two frozen faces, a frozen face outside the domain, no domain or factory).
  int DuplicateFrozenFaces(KyrCell* first, KyrCell* second);
  /// Before the face groups of `groups` take one support each: when a group has faces on two
  /// surfaces or more whose boundaries hold frozen cells (none of them could move onto another
  /// surface), the domain's shell is replaced by a copy of all its faces (journal
  /// modifications face to copy, and edge to copy in the edge journal), and `groups` and
  /// `vanishing` name the copies. Answers whether it copied.
  bool CopyShellForFrozenFaceGroups(KyrRawCollPV* groups, KyrCellTagHashTable* vanishing);


  // Groups on closed supports (KyrSimplifyClosedSupports.cpp): before a group merges, the cells
  // that would wrap onto themselves across a closed support leave it for the second pass.
  /// Takes out of `group` the cells that would close onto themselves: they go into
  /// `setAsideCells` and their boundary cells out of `vanishing`, so that they stay. A group of
  /// one cell left is emptied (it merges nothing). Null `group` or `vanishing`: a null report.
  /// Internal error 0x20006 when the group must be reduced and no cell is found to set aside.
  void SetAsideOnClosedSupport(KyrCellTagHashTable* group, KyrCellTagHashTable* vanishing);
  /// Whether the face group `group` on the closed surface `surface` may merge unchanged (1) or
  /// faces must be set aside (0): `setAside` then receives the faces proposed by the period test
  /// and `seed` the face from which the others are reached. A missing argument or factory is a
  /// null report and answers 0.
  int CheckFacesOnClosedSurface(KyrSurface* surface, KyrCellTagHashTable* group,
                                KyrCellTagHashTable* vanishing, KyrListPtrKyrCell& setAside,
                                KyrCell*& seed);
  /// Appends to `setAside` the faces of `group` that `seed` does not reach through boundary
  /// cells of `vanishing`, never passing through a face already in `setAside`.
  void SetAsideUnreachedFaces(KyrCell* seed, KyrCellTagHashTable* group,
                              KyrCellTagHashTable* vanishing, KyrListPtrKyrCell& setAside);

  // Merge of a group (KyrSimplifyMerge.cpp) and boundary of the merged cell
  // (KyrSimplifyBoundary.cpp): every group of a pass becomes one new cell whose boundary is the
  // boundary cells of the group that do not vanish.
  /// Merges `group` into one new cell when it passes the checks (orientations against the
  /// common surface, common bounded objects, full domains); the new cell goes into
  /// `createdCells`, the journal receives the absorption. The inner boundary cells that must
  /// vanish join `vanishing` only once the merge has succeeded. A null argument or domain is a
  /// null report.
  void MergeGroup(KyrCellTagHashTable* vanishing, KyrCellTagHashTable* group);
  /// The new cell that replaces `group` in the domain and the body, or null when the merge is
  /// given up (an inner boundary cell that may not vanish, an empty or failed boundary): the
  /// group's cells then stay as they were. Engine internal errors for a first cell without
  /// geometry or orientation (below volumes), a missing body or factory, a matter side other
  /// than 1 or -1, a replaced edge whose vertices match neither way.
  KyrCell* BuildMergedCell(KyrCellTagHashTable* group, KyrCellTagHashTable* vanishing);
  /// Whether the boundary cell `cell`, met twice inside a group, may vanish too: not a seam
  /// between its two faces, and for a non-manifold edge not a cut of the domain.
  bool CanRemoveInnerBoundary(KyrCell* cell);
  /// The number of top objects (shells or volumes, at most three read per face) bounded by
  /// every face of `group`; 0 when a face bounds none or none is common.
  int CountCommonBoundedObjects(KyrCellTagHashTable* group);
  /// 0 when an edge of a full domain in the loops of the faces of `group` borders two faces of
  /// the group and one outside it; 1 otherwise.
  int CheckNonManifold2D(KyrCellTagHashTable* group);
  /// Corrects `journal` before the absorption of `faces` is reported: modification items of
  /// faces also subdivided are switched off and their inputs reported deleted.
  void JournalFacesWithConfusion(const KyrListPtrKyrCell& faces, KyrOrxJournalList* journal);
  /// Gives `newCell` its boundary: `cells` (B), their orientations relative to the group's
  /// first cell (O: 1, -1, or 0 for a cell used on both sides) and their owners (A), parallel
  /// lists from 1; `support` and `supportOrientation` are the first cell's geometry. A new edge
  /// gets its two vertices, a new face its loops (outer first), a new volume its shells.
  /// Answers true on success, false when the boundary fails (no outer loop, a loop refused on
  /// a surface of revolution, a missing p-curve). A null cell, body or factory is a null report
  /// (false); an empty B, an edge boundary other than two vertices, a volume without seed face:
  /// the engine's internal error 0x20006; a chain of edges that does not close into a loop:
  /// the model error 0x20010.
  bool BuildBoundary(KyrCell* newCell, KyrGeometry* support, short supportOrientation,
                     const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
                     const KyrListPtrKyrCell& owners);
  /// Whether `candidate` (with its orientation in the loop) continues the loop at `vertex`
  /// after `incoming` better than `current`: it turns less far about the normal of `support`
  /// from the reversed incoming tangent. A null support or edge is a null report (false).
  bool PreferNextEdge(KyrGeometry* support, short supportOrientation, KyrCell* vertex,
                      KyrCell* incoming, short incomingOrientation, KyrCell* current,
                      short currentOrientation, KyrCell* candidate, short candidateOrientation);
  /// Whether the loop `inner` lies inside the loop `outer` (loops as positions in B): the
  /// first sample of `inner`'s p-curves whose position against `outer` is decided answers.
  bool IsLoopInside(const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
                    const KyrListPtrKyrCell& owners, const KyrRawCollint& outer,
                    const KyrRawCollint& inner);
  /// Whether `loop` (positions in B) may be created on the surface of its first owner: always
  /// unless that surface is of revolution, where consecutive edges must meet in (u, v) within
  /// 101 x `resolutionValue` or across a closed direction along an iso edge.
  bool CheckLoopOnRevolution(const KyrRawCollint& loop, const KyrListPtrKyrCell& cells,
                             const KyrRawCollint& orientations, const KyrListPtrKyrCell& owners,
                             double resolutionValue);
  /// Gives `edge` the p-curve `pcurve` on the new face `face` for `side`, with its end points
  /// in the order of the p-curve. 0x20006 when the p-curve's orientation in the edge curve is
  /// not 1 or -1.
  void SetPCurveOnNewFace(KyrFace* face, KyrEdge* edge, KyrPCurve* pcurve, short side);

 private:
  bool BuildEdgeBoundary(KyrCell* newCell, const KyrListPtrKyrCell& cells,
                         const KyrListPtrKyrCell& owners);
  bool BuildFaceBoundary(KyrCell* newCell, KyrGeometry* support, short supportOrientation,
                         const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
                         const KyrListPtrKyrCell& owners);
  bool BuildVolumeBoundary(KyrCell* newCell, const KyrListPtrKyrCell& cells,
                           const KyrRawCollint& orientations);
  KyrCell* BuildMergedEdgeInDomain(KyrCell* newEdge, KyrCell* first, KyrCellTagHashTable* group);
  void TransferAttributes(KyrCellTagHashTable* group, KyrCell* created);

 protected:
  // The surface pair test of two faces on different surfaces: whether the pair may merge so far.
  bool AcceptSurfacePair(KyrCell* a, KyrCell* b, KyrSurface* first, KyrSurface* second);
  // Whether the two edges on different edge curves continue each other; `exchanged` tells
  // that the pair is accepted in the order (b, a).
  bool AcceptConcatenation(KyrCell* a, KyrCell* b, bool& exchanged);
  // The sharpness and frozen-edge conditions of two edges in a shell.
  bool AcceptEdgePair(KyrCell* a, KyrCell* b);
  // The modifiability condition of an accepted pair.
  bool AcceptModifiable(KyrCell* a);
  // The first pass's or the second pass's candidates into `candidates`.
  void CollectCandidates(int pass);
  // KyrSimplifyInverseCylinders.cpp
  /// The group at `index` (from 1) of `groups`, of 2 or 4 faces, when it is part of a ring of
  /// faces on two inverse cylinders, is laid again on one cylinder; any other group is left.
  void TreatInverseClosedSurfaces(int index, KyrRawCollPV* groups, KyrCellTagHashTable* vanishing);

  // State, in declaration order.
  KyrBody* body = nullptr;
  KyrDomain* domain = nullptr;
  KyrCellHashTable* cellsToRemove = nullptr;
  KyrCellHashTable* referenceCells = nullptr;
  KyrCellTagHashTable candidates;
  KyrCellTagHashTable* setAsideCells = nullptr;
  KyrCellTagHashTable* createdCells = nullptr;
  KyrCellTagHashTable* remainingCells = nullptr;
  KyrOrxHashTable* keptSurfaces = nullptr;
  KyrOrxJournalList* edgeReporting = nullptr;
  KyrSimplifyClosureCache closureCache;
  double resolution = 0.0;
  int32_t cellDimension = 0;
  int32_t closeRotateNeeded = 0;
  int32_t geometryNeeded = 0;
  int32_t specialMode = 0;
  int32_t localMode = 0;
  int32_t liveInputs = -1;
  short level = 0;
  short fatEdgeFixed = 0;
  unsigned char remoteEdges = 0;
  unsigned char tolerant = 0;
  double tolerance = 0.0;
  KyrSimplifyEquivalenceClasses* equivalenceClasses = nullptr;
  KyrListPtrKyrEdgeCurve* replacedCurves = nullptr;
};
