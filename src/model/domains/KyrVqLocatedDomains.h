#pragma once

#include <cstddef>

#include "KyrVqLinkType.h"

class KyrMathBox;
class KyrVqDomain;
class KyrVqTopology;

/// The domains that a body or a cell owns, each with its location in the owner, kept in order.
/// A plain value held inside its owner.
///
/// Besides storage it keeps the model's links consistent: with an owner, every domain that enters
/// the list is linked into the owner (KyrVqTopology::AddedInto with the link type of its
/// location) and every domain that leaves it is unlinked (RemovedFrom); without an owner, each
/// held domain carries one temporary lock of the list (RestrictivedTemporaryLock), which SetOwner
/// turns into links.
///
/// Locations are stored as signed bytes: any value from -128 to 127 is held, but only -1
/// (inner), 1 (outer), 2 (full), 3 (in 3D), 4 (in 2D) and 10 (unknown) have a link type (the
/// located link carrying the location). An outer domain added to a non-empty list is put first;
/// every other addition goes to the end.
///
/// Storage: up to three slots inline; the fourth addition moves them to a heap block of twice
/// the capacity (6, 12, ...). A block of capacity c holds c domain pointers followed by c location
/// bytes (the location of slot i at byte 8c + i with 64-bit pointers).
///
/// A cleared list (count -1) is only destroyed or assigned to afterwards.
///
/// Errors: KyrTopObjInternalError 0x2000f for an index out of range (IndexOutOfRange), 0x20009
/// for an invalid input (InvalidInput) and for a location without link type met while linking
/// (the invalid upward modelling error).
class KyrVqLocatedDomains {
 public:
  /// Number of inline slots.
  static constexpr int kInlineCapacity = 3;
  /// Size of one slot: a domain pointer and a location byte.
  static constexpr int kSlotBytes = static_cast<int>(sizeof(void*)) + 1;

  /// An empty list owned by `owner`; bodies pass null and give the owner later (SetOwner).
  explicit KyrVqLocatedDomains(KyrVqTopology* owner = nullptr);
  /// A new unowned list holding every domain of `source` in order with its location (outer
  /// domains go first as Add places them), each temporarily locked. A null slot of the source is
  /// a null report and is skipped.
  KyrVqLocatedDomains(const KyrVqLocatedDomains& source);
  /// Empties this list as Clear does, then adds every domain of `source` in order with its
  /// location, as Add does without the duplicate test. The owner is kept.
  KyrVqLocatedDomains& operator=(const KyrVqLocatedDomains& source);
  /// Clears the list unless it is cleared already, then frees the heap block.
  ~KyrVqLocatedDomains();

  /// Adds `domain` with `location` (an outer one, location 1, goes first in a non-empty list).
  /// With `duplicateTest` non-zero a domain already held is refused. With an owner the domain is
  /// linked into it; without, it is temporarily locked. Answers the new count, or -1 for a null
  /// domain (a null report) or a refused duplicate. Throws 0x20009 for a location outside
  /// -128..127 and, with an owner, for a location without link type; in both cases nothing is
  /// stored.
  int Add(KyrVqDomain* domain, short location, int duplicateTest);
  /// Takes `domain` out of the list and unlinks it (or releases the list's lock on it). With
  /// `removeFromFactory` 1, a domain that the list held last is also removed from its factory.
  /// A frozen owner is reported to the freeze guard ("Remove"), which may throw. Answers the
  /// 0-based position the domain had, 0 when it was not held, -1 for a null domain.
  int Remove(KyrVqDomain* domain, unsigned char removeFromFactory);
  /// Puts `newDomain` in the slot of `oldDomain` under the same location, unlinks the old one
  /// (removing it from its factory when nothing else uses it) and links the new one. Answers 1
  /// when replaced, 0 when the two are the same or the old one is not held, -1 after a null
  /// report for a null argument or a list without owner.
  int Replace(KyrVqDomain* oldDomain, KyrVqDomain* newDomain);
  /// Changes the stored location of a held `domain` from `expected` to `newLocation`; the link in
  /// the owner is not changed. Answers 1. Throws 0x20009 when the domain is not held, the new
  /// location is outside -128..127 or the stored location is not `expected`.
  int ChangeLocation(KyrVqDomain* domain, short expected, short newLocation);
  /// Unlinks every domain from the last to the first and leaves the list cleared (count -1).
  /// Nothing for a list already cleared.
  void Clear();
  /// Gives an unowned list its owner: every held domain is linked into it in order and the
  /// list's lock on it released. Nothing when `owner` is already the owner; throws 0x20009 for a
  /// null owner or a list that has another owner, and, before anything is linked, for a held
  /// location without link type.
  void SetOwner(KyrVqTopology* owner);
  /// The subdivision engine's isolation of the domains, from the last to the first: each domain
  /// that is not frozen is isolated (with `light` set, only shells, lightly). Inside a
  /// subdivision session the domains are also unlinked and the list is left empty; outside one
  /// they stay in the list, linked.
  void SubdIsolate(int light);
  /// The subdivision engine's deletion of the domains: the list's lock on each domain that is
  /// not frozen is released and its interface released once; the list is left empty. No link to
  /// an owner is touched.
  void SubdDelete();

  /// The number of domains held (-1 once cleared).
  int Size() const { return count_; }
  /// The owner, null while the list has none.
  KyrVqTopology* GetOwner() const { return owner_; }
  /// The number of slots of the current storage.
  int GetCapacity() const { return capacity_; }
  /// The domain at 0-based `index`, null when the index is out of range.
  KyrVqDomain* operator[](int index) const;
  /// The 0-based index of `domain`, -1 when it is not held.
  int operator[](const KyrVqDomain* domain) const;
  /// The 0-based index of `domain` and, in `location`, its stored location; -1 (with `location`
  /// untouched) when it is not held.
  int Locate(const KyrVqDomain* domain, short& location) const;
  /// The domain at 0-based `index` into `domain`, answering the link type of its location.
  /// Throws 0x2000f for an index out of range and the invalid upward modelling error (0x20009)
  /// for a location without link type.
  KyrVqLinkType Access(int index, KyrVqDomain*& domain) const;
  /// The domain at 0-based `index` and its location. Throws 0x2000f for an index out of range.
  void Access(int index, KyrVqDomain*& domain, short& location) const;
  /// The first held loop (dimension 1, high dimension 2), null when none.
  KyrVqDomain* FirstLoopFound() const;
  /// The first held shell (dimension 2, high dimension 3), null when none.
  KyrVqDomain* FirstShellFound() const;
  /// Makes `box` empty, then the union of the bounding boxes of the held domains.
  void GetBoundingBox(KyrMathBox& box) const;

  /// Grows the storage to `count` slots when that is more than the current capacity.
  void QuickAddWith(int count);
  /// Moves the slots to a heap block of `newCapacity` slots (-1: twice the capacity), or resizes
  /// the heap block; a capacity below the count is a null report and changes nothing.
  void ReAllocate(int newCapacity = -1);

  /// Size of the list object itself.
  int GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqLocatedDomains)); }
  /// Bytes of the heap block: 0 while the inline slots are used, capacity x kSlotBytes otherwise.
  int GetDynamicMemoryBytes() const;
  /// The static size plus the dynamic bytes.
  int GetEstimatedMemoryBytes() const { return GetStaticMemoryBytes() + GetDynamicMemoryBytes(); }

  /// The located link type of `location` (-1, 1, 2, 3, 4 or 10); any other location throws the
  /// invalid upward modelling error (0x20009).
  static KyrVqLinkType LinkTypeOfLocation(short location);
  /// Whether `location` has a link type.
  static bool HasLinkType(short location);
  /// Throws KyrTopObjInternalError 0x2000f (position out of range) for `index`.
  [[noreturn]] static void IndexOutOfRange(int index);
  /// Throws KyrTopObjInternalError 0x20009 (invalid input).
  [[noreturn]] static void InvalidInput();

 private:
  KyrVqDomain* DomainAt(int i) const;
  void SetDomainAt(int i, KyrVqDomain* domain);
  short LocationAt(int i) const;
  void SetLocationAt(int i, short location);
  bool UsesInlineBlock() const { return storage_ == inline_; }
  /// Appends (or puts first) a domain with a location without any link bookkeeping.
  void Store(KyrVqDomain* domain, short location);
  /// Links `domain` into the owner, or locks it without owner.
  void Link(KyrVqDomain* domain, short location);
  /// Adds every domain of `source` in order, as Add without the duplicate test.
  void AddAllOf(const KyrVqLocatedDomains& source);

  int capacity_ = kInlineCapacity;
  int count_ = 0;
  KyrVqTopology* owner_ = nullptr;
  unsigned char* storage_ = nullptr;
  alignas(void*) unsigned char inline_[kInlineCapacity * kSlotBytes] = {};
};
