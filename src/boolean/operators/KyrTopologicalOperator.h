#pragma once

#include <exception>

#include "KyrListTypes.h"
#include "KyrString.h"
#include "KyrTopOperator.h"
#include "KyrTopology.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrEdge;
class KyrEdgeCurve;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrVertex;
class KyrWire;
class KyrFace;
class KyrLoop;
class KyrPointOnSurface;
class KyrFaceOrder;
class KyrGeoFactory;
class KyrIntersectFilteringTools;
class KyrOrxAttrId;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrShell;
class KyrSubdContextForFastRunExt;
class KyrSubdArrayVqEdgeP;
class KyrRawCollint;
class KyrSubdParameters;
class KyrSubdSession;
class KyrSubdMultiVolume;
struct KyrSubdTrimDesignation;
class KyrTopCompatible;
class KyrTopData;
class KyrVoBContactCheck;
class KyrVqBody;
class KyrVqDomain;
class KyrCrvParam;
class KyrMathPoint;
class KyrSurParam;
class KyrVolume;
class KyrRawColldouble;

/// The way the engine classifies a pair of faces to intersect (the filtering tools' answer).
enum KyrSubdIntersectionType : int;
/// A function telling, for two faces, how the engine intersects them.
using KyrSubdIntersectingFunction = KyrSubdIntersectionType (*)(KyrFace*, KyrFace*);

/// The boolean toolbox: the object through which the operators reach the boolean and
/// cell-editing procedures. An operator makes one on a geometry factory, the topological data of
/// its run and a creation body, sets the options below and calls the toolbox's members directly;
/// the toolbox is never run as an operator itself. Its base gives it a factory, topological data
/// (configuration and journal) and warnings like every operator.
///
/// The toolbox is not re-entrant across threads: it runs on the caller's thread, holds no lock,
/// and its boolean environment and the engine it drives are process-wide.
///
/// Errors: a call that breaks a condition which a correct caller never breaks (a null body given
/// to ForceActivate, the environment opened twice or closed unopened, no factory or a factory
/// that makes no body when a fallback creation body is needed) raises the engine internal error
/// 0x2000d (KyrSubdInternalError). A missing creation body is not an error: two warning lines go
/// to the error output and a fallback body made in the factory is used.
class KyrTopologicalOperator : public KyrTopOperator {
 public:
  /// A toolbox on `factory` with the topological data `data`, freeze mode 1, creating its cells
  /// in `creationBody` (a reference is taken; may be null) within the fast-run context `context`
  /// (not owned; may be null). A factory given becomes the engine-wide factory.
  KyrTopologicalOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody,
                         KyrSubdContextForFastRunExt* context);
  /// The older form: the toolbox reports into `journal` (may be null) on a default
  /// configuration, and has no fast-run context.
  KyrTopologicalOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal, KyrBody* creationBody);
  /// Removes the fallback creation body from its factory, releases the creation body and the
  /// filtering tools, destroys the face ordering, closes a boolean environment still open and
  /// deletes the input-body lists.
  ~KyrTopologicalOperator() override;
  KyrTopologicalOperator(const KyrTopologicalOperator&) = delete;
  KyrTopologicalOperator& operator=(const KyrTopologicalOperator&) = delete;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopologicalOperator_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The operator identifier, "KyrTopologicalOperator".
  static const KyrString _OperatorId;
  /// _OperatorId's text.
  const char* GetOperatorId() const override;

  // Settings and queries: plain stores and loads unless said otherwise.
  /// Keeps the low 16 bits of `mode` as the trace level.
  void SetTraceMode(int mode) { traceMode_ = static_cast<short>(mode); }
  short GetTraceMode() const { return traceMode_; }
  void SetVertexReporting(unsigned char on) { vertexReporting_ = on; }
  unsigned char GetVertexReporting() const { return vertexReporting_; }
  void SetEdgeReporting(unsigned char on) { edgeReporting_ = on; }
  unsigned char GetEdgeReporting() const { return edgeReporting_; }
  void SetFaceReporting(unsigned char on) { faceReporting_ = on; }
  unsigned char GetFaceReporting() const { return faceReporting_; }
  void SetVolumeReporting(unsigned char on) { volumeReporting_ = on; }
  unsigned char GetVolumeReporting() const { return volumeReporting_; }
  /// Stores `expected` and, whatever its value, switches vertex, edge and face reporting on
  /// (volume reporting is left as it is).
  void SetAllCellsExpected(int expected);
  void GetAllCellsExpected(int& expected) const { expected = allCellsExpected_; }
  void SetAttributeKeyForFaceVsVolPosition(int key, const KyrOrxAttrId* id);
  int GetAttributeKeyForFaceVsVolPosition() const { return attributeKey_; }
  const KyrOrxAttrId* GetAttributeId() const { return attributeId_; }
  void SetFreezeResultBody(short mode) { freezeResultBody_ = mode; }
  short GetFreezeResultBody() const { return freezeResultBody_; }
  void SetNoSimplif(unsigned char on) { noSimplif_ = on; }
  unsigned char GetNoSimplif() const { return noSimplif_; }
  void SetNonManifoldReportDelayed(unsigned char on) { nonManifoldReportDelayed_ = on; }
  unsigned char GetNonManifoldReportDelayed() const { return nonManifoldReportDelayed_; }
  void SetSimplifOnlyModifiable(unsigned char on) { simplifOnlyModifiable_ = on; }
  unsigned char GetSimplifOnlyModifiable() const { return simplifOnlyModifiable_; }
  void SetNoSimplif_MergedCurves(short on) { noSimplifMergedCurves_ = on; }
  short GetNoSimplif_MergedCurves() const { return noSimplifMergedCurves_; }
  void SetVolumicSimplification(short on) { volumicSimplification_ = on; }
  short GetVolumicSimplification() const { return volumicSimplification_; }
  void SetLiveMode(unsigned char on) { liveMode_ = on; }
  unsigned char GetLiveMode() const { return liveMode_; }
  void SetOldSubdivide(int value) { oldSubdivide_ = value; }
  int GetOldSubdivide() const { return oldSubdivide_; }
  /// Replaces the creation body: the old one is released, a reference taken on the new one (the
  /// same body changes nothing).
  void SetCreationBody(KyrBody* body);
  KyrBody* GetCreationBody() const { return creationBody_; }
  /// Sets the journal of the operator's topological data.
  void SetJournal(KyrOrxJournalList* journal) { KyrTopOperator::SetJournal(journal); }
  void SetSubdContextForFastRunExt(KyrSubdContextForFastRunExt* context) { context_ = context; }
  KyrSubdContextForFastRunExt* GetSubdContextForFastRunExt() const { return context_; }
  void SetVoBContactCheck(KyrVoBContactCheck* check) { contactCheck_ = check; }
  KyrVoBContactCheck* GetVoBContactCheck() const { return contactCheck_; }
  void SetRemoveArtefacts(int value) { removeArtefacts_ = value; }
  int GetRemoveArtefacts() const { return removeArtefacts_; }
  void SetOperatorCaller(KyrTopOperator* caller) { operatorCaller_ = caller; }
  KyrTopOperator* GetOperatorCaller() const { return operatorCaller_; }
  /// The face ordering, null until CreateFaceOrdering made it.
  KyrFaceOrder* GetFaceOrdering() const { return faceOrdering_; }
  /// The journal of the intermediate body, null until a trimmed build sets it.
  KyrOrxJournalList* GetIntermediateJournal() const { return intermediateJournal_; }
  /// Holds `tools` in place of the current filtering tools when they differ (the held ones are
  /// released, a reference is taken on the new ones); the same tools change nothing.
  void SetIntersectFilteringTools(KyrIntersectFilteringTools* tools);
  /// Stores `function` in the filtering tools, made with their defaults when none are held.
  void SetIntersectingFunction(KyrSubdIntersectingFunction function);
  /// Appends the bodies of `first` and `second` to the toolbox's lists of input bodies of the
  /// first and second operand (each made on first use).
  void SetInputBodies(const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second);
  /// Appends the stored input bodies (when any) of the first operand to `first` and of the
  /// second to `second`.
  void ReadInputBodies(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second) override;
  /// Deletes both stored lists of input bodies.
  void ResetInputBodies();
  /// 1 when `cell` cuts `shell` (see KyrSubdBooleanOperators::IsCutting), else 0.
  static int IsCutting(KyrBody* body, KyrShell* shell, KyrCell* cell);
  /// The supports of `cell` (see KyrSubdBooleanOperators::GetAllCellSupports).
  static void GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports, int mode);
  // KyrTopologicalOperator_Cuttings.cpp: the cutting relation between cells of two bodies
  // (see KyrSubdCutting.h). Null arguments or cells without implementation raise the engine
  // internal error 0x2000d; errors met by IsCutting, RetrieveCuttingStatus and the setters have
  // their text written on the trace output and are thrown again.
  /// 1 when the edges of `wire` cut `shell` of `body`: with `allEdges` 0 when one of them cuts,
  /// otherwise when the walk met a cutting edge and no other.
  static int IsCutting(KyrBody* body, KyrShell* shell, KyrWire* wire, int allEdges);
  /// The status (0 or 1) of `vertex`'s cutting of the engine edge of `edge` on `face`'s side for
  /// `orientation` (else of the edge's cutting edge in the face). Internal error 0x2000d when
  /// the vertex has no live occurrence there, or its status code is neither -1 nor 1.
  int RetrieveCuttingStatus(KyrFace* face, KyrEdge* edge, short orientation, KyrVertex* vertex);
  /// The status of `cutting` lying on `cut` inside `face`.
  int RetrieveCuttingStatus(KyrFace* face, KyrVertex* cut, KyrVertex* cutting);
  /// The status of `vertex` lying inside `face`.
  int RetrieveCuttingStatus(KyrFace* face, KyrVertex* vertex);
  /// Inverts the position against the 3D disconnector of `edge`'s edge curves on `face`.
  void InvertCuttingPositionning(KyrFace* face, KyrEdge* edge);
  /// Recomputes the touched flags of a cell from the engine after an edit.
  void RecalculateTouched(KyrBody* body);
  void RecalculateTouched(KyrShell* shell);
  void RecalculateTouched(KyrFace* face);
  void RecalculateTouched(KyrWire* wire);
  /// Builds in `result` the wires and vertices that the cuttings the engine recorded on the shell
  /// or wire `domain` of `body` stand for (KyrTopologicalOperator_CreateWires.cpp).
  void CreateWiresFromCuttings(KyrBody* body, KyrDomain* domain, KyrBody* result,
                               unsigned char flag);
  /// `vertex` cuts `edge` at `point`, on `edge`'s side of `face` for `orientation`.
  void SetCutting(KyrFace* face, KyrEdge* edge, short orientation, KyrVertex* vertex,
                  KyrPointOnEdgeCurve* point, KyrEdge* unused);
  /// `edge` lies in `face` along `pcurve`.
  void SetCutting(KyrFace* face, KyrEdge* edge, KyrPCurve* pcurve);
  /// `cutting` lies on `cut` inside `face`.
  void SetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting, KyrEdge* unused);
  /// `edge` runs along `cutEdge` from `from` to `to` (points `p1`, `p2`), on `face` or on the
  /// faces of `shell` that `edge` bounds.
  void SetCutting(KyrShell* shell, KyrFace* face, KyrEdge* edge, short orientation,
                  KyrEdge* cutEdge, KyrCell* from, KyrCell* to, KyrPointOnEdgeCurve* p1,
                  KyrPointOnEdgeCurve* p2);
  /// Takes back the cuttings of the named pair (the cut cell first).
  void UnsetCutting(KyrEdge* cut, KyrEdge* cutting, KyrShell* shell);
  void UnsetCutting(KyrFace* face, KyrEdge* edge);
  void UnsetCutting(KyrFace* face, KyrEdge* edge, short orientation, KyrVertex* vertex);
  void UnsetCutting(KyrFace* face, KyrVertex* cut, KyrVertex* cutting);
  void UnsetCutting(KyrShell* shell, KyrEdge* edge);
  void UnsetCutting(KyrShell* shell, KyrFace* face);
  void UnsetCutting(KyrShell* shell, KyrVertex* vertex);
  void UnsetCutting(KyrShell* shell, KyrWire* wire);
  void UnsetCutting(KyrWire* wire, KyrVertex* vertex);
  /// Does nothing and answers null.
  KyrBody* IntersectFaces(KyrFace* first, KyrFace* second);

  // KyrSubdPointPositionOnFace.cpp: positions of points (codes -1 inside, 1 outside).
  /// The position of the surface parameter `point` against the loops of `face`: -1 inside (also
  /// for a face without loops), 1 outside, 2 on the boundary; `tolerance` is the factory's
  /// resolution when null. Engine internal error without factory or face.
  short CalculatePosition(KyrFace* face, const KyrSurParam& point, double* tolerance = nullptr);
  /// The same through the engine face: -1 inside, 1 outside, 0 on the boundary (then `edge` and
  /// `param` give the edge and the point's parameter on its curve), 10 undetermined; the
  /// tolerance is half the factory's resolution when null.
  short CalculatePosition(KyrFace* face, const KyrSurParam& point, KyrEdge*& edge,
                          KyrCrvParam& param, double* tolerance = nullptr);
  /// The position of `point` against `volume` through the engine volume: -1 inside, 1 outside,
  /// 0 on the boundary, 10 undetermined.
  short CalculatePosition(KyrVolume* volume, const KyrMathPoint& point);

  // Environment, ordering and activation.
  /// Opens a subdivision session of kind FALSE that stays open across the toolbox's calls.
  /// Internal error 0x2000d when one is already held.
  void OpenBooleanEnvironment();
  /// Closes the session of OpenBooleanEnvironment without error and deletes it. Internal error
  /// 0x2000d when none is held.
  void CloseBooleanEnvironment();
  /// The session held by OpenBooleanEnvironment, null when none.
  KyrSubdSession* GetBooleanEnvironment() const { return environment_; }
  /// The face ordering of the toolbox, made on first call and kept until the toolbox dies.
  KyrFaceOrder* CreateFaceOrdering();
  /// Makes the upward links of `body`'s cells those of the body itself, keeping only the links
  /// that stay inside its boundaries. Internal error 0x2000d for a null body or one with no
  /// implementation.
  void ForceActivate(KyrBody* body);

  // Simplification of a body (src/editing/KyrSimplifyOperator_Toolbox.cpp).
  /// Simplifies `body` in place with a simplification operator on the toolbox's factory and a
  /// copy of its topological data (journalled in the toolbox's journal). With
  /// SetSimplifOnlyModifiable on, only the modifiable faces are merged with each other (and, from
  /// KyrOrxVersionLevel_ThinSolid_SimplifyOnlyFaces, only faces: dimension mask 2); a body with
  /// no modifiable face is left as it is. Engine internal error 0x2000d for a null body or a
  /// toolbox without factory; the errors of the simplification pass on.
  void Simplify(KyrBody* body);

  // Booleans of two bodies (KyrSubdBooleanEntry.cpp).
  /// The union, intersection, difference (first minus second) and symmetric difference of
  /// `first` and `second`: the volume road when either holds a lump, else the lower-dimension
  /// road. Answers the result body in the toolbox's factory; the volume road answers null for
  /// an empty result, the lower-dimension road answers for empty operands (no domain) an
  /// operand itself (Union and Delta the second, Diff the first) or, for Inter, a new empty
  /// body. `shared` (faces shared by both operands, may be null) is refused by Inter and Delta
  /// of volumes. A null body (the text names it), a refused `shared` or a missing result raises
  /// the engine internal error 0x2000d; a body of another factory, a body reaching beyond the
  /// factory's model size and, on the volume road, a lump bounded by an open shell are refused
  /// with a KyrInputError before anything changes. A failure leaves no result body and the
  /// caller's journal holding what the run journalled. Union and Inter of a body with itself
  /// answer that body, Diff and Delta of a body with itself null.
  KyrBody* Union(KyrBody* first, KyrBody* second, KyrListPtrDynBoolSharedFaceData* shared);
  KyrBody* Inter(KyrBody* first, KyrBody* second, KyrListPtrDynBoolSharedFaceData* shared);
  KyrBody* Diff(KyrBody* first, KyrBody* second, KyrListPtrDynBoolSharedFaceData* shared);
  KyrBody* Delta(KyrBody* first, KyrBody* second, KyrListPtrDynBoolSharedFaceData* shared);
  // The cut road (KyrTopologicalOperator_CutRoad.cpp).
  /// Cuts the bodies of `first` and `second` against each other into a new body of the
  /// toolbox's factory, selecting nothing: every volume of the cut body keeps its selection mark
  /// (1, kept, when nothing changes it). `c1`, `c2` and `c3` receive the model volumes of the
  /// three kinds of pieces of the cut, in order: those of the first operand only, of the second
  /// only, and of both. No factory or a null body: engine internal error 0x2000d. On failure
  /// both lists are cleaned of engine data, the caller's first body is back in `first`, the
  /// result is removed from the factory and the error thrown again.
  KyrBody* CutBodies(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrListPtrKyrCell& c1,
                     KyrListPtrKyrCell& c2, KyrListPtrKyrCell& c3);
  /// The same on two bodies; when either is null the other is answered without any work.
  KyrBody* CutBodies(KyrBody* first, KyrBody* second, KyrListPtrKyrCell& c1, KyrListPtrKyrCell& c2,
                     KyrListPtrKyrCell& c3);
  /// Builds the trimmed body in place of the cut body `cut` and answers it: side 0 keeps the
  /// volumes marked 1, side 1 those marked -1 (from KyrOrxVersionLevel_BooleanCallsOneSimplif
  /// on the side is not read and the volumes marked 1 stay); the other volumes leave it, a lump
  /// left empty goes, and the body is finished (FinalizeOutput). A body that is not a Vq body:
  /// 0x2000d; a mark other than 1 and -1: 0x20006. On failure the body is cleaned of engine data
  /// and the error thrown again.
  KyrBody* BuildTrimmedBody(KyrBody* cut, int side);
  // The lower-dimension booleans of bodies without volume
  // (KyrTopologicalOperator_Compatible.cpp).
  /// The union, intersection, difference (first minus second) and symmetric difference of two
  /// bodies of which neither holds a volume domain. Union, intersection and difference go
  /// through the compatible fusion of the two bodies from
  /// KyrOrxVersionLevel_BooleanFace_ThroughCompatible of "Orx_Versionning_BooleanFace_CommonEdge"
  /// on; below it, and always for the delta, each domain of `first` is compared piece by piece
  /// with the domains of `second` in a subdivision session. Trivial operands: a union or delta
  /// with a null or domain-less operand answers the other operand itself, a difference by a
  /// null or empty second operand answers `first`, an intersection with one answers a new empty
  /// body (null, after a null report, without factory). The result belongs to the factory.
  /// Platform errors are thrown again after the operands are cleaned of engine data; a missing
  /// factory or result raises the engine internal error 0x2000d.
  KyrBody* CompatibleUnion(KyrBody* first, KyrBody* second);
  KyrBody* CompatibleInter(KyrBody* first, KyrBody* second);
  KyrBody* CompatibleDiff(KyrBody* first, KyrBody* second);
  KyrBody* CompatibleDelta(KyrBody* first, KyrBody* second);
  // The clash test (KyrTopologicalOperator_Clash.cpp).
  /// Non-zero when `first` and `second` meet: the engine's topology intersection of their
  /// multi-volumes, run only to find whether any intersection exists, finds one (any contact
  /// counts, boxes that share a face too). With `mode` non-zero a body that lies inside or on
  /// the other also clashes (KyrSubdIsInMultiVolume, each way). At levels below the engine's
  /// has-intersection run, a pair where one body has no shell is tested wire against wire (0
  /// when either has no wire). A body whose inverse links cannot be made clashes (1). The test
  /// works on a temporary active body of the factory and leaves the factory and the operands as
  /// it found them, also on error. A null body or implementation raises the engine internal
  /// error 0x2000d; an error of the engine is raised again after the clean-up.
  int IsClashing(KyrBody* first, KyrBody* second, int mode);
  // Intersection tests (KyrTopologicalOperator_IsIntersecting.cpp).
  /// IsClashing (`first`, `second`, 0).
  int IsIntersecting(KyrBody* first, KyrBody* second);
  /// Non-zero when `shell1` (of `body1`) and `shell2` (of `body2`) meet, by the engine's
  /// shell/shell topology intersection on a temporary active body. Null arguments, or the same
  /// body with shells that share topology, raise the engine internal error 0x2000d.
  int IsIntersecting(KyrShell* shell1, KyrShell* shell2, KyrBody* body1, KyrBody* body2);
  // Destruction of engine data (KyrTopologicalOperator_Destroy.cpp).
  /// Removes from the engine what it holds for `edge`, in a session of its own: the occurrences
  /// in containers of its end vertices (always with `endMode` 1; with 0 only at an end where no
  /// other edge meets or where the vertex's cutting count equals the edge's cutting answer), its
  /// cutting edges (`cutting` 0: only those not lying on the edge) with the confused edges they
  /// leave without loop, and its other occurrences but the edge curves of its domains; then the
  /// redundant cuttings at its ends. An edge with no engine occurrence leaves the factory. With
  /// a journal and edge reporting, the edge's deletion is reported once, when the removals reach
  /// the number of occurrences it had on entry. `face` and `first` are not used. A null edge
  /// raises the engine internal error 0x2000d; an object that is no edge of this library is
  /// passed over.
  void DestroyEdge(KyrEdge* edge, int endMode, KyrFace* face, unsigned char first,
                   unsigned char cutting);
  /// Removes from the engine, in a session of its own, the occurrences of `vertex` that bound no
  /// engine edge, but the intersection vertices that hold a confusion limit. A null vertex
  /// raises 0x2000d; an object that is no vertex of this library is passed over.
  void DestroyVertex(KyrVertex* vertex);
  // Repair of multiple intersections (KyrTopologicalOperator_MultipleIntersections.cpp).
  /// Repairs the side positions of the intersection edge of `edge` whose container face lies on
  /// `first`, when `flag` is 1, a confused edge of `edge` lies on `first` too and another shell
  /// crosses the intersection edge (`mode` 1: any shell but `first`; 0: any but `first` and
  /// `second`): they are recomputed against each partner of `edge` on `second` (edge curves
  /// with `mode` 1, confused edges with 0), or reset to 4 (not computed) when more than two
  /// confused edges or partners make the case ambiguous. A null argument or implementation, or
  /// an edge without occurrence array, raises the engine internal error 0x2000d.
  void CleanMultipleIntersections(KyrEdge* edge, KyrShell* first, KyrShell* second,
                                  unsigned char mode, unsigned char flag);
  // Intersection of cutting edges (KyrTopologicalOperator_CuttingEdges.cpp).
  /// Intersects, in a session of its own, the leader occurrences in `face`'s engine face of the
  /// cutting edges `first` and `second`, with the engine's two call switches TRUE for a non-zero
  /// `firstMode` / `secondMode`. When `vertices` or `edges` is asked for, answers the model
  /// vertices met (each once, the ends of the edges met among them) and the model edges met, as
  /// new arrays of interfaces that the caller frees with delete[] (null when empty), with
  /// `vertexCount` and `*edgeCount` (when given); with neither array no count is written. A null
  /// argument, a missing implementation, engine face or leader occurrence, or a result that is
  /// neither a vertex nor an edge raises the engine internal error 0x2000d; what the
  /// intersection made stays in the engine.
  void IntersectCuttingEdges(KyrFace* face, KyrEdge* first, KyrEdge* second, int& vertexCount,
                             KyrVertex*** vertices, int firstMode, int secondMode, int* edgeCount,
                             KyrEdge*** edges);
  // Shell disconnection (KyrTopologicalOperator_DisconnectShell.cpp).
  /// Splits `shell` of the creation body in place along the cuttings recorded on it, in a
  /// session of its own (the engine's shell disconnection with `mode`), after the upward links
  /// of the creation body, of the shell in it and of `second` (the body of the cuttings, may be
  /// null) are made. With `compatible` 1 the run is the compatible operation and the dead-end
  /// chains among the shell's cuttings are removed first. From the level of the removal of
  /// useless missing faces on, the faces whose outer loop does not use two distinct model edges
  /// leave the shell before the split (reported deleted in the journal, when there is one).
  /// A missing shell or creation body is a null report and nothing is done; `body` given but not
  /// the creation body, a creation body without upward links after `second`'s were made, a
  /// frozen shell or a face without live engine face raise the engine internal error 0x2000d.
  /// On an engine error the shell's composite shell is dissolved and the error raised again;
  /// the faces already removed stay removed.
  void DisconnectShell(KyrShell* shell, int mode, KyrBody* body, KyrBody* second, int compatible);
  // Whether open wires can split shells, and confusion links of faces
  // (KyrTopologicalOperator_Disconnectable.cpp). An end of an open wire is held by a shell when
  // two or more cutting edges of the shell meet at it, or when one of its occurrences in the
  // shell lies on a model cell bordering the shell freely. A closed wire is held at both ends.
  // The queries change nothing in the model and run in a session of their own.
  /// 1 when both ends of `wire` are held by `shell`, else 0. From the level of the shell
  /// activation on, the creation body's upward links are made when the shell has none. Missing
  /// arguments, implementations or end vertices: 0x2000d.
  int ShellDisconnectable(KyrShell* shell, KyrWire* wire);
  /// The same, the free border alone deciding each end; `startAnswer` and `endAnswer` get 1 or 0.
  int ShellDisconnectable(KyrShell* shell, KyrWire* wire, unsigned char& startAnswer,
                          unsigned char& endAnswer);
  /// The same, handing back the model cell holding each end (null when the end is not held):
  /// the one cell that the end's occurrences in the shell lie on (an edge and its end vertex
  /// count as one; two other cells raise 0x2000d). -1 with a null report when the shell, the
  /// wire, an end vertex or the model cell of an occurrence is missing.
  int ShellDisconnectable(KyrShell* shell, KyrWire* wire, KyrCell*& startCell, KyrCell*& endCell);
  /// 1 when every open wire of `wires` is held at both ends by one shell of `shells`
  /// (ShellDisconnectable on the free border), 0 as soon as one is not. A missing body, a
  /// `shells` of another library or a domain of `wires` that is no wire: 0x2000d.
  unsigned char BodyDisconnectable(KyrBody* shells, KyrBody* wires);
  /// The model face (of the composite, when the partner lies in one) that the engine face of
  /// `face` is confused with; null when there is none. No face or live engine face: 0x2000d.
  KyrFace* IsConfused(KyrFace* face);
  /// Drops the confusion links of the faces of `shell`, on both faces of each pair, and leaves
  /// their orientation marks unset (2). A partner held by a live composite, or no shell: 0x2000d.
  void RemoveConfusedFaceLink(KyrShell* shell);
  // Engine steps on cells of the creation body, each in a session of its own that lends a
  // garbage collector when the enclosing parameters hold none
  // (KyrTopologicalOperator_ShellEdgeSteps.cpp).
  /// Splits the engine edge of `edge` into its connected parts; an edge split into several
  /// parts leaves the engine. A missing edge, engine edge or creation body: a null report, then
  /// 0x2000d.
  void DisconnectEdge(KyrEdge* edge);
  /// Splits `face` (of `body`, else the creation body) along its cuttings, in `shell` when
  /// given (else the shell it bounds), and answers a new array (delete[]) of its `count` pieces;
  /// `newEdges` (may be null; with a shell given) receives the model edges the homogenised
  /// cuttings stand on that still stand after the split. An uncut face is its own single piece.
  /// A missing face, body or engine face: a null report and null. A face bounded by shells on
  /// both sides with no shell given, a twin-clean flag other than 0 or 1 or a piece without
  /// model face: 0x2000d; a split answering another status: 0x20004.
  KyrFace** DisconnectFace(KyrFace* face, int& count, KyrBody* body, KyrShell* shell, int twinClean,
                           KyrListPtrKyrEdge* newEdges);
  /// Disconnects the boundary of `shell` (the engine's boundary step with `mode` as the
  /// no-twin-cleaning switch, the loop boundaries closed) with the shell as current shell. A
  /// missing shell or creation body: a null report, then 0x2000d; a frozen shell or a shell
  /// that holds subdivision data already: 0x2000d before anything changes.
  void DisconnectShellEdges(KyrShell* shell, int mode);
  /// Disconnects `wire`, lying on a shell, at the vertices recorded on it and flattens it; the
  /// positions of its pieces are not computed (the shell gives them). A missing or frozen wire,
  /// a wire without edge or no creation body: 0x2000d.
  void DisconnectWireOnShell(KyrWire* wire);
  /// Duplicates each edge of `wire` lying on `shell` (both of the creation body) as an edge of
  /// the shell, on the faces of `faceFilter` only when it holds any. Appends the wire edges that
  /// lie nowhere to `freeEdges`, and for each duplicated piece the wire edge, its new edge, the
  /// face it lies on and 0.0 to the four parallel lists. With `reportEdges` the new edges are
  /// reported. Answers how much of the wire lies on the shell. A missing wire, shell, creation
  /// body or implementation, or a filter face without live engine face: 0x2000d.
  KyrTopLyingOnDiagnostic DuplicateLyingEdges(
      KyrWire* wire, KyrShell* shell, unsigned char reportEdges, KyrListPtrKyrFace* faceFilter,
      KyrListPtrKyrEdge& freeEdges, KyrListPtrKyrCell& lyingEdges, KyrListPtrKyrCell& newEdges,
      KyrListPtrKyrCell& supportFaces, KyrRawColldouble& values);
  // Fluid regions (KyrTopologicalOperator_FluidRegion.cpp).
  /// A new body of the factory holding one domain per fluid region between `first` and `second`
  /// (distinct): both are completed and frozen for the toolbox, activated (the first may be
  /// replaced by a prepared copy, removed again before return), filled into multi-volumes,
  /// smartified, mutually disconnected and positioned; the fluid-region operation of the
  /// three-dimensional disconnection gives the regions (with `regions` non-zero the cells of the
  /// first body count too), whose volumes become the result's domains. With `simplifyLids` the
  /// result is simplified on the edges where the regions meet the second body's skins. Each
  /// step's journal goes into the toolbox's journal. A null or repeated body, a missing factory
  /// or a broken engine state raise the engine internal error 0x2000d; an internal error of the
  /// disconnection becomes the input error "TopObInBoolIncompleteCut_ERR_4503". On error the
  /// result body leaves the factory.
  KyrBody* FluidRegionExtract(KyrBody* first, KyrBody* second, unsigned char regions,
                              unsigned char simplifyLids);
  // Mutual splitting of faces and the skin of a face (KyrTopologicalOperator_MutualSplit.cpp).
  /// Cuts `first` and `second` against each other with the engine's simplified compatible
  /// treatment and appends the resulting faces to the three lists: the pieces of `first` only,
  /// of `second` only, and those both share. No creation body, a missing face or a face without
  /// live engine face: the engine internal error 0x2000d.
  void MutuallySplitFaces(KyrFace* first, KyrFace* second, KyrListPtrKyrFace& firstResults,
                          KyrListPtrKyrFace& secondResults, KyrListPtrKyrFace& commonResults);
  /// The faces of the intersection skin that holds `face` in the subdivision under way, in the
  /// skin's order, as a new array (array form of the allocator; the caller frees it) of
  /// `nbFaces` entries; null when the face has no live engine face or no live skin, `nbFaces`
  /// then left as it was. `position` (may be null) receives the skin's position code: -1 for a
  /// skin inside, 1 outside, 0 on the boundary, 10 for any other position or no skin.
  /// `nbEdges` (may be null) receives the number of scar edge curves of the skin (0 without
  /// skin), and `edges` (may be null; read only with `nbEdges`) a new array of their model
  /// edges, null for an edge curve without model edge (null when there is none). A missing
  /// face of the skin, a skin face without model face or a missing scar edge curve raise the
  /// engine internal error 0x2000d.
  KyrFace** GetPropagationResult(KyrFace* face, int& nbFaces, short* position = nullptr,
                                 int* nbEdges = nullptr, KyrEdge*** edges = nullptr);
  /// 1 when, along the edge curve `curve`, two faces of a shell of `body` (a shell domain of the
  /// body) fold onto each other, else 0: for each pair of loops meeting along `curve`, the
  /// boundary of the neighbouring face runs on the material side of the face at the start of
  /// their edge. Faces whose boundaries meet exactly there do not overlap. A missing factory,
  /// body or curve, or a broken engine state: the engine internal error 0x2000d.
  unsigned char CheckOverlapInEdgeCurve(KyrGeoFactory* factory, KyrBody* body, KyrEdgeCurve* curve);
  // Cell occurrence services (KyrTopologicalOperator_CellOccurrences.cpp).
  /// Isolates the engine occurrence of `cell`; the cell itself stays.
  void DestroyCell(KyrCell* cell);
  /// The cell that contains the edge or vertex `cell` (its container's class), restricted to
  /// containers in `filter` when given; `count` (may be null) receives the number of containers
  /// found (KyrVqCell::RetrieveContainer). Null when it lies in no container; a face or a volume
  /// raises the model's internal error 0x20002.
  KyrCell* GetCellSupport(KyrCell* cell, KyrCell* filter, int* count);
  /// Makes every engine occurrence of `edge` carry what any of them carries, and marks its end
  /// vertices touched when that changed them.
  void ReportContents(KyrEdge* edge);
  /// Replaces by simplified ones the edge curves that a compatible fusion left on the
  /// modifiable edges of `body` whose vertices are modifiable; `flag` goes to the cell-editing
  /// simplification. Answers 0.
  int SimplifyCompatibleECrvs(KyrBody* body, int flag);
  // Warnings of the result build, written in warning mode 701
  // (src/boolean/build/KyrSubdBuildWarnings.cpp).
  /// "TopObInBoolWarningInaccurateContact_ERR_4703" when faces of the session's impasse array
  /// still lie in one shell each and `body` has at least two modifiable volumes; the array is
  /// emptied and the parameters' reference cleared in every case. No session parameters raise
  /// the internal error 0x2000d.
  void DisplayWarningOnFacesWithImpasses(KyrVqBody* body);
  /// "TopObInBoolWarningNonManifoldEdges_ERR_4704" on the edges of `edges` still in use, located
  /// on a body made of them (without location when that body cannot be made). A null entry
  /// raises the internal error 0x2000d.
  void DisplayWarningOnNonManifoldEdges(KyrSubdArrayVqEdgeP& edges);

  // The volume boolean pipeline, cloning, cell utilities and the step-by-step boolean
  // (KyrSubdBooleanPipeline.cpp, KyrSubdBooleanClone.cpp, KyrSubdWireRelimit.cpp,
  // KyrTopologicalOperator_Steps.cpp).
  /// Runs the volume boolean whose operation code the session parameters hold on the bodies of
  /// `first` and `second` (`shared`: faces both share, may be null) and answers the result body,
  /// made in the toolbox's factory. On failure the operands are cleaned of engine data, the
  /// caller's first body is back in `first`, the result is removed from the factory and the
  /// error is thrown again. No factory or configuration: engine internal error 0x2000d.
  KyrBody* BooleanInternal(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second,
                           KyrListPtrDynBoolSharedFaceData* shared);
  /// Runs the engine stages on the operand multi-volumes `first` and `second` and builds the
  /// result into the session parameters' result body; `bodies` lists every input body. Runs in
  /// an open session; on return, whatever the outcome, both multi-volumes are destroyed and the
  /// pointers null. Missing parameters, multi-volumes, result or factory: 0x2000d.
  void ExecuteBooleanOperation(KyrSubdMultiVolume*& first, KyrSubdMultiVolume*& second,
                               KyrListPtrKyrBody& bodies, KyrListPtrDynBoolSharedFaceData* shared);
  /// The volume boolean of `first` and `second` that the operator interface layer asks of the
  /// toolbox, inside a subdivision session the caller opened, whose parameters hold the result
  /// body, the journal and the operation code: one multi-volume per body, made as BooleanInternal
  /// makes them, runs the stages of the four-argument form (no shared-face data), which build
  /// into the session's result body, answered. On failure the multi-volumes and the operands'
  /// engine data are gone, the caller's bodies are as they came, and the error is thrown again;
  /// the session and its result body stay the caller's. Outside a session, with no result body,
  /// no configuration or a missing operand: 0x2000d.
  KyrBody* ExecuteBooleanOperation(KyrBody* first, KyrBody* second);
  /// A new body whose domains hold the very cells of the domains of `bodies[0..count-1]`, in
  /// order; null for a null array or a count below 1. No factory, a null entry or a failed
  /// creation: 0x2000d.
  KyrBody* CloneBodies(KyrBody** bodies, int count);
  /// The same for one body, made of the same kind as `body`; null for a null body.
  KyrBody* CloneBody(KyrBody* body);
  /// A new domain of `target` holding the cells of `source` (not added to `target`); null when
  /// either is null.
  KyrDomain* CloneDomain(KyrBody* target, KyrDomain* source);
  /// Copies `cell` into `target` through an identity transformation: `out` receives the image
  /// (unchanged when nothing is done: no cell, no target, no factory or a withdrawn target).
  void FullDuplicateCell(KyrCell* cell, KyrBody* target, KyrCell*& out);
  /// Removes a body (cell) that is not withdrawn from its factory, with the toolbox's journal.
  void RemoveBody(KyrBody* body);
  void RemoveCell(KyrCell* cell);
  /// Removes the face `cell` from its factory when no cell of `body` still uses it, reporting
  /// the deletion of the cells bounding it; nothing for other cells or withdrawn objects.
  void RemoveCellFromBody(KyrCell* cell, KyrBody* body);
  /// Merges `absorbed` into `kept` (KyrTopologicalOperator_MergeVertices.cpp): the engine
  /// vertices of `absorbed` move onto the points of `kept`, with `macroPoints` the macro point of
  /// `kept` gathers the points of that of `absorbed`, `kept` absorbs `absorbed` in the model
  /// (journalled in a session when the toolbox reports vertices into a journal), and the cutting
  /// redundancies at `kept` go. `body` (else the creation body) and the 1-based `touched` list
  /// (may be null) have their upward links computed first. Nothing when both are one vertex; a
  /// missing vertex or implementation, or a point that is no macro point with `macroPoints`,
  /// raises the engine internal error 0x2000d.
  void MergeVertices(KyrVertex* kept, KyrVertex* absorbed, int macroPoints = 0,
                     KyrBody* body = nullptr, KyrListPtrKyrTopology* touched = nullptr);
  /// Resets the cached boxes of every object of `body` (not withdrawn).
  void ResetBoxes(KyrBody* body);
  /// Touches the loops of every shell of `body` and of every shell of its volumes.
  void TouchLoops(KyrBody* body);
  /// Counts and sizes (in bytes of this implementation's records) of the domains, volumes,
  /// faces, edges and vertices of `body` and of the engine edges and vertices attached to them.
  void GetSizes(KyrBody* body, int& nbDomains, int& domainBytes, int& nbVolumes, int& volumeBytes,
                int& nbFaces, int& faceBytes, int& nbEdges, int& edgeBytes, int& nbVertices,
                int& vertexBytes, int& nbEngineEdges, int& engineEdgeBytes, int& nbEngineVertices,
                int& engineVertexBytes);
  /// Finishes the result `body` of a build: face ordering, then, with the freeze setting not 0,
  /// completes and freezes it for the toolbox, else keeps its upward links inside its
  /// boundaries; then cleans its newer unused objects. No body or configuration: 0x2000d.
  void FinalizeOutput(KyrBody* body);
  /// Inverts the selection of the volume `cell` in the cut body (1 and -1 exchanged, 2 kept).
  /// A null cell or one without live engine occurrence: 0x2000d.
  void ToggleSelection(KyrCell* cell);
  /// A new body in the toolbox's factory whose domains hold the engine duplicates (made with
  /// `mode`) of the cells of `body`'s domains; a duplicated cell of `follow1`, `follow2` or
  /// `follow3` has its duplicate appended to `out1`, `out2` or `out3`. On failure the new body
  /// is removed from the factory and the error thrown again. No factory or body: 0x2000d.
  KyrBody* Duplicate(KyrBody* body, int mode, const KyrListPtrKyrCell& follow1,
                     const KyrListPtrKyrCell& follow2, const KyrListPtrKyrCell& follow3,
                     KyrListPtrKyrCell& out1, KyrListPtrKyrCell& out2, KyrListPtrKyrCell& out3);
  /// Appends to `cells` the volumes of the cut body adjacent to the volume `cell`.
  void GetAdjacentTrimmedCells(KyrCell* cell, KyrListPtrKyrCell& cells);
  /// Copies the volumes of the cut body `cut` marked 1 into `intermediate`, a new body of the
  /// toolbox's factory, then marks the volumes of `a`, `b` and `c` for `operation` (1 union, 2
  /// difference, 3 delta) and builds the trimmed `cut` body from the marks, which it answers; with
  /// a journal, the intermediate body's own journal becomes the toolbox's intermediate journal
  /// (owned by the toolbox) and the journals are rewritten. Both bodies are completed, the
  /// intermediate one frozen, the cut one too with the freeze setting not 0. A cut body that is
  /// not a Vq body: 0x2000d; a mark other than 1 and -1: 0x20006. On failure the operand lists
  /// and the cut body are cleaned of engine data, the intermediate body is removed from the
  /// factory (`intermediate` null) and the error thrown again.
  KyrBody* BuildTrimmedAndIntermediateBodies(KyrBody* cut, KyrListPtrKyrBody& first,
                                             KyrListPtrKyrBody& second, KyrListPtrKyrCell& a,
                                             KyrListPtrKyrCell& b, KyrListPtrKyrCell& c,
                                             int operation, KyrBody*& intermediate);
  /// Cuts the bodies of `first` and `second` (KyrTopologicalOperator_CutRoadTrim.cpp), applies
  /// the keep and remove specifications (cells whose volumes are designated directly, and pairs
  /// of cells designating the volumes of the first cell's images that touch the second's; the
  /// group sizes are not used: the pairs of each specification form one group) and answers the
  /// trimmed body, or null when nothing stays. A group of pairs that designates no volume raises
  /// "TopObInBoolUnresolvedSpec_ERR_4502"; missing images or volumes, 0x2000d.
  KyrBody* Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrCell** removed,
                int nbRemoved, KyrCell** kept, int nbKept, KyrCell** removedFirst,
                KyrCell** removedSecond, int* removedGroups, int nbRemovedGroups,
                int nbRemovedPairs, KyrCell** keptFirst, KyrCell** keptSecond, int* keptGroups,
                int nbKeptGroups, int nbKeptPairs);
  /// The older form without group sizes: forwards to the form above.
  KyrBody* Trim(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second, KyrCell** removed,
                int nbRemoved, KyrCell** kept, int nbKept, KyrCell** removedFirst,
                KyrCell** removedSecond, int nbRemovedPairs, KyrCell** keptFirst,
                KyrCell** keptSecond, int nbKeptPairs);
  /// The trim of two bodies through the boolean trim operator of the construction operators,
  /// made on the toolbox's factory with the toolbox's configuration and no journal; the cells
  /// and pairs become its six designation lists (a null array or a count below 1: no list), and
  /// its result is taken with the toolbox's journal (the run's items inserted into it). Answers
  /// the result body, null when nothing stays. An operator that cannot be made (bodies of
  /// another factory than the toolbox's) raises the engine internal error 0x2000d; the errors
  /// of the cut and of the run are thrown again after the operator is deleted.
  KyrBody* Trim(KyrBody* first, KyrBody* second, KyrCell** removed, int nbRemoved, KyrCell** kept,
                int nbKept, KyrCell** removedFirst, KyrCell** removedSecond, int nbRemovedPairs,
                KyrCell** keptFirst, KyrCell** keptSecond, int nbKeptPairs);
  /// Removes lumps of `body` (src/editing/KyrSubdRemoveLump.cpp): the two-body trim of `body`
  /// by a new empty body of the toolbox's factory, `removed[0..nbRemoved-1]` designating the
  /// volumes to remove and `kept[0..nbKept-1]` those to keep; the empty body leaves the factory
  /// again on every road. Answers the trimmed body (null when nothing stays). No factory or no
  /// empty body: the engine internal error 0x2000d.
  KyrBody* RemoveLump(KyrBody* body, KyrCell** removed, int nbRemoved, KyrCell** kept, int nbKept);

  // The operations of the relimitation of a body by another body (src/editing/
  // KyrTopologicalOperator_SplitBySkin.cpp, _RelimitSkin.cpp, _RelimitVIV.cpp, _RelimitWires.cpp;
  // the intersection of shells in src/boolean/operators/KyrTopologicalOperator_IntersectShells.cpp).
  /// `body` cut by the skins of `skin`, trimmed to `side` unless it is 2; `splitFlag` and
  /// `cells` may be null. Answers the cut body, or null.
  KyrBody* SplitBySkin(KyrBody* body, KyrBody* skin, int side, unsigned char* splitFlag,
                       KyrListPtrKyrCell* cells);
  /// A new body of the shells of `skin` selected against the trimming body (`mode` 1 inside,
  /// -1 outside), or null when nothing is selected.
  KyrBody* RelimitSkin(KyrBody* trimming, KyrBody* skin, int mode);
  /// A new body of the vertex domains of `vertices` kept against the trimming body, or null.
  KyrBody* RelimitVIV(KyrBody* trimming, KyrBody* vertices, int mode);
  /// A new body of the pieces of the wires of `wires` kept against the volumes of `trimming`,
  /// or null.
  KyrBody* RelimitWires(KyrBody* trimming, KyrBody* wires, int mode);
  /// The body of the intersection wires of the shells of `first` and `second` (all of them when
  /// `firstShell` and `secondShell` are null), or null.
  KyrBody* IntersectShells(KyrBody* first, KyrBody* second, KyrShell* firstShell,
                           KyrShell* secondShell, int mode, KyrListPtrListPOfKyrEdge* edgeLists);
  /// The intersection of exactly `shell1` (of `body1`) with `shell2` (of `body2`), the wires
  /// built into `result` (else a new body) or handed back through the outputs of the wire
  /// building (filled only when `buildSwitch` is 0; the caller frees what they receive), the
  /// reports limited to `faces1` and `faces2`. A body made here leaves its factory again on
  /// failure; a given `result` stays. Missing shells or bodies, a given result that is one
  /// operand while the other differs, or two shells of one body sharing cells: 0x2000d. Null
  /// with a null report when an implementation is missing.
  KyrBody* IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1, KyrBody* body2,
                           int buildSwitch, int mode, int* count, KyrEdge*** edges,
                           int** edgeCounts, int** chainValues, KyrVertex*** starts,
                           KyrVertex*** ends, KyrListPtrKyrFace* faces1, KyrListPtrKyrFace* faces2,
                           KyrBody* result);
  /// The same with the wires built into a new body, removed again (null answered) when it holds
  /// nothing.
  KyrBody* IntersectShells(KyrShell* shell1, KyrShell* shell2, KyrBody* body1, KyrBody* body2,
                           int mode);
  /// Tells the caller of faces confused on unbounded geometry: a body "Unknown" made of `faces`
  /// locates the diagnosis "TopOpInHybOpInfiniteCoincidentGeometries_ERR_6629", a warning of the
  /// operator when `hasResult`, else raised as the input error.
  void ReportInfiniteCoincidentGeometries(const KyrListPtrKyrCell& faces, bool hasResult);
  /// The body of the intersection of `wire` (of `wireBody`) with `shell` (of `shellBody`), or
  /// null.
  KyrBody* IntersectWireShell(KyrWire* wire, KyrShell* shell, KyrBody* wireBody, KyrBody* shellBody,
                              unsigned char keepActivation);

  // ---- Positions against a disconnector (KyrTopologicalOperator_DisconnectorPositions.cpp) ---
  /// Public positions written here: 1 for the side the engine codes -1, -1 for the side it codes
  /// 1, 0 on the disconnector itself, 10 undetermined.
  /// The faces of the pack of `face` in `shell` (a new array of `count` faces owned by the
  /// caller; null when nothing is found) with, when asked, its position against the cuttings of
  /// the shell (or against `disconnecting`), its boundary orientation and the ambiguity flag.
  /// A pack that the call built for the question leaves no engine object behind.
  KyrFace** PropagatePositionVsDisconnector(KyrFace* face, int& count, KyrShell* shell,
                                            KyrBody* operand, short* position,
                                            KyrBody* disconnecting, int* boundaryOrientation,
                                            int* ambiguity, unsigned char refine,
                                            KyrListPtrKyrCell* volumes);
  /// The pack of `edge` in `wire` between its cutting vertices (its model edges in `edges`, in
  /// wire order) and the pack's position; `ambiguity` 1 when the ends disagree. Each side byte
  /// is 1 (side 1) or 0 (side -1), else the internal error: the first stops the walk at the
  /// wire's start, the second refuses a disagreement instead of answering it.
  void PropagatePositionVsDisconnector(KyrWire* wire, KyrEdge* edge, unsigned char firstSide,
                                       unsigned char secondSide, KyrListPtrKyrEdge& edges,
                                       short& position, unsigned char& ambiguity);
  /// GetDisconnectedShellPartition with no disconnecting body and no edges.
  void GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                     KyrListPtrListPOfKyrFace& packs, KyrRawCollint* positions,
                                     KyrRawCollint* boundaryOrientations);
  /// GetDisconnectedShellPartition with no disconnecting body.
  void GetDisconnectedShellPartition(KyrShell* shell, unsigned char side,
                                     KyrListPtrListPOfKyrFace& packs, KyrRawCollint* positions,
                                     KyrListPtrKyrEdge* edges, KyrRawCollint* boundaryOrientations);
  /// GetDisconnectedShellPartition with no edges and no boundary orientations.
  void GetDisconnectedShellPartition(KyrShell* shell, KyrBody* disconnecting, unsigned char side,
                                     KyrListPtrListPOfKyrFace& packs, KyrRawCollint* positions);
  // Intersections of wires, of wires with shells, lying-on transfer, sewing, merging of edges
  // and wires from projections (KyrTopologicalOperator_WireIntersect.cpp,
  // KyrTopologicalOperator_WireShell.cpp, KyrTopologicalOperator_SplitWire.cpp,
  // KyrTopologicalOperator_SewSkin.cpp, KyrTopologicalOperator_MergeEdges.cpp,
  // KyrTopologicalOperator_WiresProjection.cpp).
  /// A new body of the intersection of `wire1` (of `body1`) with `wire2` (of `body2`): one
  /// vertex per crossing point, one edge per stretch where they lie on each other; null when
  /// nothing intersects. With `unsignedRun` 0 the build calls learn whether the intersection
  /// holds both points and stretches; `stabilize` 1 asks for the stabilised wire/wire
  /// intersection (from level StabilizeWireWireIntersection on). The cuttings that the wires
  /// carried before the call are set aside during it (from level GeodesicParallel_ReportInit
  /// on) and attached again after it, also on error. Missing arguments, factory or
  /// implementations, or two wires of one body that share topology: 0x2000d.
  KyrBody* IntersectWiresWithSignedMode(KyrWire* wire1, KyrWire* wire2, KyrBody* body1,
                                        KyrBody* body2, unsigned char unsignedRun,
                                        unsigned char stabilize);
  /// IntersectWiresWithSignedMode inside a session whose wire-on-shell switch is FALSE and whose
  /// two call switches are TRUE when `switch1`, `switch2` equal 1.
  KyrBody* IntersectWires(KyrWire* wire1, KyrWire* wire2, KyrBody* body1, KyrBody* body2,
                          unsigned char switch1, unsigned char switch2, unsigned char unsignedRun,
                          unsigned char stabilize);
  /// IntersectWiresWithSignedMode of two wires lying on `shell`, stabilised, inside a session
  /// whose wire-on-shell switch is TRUE and support shell is `shell`'s. No shell: 0x2000d.
  KyrBody* IntersectWiresOnShell(KyrShell* shell, KyrWire* wire1, KyrWire* wire2, KyrBody* body1,
                                 KyrBody* body2, unsigned char unsignedRun);
  /// The body (`result`, else a new body of the factory) of the intersection of `shell` (of
  /// `body1`) with `wire` (of `body2`); `faces` (may be null) limits the report. A non-zero
  /// `buildSwitch` builds the chains of intersection edges into wires of the body; zero hands
  /// them back through the outputs of the wire building (KyrSubdNewBuildWires): the number of
  /// chains, the edges of all chains one chain after the other, the number of edges and the
  /// branch-end count of each chain, and its start and end dead-end vertices (null where none;
  /// filled only when given). The arrays are the caller's, to free with delete[]. Null with a
  /// null report when an implementation is missing. Missing arguments: 0x2000d.
  KyrBody* IntersectShellWire(KyrShell* shell, KyrWire* wire, KyrBody* body1, KyrBody* body2,
                              int buildSwitch, int mode, int* count, KyrEdge*** edges,
                              int** edgeCounts, int** chainValues, KyrVertex*** starts,
                              KyrVertex*** ends, KyrListPtrKyrFace* faces = nullptr,
                              KyrBody* result = nullptr);
  /// The body of the intersection of the wires of `wiresBody` (or `wire` only) with the shells
  /// of `shellsBody` (or `shell` only): the creation body when set, else a new body, removed
  /// again when it stays empty (null). Missing bodies or implementations: 0x2000d.
  KyrBody* IntersectWiresShells(KyrBody* wiresBody, KyrBody* shellsBody, KyrWire* wire = nullptr,
                                KyrShell* shell = nullptr);
  /// Splits the closed wire of one edge `wire` into two edges at the middle of that edge, in a
  /// session on the creation body. A missing wire, creation body or implementation: 0x2000d.
  void SplitSingleEdgeWire(KyrWire* wire);
  /// Splits each edge of `wire` in `face` (SplitEdge in a face with `fifthSwitch`), along the
  /// wire's ring of bounding edges, in a session of its own; `count` gets the number of pieces
  /// and `*codes` (required) a new array (delete[]) of their side codes in walk order, left as it
  /// is when there is no piece. A missing wire, implementation or first edge (a null report), a
  /// frozen wire or no `codes`: 0x2000d.
  void SplitWire(KyrWire* wire, KyrFace* face, int& count, short** codes, int fifthSwitch);
  // Splits of one model edge (KyrTopologicalOperator_SplitEdge.cpp). Each runs in a
  // subdivision session of its own (kind TRUE, copying the enclosing parameters) on the
  // creation body, and answers a new array (delete[]) of the edges of the pieces, in the
  // direction of the split edge and running its way on its curve; `count` gets their number.
  // A caught error is raised again once the session is closed.
  /// The split of `edge` inside `face`: its free edge curve on the face's support, else its
  /// cutting in the face, is subdivided by the face's engine face; `*codes` receives a new array
  /// (delete[]) of one side code per piece (1 outside, -1 inside, 0 on the boundary, 10
  /// unknown). With `keepVertices` non-zero the edge's end vertices stay the ends of the first
  /// and the last piece. `loop`, when given, must have an implementation. Null, `count` and
  /// `codes` untouched, when the edge has no such occurrence. Missing arguments, an occurrence
  /// without p-curve on the face's support (a trace says so) or missing end vertices: 0x2000d.
  KyrEdge** SplitEdge(KyrEdge* edge, KyrFace* face, int& count, short** codes, int fifthSwitch,
                      int sixthSwitch, int keepVertices, KyrLoop* loop, int ninthSwitch,
                      int tenthSwitch);
  /// The split of `edge` at `point`, a point on the edge's own edge curve: a vertex is made
  /// there and the edge's occurrences are cut at it. Missing arguments or implementation, a
  /// point on another curve, or a cut that gives no piece: 0x2000d.
  KyrEdge** SplitEdge(KyrEdge* edge, KyrPointOnEdgeCurve* point, int& count);
  /// The split at the point of the edge's curve at `parameter`. No edge or factory: 0x2000d.
  KyrEdge** SplitEdge(KyrEdge* edge, const KyrCrvParam& parameter, int& count);
  /// The split of `edge` at the vertices of its touched cutting edges; `codes` (may be null)
  /// receives the side code of each piece against `face`. An edge that no touched cutting edge
  /// cuts is its own single piece, of side code 10. With `keepVertices` non-zero the edge's end
  /// vertices stay the ends of the first and the last piece (both required, else 0x2000d).
  KyrEdge** SplitCuttingEdge(KyrFace* face, KyrEdge* edge, int& count, short** codes,
                             int keepVertices);
  /// Records `vertex` as a cutting vertex of `edge` (of `body`) on `point`, a point on the
  /// edge's curve, for the later cut of the edge: `status` -1 when it falls strictly inside the
  /// edge, 0 at one of its ends, 1 off the edge (then nothing stays behind). Missing arguments
  /// or implementations, or an unexpected position: 0x2000d.
  void SplitVertex(KyrBody* body, KyrEdge* edge, KyrVertex* vertex, KyrPointOnEdgeCurve* point,
                   short& status);
  /// Records `vertex` as a cutting vertex of `face` (of `body`) on `point`, a point on the
  /// face's surface: `status` -1 inside the face, 0 on its boundary (the engine face is then
  /// marked cut by a vertex), 1 outside (nothing stays behind).
  void SplitVertex(KyrBody* body, KyrFace* face, KyrVertex* vertex, KyrPointOnSurface* point,
                   short& status);
  /// Disconnects the model edges of `wire` at the vertices recorded on them (SplitVertex), in a
  /// session of its own, flattens it and computes the positions of its pieces; the wire then
  /// runs along the pieces. A missing or frozen wire, a wire without edge or no creation body:
  /// 0x2000d.
  void DisconnectWire(KyrWire* wire);
  /// Clears the disconnection data that DisconnectWire left on `wire`, in a session of its own.
  void CleanDisconnectInfo(KyrWire* wire);
  // The cuttings the engine holds (KyrTopologicalOperator_DumpCutting.cpp). The lists are
  // appended to, never cleared, with the model cells' interfaces; a platform error is written to
  // the trace output and raised again, what was appended before it stays.
  /// Appends the model cells of the contents inside the engine face of `face` (nothing without
  /// a face). A face without live engine face, or a dead content or one without model cell:
  /// 0x2000d.
  void DumpCutting(KyrFace* face, KyrListPtrKyrCell& cells);
  /// Appends the model cells of the contents (those on it, then those inside it) of the engine
  /// edge of `edge` on `face`, else of its cutting edge in the face (nothing without a face or an
  /// edge). Neither found, or a dead content: 0x2000d.
  void DumpCutting(KyrFace* face, KyrEdge* edge, KyrListPtrKyrCell& cells);
  /// Appends the model cells of the contents on each live engine vertex of `vertex` lying in
  /// the engine face of `face` (nothing without a face or a vertex).
  void DumpCutting(KyrFace* face, KyrVertex* vertex, KyrListPtrKyrCell& cells);
  /// Writes to the trace output the report of what `vertex` cuts, borders and holds, then that
  /// of each vertex cutting it. No vertex, a missing occurrence or model cell: 0x2000d.
  void DumpCutting(KyrVertex* vertex);
  // The compatibility of the cuttings of a shell (KyrTopologicalOperator_CompatibleCuttings.cpp).
  /// Makes the cuttings already set on `shell` (of `body`) compatible with each other and with
  /// `edgeLists` (may be null), in a session of its own. Below the compatible-on-border level an
  /// engine error is flushed and the call returns; at or above it the error goes on. No shell or
  /// body: 0x2000d.
  void CompatibleCuttings(KyrShell* shell, KyrBody* body, KyrListPtrListPOfKyrEdge* edgeLists);
  /// CompatibleCuttings without edge lists.
  void CompatibleCuttings(KyrShell* shell, KyrBody* body);
  // Clean-up of the working data a disconnection leaves on cells
  // (KyrTopologicalOperator_CleanDisconnect.cpp). A platform error is written to the trace
  // output (but for the shell) and raised again; what was cleaned before it stays cleaned.
  /// Cleans the twin data of the edge curves standing for `edge`: with `loops` non-zero, of the
  /// loop holding a curve when there is one (and nothing else of that curve), otherwise the
  /// curve's own twin and boundary-twin data; with `vertices` non-zero the end vertices are
  /// cleaned next (the vertex form). In a session of its own. A missing edge or implementation,
  /// or a missing or collected occurrence: 0x2000d.
  void CleanDisconnectInfo(KyrEdge* edge, int loops, int vertices);
  /// Cleans the twin data of the engine vertices standing for `vertex`; no session is opened.
  void CleanDisconnectInfo(KyrVertex* vertex);
  /// Dissolves the composite shell bound to `shell` on `side` (1: side 1, 0: side -1) and
  /// deletes it; `keep` non-zero releases the skins' scars against the shell itself. A shell
  /// without composite shell is left as it is. Another side (with a composite shell) or a
  /// missing shell: 0x2000d.
  void CleanDisconnectInfo(KyrShell* shell, int side, unsigned char keep);
  /// Releases the scars of the intersection skins on the edge curves of `edge` that carry one.
  /// A missing edge, a missing or collected occurrence or a dead skin: 0x2000d.
  void CleanScar(KyrEdge* edge);
  /// Sews the skin body `skin` (shells only) into `body` with the sewing mode `mode`, the side of
  /// the sewn skins that stays (1 the first side, -1 the second): the new result body (completed
  /// and frozen), or the empty result body when nothing closes a volume.
  /// Throws "TopObInBoolImpossibleSewing_ERR_4505" when the sewing is impossible (after the
  /// result is built and the engine cleaned) and "TopObInBoolIncompleteCut_ERR_4503" for an
  /// incomplete cut. Missing bodies, a skin domain that is no shell, or another mode when a
  /// volume lies next to a sewn skin: 0x2000d.
  KyrBody* SewSkin(KyrBody* body, KyrBody* skin, int mode);
  /// Merges the edge `absorbed` into `kept` (`inversion` 1 when they run opposite ways, 0 the
  /// same way), their end vertices first; `body` (else the creation body) and the 1-based
  /// `touched` list have their upward links computed first. Nothing for one edge. Incoherent
  /// orientations ("Orientations incoherentes (iInversion) dans
  /// KyrTopologicalOperator::MergeEdges." on the trace output), a missing edge or factory:
  /// 0x2000d.
  void MergeEdges(KyrEdge* kept, KyrEdge* absorbed, int inversion, KyrBody* body = nullptr,
                  KyrListPtrKyrTopology* touched = nullptr);
  /// The merge of MergeEdges with the tolerance `tolerance`, without session: the edge curve of
  /// `kept` after the merge, or, for curves that cannot stand for each other, the merged curve
  /// of the two edges (which then stay two edges). Missing edges: 0x2000d.
  KyrEdgeCurve* ComputeMerge(KyrEdge* kept, KyrEdge* absorbed, double tolerance, int inversion);
  /// Builds in `result` the wires that the projections of the wires of `wiresBody` onto `shell`
  /// (of `shellBody`) made; `vertices` (may be null) are reported when they vanish; `distance`
  /// is updated by the selection of cuttings. Missing arguments or implementations: 0x2000d;
  /// with a selection of 1 or more an engine failure is "TopObInSmartProjIncompleteSolution_ERR_
  /// 4513" from level SmartProject_UnexplicitInternalError_IR244704 on.
  void CreateWiresFromWiresProjection(KyrBody* shellBody, KyrShell* shell, KyrBody* wiresBody,
                                      KyrListPtrKyrVertex* vertices, unsigned char mode,
                                      unsigned char side, int selection, unsigned char clean,
                                      KyrBody* result, double& distance);
  /// The same without the distance (an infinite one, dropped).
  void CreateWiresFromWiresProjection(KyrBody* shellBody, KyrShell* shell, KyrBody* wiresBody,
                                      KyrListPtrKyrVertex* vertices, unsigned char mode,
                                      unsigned char side, int selection, unsigned char clean,
                                      KyrBody* result);
  // Simplified edge curves of edges (src/editing/KyrTopologicalOperator_SimplifyECrvs.cpp).
  /// Replaces the edge curve of each edge of `edges` (edges of `body`, modifiable, with
  /// modifiable vertices; any other entry is the engine's internal error) by a simplified one
  /// when the edge has one (KyrVqEdge::CalculateSimplifiedCurve with `flag` as its mode), in a
  /// subdivision session of its own; answers the number of edges whose curve was replaced.
  int SimplifyECrvs(KyrListPtrKyrCell* edges, KyrBody* body, int flag);
  // The pieces of wires against volumes (src/editing/KyrTopologicalOperator_RelimitWires.cpp).
  /// Cuts each wire of `work` into pieces between its cut vertices, positions each piece against
  /// the volumes of `trimming` and adds the pieces on the boundary or on the side `mode` (1
  /// inside, -1 outside) to `result` as wires, consecutive kept pieces in one wire; the cells of
  /// the other pieces are journalled deleted. A piece whose position is neither inside nor
  /// outside raises "TopOpInRelimitByVolumeAmbiguousWirePositionning_ERR_6269".
  void GenerateSubWiresVsVolumes(KyrVqBody* trimming, KyrVqBody* work, int mode, KyrBody* result);

 private:
  /// The one-domain step of BuildTrimmedAndIntermediateBodies: the volumes of `domain` marked 1
  /// are duplicated into `intermediate`, those marked -1 are logged in the journal as removed.
  void BuildTrimmedAndIntermediateBodies(KyrVqBody* cut, KyrVqDomain* domain,
                                         KyrVqBody* intermediate);
  /// A new volume of `target` bounded by the cells of `source`; null when either is null.
  KyrVolume* CloneVolume(KyrBody* target, KyrVolume* source);

  // The work of both merges of edges (KyrTopologicalOperator_MergeEdges.cpp).
  /// Merges `absorbed` into `kept` at `tolerance`; answers the kept edge's curve, or the merged
  /// curve when the two curves cannot stand for each other.
  KyrEdgeCurve* _MergeEdges(KyrEdge* kept, KyrEdge* absorbed, double tolerance, int inversion);

  // Steps of the lower-dimension booleans (KyrTopologicalOperator_CompatibleSteps.cpp). Both
  // run inside a subdivision session of kind TRUE whose parameters hold the result body.
  /// Compares the domain `d1` with the domains of `l2` in turn: `c1` receives the pieces of
  /// `d1` met by none, `c2` and `c12` the second-only and common pieces of the domains it met,
  /// `n` a new domain of the result body for each domain of `l2` it did not meet (holding that
  /// domain's pieces). Answers the relative orientation of the domains met (0 none found, 1 the
  /// same or common pieces, -1 opposite through a common edge). Two domains met with opposite
  /// orientations, a null domain in `l2` or a missing occurrence: 0x2000d. No `d1` or no
  /// session: a null report and 0.
  int CompatibleDomainDomain(KyrDomain* d1, KyrListPtrKyrDomain& l2, KyrListPtrKyrDomain& n,
                             KyrListPtrKyrCell& c1, KyrListPtrKyrCell& c2, KyrListPtrKyrCell& c12,
                             int mode);
  /// Compares the cells of `c` piece by piece with the cells of `d2` through the engine's
  /// simplified compatible treatment: `rem` receives the pieces of `c` outside `d2`, `p2` the
  /// pieces of `d2` outside `c`, `p12` the common pieces. Answers the relative orientation as
  /// CompatibleDomainDomain does. No factory, domain or session: a null report and 0.
  int CompatibleCellDomain(KyrListPtrKyrCell& c, KyrDomain* d2, KyrListPtrKyrCell& rem,
                           KyrListPtrKyrCell& p2, KyrListPtrKyrCell& p12, int mode);
  // The roads of the lower-dimension booleans (KyrTopologicalOperator_Compatible.cpp);
  // `operation` is 0 intersection, 1 union, 2 difference, 3 delta, `level` that of
  // "Orx_Versionning_BooleanFace_CommonEdge". A platform error of a road is kept in `kept`
  // (the road has then cleaned up and answers null).
  /// Chooses the road for `operation` and finishes its result.
  KyrBody* CompatibleRun(KyrBody* first, KyrBody* second, int operation);
  /// The domain road; `duplicate` receives the duplicate of `first` that the activation made.
  KyrBody* CompatibleByDomains(KyrBody* first, KyrBody* second, int operation, int level,
                               KyrBody*& duplicate, std::exception_ptr& kept);
  /// The compatible road of the union, intersection and difference.
  KyrBody* CompatibleThroughFusion(KyrBody* first, KyrBody* second, int operation, int level,
                                   std::exception_ptr& kept);

 protected:
  /// Fuses `b1` and `b2` with the library's compatible-fusion operator made on `data`: `fusion`
  /// receives the operator (the caller deletes it), `result` its fused body (null when it made
  /// none). A domain of vertices in either body, or a missing factory, data or body: 0x2000d. A
  /// platform error removes the fused body, deletes the operator and is thrown again.
  void CompatibleFace(KyrTopData* data, KyrBody* b1, KyrBody* b2, KyrTopCompatible*& fusion,
                      KyrBody*& result);
  /// Replaces the fused body `result` by a fresh copy, journals the touched cells of the copy
  /// in the journal of `data`, simplifies its edge curves and the copy. From
  /// KyrOrxVersionLevel_BooleanFace_NoSimplifOption on, the toolbox's no-simplification setting
  /// leaves `result` as it is. `fusion` is not read. Missing factory, data or body: 0x2000d.
  void BuildSimplification(KyrTopData* data, KyrBody* b1, KyrBody* b2, KyrTopCompatible* fusion,
                           KyrBody*& result);

 protected:
  /// The work of DisconnectWire (`onShell` false: the positions of the pieces are computed) and
  /// of DisconnectWireOnShell (true: they are not) (KyrTopologicalOperator_ShellEdgeSteps.cpp).
  void DisconnectWireWithSignedMode(KyrWire* wire, bool onShell);
  /// The body in which the cell-editing members called by `caller` create their cells: the
  /// implementation of the creation body when one is set. Without one, two warning lines naming
  /// `caller` go to the error output at every call, and a fallback body, made in the factory on
  /// the first such call, is answered. Internal error 0x2000d when the fallback cannot be made
  /// (no factory, or the factory makes no body).
  KyrVqBody* GetCreationBodyOfLastCentury(const char* caller);

  /// The journal of the intermediate body (set by the building of trimmed bodies).
  void SetIntermediateJournal(KyrOrxJournalList* journal) { intermediateJournal_ = journal; }

  /// Hands the toolbox's settings over to the session parameters `p` (nothing for null): the
  /// filtering tools, attribute key and journal; the reporting tri-states (1 yes, -1 no; all
  /// cells expected forces vertex, edge and face reporting, not volume reporting); the
  /// configuration; the contact check and an active fast-run context when set; no
  /// simplification; and the calling operator (the caller when set, else the toolbox).
  void FillSubdParameters(KyrSubdParameters* p);
  // The partition of a shell into packs (KyrTopologicalOperator_DisconnectorPositions.cpp).
  /// Splits `shell` (required) into its packs between cutting edges: one new list of faces per
  /// pack appended to the empty `packs`; when asked, each pack's position against
  /// `disconnecting`, else against `edges`, else its own (refined when undetermined), and its
  /// boundary orientation (2 for a pack not on the disconnector). A shell without engine data
  /// gets its packs built and keeps them. A body given with boundary orientations, a side byte
  /// other than 1 or 0, a non-empty output, or a pack that cannot be positioned raise 0x2000d.
  void GetDisconnectedShellPartition(KyrShell* shell, KyrBody* disconnecting, unsigned char side,
                                     KyrListPtrListPOfKyrFace& packs, KyrRawCollint* positions,
                                     KyrListPtrKyrEdge* edges, KyrRawCollint* boundaryOrientations);
  // The trim designations are applied in a session of the toolbox's parameters.
  friend void KyrSubdTrimApplySpecifications(KyrTopologicalOperator* op, KyrBody* cut,
                                             KyrListPtrKyrCell& c1, KyrListPtrKyrCell& c2,
                                             KyrListPtrKyrCell& c3,
                                             const KyrSubdTrimDesignation& remove,
                                             const KyrSubdTrimDesignation& keep);

 protected:
  // Wires from cuttings: the shell and wire forms (KyrTopologicalOperator_CreateWires.cpp).
  /// Builds in `result` the wires of the cutting edges of `shell` (of `body`) with mode +1 for
  /// `flag` 1 and -1 for `flag` 0, then the vertices of its cutting vertices, in a subdivision
  /// session of its own. Missing or unresolved arguments or another flag: 0x2000d; a platform
  /// error cleans the session and goes on with the source "KyrSubdCreateWire" line 363.
  void CreateWiresFromCuttings(KyrBody* body, KyrShell* shell, KyrBody* result, unsigned char flag);
  /// Builds in `result` the cells of the cuttings of `wire` (of `body`) once its cuttings and
  /// its confusions on one side are homogenised, in a subdivision session of its own. Missing or
  /// unresolved arguments or a zero flag: 0x2000d; a platform error cleans the session and goes
  /// on with the source "KyrSubdCreateWire" line 238.
  void CreateWiresFromCuttings(KyrBody* body, KyrWire* wire, KyrBody* result, unsigned char flag);

 private:
  void SetEngineFactory(KyrGeoFactory* factory);
  bool FillInterOrDiffParameters(KyrSubdParameters* p);

  short traceMode_ = 0;
  unsigned char vertexReporting_ = 0;
  unsigned char edgeReporting_ = 0;
  unsigned char faceReporting_ = 1;
  unsigned char volumeReporting_ = 0;
  KyrOrxJournalList* intermediateJournal_ = nullptr;
  int attributeKey_ = 0;
  const KyrOrxAttrId* attributeId_ = nullptr;
  short freezeResultBody_ = 1;
  unsigned char noSimplif_ = 0;
  unsigned char nonManifoldReportDelayed_ = 0;
  unsigned char simplifOnlyModifiable_ = 0;
  short noSimplifMergedCurves_ = 0;
  short volumicSimplification_ = 1;
  KyrIntersectFilteringTools* filteringTools_ = nullptr;
  unsigned char liveMode_ = 0;
  int allCellsExpected_ = 0;
  int oldSubdivide_ = 0;
  KyrBody* creationBody_ = nullptr;
  // The engine-wide factory this toolbox set, and the one it replaced, put back at destruction.
  KyrGeoFactory* engineFactory_ = nullptr;
  KyrGeoFactory* replacedEngineFactory_ = nullptr;
  KyrVqBody* creationBodyOfLastCentury_ = nullptr;
  KyrSubdContextForFastRunExt* context_ = nullptr;
  KyrFaceOrder* faceOrdering_ = nullptr;
  KyrSubdSession* environment_ = nullptr;
  KyrVoBContactCheck* contactCheck_ = nullptr;
  int removeArtefacts_ = 0;
  KyrTopOperator* operatorCaller_ = nullptr;
  KyrListPtrKyrBody* firstInputBodies_ = nullptr;
  KyrListPtrKyrBody* secondInputBodies_ = nullptr;
};

/// A new toolbox (the newer constructor), null when it cannot be allocated.
KyrTopologicalOperator* KyrCreateTopologicalOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                     KyrBody* creationBody,
                                                     KyrSubdContextForFastRunExt* context);

/// Inverts the model edge `edge` (KyrVqEdge::Invert). A null edge or an edge without
/// implementation: 0x2000d (KyrTopologicalOperator_SplitEdge.cpp).
void InvertOrientation(KyrEdge* edge);
