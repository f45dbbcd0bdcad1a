#pragma once

#include <cstdint>

#include "KyrProjectionPairCache.h"
#include "KyrSubdFace.h"

class KyrCell;
class KyrMathDirection;
class KyrProjectionCrvSur;
class KyrSubdBoundingEdge;
class KyrDynBooleanSharedFaceSubdData;
class KyrTopOpInError;
class KyrVqBody;
class KyrVqShell;
class KyrSubdArrayFaceP;
class KyrSubdCompositeShell;
class KyrSubdIntersectionSkin;
class KyrSubdOccurence;
class KyrVqEdge;
class KyrVq_CHECKUP;

/// The engine face of an input face: every model face owns one, as the bounding-face part of
/// the face surface it makes in its constructor. It knows on which side of which shells the face
/// lies (its upward topology, kept by the model), which of those shells are its left shell
/// (orientation +1) and right shell (orientation -1), the intersection skin of the running
/// operation that holds it (its shared skin) with its orientation there, and a cutting state.
///
/// State: `_Shared` (not owned), `_OriVsShared` (16 bits, 2 at construction), `_HasCuttings`
/// (16 bits, FALSE), `_SharedFaceSubdData` (not owned, only answered), `_UpwardTopology` (the
/// tagged shells, three inline), `_LeftShell` and `_RightShell` (not owned; shells of the upward
/// topology, never the same while either is set).
///
/// Allocation: no pool of its own (always the part of a face surface); memory goes back to the
/// occurrence pool. Errors: 0x20006 for side conflicts, 0x2000d otherwise; an invalid upward
/// tag raises the model's invalid upward modelling error first.
class KyrSubdBoundingFace : public KyrSubdFace {
 public:
  /// The upward topology: the shells that contain the face, each address tagged in its three low
  /// bits with the face's orientation in it (tag 1: +1, tag 0: -1). Three entries inline, then a
  /// heap block that doubles when full. An empty entry holds 2. A read outside 0 to count-1
  /// raises KyrTopObjInternalError 0x2000f.
  class UpwardTopology {
   public:
    /// Number of inline entries.
    static constexpr int kInlineCapacity = 3;
    /// Mask of the tag bits of an entry.
    static constexpr uintptr_t kTagMask = 7;

    UpwardTopology();
    ~UpwardTopology();
    UpwardTopology(const UpwardTopology&) = delete;
    UpwardTopology& operator=(const UpwardTopology&) = delete;

    /// Number of entries in use.
    int GetCount() const { return count_; }
    /// Number of entries the storage holds.
    int GetCapacity() const { return capacity_; }
    /// Whether the entries live in a heap block.
    bool IsOnHeap() const { return storage_ != inline_; }
    /// The raw entry at `index`.
    uintptr_t GetEntry(int index) const;
    /// The shell of the entry at `index` (tag bits masked).
    KyrVqShell* GetShell(int index) const;
    /// The tag of the entry at `index`.
    int GetTag(int index) const;
    /// Replaces the tag of the entry at `index`.
    void SetTag(int index, int tag);
    /// Index of the first entry of `shell`, -1 when none.
    int Find(const KyrVqShell* shell) const;
    /// Appends `shell` with `tag` (doubling the storage when full); answers its index.
    int Append(KyrVqShell* shell, int tag);
    /// Turns over every entry of `shell` with the side `side` (tag 1 becomes 0 and 0 becomes
    /// 1). Answers the index of the entry when exactly one was turned; otherwise 0, after the
    /// model's invalid upward modelling error (0x20009) when `check` is set.
    int Flip(const KyrVqShell* shell, short side, int check);
    /// Whether `shell` has entries of both sides (tag 1 and tag 0): a face the shell holds on
    /// both its sides.
    bool HoldsOnBothSides(const KyrVqShell* shell) const;
    /// Removes the entry at `index`, the following ones moving down.
    void RemoveAt(int index);
    /// Frees a heap block and goes back to the empty inline block (capacity 3, count 0).
    void Reset();

   private:
    void CheckIndex(int index) const;

    int16_t capacity_ = kInlineCapacity;
    int16_t count_ = 0;
    uintptr_t* storage_;
    uintptr_t inline_[kInlineCapacity];
  };

  /// A bounding face on no shell: `_OriVsShared` 2, `_HasCuttings` FALSE, empty upward topology.
  KyrSubdBoundingFace();
  /// Clears `_Shared` and `_SharedFaceSubdData`, releases the upward topology's heap block, then
  /// destroys the engine face.
  ~KyrSubdBoundingFace() override;

  // ---- Identity and class ----------------------------------------------------------------

  /// 0x30001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdBoundingFace".
  const char* IsA() const override;
  /// Nothing when `face` is the class already; else stores it and, when not null, makes it the
  /// owner of the located domains (a null face only clears the class).
  void SetClass(KyrVqFace* face) override;
  /// The face itself.
  KyrSubdBoundingFace* CastToBoundingFace() override;

  // ---- Shells ----------------------------------------------------------------------------

  /// The upward topology.
  UpwardTopology& GetUpwardTopology() { return _UpwardTopology; }
  const UpwardTopology& GetUpwardTopology() const { return _UpwardTopology; }
  /// TRUE when `shell` is among the shells of the upward topology and, with `unique` TRUE, the
  /// only one; FALSE otherwise.
  KyrSubdBoolean IsInShell(KyrVqShell* shell, KyrSubdBoolean unique) override;
  /// The left shell, null when none.
  KyrVqShell* GetLeftShell() const { return _LeftShell; }
  /// The right shell, null when none.
  KyrVqShell* GetRightShell() const { return _RightShell; }
  /// Makes `shell` (may be null) the left shell, without any check: the model's shells keep the
  /// sides of their faces themselves while no upward context is computed.
  void SetLeftShell(KyrVqShell* shell) { _LeftShell = shell; }
  /// Makes `shell` (may be null) the right shell, without any check.
  void SetRightShell(KyrVqShell* shell) { _RightShell = shell; }
  /// Writes the left and the right shell (each may be null) into `first` and `second`.
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override;
  /// Null for an empty upward topology, its only shell for one entry; more raise 0x2000d.
  KyrVqShell* RetrieveShell() override;
  /// The only shell when the upward topology has exactly one entry, else null.
  KyrVqDomain* GetHighestDomain() override;
  /// Records `shell`, a shell of the upward topology, as left (tag 1) or right (tag 0) shell.
  /// A null shell or a face without class raises 0x2000d. Nothing when the body in whose context
  /// the shell's links are computed is null or is not the face's. A shell absent from the upward
  /// topology raises 0x2000d, an invalid tag the invalid upward modelling error. When the side
  /// holds this shell already nothing changes; when it holds another one, `mode` 1 raises the
  /// twisted-volume error, a mode above 0 replaces it, and a mode of 0 or less keeps it (the
  /// shell is set only on an empty side).
  void SetSideShell(KyrVqShell* shell, int mode);
  /// 1 when `shell` is the left shell, -1 when it is the right one; the same shell on both sides
  /// (both null included) or a shell on neither side raises 0x2000d.
  KyrSubdBoolean GetOriVsShell(KyrVqShell* shell) const;

  /// 1 when `shell` (null raises 0x2000d) is in the upward topology, else -1; with `onlyShell`
  /// 1 the shell must also be the face's single upward entry.
  KyrSubdBoolean IsBoundedByShell(KyrVqShell* shell, int onlyShell);
  /// The one of the two side shells that takes part in the running operation: the only one
  /// set; with both set, the operand shell the session fixes (which must be one of them), else
  /// the side matching the session's single inter-topology shells (null when neither matches;
  /// both matching is null under operation 9 and raises 0x2000d otherwise).
  KyrVqShell* SelectOperandShell();
  /// The orientation of the face against the material of the operand it bounds: through the
  /// operand shell's orientation against its federator (1 for a left shell located 2 or without
  /// federator, -1 for such a right shell); without operand shell 1, or the orientation in the
  /// shared skin when the face has one.
  KyrSubdBoolean RetrieveOriVsMaterial() override;
  /// Writes the federators of the shells on the left and on the right of the face (each
  /// output may be null). The face's class must lie in `body` (else 0x20006); a shell whose
  /// orientation against its federator is 2, or two live federators on one side, raise 0x20006.
  using KyrSubdFace::RetrieveFederators;
  void RetrieveFederators(KyrVqBody* body, KyrSubdUpperDimContainer** left,
                          KyrSubdUpperDimContainer** right);
  /// The number of upward entries whose shell is also in `other`'s upward topology; the last
  /// one found goes to `lastCommon` (untouched when none). A dead `other` raises 0x2000d.
  int RetrieveCommonShells(KyrSubdBoundingFace* other, KyrVqShell*& lastCommon);
  /// The engine occurrence of the model face behind `cell`, null for a null cell or one that is
  /// no face.
  static KyrSubdBoundingFace* RetrieveFromFace(KyrCell* cell);
  /// Marks every shell of the upward topology touched (`flag`) or not; an invalid tag raises
  /// the model's invalid upward modelling error.
  void SetShellsTouched(KyrSubdBoolean flag);
  /// A new operator error "TopObInBoolIncompleteCut_ERR_4503" (catalogue
  /// "KyrTopologicalObjects") with one diagnosis "TopObInBoolTwistedVolume_ERR_4510" located on
  /// a standalone copy of the face and on the input body it comes from. The caller throws it.
  KyrTopOpInError* CreateTwistedVolumeError();

  // ---- Shared skin and cutting state -----------------------------------------------------

  /// The intersection skin that holds the face, null when none.
  KyrSubdIntersectionSkin* GetShared() const { return _Shared; }
  /// The shared skin, as GetShared (the engine face answers null).
  KyrSubdIntersectionSkin* RetrieveShared() override { return _Shared; }
  /// Makes `skin` (may be null) the shared skin; the skin keeps its own list of faces.
  void SetShared(KyrSubdIntersectionSkin* skin) { _Shared = skin; }
  /// The orientation in the shared skin: 1, -1 and 0 as stored, any other value as 2.
  KyrSubdBoolean GetOriVsShared() const;
  /// Stores 1, -1 and 0 unchanged and any other value as 2; answers the value stored.
  KyrSubdBoolean SetOriVsShared(KyrSubdBoolean orientation);
  /// The cutting state: 1, -1, 0 as stored, any other value as 2.
  KyrSubdBoolean HasCuttings() const;
  /// Stores the cutting state.
  void SetHasCuttings(KyrSubdBoolean state) { _HasCuttings = static_cast<int16_t>(state); }
  /// The coupling state, kept in the face surface's intersected mark: TRUE while the face's
  /// vertices still have to be coupled by the shell's report (raised by the face/face
  /// intersections, the lying edges and the touch-downs that kept a cutting), FALSE once they
  /// are; 1, -1, 0 as stored, any other value as 2; 0 on a face that is no face surface.
  KyrSubdBoolean GetCouplingState() const;
  /// Stores `state` as the coupling state; a face that is no face surface is an internal error.
  void SetCouplingState(KyrSubdBoolean state);
  /// The fast-run record of a shared face, null when none.
  KyrDynBooleanSharedFaceSubdData* GetSharedFaceSubdData() const { return _SharedFaceSubdData; }
  /// Attaches `record` (not owned, null detaches) as the face's shared-face record; made by
  /// CreateSharedFaceSubdData, which attaches its record to the face it names.
  void SetSharedFaceSubdData(KyrDynBooleanSharedFaceSubdData* record) {
    _SharedFaceSubdData = record;
  }
  /// The shared-face record, as GetSharedFaceSubdData.
  KyrDynBooleanSharedFaceSubdData* GetBoundingLink() override { return _SharedFaceSubdData; }
  /// 4 (UNSET) without shared skin, else the shared skin's position against the 3D disconnector.
  KyrSubdPosition RetrievePositionVs3DDisconnector() override;

  // ---- Engine operations of an input face (KyrSubdBoundingFace_Shells.cpp) ---------------

  /// Nothing for a bounding face.
  void TouchDownTopology(KyrSubdOccurence* other, KyrSubdBoolean layDownBody, KyrSubdBoolean side,
                         KyrSubdArrayOccurenceP& results, double tolerance,
                         KyrSubdArrayEdgeP* edges) override;
  // ---- Touch-down of an edge on the face (KyrSubdBoundingFace_TouchDown.cpp) -------------
  /// Lays `edge` (live) down on the face: its image (LayDownEdge) is relimited by the face, each
  /// piece validated against the edge in the lay-down and sewing kinds (and in the projection
  /// kind with a positive `tolerance`); refused pieces are destroyed, kept ones appended to
  /// `results` (required), and the face then has cuttings. An operation error of the work is
  /// answered when `returnError` is 1 or the session runs a smart projection, thrown otherwise;
  /// null when none.
  class KyrError* TouchDownEdge(KyrSubdBoundingEdge* edge, const KyrMathDirection* direction,
                                double tolerance, KyrSubdBoolean flag,
                                KyrSubdArrayOccurenceP* results, int returnError,
                                KyrPairCacheHolder* cache);
  /// The raw image of `edge` on the face into `results`: from the edge's p-curve on the face's
  /// surface, one intersection edge with its projection datum; without one, the projection of
  /// the edge when `flag` is FALSE, nothing otherwise.
  void LayDownEdge(KyrSubdBoundingEdge* edge, const KyrMathDirection* direction, double tolerance,
                   KyrSubdBoolean flag, KyrSubdArrayOccurenceP* results, KyrPairCacheHolder* cache);
  // ---- Projection of an edge onto the face (KyrSubdBoundingFace_Projection.cpp) -----------
  /// The projection of `edge` (live) onto the face into `results` (required). In the projection
  /// kinds with a cache (`cache` and the table it points to may be null; the cache belongs to
  /// the caller), the solutions of the pair (face, edge) are computed once, kept in the cache
  /// as a projection-result list and turned into engine objects from there; otherwise
  /// ProjectEdgeOnFace. A missing class or factory, or a projection operator not made, raises
  /// 0x2000d; a platform error of the projection leaves after clean-up, nothing cached.
  void ProjectEdgeWithCache(KyrSubdBoundingEdge* edge, const KyrMathDirection* direction,
                            double tolerance, KyrSubdArrayOccurenceP* results,
                            KyrPairCacheHolder* cache);
  /// Projects `edge` (live) onto the face along `direction` (null: the normal) and appends to
  /// `results` (required) an intersection edge per curve solution, with its projection datum
  /// through the solution's map and its distance (journal item 21 when the session reports),
  /// then, from the level of Projection_BooleanSoftware, an intersection vertex per accepted
  /// point solution with its degenerate datum (a refused point leaves the factory); results that
  /// share an extremity are joined there. Missing operators, curves, points or made objects raise
  /// 0x2000d; a platform error leaves after the operator is released, with this position.
  void ProjectEdgeOnFace(KyrSubdBoundingEdge* edge, const KyrMathDirection* direction,
                         double tolerance, KyrSubdArrayOccurenceP* results);
  /// The platform's projection of `edge` (live, live extremities) between its extremities onto
  /// the face's support surface within the face's parameter box (grown by the lay-down
  /// tolerance, kept within the surface's limits and the half period that holds it), along
  /// `direction` (null: the normal), configured for the session's operation and `tolerance`;
  /// not run. The caller releases it (Remove). A missing class, factory, box or operator raises
  /// 0x2000d.
  KyrProjectionCrvSur* CreateEdgeProjection(KyrSubdBoundingEdge* edge,
                                            const KyrMathDirection* direction, double tolerance);
  /// How far `edge` (required) lies from the face, projecting along `direction` (null: the
  /// normal): the distance of their 3D boxes when it is 100 resolutions or more; otherwise, when
  /// a projection of an end vertex survives the face's relimitation, the larger of the box
  /// distance and, for each end vertex whose projection met no platform error, the distance to
  /// its nearest surviving projection (resolution x KyrMathInfinite when none survives); else
  /// the box distance. A missing factory or box raises 0x2000d; pending tolerance errors of the
  /// factory's tolerance are raised first.
  double ComputeProjectionDistance(KyrSubdBoundingEdge* edge, const KyrMathDirection* direction);
  /// Projects the point of `vertex` (live) onto the face's support surface within the face's
  /// parameter box (grown by the lay-down tolerance, kept within the surface's limits and the
  /// half period that holds it), along `direction` (null: the normal), and appends to `results`
  /// (required) a new intersection vertex per projected point. A face without class, missing
  /// session parameters, box, operator, point or vertex raise 0x2000d; a platform error leaves
  /// after the operator is released, with this position.
  void ProjectVertexOnFace(KyrSubdVertex* vertex, const KyrMathDirection* direction,
                           KyrSubdArrayOccurenceP* results);
  /// The distance at which `edge` projects onto this face along `direction` (null: the normal):
  /// its projection distance (ComputeProjectionDistance). `maximumDistance`, the bound of the
  /// caller's projection, cuts nothing: the callers keep the smaller of the answer and their own
  /// gap.
  double ProjectEdge(KyrSubdBoundingEdge* edge, const KyrMathDirection* direction,
                     double maximumDistance);
  /// A virtual edge meets nothing on an input face; a face without class raises 0x2000d.
  void IsIntersectedByVirtualEdge(KyrSubdVirtualEdge* edge,
                                  KyrSubdArrayOccurenceP& results) override;
  /// The intersection of an edge with the face (KyrSubdBoundingFace_EdgeIntersect.cpp): the
  /// intersection vertices where the edge pierces the face's surface and the intersection edges
  /// where it runs on it, appended to `results`; nothing when their 3D boxes are apart within
  /// the factory resolution. A null or dead edge, or one without class, raises 0x2000d.
  void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) override;
  /// The edge has a p-curve on the face's support surface: it is duplicated onto a new model
  /// edge of the container body with two new model vertices (each on a new point gathering the
  /// point at its end), and the inter of the duplicate is appended to `results`; the creation is
  /// journalled. The model cells made leave the body again when the duplication fails.
  void IntersectWithEdgeOnSupport(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results);
  /// The platform's crossing of the edge curve, between the edge's extremities, with the
  /// support surface within the face's parameter box: twin intersection vertices per point
  /// (the one on the edge appended), a model edge, intersection edges and a confused edge per
  /// stretch on the surface (the intersection edge on the edge's curve appended). The operator
  /// is released before any error leaves.
  void IntersectWithCrossingEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results);
  /// The engine face's check; a shared skin that is set but no longer live raises 0x2000d.
  void SubdCheck() override;
  /// The self-check of the face into `report`, one record (error value 10, the model face
  /// first among its objects) per fault: "SubdFace.WithoutClass" (no model face; nothing else
  /// is checked), "SubdFace.NotOccurenceOfClass" (the model face's engine face is another),
  /// "SubdFace.InvalidUpwardEntry" (an entry without shell or with a tag other than 0 and 1),
  /// "SubdFace.ShellTwice" (a shell entered twice on one side), "SubdFace.NotInShell" (a shell
  /// of the upward topology that does not hold the model face on the entry's side),
  /// "SubdFace.SideShellNotUpward" (in an upward context, a left or right shell that is no
  /// entry of its side), "SubdFace.SameShellOnBothSides" and "SubdFace.DeadSharedSkin".
  void CheckUp(KyrVq_CHECKUP& report) override;
  /// Reports the model face (journal item type 26, no result) into the session's journal when
  /// there is one and its face reporting switch is 1; the arguments are not used.
  void LogInJournal(KyrVqBody* body, int type, KyrSubdArrayOccurenceP* occurrences) override;
  /// Null when the model face has no domain located full (other than wires); else a smart
  /// duplicate of the occurrence from `first` into `second` (topological data of the session's
  /// configuration and journal) whose model face has lost those domains
  /// (KyrVqShell_SubdCleanup.cpp). A face without model face, or a failed duplication, raises the
  /// engine internal error.
  KyrSubdBoundingFace* CleanFullInFace(KyrVqBody* first, KyrVqBody* second);
  /// The self-check inventory line of the face (its class's tag, its shells' tags with its side
  /// and its shared skin), `level` steps deep after `text`, through the dump service.
  virtual void Inventory(int level, char* text);

  // ---- Life and dumps --------------------------------------------------------------------

  /// Unlinks the face from its left and right shells, the engine face's isolation, then leaves
  /// the shared skin.
  void Isolate() override;
  /// Resets the upward topology, clears the two shells, then the engine face's PreDeleteClean.
  void PreDeleteClean() override;
  /// The engine face's dump; the full form (FALSE) adds "  _Shared               :  ",
  /// "  _UpwardTopology       :  " ("Shl[tag] (+) ; " per entry, a line break and 31 blanks after
  /// the positions 0, 7, 14 ... that are not the last, "AUCUNE" when empty),
  /// "  _LeftShell            :  " ("LS[tag]") and "  _RightShell           :  " ("RS[tag]"),
  /// "(NULL)" for a missing link.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

  // The shells' confusion test (KyrSubdBoundingFace_Services.cpp)
  /// TRUE when the face is covered by the faces confused with it, FALSE otherwise.
  KyrSubdBoolean IsTotallyConfused();

  // ---- Services to the shell and skin steps (KyrSubdBoundingFace_Services.cpp, _DebugCopy.cpp)
  /// Each loop adds the faces adjacent to it across the 3D disconnector of `skin`: 1 when one
  /// did, else -1.
  KyrSubdBoolean AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin* skin, KyrVqShell* shell,
                                                  uint8_t flag);
  /// A new intersection skin of `composite` holding this face alone.
  KyrSubdIntersectionSkin* CreateOwnIntersectionSkin(KyrSubdCompositeShell* composite);
  /// The face of `occurrence` takes this face's place in every shell that holds it.
  void ReplaceInShells(KyrSubdOccurence* occurrence, KyrSubdBoolean orientation);
  /// The model face of `face` (live, with a model face, else 0x2000d) takes this face's place
  /// in every shell that holds it, with `orientation` against this face's side in each shell
  /// (UNSET keeps that side); this face leaves those shells. Nothing else of either face
  /// changes.
  void MoveToShell(KyrSubdBoundingFace* face, KyrSubdBoolean orientation);
  /// Appends to `faces` this face and, with `recurse` 1, the faces of `shell` reached from its
  /// loops; a face already there is not added twice.
  void ExtractFacesFromShell(KyrVqShell* shell, KyrSubdBoolean recurse, KyrSubdArrayFaceP* faces);
  /// The boundary healer's propagation: checks the boundary of the faces of `shell` reached
  /// from this face, in repair mode when `repair` is 1.
  void PropagateBoundaryCheck(KyrVqShell* shell, KyrSubdArrayFaceP* found,
                              KyrSubdArrayFaceP* visited, int repair);
  /// The dot product of the normals of this face and `other` at an end of `edge`.
  double DotNormalsAtVertex(KyrSubdBoundingFace* other, KyrVqEdge* edge);
  /// A copy of the face without its outer loops, from `source` into `target`, or null.
  KyrSubdBoundingFace* DuplicateWithoutOuterLoops(KyrVqBody* source, KyrVqBody* target);
  /// Saves this face and `other` with their shells when the face/face debug switch is on.
  void SaveFacesForDebug(KyrSubdBoundingFace* other, KyrVqShell* shell, KyrVqShell* otherShell);

  // ---- Scars and sides of boundary skins (multivolume/KyrSubdIntersectionSkin_ClassifyScars.cpp)
  /// Each loop of the face cleans its scars against the face's shared skin (none: 0x2000d).
  void CleanLoopScars();
  /// A point of the face away from the scars of its loops (KyrSubdBoundingFace_OutOfScar.cpp):
  /// 1 with `point` written, -1 when no loop finds one, 2 for a face without loops. With `mode`
  /// 1 a face whose loops find none takes a point inside it beside its edges (1), none at all
  /// being 0x20006. A face without domains raises 0x2000d.
  KyrSubdBoolean EvaluateXYZPointOutOfScar(KyrMathPoint& point, KyrSubdBoolean mode);
  /// The scalar product of the normals of the model faces of `face` and `other` at an end of
  /// `edge` (its start vertex first): its sign tells whether two coincident faces run the same
  /// way. Null or collected faces, a null edge, or no end where both normals are found: 0x2000d.
  static double EvalNormalDotTangent(KyrSubdBoundingFace* face, KyrSubdFace* other,
                                     class KyrVqEdge* edge);

 protected:
  /// The intersection skin that holds the face (not owned), null when none.
  KyrSubdIntersectionSkin* _Shared = nullptr;
  /// Orientation of the face in its shared skin: 1, -1, 0 none, 2 unset.
  int16_t _OriVsShared = KyrSubdBooleanUnset;
  /// Cutting state (TRUE once something was cut on the face).
  int16_t _HasCuttings = KyrSubdBooleanFalse;
  /// The fast-run record of a shared face (not owned), null when none.
  KyrDynBooleanSharedFaceSubdData* _SharedFaceSubdData = nullptr;
  /// The shells that contain the face, with its orientation in each.
  UpwardTopology _UpwardTopology;
  /// The shell in which the face has orientation +1 (not owned), null when none.
  KyrVqShell* _LeftShell = nullptr;
  /// The shell in which the face has orientation -1 (not owned), null when none.
  KyrVqShell* _RightShell = nullptr;
};
