#pragma once

#include <cstdint>

#include "KyrCompareTopologyOutcome.h"
#include "KyrIOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdTypes.h"
#include "KyrVqClassMacros.h"
#include "KyrVqLinkType.h"

class KyrCellHashTable;
class KyrCloneManager;
class KyrCompareTopoContextImp;
class KyrGeometry;
class KyrMathAdvancedBox;
class KyrMathBox;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxQueryManager;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdOccurence;
class KyrTopData;
class KyrechAttribute;
class KyrTransfoManager;
class KyrVqduplicateManager;
class KyrVqLocatedDomains;
class KyrVqScanner;
class KyrVqSmartBodyDuplicator;
class KyrVqTopObject;
struct KyrVqDOWN_DATA;
struct KyrVqUP_DATA;

/// The common implementation class of every topological object of the model: bodies, cells and
/// domains. It carries the object's kind (dimension and high dimension), its place in the
/// upward-link bookkeeping of one body (the upward circle), traversal marks and state bits, and
/// the traversal engine that every walk over the model goes through.
///
/// The model is used from one thread at a time: the traversal's visit marks live in the
/// topologies and its shared scratch array and activation body are process-wide.
///
/// Errors: KyrTopObjInternalError 0x20009 (InvalidUpwardModelisation) for malformed links and
/// inconsistent context changes; 0x20001 for operations a class does not provide.
class KyrVqTopology : public KyrOrxTopologyImpl {
  KYR_VQ_DECLARE_META();

 public:
  // Bits of the kind-and-state word, from bit 0 upward.
  static constexpr uint32_t kUpwardCountMask = 0xFFFFFu;  ///< bits 0-19: number of upward links
  static constexpr unsigned kDimensionShift = 20;         ///< bits 20-22: dimension
  static constexpr unsigned kHighDimensionShift = 23;     ///< bits 23-24: high dimension
  static constexpr uint32_t kDownVisited = 1u << 25;      ///< visited by the running downward scan
  static constexpr uint32_t kUpVisited = 1u << 26;        ///< visited by the running upward scan
  static constexpr uint32_t kWeaklyReferenced = 1u << 27;  ///< has weak lying-on users
  static constexpr uint32_t kKeepActive = 1u << 28;        ///< keep active on last remove-from
  static constexpr uint32_t kTemporaryUsed = 1u << 29;     ///< mark of the sharing scan
  static constexpr uint32_t kCompletedNoMoreModifiable = 1u << 30;  ///< frozen by completion
  static constexpr uint32_t kOwnsBRepCache = 1u << 31;     ///< holds a B-rep neighbour cache

  /// Scan codes: how far and how often a walk goes.
  enum KyrVqScan {
    ScanOneLevel = 120,      ///< the links of the roots only
    ScanClosure = 121,       ///< full closure, each topology once; result: count recorded - 1
    ScanActivation = 122,    ///< full closure, each link handled (activation)
    ScanSearchAgain = 123,   ///< like 124, topologies met again are entered again
    ScanSearch = 124,        ///< search with a dimension filter; result: sum of the roots' answers
    ScanFreeze = 125,        ///< freeze propagation
    ScanResetBoxes = 126,    ///< upward reset of cached boxes
    ScanFreezeMark = 127,    ///< freeze marking
    ScanUntouch = 128        ///< untouch
  };
  /// Action codes: what is done at each topology and each link.
  enum KyrVqAction {
    ActionResetBoxes = 221,
    ActionTouch = 223,
    ActionActivate = 224,
    ActionDeactivate = 225,
    ActionNone = 226,
    ActionAskScanner = 227,
    ActionSearchPaths = 228,
    ActionCollect = 229,
    ActionSharing = 230,
    ActionHiddenOccurrences = 231,
    ActionActivateWithLinks = 232,
    ActionNonTrivialConnectivity = 234
  };
  /// Answer of the dimension comparison.
  enum KyrVqDimensionComparison {
    DimensionBelow = 71,         ///< the topology lies below the requested kind
    DimensionSame = 72,          ///< same kind
    DimensionMayContain = 73,    ///< may contain topologies of the requested kind
    DimensionNotComparable = 74  ///< not comparable
  };
  /// Status of a cached box.
  enum KyrVqCachedBoundingBox {
    CachedBoxBase = 321,     ///< the base answer
    CachedBoxNone = 322,     ///< no cached box to reset
    CachedBoxToReset = 324   ///< a cached box that must be reset
  };

  ~KyrVqTopology() override;

  // Kind accessors (they read only the two dimension fields).
  short GetDimension() const { return static_cast<short>((kind_ >> kDimensionShift) & 7u); }
  short GetLowDimension() const { return GetDimension(); }
  short GetHighDimension() const { return static_cast<short>((kind_ >> kHighDimensionShift) & 3u); }
  /// The whole kind-and-state word.
  uint32_t GetKindWord() const { return kind_; }
  bool IsDomain() const { return GetHighDimension() != 0; }
  bool IsBody() const { return GetDimension() == 4 && GetHighDimension() == 0; }
  KyrVqBody* CastToBody() const;
  KyrVqEdge* CastToEdge() const;
  KyrVqFace* CastToFace() const;
  KyrVqVolume* CastToVolume() const;
  KyrVqVertex* CastToVertex() const;
  KyrVqLoop* CastToLoop() const;
  KyrVqWire* CastToWire() const;
  KyrVqShell* CastToShell() const;
  KyrVqLump* CastToLump() const;
  KyrVqVertexInFace* CastToVertexInFace() const;
  KyrVqVertexInVolume* CastToVertexInVolume() const;
  /// A cell (neither a domain nor a body) of `dimension`, any dimension for -1.
  KyrVqCell* CastToCell(short dimension = -1) const;
  /// Any domain.
  KyrVqDomain* CastToDomain() const;
  /// A domain of exactly that dimension and high dimension.
  KyrVqDomain* CastToDomain(short dimension, short highDimension) const;
  /// A loop or a wire.
  KyrVqEdgeDomain* CastToEdgeDomain() const;
  /// Anything that is not a domain (cells and bodies).
  KyrVqTopObject* CastToTopObject() const;
  /// The public interface of the upward-context body, null when inactive.
  KyrBody* GetBackward() const;

  // Marks and flags of the kind-and-state word.
  uint32_t GetNumberOfUpwardLinksCount() const { return kind_ & kUpwardCountMask; }
  bool HasSomeWeakReference() const { return (kind_ & kWeaklyReferenced) != 0; }
  void SetWeaklyReferenced(bool on) { SetKindBit(kWeaklyReferenced, on); }
  /// Sets the keep-active mark when `on` is not 0, clears it otherwise; answers the former mark.
  int KeepActiveOnLastRemoveFrom(int on = 1) {
    const int former = IsKeepActiveOnLastRemoveFrom() ? 1 : 0;
    SetKindBit(kKeepActive, on != 0);
    return former;
  }
  bool IsKeepActiveOnLastRemoveFrom() const { return (kind_ & kKeepActive) != 0; }
  void SetTemporaryUsed() { kind_ |= kTemporaryUsed; }
  void ResetTemporaryUsed() { kind_ &= ~kTemporaryUsed; }
  bool IsTemporaryUsed() const { return (kind_ & kTemporaryUsed) != 0; }
  bool IsDownVisited() const { return (kind_ & kDownVisited) != 0; }
  bool IsUpVisited() const { return (kind_ & kUpVisited) != 0; }
  bool OwnsBRepCache() const { return (kind_ & kOwnsBRepCache) != 0; }
  /// Sets or clears the B-rep cache bit (KyrTopBRepCache keeps it in step with the cache).
  void SetOwnsBRepCache(bool on) { SetKindBit(kOwnsBRepCache, on); }

  // Context of the upward links.
  /// The body in whose context the upward links are computed, null when inactive.
  KyrVqBody* GetUpwardLinksBody() const { return upwardBody_; }
  KyrVqTopology* GetPrevUpward() const { return _prevUpward; }
  KyrVqTopology* GetNextUpward() const { return _nextUpward; }
  bool IsActive() const { return upwardBody_ != nullptr; }
  bool HasUpwardLinksInContextOfBody(const KyrVqBody* body) const;
  bool HasUpwardLinksInContextOfDifferentBody(const KyrVqBody* body) const;
  bool HasSameContextOfUpwardLinksWith(const KyrVqTopology* other) const;
  /// The first body of the list whose model body is this topology's context, null when none; a
  /// null entry or one that is not a model body stops with a null report.
  KyrBody* HasUpwardLinksInContextOfBodies(const KyrListPtrKyrBody& bodies) const;
  /// Starts the upward circle on this topology (a body): both circle links point to it. On a
  /// topology that is not a body, or whose links are set, a null report, and the links are set
  /// all the same.
  void InitializeUpwardCircle();
  /// Low-level change of context (see the .cpp); answers the former context body.
  KyrVqBody* SetUpwardLinksComputedForBody(KyrVqBody* body);
  /// Called on a body: one more member with upward links (`topology`); null report elsewhere.
  void InsertFirstUpwardLink(KyrVqTopology* topology);
  /// Called on a body: one member fewer with upward links; null report elsewhere.
  void RemoveLastUpwardLink(KyrVqTopology* topology);
  /// Steps from this topology back to itself along the previous links (0 when inactive).
  int GetNbUpwardLinksFromprevUpward() const;
  /// Throws the invalid upward modelling error (KyrTopObjInternalError 0x20009).
  [[noreturn]] static void InvalidUpwardModelisation();

  // Operations of KyrOrxObject and KyrOrxTopologyImpl answered here.
  KyrVqTopology* CastToKyrVqTopology() const override;
  void Dump(KyrOrxOutput& out) const override;
  void Clear() override;
  /// Makes the dynamic object with the next domain for the old stream format; a null report
  /// when one exists.
  void CreateDynObject() override;
  /// True without a dynamic object, false while a next domain for old stream is set.
  bool DynObjectIsUseless() const override;
  void GetAllTouchedCells(KyrListPtrKyrTopology& cells) override;
  KyrOrxObjectHashTable* GetAllTopologies() override;

  // Virtual operations of the model.
  /// The highest dimension reached by this topology, through its public interface: for a body
  /// the largest dimension of its domains (-1 when it has none or is infinite), for a cell its
  /// dimension, for a domain its high dimension (2 in a face, 3 in a volume or in space); -1 for
  /// anything else or without public interface (KyrVqTopology_Queries.cpp).
  virtual short GetHighestDimension();
  /// Empties `attributes` and appends every attribute of the object that answers true to
  /// IsClonableAttribute; answers whether one was found (KyrVqTopology_Queries.cpp).
  virtual int HasClonableAttribute(KyrListPtrKyrOrxAttribute& attributes) const;
  /// Copies the object with the manager's transformation: its own Clone through the manager,
  /// whose copy is marked modified (IsModified) and answered; a copy that is not a topology of
  /// the model gives null after a null report.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// The copy of a class of the model that has no copy of its own yet: throws the "operation
  /// not provided" error (0x20001) naming the class (KyrVqTopology_Copy.cpp).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The move of a class of the model that has no move of its own yet: throws 0x20001 naming the
  /// class (KyrVqTopology_Copy.cpp).
  void Move3D(KyrTransfoManager& manager) override;
  /// True: topologies are compared deeply for confusion.
  virtual bool IsDeepConfused() const { return true; }
  virtual bool IsWeaklyReferenced() const { return HasSomeWeakReference(); }
  /// Forwards to PropagateQuery.
  void TopologicalPropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager);
  virtual int GetLimitsManagement() const { return 48; }
  virtual bool IsAdvancedBoundingBoxTypeAvailable(int type) const { return type == 0; }
  /// Whether the cache of the advanced box of `boxType` exists (`request` 1) or may be kept
  /// (`request` 0): false here; bodies and domains answer for the plain box (type 0).
  virtual bool IsAdvancedBoundingBoxCache([[maybe_unused]] int boxType,
                                          [[maybe_unused]] int request) const {
    return false;
  }
  /// Bytes the object holds outside itself: 0 here (the platform object keeps nothing outside).
  virtual int GetDynamicMemoryBytes() const { return 0; }
  /// Rank of the class in the order of stream records: 0 here; bodies and domains answer theirs.
  int GetStreamPreferedRank() const override { return 0; }
  /// Chains the domains of the object for the old stream format.
  virtual void ComputePersistentLinksForStream();

  // Non-trivial connectivity (KyrVqTopology_Connectivity.cpp; the cells' own tests in
  // KyrVqEdge_Connectivity.cpp, KyrVqFace_Connectivity.cpp and KyrVqVertex_Connectivity.cpp).
  /// The class's test of non-trivial connectivity in the context body (an edge of more than two
  /// faces or of two wires, a face between two shells, a vertex whose faces make more than one
  /// fan): answers true or false; when `detectionOnly` is 0 a true answer gives in `attribute`
  /// the non-manifold record built for the sensor (owned by the caller; it may be null). The
  /// base answers false with a null attribute.
  virtual bool _HasNonTrivialConnectivity(unsigned char detectionOnly,
                                          KyrechAttribute*& attribute);
  /// The public test: false for a topology being removed, a domain, a body, a null body or one
  /// that is not a model body or is being removed, and for a topology not active in the body;
  /// otherwise the class's test in detection-only mode. The body's inverse cache is ensured
  /// ("HasNonTrivialConnectivity").
  bool HasNonTrivialConnectivity(KyrBody* body);
  /// Whether the cell is internal to `body` (a face between two shells; an edge whose faces all
  /// are); false here and under the preconditions of HasNonTrivialConnectivity.
  virtual bool IsInternalCell(KyrBody* body);
  /// Empties `cells` and appends, without duplicates, the internal faces bounded by the cell in
  /// `body`; answers whether there is one. Nothing here.
  virtual bool HasBoundedInternalCells(KyrBody* body, KyrListPtrKyrCell& cells);
  /// The common preconditions of the connectivity queries on `body`: null for a null body, for
  /// this topology being removed, a domain or a body, and for a body that is not a model body or
  /// is being removed; the body's inverse cache is then ensured under the name `caller`; null
  /// when this topology is not active in it. Otherwise the model body.
  KyrVqBody* ConnectivityContext(KyrBody* body, const char* caller);
  /// Advanced box: -1 when not of type 0; otherwise the ordinary box, 0.
  virtual int GetAdvancedBoundingBox(KyrMathAdvancedBox& box);
  /// Moves a topology active in another body into the activation body of the record.
  virtual void UpwardLinksGenerateAndDelete(KyrVqDOWN_DATA& record, KyrVqTopology* upper,
                                            KyrVqLinkType link, int& changed);
  virtual int GetNumberOfDownwardLinks(short dimension) = 0;
  virtual void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) = 0;
  virtual int GetNumberOfUpwardLinks(short dimension) = 0;
  virtual void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) = 0;
  virtual KyrVqCachedBoundingBox GetCachedBoxStatus() const { return CachedBoxBase; }
  virtual void ResetCachedBox() {}
  /// False for 322; resets and true for 324; true otherwise.
  bool NeedToResetCachedBox();
  virtual void ResetBoundingBox();
  /// The located domains of classes that hold domains; null here.
  virtual KyrVqLocatedDomains* GetDomains() const { return nullptr; }
  /// Duplication step: answers what stands for this topology in `target` (itself when shared,
  /// a copy when copied). A null report and null here (KyrVqTopology_Duplicate.cpp).
  virtual KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                   KyrVqduplicateManager* manager);
  virtual void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) = 0;
  /// Whether this topology is the same as `other` under the comparison `context`: the rule of
  /// the topology's class, which asks the context for the pairs below (src/model
  /// KyrVq<Class>_Compare.cpp). Outcome_NotImplemented here, for classes without a rule.
  virtual KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                        KyrVqTopology* other);
  virtual void _GetBoundingBox(KyrMathBox& box) = 0;
  /// Recursion step of a downward scan over the class's links.
  virtual int DOWNWARD(KyrVqDOWN_DATA& record) = 0;
  /// Recursion step of an upward scan.
  virtual int UPWARD(KyrVqUP_DATA& record) = 0;
  virtual void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) = 0;
  virtual void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) = 0;
  virtual void RemoveAllUpwardLink() = 0;

  // Inverse-link cache (KyrVqTopology_InverseCache.cpp). The names given as `caller` are the
  // operations that ask for the cache; they only serve the activation traces.
  /// Makes this topology active in `body` with exact upward links, computing them by an
  /// activation scan when needed; a topology active in another body leaves it first, and a
  /// body moves its whole active content into `body`. A null `body` inactivates the topology.
  /// `trace` asks for the debug hooks, `origin` is the topology that asked (traces only).
  /// Throws the invalid upward modelling error (0x20009) on an inconsistent cache.
  void EnsureInverseCache(KyrVqBody* body, const char* caller, int trace,
                          KyrVqTopology* origin = nullptr);
  /// Leaves the upward context, with every active container above this topology; the direct
  /// contents lose their upward links to it. Nothing for an inactive topology.
  void Inactivate(int trace);
  /// For an active topology without upward links: leaves its context, and below it every
  /// content that loses its last upward link does the same. Nothing otherwise.
  void NoUpwardLinksDepthInactivate(int trace);
  /// When `other` is active, ensures this topology's cache in the context of `other`'s body.
  void PropagateActivateWith(KyrVqTopology* other);
  /// Makes sure of the inverse cache of `body` (its own context) and answers whether this
  /// topology is active in it; a null body is a null report and 0.
  int MakeUpwardLinksUnderBody(KyrVqBody* body);
  /// `body` when this topology lies under `container` (or under the body itself when no
  /// container is given) through upward links, null otherwise. The body's cache is ensured
  /// first; a null body is a null report and null.
  KyrVqBody* HasUpwardPathToBody(KyrVqBody* body, KyrVqTopology* container = nullptr);
  /// Bookkeeping after this topology was linked under `container` with `link`: resets the boxes
  /// above, records the owner (domains), adds the upward link in the container's context and a
  /// reference from the container's interface. Answers the new reference count; 0 after a null
  /// report for a null container or one without interface. Throws 0x20010 on a topology under
  /// removal, 0x20009 on an inconsistent context; a frozen container reports the freeze error.
  unsigned long AddedInto(KyrVqTopology* container, KyrVqLinkType link);
  /// Bookkeeping after this topology was unlinked from `container`: the mirror of AddedInto; the
  /// last upward link lost depth-inactivates the topology (unless the container keeps its
  /// contents active). Answers the count left by the release of the container's reference.
  unsigned long RemovedFrom(KyrVqTopology* container, KyrVqLinkType link,
                            KyrIOrxContainer::KyrRemovingDependancies dependencies);

  // Generic queries (KyrVqTopology_Queries.cpp). Each answers its empty value for a topology
  // under removal.
  /// A new table (the caller deletes it) of the public interfaces of the cells below, of
  /// `dimension` only unless it is -1. Always a table, empty when nothing fits.
  KyrCellHashTable* GetAllCells(short dimension);
  /// The same cells into `cells`, which is emptied first.
  void GetAllCells(KyrListPtrKyrCell& cells, short dimension);
  /// Empties `domains`, then appends the public interfaces of the domains below of dimension
  /// `lowDimension` and high dimension `highDimension` (both in 0..3, low not above high).
  void GetAllDomains(short lowDimension, short highDimension, KyrListPtrKyrDomain& domains);
  /// Sets every given count to 0, then counts the cells below by dimension.
  void GetCellNumbers(int* nbVertices, int* nbEdges, int* nbFaces, int* nbVolumes);
  /// Appends the hidden subdivision occurrences found below to `occurrences`.
  void GetHiddenSubdOccurences(KyrSubdArrayOccurenceP& occurrences);
  /// The hidden subdivision occurrences below as a new array (the caller deletes it with
  /// delete[]) and their count; null and 0 when there is none. A null entry throws the engine
  /// internal error 0x2000d.
  void HiddenOccurences(KyrSubdOccurence**& occurrences, int& count);
  /// Whether this topology and `other` have a topology in common below them; with `shared`
  /// given, it is emptied and receives the public interfaces of the shared topologies. False
  /// when `other` is not a topology of this model (a null report when it is no topology).
  int IsSharingTopology(KyrTopology* other, KyrListPtrKyrTopology* shared = nullptr);
  /// Whether this topology lies below `container` (or below `body` when no container is given);
  /// false with neither. With `computeInverseLinks` 1 the body's cache is ensured first; the
  /// answer comes from the upward links when they can tell, else from a downward search.
  int IsInside(KyrBody* body, KyrTopology* container, unsigned char computeInverseLinks);
  /// Marks this topology and everything above it in `body` touched. Throws 0x20010 when the
  /// topology is not under the body's upward links.
  void Touch(KyrBody* body);
  /// Computes the bounding box into `box`. A platform error is thrown again, unless the
  /// box-failure measure is active (then it is flushed).
  void GetBoundingBox(KyrMathBox& box);
  /// The bounding box by value, from an empty box.
  KyrMathBox GetBoundingBox();
  /// Adds this topology's reference on its supporting geometry `support` and answers the new
  /// count; a point (or, in WYSIWYG mode, any support) also gets a strong topological link to
  /// the topology. 0 after a null report for a null support; 0 for a topology under removal or
  /// a support being removed, outside a factory or reached through a virtual. A frozen topology
  /// reports the freeze error "AttachSupport".
  unsigned long AttachSupport(KyrGeometry* support);
  /// Removes the strong link and releases that reference under the support's release guard
  /// (a support whose count falls to 0 stays for its factory to remove); answers the count left.
  /// The freeze error "DetachSupport" for a frozen topology that is not under removal.
  unsigned long DetachSupport(KyrGeometry* support);
  /// A temporary lock: mode 1 adds a reference and answers the count; mode 0 releases one (with
  /// `release` set and a last user, the object is removed from its factory and 0 answered);
  /// other modes answer -1.
  int RestrictivedTemporaryLock(int mode, int release);
  /// Registers `occurrence` as lying weakly on this topology for `user`, in the weak lying-on
  /// table of the factory (made on demand), and adds a component reference on this topology.
  void LinkedByWeakLyingOn(KyrVqTopology* user, KyrSubdOccurence* occurrence);
  /// Removes one such registration (a missing one is a null report) and releases one component
  /// reference; the last one clears the weakly-referenced bit and drops the record.
  void UnlinkedByWeakLyingOn(KyrVqTopology* user, KyrSubdOccurence* occurrence);

  // Duplication entries (KyrVqTopology_Duplicate.cpp).
  /// Duplicates this topology into `target` under a duplicate manager made for the call (lying-on
  /// mode: the smart duplicator's when one is given, else the "KyrLyingOnDup" switch's) and
  /// answers the duplicate (this topology when it is shared), or null after a null report. With
  /// `activate` non-zero the duplicate is made active in `target` ("SmartDuplicate"). Clonable
  /// attributes go to the platform's geometric services; the manager then duplicates the lying-on
  /// occurrences and is destroyed, on every path (errors are thrown again).
  KyrVqTopology* DuplicateTopology(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                   int activate);
  /// The entry of the smart body duplicator: DuplicateTopology with activation only when
  /// `target` is active and this topology, used by nobody, is active in it. A null target is a
  /// null report and null. Throws the invalid upward modelling error (0x20009) when an active
  /// target is no longer active afterwards.
  KyrVqTopology* SmartDuplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart);
  /// Frees this topology from its frozen containers inside `body`: the topmost unfrozen
  /// topologies above them are duplicated into `body` (full duplication, activation on) by a
  /// smart duplicator made with `configuration` and `journal`, handed out through `smartOut`
  /// when given (the caller then releases it) and released otherwise. Nothing is done, and
  /// `smartOut` is left as it is, when no container above this topology is frozen. With `tested`
  /// and `testedFlag`, the flag becomes TRUE when `tested` lies in the closure of the frozen
  /// containers. A missing body or configuration is a null report; a body that is not active,
  /// or this topology not active in its context, throws 0x20009.
  void LocalDuplicate(KyrVqBody* body, KyrSoftwareConfiguration* configuration,
                      KyrOrxJournalList* journal, KyrVqSmartBodyDuplicator** smartOut = nullptr,
                      KyrVqTopology* tested = nullptr, KyrSubdBoolean* testedFlag = nullptr);

  // Completion (KyrVqTopology_Completed.cpp).
  /// Completes this topology on behalf of the operator named `operatorName`: with `freeze` 1 and
  /// not yet completed as no more modifiable, freezes everything below (platform frozen flag,
  /// touched flag cleared), applies the geometry cleaner and sets the
  /// completed-as-no-more-modifiable bit; records a body's completed level from `data`'s
  /// software configuration; raises the completion event or marks the object modified. Platform
  /// errors are thrown again after the clean-ups.
  void Completed(unsigned char freeze, const char* operatorName, const KyrTopData* data) override;
  /// Completes with freezing on behalf of `op` (a null operator is a null report), after the
  /// shell reordering of completed bodies when it is activated.
  virtual void CompletedFreeze(KyrOrxOperator* op);
  /// The completed-as-no-more-modifiable bit.
  bool HasBeenCompletedAsNoMoreModifiable() const {
    return (kind_ & kCompletedNoMoreModifiable) != 0;
  }
  /// Writes the warning of a failed shell reordering of CompletedFreeze into `out`: "Warning in
  /// : KyrVqTopology::CompletedFreeze Method :  ReorderAllShellsOfBody Failed ", the test
  /// context ("Nox_" and the test-scenario name, "_SCENARIO_" and the scenario name, each only
  /// when that name exists; read once per process), " : Operator ID : ", `operatorId` (nothing
  /// for null) and a line end.
  static void WriteReorderShellsWarning(KyrOrxOutput& out, const char* operatorId);

  // Traversal engine (KyrVqTopology_Scan.cpp).
  /// A downward scan from `count` roots with a kind filter (high dimension, dimension); link
  /// types are handed to the classes unless `option` is 1.
  static int DownMany(int count, KyrVqTopology* const* roots, KyrVqScan scan, KyrVqAction action,
                      KyrVqScanner* scanner, short highDimension, short dimension,
                      unsigned char option, const KyrTopData* data);
  /// A downward scan with a target topology (the activation body for actions 224 and 232).
  static int DownMany(int count, KyrVqTopology* const* roots, KyrVqScan scan, KyrVqAction action,
                      KyrVqScanner* scanner, KyrVqTopology* target, unsigned char option,
                      const KyrTopData* data);
  static int UpMany(int count, KyrVqTopology* const* roots, KyrVqScan scan, KyrVqAction action,
                    KyrVqScanner* scanner, short highDimension, short dimension,
                    unsigned char option);
  static int UpMany(int count, KyrVqTopology* const* roots, KyrVqScan scan, KyrVqAction action,
                    KyrVqScanner* scanner, KyrVqTopology* target, unsigned char option);
  /// One-root forms.
  int Down(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner, short highDimension,
           short dimension, unsigned char option, const KyrTopData* data);
  int Down(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner, KyrVqTopology* target,
           unsigned char option, const KyrTopData* data);
  int Up(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner, short highDimension,
         short dimension, unsigned char option);
  int Up(KyrVqScan scan, KyrVqAction action, KyrVqScanner* scanner, KyrVqTopology* target,
         unsigned char option);
  static int DownEngine(int count, KyrVqTopology* const* roots, KyrVqDOWN_DATA& record);
  static int UpEngine(int count, KyrVqTopology* const* roots, KyrVqUP_DATA& record);
  /// First step of every DOWNWARD. Answers 0 to go on into the links; 1 when the topology must
  /// not be walked further (the depth is lowered again and `result`, 0, is the answer of
  /// DOWNWARD); -1, with `result` -1, after a null report on an inconsistent record (a marked
  /// topology while nothing is recorded). A class writes `if (beginDown(r, res)) return res;`.
  int beginDown(KyrVqDOWN_DATA& record, int& result);
  /// Handles one downward link; answers 1 when the scan must stop with `result`.
  static int depthDown(KyrVqDOWN_DATA& record, KyrVqTopology* upper, KyrVqTopology* lower,
                       KyrVqLinkType link, int& result);
  /// Last step of every DOWNWARD; answers 0.
  int endDown(KyrVqDOWN_DATA& record);
  /// First step of every UPWARD; answers as beginDown.
  int beginUp(KyrVqUP_DATA& record, int& result);
  /// Handles one upward link; answers 1 when the scan must stop with `result`.
  static int depthUp(KyrVqUP_DATA& record, KyrVqTopology* lower, KyrVqTopology* upper,
                     KyrVqLinkType link, int& result);
  /// Last step of every UPWARD; answers 0.
  int endUp(KyrVqUP_DATA& record);
  /// Doubles the capacity of the visited array: into the shared static array while it is free
  /// and large enough, else on the heap.
  static void resizeDown(KyrVqDOWN_DATA& record);
  /// Doubles the capacity of the visited array on the heap.
  static void resizeUp(KyrVqUP_DATA& record);
  /// Records a subdivision occurrence met under action 231: 1 when new, 0 when already there (and
  /// a null report under any other action).
  static int RecordHiddenOccurrence(KyrVqDOWN_DATA& record, void* occurrence);
  /// Dimension comparison with a requested kind (high dimension, dimension).
  KyrVqDimensionComparison IsOfDimension(unsigned short highDimension,
                                         unsigned short dimension) const;
  /// Dimension comparison with another topology (74 for null).
  KyrVqDimensionComparison IsOfDimension(const KyrVqTopology* other) const;

  /// The shared scratch array of 4096 entries and its owner (the record using it, or null).
  static constexpr int kStaticArraySize = 4096;
  static KyrVqTopology* _pKyrVqDownStaticArray[kStaticArraySize];
  static void* _pKyrVqDownStaticLOCK;
  /// The body of the running activation scan.
  static KyrVqBody* _pCurrentActivationBody;

 protected:
  /// A topology of `dimension` and `highDimension` in `container`; when `body` is given it enters
  /// that body's upward context.
  KyrVqTopology(KyrOrxContainer* container, short dimension, short highDimension, KyrVqBody* body);

  /// Number of upward links of the current context.
  void IncrementUpwardCount();
  void DecrementUpwardCount();
  void SetKindBit(uint32_t bit, bool on) { on ? (kind_ |= bit) : (kind_ &= ~bit); }
  void SetKindBits(uint32_t bits) { kind_ |= bits; }
  void ClearKindBits(uint32_t bits) { kind_ &= ~bits; }

  // Upward circle of a body (KyrVqTopology_InverseCache.cpp).
  /// Called on a body: gives every member of its upward circle `target` as context (a member
  /// that owns a B-rep cache releases it), splices the circle whole at the end of `target`'s
  /// circle, before `target`, and resets this circle to the body alone. Answers the number of
  /// members moved; the counts and the references on the bodies are the caller's.
  int MoveUpwardCircleInto(KyrVqBody* target);
  /// Called on an active container: `lower` loses its upward link `link` to it and its count
  /// decreases; when that was its last link, the container's body counts one member with links
  /// fewer. No scan and no change of context.
  void DropUpwardLinkOf(KyrVqTopology* lower, KyrVqLinkType link);

 private:
  KyrVqBody* upwardBody_ = nullptr;
  KyrVqTopology* _prevUpward = nullptr;
  KyrVqTopology* _nextUpward = nullptr;
  uint32_t kind_ = 0;

  // Traversal engine helpers (KyrVqTopology_Scan.cpp).
  /// Appends `topology` to the visited array (growing it when full) and gives it the down mark.
  static void RecordDownVisit(KyrVqDOWN_DATA& record, KyrVqTopology* topology);
  /// The same for an upward scan, with the up mark.
  static void RecordUpVisit(KyrVqUP_DATA& record, KyrVqTopology* topology);
  /// Clears `bits` of the kind-and-state word of the `count` first entries of `visited`.
  static void ClearScanMarks(KyrVqTopology* const* visited, int count, uint32_t bits);
};
