#pragma once

#include <cstdint>

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"
#include "KyrOrxHeaderExtraBits.h"

class KyrCloneManager;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrMetaClass;
class KyrOrxAttribute;
class KyrOrxContainer;
class KyrOrxDynObject;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxTopologyImpl;
class KyrTopData;
class KyrTransfoManager;
class KyrVqTopology;

/// The modeler-object base: reference counting, the state word, the tag, the container, the
/// attribute chain, the dynamic object and the tie that presents the object's interface.
///
/// Life: an object is made inside a container (a geometry factory), which holds the object's
/// first reference. Callers that keep the object add their own references. Removing the object
/// from its container (KyrOrxContainer::Remove) marks it as being removed and drops the
/// container's reference.
class KyrOrxObject : public KyrBaseUnknown {
 public:
  /// Bits of the state word. Their values are this platform's; the model tests them by name.
  static constexpr uint32_t kTouched = 0x1;            ///< modified since the last completion
  static constexpr uint32_t kFrozen1 = 0x2;            ///< first frozen flag
  static constexpr uint32_t kFrozen2 = 0x4;            ///< second frozen flag
  static constexpr uint32_t kTemporaryChange1 = 0x8;   ///< first temporary-change bit
  static constexpr uint32_t kTemporaryChange2 = 0x10;  ///< second temporary-change bit
  static constexpr uint32_t kReleaseGuard = 0x20;      ///< a release in progress must not destroy
  static constexpr uint32_t kTemporaryMark = 0x40;     ///< mark of list de-duplication
  static constexpr uint32_t kModified = 0x80;          ///< marked modified (clones, moves)
  static constexpr uint32_t kEquationLocked = 0x100;   ///< its equation must not change
  static constexpr uint32_t kCompletionNotified = 0x400;  ///< its completion event was raised
  static constexpr uint32_t kCompletionStatus = 0x20000;   ///< completed with an event target
  static constexpr uint32_t kBeingRemoved = 0x80000;   ///< being removed from its container
  static constexpr uint32_t kItfThroughVirtual = 0x10000000;  ///< interface not through the tie
  /// Saturation value of the 10-bit use count.
  static constexpr unsigned kUseCountSaturation = 1023;

  /// Makes an object in `container` (null for an object outside any container).
  explicit KyrOrxObject(KyrOrxContainer* container);
  ~KyrOrxObject() override;

  // State word.
  uint32_t GetStateWord() const { return state_; }
  bool HasStateBits(uint32_t bits) const { return (state_ & bits) != 0; }
  void SetStateBits(uint32_t bits) { state_ |= bits; }
  void ClearStateBits(uint32_t bits) { state_ &= ~bits; }
  bool IsTouched() const { return HasStateBits(kTouched); }
  void SetTouched(bool on) { on ? SetStateBits(kTouched) : ClearStateBits(kTouched); }
  /// The infinite mark: the object stands for unbounded geometry whatever its own geometry's
  /// extent (an edge asked infinite on a bounded stretch of a line). Any non-zero value sets it.
  void SetInfinite(unsigned char infinite) { infinite_ = infinite ? 1 : 0; }
  unsigned char GetInfinite() const { return infinite_; }
  /// Frozen when either frozen flag is set.
  bool IsFrozen() const { return HasStateBits(kFrozen1 | kFrozen2); }
  /// True when both temporary-change bits are set (a frozen object may then be changed).
  bool IsInTemporaryChange() const {
    return (state_ & (kTemporaryChange1 | kTemporaryChange2)) ==
           (kTemporaryChange1 | kTemporaryChange2);
  }
  bool IsBeingRemoved() const { return HasStateBits(kBeingRemoved); }
  /// Locks the object's equation (`value` not 0) or unlocks it (0): a locked object tells the
  /// operations that would change its geometry to leave it as it is.
  void LockEquation(int value) {
    value ? SetStateBits(kEquationLocked) : ClearStateBits(kEquationLocked);
  }
  bool IsEquationLocked() const { return HasStateBits(kEquationLocked); }

  /// The process-wide release-reference mode that a removal sets while it asks a container to
  /// remove an object: on when the objects depending on it go as well. Answers the former mode.
  /// The containers of this platform drop only the object's own reference either way.
  static bool SetReleaseReference(bool on);
  static bool GetReleaseReference();
  /// The release-reference mode named as a removal asks it: kKeepWhenRemoved (0) leaves the
  /// dependent objects alive, kReleaseWhenRemoved (1) lets them go with the removed object.
  enum KyrOrxWhenRemoved { kKeepWhenRemoved = 0, kReleaseWhenRemoved = 1 };
  /// Sets the release-reference mode from `mode` (kReleaseWhenRemoved turns it on) and answers
  /// the former mode in the same terms.
  static KyrOrxWhenRemoved SetReleaseReference(KyrOrxWhenRemoved mode);

  /// The number of links that topological objects hold on the object, across every topology:
  /// its uses (GetTrueUseCount) and its weak topological links (KyrOrxWeakTopologicalLinks). 0
  /// when no topology refers to it any more.
  unsigned long GetCountOfAllTopoLinks() const;

  /// The 10-bit use count: the number of uses of the object, saturated at 1023. A use is a
  /// reference held by anyone but the object's container: an object that only its factory holds
  /// has no use. (GetRefCount() counts every reference.)
  unsigned GetUseCount() const;
  /// The true number of uses (asked when the use count is saturated).
  virtual unsigned long GetTrueUseCount() const;

  /// Tag: a number unique in the object's factory, given at creation (0 outside a factory).
  int GetTag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  /// Persistent tag: kept across streams (0 when none).
  int GetPersistentTag() const { return persistentTag_; }
  void SetPersistentTag(int tag) { persistentTag_ = tag; }

  /// Debug colour (KyrOrxObject_Color.cpp): gives the object the colour (red, green, blue) a
  /// viewer shows it in, kept aside from the object until it dies or is coloured again.
  void PutColor(int red, int green, int blue);
  /// The debug colour put on the object; false (the arguments untouched) when it has none.
  bool GetColor(int& red, int& green, int& blue) const;

  /// The container that holds the object, null once removed.
  KyrOrxContainer* GetContainer() const { return container_; }
  /// The factory of the container, null when none.
  KyrGeoFactory* GetFactory() const;

  // Attribute chain. The chain is the object's own list of the attributes it carries, in the
  // order they were put on it; an attribute may be on the chains of several objects at once.
  /// One link of the object's chain.
  struct AttributeLink {
    KyrOrxAttribute* attribute;
    AttributeLink* next;
  };
  /// Walks the attributes of a chain, first to last. Putting attributes on the object while
  /// walking is safe (they come at the end); taking off the attribute being visited is not:
  /// collect the ones to remove first, or stop the walk right after the removal.
  class AttributeIterator {
   public:
    explicit AttributeIterator(const AttributeLink* link) : link_(link) {}
    KyrOrxAttribute* operator*() const { return link_->attribute; }
    AttributeIterator& operator++() {
      link_ = link_->next;
      return *this;
    }
    bool operator==(const AttributeIterator& other) const { return link_ == other.link_; }
    bool operator!=(const AttributeIterator& other) const { return link_ != other.link_; }

   private:
    const AttributeLink* link_;
  };
  /// The attributes of a chain, for a range-for.
  class AttributeRange {
   public:
    explicit AttributeRange(const AttributeLink* first) : first_(first) {}
    AttributeIterator begin() const { return AttributeIterator(first_); }
    AttributeIterator end() const { return AttributeIterator(nullptr); }

   private:
    const AttributeLink* first_;
  };
  /// The attributes the object carries, first to last.
  AttributeRange GetAttributes() const { return AttributeRange(firstLink_); }
  /// The attributes `object` carries; none for a null object.
  static AttributeRange AttributesOf(const KyrOrxObject* object) {
    return AttributeRange(object ? object->firstLink_ : nullptr);
  }
  /// The first attribute of the chain, null when none.
  KyrOrxAttribute* GetFirstAttribute() const {
    return firstLink_ ? firstLink_->attribute : nullptr;
  }
  /// The attribute after `attribute` in this object's chain; null at the chain's end or when
  /// the object does not carry `attribute`.
  KyrOrxAttribute* GetNextAttribute(const KyrOrxAttribute* attribute) const;
  bool HasAttributes() const { return firstLink_ != nullptr; }
  /// Whether `attribute` is on this object's chain.
  bool HoldsAttribute(const KyrOrxAttribute* attribute) const;
  /// Puts `attribute` at the end of the chain and takes a reference on it. An attribute the
  /// object carries already stays where it is and takes no second reference; a null attribute
  /// is a null report.
  void AddAttribute(KyrOrxAttribute* attribute);
  /// Takes `attribute` out of this object's chain and releases the object's reference; answers
  /// false when the object did not carry it. The chains of other objects are left as they are.
  bool RemoveAttribute(KyrOrxAttribute* attribute);

  /// Tells every attribute of the chain that the caches it keeps on the object are stale.
  void InvalidateExtendedCachesOnTopology();

  // Dynamic object.
  /// The dynamic object, null until made.
  KyrOrxDynObject* GetDynObject() const { return dynObject_; }
  /// Makes a plain dynamic object; a null report and no change when one exists already.
  virtual void CreateDynObject();
  /// Whether the dynamic object holds nothing worth keeping (true when there is none).
  virtual bool DynObjectIsUseless() const;
  /// Deletes the dynamic object.
  void DeleteDynObject();

  // Interface.
  /// The tie's interface while the tie is bound (tie count at least 1), else null.
  KyrIOrxObject* GetTieInterface() const;
  /// The tie count: 1 while the tie is bound, 0 when there is no bound tie.
  int GetTieCount() const;
  /// The public interface of the object: the container's interface of it when the
  /// interface-through-virtual flag is set, otherwise the tie's.
  KyrIOrxObject* GetInterface() const;
  /// The interface of the object as its container presents it (null here).
  virtual KyrIOrxObject* GetContainerInterface() const;

  // Type and class.
  /// Whether the object is of the type named by the geometric type code `code`.
  virtual int IsATypeOf(unsigned int code) const = 0;
  /// The object's own type code.
  virtual unsigned int GetVolatileType() const = 0;
  /// A fresh object of the same class in `container`, null when it cannot be made.
  virtual KyrOrxObject* NewSameType(KyrOrxContainer* container) const = 0;
  /// Meta object of this class ("KyrOrxObject").
  static const KyrMetaClass* MetaObject();
  virtual const KyrMetaClass* GetMetaObject() const;
  /// Name of the object's class.
  virtual const char* IsA() const;
  /// 1 when the object's class is the named one or derives from it.
  virtual int IsAKindOf(const char* className) const;

  // Casts answered by the library's classes.
  virtual KyrVqTopology* CastToKyrVqTopology() const;
  virtual KyrOrxTopologyImpl* CastToOrxTopologyImpl() const;

  // Streams (answered by each concrete class).
  /// Whether the object can be written at stream level `level`; `flag` receives the class's
  /// streamable flag (1 when it can).
  virtual bool _IsStreamable(int level, unsigned char& flag) const = 0;
  /// Writes the object's record: its linked objects, then its fields (see KyrOrxStreamImpl).
  virtual void Stream(KyrOrxStream& stream) const = 0;
  /// Reads the object's record into this object, just made by the stream; `linked` holds the
  /// linked objects resolved to their interfaces (positions from 1, null for a null link).
  virtual void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) = 0;
  /// The rank by which the stream orders the records (lower first): geometry below 10, then
  /// vertex 10 ... body 19. The base answers 0.
  virtual int GetStreamPreferedRank() const { return 0; }
  /// Whether the record stays under 255 bytes (the platform's default: false).
  virtual bool IsSmallerThan255BytesOnDisk() const { return false; }
  /// The extra bits the record header carries for this object (the base: none).
  virtual KyrOrxHeaderExtraBits GetStreamExtraBits() const;
  /// Applies the extra bits read from the record header (the base does nothing).
  virtual void UpdateUnstreamExtraBits(const KyrOrxHeaderExtraBits& bits);
  /// Stream record type of the object.
  virtual int GetType() const = 0;
  /// Size of the object itself in bytes.
  virtual int GetStaticMemoryBytes() const = 0;

  /// The creation mode of the object: 0 for an object made in an ordinary factory; 8 for one
  /// made while its factory's creation mode is set (see KyrGeoFactory::GetCreationMode).
  short GetMode() const { return mode_; }
  /// Sets the creation mode.
  void SetMode(short mode) { mode_ = mode; }

  /// Marks the object modified (the kModified bit) for the platform's change tracking.
  void IsModified() { SetStateBits(kModified); }
  /// Marks the object modified for the difference tracking of its dynamic object.
  void SetDiff_Modified() { SetStateBits(kModified); }

  /// Removes from the object's container the newer objects that nothing uses, and answers how
  /// many it removed. An object is unused when no one but its container holds it (use count 0);
  /// bodies, frozen objects and objects being removed are never taken. `mode` 0: the objects
  /// made after this one; 5: the clean-up of the whole container (KyrOrxContainer mode 5); -1:
  /// every unused object of the container. Removals go newest first and repeat until none is
  /// left (an object let go may leave others unused). 0 outside a container or for another mode.
  /// While it runs, KyrOrxCleanNewerUnused answers that the container is being cleaned.
  int CleanNewerUnused(int mode);

  /// Tells the object that an operator completed it: `freeze` 1 when it froze it, the
  /// operator's name and the topological data of the operation (both may be null). The base
  /// settles nothing of its own; the model's classes override it.
  virtual void Completed(unsigned char freeze, const char* operatorName,
                         const KyrTopData* data);

  // KyrOrxObject_Clone.cpp: copies and moves through the clone and transformation managers. The
  // managers call these on every object they handle; an object asks the manager for the images
  // of the objects it links to (KyrCloneManager::ComputeImage) instead of copying them itself.
  /// A new empty object of the same class in `target` (a container or a factory), made through
  /// the class's creation entry (NewSameType). Null after a null report for a null `target` or
  /// when the class makes none.
  KyrOrxObject* CreateOfSameType(KyrOrxContainer* target) const;
  /// Copies the object into the manager's target factory and answers the copy's public
  /// interface. The base cannot copy an object of an unknown class: null after a null report.
  virtual KyrIOrxObject* Clone(KyrCloneManager& manager);
  /// Copies the object with the manager's transformation and answers the copy's public
  /// interface. The base copies through Clone (the images of the linked objects then come
  /// transformed from the manager) and marks the copy modified (IsModified); a copy without
  /// implementation gives null after a null report.
  virtual KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager);
  /// Moves the object in place with the manager's transformation. The base cannot move an object
  /// of an unknown class: a null report and no change.
  virtual void Move3D(KyrTransfoManager& manager);
  /// Adapts the object, just copied by `manager`, to a change of scale: when `scale` (the scale
  /// of the source factory, KyrGeoFactory::GetScale) differs from the scale of the object's
  /// factory, or when the manager's images change scale (FactoryScaleIsChanging), the object's
  /// ReframeDesignLimits runs with `scale` and the manager, and the attribute it answers, if
  /// any, is hung on the object (AddAttribute). Nothing happens when the scale does not change.
  void ReframeDesignRange(double scale, KyrCloneManager& manager);
  /// Drops or adapts what the object keeps that depends on the scale (its cached boxes) for a
  /// copy made at another scale, and answers an attribute to hang on the object or null (the
  /// caller releases the reference it gets). The base keeps nothing: null.
  virtual KyrOrxAttribute* ReframeDesignLimits(double scale, KyrCloneManager* manager);

  /// Writes the object's fields, one per line ("name: value").
  virtual void Dump(KyrOrxOutput& out) const;
  /// Lets go of everything the object holds (links, attributes, dynamic object); the object
  /// stays allocated. Called by the container before it drops its objects.
  virtual void Clear();

 protected:
  /// Binds the tie made by the object model's first binding of `implementation` (the meta object
  /// of the object's concrete class). With no binding the object has no tie.
  void BindTieFromDictionary(const KyrMetaClass* implementation);
  /// Binds a tie made by the caller (a KyrOrxTie, handed over by its interface; takes
  /// ownership). The tie bound before is deleted.
  void BindTie(KyrIOrxObject* tie);
  /// Replaces the dynamic object (deletes the former one).
  void SetDynObject(KyrOrxDynObject* dynObject);
  bool CanBeDestroyed() const override { return !HasStateBits(kReleaseGuard); }

 private:
  friend class KyrOrxContainer;
  /// Takes every attribute off the chain, releasing the object's reference on each.
  void ReleaseAllAttributes();
  uint32_t state_ = 0;
  short mode_ = 0;
  unsigned char infinite_ = 0;
  int tag_ = 0;
  int persistentTag_ = 0;
  KyrOrxContainer* container_ = nullptr;
  AttributeLink* firstLink_ = nullptr;  // the object's own chain of attributes
  KyrOrxDynObject* dynObject_ = nullptr;
  KyrIOrxObject* tie_ = nullptr;  // the tie, by its interface
  // Ring of the objects of the container.
  KyrOrxObject* ringPrev_ = nullptr;
  KyrOrxObject* ringNext_ = nullptr;
};
