#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqLocatedDomains.h"

class KyrGeoFactory;
class KyrIntersectionSurSur;
class KyrMathPoint;
class KyrMathVector;
class KyrOrxHashTableWithAssoc;
class KyrSoftwareConfiguration;
class KyrSubdParameters;
class KyrAdaptiveHashTable;
class KyrSubdArrayArrayOccurencePP;
class KyrSubdArrayCrvParam;
class KyrSubdArrayEdgeP;
class KyrSubdArrayFaceP;
class KyrSubdArrayIntersectionEdgeP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayVertexP;
class KyrSubdArrayVqCellP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqLoopP;
class KyrSubdArrayVqVertexP;
class KyrSubdBar;
class KyrSubdBoundingEdge;
class KyrSubdBoundingVertex;
class KyrSubdCheckParameters;
class KyrSubdConfusedFace;
class KyrSubdConnector;
class KyrSubdEdge;
class KyrSubdGraph;
class KyrSubdArrayConnectorP;
class KyrSubdIntersectionEdge;
class KyrSubdVertex;
class KyrSurLimits;
class KyrSurParam;
class KyrVqEdge;
class KyrVqShell;
class KyrVqVertex;
class KyrGeometry;
class KyrMathBox;
class KyrMathLine;
class KyrOrxOutput;
class KyrSubdArrayBoundingEdgeP;
class KyrSurface;
class KyrMathTransformation2D;
class KyrDynBooleanSharedFaceSubdData;
class KyrBody;
class KyrVqBody;
class KyrVqFace;
class KyrVqDomain;
class KyrVqLoop;

/// The engine face: the occurrence of dimension 2 through which a face takes part in a cutting
/// operation. Its lower-dimension contents are the edges that cut it, its contents of the same
/// dimension the faces that cut it, and its lower 2-dimension contents the vertices lying inside
/// it. Setting the class is left to the derived kinds (the base raises 0x20001, the error of an
/// operation that a derived class must override): they are the bounding face, the face surface
/// that every model face owns, and the confused face.
///
/// State: the class (the model face, not owned), the confused and flattened partner faces (not
/// owned, mutual when set), the support surface (not owned; attached to the model face), the
/// located domains (held by value: the loops and vertex-in-face domains with their locations,
/// owned by the model face once the class is set), the orientation against the class (8 bits, 2
/// at construction), the homogenise flag (8 bits, FALSE), the flattened count (16 bits, 0, kept
/// within 0..128) and the lower 2-dimension contents (owned, made on first use).
///
/// Locations of domains: -1 inner, 0 neutral, 1 outer, 2 full, 3 in 3D, 4 in 2D.
///
/// Allocation: the occurrence pool (the face surface has a pool of its own). Errors: broken
/// preconditions raise the engine internal error 0x2000d, a partner that does not point back
/// 0x2000c, an operation only a derived kind offers 0x20002.
class KyrSubdFace : public KyrSubdUpperDimContainer {
 public:
  /// 1 when one of the face's located loops reports a bad curve (KyrVqLoop::CheckCurve), else
  /// -1 (KyrSubdFace_LoopCurves.cpp).
  int CheckLoopCurves();
  /// When the face was asked to homogenise (its homogenise mark TRUE), marks for the
  /// homogenisation of the cuttings that follows those of its cuttings that its confusions need
  /// (HomogenizeConfusedCuttings; KyrSubdFace_CuttingStepsFlags.cpp).
  void SetHomogenize();
  /// A face without class, partners, support or domains: orientation 2, homogenise FALSE,
  /// flattened count 0.
  KyrSubdFace();
  /// Clears the partner and support links (not the class), destroys the located domains, then
  /// the container.
  ~KyrSubdFace() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xF0001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdFace".
  const char* IsA() const override;
  /// 2.
  int GetDimension() const override;
  /// TRUE: every engine face answers it.
  KyrSubdBoolean IsFace() const override;
  /// The class (the model face), null when none.
  KyrVqCell* GetClass() const override;
  /// The class as a model face, null when none.
  KyrVqFace* GetVqFace() const { return _Class; }

  // ---- Support and domains ---------------------------------------------------------------

  /// The located domains.
  KyrVqLocatedDomains* GetDomains() override;
  /// The support surface, null when none.
  KyrSurface* GetSupportSurface() const { return _SupportSurface; }
  /// The support surface; a face without one raises 0x2000d.
  KyrSurface* RetrieveSurface() override;
  /// Takes `geometry` as a surface (null when it is none or null). When that differs from the
  /// support: the face's box is reset, the old support is detached from the model face (when
  /// both exist), the new one stored and, when set and the face has a model face, attached to it.
  void SetSupportSurface(KyrGeometry* geometry);
  /// The same resolution; when it differs from the support, it is stored and, when set and the
  /// face has a model face, attached to it (no box reset, no detachment of the old support).
  void AttachSupportSurface(KyrGeometry* geometry);
  /// Resets the box of the first loop located outer; nothing without one.
  void ResetBoundingBox() override;
  /// The first loop located outer (1), null when none.
  KyrVqLoop* GetFirstOuterLoop() const;
  /// The face's box on its support, the box of its first outer loop: answered as it is when the
  /// loop has one (when the loop tracks differences (0x800) and the box's 3D box is missing, that
  /// box is computed first and the loop marked modified, unless suspended or frozen); else the loop computes it (KyrVqLoop::CalculateBoxOnSupport) and its limits
  /// are cut to the surface's own limits when they reach beyond them. A cut that leaves nothing
  /// appends a line to the file "KyrFace_EmptyBoxByRelimitation.csv" of the test scenario's log
  /// directory (KyrVqAppendFaceTrace). Engine internal error 0x2000d without outer loop, without
  /// surface or when the loop gives no box on the surface.
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  /// Before the 3D box of `box` (a box on the surface) is first computed: marks modified, for
  /// the difference tracking, each outer loop whose box it is and whose dynamic object asks for
  /// the tracking, unless the loop is frozen. Nothing once the 3D box exists.
  void MarkOuterLoopsOfUnfinishedBoxModified(KyrSubdBoundingBox* box) const;

  /// Adds `loop` located outer (1): its face becomes this face, its reversed mark follows
  /// `orientation` (+1 clear, -1 set; cleared for a loop already located full), its location
  /// becomes 1 and it is appended to the located domains. A null loop raises 0x2000d.
  void AddExternalLoop(KyrVqLoop* loop, short orientation);
  /// The same with location -1 (inner).
  void AddInternalLoop(KyrVqLoop* loop, short orientation);
  /// The same with location 2 (full) and no orientation: the reversed mark is cleared for a loop
  /// already located full, set otherwise.
  void AddFullLoop(KyrVqLoop* loop);
  /// The model's name of AddExternalLoop (location 1).
  void AddInnerLoop(KyrVqLoop* loop, short orientation) { AddExternalLoop(loop, orientation); }
  /// The model's name of AddFullLoop (location 2).
  void AddOuterLoop(KyrVqLoop* loop) { AddFullLoop(loop); }
  /// The model's name of AddInternalLoop (location -1).
  void AddLoop(KyrVqLoop* loop, short orientation) { AddInternalLoop(loop, orientation); }
  /// The names the copy of a confused face's loops adds them by, after the copied loop's
  /// location: outer (1, AddExternalLoop), inner (-1, AddInternalLoop), full (2, AddFullLoop).
  void AddLoopAsOuter(KyrVqLoop* loop, short orientation) { AddExternalLoop(loop, orientation); }
  void AddLoopAsInner(KyrVqLoop* loop, short orientation) { AddInternalLoop(loop, orientation); }
  void AddLoopAsFull(KyrVqLoop* loop) { AddFullLoop(loop); }
  /// Takes `loop` out of the located domains and resets its face. A null loop raises 0x2000d.
  void UnlinkLoop(KyrVqLoop* loop);
  /// Takes `loop` out of the located domains; its face link stays. A null loop raises 0x2000d.
  void RemoveLoop(KyrVqLoop* loop);

  // KyrSubdFace_Domains.cpp
  /// Adds `loop` as a domain without interior (location 2): its face becomes this face, its
  /// reversed mark is set unless it was located 2 already, and it is appended to the located
  /// domains (as AddFullLoop). A null loop raises 0x2000d.
  void AddInnerDomain(KyrVqLoop* loop);
  /// Appends `domain` (a loop or a vertex in face) with location 2; a loop's face field and
  /// reversed mark are left as they are (only the located link is made).
  /// A null domain raises 0x2000d.
  void InsertInnerDomain(KyrVqDomain* domain);

  // ---- Orientation, partners, counts -----------------------------------------------------

  /// The orientation against the class: 1, -1, 0 as stored, any other value as 2.
  KyrSubdBoolean GetOriVsClass() override;
  /// Stores the orientation against the class as given.
  void SetOriVsClass(KyrSubdBoolean orientation) { _OriVsClass = static_cast<int8_t>(orientation); }
  /// The raw orientation against the class.
  int8_t GetStoredOriVsClass() const { return _OriVsClass; }
  /// The homogenise flag.
  KyrSubdBoolean GetHomogenize() const { return static_cast<KyrSubdBoolean>(_Homogenize); }
  /// Writes the homogenise mark (the confusion limits of a homogenised intersection edge).
  void SetHomogenizeMark(int8_t mark) { _Homogenize = mark; }
  /// TRUE once a confusion along one of the face's edges, whose intersection edge has no twin,
  /// was reported onto that edge in a projection [FALSE].
  KyrSubdBoolean GetConfusionReported() const {
    return static_cast<KyrSubdBoolean>(_ConfusionReported);
  }
  void SetConfusionReported(KyrSubdBoolean state) {
    _ConfusionReported = static_cast<int8_t>(state);
  }
  /// The flattened count.
  int16_t GetFlattened() const { return _Flattened; }
  /// The adjacency-intersection mark: 1 once an intersection with an adjacent face made an
  /// intersection edge, 0 otherwise.
  int16_t GetAdjacenceIntersection() const { return _AdjacenceIntersection; }
  void SetAdjacenceIntersection(int16_t mark) { _AdjacenceIntersection = mark; }
  /// The confused partner, null when none.
  KyrSubdFace* GetConfusedFace() const { return _ConfusedFace; }
  /// The flattened partner, null when none.
  KyrSubdFace* GetFlattenedFace() const { return _FlattenedFace; }
  /// The twin link `which` of the face: the faces that coincide with it, 0 its confused partner
  /// and 1 its flattened partner; either may be null, and so is any other `which`.
  KyrSubdFace* GetTwinLink(int which) const {
    return which == 0 ? _ConfusedFace : which == 1 ? _FlattenedFace : nullptr;
  }
  /// The confused partner.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// Replaces the confused partner by `face` (may be null) without touching either back link:
  /// the model face's clearing forgets its partner this way once the back link is dealt with.
  void SetConfusedFace(KyrSubdFace* face) {
    _ConfusedFace = face;
    _OneWayLinks &= static_cast<uint8_t>(~kConfusedOneWay);
  }

  // ---- Lower 2-dimension contents --------------------------------------------------------

  /// The vertices lying inside the face (may be null).
  KyrSubdArrayOccurenceP* GetLower2DimContents() const override;
  /// Their number, 0 without array.
  int GetLower2DimContentsCount() const override;
  /// Deletes the array when it exists and is empty.
  void CompactLower2DimContents() override;
  /// Makes `content` (live) a vertex inside the face. With `lyingOn` 0 a content held by
  /// another live container is first unlinked from it (nothing when it is held here already)
  /// and its container becomes this face (dimension 2); otherwise it must name this face as its
  /// container, must not be held anywhere, and stops lying on. It is appended, marked contained.
  /// Engine internal error 0x2000d on every inconsistency.
  void LinkLower2DimContent(KyrSubdOccurence* content, int lyingOn) override;
  /// Removes `content` (live) from the vertices inside the face and answers the index it had, -1
  /// when it was not there. With `lyingOn` 0 its container is reset (null, -1); otherwise it
  /// stays and a removed content becomes lying on. A content marked contained but not found,
  /// found but not marked, or neither marked nor lying on nor a vertex in face, raises 0x2000d.
  int UnlinkLower2DimContent(KyrSubdOccurence* content, int lyingOn) override;

  /// Moves every vertex inside `oldFace` (live, same dimension) to this face, which must have
  /// none yet: the array is handed over whole and each content changes its container to this
  /// face (dimension 2). A null content raises 0x2000d.
  void NewContainerOfLower2DimContents(KyrSubdOccurence* oldFace) override;

  // ---- KyrSubdFace_Links.cpp: partners, flattening, touched state -------------------------

  /// Makes `other` (live) the confused partner. An unset face (2) becomes 1 and needs an unset
  /// partner; a set face must be 1 or -1. The partner then takes the expected orientation (this
  /// face's times `relativeOrientation`, 2 when either is 2) when it is unset, and must already
  /// have it otherwise. Former partners lose their back links. Inconsistent orientations raise
  /// 0x20006, a null or dead partner 0x2000d.
  void LinkConfusedFace(KyrSubdFace* other, KyrSubdBoolean relativeOrientation);
  /// Makes `other` (live, else 0x2000d) the flattened partner; former partners lose their back
  /// links. Orientations are not touched.
  void LinkFlattenedFace(KyrSubdFace* other);
  /// Stores the flattened partner alone (no back link, no check).
  void SetFlattenedFace(KyrSubdFace* face) {
    _FlattenedFace = face;
    _OneWayLinks &= static_cast<uint8_t>(~kFlattenedOneWay);
  }
  /// The orientation against the confused partner: 2 when either face is unset, else the
  /// product of the two. A missing or dead partner raises 0x2000c.
  KyrSubdBoolean GetOriVsConfusedFace();
  /// TRUE when the face has a flattened partner or its confused partner has one.
  KyrSubdBoolean IsFlattened() const;
  /// Moves the flattened count by `step`: 1 raises it below 127, -1 lowers it above 0; any other
  /// step, or a count that ends above 128 (read unsigned), raises 0x2000d.
  void UpdateFlattened(short step);
  /// Stores the flattened count; above 128 (read unsigned) raises 0x2000d.
  void SetFlattened(int16_t count);
  /// TRUE when the face has contents of any dimension or a touched domain.
  KyrSubdBoolean IsTouched() override;
  /// Clears the touched mark of every loop, then of the model face.
  void ResetTouched();
  /// Updates the touched state of every loop, then the model face's mark. A face without
  /// domains raises 0x2000d.
  void UpdateTouched(KyrSubdBoolean flag);
  /// Spreads the touch of every loop to the faces of `shell` around its cut vertices
  /// (KyrVqLoop::PropagateTouch), then marks the model face touched when the face answers
  /// IsTouched TRUE or one of its loops is touched afterwards, untouched otherwise. A face
  /// without domains raises 0x2000d.
  void PropagateTouch(KyrVqShell* shell);

  // ---- KyrSubdFace_Loops.cpp: loop-wide operations ----------------------------------------

  /// Appends `loop` located full (2) without touching its face link or reversed mark. A null
  /// loop raises 0x2000d.
  void InsertFullLoop(KyrVqLoop* loop);
  /// Appends the bounding edges of every loop, in domain order and loop order; the array is
  /// not emptied first.
  void ComputeEdges(KyrSubdArrayBoundingEdgeP& edges);
  /// The number of edges of all loops (other domains are not counted).
  int32_t GetNbEdges();
  /// Dishermetises every loop.
  void DishermetiseLoops();
  /// Disconnects the touched loops along their adjacency: 1 when one was disconnected, else -1.
  /// A face without domains raises 0x2000d.
  int AdjacentDisconnectLoops();
  /// Cleans the boundary twins of every loop. A face without domains raises 0x2000d.
  void CleanBoundaryTwinLoops();
  /// Detects the flattened faces along the touched loops. A face without domains raises 0x2000d.
  void DetectFlattenedFaces();
  /// Updates the macro points of every loop.
  void UpdateMacroPoints();
  /// Updates the references of every loop to its vertices.
  void UpdateRefToVertices();
  /// Writes a line end, "Face[tag]" and a line end, then every loop's own dump.
  void DumpSubd();
  /// Makes an engine vertex in face for every vertex-in-face domain (its point on the surface
  /// made first when missing), appended to `vertices` when given.
  void ActivateVerticesInFace(KyrSubdArrayOccurenceP* vertices);
  /// Cuts the face along its cutting edges through a decomposition graph, the pieces appended
  /// to `results` (`extra` must come back empty): 1 whole (an uncut face is cleaned and is its
  /// own result; two confused contents raise KyrSubdCuttingIntError 0x20001), 2 split. A
  /// failure in the graph other than 0x20004 becomes "TopObInBoolImpossibleCut_ERR_4512" shown
  /// on a copy of the face.
  KyrSubdStatus DisconnectInteriorByGraph(KyrSubdArrayOccurenceP& results,
                                          KyrSubdArrayOccurenceP& extra);
  /// Appends every vertex inside the face to `vertices` unless already there; answers how many
  /// vertices lie inside the face.
  int GetVerticesInFace(KyrSubdArrayOccurenceP& vertices);
  /// Cleans the twins of every loop with `flag`; a face without domains raises 0x2000d.
  void CleanLoopTwins(KyrSubdBoolean flag);
  /// The face's checker with `parameters` (required, else 0x2000d): loops, their locations,
  /// orientations and nesting, the orientation against the class and the surface, each finding
  /// a diagnosis (KyrSubdFace_CheckLoops.cpp).
  void _SubdCheck(KyrSubdCheckParameters* parameters);
  /// Checks that the face's decomposition gives one connected face with well oriented loops:
  /// TRUE when it does not (or cannot be computed), with diagnosis 20 added to `parameters`
  /// (required, else 0x2000d); FALSE otherwise (KyrSubdFace_CheckLoops.cpp).
  KyrSubdBoolean CheckDecomposition(KyrSubdCheckParameters* parameters);
  /// The box already computed on the first outer loop; null without such loop or box.
  KyrSubdBoundingBox* GetOuterLoopBox() const;
  /// The end-of-operation check that nothing of the subdivision remains on the face: TRUE when
  /// clean. Mode -1 prints a line for each kind of remaining contents, mode 1 cleans them (and
  /// `visited`, when given, receives every content met); any other mode only answers.
  KyrSubdBoolean _SubdCleaner(int mode, KyrSubdArrayOccurenceP* visited);

  // ---- KyrSubdFace_Loops.cpp: virtual operations on the loops -----------------------------

  /// Every loop's own drawing, with the implicit debug events on.
  void Visu(int red, int green, int blue) override;
  /// Propagates the multi-confusion state through every loop.
  void PropagateMultiConfused(KyrSubdBoolean state) override;
  /// Disconnects every loop (the argument is not used).
  void DisconnectBoundary(KyrSubdBoolean state) override;
  /// Cleans the twins of every loop; a face without domains raises 0x2000d.
  void CleanBoundaryTwin(KyrSubdBoolean option) override;
  /// The face's debug check in a session of its own: prints the problems found, framed
  /// (KyrSubdFace_CheckLoops.cpp).
  void SubdCheck() override;
  /// The flattened-face treatment.
  void FlattenTreatment(KyrSubdArrayVqEdgeP* edges) override;

  // ---- KyrSubdFace_Links.cpp: double dispatch and cuttings --------------------------------

  /// Asks `other` (live) to be intersected by this face; a null array or a null or dead other
  /// raises 0x2000d.
  void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) override;
  /// Asks `other` (not null, else 0x2000d) to concatenate the cuttings against this face.
  void ConcatenCutting(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& input,
                       KyrSubdArrayOccurenceP& output) override;
  /// The face/face concatenation of cuttings.
  void ConcatenCuttingByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& input,
                             KyrSubdArrayOccurenceP& output) override;
  /// The face/face intersection of this face with `face`, the asking one: the supports are
  /// intersected within the faces' common box after the shell, extrude, identical-support,
  /// canonical and oriented-box filters; the objects made on `face`'s side go to `results`.
  void IsIntersectedByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& results) override;
  /// Asks the edge `target` to be projected on this face (the second flag is not passed on).
  void ProjectXYZ(KyrSubdOccurence* target, KyrSubdBoundingBox* box, KyrSubdBoolean first,
                  KyrSubdBoolean second, KyrSubdArrayOccurenceP& results) override;
  /// Removes the face's cuttings.
  void RemoveCuttings() override;
  /// Whether the face is connected to `other`, the connecting cells appended to `cells`.
  KyrSubdBoolean IsConnectedTo(KyrSubdOccurence* other, KyrSubdArrayVqCellP* cells) override;
  /// Asks for the cuttings to be homogenised.
  void SetHomogenizeCuttings() override;

  // ---- The face's own virtual operations, answered by the derived kinds ------------------

  /// Makes `face` the class; the derived kinds also make it the owner of the located domains.
  /// Raises 0x20001 here.
  virtual void SetClass(KyrVqFace* face);
  /// The 2D transformation of a confused face: null here.
  virtual KyrMathTransformation2D* GetTransformation2D();
  /// The shared intersection skin: null here.
  virtual KyrSubdIntersectionSkin* RetrieveShared();
  /// Null here; the bounding face and the face surface answer themselves.
  virtual KyrSubdBoundingFace* CastToBoundingFace();
  /// Whether the face lies in `shell` (alone when `unique` is TRUE): FALSE here.
  virtual KyrSubdBoolean IsInShell(KyrVqShell* shell, KyrSubdBoolean unique);
  /// The shared-face record of the bounding face: null here.
  virtual KyrDynBooleanSharedFaceSubdData* GetBoundingLink();
  /// Copies the loops of `face` into loops of this face: 0x20002 here.
  virtual void DuplicateLoopsFrom(KyrSubdFace* face);
  /// Replaces `edge` by two new twin edges: 0x20002 here.
  virtual void CreateTwinEdges(KyrSubdEdge* edge, KyrSubdEdge*& first, KyrSubdEdge*& second);
  /// A new loop for the face: 0x20002 here.
  virtual KyrVqLoop* CreateLoop();
  /// Closes every loop: 0x20001 here.
  virtual void CloseBoundary();
  /// Isolates the face and takes it out of its container: 0x20002 here.
  virtual void IsolateFromContainer();
  /// Marks the upward cells touched: nothing here.
  virtual void TouchUpwardTopology(KyrSubdBoolean flag);
  /// A new copy (owned by the caller) of the 3D box of the face's box on its support; with a
  /// model face, MarkOuterLoopsOfUnfinishedBoxModified runs first. A box that cannot be had
  /// raises 0x2000d.
  virtual KyrMathBox* CreateMathBox();
  /// Draws the parameter box on the support (CalculateBoxOnSupport; none raises 0x2000d) into
  /// the visualisation holder of slot 1, `color` given to the drawing, then stops at the debug
  /// check point "KyrSubdFace::VisuBox" and flushes that holder. A box without parameter
  /// limits draws nothing.
  virtual void VisuBox(int color);

  // ---- KyrSubdFace_Position.cpp: points, edges and loops against the face ----------------

  // Position of points and edges against a face.
  /// The position of the surface parameter `point` against the face's loops (tolerance in
  /// model units); the boundary edges met and their parameters, the loops' out flag and the
  /// vertices met go to the optional outputs. A vertex in face closer than `tolerance` to the
  /// point makes an inside point BOUNDARY and is added once to `vertices`. A face without loops
  /// raises 0x2000d, a loop of unexpected location 0x20007, an unexpected answer 0x20003.
  KyrSubdPosition MathematicalCalculatePosition(const KyrSurParam& point, KyrSubdBoolean flag,
                                                double tolerance, KyrSubdArrayBoundingEdgeP* edges,
                                                KyrSubdArrayCrvParam* params,
                                                KyrSubdBoolean* outFlag,
                                                KyrSubdArrayVertexP* vertices);
  /// TRUE when the 3D `point` projects into the face or onto its boundary (within the factory
  /// resolution for mode TRUE, the engine's lay-down tolerance otherwise): some inclusion
  /// solution within the face's box on its support lies in the face or on its boundary.
  KyrSubdBoolean PositionPointByInclusion(const KyrMathPoint& point, KyrSubdBoolean mode);
  /// The position of `edge` (on the face's surface) by its middle; the boundary edge it lies
  /// on, when any, goes out. Samples the edge on the surface: its middle first, then its ends
  /// (unless a twin intersection vertex already places one), the boundary samples agreeing on
  /// one boundary edge or giving none.
  KyrSubdPosition PositionEdgeByMiddleOnSurface(KyrSubdEdge* edge, KyrSubdBoolean& onBoundary,
                                                KyrSubdBoundingEdge*& boundary);
  /// The bounding edge of the face on which the middle of the live `edge` lies, or null when
  /// the middle is off the boundary.
  KyrSubdBoundingEdge* PositionEdgeByMiddle(KyrSubdEdge* edge);
  /// The face's bounding edge on which the whole of `edge` lies, or null; a sample off the
  /// boundary raises 0x2000d. Samples the edge as above.
  KyrSubdBoundingEdge* RetrieveSupportingBoundingEdge(KyrSubdEdge* edge);
  /// The position of `loop` by the middles of its edges: the first IN or OUT, else the last
  /// answer; UNKNOWN for a loop without edges.
  KyrSubdPosition PositionLoopByEdgeMiddles(KyrVqLoop* loop);
  /// A point inside the face found from `edge` at `ratio` (0..1) of it: 1 found, -1 failed, 0
  /// no boundary met. A dead edge, a face without support or a p-curve off it raise 0x2000d.
  int ComputePointInside(KyrSubdBoundingEdge* edge, double ratio, KyrSurParam& point);
  /// A point inside the face: TRUE when found, else the last try's answer (FALSE for a face
  /// without loops).
  KyrSubdBoolean ReturnPointInside(KyrSurParam& point);

  // ---- KyrSubdFace_PositionInside.cpp: a point inside another face against this one ------

  /// The position against this face (at half the factory resolution) of a point strictly
  /// inside `other` (given and live, else 0x2000d): UNKNOWN (2) when `other` gives no inside
  /// point. On another support the point is taken in space and put on this face's support; a
  /// point off that support is OUT.
  KyrSubdPosition PositionPointInsideFace(KyrSubdFace* other);

  // ---- KyrSubdFace_Checks.cpp: self-checks, autochecks and face/face checks ---------------

  // Face checks and autochecks.
  /// TRUE when a loop of the face crosses itself (`self`) or two loops cross each other
  /// (`mutual`, off in the regularisation of small edges only), with diagnoses in `parameters`;
  /// stops at the first finding outside full-check mode (KyrSubdFace_CheckLoops.cpp).
  KyrSubdBoolean CheckBoundaryIntersection(KyrSubdCheckParameters* parameters, KyrSubdBoolean self,
                                           KyrSubdBoolean mutual);
  /// Checks that a point inside the face is found from `edge` at a quarter, half or three
  /// quarters of it; diagnosis 17 or 18 on its model edge otherwise (KyrSubdFace_CheckLoops.cpp).
  void CheckPointInsideFromEdge(KyrSubdBoundingEdge* edge, KyrSubdCheckParameters* parameters);
  /// 1 when the faces of a disconnection are sound, -1 otherwise.
  int AutocheckDisconnection(KyrSubdArrayOccurenceP* occurrences);
  /// 1 when the domains of `face` nest soundly (the outer loop well oriented, holes, full loops
  /// and vertices in face inside it, no hole or full loop inside a hole), -1 otherwise; only
  /// the domains whose interface is in `cells` when given, offending pairs appended to `pairs`,
  /// every pair with `checkAll`, unselected holes outside `box` skipped; a hole inside a hole is
  /// traced (KyrSubdFace_CheckLoops.cpp).
  static int AutocheckDomainsInteriority(KyrSubdFace* face, KyrOrxHashTableWithAssoc* cells,
                                         KyrListPtr* pairs, int checkAll, KyrMathBox* box);

  // Intersection check of two faces.
  /// The intersection check of this face against `other`: tri-state.
  KyrSubdBoolean CheckIntersectionWithFace(KyrSubdCheckParameters* parameters, KyrSubdFace* other,
                                           KyrSubdBoolean adjacency, KyrSubdArrayFaceP* faces,
                                           KyrSubdArrayOccurenceP* results);
  /// The geometric part of the check of `a` against `b`: tri-state.
  static KyrSubdBoolean CheckGeometricIntersectionWithFace(KyrSubdCheckParameters* parameters,
                                                           KyrSubdFace* a, KyrSubdFace* b,
                                                           KyrSubdBoolean adjacency,
                                                           KyrSubdArrayFaceP* faces,
                                                           KyrSubdArrayOccurenceP* results);
  /// Adds the diagnoses of the intersections of `a` with `b`.
  static void AddIntersectionCheckDiagnoses(KyrSubdFace* a, KyrSubdCheckParameters* parameters,
                                            KyrSubdFace* b, KyrSubdArrayOccurenceP* results);

  // Common boundary of two faces.
  /// Appends, in the walk of this face's boundary, the model edges this face shares with `other`
  /// (live, else 0x2000d) with their two vertices, and the end vertices `other` touches; with
  /// `stopAtFirst` TRUE it stops after the first shared edge. Missing model cells or limits
  /// raise 0x2000d.
  void RetrieveCommonEdgesWith(KyrSubdFace* other, KyrSubdArrayVqVertexP& vertices,
                               KyrSubdArrayVqEdgeP& edges, KyrSubdBoolean stopAtFirst);
  /// 1 and the occurrence of `edge` (an edge curve or a confusion-limit edge) whose loop is in
  /// this face, or -1 (null out). A null edge or a null occurrence raises 0x2000d.
  KyrSubdBoolean RetrieveEdgeOnVertex(KyrVqEdge* edge, KyrSubdEdge*& occurrence);
  /// Appends, for each model vertex that ends a bounding edge of this face and of `other` (a
  /// live face, else 0x2000d) in the direction of their loops, the edge of each face ending there
  /// and, when both loops hold more, the edge following it: `edges` and `otherEdges` hold
  /// corresponding edges at equal indexes (KyrSubdFace_EdgesOnVertex.cpp).
  void RetrieveEdgesOnVertex(KyrSubdOccurence* other, KyrSubdArrayEdgeP& edges,
                             KyrSubdArrayEdgeP& otherEdges);
  /// 1 and the end limit of a bounding edge of this face whose model vertex is `vertex`, or -1
  /// (null out). A null vertex, missing or dead limits or a limit without model vertex raise
  /// 0x2000d.
  KyrSubdBoolean RetrieveBoundingEdgeAtVertex(KyrVqVertex* vertex,
                                              KyrSubdBoundingVertex*& occurrence);
  /// Appends the free edges of `a` and `b` at `vertices` to `edges`, vertex by vertex, as their
  /// model edges (each vertex's own free-edge query). A dead `b`, a null vertex or an edge
  /// without model edge raise 0x2000d.
  static void RetrieveFreeEdgesAtCommonVertices(KyrSubdFace* a, KyrSubdFace* b,
                                                KyrSubdArrayVqVertexP& vertices,
                                                KyrSubdArrayVqEdgeP& edges);

  // Face tests of the occurrence-level intersection check.
  /// 1 to check the pair `a`, `b` sharing `cells`, -1 to skip it.
  static KyrSubdBoolean IsPairToCheck(KyrSubdFace* a, KyrSubdCheckParameters* parameters,
                                      KyrSubdFace* b, KyrSubdArrayVqCellP* cells);
  /// 1 when the planar adjacency of `a` and `b` is proved valid, -1 otherwise.
  static KyrSubdBoolean IsValidPlanarAdjacency(KyrSubdFace* a, KyrSubdFace* b,
                                               KyrSubdArrayVqCellP* cells);
  /// The side of `points` against the line through `origin` along `direction` in the plane of
  /// normal `normal`: tri-state.
  static KyrSubdBoolean ComputeSideOfLine(const KyrMathPoint* points, int count,
                                          const KyrMathPoint& origin,
                                          const KyrMathVector& direction,
                                          const KyrMathVector& normal, double tolerance,
                                          KyrSubdBoolean& side);

  // ---- KyrSubdFace_Cuttings.cpp: the cuttings of a face and their homogenise flags ---------

  // Cuttings and homogenise flags of a face.
  /// Appends the iso-dimension contents of the face; answers their number.
  int GetCuttingFaces(KyrSubdArrayOccurenceP& occurrences);
  /// Appends the vertices in face and the point solutions on the loops; answers the sum of
  /// their counts.
  int GetCuttingVertices(KyrSubdArrayOccurenceP& occurrences);
  /// Appends the confused partner of each boundary edge (counted each time, appended once) and
  /// the confused edges lying on the boundary edges (once each); answers the number of boundary
  /// edges with a partner. A null content raises 0x2000d.
  int GetCuttingConfusedEdges(KyrSubdArrayOccurenceP& occurrences);
  /// Appends the intersection edges reached through confusions.
  int GetCuttingEdgesThroughConfusion(KyrSubdArrayOccurenceP& occurrences);
  /// Appends the face's cuttings whole, then the intersection edge confused with each edge lying
  /// on a boundary edge (duplicates kept). A null content, or a confused partner that is dead
  /// or no intersection edge, raises 0x2000d.
  void GetAllIntersectionEdges(KyrSubdArrayOccurenceP& occurrences);
  /// The confused face as a confused-face object, or null.
  KyrSubdConfusedFace* GetConfusedCF();
  /// Homogenises the cuttings of the face's confusions.
  void HomogenizeConfusedCuttings();
  /// Homogenises the tangent cuttings at `vertex`.
  void HomogenizeTangentCuttingsAtVertex(KyrVqVertex* vertex);

  // ---- KyrSubdFace_Boundary.cpp: queries and services of the boundary ---------------------

  // Boundary queries and services of a face.
  /// Appends, once each, the touched classes of the bounding edges, of their vertices and of
  /// the vertices in face.
  void CollectTouchedBoundaryCells(KyrSubdArrayVqCellP& cells);
  /// Whether the boundary uses more than one model edge; false without loops. A missing or
  /// dead edge or an edge without class raises 0x2000d.
  bool HasSeveralBoundaryEdges();
  /// Appends each bounding edge whose model edge `other` also bounds, and the occurrence on
  /// `other` beside it.
  void PairBoundaryEdgesWith(KyrSubdFace* other, KyrSubdArrayBoundingEdgeP& edges,
                             KyrSubdArrayOccurenceP& occurrences);
  /// The faces of `shell` adjacent to this one, with the edges and adjacent edges (all
  /// arrays required, else 0x2000d).
  void RetrieveAdjacentFacesInShell(KyrVqShell* shell, KyrSubdArrayFaceP* faces,
                                    KyrSubdArrayBoundingEdgeP* edges,
                                    KyrSubdArrayBoundingEdgeP* adjacentEdges);
  /// TRUE when `other` is this face, or when an edge beside `edge` in its loop has `first` or
  /// `second` as adjacent edge on this face's operand shell; FALSE for a face that is no live
  /// bounding face. Missing or dead arguments or neighbours raise 0x2000d.
  KyrSubdBoolean IsNeighbourEdgeOnShell(KyrSubdEdge* first, KyrSubdFace* other, KyrSubdEdge* second,
                                        KyrSubdBoundingEdge* edge);
  /// 1 when this face is flattened with `other`, directly or through their confused faces,
  /// else 0.
  int IsFlattenedWith(KyrSubdFace* other);
  /// TRUE when `a` and `b` are confused with each other (either is the other's confused face),
  /// else FALSE; a missing face answers FALSE.
  static KyrSubdBoolean IsConfusedWith(KyrSubdFace* a, KyrSubdFace* b);
  /// Removes from loops of three edges or more each pair of consecutive edges of one model edge
  /// whose neighbours meet at a vertex; their model edges go to `edges` (optional).
  void RemoveBackAndForthEdges(KyrSubdArrayVqEdgeP* edges);
  /// Deposits `vertex` on the first of `edges` within `tolerance`: each edge in order takes the
  /// vertex's point until one deposit lands; the intersection vertex made is linked on that edge
  /// and to the vertex's model vertex. More than one result raises 0x2000d.
  void DepositVertexOnEdges(KyrSubdVertex* vertex, double tolerance, KyrSubdArrayEdgeP* edges,
                            KyrSubdArrayOccurenceP* results);
  /// The largest gap of the boundary model edges (those meeting `box` when given), at least the
  /// resolution; measured in a session of its own when a configuration is given.
  double ComputeMaxBoundaryGap(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               KyrMathBox* box);
  /// The tolerance within which a point found near `face`'s boundary counts as on it: the
  /// largest gap of its boundary edges, at least the resolution. `line`, the straight curve
  /// the point was found on, may be null.
  static double ComputeGapTolerance(KyrSubdFace* face, KyrGeoFactory* factory,
                                    KyrSoftwareConfiguration* configuration,
                                    const KyrMathLine* line);
  /// Couples the vertices of every loop (the support surface locked meanwhile), then spreads
  /// the touch: a touched engine vertex in the face touches its model vertex, and a touched face
  /// touches its two shells from the level of the touch spread to two shells (or, for a
  /// compatible operation, of the volumes connected by a full loop).
  void Report(KyrSubdArrayIntersectionVertexP* vertices, KyrSubdArrayOccurenceP* occurrences,
              KyrSubdArrayEdgeP* edges);
  /// The report of the face's cuttings when it is cut by one other face alone, without its
  /// shell's missing treatment: the results in `pending` that the face holds (their container,
  /// or for an intersection edge along its boundary the face of the edge it is confused with)
  /// move to `taken`, in order; the vertices of its loops are coupled inside the face's operand
  /// shell (Report, the occurrences made going to `taken`, the coupled edges to `edges` when
  /// given), with the intersection vertex's own coupling criterion when the session has none;
  /// and each vertex that the coupling hands back unpartnered is reported onto the other uses
  /// of its model edge, so that every use is cut at the same place (KyrSubdFace_Boundary.cpp).
  void ReportCuttings(KyrSubdArrayOccurenceP* pending, KyrSubdArrayOccurenceP* taken,
                      KyrSubdArrayEdgeP* edges);

  // ---- KyrSubdFace_Disconnect.cpp: the decomposition of a cut face ------------------------

  // Decomposition graph of a cut face.
  /// Fills `graph` with the bars and connectors of the cut face: one pair of opposite bars per
  /// cutting edge (a redundant or degenerate one is dropped), the loops' bars and paths, the
  /// connectors of two bars concatenated away. Answers 1 when the cuttings close one curve
  /// strictly inside the face (its connector is then the graph's only one), else -1. Every
  /// cutting edge leaves the face, also on failure. A second fill while one runs raises
  /// 0x2000d; a dead end that stays raises KyrSubdImportGraphIntError 0x20004 after a trace.
  int32_t FillDecompositionGraph(KyrSubdGraph& graph);
  /// Closes the scar at the dangling `connector` (its single bar `bar`) onto a missing
  /// intersection recorded at its vertex for the session's current shell: 1 closed, with the
  /// closing engine edge (null when the scar closed onto an existing vertex), the bar to split
  /// (may be null) and the model vertex reached; -1 nothing done (no current shell, or a
  /// confused face without model face). The outputs are cleared first.
  int CloseScarAtConnector(KyrSubdConnector* connector, KyrSubdBar* bar, KyrSubdEdge*& closing,
                           KyrSubdBar*& split, KyrVqVertex*& reached);
  /// TRUE with `found` the end vertex of the first bounding edge of the face's loops (chain
  /// order, gap edges skipped) whose class is `vertex`; FALSE when none, or without loops.
  KyrSubdBoolean RetrieveBoundingVertexAtVertex(KyrVqVertex* vertex, KyrSubdBoundingVertex*& found);
  /// TRUE with `found` the first occurrence of `edge` (a model edge, required: 0x2000d), in the
  /// order of its engine edges, that is a bounding edge (an edge curve or another of its family)
  /// whose loop belongs to this face; FALSE, `found` null, when none. A null occurrence of the
  /// model edge raises 0x2000d.
  KyrSubdBoolean RetrieveEdgeCurveOfEdge(KyrVqEdge* edge, KyrSubdBoundingEdge*& found);
  /// What a scar closed at the dangling `connector` (its single `bar`) changes in the graph
  /// being filled: without `closing` edge the dangling end joins `reached` (a new dangling
  /// connector there, or `split` cut at the connector, or the bar moved to the reached vertex's
  /// connector); with one, the closing edge becomes a pair of bars to `reached` unless the
  /// switches of `level` refuse it, in which case it dies. New connectors go to `dangling` and
  /// to `treated` as the fill needs them.
  /// The one confused content of a face that nothing cuts, at the disconnection's `level`: its
  /// flattened partner becomes the face's, the face takes over its confused partner, or, without
  /// one, the content dies (a deletion item for its model face from the dead-end level on).
  void KeepSingleConfusedContent(int level);
  /// The confused contents of a cut face handed over to the `results` that carry them on, at the
  /// disconnection's `level`; without results they die with their partners.
  void HandOverConfusedContents(KyrSubdArrayOccurenceP& results, int level);
  void ContinueClosedScar(KyrSubdGraph& graph, KyrSubdConnector* connector, KyrSubdBar* bar,
                          KyrSubdEdge* closing, KyrSubdBar* split, KyrVqVertex* reached, int level,
                          KyrSoftwareConfiguration* configuration, KyrSubdArrayConnectorP& dangling,
                          KyrSubdArrayConnectorP& treated);

  // Interior disconnection of a face.
  /// The result face that will carry the partner of a confused content.
  KyrSubdFace* FindFutureConfusedFace(KyrSubdFace* disconnected, KyrSubdArrayOccurenceP& results);
  /// The same by elimination.
  KyrSubdFace* FindFutureConfusedFaceByElimination(KyrSubdFace* disconnected,
                                                   KyrSubdArrayOccurenceP& results);
  /// The first candidate all of whose boundary edges have their model edge in `edges` (by
  /// default the model edges of this face's boundary, one per bounding edge), or null. The
  /// answer must have as many bounding edges as the set holds, else 0x2000d; so does a
  /// bounding edge of this face without model edge.
  KyrSubdFace* FindFaceWithSameEdges(KyrSubdArrayFaceP& candidates, KyrSubdArrayVqEdgeP* edges);
  /// Takes over the confused partner of the confused content `content` (both live, else
  /// 0x2000d): this face and the partner become confused faces of each other, with the product
  /// of their orientations against their classes (UNSET when either is), and `content` goes
  /// to the session's isolate garbage (0x2000d without one).
  void TakeOverConfusedFace(KyrSubdFace* content);
  /// Flattens every loop against `reference` (may be null); a face without domains raises
  /// 0x2000d.
  void FlattenLoops(KyrSoftwareConfiguration* configuration, KyrSubdFace* reference);
  /// Treats, in order, each loop of a face of two domains or more that is touched and full
  /// (TreatTouchedFullLoop).
  void TreatTouchedFullLoops();
  /// Treats one touched full loop of the face.
  void TreatTouchedFullLoop(KyrVqLoop* loop);

  // Degenerated edges of face loops.
  /// Destroys the degenerated edges of the loops, walked from the last loop; appends every kept
  /// edge to `kept` and those with a multi-confused end to `multiConfused` (both required);
  /// answers how many were destroyed. An edge whose ends are one model vertex and that is
  /// degenerate dies with the other occurrences of its model edge; a loop's first edge dies only
  /// after the walk of its loop.
  int32_t DestroyDegeneratedEdges(KyrSubdArrayEdgeP* kept, KyrSubdArrayEdgeP* multiConfused);
  /// Merges the end vertices of each loop edge degenerate within the factory resolution,
  /// frozen vertices aside.
  void MergeVerticesOfDegeneratedEdges();

  // Flattened face treatment.
  /// 1 when a local vertex duplication took place, else -1. `modelEdges` (may be null) receives,
  /// once each, the model edge of a flattened pair of edge curves that got no twins; a model edge
  /// that a pair's geometric flattening deletes is taken out of it.
  int DetectFlattenedEdges(KyrSubdArrayEdgeP* edges, KyrSubdArrayVqEdgeP* modelEdges);
  /// The same detection during the healer, the kept edges given.
  int DetectFlattenedEdgesInHealer(KyrSubdArrayEdgeP* edges, KyrSubdArrayEdgeP* kept);
  /// Merges the confusion-limit vertices of a confused face.
  void MergeConfusionLimitVertices();
  /// Flattens the multi-confused edges of `edges`, in place.
  void FlattenMultiConfusedEdges(KyrSubdArrayEdgeP* edges);

  // Split along a closed inner cutting curve.
  /// Splits the face along its closed inner cutting.
  void SplitAlongClosedCutting(KyrSubdGraph& graph, KyrSubdArrayOccurenceP& results);

  // Healer disconnection of a face.
  /// The healer's disconnection: 1 unchanged, 2 replaced. `orientation` is handed to the
  /// healing of the boundaries as its multiple-result switch (TRUE, 0 or FALSE); the healed face
  /// comes back in `results`, faces of holes in `first`, nested regions in `second`, the other
  /// regions in `faces`.
  int32_t HealerDisconnect(int32_t orientation, KyrSubdArrayOccurenceP* first,
                           KyrSubdArrayOccurenceP* second, KyrSubdArrayFaceP* faces,
                           KyrSubdArrayOccurenceP* results);
  /// Fills the healer's graph: -1 or 1.
  int FillHealerGraph(KyrSubdGraph** graph);
  /// Appends, once each, the model vertices that end two bounding edges of the face (used twice
  /// along its boundary), and then raises the flattened count. A null array, dead limits or a
  /// limit without model vertex raise 0x2000d.
  void RetrieveNonManifoldVertices(KyrSubdArrayVqVertexP* vertices);

  // ---- KyrSubdFace_Supports.cpp: intersection of two faces by their supports --------------

  // Intersection of two faces by their supports.
  /// Intersects the supports of `a` and `b` within their common box (the shells' variant: one
  /// support, identical supports and the extrude case are the caller's); the homogenise flags
  /// asked are set first. The solutions stop at the edge and vertex steps they need.
  static void IntersectSupports(KyrSubdFace* a, KyrSubdFace* b, KyrSubdBoolean homogenizeA,
                                KyrSubdBoolean homogenizeB, KyrSubdArrayOccurenceP& results);
  /// The confused face on `b`'s side made from the operator's boundaries, or null when the region
  /// has too few boundary curves; the edges of the boundaries are not made yet.
  static KyrSubdFace* CreateConfusedFacesFromBoundaries(KyrIntersectionSurSur* intersection,
                                                        KyrSurface* supportA, KyrSurface* supportB,
                                                        KyrSubdFace* a, KyrSubdFace* b,
                                                        KyrSubdArrayVqVertexP& vertices);
  /// Restricts `limits` to the patches of the face's support whose box meets `box`; empty when
  /// none does (empty limits stay empty).
  static void RestrictLimitsToBox(KyrSubdFace* face, KyrSurLimits& limits, KyrMathBox* box);
  /// The first loop's curve check answering 1, else the last answer (-1 without loops).
  static KyrSubdBoolean CheckCurve(KyrSubdFace* face);

  // Faces on one support or on identical supports.
  /// Tri-state: whether the shells of `a` and `b` are related; FALSE when neither face has both
  /// shells. The shells' related records are not kept yet.
  static KyrSubdBoolean AreShellsRelated(KyrSubdFace* a, KyrSubdFace* b);
  /// TRUE when a shell on either side of `a` and one on either side of `b` have composite shells
  /// one of which lists the other; FALSE otherwise, and when neither face has both shells.
  static KyrSubdBoolean ShareCompositeShell(KyrSubdFace* a, KyrSubdFace* b);
  /// Tri-state: whether `a` and `b` are an extrusion case, each tried against the other; never
  /// under operation code 8.
  static KyrSubdBoolean IsExtrudeCase(KyrSubdFace* a, KyrSubdFace* b);
  /// Settles the extrusion case of `x` against `y` in `answer`, with `goOn` telling whether
  /// to look further.
  static void DetectExtrudeCase(KyrSubdFace* x, KyrSubdFace* y, KyrSubdBoolean& answer,
                                KyrSubdBoolean& goOn);
  /// Records `a` and `b` as coinciding on one support or on identical supports: a confused pair
  /// linked into both faces, B's appended to `results`. TRUE when recorded (or nothing is
  /// needed), FALSE otherwise.
  static KyrSubdBoolean IntersectSameSurface(KyrSubdFace* a, KyrSubdFace* b,
                                             KyrSubdBoolean homogenizeA, KyrSubdBoolean homogenizeB,
                                             KyrSubdArrayOccurenceP& results,
                                             KyrSubdBoolean extrudeCase);
  /// The positions of `a` against `b` and of `b` against `a` on one support, both UNKNOWN when
  /// their boundaries cross or either position is undecided.
  static void ComputeRelativePositions(KyrSubdFace* a, KyrSoftwareConfiguration* configuration,
                                       KyrSubdFace* b, KyrSubdPosition& positionA,
                                       KyrSubdPosition& positionB);
  /// Where `g` lies against `f` on their common support, into `position`: TRUE when it stays
  /// undecided, FALSE when settled.
  static KyrSubdBoolean PositionOnSameSupport(KyrSubdFace* f, KyrSubdFace* g,
                                              KyrSubdPosition& position);
  /// Copies the loops of `face` to its two confused faces: the first takes their duplicates
  /// (oriented by the two faces' orientations against their classes), the second the first's
  /// loops turned over, and is complete again; the edges of the copied loops are marked.
  static void CopyLoopsToConfusedFaces(KyrSubdFace* face, KyrSubdFace* first, KyrSubdFace* second);
  /// Duplicates the loops of `face` on `confused` with `orientation`; the new loops go to
  /// `loops`, each put at its source's location (a full loop only where the operation or the
  /// level carries full loops, else 0x20007).
  static void DuplicateLoopsOnConfusedFace(KyrSubdFace* face, KyrSubdBoolean orientation,
                                           KyrSubdFace* confused, KyrSubdArrayVqLoopP& loops);

  // Concatenation of the cuttings of a face by a face.
  /// Groups the candidate cuttings by their containers.
  static void GroupCuttingsByContainers(KyrSubdFace* face, KyrSubdArrayOccurenceP& candidates,
                                        KyrSubdArrayArrayOccurencePP& groups);
  /// The merged intersection edge on `g`'s side, or null.
  static KyrSubdIntersectionEdge* CreateMergedIntersectionEdge(KyrSubdFace* f, KyrSubdFace* g,
                                                               KyrSubdEdge* first,
                                                               KyrSubdEdge* second);

  // ---- KyrSubdFace_Homogenize.cpp: homogenisation of the cuttings of a face ---------------

  // Compatible cuttings of a face.
  /// Adds the cutting edges without confusion limit once each; answers those met.
  int GetCuttingEdges(KyrSubdArrayIntersectionEdgeP& edges);
  /// Makes the cuttings of the face compatible.
  void CompatibleCuttings(KyrListPtrListPOfKyrEdge* lists);

  // ---- KyrSubdFace_CuttingSteps*.cpp: homogenisation of the cuttings of a face ---------

  /// Makes the cuttings of the face agree with each other, with its boundary, its coupling
  /// merged curves and its confused faces, in a fixed order of steps; then joins the point
  /// solutions of its loops to its cuttings. Needs an open subdivision session (else 0x2000d);
  /// a marked face needs its model face (else 0x2000d). Errors of the steps pass through.
  void HomogenizeCuttings();
  /// TRUE when the model edge of an edge of `edges` (required, else 0x2000d) is used by a loop
  /// located full, FALSE otherwise (also for an empty array).
  static KyrSubdBoolean HasCuttingOnFullLoop(KyrSubdArrayIntersectionEdgeP* edges);
  /// Each edge of `edges` (required, else 0x2000d) that answers IsTouched TRUE homogenises its
  /// own cuttings.
  static void HomogenizeTouchedEdges(KyrSubdArrayIntersectionEdgeP* edges);
  /// Merges the vertices in the face that coincide: confused by the intersection-vertex test,
  /// or, when it is undecided, closer than 1.05 times the largest of the resolution and the
  /// gaps of their model vertices. The second of a pair is collected.
  void MergeConfusedVerticesInFace();
  /// Homogenises the cuttings `edges` (required, else 0x2000d) of `face` with the edges along
  /// its boundary, splitting both until a pass brings nothing new; `lists` (may be null)
  /// follow the splits.
  static void HomogenizeOnConfusionLimits(KyrSubdFace* face, KyrSubdArrayIntersectionEdgeP* edges,
                                          KyrListPtrListPOfKyrEdge* lists);
  /// Appends to `edges` the edges lying on the bounding edges of the loops of `face` whose ends
  /// have distinct model vertices (their confused edge instead, when they have one).
  static void GetBoundaryCuttings(KyrSubdFace* face, KyrSubdArrayEdgeP& edges);
  /// The cuttings of `face` that are not coupling merged curves and join distinct model
  /// vertices: those joining `first` and `second` go to `between` (once each), those leaving
  /// `first` elsewhere to `out`. `first`, `between` and `out` are required (else 0x2000d).
  static void GetCuttingsAtVertex(KyrSubdFace* face, KyrVqVertex* first, KyrVqVertex* second,
                                  KyrSubdArrayIntersectionEdgeP* between,
                                  KyrSubdArrayIntersectionEdgeP* out);
  /// Makes the cuttings of `face` agree with its coupling merged curves `merged` (required);
  /// replaced cuttings leave `cuttings` (required).
  /// Removes from every loop of the face each pair of consecutive bounding edges on one model
  /// edge (an edge followed by itself reversed), handing them to the garbage collector; their
  /// model edges are appended to `removed` when given.
  void RemoveLoopDeadEnds(class KyrSubdArrayVqEdgeP* removed);
  static void HomogenizeCouplingMergedCurves(KyrSubdFace* face,
                                             KyrSubdArrayIntersectionEdgeP* merged,
                                             KyrSubdArrayIntersectionEdgeP* cuttings);
  /// Removes from `edges` every cutting with an end strictly inside one of the confused faces
  /// `faces`; nothing when either array is null. A confused face without a loop to ask raises
  /// 0x2000d.
  static void RemoveCuttingsInConfusedFaces(KyrSubdFace* face, KyrSubdArrayIntersectionEdgeP* edges,
                                            KyrSubdArrayFaceP* faces);
  /// Cuts the confused faces `faces` by the cuttings `edges` that cross them and are not their
  /// confusion limits, pieces taking their place, until nothing new comes out: TRUE when a
  /// cutting or a face was removed, replaced or added. A geometric failure is raised as the
  /// inaccurate-contact error located on bodies of the faces concerned.
  static KyrSubdBoolean HomogenizeConfusedFaces(KyrSubdFace* face,
                                                KyrSubdArrayIntersectionEdgeP* edges,
                                                KyrSubdArrayFaceP* faces);
  /// Homogenises every pair of overlapping confused faces of `faces` (required).
  static void CheckConfusedFacesContact(KyrSubdFace* face, KyrSubdArrayFaceP* faces);
  /// Projects onto a single third face the bounding edges of the partners of `faces` that have
  /// no cutting on it yet.
  static void DetectMissingFlattening(KyrSubdArrayFaceP* faces);
  /// Links the intersection edge `edge` to the model edge `model` (both required, else 0x2000d)
  /// as one of its occurrences, with its vertices.
  static void LinkCuttingToModelEdge(KyrVqEdge* model, KyrSubdIntersectionEdge* edge);

 private:
  /// The forcing of closed cycles of cuttings on a face not marked for homogenisation.
  void ForceClosedCycles();
  /// The splitting of the flattened confused faces of `confused` along their cuttings.
  static void SplitFlattenedConfusedFaces(KyrSubdArrayFaceP& confused,
                                          KyrSubdArrayOccurenceP* created);
  /// HasCuttingOnFullLoop on the face's contents.
  KyrSubdBoolean GetContentsOnFullLoop();
  /// The faces reached from a confusion-limit edge of a partner's loop, for the detection of
  /// missing flattenings.
  static void FindFacesAlong(KyrSubdBoundingEdge* edge, KyrSubdOccurence* a, KyrSubdOccurence* b,
                             KyrAdaptiveHashTable& viaLoops, KyrAdaptiveHashTable& viaFaces,
                             KyrSubdArrayEdgeP& missing);
  /// The merge of two containing edges into a pair of intersection edges (see
  /// CreateMergedIntersectionEdge); the edges made and the pieces kept go to the outputs.
  static KyrSubdIntersectionEdge* MergeAlong(KyrSubdFace* f, KyrSubdFace* g, KyrSubdEdge* first,
                                             KyrSubdEdge* second,
                                             KyrSubdIntersectionEdge* (&made)[2],
                                             KyrSubdArrayOccurenceP& keptByG,
                                             KyrSubdArrayOccurenceP& keptByF);
  /// Destroys what a merge that gives no edge made.
  static void DiscardMerged(KyrSubdIntersectionEdge* (&made)[2], KyrSubdArrayOccurenceP& keptByG,
                            KyrSubdArrayOccurenceP& keptByF);
  /// The duplicate intersection vertices of the compatible cuttings, collected.
  void RemoveDuplicateIntersectionVertices(KyrSubdArrayOccurenceP& vertices);
  /// The merging of the coinciding vertices of the compatible cuttings.
  void MergeCompatibleVertices(KyrSubdArrayOccurenceP& vertices, int level, double resolution);
  /// Whether two vertices in the face are to be merged.
  static bool VerticesInFaceConfused(KyrSubdVertex* a, KyrSubdVertex* b, KyrVqVertex* ma,
                                     KyrVqVertex* mb, double resolution);
  /// The level of `name` in the session's configuration, 0 without one.
  static int CuttingStepsLevel(KyrSubdParameters* parameters, const char* name);
  /// The model vertex of a live vertex (for the end of a confused edge, that of its limit); a
  /// dead vertex or one without model vertex raises 0x2000d.
  static KyrVqVertex* CuttingModelVertex(KyrSubdVertex* vertex);
  /// The model edge of `edge`; none raises 0x2000d.
  static KyrVqEdge* CuttingModelEdge(KyrSubdEdge* edge);
  /// Takes `occurrence` out of `created` (may be null), isolates it and collects it.
  static void CollectCutting(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* created);

 public:
  // Services of the confused-face steps.
  /// The position of `other` against this face, from a point inside `other`.
  KyrSubdPosition PositionFaceVsFace(KyrSubdFace* other);
  /// Every loop of `face` (which must have domains, else 0x2000d) recomputes its touched state;
  /// the model face is then marked touched when the face answers IsTouched TRUE or a loop is
  /// touched, untouched otherwise.
  static void CalculateTouched(KyrSubdFace* face, KyrSoftwareConfiguration* configuration,
                               KyrSubdBoolean flag);

  // ---- KyrSubdFace_PointSolutions.cpp: point solutions on the cuttings of a face ----------

  /// Adds to `points`, once each, the point solutions met along the loops: for each bounding
  /// edge its cutting vertices, then what lies on its start and end vertices. Answers how many
  /// were met, listed already or not. A null content raises 0x2000d.
  int GetPointSolutionsOnLoops(KyrSubdArrayOccurenceP& points);
  /// Joins the point solutions `points` to the cutting `edges`.
  static void JoinPointSolutionsToEdges(KyrSoftwareConfiguration* configuration,
                                        KyrSubdArrayOccurenceP* points,
                                        KyrSubdArrayIntersectionEdgeP* edges);
  /// Each touched cutting of `edges` (live, with a model edge, else 0x2000d) disconnects its
  /// model edge; once split, its pieces go to `created` (may be null), the later entries of the
  /// same model edge leave `edges`, and the cutting goes to the garbage. A piece and the
  /// intersection edge confused with it must point to each other (else 0x2000d) and forget it.
  static void DisconnectTouchedEdges(KyrSubdArrayIntersectionEdgeP* edges,
                                     KyrSubdArrayOccurenceP* created);

  // ---- KyrSubdFace_EdgeSet.cpp: homogenisation of an edge set of a face ------------------

  /// Splits the cuttings of `edges` (required) at their mutual intersections, pass after pass,
  /// and merges the pieces that became one edge, until a pass makes no new cutting or the
  /// passes repeat with the period 1 or 2; flattened duplicates absorb one another first and
  /// squeezed confused faces go. `homogenizeFlattened` TRUE lets logically flattened pairs
  /// through untested; `lists` (may be null) have the model edge of each split cutting replaced
  /// by those of its pieces; `force` is handed to the engine's homogenisation. Needs a
  /// subdivision session (else 0x2000d). A pair the engine fails on raises
  /// "TopObInTopoEdgeError_ERR_4528" (one model edge behind its projection sources) or
  /// "TopObInTopoInaccurateContact_ERR_4527" (several), else the engine's error.
  void HomogenizeEdgeSet(KyrSubdArrayIntersectionEdgeP* edges, KyrSubdBoolean homogenizeFlattened,
                         KyrListPtrListPOfKyrEdge* lists, unsigned char force);
  /// Removes in place the closed cuttings of `edges` (the degenerate ones below the level
  /// "Projection_ClosedResult"); null or empty does nothing, a null entry raises 0x2000d.
  /// `face` is not used.
  static void RemoveDegeneratedCuttings(KyrSubdFace* face, KyrSubdArrayIntersectionEdgeP* edges);
  /// The first cutting of each logically flattened pair of `edges` absorbs the second, which
  /// leaves the set; a cutting closing on itself absorbs nothing. Absorbing cuttings that needed
  /// a merged curve are added once to `flattened` (required: a null one is a null report) and
  /// take the absorbed model edge's place in `lists`.
  void AbsorbFlattenedCuttings(KyrSubdArrayIntersectionEdgeP* edges,
                               KyrSubdArrayIntersectionEdgeP* flattened,
                               KyrListPtrListPOfKyrEdge* lists);

  // ---- KyrSubdFace_EdgeSetSqueezed.cpp: squeezed confused faces ---------------------------

  /// Destroys, with their partners, the confused faces reached from the cuttings of `edges`
  /// whose confusion limit edges all have one single container, and reports that container in
  /// the session's new occurrences from the level "InterTopo_ReportSqueezedCFs" on; the
  /// cuttings gone to the garbage leave `edges`. A null set does nothing.
  static void ReportSqueezedConfusedFaces(KyrSubdArrayIntersectionEdgeP* edges);

  // ---- Life and dumps --------------------------------------------------------------------

  /// The boundary occurrences of the face of `dimension` (1 edges, 0 vertices, -1 all; nothing
  /// above 1): the bounding edges loop by loop with their orientation against the face, their
  /// own boundaries when `recursive`, the vertices in face, and below the no-cutting autocheck
  /// level the cuttings and lower 2-dimension contents as well.
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// The container's isolation; then the lower 2-dimension contents are unlinked one by one and
  /// the array compacted; a confused or flattened partner must point back to this face (else
  /// 0x2000c) and loses that link.
  void Isolate() override;
  /// Frees the lower 2-dimension contents, resets the box and clears the partner and support
  /// links.
  void DeleteFromArrays() override;
  /// DeleteFromArrays, then the container's PreDeleteClean.
  void PreDeleteClean() override;
  /// The container's dump; the full form (FALSE) adds the face's lines: "_Lower2DimContents",
  /// "_FaceDomains", "_SupportSurface", "_Flattened", "_Homogenize", "_OriVsClass",
  /// "_ConfusedFace" and "_FlattenedFace".
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

  /// Builds a standalone body showing `face` for a diagnosis: a copy of it, or the input face
  /// itself when it is frozen. Writes the model face shown, the body and (for a frozen face) the
  /// input body that holds it into the outputs given; each is null when there is nothing.
  static void ExtractInBody(KyrSubdFace* face, KyrVqFace** shownFace, KyrVqBody** body,
                            KyrBody** inputBody);
  /// The input face that the model face comes from: the single first object of the model face
  /// in the session's journal when it is a face; null without session, journal or model face,
  /// or when the journal traces it to no face or to several objects.
  KyrVqFace* RetrieveInputFace();

  // KyrSubdFace_CheckIntersection.cpp
  /// The older pair test of the shell's self-intersection check (below the level of
  /// IntersectionChecker_IsValidIntersection): the steps of CheckGeometricIntersectionWithFace
  /// on `first` and `second` with `mode` as adjacency mode, without face list, the results in
  /// `occurrences` (may be null). TRUE when they cut each other, FALSE when not, 2 when
  /// undecided. Dead or equal faces, or no parameters, raise 0x2000d.
  static KyrSubdBoolean CheckFacePairIntersection(KyrSubdCheckParameters* parameters,
                                                  KyrSubdFace* first, KyrSubdFace* second,
                                                  KyrSubdBoolean mode,
                                                  KyrSubdArrayOccurenceP* occurrences);

  // Self-intersection marker, set by the shell's self-intersection check.
  /// 1 once the face was found cutting another face of its shell, else 0.
  int16_t GetAutoIntersection() const { return autoIntersection_; }
  /// Stores the marker.
  void SetAutoIntersection(int16_t marker) { autoIntersection_ = marker; }

 protected:
  /// Drops the confused and flattened links, and the partners' links to this face when they
  /// are still mutual.
  void ForgetPartners();
  static constexpr uint8_t kConfusedOneWay = 1;
  static constexpr uint8_t kFlattenedOneWay = 2;
  /// The model face (not owned), null when none.
  KyrVqFace* _Class = nullptr;
  /// The coincident face (not owned), mutual when set.
  KyrSubdFace* _ConfusedFace = nullptr;
  /// The face into which this one is flattened (not owned), mutual when set.
  KyrSubdFace* _FlattenedFace = nullptr;
  /// The surface the face lies on (not owned; attached to the model face).
  KyrSurface* _SupportSurface = nullptr;
  /// The face's domains with their locations.
  KyrVqLocatedDomains _FaceDomains;
  /// Orientation against the class: 1, -1, 2 unset.
  int8_t _OriVsClass = 2;
  /// Whether the cuttings are to be homogenised (TRUE 1, FALSE -1).
  int8_t _Homogenize = -1;
  /// Number of flattenings involving the face.
  int16_t _Flattened = 0;
  /// The adjacency-intersection mark [0].
  int16_t _AdjacenceIntersection = 0;
  /// See GetConfusionReported (a byte, TRUE 1, FALSE -1).
  int8_t _ConfusionReported = -1;
  /// The links that Isolate made one-way (kConfusedOneWay, kFlattenedOneWay): the partner no
  /// longer names this face, so it may be deleted first and must not be read on deletion.
  uint8_t _OneWayLinks = 0;
  /// The vertices lying inside the face (owned), null until the first one.
  KyrSubdArrayOccurenceP* _Lower2DimContents = nullptr;
  /// The self-intersection marker.
  int16_t autoIntersection_ = 0;

 private:
  /// Writes one loop of the full dump.
  void DumpLoop(KyrOrxOutput& out, KyrVqLoop* loop);
  /// The common part of the three loop additions.
  void AddLoopAt(KyrVqLoop* loop, short location, short orientation);
};

class KyrOrxJournalList;
/// The engine face of the single last image of `face`'s model face in `journal`: null when the
/// journal or the face's model face is missing, or when the face has not exactly one last image;
/// an image without engine face is the engine internal error 0x2000d (KyrSubdFace_Image.cpp).
KyrSubdFace* KyrSubdGetFaceImageInJournal(KyrSubdFace* face, KyrOrxJournalList* journal);
