#pragma once

#include <cstdint>

#include "KyrOrxTopologyImpl.h"
#include "KyrVqClassMacros.h"
#include "KyrVqLinkType.h"

class KyrCompareContext;
class KyrMathAdvancedBox;
class KyrMathBox;
class KyrOrxOutput;
class KyrOrxQueryManager;
class KyrTopData;
class KyrTopUntrivialConnectivity;
class KyrTransfoManager;
class KyrVqDuplicateManager;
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
  void KeepActiveOnLastRemoveFrom(bool on = true) { SetKindBit(kKeepActive, on); }
  bool IsKeepActiveOnLastRemoveFrom() const { return (kind_ & kKeepActive) != 0; }
  void SetTemporaryUsed() { kind_ |= kTemporaryUsed; }
  void ResetTemporaryUsed() { kind_ &= ~kTemporaryUsed; }
  bool IsTemporaryUsed() const { return (kind_ & kTemporaryUsed) != 0; }
  bool IsDownVisited() const { return (kind_ & kDownVisited) != 0; }
  bool IsUpVisited() const { return (kind_ & kUpVisited) != 0; }
  bool OwnsBRepCache() const { return (kind_ & kOwnsBRepCache) != 0; }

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
  /// The process-wide cursor on an upward circle, moved off a topology that leaves its circle.
  static KyrVqTopology* _pUpwardCircleCursor;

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
  /// Highest dimension of the cells below (Part of the generic queries).
  virtual short GetHighestDimension();
  virtual int HasClonableAttribute() const;
  /// Clones the object through the transformation manager and marks the clone modified.
  virtual KyrOrxObject* CloneAndMove3D(KyrTransfoManager& manager);
  /// True: topologies are compared deeply for confusion.
  virtual bool IsDeepConfused() const { return true; }
  virtual bool IsWeaklyReferenced() const { return HasSomeWeakReference(); }
  /// Forwards to PropagateQuery.
  void TopologicalPropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager);
  virtual int GetLimitsManagement() const { return 48; }
  virtual bool IsAdvancedBoundingBoxTypeAvailable(int type) const { return type == 0; }
  virtual bool IsAdvancedBoundingBoxCache() const { return false; }
  /// Chains the domains of the object for the old stream format.
  virtual void ComputePersistentLinksForStream();

  /// Non-trivial connectivity: false here, with a null attribute.
  virtual bool _HasNonTrivialConnectivity(KyrTopUntrivialConnectivity*& attribute);
  virtual bool IsInternalCell() const { return false; }
  virtual bool HasBoundedInternalCells() const { return false; }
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
  /// Duplication step: a null report and null here.
  virtual KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                   KyrVqDuplicateManager* manager);
  virtual void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) = 0;
  /// Comparison with another topology: outcome 4 here.
  virtual int CompareWithTopology(KyrCompareContext& context, KyrVqTopology* other);
  virtual void _GetBoundingBox(KyrMathBox& box) = 0;
  /// Recursion step of a downward scan over the class's links.
  virtual int DOWNWARD(KyrVqDOWN_DATA& record) = 0;
  /// Recursion step of an upward scan.
  virtual int UPWARD(KyrVqUP_DATA& record) = 0;
  virtual void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) = 0;
  virtual void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) = 0;
  virtual void RemoveAllUpwardLink() = 0;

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
