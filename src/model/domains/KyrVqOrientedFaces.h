#pragma once

#include "KyrSubdTypes.h"
#include "KyrVqLinkType.h"

class KyrOrxJournalList;
class KyrSubdBoundingFace;
class KyrSubdOccurence;
class KyrVqFace;
class KyrVqShell;

/// The ordered faces of one shell, each with its orientation in the shell (+1 or -1). Embedded
/// in every shell, and also made free-standing as a stable snapshot of a shell's faces while the
/// shell changes.
///
/// Links: a list with an owner shell links each face it takes into the shell (AddedInto with the
/// oriented link of its orientation, 0x1012 for +1 and 0xFF2 for -1) and unlinks each face it
/// gives up (RemovedFrom); a list without owner holds a temporary lock on each face instead
/// (RestrictivedTemporaryLock), which SetOwner turns into links.
///
/// Storage: 20 slots inline; the 21st face moves them to a heap block of twice the capacity (40,
/// 80, ...). A block of capacity c holds c face pointers followed by c orientation bytes (signed:
/// 1 or -1). Positions count from 0 in every member. A list that was cleared or isolated holds
/// the count -1; it is only destroyed or assigned to afterwards.
///
/// Errors (KyrTopObjInternalError, thrown with the member's name and "KyrVqOrientedFaces"):
/// 0x2000f for a position out of range (IndexOutOfRange), 0x20009 for an invalid input
/// (InvalidInput), an invalid context (InvalidContext) and an orientation without link type.
/// A frozen owner refuses Replace, SimpleReplaceByIndex and InvertOrientation with the freeze
/// error "KyrVqOrientedFaces::Replace". Null faces are null reports; the member then answers -1
/// or null.
class KyrVqOrientedFaces {
 public:
  /// Number of inline slots.
  static constexpr int kInlineCapacity = 20;
  /// Size of one slot: a face pointer and an orientation byte.
  static constexpr int kSlotBytes = static_cast<int>(sizeof(void*)) + 1;

  /// An empty list without owner, on its inline slots.
  KyrVqOrientedFaces();
  /// An unowned copy of `source`: its faces in order with their orientations, each temporarily
  /// locked. A null face or one being removed is a null report and is skipped; an orientation
  /// other than 1 or -1 throws InvalidInput.
  KyrVqOrientedFaces(const KyrVqOrientedFaces& source);
  /// Clears the list (unless cleared already), then appends every face of `source` in order,
  /// as Add does. The owner is kept.
  KyrVqOrientedFaces& operator=(const KyrVqOrientedFaces& source);
  /// Clears the list unless it is cleared already, then frees a heap block.
  ~KyrVqOrientedFaces();

  /// Puts `face` with `orientation` at `position` (-1 appends; 0 to Size() inserts, the later
  /// faces moving up), links or locks it, then marks the owner modified. Answers the new count,
  /// -1 for a null face or one being removed (a null report). Throws InvalidInput for an
  /// orientation other than 1 or -1 or a position outside -1..Size().
  int Add(KyrVqFace* face, short orientation, int position = -1);
  /// Appends the model face of the engine face `occurrence` with `orientation` (1 or -1, else
  /// InvalidInput), linked or locked as Add does, without marking the owner modified. Answers
  /// the new count; -1 after a null report for a dead occurrence or one without live face.
  int AddSubd(KyrSubdBoundingFace* occurrence, KyrSubdBoolean orientation);
  /// Unlinks (or unlocks) every face from the last to the first and leaves the count -1.
  /// Nothing for a cleared list.
  void Clear();
  /// Takes `face` out (the later faces moving down) and unlinks it; with `removeFromFactory` 1
  /// a face that the shell used last also leaves its factory. Marks the owner modified. Answers
  /// the former position; -1 after a null report for a null face or a list without owner.
  /// Throws InvalidInput when the face is not held.
  int Remove(KyrVqFace* face, unsigned char removeFromFactory);
  /// The same for the face at `position`, answering it (null after a null report for a null
  /// slot). Throws InvalidInput without owner, IndexOutOfRange outside 0..Size()-1.
  KyrVqFace* RemoveByIndex(int position, unsigned char removeFromFactory);
  /// Puts `newFace` in the slot of `oldFace` with `orientation` (any value other than 1 or -1
  /// keeps the old face's orientation), unlinks the old face and links the new one. Without an
  /// upward context of the owner, the side of the owner recorded on the old engine face passes
  /// to the new one. Answers 1 when replaced, 0 for the same face kept with its orientation, -1
  /// after a null report for a null face, a list without owner or a missing engine face. Throws
  /// InvalidInput for the same face with an orientation to set, the freeze error for a frozen
  /// owner, InvalidContext when `oldFace` is not held.
  int Replace(KyrVqFace* oldFace, KyrVqFace* newFace, short orientation);
  /// Puts `newFace` with `orientation` (1 or -1, else InvalidInput) at `position`, giving up the
  /// old face as RemoveByIndex does; the owner's freeze and modified marks are not touched.
  /// Answers 1; -1 after a null report for a null face or a list without owner. Throws
  /// IndexOutOfRange outside 0..Size()-1.
  int ReplaceByIndex(int position, KyrVqFace* newFace, short orientation,
                     unsigned char removeFromFactory);
  /// Overwrites the face and orientation at `position` (an orientation other than 1 or -1 is
  /// stored as 2) without touching any link. With `checkFreeze` a frozen owner throws the
  /// freeze error. Answers 1, 0 for the same face, -1 after a null report for a null face.
  /// Throws IndexOutOfRange outside 0..Size()-1.
  int SimpleReplaceByIndex(int position, KyrVqFace* newFace, short orientation,
                           unsigned char checkFreeze);
  /// Negates the orientation stored at `position`; links are not touched. Throws InvalidInput
  /// without owner, the freeze error for a frozen owner, IndexOutOfRange outside 0..Size()-1.
  void InvertOrientation(int position) const;
  /// Gives an unowned list its owner: each face is linked into `shell` with its orientation and
  /// the list's lock released. Nothing for the current owner; throws InvalidInput for a null
  /// shell or a list that has another owner.
  void SetOwner(KyrVqShell* shell);
  /// The owner, null for a free-standing list.
  KyrVqShell* GetOwner() const { return owner_; }
  /// Detaches every face from the last to the first, for a shell being removed: each is unlinked
  /// and the engine face of a modifiable face left without reference is isolated and collected.
  /// Throws InvalidInput without owner and InvalidContext for a stored orientation other than
  /// 1 or -1. With `journal`, each face that is not still used elsewhere is journalled before
  /// its unlinking: deleted (26), or, under the compatible operation from the level
  /// "Compatible_VolDisco_via_DiscoEngine" on, modified (23) into the face of its live shared
  /// occurrence (0x2000d when that has no face). Leaves the count -1; nothing for a cleared list.
  void Isolate(KyrOrxJournalList* journal);
  /// Grows the storage to `capacity` slots when that is more than the current capacity.
  void QuickAddWith(int capacity);

  /// The face at `position`. Throws IndexOutOfRange outside 0..Size()-1.
  KyrVqFace* operator[](int position) const;
  /// The face and its stored orientation at `position`. Throws IndexOutOfRange.
  void Access(int position, KyrVqFace*& face, short& orientation) const;
  /// The engine face of the face at `position` (null when none) and its orientation (1 or -1;
  /// any other stored value writes 0 and throws InvalidContext). Throws IndexOutOfRange.
  void AccessSubd(int position, KyrSubdBoundingFace*& occurrence,
                  KyrSubdBoolean& orientation) const;
  /// The position of the first face whose engine face is `occurrence` and, in `orientation`, its
  /// orientation as AccessSubd gives it; -1 when none.
  int Find(const KyrSubdOccurence* occurrence, KyrSubdBoolean& orientation) const;
  /// The position of `face` and, in `orientation`, its orientation; -1 (orientation untouched)
  /// when not held.
  int Locate(const KyrVqFace* face, short& orientation) const;
  /// The number of faces (-1 once cleared).
  int Size() const { return count_; }
  /// The number of slots of the current storage.
  int GetCapacity() const { return capacity_; }

  /// The oriented link of `orientation`: 0x1012 for +1, 0xFF2 for -1; any other orientation
  /// throws the invalid upward modelling error (0x20009).
  static KyrVqLinkType LinkTypeOf(short orientation);

  /// Size of the list object itself.
  int GetStaticMemoryBytes() const { return static_cast<int>(sizeof(KyrVqOrientedFaces)); }
  /// 9 bytes per slot of a heap block, 0 on the inline slots.
  int GetDynamicMemoryBytes() const;
  /// The static size plus the dynamic bytes.
  int GetEstimatedMemoryBytes() const { return GetStaticMemoryBytes() + GetDynamicMemoryBytes(); }

  /// Throws KyrTopObjInternalError 0x2000f for `position`.
  [[noreturn]] void IndexOutOfRange(int position) const;
  /// Throws KyrTopObjInternalError 0x20009 (an invalid context).
  [[noreturn]] void InvalidContext() const;
  /// Throws KyrTopObjInternalError 0x20009 (an invalid input).
  [[noreturn]] void InvalidInput() const;

 private:
  KyrVqFace* FaceAt(int i) const;
  void SetFaceAt(int i, KyrVqFace* face);
  short OrientationAt(int i) const;
  void SetOrientationAt(int i, short orientation);
  bool UsesInlineBlock() const { return storage_ == inline_; }
  void CheckPosition(int position) const;
  /// Moves the slots to a heap block of `capacity` slots (-1: twice the capacity), or resizes
  /// the heap block.
  void ReAllocate(int capacity);
  /// Stores `face` at `position` (-1 appends), growing when full.
  void Insert(KyrVqFace* face, short orientation, int position);
  /// Takes the slot at `position` out, the later ones moving down.
  void Erase(int position);
  /// Links `face` into the owner, or locks it without owner.
  void Hold(KyrVqFace* face, short orientation);
  /// Gives up `face`, taken out of the slots, as Remove does.
  void GiveUp(KyrVqFace* face, short orientation, unsigned char removeFromFactory);
  /// Marks the owner modified for the platform's change tracking.
  void MarkOwnerModified() const;
  /// Refuses a change of a frozen owner with the freeze error.
  void CheckOwnerFreeze() const;
  /// Appends every face of `source`, as Add at the end.
  void AddAllOf(const KyrVqOrientedFaces& source, bool checkRemoved);

  int capacity_ = kInlineCapacity;
  int count_ = 0;
  KyrVqShell* owner_ = nullptr;
  unsigned char* storage_ = nullptr;
  alignas(void*) unsigned char inline_[kInlineCapacity * kSlotBytes] = {};
};
