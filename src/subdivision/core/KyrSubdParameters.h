#pragma once

#include <cstddef>

#include "KyrSubdOperation.h"
#include "KyrSubdTypes.h"

class KyrBody;
class KyrCell;
class KyrOrxJournalList;
struct KyrOrxNewMetaBloc;
class KyrSoftwareConfiguration;
class KyrIntersectFilteringTools;
class KyrSubdArrayEdgeP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayTouchDownDataP;
class KyrSubdArrayVqShellP;
class KyrSubdContextForFastRunExt;
class KyrSubdEdge;
class KyrSubdEdgeCurveComputation;
class KyrSubdGarbageCollector;
class KyrSubdIntersectionVertex;
class KyrSubdOccurence;
class KyrSubdSewingGaps;
class KyrVqBody;
class KyrTopOperator;
class KyrVoBContactCheck;
class KyrBooleanFaceEqualityManager;
class KyrSubdVolumeDuplicationMemory;
class KyrSubdVolumeSubstitutionMap;
class KyrTopOpEnvironment;
class KyrVqShell;

/// The session's coupling criterion: whether two intersection vertices found on the edges `e` and
/// `f` may be coupled (1 TRUE, -1 FALSE); `record` receives the coupling data it computed, or null.
using KyrSubdCouplingCriterion = int (*)(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                                         KyrSubdEdge* e, KyrSubdEdge* f,
                                         KyrSubdEdgeCurveComputation*& record);

/// The compatible callback of the session: called at the end of a simplified compatible fusion
/// with the occurrence, the other occurrence and the three sorted arrays of pieces (this
/// occurrence only, the other only, both). Its answer is not used.
using KyrSubdCompatibleCallback = int (*)(KyrSubdOccurence* occurrence, KyrSubdOccurence* other,
                                          KyrSubdArrayOccurenceP& thisOnly,
                                          KyrSubdArrayOccurenceP& otherOnly,
                                          KyrSubdArrayOccurenceP& both);

/// The selection callback of the session: whether the intersection vertex `vertex` is chosen
/// (1) for `edge` and `occurrence` by the step that installed it (`context` is that step's);
/// `word`, shared by the calls of one selection, receives the value the choice comes with.
using KyrSubdSelectionCallback = int (*)(void* context, KyrSubdIntersectionVertex* vertex,
                                         KyrSubdEdge* edge, KyrSubdOccurence* occurrence,
                                         int* word);

/// The report procedure of the running report step: reports the intersection vertex `vertex`
/// onto `other`, both lying on the occurrence `common`; `record` is the step's own data, or null.
using KyrSubdReportFunction = void (*)(KyrSubdIntersectionVertex* vertex,
                                       KyrSubdIntersectionVertex* other, KyrSubdOccurence* common,
                                       void* record);

/// The restriction of the face pairs of a topology intersection between two shells: a non-zero
/// attribute key restricts the pairs to faces carrying the attribute of that key; the filter,
/// when set, is called with the public faces of a pair, which is intersected when it answers 0
/// or 1.
struct KyrSubdInterTopoRestriction {
  int _AttributeKey = 0;
  int (*_Filter)(KyrCell* face1, KyrCell* face2) = nullptr;
};

/// The parameters of a subdivision session: the one record of settings that the engine reads
/// while it runs (KyrSubdSession::GetParameters gives the record of the innermost session). A
/// plain record: the engine reads and writes the public fields directly; the software
/// configuration is set only through SetConfiguration, which keeps its reference count right.
///
/// Ownership: the record holds a reference on its software configuration, owns its two single
/// inter-topology shell arrays, and owns its edge array while `_EdgesBorrowed` is FALSE (a copy
/// of a record borrows the edge array of its source). Every other pointer (body, journal, shells,
/// garbage collector, occurrence arrays) belongs to whoever set it.
///
/// Records of sessions nested deeper than the second level are allocated from the TEMP pool
/// under the class name "KyrSubdParameters", 3 to a block.
class KyrSubdParameters {
 public:
  /// A record with every field at its initial value (listed with each field).
  KyrSubdParameters();
  /// A copy of `*source` (defaults when `source` is null): every field is copied, a reference is
  /// taken on the configuration, the edge array is borrowed (`_EdgesBorrowed` TRUE when the
  /// source has one, FALSE otherwise), and the single inter-topology shell arrays are copied
  /// into arrays of the record's own (so that either record may drop its own).
  explicit KyrSubdParameters(const KyrSubdParameters* source);
  /// The same as the constructor from a pointer.
  KyrSubdParameters(const KyrSubdParameters& source);
  /// Frees the owned data of the target (owned edge array, single-shell arrays), releases its
  /// configuration, then copies `source` as the copy constructor does. Self-assignment changes
  /// nothing.
  KyrSubdParameters& operator=(const KyrSubdParameters& source);
  /// Frees the owned edge array and the single-shell arrays and releases the configuration.
  ~KyrSubdParameters();

  /// Holds `configuration` when it differs from the current one: the current one is released
  /// (when set), the new one stored and referenced (when not null). Setting the one already held
  /// keeps a single reference on it.
  void SetConfiguration(KyrSoftwareConfiguration* configuration);

  /// Restricts the inter-topology step to one shell on each side: for each shell given, a
  /// one-element shell array holding it is made; a null shell leaves its side unset. Both sides
  /// must be unset before, else the engine internal error 0x2000d (nothing is changed then).
  void SetSingleInterTopoShells(KyrVqShell* firstShell, KyrVqShell* secondShell);
  /// Restricts the first side only: `shell` (when not null) becomes the only element of the
  /// first single-shell array. The first side must be unset, and no pair lent, before, else
  /// internal error 0x2000d.
  void SetSingleInterTopoShell(KyrVqShell* shell);
  /// Lends the two sides' inter-topology shell arrays: `firstShells` and `secondShells` (either
  /// may be null) are stored as they stand, not copied and not owned, until
  /// ResetInterTopoShells. Both sides must be unset before, else the engine internal error
  /// 0x2000d (nothing is changed then).
  void LendInterTopoShells(KyrSubdArrayVqShellP* firstShells, KyrSubdArrayVqShellP* secondShells);
  /// Deletes both single-shell arrays (a lent pair is only forgotten) and leaves both sides
  /// unset.
  void ResetInterTopoShells();
  /// The single shell of each side, null for a side that is unset. A side whose array does not
  /// hold exactly one shell raises the engine internal error 0x2000d.
  void GetSingleInterTopoShells(KyrVqShell*& firstShell, KyrVqShell*& secondShell) const;
  /// The first side's inter-topology shell array, null when unset (not given away).
  KyrSubdArrayVqShellP* GetFirstInterTopoShells() const { return firstSingleShells_; }
  /// The second side's, null when unset.
  KyrSubdArrayVqShellP* GetSecondInterTopoShells() const { return secondSingleShells_; }

  /// Puts the record back to its initial state, as the session does on the records of its two
  /// outermost levels when their session closes: the owned edge array is deleted, the
  /// single-shell arrays too, the configuration is released, and every field returns to its
  /// initial value.
  void Reset();

  /// The operand body that holds `cell`: of the input bodies that the session's operator
  /// records, the last one whose cells include it. Null when `parameters` or `cell` is null,
  /// when no body holds it, or when the parameters record no calling operator.
  static KyrBody* RetrieveInputBodies(KyrSubdParameters* parameters, KyrCell* cell);
  /// The flag of operand 1 or 2 (1 or -1) that the filtering tools hold; 0 without tools or for
  /// another operand number.
  int GetOperandFlag(int operand) const;

  /// Pooled allocation (TEMP family, "KyrSubdParameters", 3 a block); null when the pool has no
  /// memory (nothing is then constructed).
  static void* operator new(std::size_t size) noexcept;
  /// Gives the memory back to the pool.
  static void operator delete(void* p);

  // The fields. Initial values in brackets.

  /// The software configuration [null]; referenced while held; set through SetConfiguration.
  KyrSoftwareConfiguration* _SoftwareConfiguration = nullptr;
  /// The result body of the operation, which receives the model cells that the engine makes
  /// [null].
  KyrVqBody* _ContainerBody = nullptr;
  /// The journal of the running operator, null when it keeps none [null].
  KyrOrxJournalList* _Journal = nullptr;
  /// The environment of the running operator (its pairs of cells already treated), null unless
  /// an operator attached one; not owned [null].
  KyrTopOpEnvironment* _Environment = nullptr;
  /// Journal flag: engine results are journalled into `_Journal` when it is 1 [1].
  int _JournalMode = 1;
  /// Whether the deletion of a model vertex is reported into the journal (1 yes, -1 no) [-1].
  int _VertexReportingMode = -1;
  /// Whether the deletion of a model edge is reported into the journal (1 yes, -1 no) [-1].
  int _EdgeReportingMode = -1;
  /// Whether the faces that the healer disconnection treats are reported into the journal (1
  /// yes, -1 no) [-1].
  int _FaceReportingMode = -1;
  /// Whether the model edges that merge two confused edges are reported into the journal as
  /// creations (-1 yes, any other value no) [-1].
  int _MergeReportingMode = -1;
  /// The operation that the session runs [KyrSubdOperationUnset].
  KyrSubdOperation _OperationType = KyrSubdOperationUnset;
  /// A length used as the minimal gap of the cut checks; -1.0 when unset [-1.0].
  double _MinimalGap = -1.0;
  /// The touch-down threshold of the projection and lay-down kinds (4 to 8), a length; -1.0
  /// when unset [-1.0].
  double _TouchDownThreshold = -1.0;
  /// Whether the run projects or lays edges down on the other operand (1) or not (-1); the
  /// corner walks of the bounding vertices run only while it is 1 [-1].
  int _ProjectionFlag = -1;
  /// The operand shell of the running step, may be null [null].
  KyrVqShell* _CurrentShell = nullptr;
  /// Set to 1 by the report of vertices between bounding edges [0].
  int _ReportFlag = 0;
  /// The shell to which the recovery after a failed intersection restricts its gap computations,
  /// may be null [null].
  KyrVqShell* _GapShell = nullptr;
  /// The shell on which the wires of an intersection of wires lying on a shell lie, may be null
  /// [null]; the dead-end decisions of the scar completion keep open ends lying on it.
  KyrVqShell* _SupportShell = nullptr;
  /// The shell on which a wire's admissibility is being computed, for the length of that
  /// computation; null otherwise [null].
  KyrVqShell* _LayDownShell = nullptr;
  /// The dead-end switch of the wire projections: 1 lets the scar completion decide the chains
  /// none of whose edges is marked not multi-confused, -1 not [-1].
  int _ProjectionDeadEndMode = -1;
  /// The global garbage collector of dead engine objects, null when none is installed [null];
  /// shared with the sessions nested in this one.
  KyrSubdGarbageCollector* _GarbageCollector = nullptr;
  /// The work list of occurrences of the running step, may be null [null].
  KyrSubdArrayOccurenceP* _CurrentOccurences = nullptr;
  /// The array into which the engine adds the occurrences it creates, may be null [null].
  KyrSubdArrayOccurenceP* _OutputOccurences = nullptr;
  /// 1 while missing intersections are reported onto faces [0].
  int _ReportMissingMode = 0;
  /// The homogenisation array of the one-side confusion homogenisation of a wire, registered
  /// for its duration; a cut leader registered there is replaced by its pieces [null].
  KyrSubdArrayOccurenceP* _CurrentHomogenizationArray = nullptr;
  /// The missing intersection vertices found by the vertex coupling of an edge's report,
  /// registered for its duration [null].
  KyrSubdArrayIntersectionVertexP* _CurrentMissingList = nullptr;
  /// The list into which every confused face made during an intersection appends itself, may be
  /// null [null].
  KyrSubdArrayOccurenceP* _CreatedConfusedFaces = nullptr;
  /// The list into which every confused edge made inside the session appends itself, may be
  /// null [null].
  KyrSubdArrayOccurenceP* _ConfusionOccurences = nullptr;
  /// The occurrences under tracking, of any kind, put there by the steps that follow them: an
  /// intersection edge that a confusion limit edge takes as its limit leaves it, and so does an
  /// intersection vertex when it is deleted; may be null [null]. Apart from
  /// `_IntersectionVertices`, which every intersection vertex joins when it is made.
  KyrSubdArrayOccurenceP* _TrackedOccurences = nullptr;
  /// The list into which every intersection vertex appends itself when it is made, and which it
  /// leaves when it is deleted (DeleteFromArrays), may be null [null].
  KyrSubdArrayIntersectionVertexP* _IntersectionVertices = nullptr;
  /// The intersection vertices standing free (no corner limit, no bounding link) that a step
  /// keeps for later; a vertex that becomes the limit of a reported confusion leaves it. May
  /// be null [null]; not owned.
  KyrSubdArrayIntersectionVertexP* _FreeIntersectionVertices = nullptr;
  /// TRUE while the geometric intersection check disposes of invalid elements [FALSE].
  KyrSubdBoolean _IntersectionFound = KyrSubdBooleanFalse;
  /// The compatible callback, may be null [null].
  KyrSubdCompatibleCallback _CompatibleCallback = nullptr;
  /// The selection callback, may be null [null].
  KyrSubdSelectionCallback _SelectionCallback = nullptr;
  /// The edges recorded by the engine steps, may be null [null].
  KyrSubdArrayEdgeP* _Edges = nullptr;
  /// Records `edge` (once) among `_Edges` as an edge whose curve the two-dimensional
  /// intersection check of edges found invalid, making the array when there is none.
  void AddEdgeWithInvalidCurve(KyrSubdEdge* edge);
  /// TRUE when `_Edges` is borrowed from another record, FALSE when the record owns it [FALSE].
  KyrSubdBoolean _EdgesBorrowed = KyrSubdBooleanFalse;
  /// Whether a face step that checks the contact of confused faces runs: while it is FALSE an
  /// edge that joins the class of a multi-confused edge becomes multi-confused itself [FALSE].
  KyrSubdBoolean _MultiConfusedPropagation = KyrSubdBooleanFalse;
  /// TRUE while an intersection edge re-intersects loops during the coupling of intersection
  /// edges: the edge/edge intersection then leaves out the extremities already known [FALSE].
  KyrSubdBoolean _ReIntersectionMode = KyrSubdBooleanFalse;
  /// TRUE asks the p-curve/p-curve operator for stable confusions [FALSE].
  KyrSubdBoolean _StabilizeConfusions = KyrSubdBooleanFalse;
  /// TRUE: the intersections of edges in space flag the tangential point solutions they meet.
  KyrSubdBoolean _TangentialWarning = KyrSubdBooleanFalse;
  /// How an edge curve disconnects its interior: TRUE cuts its whole class at the class's
  /// cuttings (the booleans), FALSE splits the occurrence alone at them (local cell editing).
  KyrSubdBoolean _DisconnectionMode = KyrSubdBooleanTrue;
  /// TRUE makes the signatures and crossings of wire edges be read on their edge curves [FALSE].
  KyrSubdBoolean _EdgeCurveSignature = KyrSubdBooleanFalse;
  /// The cutting-edge test that the homogenisation of cuttings hands to the tangency of two
  /// edges at a common vertex (KyrSubdEdge::IsTangentTo): TRUE lets a dead end among three or
  /// more cutting edges be named instead of measured [TRUE].
  KyrSubdBoolean _TangencyCuttingEdgeTest = KyrSubdBooleanTrue;
  // Settings the boolean toolbox hands over (KyrTopologicalOperator::FillSubdParameters); none
  // is owned here.
  /// The filter of the face pairs to intersect [null].
  KyrIntersectFilteringTools* _FilteringTools = nullptr;
  /// The attribute key of face-versus-volume positions [0].
  int _AttributeKeyForFaceVsVolPosition = 0;
  /// Whether every cell is reported (1 yes, -1 no) [-1].
  int _AllCellsExpected = -1;
  /// Whether volumes are reported (1 yes, -1 no) [-1].
  int _VolumeReportingMode = -1;
  /// Whether the result is left unsimplified (1 yes, -1 no) [-1].
  int _NoSimplification = -1;
  /// The volume-of-body contact check [null].
  KyrVoBContactCheck* _VoBContactCheck = nullptr;
  /// The fast-run context of the run [null].
  KyrSubdContextForFastRunExt* _ContextForFastRun = nullptr;
  /// The volumes that answer in place of others (not owned: the map sets and clears it) [null].
  KyrSubdVolumeSubstitutionMap* _VolumeSubstitutionMap = nullptr;
  /// The operator on whose behalf the engine runs, to which it appends its warnings [null].
  KyrTopOperator* _CallingOperator = nullptr;
  /// The report mode of the journal of cuttings: 1 also journals the extremities of reported
  /// edges, the intersection vertices and the confused faces through their own journal [0].
  int _ReportMode = 0;
  /// Whether an edge's class cut first reports the contents of the other edge curves of its
  /// model edge onto it (and every edge curve then asks for equal cutting counts) [FALSE].
  KyrSubdBoolean _ClassReportMode = KyrSubdBooleanFalse;
  /// Whether the occurrences of a model edge may carry different counts of cutting vertices
  /// when its class is cut: FALSE asks the class cut to check that they are equal [TRUE].
  KyrSubdBoolean _UnequalCuttingCounts = KyrSubdBooleanTrue;
  /// Whether the report between two non-manifold uses of an edge stops after pairing their
  /// tables, its inner vertices being coupled later [FALSE].
  KyrSubdBoolean _NonManifoldReportDelayed = KyrSubdBooleanFalse;
  /// The coupling criterion of the vertex coupling between two bounding edges [null].
  KyrSubdCouplingCriterion _CouplingCriterion = nullptr;
  /// How an edge sorts its cutting vertices for homogenisation: 1 counts the reported vertices
  /// with the confusion ones, -1 only those bounding a confusion [1].
  int _SortingMode = 1;
  /// Whether the vertices of the operands may be merged: the edge domains' self-check then accepts
  /// a junction of twins whose adjacency is not mutual (not 0: merging) [0].
  int _VertexMerging = 0;
  /// Whether a model vertex keeps its macro point's best point when it drops a point nothing
  /// uses any more: 1 keeps it (the best point is then never removed) [0].
  int _BestPointMode = 0;
  /// The restriction of the face pairs of the topology intersection of two shells (not owned)
  /// [null: every pair whose boxes meet].
  KyrSubdInterTopoRestriction* _InterTopoRestriction = nullptr;
  /// Not 0: the topology intersection of two shells restricted by attributes intersects only the
  /// pairs of faces on the same support surface, and takes both operands as having contacts [0].
  int _SameSupportMode = 0;
  /// The array of the occurrences a step watches while it relimits, checked when the step
  /// fails (not owned) [null].
  KyrSubdArrayOccurenceP* _TestOccurences = nullptr;
  // Faces whose cutting ended in impasses during the run (not owned), for the build warnings.
  KyrSubdArrayOccurenceP* _FacesWithImpasses = nullptr;
  /// 1 once a compatible of a cut failed in this session [0].
  int _ErrorFlag = 0;
  // The occurrences to keep from the collection when a dead end of a face graph goes (not
  // owned) [null].
  KyrSubdArrayOccurenceP* _OccurencesToKeep = nullptr;
  // Touched faces and dropped intersection edges of the dead-end removal.
  /// The faces that the removal of dead ends touched, not owned; none kept when null [null].
  KyrSubdArrayOccurenceP* _TouchedFaces = nullptr;
  /// The intersection edges that a dead end removed without flag leaves outside any container,
  /// not owned [null].
  KyrSubdArrayOccurenceP* _DroppedIntersectionEdges = nullptr;
  /// Records `face` once among `_TouchedFaces` when the parameters keep them; nothing otherwise.
  void AddTouchedFace(class KyrSubdFace* face);
  /// The face equality manager of the running volume boolean (owned; released by
  /// KyrBooleanFaceEqualityManager::Release) [null].
  KyrBooleanFaceEqualityManager* _FaceEqualityManager = nullptr;
  /// The volume duplication memory of the running boolean (owned; made by
  /// KyrSubdVolumeDuplicationMemory::Create, destroyed by its Delete; a nested record shares it)
  /// [null].
  KyrSubdVolumeDuplicationMemory* _VolumeDuplicationMemory = nullptr;
  /// The check mode of the engine's self-checks: 1 while a confused loop runs its edge domain
  /// check, which forces it for the duration [0].
  int _CheckMode = 0;
  /// The vertices in face that a face disconnected in full-loop mode left outside any face, not
  /// owned; the next face that fills its decomposition graph in full-loop mode releases them.
  /// Null: none is kept, such vertices die with their face's disconnection [null].
  KyrSubdArrayOccurenceP* _PendingVerticesInFace = nullptr;
  /// Whether the dissolution of a pair of intersection edges under repair warns of the
  /// regularisation (1 yes) [0].
  int _RegularizationWarning = 0;
  /// Appends `diagnosis` to the warnings of the calling operator; parameters without calling
  /// operator raise the engine's internal error 0x2000d.
  void AppendWarning(class KyrOrxDiagnosis* diagnosis);
  /// The distance under which the ends of two projected confusions are taken as one point when
  /// their projections merge; negative when unset [-1.0].
  double _ConfusionHomogenizationDistance = -1.0;
  /// Whether two confused edges must share their redundancy criterion to be taken as one
  /// confusion (TRUE) or are taken so whatever their criteria (any other value) [TRUE].
  KyrSubdBoolean _RedondancySwitch = KyrSubdBooleanTrue;
  /// Whether the orientation of two confusions is compared (TRUE) or taken as one side at once
  /// (any other value); the report between the uses of a non-manifold edge turns it off for its
  /// run [TRUE].
  KyrSubdBoolean _OrientationComparisonSwitch = KyrSubdBooleanTrue;
  /// The report procedure that the running shell report step installed for the length of the
  /// step (the simple one of SimpleReport), null outside such a step [null].
  KyrSubdReportFunction _ReportFunction = nullptr;
  /// The gap records of a sewing (the sew-skin operator's, not owned): the sewing appends one
  /// record for each engine edge that it sewed across a gap [null].
  KyrSubdSewingGaps* _SewingGaps = nullptr;
  /// The kind of the body a skin is sewn on: -1 a body of lumps, 1 a body of surface shells,
  /// 0 unset [0].
  int _SewingTrimmingKind = 0;
  /// Whether the touch-down of a skin reports the edges it laid down (TRUE) or not (FALSE)
  /// [FALSE].
  KyrSubdBoolean _ReportOfEdges = KyrSubdBooleanFalse;
  /// The array that receives the touch-down records of the reported edges (the touch-down
  /// operator's, not owned: the records belong to its holder) [null]. Required while
  /// `_ReportOfEdges` is TRUE.
  KyrSubdArrayTouchDownDataP* _TouchDownRecords = nullptr;
  // The vertex arrays of a running report of a homogenisation table.
  /// The arrays of intersection vertices that the running report of a homogenisation table
  /// holds (not owned; on the report's frame): a vertex deleted meanwhile leaves them [null].
  class KyrSubdReportVertexArrays* _ReportVertexArrays = nullptr;

  // Switches of the intersections of wires and of wires with shells, and of the building of
  // wires from projections.
  /// Whether the wires intersected lie on a shell (`_SupportShell`) [FALSE].
  KyrSubdBoolean _WireOnShell = KyrSubdBooleanFalse;
  /// The two call switches of the intersection of two wires (TRUE when the caller's switch is 1)
  /// [FALSE].
  KyrSubdBoolean _WireCallSwitch1 = KyrSubdBooleanFalse;
  KyrSubdBoolean _WireCallSwitch2 = KyrSubdBooleanFalse;
  /// Whether the intersection of two wires is stabilised [FALSE].
  KyrSubdBoolean _StabilizeWireWire = KyrSubdBooleanFalse;
  /// The run switch that follows the run kind; the intersections of wires with shells set it
  /// FALSE [TRUE].
  KyrSubdBoolean _FollowingRunSwitch = KyrSubdBooleanTrue;
  /// The routine that finds the wire of an intersection vertex, recorded by the intersections
  /// of wires with shells [null].
  class KyrVqWire* (*_FindWireCallback)(class KyrSubdIntersectionVertex* vertex) = nullptr;
  /// The shell that the wires are projected onto [null].
  KyrVqShell* _ProjectionShell = nullptr;
  /// The projection mode code (4 lay-down, 5 projection, 6 selected projection) [0].
  int _ProjectionModeCode = 0;
  /// The projection side: 1 or -1, 0 when unset [0].
  int _ProjectionSide = 0;
  /// The side code of a projection [0].
  int _SideCode = 0;
  /// 1 when the warnings of the run go to `_CallingOperator` [0].
  int _WarningCollection = 0;
  /// The body healer's switches: a healing runs (1) [0]; shells are healed (1) [0]; wires are
  /// healed (1) [0]; the treatment of the healing of wires against each other (8 while it runs,
  /// -1 after it) [-1].
  int _HealingSwitch = 0;
  int _ShellHealing = 0;
  int _WireHealing = 0;
  int _HealingTreatment = -1;

 private:
  // Copies the fields of `source` into this record (whose owned data is already freed).
  void CopyFrom(const KyrSubdParameters& source);
  // Frees the owned data and puts every field back to its initial value.
  void Clear();

  /// The first side's single inter-topology shell array (owned), null when unset.
  KyrSubdArrayVqShellP* firstSingleShells_ = nullptr;
  /// The second side's (owned), null when unset.
  KyrSubdArrayVqShellP* secondSingleShells_ = nullptr;
  /// Whether the two arrays above are lent by the caller (LendInterTopoShells), not owned.
  bool interTopoShellsLent_ = false;

  static KyrOrxNewMetaBloc* poolHandle_;
};
