#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrSubdTypes.h"
#include "KyrVqDomain.h"

class KyrEdge;
class KyrGeoFactory;
class KyrGeometry;
class KyrMathOBB;
class KyrMathOBBCloud;
class KyrMathVector;
struct KyrOrxHeaderExtraBits;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxStreamImpl;
class KyrPCurve;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayEdgeGapDataP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayPointOnEdgeCurveP;
class KyrSubdArrayVertexGapDataP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqVertexP;
class KyrSubdBoundingEdge;
class KyrSubdBoundingFace;
class KyrSubdBoundingVertex;
class KyrOrxHashTableWithAssoc;
class KyrSubdCheckParameters;
class KyrSubdEdge;
class KyrSubdEdgeCurve;
class KyrSurLimits;
class KyrSurface;
class KyrVertex;
class KyrVqEdge;
class KyrVqLoop;
class KyrVqShell;
class KyrVqVertex;

/// An edge domain: the common implementation of the one-dimensional domains, the loop (high
/// dimension 2, in a face) and the wire (high dimension 3, in a volume or in space).
///
/// Definition. The uses of edges are kept in order in one of two states:
/// - chained: a circular doubly linked chain of engine bounding edges (one per use, each with its
///   orientation against its edge and in the domain); the definition field points to the first.
///   Each edge is linked into the domain with the kind-3 link type of its bounding edge.
/// - compact: a block of 64-bit slots (KyrOrxArrayPtrsNew): slot 0 the count N, slot 1+i the
///   public interface of the edge of use i with flag bits (bit 0: orientation against the edge
///   is -1; bit 1: orientation in the domain is -1; bit 2, loops only: side on the face is -1),
///   and for a loop slot N+1+i the curve on surface of use i. A wire's block has N+1 slots, a
///   loop's 2N+1. The block holds one reference of the domain on each edge; no engine object
///   exists while the domain is compact. Entry i is linked with the kind-6 link type of i.
/// Queries by index, rank, count, closure and links read either state without changing it;
/// everything that needs the chain expands a compact definition first.
///
/// Next in domain order: the next link of a bounding edge, or, when that link is null or is a
/// gap edge of a hermetic domain that is not frozen and naturally hermetic, the engine's
/// GetNextInEdgeDomainBis.
///
/// Errors: engine internal errors (KyrSubdInternalError) 0x2000d for chain inconsistencies,
/// 0x20006 for a replacement with an orientation other than 1 and -1, 0x2000e for a loop without
/// first edge in VqDone; model internal errors (KyrTopObjInternalError) 0x2000f for insertion
/// positions out of range, 0x20009 for a full loop in Done, a compaction of an empty chain that
/// has uses and invalid upward modellings, 0x20001 for what is not built yet; index queries beyond
/// the uses throw KyrOrxIndexOutOfRangeError. Impossible null pointers are reported to KyrOrxnull
/// and the operation answers its fallback.
class KyrVq_CHECKUP;

class KyrVqEdgeDomain : public KyrVqDomain {
  KYR_VQ_DECLARE_META();

 public:
  // Self-check (KyrVqEdgeDomain_SelfCheck.cpp).
  /// The self-check of the edge domain into `report`, answering the number of faults recorded; not
  /// written yet: raises the "operation not provided" error.
  virtual int CheckUp(KyrVq_CHECKUP& report);
  /// The inventory of the edge domain, each line preceded by `level` times two blanks and `text`;
  /// not written yet: raises the "operation not provided" error.
  virtual void Inventory(int level, const char* text);

  // Edge-domain flags (the 16-bit word of KyrVqDomain), bit 0 first.
  static constexpr uint16_t kHermeticFlag = 1u << 0;                  ///< gap edges chained
  static constexpr uint16_t kFrozenAndNaturalyHermeticFlag = 1u << 1;  ///< closes without gaps
  static constexpr uint16_t kDoneFlag = 1u << 2;            ///< adjacent vertices linked
  static constexpr uint16_t kCompactFirstEdgeFlag = 1u << 3;  ///< the definition is a block
  static constexpr uint16_t kCompactedFlag = 1u << 4;       ///< the block came from a chain
  static constexpr uint16_t kReversedInFaceFlag = 1u << 5;  ///< loop runs against its face

  // Flag bits in the low bits of an entry of the compact block.
  static constexpr uintptr_t kCompactOriVsEdgeBit = 1;    ///< orientation against the edge -1
  static constexpr uintptr_t kCompactOriVsDomainBit = 2;  ///< orientation in the domain -1
  static constexpr uintptr_t kCompactSideBit = 4;         ///< side on the face -1 (loops)
  static constexpr uintptr_t kCompactFlagMask = 7;

  /// Drops the definition pointer (Clear releases the chain or the block, not the destructor),
  /// destroys both oriented box caches, then the domain part.
  ~KyrVqEdgeDomain() override;

  // ---- Flags (KyrVqEdgeDomain_Chain.cpp) --------------------------------------------------

  /// Hermetic flag: 1 when set, -1 when clear.
  KyrSubdBoolean IsHermetic() const;
  /// Sets the hermetic flag.
  void SetIsHermetic();
  /// Clears the hermetic flag.
  void UnsetIsHermetic();
  /// Frozen-and-naturally-hermetic flag: 1 when set, -1 when clear.
  KyrSubdBoolean IsFrozenAndNaturalyHermetic() const;
  /// Sets the frozen-and-naturally-hermetic flag.
  void SetIsFrozenAndNaturalyHermetic();
  /// Clears the frozen-and-naturally-hermetic flag.
  void UnSetIsFrozenAndNaturalyHermetic();
  /// Done flag (adjacent vertices of consecutive bounding edges linked): 1 or 0.
  short GetDone() const;
  /// Sets the done flag when `done` is not 0, clears it otherwise.
  void SetDone(short done);
  /// Sets the done flag.
  void SetAdjacentVertexEtablished();
  /// Clears the done flag.
  void UnsetAdjacentVertexEtablished();
  /// Compact flag (the definition field holds the block): 1 or 0.
  short IsCompactFirstEdge() const;
  /// Stores `block` as the definition and sets the compact flag (a stream reader installs a
  /// block so; the compacted flag is left as it is).
  void SetCompactEdges(void** block);
  /// Sets the compact flag alone.
  void SetCompactFirstEdge();
  /// Clears the compact flag alone.
  void UnsetCompactFirstEdge();
  /// Compacted flag (the block was made by CompactDefinition from a chain): 1 or 0.
  short DefinitionWasCompacted() const;
  /// Sets the compacted flag when `compacted` is not 0, clears it otherwise.
  void SetDefinitionWasCompacted(short compacted);
  /// Whether flag `flag` of the edge-domain word is set.
  bool HasEdgeDomainFlag(uint16_t flag) const { return (GetEdgeDomainFlags() & flag) != 0; }
  /// Sets (`on`) or clears flag `flag` of the edge-domain word.
  void SetEdgeDomainFlag(uint16_t flag, bool on);

  /// Whether the reversed-in-face flag (bit 5, loops) is set.
  bool IsReversedInFace() const { return HasEdgeDomainFlag(kReversedInFaceFlag); }
  /// Sets (`on`) or clears the reversed-in-face flag.
  void SetReversedInFace(bool on) { SetEdgeDomainFlag(kReversedInFaceFlag, on); }
  /// Stores `edge` (may be null) as the first bounding edge and clears the compact flag.
  void SetFirstEdge(KyrSubdBoundingEdge* edge);
  /// Expands a compact definition, then answers the first bounding edge (null when empty).
  KyrSubdBoundingEdge* GetFirstEdge();
  /// The compact block, null when the definition is chained or empty. Never expands.
  void** GetCompactBlock() const;
  /// The number of entries of a compact block (its slot 0); 0 for null.
  static unsigned GetCompactCount(void* const* block);

  // ---- Chain walks (KyrVqEdgeDomain_Chain.cpp) --------------------------------------------

  /// The bounding edge after `edge` in domain order (see the class comment); null for null.
  KyrSubdBoundingEdge* GetNextEdgeInDomain(KyrSubdBoundingEdge* edge) const;
  /// The bounding edge before `edge` (GetPreviousInEdgeDomain); null for null.
  KyrSubdBoundingEdge* GetPreviousEdgeInDomain(KyrSubdBoundingEdge* edge) const;
  /// The last bounding edge of the chain (the one before the first), null for an empty or
  /// compact definition. Never expands.
  KyrSubdBoundingEdge* GetLastEdgeNoExpand() const;
  /// The first bounding edge, null for an empty or compact definition. Never expands.
  KyrSubdBoundingEdge* GetFirstEdgeNoExpand() const;

  // ---- Definition states (KyrVqEdgeDomain_Compact.cpp) ------------------------------------

  /// Replaces the chain by a compact block: nothing when already compact or empty without uses.
  /// The domain is deactivated to depth 1 and its bounding edges are deleted. Throws 0x20009 for
  /// an empty chain that counts uses.
  void CompactDefinition();
  /// Rebuilds the chain from the compact block (nothing when the compact flag is clear): one new
  /// engine edge curve with its two bounding vertices per entry. For a loop whose curves on
  /// surface are all present the boundary is completed (VqDone); a platform error there is
  /// written with the domain's dump to the error output and absorbed.
  void ExpandDefinition();
  /// Reads entry `position` (from 0) of the compact block without expanding: the entry itself
  /// when `direction` is 1, N-1-position otherwise. Writes the edge (flag bits removed), the
  /// curve on surface (loops; null for a wire), the orientation against the edge and in the
  /// domain (-1 when their flag bit is set, else 1) and the side (-1 when bit 2 is set, else 1).
  /// A missing block, a position not below N or a null edge is a null report (the outputs then
  /// hold what could be read: null edge and curve, orientations 1, side 1).
  void CompactDirectAccess(unsigned position, KyrEdge*& edge, KyrPCurve*& curve,
                           KyrSubdBoolean& oriVsEdge, KyrSubdBoolean& oriVsDomain, short& side,
                           short direction) const;

  // ---- Building (KyrVqEdgeDomain_Build.cpp) ---------------------------------------------

  /// Inserts a use of `edge` at `position` (from 1; `append` non-zero appends at the end) with
  /// `orientation` against the domain's reading, and answers the bounding edge that stands for
  /// it. An edge curve of the edge that belongs to no domain yet is taken over, else a new one
  /// is made on the edge's curve. In an empty chain only position 1 is accepted; in a chain of
  /// n uses, positions 1 to n+1. Throws 0x2000f for another position or an edge without definite
  /// geometry orientation, 0x20009 when the edge's free edge curve does not match it. A null
  /// edge is a null report and null. `curve` (curve on surface) is not used by this class.
  KyrSubdEdgeCurve* InsertEdgeImpl(KyrEdge* edge, unsigned position, short orientation,
                                   int append, KyrPCurve* curve);
  /// Removes the first use of `cell`: its bounding edge leaves the chain and is deleted, the
  /// edge is unlinked. With `removeFromFactory` 1 an edge that nothing else uses is also removed
  /// from its factory. Nothing when the cell is not used; a null cell or an empty domain is a
  /// null report.
  void RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) override;
  /// Completes the definition (VqDone). A loop located KyrLocationFull is refused: the line
  /// "NewTopologicalObjects Error in KyrVqEdgeDomain::Done(). Full Loop is forbidden" goes to
  /// the standard output and 0x20009 is thrown.
  void Done();
  /// Completes the definition: a wire closes its boundary once (done flag); a loop is first
  /// turned so that its first two uses meet, then closed (through its confused loop when it has
  /// one). Throws 0x2000e for a loop without live first edge.
  void VqDone();
  /// Links the facing bounding vertices of consecutive uses as adjacent (an open wire's last
  /// junction excepted). Throws 0x2000d for a hermetic domain; the engine's adjacency refuses two
  /// bounding vertices of different model vertices.
  void CloseBoundary();
  /// Tells every bounding edge of an expanded domain whether it may be modified (1 when `mode`
  /// is not 0, -1 otherwise).
  void SetCleanerReplaceModeDefinition(short mode);

  // ---- Engine-side chain editing (KyrVqEdgeDomain_Boundary.cpp) ---------------------------

  /// Whether the model edges of the chain's bounding edges stand in this domain (are told
  /// AddedInto and RemovedFrom as their edges enter and leave it). A confused loop does not
  /// record them: it is the engine's copy of a loop, whose confusion limits enter it without a
  /// model edge and may be given one later, so a removal told to a model edge that was never
  /// added would give back a reference and an upward link it never took.
  bool RecordsModelEdges();
  /// Appends `edge` at the end of the chain with `orientation` in the domain and links its model
  /// edge into the domain (not for a confused loop, RecordsModelEdges). A null or dead edge
  /// throws 0x2000d.
  void LinkBoundary(KyrSubdBoundingEdge* edge, KyrSubdBoolean orientation);
  /// Takes `edge` out of the chain and unlinks its model edge from the domain. A frozen domain
  /// (not being removed) reports the freeze error "RemoveEdge"; a null or dead edge throws
  /// 0x2000d.
  void RemoveEdge(KyrSubdBoundingEdge* edge);
  /// Puts `replacement` in the place of `edge`, with its orientation in the domain; the model
  /// edges are relinked when they differ. Null or dead edges, or edges without model edge, throw
  /// 0x2000d.
  void ReplaceInBoundary(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* replacement);
  /// Puts the run of the edges of `replacements` in the place of `edge` (ChainReplace with
  /// degenerate-edge detection), unlinks `edge`'s model edge and links those of the run. A null
  /// or dead edge, a null array or a null entry throws 0x2000d; an empty array is refused with
  /// the model's invalid-input error 0x20009.
  void ReplaceInBoundary(KyrSubdBoundingEdge* edge, KyrSubdArrayOccurenceP* replacements);
  /// Marks the domain touched when one of its bounding edges answers touched to the engine's
  /// touched computation with `configuration` and `mode`, not touched otherwise (also without
  /// edges); the model edge of every edge met gets report done FALSE. Gap edges are skipped.
  void CalculateTouched(const KyrSoftwareConfiguration* configuration, KyrSubdBoolean mode);
  /// A new table (owned by the caller) giving the one-based index of each cell of the domain;
  /// null when the domain has no cell.
  void BuildEdgeDomainHashTable(KyrOrxHashTableWithAssoc*& table);
  /// The number of bounding edges (gap edges not counted), after expansion.
  int GetNbEdges();
  /// The same count, read from a compact block without expanding (a null block is a null
  /// report and 0).
  int GetNbEdgeOccurrences();
  /// Appends every bounding edge in chain order to `edges` (after expansion). A null array
  /// throws 0x2000d.
  void ComputeEdges(KyrSubdArrayBoundingEdgeP* edges);
  /// Chains a gap edge (a virtual edge whose two vertices stand for the end limit's model
  /// vertex, each adjacent to the limit it continues) after each edge whose end limit and the
  /// next edge's start limit are on one model vertex yet do not meet (CreateGap), then marks the
  /// domain hermetic. Nothing for a hermetic domain; a frozen domain that needed no gap is also
  /// marked naturally hermetic. A dead first edge raises 0x20006, a missing or dead limit
  /// 0x2000d.
  void Hermetise(const KyrSoftwareConfiguration* configuration);
  /// Removes the gap edges: the limits each gap joined are made adjacent again and the gap goes
  /// to the engine's garbage collector; the domain is then not hermetic. Nothing for a domain
  /// that is not hermetic; a gap whose vertices or their adjacent vertices are missing raises
  /// 0x2000d.
  void Dishermetise();
  /// Runs the engine's cleaner on each gap edge, then removes those whose limits can be made
  /// adjacent again (as Dishermetise does); the domain is then not hermetic.
  void CleanerDishermetise(KyrSubdBoolean mode, KyrSubdArrayOccurenceP* occurrences);
  /// The first gap edge: null for a domain that is not hermetic; a dead first edge raises
  /// 0x2000e.
  KyrSubdBoundingEdge* GetFirstGap();
  /// The number of gap edges: 0 for a domain that is not hermetic.
  int GetNbGaps();
  /// The largest gap of the domain's edges and vertices, each measured once (those already in
  /// `measuredEdges` and `measuredVertices` are skipped, both may be null); the largest edge
  /// gap and vertex gap go to the two doubles (0 without edges). Every record made goes to
  /// `edgeRecords` or `vertexRecords` when given (the caller owns it), else is deleted. A dead
  /// edge or limit, or a missing model edge or vertex, raises 0x2000d.
  double ComputeGap(KyrVqShell* shell, KyrSubdArrayVqEdgeP* measuredEdges,
                    KyrSubdArrayVqVertexP* measuredVertices, double& maxEdgeGap,
                    double& maxVertexGap, KyrSubdArrayEdgeGapDataP* edgeRecords,
                    KyrSubdArrayVertexGapDataP* vertexRecords, int mode);
  // ---- Crossing checks (KyrVqEdgeDomain_Checks.cpp) ---------------------------------------
  // Pairs of edges are tested by the engine's geometric test; the contacts a pair is expected to
  // have (its authorised points on edge curves) are not crossings. Gap edges are never tested.

  /// TRUE when a pair of edges of this domain and `other` crosses on `surface`, or when both
  /// use one model edge (a kind-7 diagnosis in diagnosis mode). With the full-check mode FALSE
  /// the first finding answers; in repair mode the edges are relimited at the solutions and the
  /// cuttings go to the parameters. An empty domain answers FALSE. Missing parameters, domain or
  /// model edges raise 0x2000d.
  KyrSubdBoolean CheckIntersection(KyrSubdCheckParameters* parameters, KyrVqEdgeDomain* other,
                                   KyrSurface* surface);
  /// The same over every pair, without parameters.
  bool CheckIntersection(KyrVqEdgeDomain* other, KyrSurface* surface);
  /// Whether the domain crosses itself on `surface` (`body` unused): every pair is tested; a
  /// model edge met twice counts for a wire only.
  unsigned char CheckWireSelfIntersection(KyrSurface* surface, KyrVqBody* body);
  /// TRUE when the domain crosses itself on `surface` (null allowed for a loop, which uses its
  /// own; another surface raises 0x2000d): a single edge whose two distinct end vertices lie
  /// within the resolution (kind-5 diagnosis), a model edge met twice except on an outer loop
  /// (kind 7), or a geometric crossing of two edges. The modes of `parameters` decide whether
  /// the check stops at the first finding, makes diagnoses, relimits, or tests consecutive
  /// edges only. Missing parameters, first edge or model edges raise 0x2000d.
  KyrSubdBoolean CheckSelfIntersection(KyrSubdCheckParameters* parameters, KyrSurface* surface);
  /// Appends to `points` the points on edge curves of the extremities of `first` and `second`
  /// (two different live edges of two domains) that stand for one model vertex, `first`'s
  /// first, taking the pairs (start, start), (start, end), (end, start), (end, end).
  void ComputeAuthorizedPOECSForIntersection(KyrSubdBoundingEdge* first,
                                             KyrSubdBoundingEdge* second,
                                             KyrSubdArrayPointOnEdgeCurveP* points);
  /// Orders two different edges of this domain in chain order into `orderedFirst` and
  /// `orderedSecond` and appends the points of their authorised junctions: the junction of two
  /// consecutive edges (not across the free ends of an open domain, `closed` false), the far
  /// junction when its limits share a model vertex; for non-adjacent edges of a loop those of
  /// ComputeAuthorizedPOECSForIntersection, none for a wire. An authorised junction between two
  /// model vertices, a dead edge, a missing array or first edge raise 0x2000d.
  void ComputeAuthorizedPOECSForSelfIntersection(KyrSubdBoundingEdge* first,
                                                 KyrSubdBoundingEdge* second, bool closed,
                                                 KyrSubdBoundingEdge*& orderedFirst,
                                                 KyrSubdBoundingEdge*& orderedSecond,
                                                 KyrSubdArrayPointOnEdgeCurveP* points);

  // ---- Cleaner, self-check and dumps (KyrVqEdgeDomain_ChecksSubd.cpp) ---------------------

  /// Removes (`mode` TRUE) or reports on the trace output (`mode` FALSE) the engine state left
  /// on the domain: its touched mark, its hermetisation (CleanerDishermetise), and whatever each
  /// bounding edge's own cleaner finds; the occurrences to destroy are appended to
  /// `occurrences`. Any other mode changes and prints nothing. TRUE when nothing was left.
  KyrSubdBoolean SubdCleaner(KyrSubdBoolean mode, KyrSubdArrayOccurenceP* occurrences);
  /// The engine self-check of the domain: its hermetisation (identifier 23), every junction of
  /// consecutive edges (same model vertex and mutual adjacency, identifier 14), the edge curves'
  /// and model edges' own checks, and the gaps at the junctions measured against the engine
  /// factory's resolution r (identifier 15 above r, 16 when the gap swallows an edge). Returns
  /// as soon as `parameters` say stop. Null parameters, missing limits or successors raise
  /// 0x2000d; a limit whose point cannot be computed throws the error it answers.
  virtual void _SubdCheck(KyrSubdCheckParameters* parameters);
  /// Writes the domain's heading and one line per bounding edge (model edge, orientation in the
  /// domain, multi-confusion marks, start and end vertices) to the trace output. An orientation
  /// other than 1 and -1 raises 0x2000d.
  void SubdDump();
  /// The same heading, then per bounding edge its own cuttings and those of its two limits.
  void DumpCuttings();
  /// Writes the occurrences that an intersection of `first` and `second` made: the short print
  /// of each on `first`, then of each one's partner on `second`. A null occurrence raises
  /// 0x2000d.
  void SubdDumpInterTopoEdge(KyrSubdEdge* first, KyrSubdEdge* second,
                             KyrSubdArrayOccurenceP* occurrences);

  // ---- Engine edits and cutting walks (KyrVqEdgeDomain_SubdEdit.cpp) ---------------------

  /// Relinks the limits around `edge` as if it were gone: the end limit of the edge before it
  /// and the start limit of the edge after it take over the intersection vertices of the edge's
  /// own limits and become adjacent. With `edges`, two distinct unfrozen model vertices of those
  /// limits are merged first, and the live engine edges of `edges` that join them leave the
  /// array. A dead edge or neighbour, a missing limit, a null entry of `edges` or an
  /// intersection vertex that does not name the limit it is taken from raise 0x2000d; the
  /// engine's adjacency refuses limits of two model vertices left unmerged.
  void RecomputeAdjacentVertices(KyrSubdBoundingEdge* edge, KyrSubdArrayEdgeP* edges);
  /// Each bounding edge homogenises its cuttings (the engine edge's own homogenisation; `mode`
  /// is not read by it); from KyrOrxVersionLevel_Project_2EdgesOn2Faces of
  /// "Orx_Versionning_Projection_ZTreatment" and for the operation codes 4 to 7 each edge then
  /// runs its second homogenisation for projection, in chain order. A missing or dead first
  /// edge, or missing session parameters, raise 0x2000d.
  void HomogenizeCuttings(KyrSubdBoolean mode);
  /// Removes the redundant cuttings of this domain and `other`: the gaps of each hermetic
  /// domain at their limits, then the intersection redundancy of each bounding edge of this
  /// domain and of `other`, then, when the session's journal mode (the parameters' first
  /// integer) is 1, the confusion redundancy of this domain's edges against `other`. Outside a
  /// TRUE subdivision session a null report, then the same work without the confusion pass; a
  /// null `other` raises 0x2000d, a hermetic domain without live first edge 0x2000e.
  void EliminateRedondancy(KyrVqEdgeDomain* other);

  // ---- Engine-side virtual operations (KyrVqEdgeDomain_Engine.cpp) ------------------------
  // In this class each throws the engine internal error 0x2000d; the loop and the wire answer.
  /// 1 for a loop, -1 for a wire.
  virtual KyrSubdBoolean IsLoop();
  /// 1 for a wire, -1 for a loop.
  virtual KyrSubdBoolean IsWire();
  /// The surface the domain lies on (a loop's face surface).
  virtual KyrSurface* RetrieveSurface();
  /// Whether a gap edge must join the end limit `endLimit` of one edge to the start limit
  /// `startLimit` of the next, `squaredTolerance` the square of the resolution.
  virtual KyrSubdBoolean CreateGap(const KyrSoftwareConfiguration* configuration,
                                   double& squaredTolerance, KyrSubdBoundingVertex* endLimit,
                                   KyrSubdBoundingVertex* startLimit);
  /// The engine face of a loop's face.
  virtual KyrSubdBoundingFace* RetrieveFace();
  /// Removes the redundant cuttings of the domain.
  virtual void SingleEliminateRedondancy();
  // Loop members reached from the edge domain (the loop answers them).
  /// Whether the domain is the engine's loop of confused edges: -1 here.
  virtual KyrSubdBoolean IsConfusedLoop();
  /// The domain's loop of confused edges: null here.
  virtual KyrVqLoop* GetConfusedLoop();
  /// Closes a loop of confused edges: 0x2000d here.
  virtual void Close();

  // ---- Cell, vertex and link queries (KyrVqEdgeDomain_Query.cpp) --------------------------

  /// The number of uses: the block's count or the bounding edges met in domain order; halved
  /// for a loop located KyrLocationFull (an odd count is a null report and 0).
  int GetNbCellUses() override;
  /// GetCellImplGeom without geometry.
  KyrVqCell* GetCellImpl(int index, short* orientation = nullptr) override;
  /// The model edge of the use at `index` (from 1 in reading order, -1 the last) with its
  /// orientation (0 for a full loop) and, for a loop, its curve on surface in `geometry` (null
  /// for a wire). An index beyond the uses throws KyrOrxIndexOutOfRangeError (index, 1, uses + 1);
  /// an index inside that range that fails is a null report and null.
  KyrVqEdge* GetCellImplGeom(int index, short* orientation = nullptr,
                             KyrGeometry** geometry = nullptr);
  /// The vertex of `rank` (0 the start of use 1, r the end of use r, -1 the end of the last
  /// use). A rank below -1, a use without definite orientation or a missing vertex is a null
  /// report and null.
  KyrVertex* GetVertex(int rank);
  /// The same vertex as the model's vertex; with `tangent`, only ranks 0 and -1 are accepted and
  /// the edge's tangent there is written, following the reading direction.
  KyrVqVertex* GetVertexFromRank(int rank, KyrMathVector* tangent = nullptr);
  /// The rank of `vertex` (its first meeting in reading order); -1 when null, not of this model
  /// (a null report) or not met.
  int GetVertexRank(KyrVertex* vertex);
  /// Whether the end of the last use is the start of the first (false for a full loop).
  unsigned char IsClosed();
  /// The position (from 0) of `edge` in domain order after expansion; -1 when not met.
  int GetPosition(KyrSubdBoundingEdge* edge);
  /// The bounding edge at `position` (from 0) after expansion; null when the chain is shorter.
  KyrSubdBoundingEdge* RetrieveEdge(int position);
  /// The model edge that follows or precedes `edge` at its vertex `vertex` in this domain; null
  /// at the free ends of an open wire. Throws 0x2000d when `edge` does not touch `vertex`, lies
  /// in another domain or the neighbour does not stand for `vertex`.
  KyrVqEdge* GetNeighborEdge(KyrSubdBoundingEdge* edge, KyrVqVertex* vertex);
  /// Lists the links of the domain for the platform into `links` (emptied first): each edge and,
  /// for a loop, its curve on surface ("Edge %d", "PCurve %d" in `names` when given, numbered
  /// from 1 over every link); for a loop and `linkType` 17 the owning face ("Owning Face").
  /// `counts`, when given, is emptied and sized to the number of links.
  virtual void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                           KyrRawCollint* counts = nullptr, KyrListValKyrString* names = nullptr);
  /// Compact: 8 bytes per slot; chained: the estimated bytes of every bounding edge and its two
  /// bounding vertices; plus the domain's own bytes.
  int GetDynamicMemoryBytes() const override;

  // ---- Traversal, duplication, propagation (KyrVqEdgeDomain_DownUp.cpp) -------------------

  /// The number of uses with an edge: N for a compact block (-1 after a null report without
  /// block), the bounding edges with a model edge for a chain; when `dimension` is not 0, only
  /// whether there is one (1 or 0).
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The `index`-th (from 0) edge with its kind-3 link type (chained) or kind-6 link type
  /// (compact). Throws the invalid upward modelling error (0x20009) beyond the definition.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// The downward step over the uses; an activation scan that asks for link types expands a
  /// compact definition first.
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  /// The duplication step (KyrVqEdgeDomain_Duplicate.cpp): an unfrozen domain is updated in
  /// place and answered (an unfrozen loop is answered as it is unless `smart` asks for full
  /// duplication); a frozen one is copied into a new domain of its kind and location in
  /// `target`, which takes the source's touched mark (unless `smart` does not transfer touches)
  /// while the source loses it and leaves its context; the pair goes to `smart` and `manager`.
  /// The uses are duplicated by the engine in domain order: a copy appends each duplicate with
  /// the source use's orientation, an update in place puts a replaced use's duplicate in its
  /// place; a copied loop also takes a copy of the source's cached box on its own surface. A
  /// use that gives no duplicate, like a null target or manager, is a null report and null;
  /// a frozen domain neither loop nor wire throws the engine internal error 0x2000d;
  /// an error while the copy's boundary is closed removes the copy from its factory and passes.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// Propagates a platform query to the loop's surface, the edges and their curves on surface.
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;

  // ---- Boxes and clearing (KyrVqEdgeDomain.cpp) -------------------------------------------

  /// 324 when the cached box or an oriented box cache exists, 322 otherwise.
  KyrVqCachedBoundingBox GetCachedBoxStatus() const override;
  /// Destroys the cached box and both oriented box caches.
  void ResetCachedBox() override;
  /// Destroys both oriented box caches, then the domain's reframing (answers null).
  KyrOrxAttribute* ReframeDesignLimits(double scale, KyrCloneManager* manager) override;
  /// Resets the engine boxes of the bounding edges, destroys the cached boxes, marks the domain
  /// modified and invalidates the attributes' caches.
  void ResetBoundingBox() override;
  /// Releases the definition (the block's references, or the chain's bounding edges; during a
  /// subdivision session only the backward links of the chain), then clears the domain part
  /// and destroys the oriented box caches. A loop of confused edges is left untouched.
  void Clear() override;
  /// The oriented box cache, null when not computed.
  KyrMathOBB* GetOrientedBoxCache() const { return obb_; }
  /// The oriented box cloud cache, null when not computed.
  KyrMathOBBCloud* GetOrientedBoxCloudCache() const { return obbCloud_; }

  // ---- Stream record (src/persistence/KyrVqEdgeDomain_Stream.cpp) -------------------------

  /// Writes the record of the domain: the uses (for a loop each p-curve before its edge), from
  /// level 1008 a loop's surface last, then "NbSubdEdges", the matter sides and orientations and,
  /// for a loop, its sense, location and (from 1008) its cached box. Throws the model error
  /// 0x20009 when the uses cannot be walked (a chain missing, values not matching the count).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this new domain and installs the uses as a compact block. Throws the
  /// model error 0x20009 when the linked objects do not match "NbSubdEdges", the stream error
  /// KyrOrxStreamError (count out of range) for a count the record cannot hold; a record with a
  /// missing edge leaves the domain without uses.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// After the platform's own handling, an expanded domain makes each bounding edge modifiable
  /// or not as bit value 2 of the first extra-bits byte is clear or set.
  void UpdateUnstreamExtraBits(const KyrOrxHeaderExtraBits& bits) override;
  /// 14.
  int GetStreamPreferedRank() const override;
  /// Whether the domain has fewer than 8 uses (compact count, or the chain walked up to 8).
  bool IsSmallerThan255BytesOnDisk() const override;
  /// Writes `limits` in the compact form: "InfoSurLimits" (one bit per extremity equal to the
  /// surface's own, 0x01 start u ... 0x80 end patch v), then only the values that differ.
  /// `surface` may be null (the default parameters stand for its own).
  static void WriteSurLimitsCompact(KyrOrxStreamImpl& impl, const KyrSurLimits& limits,
                                    KyrSurface* surface);
  /// Reads limits written by WriteSurLimitsCompact into `limits`, taking the surface's values for
  /// the bits set (default parameters without surface, or when the surface fails to answer with
  /// a platform error). Stream errors pass.
  static void ReadSurLimitsCompact(KyrOrxStreamImpl& impl, KyrSurLimits& limits,
                                   KyrSurface* surface);
  /// Gives in `curve` the p-curve of `edge`'s edge curve drawn on `surface` (null when none) and
  /// answers true; false (curve null) without edge or edge curve.
  static bool FindPCOnSupport(KyrEdge* edge, KyrSurface* surface, KyrPCurve*& curve);
  /// The p-curve of the first use of a compact loop (null when the domain has no compact block,
  /// no use, or is a wire).
  KyrPCurve* GetFirstPCurve() const;
  /// Writes the domain: its location; for a loop its sense and, on a surface that is neither a
  /// plane nor an elementary surface, its cached box (UV limits and 3D box, or " not computed Box
  /// UV or XYZ"); the representation and one line per use (orientation, edge, for a loop the
  /// p-curve and the (u, v) of the use's ends); then the domain's common dump. The brief mode of
  /// `out` leaves out the box values, the representation line and the (u, v) of the uses.
  void Dump(KyrOrxOutput& out) const override;
  /// The record's connectivity check is on in this process: debugging available or a test
  /// scenario running (decided once).
  static bool IsUnstreamConnectivityCheckOn();
  /// Forces the connectivity check on (1), off (0) or back to the process's decision (-1)
  /// (test hook).
  static void ForceUnstreamConnectivityCheck(int mode);

  // ---- Old stream format (src/persistence/KyrVqEdgeDomain_StreamV2R0.cpp) -----------------

  /// Writes `object` (an edge domain) in the old layout: a compact domain is expanded first;
  /// per use the p-curve (loops), the edge, the start point and vertex, the end point and
  /// vertex, then the next domain of the old chain and a loop's face. Mismatches between the
  /// uses' ends and the edges' own are traced to the error output. An object that is not an edge
  /// domain is a null report.
  static void StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream);
  /// Reads the old layout into `object` (an edge domain) and rebuilds its chain. Throws the model
  /// error 0x20009 when the linked objects are not 6n + 2 (loop) or 5n + 1 (wire).
  static void UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                           KyrOrxStream& stream);

 protected:
  /// An edge domain of `dimension` (1) and `highDimension` (2 loop, 3 wire) in `container`, in
  /// `body`'s upward context when given, with `location`.
  KyrVqEdgeDomain(KyrOrxContainer* container, short dimension, short highDimension,
                  KyrVqBody* body, short location);
  /// The same with dimension 1 and an unset location.
  KyrVqEdgeDomain(KyrOrxContainer* container, short highDimension, KyrVqBody* body);

  // Chain primitives (KyrVqEdgeDomain_Chain.cpp); each expands a compact definition first.
  /// Links `edge` right after `anchor`, or as the only element of an empty chain when `anchor`
  /// is null. Throws 0x2000d for an edge with links, an anchor outside the chain or a non-empty
  /// chain without anchor; a null or already inserted edge is a null report.
  void ChainInsertAfter(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* anchor);
  /// Links `edge` right before `anchor` (it becomes first when `anchor` was), or alone as above.
  void ChainInsertBefore(KyrSubdBoundingEdge* edge, KyrSubdBoundingEdge* anchor);
  /// Unlinks `edge` from the chain and clears its domain and inserted mark. Throws 0x2000d for
  /// an edge of another domain or without links; a dead edge or an empty chain is a null report.
  void ChainRemove(KyrSubdBoundingEdge* edge);
  /// Replaces `edge` by the bounding edges of `replacements` (read forwards when `edge` runs
  /// with the domain, backwards otherwise); `detectDegenerate` non-zero runs the engine's
  /// degenerate-edge detection on each. `edge` is unlinked but neither deleted nor unlinked
  /// from its model edge. An empty array is refused with the model's invalid-input error
  /// 0x20009 before anything changes; a null entry or one already inserted throws 0x2000d; a
  /// one-element chain with an orientation other than 1 and -1 throws 0x20006.
  void ChainReplace(KyrSubdBoundingEdge* edge, KyrSubdArrayOccurenceP* replacements,
                    int detectDegenerate);
  /// Reverses the chain (previous and next links swapped); the first edge stays.
  void ChainReverse();
  /// For a domain destroyed without its Clear (its last reference let go outside the factory's
  /// close): the edge curves still chained leave the chain and go as Clear lets them go; it
  /// stops at the first other edge (a confused loop's limit edges, a gap edge) and raises
  /// nothing.
  void ReleaseChainedEdgeCurves() noexcept;

  /// The reading direction of the queries by index: 1 for a wire and a full loop; for another
  /// loop -1 when it runs against its face (flag bit 5), negated when the face's geometry
  /// orientation is -1.
  short ReadingDirection();
  /// Whether the domain is of the loop kind (high dimension 2).
  bool IsLoopKind() const { return GetHighDimension() == 2; }
  /// Whether the domain is a loop located KyrLocationFull.
  bool IsFullLoop() const;

  /// Replaces the oriented box cache by `box` (owned by the domain from then on; null: none),
  /// destroying the previous one.
  void SetOrientedBoxCache(KyrMathOBB* box);
  /// Replaces the oriented box cloud cache by `cloud` (owned by the domain; null: none),
  /// destroying the previous one.
  void SetOrientedBoxCloudCache(KyrMathOBBCloud* cloud);

 private:
  /// Destroys both oriented box caches.
  void DestroyOrientedBoxes();
  /// The surface step of a limits query on a loop whose box on its surface can be streamed:
  /// the box's limits, widened by a fifth on each side within the surface's limits when the
  /// manager asks, are offered to the manager for the surface.
  void PropagateLimitsToSurface(KyrOrxQueryManager& manager);
  /// The p-curve step of a limits query on a loop, for the use of `edge` on `curve`: the stretch
  /// of `curve` between the parameters there of the edge's end points is offered to the manager
  /// and, accepted, propagated by the curve.
  void PropagateLimitsToPCurve(KyrOrxQueryManager& manager, KyrVqEdge& edge, KyrPCurve& curve);
  /// The number of slots of a block of `count` entries for this kind of domain.
  unsigned CompactSlotCount(unsigned count) const;
  /// The use found by the chained walk of GetCellImplGeom.
  KyrSubdBoundingEdge* WalkToUse(int index, short direction, int& usesMet);
  /// Rebuilds the chain from `block`, already taken out of the definition, and frees the block
  /// (ExpandDefinition, which keeps the cached box aside meanwhile).
  void ExpandBlock(void** block);
  /// Releases a compact block (Clear).
  void ClearCompact();
  /// Releases a chain (Clear).
  void ClearChain();
  /// Installs the uses of a stream record whose edges are all present as the compact block
  /// (src/persistence/KyrVqEdgeDomain_Stream.cpp): `values` holds the record's (loop ? 3 : 2) *
  /// `count` matter sides and orientations; `surface` receives the p-curves' surface when the
  /// record does not link it.
  void BuildCompactFromRecord(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked,
                              const short* values, int64_t count, KyrSurface*& surface);

  KyrMathOBB* obb_ = nullptr;
  KyrMathOBBCloud* obbCloud_ = nullptr;
  void* definition_ = nullptr;
};

/// Whether `edge` is degenerate at `tolerance`: 1 without edge; 0 when its end points lie
/// farther apart than the tolerance or its middle point strays; else 1 when its length is below
/// the tolerance. `measure` receives the length measured (0 when not measured); a length above
/// the tolerance below the configuration's V12 level calls the platform's error hook.
int IsEdgeDegenerate(KyrSoftwareConfiguration* configuration, KyrEdge* edge, double tolerance,
                     double* measure);
/// Simplifies the curve of `edge` with its geometry on `surface`: the edge-curve simplification
/// runs on the model edge's curve and that geometry, and its result replaces the edge's curve
/// (KyrVqEdge::UpdateSimplifiedCurve); a failed run leaves the edge as it is. An edge without
/// model edge is a null report.
void FilterAndReplaceGeometryOnEdge(KyrGeoFactory* factory,
                                    KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                    KyrSurface* surface);
// Declarations complete.
