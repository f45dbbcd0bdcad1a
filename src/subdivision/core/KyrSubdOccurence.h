#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdPoolTable.h"
#include "KyrSubdTypes.h"

class KyrCell;
class KyrCloneManager;
class KyrMathBox;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxOutput;
class KyrOrxProgressBar;
class KyrOrxStream;
class KyrSubdStream;
class KyrOrxVirtualMetaClass;
class KyrOrxVoBOptionControl;
class KyrSurface;
class KyrVqBody;
class KyrVqCell;
class KyrVqDomain;
class KyrVqduplicateManager;
class KyrVqEdgeDomain;
class KyrVqLocatedDomains;
class KyrVqShell;
class KyrVqSmartBodyDuplicator;
class KyrVqTopology;
class KyrVqWire;
class KyrVq_CHECKUP;

class KyrSubdArrayBarP;
class KyrSubdArrayBoolean;
class KyrSubdArrayConnectorP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayFaceP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayIntersectionEdgeP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayProjectionDataP;
class KyrSubdProjectionData;
class KyrSubdArrayVqCellP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqVertexP;
class KyrSubdBoundingBox;
class KyrSubdBoundingEdge;
class KyrSubdBoundingFace;
class KyrSubdBoundingVertex;
class KyrSubdCheckParameters;
class KyrSubdConfusedEdge;
class KyrSubdConfusedFace;
class KyrSubdConfusionLimitEdge;
class KyrSubdConfusionLimitVertex;
class KyrSubdEdge;
class KyrSubdEdgeCurve;
class KyrSubdFace;
class KyrSubdFaceSurface;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionSkin;
class KyrSubdIntersectionVertex;
class KyrSubdMultiVolume;
class KyrSubdVertex;
class KyrSubdVirtualEdge;
class KyrSubdVolume;

/// The root class of every object of the subdivision engine: vertices, edges, faces, skins,
/// volumes and multi-volumes derive from it. An occurrence stands for a model cell (its class,
/// GetClass) during one boolean-like operation.
///
/// State: a contents word (the address of the array of contents of the same dimension, with two
/// containment flags in its low bits) and a 16-bit collector mark (0 live, 1 held by the
/// session's global garbage collector).
///
/// Virtual interface: every engine object answers the operations below. The root answers a
/// neutral value where one is defined (null, 0, FALSE, UNSET) and otherwise raises
/// KyrSubdInternalError 0x20002 ("VirtualMethodCallIllegal": the operation does not exist for
/// this kind of occurrence); the classes that support an operation override it. Exceptions:
/// ResetContainer raises the generic 0x2000d and SetHomogenizeCuttings 0x20001.
///
/// Life: made by the pooled operator new (null when the pool has no memory); dies through
/// AddInGlobalGarbageCollectorOrDelete (collected inside a subdivision session that keeps a
/// collector, deleted at once otherwise) or DestroyAndDelete. It may be deleted only when both
/// containment flags are clear.
///
/// Errors: every broken precondition raises the generic engine internal error 0x2000d.
/// Threads: none; the statistics register is process-wide and unguarded.
class KyrSubdOccurence {
 public:
  /// Engine type codes answered by GetSubdType. Each is a bit mask with bit 0 set that
  /// contains the codes of all the classes derived from it (see IsSubdTypeOf).
  enum KyrSubdTypeCode : uint32_t {
    kOccurenceType = 0x1,
    kUpperDimContainerType = 0xFFFF01,
    kEdgeType = 0xFF01,
    kBoundingEdgeType = 0xF01,
    kEdgeCurveType = 0x201,
    kConfusionLimitEdgeType = 0x101,
    kVirtualEdgeType = 0x401,
    kConfusedEdgeType = 0x1001,
    kIntersectionEdgeType = 0x2001,
    kFaceType = 0xF0001,
    kBoundingFaceType = 0x30001,
    kFaceSurfaceType = 0x10001,
    kConfusedFaceType = 0x40001,
    kSkinType = 0x100001,
    kVolumeType = 0x200001,
    kVertexType = 0xFF000001,
    kBoundingVertexType = 0xF000001,
    kConfusionLimitVertexType = 0x1000001,
    kIntersectionVertexType = 0x10000001,
    kVertexInFaceType = 0x20000001,
    kIntersectionSkinType = 0x3,
    kMultiVolumeType = 0x5
  };
  /// Platform type number answered by GetOrxSubdType when a class does not give its own.
  static constexpr int kDefaultOrxSubdType = 699;

  /// Flags in the three low bits of the contents word.
  static constexpr uintptr_t kContainedInSomeDimContents = 0x1;  ///< held in a contents array
  static constexpr uintptr_t kContainedInClassOccurences = 0x2;  ///< in its class's occurrences
  static constexpr uintptr_t kContentsFlagMask = 0x7;

  /// Collector mark values.
  static constexpr uint16_t kLiveMark = 0;
  static constexpr uint16_t kCollectedMark = 1;
  /// Set just before the final deletion of an engine-wide object.
  static constexpr uint16_t kFinalDeletionMark = 2;

  /// Whether an object of engine type `type` is of the class of code `classCode`: every
  /// occurrence is of the root class (0x1) and a plain root occurrence of no other class;
  /// otherwise the bits of `type` must all lie in `classCode` (the code of a class contains the
  /// codes of the classes derived from it).
  static bool IsSubdTypeOf(uint32_t type, uint32_t classCode);

  KYR_SUBD_DECLARE_POOL();

  // ---- KyrSubdOccurence.cpp: life, flags, collector --------------------------------------

  /// An occurrence with no contents and the live mark; registered for statistics when the
  /// "KyrOrxSubdStats" switch is on.
  KyrSubdOccurence();
  /// Resets the collector mark to 0. Neither frees the contents array nor unregisters the
  /// occurrence (PreDeleteClean does both).
  virtual ~KyrSubdOccurence();
  KyrSubdOccurence(const KyrSubdOccurence&) = delete;
  KyrSubdOccurence& operator=(const KyrSubdOccurence&) = delete;

  /// The one door through which engine objects die. `occurrence` must be set (else 0x2000d).
  /// Answers FALSE and does nothing when it is already collected (mark not 0). Outside any
  /// subdivision session, or inside one whose parameters record no collector: PreDeleteClean,
  /// deletion, `occurrence` set to null, TRUE. Inside a session with a collector:
  /// DeleteFromArrays, the collector takes it, its mark becomes 1, FALSE (pointer kept).
  static KyrSubdBoolean AddInGlobalGarbageCollectorOrDelete(KyrSubdOccurence*& occurrence);
  /// Isolates this occurrence, then hands it to AddInGlobalGarbageCollectorOrDelete. Raises
  /// 0x2000d, before handing anything over, when a containment flag is still set after Isolate.
  /// The object may be deleted: do not use it afterwards.
  void IsolateAndDelete();
  /// Destroy with `occurrences`, then deletes this occurrence at once (no PreDeleteClean).
  /// Raises 0x2000d, without deleting, when a containment flag is still set after Destroy.
  void DestroyAndDelete(KyrSubdArrayOccurenceP* occurrences);

  /// Sets flag bit 0 (held in some contents array); raises 0x2000d when it is already set.
  void SetContainedInSomeDimContents();
  /// Clears flag bit 0; raises 0x2000d when it is already clear.
  void UnSetContainedInSomeDimContents();
  /// Clears flag bit 0 without any test.
  void UnSetContainedInSomeDimContentsWithoutControl();
  /// 1 when flag bit 0 is set, 0 otherwise.
  int IsContainedInSomeDimContents() const;
  /// Sets flag bit 1 (in its class cell's occurrences); raises 0x2000d when already set.
  void SetContainedInClassOccurences();
  /// Clears flag bit 1; raises 0x2000d when already clear.
  void UnSetContainedInClassOccurences();
  /// 1 when flag bit 1 is set, 0 otherwise.
  int IsContainedInClassOccurences() const;

  /// TRUE when the collector mark is 1, FALSE for any other value.
  KyrSubdBoolean IsContainedInGlobalGarbageCollector() const;
  /// The 16-bit collector mark.
  uint16_t GetCollectorMark() const { return collectorMark_; }
  /// Sets the collector mark (the collector sets 1; the session sets 2 on an object it is
  /// about to delete at final exit).
  void SetCollectorMark(uint16_t mark) { collectorMark_ = mark; }
  /// Whether `occurrence` is live: not null and its mark is not 1.
  static bool IsLive(const KyrSubdOccurence* occurrence) {
    return occurrence && occurrence->collectorMark_ != kCollectedMark;
  }

  /// Occurrences have no tag of their own: 0.
  int GetOccTag() const { return 0; }
  /// The public interface of the class cell: null without class; the cell's interface as its
  /// container presents it when the cell's interface-through-virtual flag (bit 28) is set;
  /// otherwise its tie while bound; otherwise null.
  KyrCell* GetClassItf() const;
  /// The result of the virtual GetContainer.
  KyrSubdOccurence* HasContainer() const { return GetContainer(); }

  /// Deletes the statistics register (the session's final clean-up calls it); nothing when
  /// there is none.
  static void RemoveSubdStats();

  // ---- KyrSubdOccurence_Duplicate.cpp: duplication entries -------------------------------

  /// Duplicates this occurrence into `target` under a duplicate manager of kind -1 made for
  /// the call (lying-on mode from the "KyrLyingOnDup" switch) and answers the duplicate, or null
  /// after a null report (also for a dead duplicate). With `activate` non-zero the duplicate's
  /// cell is made active in `target` ("SmartDuplicate"). When the duplicate is another
  /// occurrence of the same cell and this one is a bounding edge, this one drops its backward
  /// links. The manager is destroyed on every path; errors are thrown again.
  KyrSubdOccurence* DuplicateOccurrence(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                        int activate);
  /// The entry of the smart body duplicator: DuplicateOccurrence with activation only when the
  /// occurrence is not hidden (IsHiddenOccurence FALSE), `target` is active and the occurrence's
  /// cell, used by nobody, is active in it. A null target is a null report and null. Throws the
  /// model's invalid upward modelling error (0x20009) when an active target is no longer active
  /// afterwards.
  KyrSubdOccurence* SmartDuplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart);

  // ---- KyrSubdOccurence_Contents.cpp: contents of the same dimension ---------------------

  /// The array of contents of the same dimension (the contents word without its flags), null
  /// when there is none.
  KyrSubdArrayOccurenceP* GetIsoDimContents() const;
  /// Number of contents of the same dimension, 0 without array.
  int GetIsoDimContentsCount() const;
  /// Makes `content` a content of the same dimension of this occurrence. With `linkOnly` 0
  /// the content is moved here from any former container (nothing happens when it is already
  /// here) and its container becomes this occurrence with difference 0; with `linkOnly` not 0
  /// the content must already name this occurrence as its container (difference 0) and must
  /// not be held anywhere, and its lying-on mark becomes FALSE. Raises 0x2000d on a null or
  /// collected content and on every inconsistency.
  void LinkIsoDimContent(KyrSubdOccurence* content, int linkOnly);
  /// Removes `content` from the contents of the same dimension. With `keepLink` 0 its
  /// container link is reset (null, -1); otherwise it stays and a removed content becomes
  /// lying on (lying-on mark TRUE). Answers the index it had, -1 when it was not there (then
  /// it must be lying on). Raises 0x2000d on a null or collected content and on every
  /// inconsistency.
  int UnlinkIsoDimContent(KyrSubdOccurence* content, int keepLink);
  /// Takes over all contents of the same dimension of `other`, which must be live and of the
  /// same dimension, while this occurrence has none (else 0x2000d); each content is told
  /// ChangeContainerOfContent(other, this, 0).
  void NewContainerOfIsoDimContents(KyrSubdOccurence* other);
  /// Appends `content` to the existing contents array without flag or link changes. Raises
  /// 0x2000d on a null or collected content and when there is no contents array.
  void AddIsoContents(KyrSubdOccurence* content);
  /// Removes `content` from the contents array (order of the others kept) without flag or
  /// link changes; the array is not compacted. Raises 0x2000d on a null or collected content,
  /// without contents array and when the content is not there.
  void RemoveIsoContents(KyrSubdOccurence* content);
  /// Frees the contents array when it exists and is empty; the flag bits stay.
  void CompactIsoDimContents();
  /// Moves `content` (an intersection vertex or a confused edge) from `oldContainer` to
  /// `newContainer`; all three live and the containers distinct (else 0x2000d). When the two
  /// containers have different class cells, the old one loses its touched mark.
  static void LinkNewContainer(KyrSubdOccurence* content, KyrSubdOccurence* oldContainer,
                               KyrSubdOccurence* newContainer);
  /// Fills `faces` through the virtual _GetAllContainerFaces with a fresh visited set.
  void GetAllContainerFaces(short mode, KyrOrxHashTable& faces, unsigned char flag);

  // ---- KyrSubdOccurence_Reports.cpp: reports onto this occurrence --------------------------

  /// The image of `occurrence` on this occurrence: with `searchExisting` TRUE the first lower
  /// content of its class when there is one (FALSE: no search; another value raises 0x20006);
  /// otherwise the single result of ProjectXYZ, linked as a lower content when it has no
  /// container and made an occurrence of the class when it has none. No result: null, or
  /// 0x2000d when `mustExist` is TRUE; more than one result raises 0x2000d.
  KyrSubdOccurence* Report(KyrSubdOccurence* occurrence, KyrSubdBoolean mustExist,
                           KyrSubdBoolean searchExisting, KyrSubdBoundingBox* box,
                           KyrSubdBoolean passOn);
  /// Reports each lower content of `occurrence` (increasing order for TRUE, decreasing for
  /// FALSE, none otherwise) with Report(content, FALSE, searchExisting, no box, passOn).
  void ReportContents(KyrSubdOccurence* occurrence, KyrSubdBoolean order,
                      KyrSubdBoolean searchExisting, KyrSubdBoolean passOn);

  // ---- KyrSubdOccurence_Projection.cpp: projection records ------------------------------

  /// The projection records of an intersection vertex or intersection edge (null when none);
  /// any other kind raises 0x2000d.
  KyrSubdArrayProjectionDataP* GetProjectionSources();
  /// Replaces them (the records of the array replaced are deleted with it); 0x2000d for another
  /// kind.
  void SetProjectionSources(KyrSubdArrayProjectionDataP* records);
  /// Appends `record` (its confused edge must be live) to the records, made with room for 2
  /// when there are none; the confused edge's projection target becomes this occurrence.
  void LinkProjectionData(KyrSubdProjectionData* record);
  /// Removes and deletes the record of `edge` (live, else 0x2000d) and clears the edge's
  /// projection target; the records go when they become empty. Without records, or without
  /// a record of `edge` (after that clean-up), 0x2000d.
  void UnlinkProjectionData(KyrSubdConfusedEdge* edge);
  /// Moves the projection records of `other` (live) to this occurrence, dropping those that
  /// duplicate one of this occurrence's records; `moved` (set FALSE first) becomes TRUE when a
  /// moved confused edge stands for the class of `other`. Nothing happens when `other` has no
  /// records. `orientation` combines with the orientation of each moved confused edge.
  void _MergeProjectionData(KyrSubdOccurence* other, KyrSubdBoolean orientation,
                            KyrSubdBoolean* moved);

  // ---- KyrSubdOccurence_Intersect.cpp: topological intersection ---------------------------

  /// Appends to `results` the intersection occurrences of this occurrence with `other` (live),
  /// relimited by both and with the cuttings on a common confusion merged. Installs a garbage
  /// collector and a list of created confused faces for the call when the session has none;
  /// on an engine error the call that installed the list runs the recovery
  /// (ErrorInIntersectionCheck, not for a member not built yet), cleans up and rethrows.
  void IntersectTopology(KyrSubdOccurence* other, KyrSubdArrayOccurenceP* results);
  /// Relimits each raw result of `raw` (located on `other`'s side) by `other`, and the partner
  /// of each piece by this occurrence; the pieces that stay are appended to `results` and each
  /// consumed raw result leaves `raw`.
  void RelimitTopology(KyrSubdOccurence* other, KyrSubdArrayOccurenceP* raw,
                       KyrSubdArrayOccurenceP* results);
  /// Intersects the faces adjacent to the container faces of this intersection result and of
  /// its partner, pair by pair, for pairs that share no edge; a single intersection edge held by
  /// no container of its dimension is kept in `found` and both faces join `treated`.
  void ComputeIntersectionByAdjacence(KyrSubdArrayFaceP* treated,
                                      KyrSubdArrayIntersectionEdgeP* found);
  /// The recovery after a failed intersection: with `other` given, releases the faces'
  /// hermetised loops, resets the session's work list and created confused faces and
  /// recomputes the gaps of the connecting edges; then every created occurrence leaves its
  /// container and is dissolved. Always FALSE.
  KyrSubdBoolean ErrorInIntersectionCheck(KyrSubdOccurence* other, KyrSubdArrayVqCellP& cells,
                                          KyrSubdArrayOccurenceP& created);

  // ---- KyrSubdOccurence_Relimit.cpp: relimitation, subdivision, selection --------------

  /// Cuts `*treated` by this occurrence and appends the pieces that lie IN or on the BOUNDARY
  /// to `kept`, dissolving those OUT. On an engine error everything in `kept` and every piece
  /// left is dissolved before the error goes on.
  void Relimit(KyrSubdOccurence** treated, KyrSubdArrayOccurenceP* kept);
  /// Cuts `*treated` by this occurrence into `pieces`; every piece must have a definite
  /// position (OUT, IN, BOUNDARY) against this occurrence, else 0x20003.
  void Subdivide(KyrSubdOccurence** treated, KyrSubdArrayOccurenceP* pieces);
  /// Judges `*piece` by its position against this occurrence: IN or BOUNDARY keeps it (status
  /// 1); OUT dissolves it into `replacements` (status 2, pointer cleared; a piece that is not
  /// modifiable raises 0x2000d); any other position raises 0x20003 (status 3).
  void Select(KyrSubdOccurence** piece, KyrSubdStatus* status,
              KyrSubdArrayOccurenceP* replacements);
  /// Splits this occurrence into its connected parts, appended to `pieces`: an untouched
  /// occurrence is its own single part (1); a touched one that may not be modified works on a
  /// duplicate in the result body and answers 1.
  KyrSubdStatus Disconnect(KyrSubdArrayOccurenceP* pieces);
  // The compatible fusion of two occurrences (KyrSubdOccurence_Compatible.cpp).
  /// Cuts this occurrence and `*other` by each other into pieces that are disjoint or
  /// coincident: the pieces of this occurrence go to `pieces`, those of the other to
  /// `otherPieces`; `*other` is cleared when it was itself dissolved. Answers 2 when this
  /// occurrence was consumed into the pieces (the caller collects it), else 1 or 4.
  KyrSubdStatus Compatible(KyrSubdOccurence** other, KyrSubdArrayOccurenceP* pieces,
                           KyrSubdArrayOccurenceP* otherPieces);
  /// Runs Compatible and sorts the pieces: `a` receives what belongs to this occurrence only,
  /// `b` what belongs to the other only, `c` what both share; the results are cleaned with
  /// `side`, and the session's compatible callback, when set, sees the three arrays. Answers the
  /// status of Compatible (2: this occurrence was consumed). A missing argument raises 0x2000d;
  /// on a platform error the arrays are emptied, their occurrences dissolved, and the error
  /// thrown again.
  KyrSubdStatus SimplifiedCompatible(KyrSubdOccurence** other, KyrSubdArrayOccurenceP* a,
                                     KyrSubdArrayOccurenceP* b, KyrSubdArrayOccurenceP* c,
                                     KyrSubdBoolean side);
  /// Makes the cuttings of this occurrence and `*other` consistent: intersects them, and when
  /// the intersection is valid lets this occurrence select and disconnect its class into
  /// `pieces` (TRUE when it was replaced). FALSE when the intersection is not valid.
  KyrSubdBoolean Homogenize(KyrSubdOccurence** other, KyrSubdStatus* status,
                            KyrSubdArrayOccurenceP* pieces, KyrSubdArrayOccurenceP* selection,
                            unsigned char force);

  // ---- Virtual interface: base and life (KyrSubdOccurence.cpp and _Defaults.cpp) --------

  /// Meta class of the engine's occurrences ("KyrSubdOccurence").
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;
  /// Heap bytes held by the object: 0 in the root.
  virtual std::size_t GetDynamicMemoryBytes() const;
  /// Size of the object itself.
  virtual std::size_t GetStaticMemoryBytes() const;
  /// Engine type code (KyrSubdTypeCode): 1 in the root.
  virtual uint32_t GetSubdType() const;
  /// Class name: "KyrSubdOccurence" in the root.
  virtual const char* IsA() const;
  /// Takes the occurrence out of the engine arrays that know it: nothing in the root.
  virtual void DeleteFromArrays();
  /// A copy of the occurrence: 0x20002 in the root.
  virtual KyrSubdOccurence* CloneSelf();
  /// Detaches the occurrence from its class cell (or removes the cell from the model when it
  /// loses its last occurrence inside a session) and disposes of its contents of the same
  /// dimension (each isolated and handed to AddInGlobalGarbageCollectorOrDelete); the contents
  /// array is then freed. Derived classes detach their own links first, then call this one.
  virtual void Isolate();
  /// Cleaning after isolation: 0x20002 in the root.
  virtual KyrSubdBoolean IsolateCleaner();
  /// Destroys the occurrence's engine structures, handing replacements to `occurrences`:
  /// 0x20002 in the root.
  virtual void Destroy(KyrSubdArrayOccurenceP* occurrences);
  /// Writes "SubdOccurence: <address> Class: <class address> Tag: <class tag>" and a line end
  /// to the platform output.
  virtual void PrintForDebug();

  // ---- Contents of the dimension below (root: none) --------------------------------------

  /// The contents of the dimension below: null in the root.
  virtual KyrSubdArrayOccurenceP* GetLowerDimContents() const;
  /// Their number: 0 in the root.
  virtual int GetLowerDimContentsCount() const;
  /// Index of the content of the dimension below whose class is `cell` (stored in `found`
  /// when given), searched in the lower contents, then in the boundaries' lower contents and
  /// contents of the same dimension; the index is relative to the array where it was found;
  /// -1 when none. Null entries raise 0x2000d.
  virtual int GetClassInLowerDimContents(KyrVqCell* cell, KyrSubdOccurence** found = nullptr);
  /// Links a content of the dimension below: 0x20002 in the root.
  virtual void LinkLowerDimContent(KyrSubdOccurence* content, int lyingOn);
  /// Unlinks a content of the dimension below: 0x20002 in the root.
  virtual int UnlinkLowerDimContent(KyrSubdOccurence* content, int lyingOn);
  /// 0x20002 in the root.
  virtual void CompactLowerDimContents();
  /// 0x20002 in the root.
  virtual void NewContainerOfLowerDimContents(KyrSubdOccurence* oldContainer);
  /// 0x20002 in the root.
  virtual void SortLowerDimContents(int (*compare)(const void*, const void*));

  // ---- Contents of two dimensions below (root: none) --------------------------------------

  /// 0 in the root.
  virtual int GetLower2DimContentsCount() const;
  /// Null in the root.
  virtual KyrSubdArrayOccurenceP* GetLower2DimContents() const;
  /// 0x20002 in the root.
  virtual void LinkLower2DimContent(KyrSubdOccurence* content, int lyingOn);
  /// 0x20002 in the root.
  virtual int UnlinkLower2DimContent(KyrSubdOccurence* content, int lyingOn);
  /// 0x20002 in the root.
  virtual void CompactLower2DimContents();
  /// 0x20002 in the root.
  virtual void NewContainerOfLower2DimContents(KyrSubdOccurence* oldFace);

  // ---- Container -------------------------------------------------------------------------

  /// 0x20002 in the root.
  virtual void SetContainer(KyrSubdOccurence* container);
  /// The occurrence that holds this one as a content: null in the root.
  virtual KyrSubdOccurence* GetContainer() const;
  /// Whether the container has this occurrence's dimension: 0x20002 in the root.
  virtual KyrSubdBoolean GetIsoDimContainer();
  /// 0x20002 in the root.
  virtual KyrSubdOccurence* ReturnContainer();
  /// What ReturnContainer answers.
  virtual KyrSubdOccurence* RetrieveContainer();
  /// Raises the generic 0x2000d in the root.
  virtual void ResetContainer();
  /// 0x20002 in the root.
  virtual void CleanContainer();
  /// 0x20002 in the root.
  virtual void RemoveFromContainerContents();
  /// 0x20002 in the root.
  virtual void RemoveLowerContents(KyrSubdOccurence* content);
  /// 0x20002 in the root.
  virtual void AddInContainerContents();
  /// 0x20002 in the root.
  virtual void AddLowerContents(KyrSubdOccurence* content);
  /// Dimension difference to the container (0 same dimension, -1 none): 0x20002 in the root.
  virtual int GetContainerDimension() const;
  /// 0x20002 in the root.
  virtual void SetContainerDimension(int dimension);
  /// 0x20002 in the root.
  virtual void SetContainerAndDimension(KyrSubdOccurence* container, int dimension);
  /// 0x20002 in the root.
  virtual void ChangeContainerOfContent(KyrSubdOccurence* oldContainer,
                                        KyrSubdOccurence* newContainer, int dimension);

  // ---- Box, dimension, class, domains ----------------------------------------------------

  /// 0x20002 in the root.
  virtual KyrSubdBoundingBox* GetBox();
  /// Nothing in the root.
  virtual void ResetBoundingBox();
  /// 0 vertex, 1 edge, 2 face or skin, 3 volume: 0x20002 in the root.
  virtual int GetDimension() const;
  /// The model cell of the occurrence: 0x20002 in the root.
  virtual KyrVqCell* GetClass() const;
  /// 0x20002 in the root.
  virtual KyrVqLocatedDomains* GetDomains();
  /// 0x20002 in the root.
  virtual KyrSubdBoundingBox* CalculateBoxOnSupport();

  // ---- Retrieval of related objects ------------------------------------------------------

  /// The other member of an intersection pair: 0x20002 in the root.
  virtual KyrSubdOccurence* RetrieveIntersector();
  /// 0x20002 in the root.
  virtual KyrSubdBoolean RetrieveOriVsMaterial();
  /// 0x20002 in the root.
  virtual KyrSubdPosition RetrievePositionVs2DDisconnector();
  /// 0x20002 in the root.
  virtual KyrSubdPosition RetrievePositionVs3DDisconnector();
  /// 0x20002 in the root.
  virtual KyrSubdOccurence* RetrieveConfusedOccurence();
  /// 0x20002 in the root.
  virtual void RetrieveFederators(KyrSubdArrayOccurenceP& federators);
  /// 0x20002 in the root.
  virtual void RetrieveAdjacentTrimmedOccurences(KyrSubdArrayOccurenceP& occurrences);
  /// Writes the two model shells the occurrence lies on: 0x20002 in the root.
  virtual void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second);
  /// 0x20002 in the root.
  virtual KyrVqShell* RetrieveShell();
  /// 0x20002 in the root.
  virtual KyrSubdBoundingFace* RetrieveFace();
  /// 0x20002 in the root.
  virtual KyrVqCell* RetrieveClass();
  /// Nothing in the root.
  virtual void AdaptOriVsClass(KyrVqCell* cell);

  // ---- Dumps, checks and propagation (KyrSubdOccurence_Dump.cpp) ------------------------

  /// 0x20002 in the root.
  virtual int SubdDump();
  /// Writes the occurrence to the platform output. `inLine` other than FALSE: the one-line
  /// form "<name> [<class tag>] (0x<address>) " used inside other dumps, without line end.
  /// FALSE: the full form, a titled block and the contents of the same dimension (seven a
  /// line), "AUCUNE" when there is none. Derived classes call it, then write their fields.
  virtual void SubdDumpDebug(KyrSubdBoolean inLine);
  /// Writes the type label of the dumps into `buffer` (30 characters): 0x20002 in the root.
  virtual void GetName(char* buffer, KyrSubdBoolean inLine);
  /// 0x20002 in the root.
  virtual void Visu(int red, int green, int blue);
  /// The self-check of the occurrence: records what it finds wrong in `report` (one check-up
  /// record per fault) and throws nothing for a fault. Nothing in the root.
  virtual void CheckUp(KyrVq_CHECKUP& report);
  /// FALSE in the root.
  virtual KyrSubdBoolean IsPointSolution();
  /// 0x20002 in the root.
  virtual void AddConnectorsAndBars(KyrSubdBoolean flag, KyrSubdArrayConnectorP& connectors,
                                    KyrSubdArrayBarP& bars);
  /// 0x20002 in the root.
  virtual void PropagateMultiConfused(KyrSubdBoolean state);
  /// 0x20002 in the root.
  virtual KyrSubdStatus ComputeHealedResult(KyrSubdOccurence* edge, KyrSubdOccurence* otherEdge,
                                            int mode);

  // ---- Lying-on, backward links, kinds, creation ----------------------------------------

  /// The lying-on mark: FALSE in the root.
  virtual KyrSubdBoolean IsLyingOn() const;
  /// Sets the lying-on mark: a call that must not happen in the root (null report).
  virtual void SetLyingOn(KyrSubdBoolean state);
  /// Null in the root.
  virtual KyrVqTopology* RetrieveVqLyingOn();
  /// Null in the root.
  virtual KyrVqEdgeDomain* RetrieveLyingOnEdgeDomain();
  /// When the class cell exists and has a public interface, asks the cell to remove this
  /// occurrence from its occurrences.
  virtual void RemoveBackwardLinks();
  /// TRUE in the root.
  virtual KyrSubdBoolean IsHiddenOccurence();
  /// Sets `representation` to FALSE and answers FALSE in the root.
  virtual KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation);
  /// Platform type number: 699 in the root.
  virtual int GetOrxSubdType() const;
  /// What GetClass answers.
  virtual KyrVqTopology* GetVqTopologyLeader();
  /// The model cell of the container of this lying-on occurrence: the container must exist and
  /// be live (null after a null report otherwise); a container without class or leader is a
  /// null report and its class is answered all the same.
  KyrVqCell* GetVqContainerOfLyingOn();
  /// Null report and null in the root.
  virtual KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager);
  /// Null report in the root.
  virtual void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked);

  // ---- Streaming, clean-up, disconnection, selection, journal, cloning -------------------

  /// Nothing in the root.
  virtual void Dump(KyrOrxOutput& out);
  /// Writes the occurrence's lying-on record into the block whose objects `table` holds; nothing
  /// in the root.
  virtual void Stream(KyrSubdStream& table);
  /// Reads the occurrence's lying-on record from the block whose objects `table` holds into
  /// this new, empty occurrence; nothing in the root.
  virtual void UnStream(KyrSubdStream& table);
  /// Clean-up before deletion: raises 0x2000d when a containment flag is set; frees the
  /// contents array; unregisters the occurrence from the statistics register.
  virtual void PreDeleteClean();
  /// 0x20002 in the root.
  virtual void DisconnectBoundary(KyrSubdBoolean state);
  /// 0x20002 in the root.
  virtual KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results);
  /// 0x20002 in the root.
  virtual void SubdCheck();
  /// 0x20002 in the root.
  virtual KyrSubdBoolean SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences);
  /// TRUE in the root.
  virtual KyrSubdBoolean CheckLocation();
  /// 0x20002 in the root.
  virtual void ToggleSelection();
  /// 0x20002 in the root.
  virtual KyrSubdBoolean RetrieveSelection();
  /// 0x20002 in the root.
  virtual void SetSelection(KyrSubdBoolean selection);
  /// 0x20002 in the root.
  virtual void BuildTrimmedOccurence();
  /// 0x20002 in the root.
  virtual KyrSubdOccurence* DuplicateInBody(KyrVqBody* body, KyrSubdBoolean side);
  /// 0x20002 in the root.
  virtual void LogInJournal(KyrVqBody* body, int type, KyrSubdArrayOccurenceP* occurrences);
  /// The object that `map` associates with this occurrence, null when none; nothing is made.
  virtual KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map);
  /// 0x20002 in the root.
  virtual void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                        KyrOrxHashTableWithAssoc& map);
  /// 0x20002 in the root.
  virtual KyrSubdStatus RedressGeomVsTopo();
  /// 0x20002 in the root.
  virtual void RemoveAssociatedGeometry();
  /// 0x20002 in the root.
  virtual void SimplifyConfusion();
  /// 0x20002 in the root.
  virtual void CleanCompatibleResults(KyrSubdArrayOccurenceP& results, KyrSubdBoolean side);
  /// 0x20002 in the root.
  virtual void CleanBoundaryTwin(KyrSubdBoolean option);
  /// 0x20002 in the root.
  virtual void CleanTwin(KyrSubdBoolean side);
  /// 0x20002 in the root.
  virtual void DestroyComposites(KyrSubdBoolean side);
  /// 0x20002 in the root.
  virtual void PropagateManifolds(KyrVqDomain* domain, KyrSubdArrayOccurenceP* occurrences);
  /// 0x20002 in the root.
  virtual KyrVqWire* ComputeIntersectionBody(KyrVqBody* body, int flag);
  /// 0x20002 in the root.
  virtual KyrSubdStatus DisconnectClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces);

  // ---- Kind queries (FALSE in the root) and casts (null in the root) --------------------

  virtual KyrSubdBoolean IsBV() const;      ///< bounding or confusion-limit vertex
  virtual KyrSubdBoolean IsCLV() const;     ///< confusion-limit vertex
  virtual KyrSubdBoolean IsIV() const;      ///< intersection vertex
  virtual KyrSubdBoolean IsVIF() const;     ///< vertex in a face
  virtual KyrSubdBoolean IsIE() const;      ///< intersection edge
  virtual KyrSubdBoolean IsEC() const;      ///< edge curve
  virtual KyrSubdBoolean IsCE() const;      ///< confused edge
  virtual KyrSubdBoolean IsCLE() const;     ///< confusion-limit edge
  virtual KyrSubdBoolean IsVE() const;      ///< virtual edge
  virtual KyrSubdBoolean IsFS() const;      ///< face surface
  virtual KyrSubdBoolean IsCF() const;      ///< confused face
  virtual KyrSubdBoolean IsFace() const;    ///< any engine face
  virtual KyrSubdBoolean IsIS() const;      ///< intersection skin
  virtual KyrSubdBoolean IsVolume() const;  ///< engine volume
  virtual KyrSubdBoolean IsMV() const;      ///< multi-volume

  virtual KyrSubdEdge* CastToEdge();                              ///< itself for an edge
  virtual KyrSubdBoundingEdge* CastToBoundingEdge();              ///< bounding edge
  virtual KyrSubdFaceSurface* CastToFaceSurface();                ///< face surface
  virtual KyrSubdEdgeCurve* CastToEdgeCurve();                    ///< edge curve
  virtual KyrSubdBoundingVertex* CastToBoundingVertex();          ///< bounding vertex
  virtual KyrSubdConfusedFace* CastToConfusedFace();              ///< confused face
  virtual KyrSubdIntersectionVertex* CastToIntersectionVertex();  ///< intersection vertex
  virtual KyrSubdIntersectionEdge* CastToIntersectionEdge();      ///< intersection edge
  virtual KyrSubdConfusedEdge* CastToConfusedEdge();              ///< confused edge
  virtual KyrSubdConfusionLimitEdge* CastToCLE();                 ///< confusion-limit edge
  virtual KyrSubdConfusionLimitVertex* CastToCLV();               ///< confusion-limit vertex
  virtual KyrSubdVolume* CastToVolume();                          ///< engine volume
  virtual KyrSubdIntersectionSkin* CastToIntersectionSkin();      ///< intersection skin

  // ---- Stages: flattening, healing, separation, positioning, validation ------------------

  /// Nothing in the root.
  virtual void FlattenTreatment(KyrSubdArrayVqEdgeP* edges);
  /// 0x20002 in the root.
  virtual KyrSubdStatus HealingPostTreatment(KyrSubdBoolean mode);
  /// Separates `treated` by this occurrence into `pieces`: 0x20002 in the root.
  virtual KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces);
  /// Second half of Separate, named after the separator's kind: 0x20002 in the root.
  virtual KyrSubdStatus IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                               KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByIntersectionEdge(KyrSubdIntersectionEdge* separator,
                                                      KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByConfusionLimitEdge(KyrSubdConfusionLimitEdge* separator,
                                                        KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByConfusedEdge(KyrSubdConfusedEdge* separator,
                                                  KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByVirtualEdge(KyrSubdVirtualEdge* separator,
                                                 KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                                 KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByMultiVolume(KyrSubdMultiVolume* separator,
                                                 KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByConfusedFace(KyrSubdConfusedFace* separator,
                                                  KyrSubdArrayOccurenceP& pieces);
  virtual KyrSubdStatus IsSeparatedByVertex(KyrSubdVertex* separator,
                                            KyrSubdArrayOccurenceP& pieces);
  /// Positions this occurrence against `other`, writing and answering the position. The root
  /// sets `position` to UNSET, then raises 0x20002.
  virtual KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position);
  /// Second half of Position, named after the partner's kind: 0x20002 in the root.
  virtual KyrSubdPosition IsPositionnedByEdge(KyrSubdEdge* edge);
  virtual KyrSubdPosition IsPositionnedByVertex(KyrSubdVertex* vertex);
  virtual KyrSubdPosition IsPositionnedByEdgeCurve(KyrSubdEdgeCurve* edge);
  virtual KyrSubdPosition IsPositionnedByIntersectionEdge(KyrSubdIntersectionEdge* edge);
  virtual KyrSubdPosition IsPositionnedByConfusionLimitEdge(KyrSubdConfusionLimitEdge* edge);
  virtual KyrSubdPosition IsPositionnedByConfusedEdge(KyrSubdConfusedEdge* edge);
  virtual KyrSubdPosition IsPositionnedByVirtualEdge(KyrSubdVirtualEdge* edge);
  virtual KyrSubdPosition IsPositionnedByFaceSurface(KyrSubdFaceSurface* face);
  virtual KyrSubdPosition IsPositionnedByConfusedFace(KyrSubdConfusedFace* face);
  virtual KyrSubdPosition IsPositionnedByVolume(KyrSubdVolume* volume);
  virtual KyrSubdPosition IsPositionnedByMultiVolume(KyrSubdMultiVolume* multiVolume);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean NeedToBePositionned();
  /// 0x20002 in the root.
  virtual KyrSubdStatus IsRepositionnedBy(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& pieces);
  /// Asks `other` for the position of this occurrence, writing and answering it. The root sets
  /// `position` to UNSET, then raises 0x20002.
  virtual KyrSubdPosition AskForPosition(KyrSubdOccurence* other, KyrSubdPosition& position);
  /// 0x20002 in the root.
  virtual KyrSubdPosition IsAskedForPositionByFaceSurface(KyrSubdFaceSurface* face);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean ValidateIntersection(KyrSubdOccurence* other,
                                              KyrSubdArrayOccurenceP& results);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean IntersectionIsValidatedByIntersectionEdge(KyrSubdIntersectionEdge* edge,
                                                                   KyrSubdArrayOccurenceP& results);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean IntersectionIsValidatedByConfusedFace(KyrSubdConfusedFace* face,
                                                               KyrSubdArrayOccurenceP* results);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean HomogenizationSelect(KyrSubdOccurence*& held,
                                              KyrSubdArrayOccurenceP& produced);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean IsHomogenizationSelectedByConfusedFace(KyrSubdConfusedFace* face,
                                                                KyrSubdStatus& status,
                                                                KyrSubdArrayOccurenceP& pieces);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean IsHomogenizationSelectedByEdge(KyrSubdEdge* edge, KyrSubdStatus& status,
                                                        KyrSubdArrayOccurenceP& pieces);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean IsValidIntersection(KyrSubdOccurence* faceA, KyrSubdOccurence* faceB,
                                             KyrSubdArrayVqVertexP& vertices,
                                             KyrSubdArrayVqEdgeP& edges);

  // ---- Stages: cleaning, smartification, intersection, projection, cuttings, checks ------

  /// Nothing in the root.
  virtual void StartCleaning(KyrListPtrKyrVqCell& edges, KyrListPtrKyrVqCell& vertices);
  /// Nothing in the root.
  virtual void DumpComposite();
  /// Distributes the occurrence and its confused occurrence into three arrays.
  virtual void SimplifyConfusedOccurence(KyrSubdArrayOccurenceP* a, KyrSubdArrayOccurenceP* b,
                                         KyrSubdArrayOccurenceP* c);
  /// 0x20002 in the root.
  virtual KyrSubdBoolean IsTouched();
  /// 0x20002 in the root.
  virtual KyrSubdBoolean MustBeLogged();
  /// 0x20002 in the root.
  virtual KyrSubdBoolean IsModifiable();
  /// Null report and null in the root.
  virtual KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                      KyrVqduplicateManager* manager);
  /// 0x20002 in the root.
  virtual void Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                        KyrSubdOccurence*& second);
  /// Second half of Smartify: 0x20002 in the root.
  virtual void IsSmartifiedByEdgeCurve(KyrSubdEdgeCurve* edge, KyrSubdOccurence*& first,
                                       KyrSubdOccurence*& second);
  virtual void IsSmartifiedByFaceSurface(KyrSubdFaceSurface* face, KyrSubdOccurence*& first,
                                         KyrSubdOccurence*& second);
  virtual void IsSmartifiedByMultiVolume(KyrSubdMultiVolume* multiVolume, KyrSubdOccurence*& first,
                                         KyrSubdOccurence*& second);
  /// 0x20002 in the root.
  virtual void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results);
  /// Copies the cuttings of `input` to `output`.
  virtual void ConcatenCutting(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& input,
                               KyrSubdArrayOccurenceP& output);
  /// Copies the cuttings of `input` to `output`, against a face.
  virtual void ConcatenCuttingByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& input,
                                     KyrSubdArrayOccurenceP& output);
  /// Second half of IntersectGeometry: 0x20002 in the root.
  virtual void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results);
  virtual void IsIntersectedByVirtualEdge(KyrSubdVirtualEdge* edge,
                                          KyrSubdArrayOccurenceP& results);
  virtual void IsIntersectedByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& results);
  virtual void IsIntersectedByVertex(KyrSubdVertex* vertex, KyrSubdArrayOccurenceP& results);
  /// The occurrence on the other side of a two-sided engine object: 0x20002 in the root.
  virtual KyrSubdOccurence* RetrieveTwinOccurence();
  /// 0x20002 in the root.
  virtual void ProjectXYZ(KyrSubdOccurence* target, KyrSubdBoundingBox* box, KyrSubdBoolean first,
                          KyrSubdBoolean second, KyrSubdArrayOccurenceP& results);
  /// Second half of ProjectXYZ: 0x20002 in the root.
  virtual void IsProjectedXYZOnParametricEdge(KyrSubdEdge* edge, KyrSubdBoolean deposit,
                                              KyrSubdBoolean duplicateClass,
                                              KyrSubdArrayOccurenceP& results);
  virtual void IsProjectedXYZOnFace(KyrSubdFace* face, KyrSubdBoundingBox* box,
                                    KyrSubdBoolean strict, KyrSubdArrayOccurenceP& results,
                                    KyrSubdArrayIntersectionVertexP* cuttings,
                                    KyrSubdBoolean required);
  /// 0x20002 in the root.
  virtual KyrSurface* RetrieveSurface();
  /// 0x20002 in the root.
  virtual void CleanTouched();
  /// Nothing in the root.
  virtual void RemoveCuttings();
  /// Nothing in the root.
  virtual void ActivateCutting(KyrVqBody* body, int mode);
  /// Nothing in the root.
  virtual void DesactivateCutting(KyrVqCell* cell);
  /// 0x20002 in the root.
  virtual KyrSubdStatus ValidateTouchDown(KyrSubdOccurence* container, double tolerance,
                                          KyrSubdBoolean first, KyrSubdBoolean second);
  /// 0x20002 in the root.
  virtual void RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP& first, KyrSubdArrayFaceP& second,
                                              KyrSubdArrayFaceP& third);
  /// 0x20002 in the root.
  virtual void TouchDownTopology(KyrSubdOccurence* other, KyrSubdBoolean layDownBody,
                                 KyrSubdBoolean side, KyrSubdArrayOccurenceP& results,
                                 double tolerance, KyrSubdArrayEdgeP* edges);
  /// 0x20002 in the root.
  virtual KyrVqDomain* GetHighestDomain();
  /// Sorts the class cell's domains by their location against the cell: -1 into `first`, 2
  /// into `second`, and answers the domain of location 1 (null when none). Raises 0x2000d
  /// without class cell, on a null domain, a second domain of location 1 or any other location.
  virtual KyrVqDomain* SortLocatedDomains(KyrVqLocatedDomains& first, KyrVqLocatedDomains& second);
  /// Appends the boundary occurrences of dimension `dimension` (-1 for all) to `result`.
  virtual void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                             KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags = nullptr) = 0;
  // ---- KyrSubdOccurence_CheckIntersection.cpp: geometric intersection check ------------
  /// The geometric check of the intersection of this occurrence with `other` (live, not this
  /// occurrence) under `parameters` (required), preceded by a box test: `box` and `otherBox`
  /// (each may be null: GetMathBox then) must meet within the factory resolution, else FALSE
  /// without intersecting. Otherwise what CheckGeometricIntersectionNoBox answers in autocheck
  /// form without option control, collision table or output list.
  virtual KyrSubdBoolean CheckGeometricIntersection(KyrSubdCheckParameters* parameters,
                                                    KyrSubdOccurence* other,
                                                    KyrSubdArrayOccurenceP* repaired,
                                                    KyrMathBox* box, KyrMathBox* otherBox,
                                                    KyrOrxProgressBar* progress);
  /// The check itself, inside an open subdivision session with a software configuration:
  /// intersects this occurrence with `other`, removes every element that an acceptance rule
  /// explains (touch along the common cells, `olderCollisions`, the bits of `options`, tolerance
  /// artefacts) and answers TRUE when nothing remains, FALSE otherwise. `adjacency` (TRUE or
  /// FALSE) is read in boolean form (`autocheck` 0): TRUE accepts occurrences that share cells
  /// without intersecting. In check mode the remaining elements are destroyed; in repair mode
  /// they stay, are handed to `remaining` (may be null) and propagated into `repaired`. An
  /// engine error is absorbed (FALSE, or TRUE with option bit 0x100); a missing occurrence,
  /// parameters or configuration raises 0x2000d, and so does `other` being this occurrence when
  /// it is not a face surface (a face surface answers TRUE).
  virtual KyrSubdBoolean CheckGeometricIntersectionNoBox(
      KyrSubdCheckParameters* parameters, KyrSubdOccurence* other, KyrSubdArrayOccurenceP* repaired,
      KyrOrxProgressBar* progress, KyrOrxVoBOptionControl* options,
      KyrOrxHashTableWithAssoc* olderCollisions, KyrSubdBoolean adjacency,
      KyrSubdArrayOccurenceP* remaining, unsigned char autocheck);
  // ---- KyrSubdOccurence_CheckPairs.cpp: candidate pairs of the intersection check -------
  /// Appends to `first` and `second` (parallel) the pairs of occurrences to check below this
  /// one, level by level down to `depth`: at each level the boundaries whose box meets `box`
  /// (may be null: all) are paired through SortIntersectionsToCheckLocal, those that the table
  /// `cells` lists (may be null: all) with each other and with the rest, and only the listed
  /// ones are descended into. An occurrence whose cell the table associates with a non-null
  /// value is skipped whole; a vertex gives nothing. 0x2000d for a missing class cell.
  void SortIntersectionsToCheckGlobal(KyrOrxHashTableWithAssoc* cells, int depth,
                                      KyrSubdArrayOccurenceP* first,
                                      KyrSubdArrayOccurenceP* second, KyrMathBox* box);
  /// Sorts the boundaries whose box meets `box` (may be null) into `first` (listed in `cells`,
  /// or all without table) and `second` (the others). 0x20002 for a missing array or a
  /// boundary without class cell.
  void SortBoundariesWithFilters(KyrSubdArrayOccurenceP* first, KyrSubdArrayOccurenceP* second,
                                 KyrOrxHashTableWithAssoc* cells, KyrMathBox* box);
  /// Appends the pairs of members of `a` whose boxes meet, then the pairs (member of `a`,
  /// member of `b`) whose boxes meet, to `first` and `second`. 0x2000d without `a` or `b`.
  void SortIntersectionsToCheckLocal(KyrSubdArrayOccurenceP* a, KyrSubdArrayOccurenceP* b,
                                     KyrSubdArrayOccurenceP* first,
                                     KyrSubdArrayOccurenceP* second);
  /// Writes the bounding box of the class cell into `box`; leaves it unchanged without class.
  virtual void GetMathBox(KyrMathBox& box);
  /// Appends the model cells that connect this occurrence to `other`; answers FALSE.
  virtual KyrSubdBoolean IsConnectedTo(KyrSubdOccurence* other, KyrSubdArrayVqCellP* cells);
  // ---- KyrSubdOccurence_CheckValidity.cpp ----------------------------------------------
  /// Whether this intersection element between `first` and `second` (both live), which share
  /// `commonCells` (may be null: none), is the expected contact along those cells: TRUE when
  /// valid, FALSE otherwise. Reads the vertex-in-face and tangency acceptances of `parameters`
  /// (required) and needs an open session; 0x2000d on a missing input or a null cell.
  virtual KyrSubdBoolean IntersectionIsValid(KyrSubdCheckParameters* parameters,
                                             KyrSubdOccurence* first, KyrSubdOccurence* second,
                                             KyrSubdArrayVqCellP* commonCells);
  /// Final geometric validation of an intersection element given the common cells: FALSE in
  /// the root.
  virtual KyrSubdBoolean GeometricValidationForAutocheck(KyrSubdArrayVqCellP* cells);
  /// Raises 0x20001 in the root.
  virtual void SetHomogenizeCuttings();
  /// Fills `faces` with the container faces reached from this occurrence (`visited` guards the
  /// walk): nothing in the root.
  virtual void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                                     unsigned char flag);

  // The result of a wire/wire intersection (KyrSubdOccurence_WireWireResult.cpp).
  /// Builds the result cell of this occurrence of a wire/wire intersection into `body`:
  /// an intersection vertex through its point journal (BuildWireWirePointJournal), a confused
  /// edge as the wire of its chain of confusion (ComputeIntersectionBody with `sign`); `sign`
  /// TRUE when the intersection holds both crossing points and confusions. Another kind of
  /// occurrence is the engine internal error 0x2000d.
  void BuildWireWireResult(KyrVqBody* body, KyrSubdBoolean sign);

 private:
  // The statistics register (process-wide; kept only while the "KyrOrxSubdStats" switch is on).
  static int KyrOrxSubdStatsRegister(KyrSubdOccurence* occurrence);
  static KyrSubdOccurence* KyrOrxSubdStatsUnRegister(KyrSubdOccurence* occurrence);
  friend struct KyrSubdOccurenceStatsAccess;

  /// Frees the contents array (when present) and keeps the flag bits.
  void FreeIsoDimContents();
  /// The contents array, made (size argument 5) when there is none; 0x2000d when it cannot be.
  KyrSubdArrayOccurenceP& EnsureIsoDimContents();

  uintptr_t contentsWord_ = 0;
  uint16_t collectorMark_ = kLiveMark;
};

/// Hands the intersection skins of `skins` whose propagated position (the position the
/// three-dimensional disconnection reached, `_PropagPosiVs3DDisco`) is BOUNDARY, when there are
/// two or more, with `edges` to the treatment of boundary intersection skins. Both arrays are
/// required. A skin fused into another is deleted and leaves `skins` as well.
void KyrSubdTreatBoundarySkins(KyrSubdArrayIntersectionSkinP* skins, KyrSubdArrayEdgeP* edges);

/// Treats together the boundary intersection skins `skins` of one operand (two or more, each
/// with the propagated position BOUNDARY, else 0x2000d): they are fused where they meet
/// (KyrSubdIntersectionSkin::FuseBoundarySkins), a skin fused into another leaving `skins`, and
/// the paired scar edges of each fusion are appended to `edges` for the clean-up of their twin
/// records.
void KyrSubdTreatBoundaryIntersectionSkins(KyrSubdArrayIntersectionSkinP* skins,
                                           KyrSubdArrayEdgeP* edges);

/// Whether the contact that `tested` (an intersection edge, a confused edge or a confused face)
/// stands for is explained by the connecting cells `cells` (as IsConnectedTo fills them): 1
/// validated, 2 undetermined, 0 no decision. Each side must match one connecting cell once at a
/// limit and have a limit inside a support; validated when at least four cells lie inside and a
/// matched cell is among them.
int KyrSubdIsValidatedByConnectingCells(KyrSubdOccurence* tested, KyrSubdArrayVqCellP* cells);

/// The engine occurrence of the model cell `cell`: null for a null cell; for a vertex or an
/// edge the first of its occurrences (null when it has none; 0x2000d without occurrence list);
/// for a face its engine face, for a volume its engine volume; null for any other dimension.
KyrSubdOccurence* GetOccurence(KyrVqCell* cell);

/// Test hooks of the statistics register of live occurrences.
namespace KyrSubdOccurenceStatsHooks {
/// Forces the "KyrOrxSubdStats" switch: 1 on, 0 off, -1 back to the value read at load.
void ForceSwitch(int on);
/// Whether the switch is on now.
bool IsSwitchOn();
/// Whether the register exists.
bool RegisterExists();
/// Number of registered occurrences (0 without register).
int RegisterSize();
/// Whether `occurrence` is registered.
bool IsRegistered(const KyrSubdOccurence* occurrence);
}  // namespace KyrSubdOccurenceStatsHooks
