#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdFace.h"
#include "KyrSubdPoolTable.h"

class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrSubdIntersectionEdge;

class KyrMathTransformation2D;
class KyrVqCell;
class KyrGeoFactory;

/// A confused face ("CF"): the engine face that stands, inside one input face (its container),
/// for the region where that face and a face of the other operand lie on one surface. Its twin
/// is the confused face made inside the other input face; the two name each other through the
/// base face's confused-face link while the pair lives. Its loops are confused loops.
///
/// State: the container (not owned), the transformation between the two supports' parameter
/// spaces (owned, null when the supports are one), whether the face still covers the whole
/// common region (`_Complete`, 2 unset at construction), whether the pair is identical to one
/// of the input faces (`_Identical`, 0 at construction) and whether it lies on the container's
/// cell through a weak lying-on link instead of being one of its contents (`_IsLyingOn`, FALSE).
///
/// Inside a subdivision session whose parameters hold the array of confused faces, every new
/// confused face is appended to it and leaves it when it is deleted; outside, nothing is
/// touched.
///
/// Allocation: the pool "KyrSubdConfusedFace" (TOPO family, 100 a block). Errors: the engine
/// internal error 0x2000d by default, 0x2000c for a one-sided twin link during isolation.
class KyrSubdConfusedFace : public KyrSubdFace {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A confused face on `support` (may be null), registered in the session's array of
  /// confused faces when there is one.
  explicit KyrSubdConfusedFace(KyrSurface* support);
  /// Clears the transformation pointer and destroys the face part.
  ~KyrSubdConfusedFace() override;

  /// Hands every element of `occurrences` to the global garbage collector and empties it.
  static void ReleaseOccurrences(KyrSubdArrayOccurenceP& occurrences);
  /// Removes the confused faces among `touched` (no null entry, else 0x2000d) that are too thin
  /// to survive: one whose border collapses onto two points closer than its gap plus the
  /// resolution of `factory` is reduced to one model vertex; from the level of
  /// "Boolean_EventuallyShrinkCFToEdge", a two-limit lens met by seven edge domains or more is
  /// reduced to its intersection edges, which join `touched`. TRUE when a face was removed;
  /// `touched` is then cleaned of collected entries (KyrSubdConfusedFace_Shrink.cpp).
  static KyrSubdBoolean EventuallyShrinkConfusedFaces(KyrSoftwareConfiguration* configuration,
                                                      KyrSubdArrayOccurenceP* touched,
                                                      KyrGeoFactory* factory);
  /// The shrinking of the confused faces of `occurrences` after the intersection, run as
  /// EventuallyShrinkConfusedFaces; nothing to do without a list (KyrSubdConfusedFace_Shrink.cpp).
  static void ComputeConfusedFaces(class KyrSoftwareConfiguration* configuration,
                                   KyrSubdArrayOccurenceP* occurrences,
                                   class KyrGeoFactory* factory);

  // ---- Own members -----------------------------------------------------------------------

  /// TRUE while the face covers the whole common region as first computed.
  KyrSubdBoolean GetComplete() const { return _Complete; }
  /// Stores the completeness.
  void SetComplete(KyrSubdBoolean complete) { _Complete = complete; }
  /// TRUE when the pair is identical to one of the input faces.
  KyrSubdBoolean GetIdentical() const { return _Identical; }
  /// Stores the identity state.
  void SetIdentical(KyrSubdBoolean identical) { _Identical = identical; }
  /// Keeps a copy of `transformation`; a face that already holds one frees it and raises
  /// 0x2000d.
  void SetTransformation2D(const KyrMathTransformation2D& transformation);

  // ---- Identity --------------------------------------------------------------------------

  /// The size of the object.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x40001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdConfusedFace".
  const char* IsA() const override;
  /// "CF" for the short form (TRUE), "SubdConfusedFace" otherwise; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 686.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsCF() const override;
  /// The confused partner face.
  KyrSubdOccurence* RetrieveTwinOccurence() override;
  /// Sets the positions of the occurrences next to `face` along the border of its confusion
  /// (from "Boolean_AdjacentPositionOnConfusionBorder" on).
  static void PositionAdjacentOnConfusionBorder(KyrSubdFace* face);
  /// The scar position report along this face's confusion border: the limits of each loop are
  /// walked, the scars they make on the operand shell of the container are grown, and an ended
  /// scar none of whose edges is positioned gets one positioned from the border. Nothing without
  /// operand shell; a dead container, first limit or limit's edge raises 0x2000d.
  void CheckScarPositionReport();
  /// The face itself.
  KyrSubdConfusedFace* CastToConfusedFace() override;
  /// 1 when the model faces this face and its twin stand on both reach the infinite limits of
  /// their factory (faces on unbounded geometry, such as whole planes), else 0. A face without
  /// twin, or without model face on either side, answers 0.
  int AreBothOnInfiniteGeometry();
  /// TRUE.
  KyrSubdBoolean GetIsoDimContainer() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;

  // ---- Life ------------------------------------------------------------------------------

  /// Deletes the located domains, leaves the session's array of confused faces, frees the
  /// transformation, leaves the container, then the face's DeleteFromArrays.
  void DeleteFromArrays() override;
  /// A new confused face with this face's support, orientation, homogenisation, completeness,
  /// identity, transformation and container.
  KyrSubdOccurence* CloneSelf() override;
  /// Breaks the twin link on both sides (a twin that points elsewhere raises 0x2000c and is left
  /// unchanged), isolates the face part and its loops and leaves the container.
  void Isolate() override;
  /// TRUE when every back link agrees and every loop cleans.
  KyrSubdBoolean IsolateCleaner() override;
  /// Destroys the twin and the loops, then isolates the face.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;

  // ---- Container protocol ----------------------------------------------------------------

  /// No change when equal; otherwise a contained face raises 0x2000d, then the container is
  /// set.
  void SetContainer(KyrSubdOccurence* container) override;
  /// The container.
  KyrSubdOccurence* GetContainer() const override;
  /// The container.
  KyrSubdOccurence* ReturnContainer() override;
  /// Clears the contained flag without check and the container.
  void ResetContainer() override;
  /// Leaves the container's iso-dimension contents and resets the container.
  void RemoveFromContainerContents() override;
  /// When contained: leaves its container's contents (iso-dimension or lower-dimension, by its
  /// iso-dimension answer) and the container.
  void CleanContainer() override;
  /// 0 with a container, -1 without.
  int GetContainerDimension() const override;
  /// Accepts -1 and 0; anything else raises 0x2000d. Nothing is stored.
  void SetContainerDimension(int dimension) override;
  /// Checks the dimension, then SetContainer.
  void SetContainerAndDimension(KyrSubdOccurence* container, int dimension) override;
  /// With `dimension` 0, `oldContainer` the container and the face contained (else 0x2000d),
  /// the container becomes `newContainer`, which must be live.
  void ChangeContainerOfContent(KyrSubdOccurence* oldContainer, KyrSubdOccurence* newContainer,
                                int dimension) override;

  // ---- Links and queries -----------------------------------------------------------------

  /// The twin, or the flattened face when there is no twin.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// The partner of the pair: the twin, or the flattened face when there is no twin.
  KyrSubdOccurence* RetrieveIntersector() override;
  /// The container's answer; TRUE without container.
  KyrSubdBoolean RetrieveOriVsMaterial() override;
  /// Both shells null.
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override;
  /// The container faces adjacent to this face (second array) and to its twin (third).
  void RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP& first, KyrSubdArrayFaceP& second,
                                      KyrSubdArrayFaceP& third) override;
  /// Inserts the face in `visited`, then walks its container and its twin.
  void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                             unsigned char flag) override;
  /// The transformation between the supports' parameter spaces, null when none.
  KyrMathTransformation2D* GetTransformation2D() override;

  // ---- Lying on --------------------------------------------------------------------------

  /// The lying-on mark.
  KyrSubdBoolean IsLyingOn() const override;
  /// Registers (TRUE) or unregisters (FALSE) the face on its container's cell; a missing cell
  /// or another value goes to the null report.
  void SetLyingOn(KyrSubdBoolean state) override;
  /// The model cell of the container, null without container.
  KyrVqTopology* RetrieveVqLyingOn() override;
  /// Sets `representation` to TRUE and answers FALSE.
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation) override;

  // ---- Dumps -----------------------------------------------------------------------------

  /// The short print of the face, its loops and its twin.
  void SubdPrint();
  /// The face's dump; the full form (FALSE) adds the container and the three tri-states.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// The engine's occurrence dump.
  void Dump(KyrOrxOutput& out) override;
  /// The loops' visualisation with a debug check point under `name`: each confused loop is
  /// drawn in the colour while the implicit debug events are on, then the check point is met
  /// and the visualisation holder of `slot` flushed (0x2000d for a slot outside 0 to 9).
  void VisuWithCheckPoint(const char* name, int slot, int red, int green, int blue);

  // ---- Stages of the later steps ---------------------------------------------------------

  /// The connectors and bars of the face's loops.
  void AddConnectorsAndBars(KyrSubdBoolean flag, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override;
  /// The interior disconnection.
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// Redresses the geometry against the topology.
  KyrSubdStatus RedressGeomVsTopo() override;
  /// FALSE: a confused face kept by a relimitation is redressed at once (only intersection
  /// edges wait to be positioned again).
  KyrSubdBoolean NeedToBePositionned() override;
  /// The disconnection of the class.
  KyrSubdStatus DisconnectClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces) override;
  /// The healing post-treatment.
  KyrSubdStatus HealingPostTreatment(KyrSubdBoolean mode) override;
  /// The disconnection of a flattened confused face: its flattening runs, its count goes up by
  /// one and its full loops are marked touched while DisconnectInterior runs into `pieces`;
  /// answers that status. The twin must be live (0x2000d).
  KyrSubdStatus DisconnectContent(KyrSubdArrayOccurenceP& pieces);
  /// Sets the flattened count to 0 unless a limit's container edge is still not degenerated on
  /// the confused face (its flag FALSE). A dead container edge raises 0x2000d.
  void ClearFlattenedWhenDegenerated();
  /// The separation of `treated` by this face.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// The separation by a face surface.
  KyrSubdStatus IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  /// The separation by a confused face.
  KyrSubdStatus IsSeparatedByConfusedFace(KyrSubdConfusedFace* separator,
                                          KyrSubdArrayOccurenceP& pieces) override;
  /// The shared body of the two separations by a face of the other operand.
  KyrSubdStatus SeparateBy(KyrSubdFace* face, KyrSubdArrayOccurenceP& pieces);
  /// Keeps of a loop duplicated from the separating face the edges at In or Boundary against
  /// this face; the limit edges kept leave the loop, the edges outside are destroyed.
  void FilterDuplicatedLoop(KyrVqLoop* loop);
  /// Eliminates the lower-dimension contents whose two ends stand for one model vertex; those
  /// left with a multi-confused end go to `DetectFlattenedEdges` (no model-edge list).
  void EliminateDegeneratedIntersectionEdges();
  /// Clears the flattened links of the limit edges of the loops, on both sides.
  void ClearFlattenedLinksOfLimits();
  /// The position against `other`.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// The position asked by a face surface.
  KyrSubdPosition IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) override;
  /// The position asked by a confused face.
  KyrSubdPosition IsPositionnedByConfusedFace(KyrSubdConfusedFace* face) override;
  /// The repositioning by `other`.
  KyrSubdStatus IsRepositionnedBy(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& pieces) override;
  /// The validation of an intersection.
  KyrSubdBoolean ValidateIntersection(KyrSubdOccurence* other,
                                      KyrSubdArrayOccurenceP& results) override;
  /// The validation by an intersection edge.
  KyrSubdBoolean IntersectionIsValidatedByIntersectionEdge(KyrSubdIntersectionEdge* edge,
                                                           KyrSubdArrayOccurenceP& results) override;
  /// The validation by a confused face.
  KyrSubdBoolean IntersectionIsValidatedByConfusedFace(KyrSubdConfusedFace* face,
                                                       KyrSubdArrayOccurenceP* results) override;
  /// The choice of the homogenisation.
  KyrSubdBoolean HomogenizationSelect(KyrSubdOccurence*& held,
                                      KyrSubdArrayOccurenceP& produced) override;
  /// The choice of the homogenisation asked by a confused face.
  KyrSubdBoolean IsHomogenizationSelectedByConfusedFace(KyrSubdConfusedFace* face,
                                                        KyrSubdStatus& status,
                                                        KyrSubdArrayOccurenceP& pieces) override;
  /// The intersection by an edge.
  void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) override;
  /// Cleans the touched state.
  void CleanTouched() override;

  // ---- Face-level operations -------------------------------------------------------------

  /// Makes `face` the class and the owner of the located domains.
  void SetClass(KyrVqFace* face) override;
  /// Receives the loops of `face`: DuplicateLoopsFrom(face, -1, 1).
  void DuplicateLoopsFrom(KyrSubdFace* face) override;
  /// Copies the confused loops of `face` onto this face or a face standing for it: a complete
  /// face takes them itself (and becomes incomplete); an incomplete one gives them to a clone
  /// linked to `face` (`mode` -1) or to `face`'s own confused face (`mode` 1, outer loops left
  /// out). With `option` 1 this face guides how limits are looked up, with -1 nothing does.
  void DuplicateLoopsFrom(KyrSubdFace* face, int mode, int option);
  /// Replaces the cutting `edge`, an intersection edge lying in this face, by two new
  /// confusion limit edges on its curve, one on each side of it (`first` on its left with the
  /// face's orientation against its confused partner, `second` on its right with the opposite
  /// one). Its former limits leave it (those in no loop are collected), its partner link is
  /// cut, and it moves to the face's container (or to none). A missing edge, vertex or model
  /// vertex, an unset orientation or another container is a broken state.
  void CreateTwinEdges(KyrSubdEdge* edge, KyrSubdEdge*& first, KyrSubdEdge*& second) override;
  /// A new confused loop made in the engine's geometry factory (none raises 0x2000d).
  KyrVqLoop* CreateLoop() override;
  /// Closes the loop boundaries.
  void CloseBoundary() override;
  /// Isolates the face with its confused loops and takes it out of its container; a face
  /// without loops raises 0x2000d.
  void IsolateFromContainer() override;

 public:
  // ---- Journal (KyrSubdConfusedFace_Journal.cpp) -----------------------------------------
  /// Journals the cells made along the face's confusion limits into `journal` (required, as are
  /// the session parameters and their configuration, else 0x2000d): a limit whose intersection
  /// edge runs on a bounding edge is reported by its cuttings when the level asks for it;
  /// otherwise its model edge is created from the container's model face, and the vertices of
  /// its confused edge, or its extremities, are journaled.
  void BuildJournal(KyrOrxJournalList* journal);

  // ---- Image in a body (KyrSubdConfusedFace_ImageInBody.cpp) -----------------------------
  /// The input face occurrence that the confused face stands for: its container when that is
  /// a face, null otherwise.
  KyrSubdFace* RetrieveReferenceFace();
  /// The orientation of the confused face on the face it stands for (its stored orientation
  /// against its class, which the engine sets on that face when it makes the pair): 1 or -1,
  /// 2 when unset; 1 when it stands for no face.
  KyrSubdBoolean GetOriVsReferenceFace();
  /// A new model face of `body` standing for the confused face (BuildVqFace), answered as the
  /// engine face that carries it. A missing body, face or model face raises 0x2000d.
  KyrSubdFace* CreateImageInBody(class KyrBody* body);
  /// Builds in `body` (required) a model face on the confused face's support, with one model
  /// loop per confused loop (same location) holding the model edges of its limits, each with
  /// the orientation it has along the confused face and its p-curve on the support (the model
  /// edge's p-curve on the container face when the limit's own lies elsewhere); each loop is
  /// completed. Answers the engine face of the new face. A full loop, a missing model edge, a
  /// p-curve off the support or an orientation other than 1 or -1 raises 0x2000d.
  KyrSubdFace* BuildVqFace(class KyrBody* body);

 private:
  // The journal items of one confusion limit standing for `inter`.
  void JournalLimit(KyrSubdIntersectionEdge* inter, KyrOrxJournalList* journal,
                    KyrSoftwareConfiguration* configuration, int level, bool boolean);

 private:
  // The positioning shared by IsPositionnedByFaceSurface and IsPositionnedByConfusedFace.
  KyrSubdPosition PositionAgainst(KyrSubdFace* face);
  /// Leaves the container as step 4 of the isolation does.
  void LeaveContainer(bool distinguishLyingOn);

  KyrSubdOccurence* _Container = nullptr;
  KyrMathTransformation2D* transformation_ = nullptr;
  KyrSubdBoolean _Complete = KyrSubdBooleanUnset;
  KyrSubdBoolean _Identical = static_cast<KyrSubdBoolean>(0);
  KyrSubdBoolean _IsLyingOn = KyrSubdBooleanFalse;
};
