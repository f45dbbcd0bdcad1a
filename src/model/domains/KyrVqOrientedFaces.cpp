/*
 * Keeps a shell's faces in order, each with its side, in one packed block, and keeps their links
 * to the owner in step with the slots. Add, Remove and the replacing members change the slots
 * first and then link or unlink the face, while SimpleReplaceByIndex and InvertOrientation change
 * the slots alone. Whether owner_ is set decides between oriented links and temporary locks. Clear
 * and Isolate drain the list from its end and leave the count at -1, which assignment and SetOwner
 * bring back to 0.
 */
#include "KyrVqOrientedFaces.h"

#include <cstring>
#include <new>

#include "KyrError.h"
#include "KyrIOrxContainer.h"
#include "KyrIOrxObject.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVq_FREEZE.h"

namespace {

// A list cleared while the platform releases references (its release-reference mode is on)
// removes what depends on each entry along with the link; otherwise only the link goes.
KyrIOrxContainer::KyrRemovingDependancies DependenciesOfReleaseMode() {
  return KyrOrxObject::GetReleaseReference() ? KyrIOrxContainer::kRemoveDependancies
                                             : KyrIOrxContainer::kKeepDependancies;
}
// Offsets into the block are multiples of this: with 8-byte pointers and 20 slots the orientation
// bytes start at byte 160.
constexpr int kPointerBytes = static_cast<int>(sizeof(void*));
constexpr const char* kFreezeText = "KyrVqOrientedFaces::Replace";
constexpr int kModificationItem = 23;
constexpr int kDeletionItem = 26;

// The value 2, which Replace uses for "keep the old side" and SimpleReplaceByIndex stores, fails
// this test, and so does 0.
bool IsOrientation(short orientation) { return orientation == 1 || orientation == -1; }

// The platform's removal of an object from its factory, with its dependencies.
void RemoveFromFactory(KyrVqFace* face) {
  if (KyrOrxContainer* container = face->GetContainer()) container->Remove(face);
}

// An occurrence that is not live is answered as null, so callers need a single null test for both
// cases.
KyrSubdBoundingFace* LiveSubdFace(KyrVqFace* face) {
  KyrSubdBoundingFace* occurrence = face ? face->GetSubdFace() : nullptr;
  return KyrSubdOccurence::IsLive(occurrence) ? occurrence : nullptr;
}

// The level of the compatible operation from which a shared face is journalled as modified
// into its shared counterpart, read once per process.
int VolDiscoThreshold() {
  static KyrReadOnce<int> once;
  // An answer of -2 means that no level is forced and the constant applies; any other value, 0
  // included, takes its place.
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_VolDisco_via_DiscoEngine");
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_VolDisco_via_DiscoEngine;
  });
}

// Whether the face stays in use elsewhere: used more than once in a body's context, its engine
// face bounded by several shells or by one shell other than `owner`. Such a face is not
// journalled when its shell is isolated.
bool StaysInUse(KyrVqFace* face, KyrSubdBoundingFace* occurrence, KyrVqShell* owner) {
  // Isolate asks before it unlinks the face, so the shell's own link is still counted and a use
  // count of 1 means no other user.
  if (face->GetUseCount() <= 1 || !face->GetUpwardLinksBody() || !occurrence) return false;
  const KyrSubdBoundingFace::UpwardTopology& shells = occurrence->GetUpwardTopology();
  if (shells.GetCount() > 1) return true;
  // A single bounding shell keeps the face in use only when it is not the owner; with no bounding
  // shell the answer is false and the face is journalled.
  return shells.GetCount() == 1 && shells.GetShell(0) != owner;
}

// Writes what becomes of `face` when its shell is isolated: a modification into its shared
// counterpart under the compatible operation (from its level on), a deletion otherwise.
void JournalIsolatedFace(KyrOrxJournalList* journal, KyrVqFace* face,
                         KyrSubdBoundingFace* occurrence, KyrVqShell* owner) {
  if (StaysInUse(face, occurrence, owner)) return;
  // These defaults stand when there is no running session, no parameters or no configuration; the
  // face is then recorded as deleted.
  int operation = KyrSubdOperationUnset;
  int level = 0;
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
    if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters()) {
      operation = parameters->_OperationType;
      if (parameters->_SoftwareConfiguration)
        level = parameters->_SoftwareConfiguration->GetOrxLevel(
            "Compatible_VolDisco_via_DiscoEngine");
    }
  }
  KyrListPtrKyrIOrxObject parents;
  KyrListPtrKyrIOrxObject children;
  parents.Append(face->GetInterface());
  KyrSubdIntersectionSkin* shared = occurrence ? occurrence->GetShared() : nullptr;
  // The threshold level itself already counts. The threshold is looked up only once the operation
  // has matched, because the tests stop at the first that fails.
  if (operation == KyrSubdOperationCompatible && level >= VolDiscoThreshold() &&
      KyrSubdOccurence::IsLive(shared)) {
    KyrVqCell* sharedFace = shared->GetClass();
    if (!sharedFace) KyrSubdBlockThrowInternalError(0x2000d);
    children.Append(sharedFace->GetInterface());
    journal->Report(kModificationItem, parents, children);
    return;
  }
  // The children list is still empty here: a deletion names the face that goes and no successor.
  journal->Report(kDeletionItem, parents, children);
}
}  // namespace

// Construction and destruction ---------------------------------------------------------------

KyrVqOrientedFaces::KyrVqOrientedFaces() : storage_(inline_) {}

// The copy starts without owner on its inline slots, so the faces it takes are locked and not
// linked. A cleared source, with count -1, gives an empty copy with count 0.
KyrVqOrientedFaces::KyrVqOrientedFaces(const KyrVqOrientedFaces& source) : storage_(inline_) {
  AddAllOf(source, true);
}

KyrVqOrientedFaces& KyrVqOrientedFaces::operator=(const KyrVqOrientedFaces& source) {
  // Without this test a self-assignment would clear the very faces it is about to copy.
  if (&source == this) return *this;
  Clear();
  // Clear leaves the count at -1, and the first face must go into slot 0.
  count_ = 0;
  AddAllOf(source, false);
  return *this;
}

KyrVqOrientedFaces::~KyrVqOrientedFaces() {
  // The faces are given up first, while owner_ and the block are still valid, because Clear reads
  // both.
  if (count_ != -1) Clear();
  if (!UsesInlineBlock() && storage_) ::operator delete(storage_);
  storage_ = nullptr;
  owner_ = nullptr;
}

// With checkRemoved false a face being removed still reaches Add, which reports and refuses it, so
// both settings skip such a face with one report.
void KyrVqOrientedFaces::AddAllOf(const KyrVqOrientedFaces& source, bool checkRemoved) {
  for (int i = 0; i < source.count_; ++i) {
    KyrVqFace* face = source.FaceAt(i);
    const short orientation = source.OrientationAt(i);
    if (!face || (checkRemoved && face->IsBeingRemoved())) {
      KyrOrxnull();
      continue;
    }
    Add(face, orientation, -1);
  }
}

// Slots ---------------------------------------------------------------------------------------

KyrVqFace* KyrVqOrientedFaces::FaceAt(int i) const {
  KyrVqFace* face = nullptr;
  // The pointer is copied as bytes because the block is a plain unsigned char array.
  std::memcpy(&face, storage_ + static_cast<std::size_t>(i) * kPointerBytes, sizeof(face));
  return face;
}

void KyrVqOrientedFaces::SetFaceAt(int i, KyrVqFace* face) {
  std::memcpy(storage_ + static_cast<std::size_t>(i) * kPointerBytes, &face, sizeof(face));
}

short KyrVqOrientedFaces::OrientationAt(int i) const {
  // The cast through signed char brings the sign back: a stored 0xFF reads as -1, not 255. The
  // place depends on capacity_: with 8-byte pointers and 40 slots, the orientation of slot 3 is at
  // byte 323.
  return static_cast<signed char>(
      storage_[static_cast<std::size_t>(capacity_) * kPointerBytes + i]);
}

void KyrVqOrientedFaces::SetOrientationAt(int i, short orientation) {
  storage_[static_cast<std::size_t>(capacity_) * kPointerBytes + i] =
      static_cast<unsigned char>(static_cast<signed char>(orientation));
}

void KyrVqOrientedFaces::CheckPosition(int position) const {
  // On a cleared list the count is -1, so this refuses position 0 as well.
  if (position < 0 || position >= count_) IndexOutOfRange(position);
}

void KyrVqOrientedFaces::ReAllocate(int capacity) {
  if (capacity == -1) capacity = 2 * capacity_;
  // A cleared list has the count -1, which must not reach the copy sizes below.
  const int kept = count_ > 0 ? count_ : 0;
  // A capacity that cannot hold the current faces is reported and the storage stays as it was, so
  // no face is cut off.
  if (capacity < kept || capacity <= 0) {
    KyrOrxnull();
    return;
  }
  auto* block =
      static_cast<unsigned char*>(::operator new(static_cast<std::size_t>(capacity) * kSlotBytes));
  // Slots not yet filled read as a null face with orientation 0.
  std::memset(block, 0, static_cast<std::size_t>(capacity) * kSlotBytes);
  // Pointers and orientations need separate copies because the orientation bytes start at another
  // offset in the new block: with 8-byte pointers, growing from 20 to 40 slots moves them from
  // byte 160 to byte 320.
  std::memcpy(block, storage_, static_cast<std::size_t>(kept) * kPointerBytes);
  std::memcpy(block + static_cast<std::size_t>(capacity) * kPointerBytes,
              storage_ + static_cast<std::size_t>(capacity_) * kPointerBytes, kept);
  // The old block is freed only after both copies; the inline block is part of the object and is
  // never freed.
  if (!UsesInlineBlock()) ::operator delete(storage_);
  // storage_ and capacity_ must change together, since the offset of each orientation byte is
  // computed from capacity_.
  storage_ = block;
  capacity_ = capacity;
}

void KyrVqOrientedFaces::QuickAddWith(int capacity) {
  // A smaller or equal capacity is ignored, so this never shrinks the block.
  if (capacity > capacity_) ReAllocate(capacity);
}

void KyrVqOrientedFaces::Insert(KyrVqFace* face, short orientation, int position) {
  // Growing comes before the shift, because the shift writes slot count_, which a full block does
  // not have.
  if (count_ == capacity_) ReAllocate(-1);
  if (position < 0) position = count_;
  // Runs from the top down so that no slot is overwritten before it has been copied: inserting at
  // 1 among three faces moves slot 2 to 3, then slot 1 to 2.
  for (int i = count_; i > position; --i) {
    SetFaceAt(i, FaceAt(i - 1));
    SetOrientationAt(i, OrientationAt(i - 1));
  }
  SetFaceAt(position, face);
  SetOrientationAt(position, orientation);
  ++count_;
}

void KyrVqOrientedFaces::Erase(int position) {
  // Runs upwards for the same reason as the reverse run in Insert: erasing 1 of four faces moves
  // slot 2 to 1, then slot 3 to 2. The old last slot keeps its bytes but falls outside the count.
  for (int i = position + 1; i < count_; ++i) {
    SetFaceAt(i - 1, FaceAt(i));
    SetOrientationAt(i - 1, OrientationAt(i));
  }
  --count_;
}

int KyrVqOrientedFaces::GetDynamicMemoryBytes() const {
  return UsesInlineBlock() ? 0 : capacity_ * kSlotBytes;
}

// Links and marks -----------------------------------------------------------------------------

KyrVqLinkType KyrVqOrientedFaces::LinkTypeOf(short orientation) {
  // An orientation such as 0 or 2 is stopped here and never becomes a link type.
  if (!IsOrientation(orientation)) KyrVqTopology::InvalidUpwardModelisation();
  return KyrVqLinkType::Oriented(orientation);
}

// Expects the face in its slot already; GiveUp is the counterpart. The first argument of the lock
// call is 1 to take the lock and 0 to release it.
void KyrVqOrientedFaces::Hold(KyrVqFace* face, short orientation) {
  if (owner_)
    face->AddedInto(owner_, LinkTypeOf(orientation));
  else
    face->RestrictivedTemporaryLock(1, 1);
}

void KyrVqOrientedFaces::MarkOwnerModified() const {
  if (!owner_) return;
  // Nothing is marked when the owner has no dynamic object, when that object does not ask for
  // tracking, or while the modified bit is already set.
  const KyrOrxDynObject* dyn = owner_->GetDynObject();
  if (dyn && dyn->AsksDifferenceTracking() && !owner_->HasStateBits(KyrOrxObject::kModified))
    owner_->SetDiff_Modified();
}

void KyrVqOrientedFaces::CheckOwnerFreeze() const {
  if (owner_ && KyrVq_FREEZE::IsRefused(owner_)) KyrVq_FREEZE::Error(owner_, kFreezeText);
}

// A face that only the shell still uses leaves its factory after its unlinking; the reference
// taken first keeps it alive through the unlinking, and the release guard is lifted so that
// the container's removal may destroy it.
void KyrVqOrientedFaces::GiveUp(KyrVqFace* face, short orientation,
                                unsigned char removeFromFactory) {
  KyrIOrxObject* held = nullptr;
  // The use count has to be read before the unlinking: 1 means that the link about to go is the
  // last one. With a count of 2 or more the face is unlinked but stays in its factory.
  if (removeFromFactory == 1 && face->GetUseCount() == 1 && face->GetContainer()) {
    held = face->GetInterface();
    if (held) {
      held->AddRef();
      face->ClearStateBits(KyrOrxObject::kReleaseGuard);
    }
  }
  if (owner_)
    face->RemovedFrom(owner_, LinkTypeOf(orientation), KyrIOrxContainer::kKeepDependancies);
  else
    face->RestrictivedTemporaryLock(0, 1);
  if (held) {
    RemoveFromFactory(face);
    held->Release();
  }
}

// Errors --------------------------------------------------------------------------------------

void KyrVqOrientedFaces::IndexOutOfRange(int) const {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kPositionOutOfRange, "IndexOutOfRange",
                                   "KyrVqOrientedFaces"));
}

void KyrVqOrientedFaces::InvalidContext() const {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling,
                                   "InvalidContext", "KyrVqOrientedFaces"));
}

// Carries the same error code as InvalidContext; the two differ in the member name passed along.
void KyrVqOrientedFaces::InvalidInput() const {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling, "InvalidInput",
                                   "KyrVqOrientedFaces"));
}

// Adding and removing -------------------------------------------------------------------------

int KyrVqOrientedFaces::Add(KyrVqFace* face, short orientation, int position) {
  if (!face || face->IsBeingRemoved()) {
    KyrOrxnull();
    return -1;
  }
  // Checked before the slots change, so a refusal leaves the list as it was. With three faces,
  // position 3 appends and 4 throws.
  if (!IsOrientation(orientation) || position < -1 || position > count_) InvalidInput();
  Insert(face, orientation, position);
  Hold(face, orientation);
  MarkOwnerModified();
  return count_;
}

int KyrVqOrientedFaces::AddSubd(KyrSubdBoundingFace* occurrence, KyrSubdBoolean orientation) {
  // A dead occurrence ends in the same null report as one without model face.
  KyrVqFace* face = KyrSubdOccurence::IsLive(occurrence) ? occurrence->GetVqFace() : nullptr;
  if (!face || face->IsBeingRemoved()) {
    KyrOrxnull();
    return -1;
  }
  if (!IsOrientation(static_cast<short>(orientation))) InvalidInput();
  Insert(face, static_cast<short>(orientation), -1);
  Hold(face, static_cast<short>(orientation));
  return count_;
}

void KyrVqOrientedFaces::Clear() {
  if (count_ == -1) return;
  while (count_ > 0) {
    // The count drops before the face is unlinked, so the list no longer counts a face whose link
    // is being taken away.
    --count_;
    KyrVqFace* face = FaceAt(count_);
    if (!face) {
      KyrOrxnull();
      continue;
    }
    if (owner_)
      face->RemovedFrom(owner_, LinkTypeOf(OrientationAt(count_)), DependenciesOfReleaseMode());
    else
      face->RestrictivedTemporaryLock(0, 1);
  }
  count_ = -1;
}

int KyrVqOrientedFaces::Remove(KyrVqFace* face, unsigned char removeFromFactory) {
  if (!face || !owner_) {
    KyrOrxnull();
    return -1;
  }
  short orientation = 0;
  // Locate also yields the stored orientation, which GiveUp needs to undo the matching link.
  const int position = Locate(face, orientation);
  if (position < 0) InvalidInput();
  // The slot goes first, so the list no longer holds the face when GiveUp unlinks it and possibly
  // takes it out of its factory.
  Erase(position);
  GiveUp(face, orientation, removeFromFactory);
  MarkOwnerModified();
  return position;
}

KyrVqFace* KyrVqOrientedFaces::RemoveByIndex(int position, unsigned char removeFromFactory) {
  if (!owner_) InvalidInput();
  CheckPosition(position);
  KyrVqFace* face = FaceAt(position);
  // A null slot is reported but stays in the list, and the count does not change.
  if (!face) {
    KyrOrxnull();
    return nullptr;
  }
  const short orientation = OrientationAt(position);
  Erase(position);
  GiveUp(face, orientation, removeFromFactory);
  MarkOwnerModified();
  return face;
}

// Replacing -----------------------------------------------------------------------------------

int KyrVqOrientedFaces::Replace(KyrVqFace* oldFace, KyrVqFace* newFace, short orientation) {
  if (!oldFace || !newFace || !owner_) {
    KyrOrxnull();
    return -1;
  }
  // All other values are folded into 2, the single mark for keeping the old orientation.
  if (!IsOrientation(orientation)) orientation = 2;
  // This case is settled before the freeze and the position are looked at, so the answer 0 does
  // not show that the face is held.
  if (oldFace == newFace) {
    if (orientation == 2) return 0;
    InvalidInput();
  }
  CheckOwnerFreeze();
  short oldOrientation = 0;
  const int position = Locate(oldFace, oldOrientation);
  if (position < 0) InvalidContext();
  // With an old orientation of -1, an argument of 0 gives -1 and an argument of 1 gives 1.
  const short newOrientation = orientation == 2 ? oldOrientation : orientation;

  // Outside an upward context the engine faces keep the shell's side themselves: the side the
  // owner held on the old face passes to the new one. Both engine faces are checked before
  // anything changes, so that a refusal leaves the list and the links as they were.
  KyrSubdBoundingFace* carryTo = nullptr;
  if (!owner_->GetUpwardLinksBody()) {
    KyrSubdBoundingFace* oldSubd = LiveSubdFace(oldFace);
    if (!oldSubd) {
      KyrOrxnull();
      return -1;
    }
    // Orientation 1 goes with the left shell and -1 with the right; a side that does not name the
    // owner is not carried over.
    if ((oldOrientation == 1 && oldSubd->GetLeftShell() == owner_) ||
        (oldOrientation == -1 && oldSubd->GetRightShell() == owner_)) {
      carryTo = LiveSubdFace(newFace);
      if (!carryTo) {
        KyrOrxnull();
        return -1;
      }
    }
  }
  SetFaceAt(position, newFace);
  SetOrientationAt(position, newOrientation);
  // The old link is undone with the old orientation and the new one made with the new orientation;
  // the two may differ.
  oldFace->RemovedFrom(owner_, LinkTypeOf(oldOrientation), KyrIOrxContainer::kKeepDependancies);
  newFace->AddedInto(owner_, LinkTypeOf(newOrientation));
  if (carryTo) {
    // The side follows the new orientation: an owner found on the left of the old face, replaced
    // with orientation -1, is set on the right of the new one.
    if (newOrientation == 1)
      carryTo->SetLeftShell(owner_);
    else
      carryTo->SetRightShell(owner_);
  }
  return 1;
}

int KyrVqOrientedFaces::ReplaceByIndex(int position, KyrVqFace* newFace, short orientation,
                                       unsigned char removeFromFactory) {
  CheckPosition(position);
  KyrVqFace* oldFace = FaceAt(position);
  if (!oldFace || !newFace || !owner_) {
    KyrOrxnull();
    return -1;
  }
  if (!IsOrientation(orientation)) InvalidInput();
  // Must be read before the slot is overwritten, since GiveUp needs it to undo the old link.
  const short oldOrientation = OrientationAt(position);
  SetFaceAt(position, newFace);
  SetOrientationAt(position, orientation);
  GiveUp(oldFace, oldOrientation, removeFromFactory);
  newFace->AddedInto(owner_, LinkTypeOf(orientation));
  return 1;
}

int KyrVqOrientedFaces::SimpleReplaceByIndex(int position, KyrVqFace* newFace, short orientation,
                                             unsigned char checkFreeze) {
  CheckPosition(position);
  KyrVqFace* oldFace = FaceAt(position);
  if (!oldFace || !newFace) {
    KyrOrxnull();
    return -1;
  }
  // The same face answers 0 even when another orientation is given; the stored one then stays.
  if (oldFace == newFace) return 0;
  if (!IsOrientation(orientation)) orientation = 2;
  // Without owner this check passes, so a free-standing list can be changed here too.
  if (checkFreeze) CheckOwnerFreeze();
  SetFaceAt(position, newFace);
  SetOrientationAt(position, orientation);
  return 1;
}

// Can be const because storage_ is a pointer: constness covers the pointer, not the bytes it leads
// to.
void KyrVqOrientedFaces::InvertOrientation(int position) const {
  if (!owner_) InvalidInput();
  CheckOwnerFreeze();
  CheckPosition(position);
  unsigned char& byte = storage_[static_cast<std::size_t>(capacity_) * kPointerBytes + position];
  // The negation is done on the signed value: 1 becomes the byte 0xFF, which OrientationAt reads
  // as -1, and a second call restores 1.
  byte = static_cast<unsigned char>(static_cast<signed char>(-static_cast<signed char>(byte)));
}

// Owner and isolation -------------------------------------------------------------------------

void KyrVqOrientedFaces::SetOwner(KyrVqShell* shell) {
  if (!shell) InvalidInput();
  if (shell == owner_) return;
  if (owner_) InvalidInput();
  owner_ = shell;
  const int held = count_ > 0 ? count_ : 0;
  // The count restarts at 0 and grows by one before each link, so during the loop the list counts
  // only the faces handled so far. A cleared list ends with count 0.
  count_ = 0;
  for (int i = 0; i < held; ++i) {
    ++count_;
    KyrVqFace* face = FaceAt(i);
    if (!face) {
      KyrOrxnull();
      continue;
    }
    // The link is made before the lock is released, so the face is held by one or the other
    // throughout.
    face->AddedInto(owner_, LinkTypeOf(OrientationAt(i)));
    face->RestrictivedTemporaryLock(0, 1);
  }
}

void KyrVqOrientedFaces::Isolate(KyrOrxJournalList* journal) {
  if (!owner_) InvalidInput();
  if (count_ == -1) return;
  while (count_ > 0) {
    --count_;
    KyrVqFace* face = FaceAt(count_);
    if (!face) {
      KyrOrxnull();
      continue;
    }
    const short orientation = OrientationAt(count_);
    // Checked before the journal is written and the face unlinked, so a bad orientation leaves no
    // record of that face.
    if (!IsOrientation(orientation)) InvalidContext();
    KyrSubdBoundingFace* occurrence = LiveSubdFace(face);
    if (!occurrence) KyrOrxnull();
    // Read while the face is still linked, since the unlinking below may change what the engine
    // face answers.
    const KyrSubdBoolean modifiable = occurrence ? occurrence->IsModifiable() : KyrSubdBooleanFalse;
    if (journal) JournalIsolatedFace(journal, face, occurrence, owner_);
    // The answer of the unlinking decides below: only at 0, with no reference left, is the engine
    // face isolated and collected.
    const unsigned long left =
        face->RemovedFrom(owner_, LinkTypeOf(orientation), KyrIOrxContainer::kKeepDependancies);
    if (!occurrence) continue;
    if (modifiable == KyrSubdBooleanTrue) {
      if (left == 0) {
        occurrence->Isolate();
        KyrSubdOccurence* collected = occurrence;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
    } else if (modifiable != KyrSubdBooleanFalse) {
      KyrSubdBlockThrowInternalError();
    }
  }
  count_ = -1;
}

// Queries -------------------------------------------------------------------------------------

KyrVqFace* KyrVqOrientedFaces::operator[](int position) const {
  CheckPosition(position);
  return FaceAt(position);
}

void KyrVqOrientedFaces::Access(int position, KyrVqFace*& face, short& orientation) const {
  CheckPosition(position);
  face = FaceAt(position);
  orientation = OrientationAt(position);
}

void KyrVqOrientedFaces::AccessSubd(int position, KyrSubdBoundingFace*& occurrence,
                                    KyrSubdBoolean& orientation) const {
  CheckPosition(position);
  KyrVqFace* face = FaceAt(position);
  // The engine face is passed on as stored, without the test for being live that LiveSubdFace
  // makes.
  occurrence = face ? face->GetSubdFace() : nullptr;
  const short stored = OrientationAt(position);
  if (!IsOrientation(stored)) {
    // Written before the throw, so a caller that catches the error finds 0 and no stale value.
    orientation = static_cast<KyrSubdBoolean>(0);
    InvalidContext();
  }
  orientation = static_cast<KyrSubdBoolean>(stored);
}

int KyrVqOrientedFaces::Find(const KyrSubdOccurence* occurrence,
                             KyrSubdBoolean& orientation) const {
  for (int i = 0; i < count_; ++i) {
    KyrVqFace* face = FaceAt(i);
    // Null slots are skipped, but a null `occurrence` matches the first face that has no engine
    // face.
    if (face && face->GetSubdFace() == occurrence) {
      KyrSubdBoundingFace* found = nullptr;
      // Reading through AccessSubd means that a match with a stored orientation other than 1 or -1
      // throws.
      AccessSubd(i, found, orientation);
      return i;
    }
  }
  return -1;
}

int KyrVqOrientedFaces::Locate(const KyrVqFace* face, short& orientation) const {
  // A face held twice is found at its lowest position. On a cleared list the loop does not run and
  // the answer is -1.
  for (int i = 0; i < count_; ++i) {
    if (FaceAt(i) == face) {
      orientation = OrientationAt(i);
      return i;
    }
  }
  return -1;
}
