#pragma once

#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrVqCell.h"
#include "KyrVqClassMacros.h"

class KyrOrxVisuData;
class KyrBody;
class KyrCloneManager;
class KyrFace;
class KyrMathAdvancedBox;
class KyrMathBox;
class KyrMathPoint;
class KyrMathVector;
class KyrOrxOutput;
class KyrOrxJournalList;
class KyrRawCollint;
class KyrShell;
class KyrSubdFaceSurface;
class KyrSurLimits;
class KyrSurParam;
class KyrSurface;
class KyrTransfoManager;
class KyrVqVertex;

/// A face of the model: a cell of dimension 2 on a surface, bounded by loops.
/// Dimension 2, high dimension 0; type code 0x8012005; pooled in the TOPO family.
///
/// The face owns its engine face (a KyrSubdFaceSurface) from construction to destruction; the
/// engine face keeps the support surface, the located domains (loops and vertex-in-face domains)
/// and the shells on either side, so that the engine and the model share them. The face itself
/// keeps its orientation against the surface (1 or -1).
///
/// Errors (KyrTopObjInternalError): 0x2000b for an orientation other than 1 and -1 or a missing
/// engine face; 0x20003 for a domain that is not of a face; 0x2000d for a domain location the
/// face refuses (a domain in 3D, a vertex-in-face domain not located full); 0x20010 for a
/// geometry that is not a surface. Setters of a frozen face raise the freeze error with the
/// operation's name ("FaceSetSurface", "FaceSetGeometryOrientation", "FaceAddDomain").
class KyrVqFace : public KyrVqCell {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Display data (KyrVqCell_VisuData.cpp).
  /// Fills `data` for `body` as `request` asks (orientation 0x04, bounds a volume 0x08,
  /// recomputation 0x8000); `angle` is not used. Results as for the edge.
  long ComputeOrxVisuData(KyrBody* body, KyrOrxVisuData* data, unsigned int request,
                          double* angle) override;
  /// The work of ComputeOrxVisuData: true when something was computed and every answer asked
  /// could be given; the record stays on the cell as for the edge.
  bool GetOrxVisuData(KyrVqBody* body, KyrOrxVisuData* data, unsigned int request,
                      unsigned char keep);

  /// Makes the object in `container`, inactive, presenting `KyrFace` through its tie, with its
  /// engine face linked to it.
  explicit KyrVqFace(KyrOrxContainer* container);
  /// Unlinks the engine face and hands it to the engine's garbage collector (or deletes it).
  ~KyrVqFace() override;

  bool _IsStreamable(int level, unsigned char& flag) const override;
  // Records (KyrVqFace_Stream.cpp).
  /// Writes the face's record: its surface (unless stream option 0x40000 is set) and its domains
  /// as linked objects, then "SurfaceOrientation" and, below level 1008, "IsInfinite".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record written by Stream into this new face: the surface (or, with option
  /// 0x40000, the surface of the first p-curve of its first loop), the domains, the orientation
  /// and, below level 1008, the infinite flag. Missing domains are skipped; a missing engine
  /// face is a null report; an orientation other than 1 and -1 raises 0x2000b. Stream errors
  /// pass through.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// Whether the record stays under 255 bytes: fewer than 16 domains.
  bool IsSmallerThan255BytesOnDisk() const override;
  /// Old-format writer of `object` (a face): linked objects its first domain (null when none)
  /// and its surface, then the orientation short and the infinite flag byte.
  static void StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream);
  /// Old-format reader: the surface from linked object 2 (when it is a surface), the
  /// orientation (0x2000b unless 1 or -1), and below level 1007, when bytes remain, the infinite
  /// flag. The loops of an old face come with the loops' own records.
  static void UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                           KyrOrxStream& stream);
  /// The face's infinite flag (kept by old records; 0 unless set).
  unsigned char GetInfinite() const { return infinite_; }
  /// Sets the infinite flag (no freeze check: the readers set it on new faces).
  void SetInfinite(unsigned char infinite) { infinite_ = infinite ? 1 : 0; }
  /// 512.
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  /// 15.
  int GetStreamPreferedRank() const override { return 15; }
  // Clearing and memory (KyrVqFace.cpp).
  /// Empties the located domains; takes the engine face off its surface and its shells and
  /// unlinks every content of its three content lists; forgets its confused partner (a partner
  /// that is no bounding face, a group of confused faces, is isolated and deleted: an error
  /// there writes " <** KyrVqFace::Clear() error on remaining ConfusedFace" to the error output
  /// and is flushed; a bounding face pointing back loses its back link); then clears the
  /// topology part.
  void Clear() override;
  /// The platform object's dynamic bytes plus the estimated bytes (static and dynamic) of the
  /// engine face.
  int GetDynamicMemoryBytes() const override;
  // Links and dump (KyrVqFace_Dump.cpp).
  /// Empties `links` (and `names` when given), then lists the surface ("Surface") when there is
  /// one and the public interface of every domain ("Domain #1", "Domain #2" ...); `ranks`, when
  /// given, is emptied and sized to the number of links (one 0 each). A domain without public
  /// interface is a null report and left out. `linkType` is not used.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* ranks = nullptr, KyrListValKyrString* names = nullptr);
  /// The cell's dump, then " Infinite Face " when the infinite flag is set, " Surface     : "
  /// with the surface's tag (0 without), " Orientation : " with the orientation's word
  /// (KyrDumpOrientation) and, unless the output is brief, one line per shell link from the last
  /// to the first: " Left  shell " (side 1), " Right shell " (side -1) or " ????? shell " and the
  /// shell's tag, the side being seen from the face (negated for orientation -1).
  void Dump(KyrOrxOutput& out) const override;

  /// The engine face, null only while the face is built or destroyed.
  KyrSubdFaceSurface* GetSubdFace() const { return subdFace_; }
  /// Whether the face is touched: its own flag, or else its engine face's answer; an engine face
  /// that answers touched marks the face. A const face reads its own flag alone.
  using KyrVqCell::IsTouched;
  bool IsTouched();
  /// Makes `occurrence` (an engine face surface) the face's engine face: a face surface already
  /// held is handed to the garbage collector; the new one takes this face as its class and owner
  /// of its located domains. A null occurrence, or one that is not a face surface, is a null
  /// report.
  /// Not offered by a face: 0x20001.
  void ApplyTransformation(const KyrMathTransformation& transformation) override;
  /// A face keeps no list of occurrences: appends nothing, false.
  bool GetOccurences(KyrSubdArrayOccurenceP& occurrences) override;
  /// A face lies in no container: 0x20002.
  KyrSubdOccurence* RetrieveContainer(KyrVqCell* cell, int* count,
                                      KyrSubdArrayVqCellP* exclusions) override;
  void LinkOccurence(KyrSubdOccurence* occurrence) override;
  /// Forgets `occurrence`, the face's engine face, and clears its class. Answers 1 (2 when the
  /// face is not frozen). A null occurrence is a null report and answers 1; another occurrence
  /// raises the engine internal error 0x20009.
  KyrSubdStatus RemoveOccurence(KyrSubdOccurence* occurrence, int check) override;

  // Surface and orientation (KyrVqFace_Geometry.cpp).
  /// The surface of the engine face (null without one); `orientation`, when given, receives the
  /// geometry orientation.
  KyrGeometry* GetGeometry(short* orientation = nullptr) override;
  /// The same as a surface; a missing engine face is a null report and answers null.
  KyrSurface* GetSurface(short* orientation = nullptr);
  /// The orientation against the surface: 1 or -1.
  short GetGeometryOrientation() override;
  /// SetSurface; a geometry that is not a surface raises 0x20010.
  void SetGeometry(KyrGeometry* geometry, short orientation) override;
  /// Puts the face on `surface` with `orientation`. Freeze error "FaceSetSurface"; 0x2000b
  /// without engine face when the surface changes; then SetGeometryOrientation.
  void SetSurface(KyrSurface* surface, short orientation);
  /// Sets the orientation (KyrVqFace_Loops.cpp). Freeze error "FaceSetGeometryOrientation";
  /// 0x2000b for a value other than 1 and -1. Turning the face over inverts its loops (each edge
  /// keeps its side on the face) and its shell links (InvertAllUpwardLinks).
  void SetGeometryOrientation(short orientation) override;
  /// Copies the orientation of `other` without any check (nothing for null).
  void SetGeometryOrientationFrom(const KyrVqFace* other);

  // Boxes (KyrVqFace_Boxes.cpp). The face's box object is its engine face's box on the support
  // (KyrSubdFace::CalculateBoxOnSupport), the box of its first outer loop: the limits of the
  // loop on the surface and the 3D box computed from them.
  /// The face's limits in the parameters of its surface; null without surface or outer loop.
  /// A missing or dead engine face is a null report and null. Engine internal errors of the
  /// box computation pass.
  const KyrSurLimits* Get2DBoundingBox();
  /// The face's 3D box (the box object's, computed once; before that first computation the
  /// outer loops holding the box that track differences are marked modified). A missing or dead
  /// engine face is a null report and null; a face without outer loop raises the engine internal
  /// error 0x2000d.
  const KyrMathBox* Get3DBoundingBox();
  /// A copy of Get3DBoundingBox into `box` (a null box is a null report, `box` unchanged).
  void _GetBoundingBox(KyrMathBox& box) override;
  /// Resets the box of the engine face (its outer loop's box); a face with attributes also
  /// invalidates the extended caches of its topology.
  void ResetBoundingBox() override;
  /// The first outer loop's advanced box; without one, the answer of the topology base.
  int GetAdvancedBoundingBox(KyrMathAdvancedBox& box) override;
  /// The first outer loop's answer; without one, the answer of the topology base.
  bool IsAdvancedBoundingBoxTypeAvailable(int type) const override;
  /// The first outer loop's answer; false without one.
  bool IsAdvancedBoundingBoxCache(int boxType, int request) const override;

  // Centre and normals (KyrVqFace_Evaluation.cpp).
  /// The middle (0.5, 0.5) of the face's limits (Get2DBoundingBox) into `param`; a missing or
  /// dead engine face, or a face without limits, is a null report and `param` is unchanged.
  void EstimateCenterParam(KyrSurParam& param);
  /// An estimate of the face's centre: the surface's point at the middle of its limits; when
  /// that fails (an error flushed), a row of the file "KyrFace_ExtendedEstimateCenter.csv"
  /// (KyrVqAppendFaceTrace), then the origin for a face of infinite geometry, else the centre of
  /// its 3D box, else the centre of the boxes of its vertices. Throws 0x2000b without engine
  /// face, the engine internal error without surface, and 0x2000a when nothing gives a point.
  void EstimateCenter(KyrMathPoint& center) override;
  /// The normal of the face at `param` of its surface into `normal`: the surface's unit normal
  /// (du x dv) for orientation 1, its opposite for orientation -1 (made unit again; a null
  /// vector gives (1, 0, 0)). Answers true. Throws 0x2000b without engine face and 0x2000a
  /// without surface. `flag` is not used.
  bool EvalNormal(const KyrSurParam& param, KyrMathVector& normal, int flag = 0);
  /// The normal of the face at `vertex`, found through the points that stand for the vertex's
  /// point (its macro point's points, breadth first): a point on the face's surface, a point on
  /// one of the surface's p-curves, or a point on an edge curve that holds a p-curve on the
  /// surface, gives the parameter where the normal is evaluated as above. `found` is 1 and the
  /// answer 1 then; without such a point (or for a vertex without point, or whose points on
  /// edge curves are still pending) both are 0. Throws 0x2000b without engine face or for a
  /// null vertex, 0x2000a without surface. `flag` is not used.
  unsigned char EvalNormal(KyrVqVertex* vertex, KyrMathVector& normal, unsigned char& found,
                           int flag = 0);

  // Domains (KyrVqFace_Domains.cpp).
  /// The located domains of the engine face, null without one.
  KyrVqLocatedDomains* GetDomains() const override;

  // Loops and bounding cells (KyrVqFace_Loops.cpp).
  /// Adds `domain` under its own location (`location` is not used). Freeze error
  /// "FaceAddDomain". A null domain or one not of this model is a null report. 0x20003 for a
  /// domain that is not of a face; 0x2000d for a domain located 3 (in 3D), a vertex-in-face
  /// domain not located 2 (full), or a domain of any other kind; 0x2000b without engine face.
  /// A loop enters the engine face with its own location (an outer loop first, a full one as
  /// full, any other as inner) and the orientation its reversed flag gives.
  void AddDomain(KyrDomain* domain, short location) override;
  /// The base's addition under `location` into the engine face's located domains; a loop learns
  /// its owning engine face from the link.
  void AddDomainImpl(KyrVqDomain* domain, short location) override;
  /// The area of the face: the sum of the signed areas of its loops (an outer loop counts
  /// positive, a hole negative, on a face of orientation 1; turning the face over changes the
  /// sign). 0 when the face has only vertex-in-face domains or none.
  double CalcArea();
  /// Adds `cell` into `domain` of this face: an edge into a loop, with `orientation` (1 or -1)
  /// and, when `geometry` is a p-curve, that p-curve as the support of its use (the use is
  /// turned over when the p-curve runs against the edge's curve); a vertex into a vertex-in-face
  /// domain (`orientation` 0). Freeze error "FaceAddBoundingCell". A null cell or domain is a
  /// null report. 0x20002 for a cell that is no vertex or edge, 0x20003 for a domain that is
  /// not of a face or not of the cell's dimension, 0x20010 for a domain of another body context,
  /// 0x2000c for a vertex given an orientation, 0x20009 for a geometry on another surface (the
  /// loop is then left unchanged).
  void AddBoundingCellImpl(KyrVqCell* cell, short orientation, KyrVqDomain* domain,
                           KyrGeometry* geometry) override;
  /// Removes the edge `cell` from the first loop of the face that holds it (`flag` passed to
  /// the loop's cell removal); vertices are not removed and `side` is not used. Freeze error
  /// "FaceRemoveBoundingCell"; a null cell, or one being removed, is a null report.
  void RemoveBoundingCellImpl(KyrVqCell* cell, short side, unsigned char flag) override;

  // Links (KyrVqFace_Links.cpp).
  /// Number of located domains.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The domain at `index` with its domain link (256 + location); 0x2000f out of range.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// Number of shells of the engine face's upward topology; 0 without engine face.
  int GetNumberOfUpwardLinks(short dimension) override;
  /// The shell at `index` with its face-in-shell link (-1 for tag 0, +1 for tag 1); 0x2000f out
  /// of range.
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  // Comparison (KyrVqFace_Compare.cpp).
  /// Same as another face with the same orientation against a surface found the same, and
  /// located domains found the same; Error against a non-face.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// Downward step over the located domains, from the first to the last.
  int DOWNWARD(KyrVqDOWN_DATA& record) override;

  // Upward links and iterators (KyrVqFace_Upward.cpp).
  /// Upward step over the shells, from the last to the first; in the touch propagation the face
  /// then touches its first loop (or, from the no-automatic-touch level, sets its new-touch mark
  /// and leaves the loop untouched).
  int UPWARD(KyrVqUP_DATA& record) override;
  /// Records the shell `owner` with the side of `link` (a face-in-shell link, else the invalid
  /// upward modelling error) in the engine face's upward topology, once, and makes it the shell
  /// of that side. A null or non-shell owner, or a face without engine face, is a null report.
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Removes the first entry of the shell `owner` with the side of `link` (same checks); when
  /// that shell held the side, the side goes to the first remaining shell of that side.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Empties the upward topology and forgets both side shells.
  void RemoveAllUpwardLink() override;

  // Shell sides (KyrVqFace_ShellLinks.cpp).
  /// Turns the face over in every shell that holds it: each upward entry changes side, the shell
  /// records the face with the opposite orientation, and the left and right shells swap (a
  /// side shell that no entry holds on that side stays). Throws the invalid upward modelling
  /// error (0x20009) for an entry of no side, or one whose shell does not hold the face with
  /// that side.
  void InvertAllUpwardLinks();
  /// Turns the face over in its shells without touching its surface or loops
  /// (InvertAllUpwardLinks), then negates its orientation in its shared skin. A missing or dead
  /// engine face raises the engine internal error 0x2000d.
  void InvertShell();
  /// A new boundary iterator (KyrVqDomFaceBrdrIter) on the face, owned by the caller; null after
  /// a null report when the face has no container.
  KyrBoundaryIterator* CreateBoundaryIterator() override;
  /// A new bounded-cells iterator (KyrVqFaceBnddIter) set on the face and `body`, owned by the
  /// caller: the volumes whose shells hold the face, with the face's matter side.
  KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body) override;
  // Non-trivial connectivity (KyrVqFace_Connectivity.cpp).
  /// Non-trivial when 2 shells or more lie above the face; the record has one group per shell
  /// and the role InternalFace. A face without context body or body interface is a null report
  /// and false (outside detection-only mode).
  bool _HasNonTrivialConnectivity(unsigned char detectionOnly,
                                  KyrechAttribute*& attribute) override;
  /// Whether 2 shells or more lie above the face in `body`.
  bool IsInternalCell(KyrBody* body) override;
  /// The shells above the face, each once, in upward-link order.
  std::vector<KyrVqTopology*> GetShellsAbove();

  // Neighbours (KyrVqFace_Neighbours.cpp).
  /// CellNeighbours_Private.
  long CellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells) override;
  /// The faces that share an edge with this face in `body`, each once, in the order of the
  /// face's loops and of the uses around each loop, into `cells` (emptied first). The face
  /// cell-neighbours behaviour (KyrTopBRepFaceCellNeighbours: switch "FaceCellNeighbours", 1
  /// when unset) chooses: 0 the generic scan of the cell base, 2 this walk with its result kept
  /// in the face's B-rep cache (KyrTopBRepCache) and answered from it, any other value this
  /// walk. Answers 0; 0x80004005 after a null report for a null body, a face without domains or
  /// interface. A face outside the body answers 0 with no cell.
  long CellNeighbours_Private(KyrBody* body, KyrListPtrKyrCell& cells) override;
  /// Appends the cells of the face's domains of dimension `dimension` (every domain's own
  /// cells for -1): the edges of its loops (a seam twice), the vertices of its vertex-in-face
  /// domains. `cells` is not emptied.
  void GetBoundingCells(KyrListPtrKyrCell& cells, short dimension);
  /// Appends the cells that this face and the face `other` share: the common edges (all its
  /// edges when `other` is this face) when `dimension` is 1 or -1, and, from `depth` 2 with
  /// `dimension` 0 or -1, the vertices the edges of both share. Nothing for `depth` below 1; a
  /// cell that is no face is a null report.
  void GetCommonBorderCellsImpl(KyrVqCell* other, short depth, KyrListPtrKyrCell& cells,
                                short dimension) override;
  /// Whether this face shares an edge or a vertex with `other`.
  bool IsConnectedTo(KyrVqFace* other);

  /// Whether the face's new-touch mark is set.
  bool IsNewTouch() const { return newTouch_ != 0; }
  /// Clears the new-touch mark.
  void resetNewTouch() { newTouch_ = 0; }
  /// The copy of the face in `target` (KyrVqFace_Duplicate.cpp): the copy already made for it by
  /// `smart` when there is one, else a new face with its own surface occurrence, the source's
  /// orientation and, unless `smart` keeps touched marks, its touched mark (the source's is
  /// cleared); `manager`, when given, records the pair. A null target or a failed creation is a
  /// null report and null. Loops and surface come with the surface occurrence's duplicate.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;

  // Smart duplications in shells (KyrVqFace_Smart.cpp).
  /// Puts the face, or its copy when its engine face is touched (KyrSubdOccurence::
  /// SmartDuplicate into `body`), at the end of `toShell` with the orientation it has in
  /// `fromShell`, inside an engine session working for `body` with `journal`, and answers the
  /// face put there. Null after a null report for a missing body or shell, a dead engine face,
  /// or a face not held once by `fromShell` with orientation 1 or -1. An engine touched state
  /// other than TRUE and FALSE raises the engine internal error 0x20006; errors pass after the
  /// session is closed.
  KyrFace* SmartDuplication(KyrBody* body, KyrShell* fromShell, KyrShell* toShell,
                            KyrOrxJournalList* journal);
  /// Replaces the face in `shell` by its smart copy and answers the face that stands there: the
  /// face itself when its engine face is untouched; otherwise, inside an engine session working
  /// for `body` with `journal`, the face leaves the shell, its engine face is duplicated through
  /// `smart` (KyrSubdOccurence::SmartDuplicate) and the duplicate takes its place with the same
  /// orientation; a copy that differs from the face drops the adjacent links of the face's
  /// loops and the face leaves its context below its upward links. The body's upward context,
  /// when it had one, is made its own again. Null after a null report for a missing body or
  /// shell, a dead engine face, a face not held once by the shell with orientation 1 or -1, or a
  /// dead duplicate; the engine internal error 0x20006 for a touched state other than TRUE and
  /// FALSE; errors pass after the shell's keep-active mark and the face's lock are given back
  /// and the session is closed.
  KyrFace* SmartDuplicationReplace(KyrBody* body, KyrShell* shell, KyrOrxJournalList* journal,
                                   KyrVqSmartBodyDuplicator* smart);

  // Copies and moves (KyrVqFace_Copy.cpp).
  /// The face being cloned: set by Clone to the copy while the face's domains are copied (its
  /// loops are made for it), null otherwise.
  static KyrVqFace* _CloneFace;
  /// The face being cloned, null outside a face's Clone.
  static KyrVqFace* GetCloneFace() { return _CloneFace; }
  /// A copy of the face in the manager's target factory: the image of its surface with the same
  /// orientation and the images of its domains (each loop copied for the copy and completed).
  /// The copy joins the body being cloned; clonable attributes go to the extended manager. Null
  /// after a null report without target factory, copy or copy interface, or when a domain has
  /// no image (the copy stays in the target factory); errors pass with the face being cloned
  /// cleared.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same copy on the transformed surface: the copy's orientation is turned over when the
  /// transformation (times the sign of the surface's parameter map) turns the surface over; a
  /// known image of a domain is taken as it is, a computed loop is turned over when the
  /// transformation flips space unlike the copy's orientation; a domain that is its own image is
  /// given to the copy and taken from this face. A face without domains gives a copy without
  /// domains.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Moves the face: its surface becomes its image, its orientation is turned over when the
  /// image turns the surface over (its links to its shells are then inverted too),
  /// and each domain with another image is replaced by it (a loop image completed, and turned
  /// over for a face of orientation -1). A domain that is its own image is turned over when it is
  /// a loop and the surface changed while the orientation turned. Throws 0x20001 without located
  /// domains.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrSubdFaceSurface* subdFace_ = nullptr;
  short orientation_ = 1;
  unsigned char newTouch_ = 0;
  unsigned char infinite_ = 0;
};

/// Makes the tie that presents `KyrFace` on a `KyrVqFace` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrFaceKyrVqFace(void* implementation, void* passThrough);
