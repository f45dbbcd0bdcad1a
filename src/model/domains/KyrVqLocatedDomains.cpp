/*
 * Holds domains with a location number each, and ties each one either to the list's owner by an
 * upward link or, while there is no owner, to the list by a lock. The pointers and the location
 * bytes share one raw block, which starts as the inline one and moves to the heap when it must
 * grow. Adding checks the input, stores the slot and then makes the tie; removing, replacing and
 * clearing undo the tie with the link type worked out again from the stored location. count_
 * bounds the walks: Clear leaves it at -1, the engine's bulk operations at 0 or more.
 */
#include "KyrVqLocatedDomains.h"

#include <cstring>
#include <new>

#include "KyrError.h"
#include "KyrIOrxContainer.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDebug.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVq_FREEZE.h"

namespace {

// A list cleared while the platform releases references (its release-reference mode is on)
// removes what depends on each entry along with the link; otherwise only the link goes.
KyrIOrxContainer::KyrRemovingDependancies DependenciesOfReleaseMode() {
  return KyrOrxObject::GetReleaseReference() ? KyrIOrxContainer::kRemoveDependancies
                                             : KyrIOrxContainer::kKeepDependancies;
}
constexpr int kPointerBytes = static_cast<int>(sizeof(void*));

// A location is kept in one signed byte, so a wider value would come back changed: 200 would be
// read as -56.
bool IsByte(short location) { return location >= -128 && location <= 127; }

// Moves the `n` slots from `first` on by `by` places in a block of `capacity` slots: their domain
// pointers, then their location bytes, which lie after every pointer of the block. A face with
// hundreds of loops shifts them all when one near the front comes or goes.
void MoveSlots(unsigned char* storage, int capacity, int first, int n, int by) {
  if (n <= 0) return;
  // Source and target overlap when the shift is by one place, hence memmove. With 5 slots held,
  // removing position 1 moves the 3 slots from 2 on down by one.
  std::memmove(storage + static_cast<std::size_t>(first + by) * kPointerBytes,
               storage + static_cast<std::size_t>(first) * kPointerBytes,
               static_cast<std::size_t>(n) * kPointerBytes);
  unsigned char* locations = storage + static_cast<std::size_t>(capacity) * kPointerBytes;
  std::memmove(locations + first + by, locations + first, static_cast<std::size_t>(n));
}


// The platform's removal of an object from its factory, with its dependencies: the container
// marks it being removed and drops its reference.
void RemoveFromFactory(KyrVqDomain* domain) {
  if (KyrOrxContainer* container = domain->GetContainer()) container->Remove(domain);
}
}  // namespace

// Construction and destruction ---------------------------------------------------------------

KyrVqLocatedDomains::KyrVqLocatedDomains(KyrVqTopology* owner) : owner_(owner), storage_(inline_) {}

// Only the entries are copied, not the source's owner.
KyrVqLocatedDomains::KyrVqLocatedDomains(const KyrVqLocatedDomains& source) : storage_(inline_) {
  AddAllOf(source);
}

KyrVqLocatedDomains& KyrVqLocatedDomains::operator=(const KyrVqLocatedDomains& source) {
  if (&source == this) return *this;
  // Undoes the old ties while the old slots can still be read. owner_ stays as it is, so the
  // copied domains are tied to this list's owner, not to the source's.
  Clear();
  // Clear leaves -1, with which Store would write in front of the block; adding has to start from
  // 0.
  count_ = 0;
  AddAllOf(source);
  return *this;
}

KyrVqLocatedDomains::~KyrVqLocatedDomains() {
  // Must run while owner_ and the block are still there, since Clear reads both to undo the ties.
  if (count_ != -1) Clear();
  if (!UsesInlineBlock() && storage_) ::operator delete(storage_);
  storage_ = nullptr;
  owner_ = nullptr;
}

// Goes through Add, so each copied domain gets a tie of its own. The duplicate test is off: a
// domain held twice is copied twice. A cleared source, with count_ at -1, adds nothing.
void KyrVqLocatedDomains::AddAllOf(const KyrVqLocatedDomains& source) {
  for (int i = 0; i < source.count_; ++i) {
    KyrVqDomain* domain = source.DomainAt(i);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    Add(domain, source.LocationAt(i), 0);
  }
}

// Slots ---------------------------------------------------------------------------------------

KyrVqDomain* KyrVqLocatedDomains::DomainAt(int i) const {
  KyrVqDomain* domain = nullptr;
  // The block is raw bytes, so pointers go in and out by memcpy rather than through a typed
  // access.
  std::memcpy(&domain, storage_ + static_cast<std::size_t>(i) * kPointerBytes, sizeof(domain));
  return domain;
}

void KyrVqLocatedDomains::SetDomainAt(int i, KyrVqDomain* domain) {
  std::memcpy(storage_ + static_cast<std::size_t>(i) * kPointerBytes, &domain, sizeof(domain));
}

short KyrVqLocatedDomains::LocationAt(int i) const {
  // The location bytes start after capacity_ pointers, not after count_. The signed cast brings a
  // stored 255 back as -1.
  return static_cast<signed char>(
      storage_[static_cast<std::size_t>(capacity_) * kPointerBytes + i]);
}

void KyrVqLocatedDomains::SetLocationAt(int i, short location) {
  storage_[static_cast<std::size_t>(capacity_) * kPointerBytes + i] =
      static_cast<unsigned char>(static_cast<signed char>(location));
}

// Moves the slots to a block of newCapacity slots, -1 asking for twice the present capacity. A
// capacity that is not positive or is too small for the held slots is refused and the list stays
// as it was.
void KyrVqLocatedDomains::ReAllocate(int newCapacity) {
  if (newCapacity == -1) newCapacity = 2 * capacity_;
  if (newCapacity < count_ || newCapacity <= 0) {
    KyrOrxnull();
    return;
  }
  auto* block = static_cast<unsigned char*>(
      ::operator new(static_cast<std::size_t>(newCapacity) * kSlotBytes));
  std::memset(block, 0, static_cast<std::size_t>(newCapacity) * kSlotBytes);
  const int kept = count_ > 0 ? count_ : 0;
  std::memcpy(block, storage_, static_cast<std::size_t>(kept) * kPointerBytes);
  // The location bytes need a copy of their own because their start depends on the capacity: with
  // 8-byte pointers, growing from 4 to 8 slots moves it from byte 32 to byte 64.
  std::memcpy(block + static_cast<std::size_t>(newCapacity) * kPointerBytes,
              storage_ + static_cast<std::size_t>(capacity_) * kPointerBytes, kept);
  if (!UsesInlineBlock()) ::operator delete(storage_);
  storage_ = block;
  capacity_ = newCapacity;
}

// Here count is the total capacity wanted, not a number of slots to add; the block never shrinks.
void KyrVqLocatedDomains::QuickAddWith(int count) {
  if (count > capacity_) ReAllocate(count);
}

int KyrVqLocatedDomains::GetDynamicMemoryBytes() const {
  return UsesInlineBlock() ? 0 : capacity_ * kSlotBytes;
}

void KyrVqLocatedDomains::Store(KyrVqDomain* domain, short location) {
  if (count_ == capacity_) ReAllocate(-1);
  // Location 1 goes to the front, ahead of earlier entries of location 1 too; the others go to the
  // end. Adding A at 1, B at 2 and C at 1 gives C, A, B.
  if (location == 1 && count_ > 0) {
    MoveSlots(storage_, capacity_, 0, count_, 1);
    SetDomainAt(0, domain);
    SetLocationAt(0, location);
  } else {
    SetDomainAt(count_, domain);
    SetLocationAt(count_, location);
  }
  ++count_;
}

// Makes the tie for a stored domain. Remove and Clear choose by the same test on owner_, so owner_
// must not change while domains are held, except through SetOwner, which converts the ties.
void KyrVqLocatedDomains::Link(KyrVqDomain* domain, short location) {
  if (!owner_)
    domain->RestrictivedTemporaryLock(1, 1);
  else
    domain->AddedInto(owner_, LinkTypeOfLocation(location));
}

// Link types ----------------------------------------------------------------------------------

bool KyrVqLocatedDomains::HasLinkType(short location) {
  switch (location) {
    case -1:
    case 1:
    case 2:
    case 3:
    case 4:
    case 10:
      return true;
    default:
      return false;
  }
}

// Both making and undoing a link derive its type here, so the stored byte must still be the
// location the link was made with.
KyrVqLinkType KyrVqLocatedDomains::LinkTypeOfLocation(short location) {
  if (!HasLinkType(location)) KyrVqTopology::InvalidUpwardModelisation();
  return KyrVqLinkType::Located(location);
}

void KyrVqLocatedDomains::IndexOutOfRange(int) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kPositionOutOfRange, "IndexOutOfRange",
                                   "KyrVqLocatedDomains"));
}

void KyrVqLocatedDomains::InvalidInput() {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling, "InvalidInput",
                                   "KyrVqLocatedDomains"));
}

// Adding and removing -------------------------------------------------------------------------

// The link type is settled before the domain is stored: a domain that could not be linked must
// not stay in an owned list, where Clear and the destructor would meet it again.
int KyrVqLocatedDomains::Add(KyrVqDomain* domain, short location, int duplicateTest) {
  if (!domain) {
    KyrOrxnull();
    return -1;
  }
  // With the test on, a domain already held is refused with -1, whatever its location.
  if (duplicateTest && (*this)[domain] >= 0) return -1;
  if (!IsByte(location)) InvalidInput();
  if (owner_) LinkTypeOfLocation(location);
  Store(domain, location);
  Link(domain, location);
  // The result is the new number of entries, not the position: a domain of location 1 sits at
  // position 0.
  return count_;
}

// Returns the position the domain had. 0 stands both for the first position and for a domain that
// is not in the list; -1 is for null.
int KyrVqLocatedDomains::Remove(KyrVqDomain* domain, unsigned char removeFromFactory) {
  if (!domain) {
    KyrOrxnull();
    return -1;
  }
  const int position = (*this)[domain];
  if (position < 0) return 0;
  // Asked before the list changes. An owner that is itself being removed may still let go of its
  // domains.
  if (owner_ && !owner_->IsBeingRemoved() && KyrVq_FREEZE::IsRefused(owner_))
    KyrVq_FREEZE::Error(owner_, "Remove");

  // Read before the shift, which overwrites this slot; the link type below needs it.
  const short location = LocationAt(position);
  MoveSlots(storage_, capacity_, position + 1, count_ - position - 1, -1);
  --count_;

  KyrIOrxObject* held = nullptr;
  // With a single use left, undoing the tie could end the domain. The reference on its interface
  // keeps it alive until it has left its factory.
  if (removeFromFactory == 1 && domain->GetUseCount() == 1 && domain->GetContainer()) {
    held = domain->GetInterface();
    if (held) {
      held->AddRef();
      domain->ClearStateBits(KyrOrxObject::kReleaseGuard);
    }
  }

  if (!owner_)
    domain->RestrictivedTemporaryLock(0, 1);
  else
    domain->RemovedFrom(owner_, LinkTypeOfLocation(location), KyrIOrxContainer::kKeepDependancies);

  // The factory removal comes after the tie is undone, and the reference is given back last
  // because the domain is still used until then.
  if (held) {
    RemoveFromFactory(domain);
    held->Release();
  }
  return position;
}

// Puts the new domain in the old one's slot, with the same position and location. Returns 1 when
// replaced, 0 when both are the same or the old one is not held, -1 for a null domain or a list
// without owner.
int KyrVqLocatedDomains::Replace(KyrVqDomain* oldDomain, KyrVqDomain* newDomain) {
  if (!oldDomain || !newDomain || !owner_) {
    KyrOrxnull();
    return -1;
  }
  if (oldDomain == newDomain) return 0;
  const int position = (*this)[oldDomain];
  if (position < 0) return 0;

  SetDomainAt(position, newDomain);
  const KyrVqLinkType link = LinkTypeOfLocation(LocationAt(position));

  // Keeps the old domain alive through the unlinking, so that its use count and container can
  // still be read; a count of 1 then means this reference alone.
  oldDomain->AddRef();
  oldDomain->RemovedFrom(owner_, link, KyrIOrxContainer::kKeepDependancies);
  if (oldDomain->GetUseCount() == 1 && oldDomain->GetContainer()) {
    // Nothing but the reference taken above uses the old domain: it leaves its factory, with the
    // running subdivision session set aside for the removal.
    KyrSubdSession::RunKeyed([oldDomain] { RemoveFromFactory(oldDomain); });
  }
  oldDomain->Release();
  newDomain->AddedInto(owner_, link);
  return 1;
}

int KyrVqLocatedDomains::ChangeLocation(KyrVqDomain* domain, short expected, short newLocation) {
  const int position = domain ? (*this)[domain] : -1;
  // The caller states the location it believes the domain has; a mismatch, an absent or null
  // domain, or a value too wide for a byte raises an error before anything is written.
  if (position < 0 || !IsByte(newLocation) || LocationAt(position) != expected) InvalidInput();
  SetLocationAt(position, newLocation);
  return 1;
}

void KyrVqLocatedDomains::Clear() {
  if (count_ == -1) return;
  while (count_ > 0) {
    // Lowered before the domain is untied, so a lookup made meanwhile no longer finds this entry.
    // The slot itself stays readable for the calls below.
    --count_;
    KyrVqDomain* domain = DomainAt(count_);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    if (!owner_)
      domain->RestrictivedTemporaryLock(0, 1);
    else
      domain->RemovedFrom(owner_, LinkTypeOfLocation(LocationAt(count_)),
                          DependenciesOfReleaseMode());
  }
  // Marks the list as cleared: another Clear returns at once, and walks from 0 up to count_ find
  // nothing.
  count_ = -1;
}

// Every held location is checked before the first link, so that a location without link type
// leaves the list unowned, with its locks, as it was.
void KyrVqLocatedDomains::SetOwner(KyrVqTopology* owner) {
  if (owner == owner_) return;
  // An owner can be given only once, and never null; giving the same one again does nothing.
  if (owner_ || !owner) InvalidInput();
  for (int i = 0; i < count_; ++i) LinkTypeOfLocation(LocationAt(i));
  owner_ = owner;
  const int held = count_;
  // Raised again one by one, so that during the linking the list shows only the entries reached so
  // far.
  count_ = 0;
  for (int i = 0; i < held; ++i) {
    ++count_;
    KyrVqDomain* domain = DomainAt(i);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    // The link is made before the lock is released, so the domain is never without a tie in
    // between.
    domain->AddedInto(owner_, LinkTypeOfLocation(LocationAt(i)));
    domain->RestrictivedTemporaryLock(0, 1);
  }
}

// Bulk operations of the subdivision engine ---------------------------------------------------

void KyrVqLocatedDomains::SubdIsolate(int light) {
  const bool inSession = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue;
  // Outside a session the domains are isolated but stay tied; the slots are not overwritten, so
  // restoring the count brings them all back.
  const int remembered = count_;
  try {
    while (count_ > 0) {
      // The debug check of upward links is set to 0 for one entry at a time, and its previous
      // value is put back on each way out: null entry, exception and normal end.
      const int previousCheck = KyrOrxDebug::CheckUpwardLinksTemporaryChange(0);
      --count_;
      KyrVqDomain* domain = DomainAt(count_);
      if (!domain) {
        KyrOrxnull();
        KyrOrxDebug::CheckUpwardLinksTemporaryChange(previousCheck);
        continue;
      }
      try {
        // A frozen domain is not isolated, yet in a session it is untied like the others.
        if (!domain->IsFrozen()) {
          // The light form treats shells only. The full form isolates every domain type except
          // wires.
          if (light) {
            if (KyrVqShell* shell = domain->CastToShell()) shell->LightIsolate();
          } else if (!domain->IsATypeOf(KyrOrxTopologyImpl::kWireCode)) {
            domain->Isolate();
          }
        }
        if (inSession) {
          if (owner_)
            domain->RemovedFrom(owner_, LinkTypeOfLocation(LocationAt(count_)),
                                KyrIOrxContainer::kRemoveDependancies);
          else
            domain->RestrictivedTemporaryLock(0, 1);
        }
      } catch (...) {
        KyrOrxDebug::CheckUpwardLinksTemporaryChange(previousCheck);
        throw;
      }
      KyrOrxDebug::CheckUpwardLinksTemporaryChange(previousCheck);
    }
  } catch (KyrError&) {
    // In a session an error leaves the list empty, so entries not reached yet are no longer
    // listed.
    if (inSession) count_ = 0;
    throw;
  }
  count_ = inSession ? 0 : remembered;
}

// Gives up the locks directly without looking at owner_, which matches the way a list without
// owner holds its domains.
void KyrVqLocatedDomains::SubdDelete() {
  for (int i = 0; i < count_; ++i) {
    KyrVqDomain* domain = DomainAt(i);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    if (domain->IsFrozen()) continue;
    // The lock may hold the domain's last use (an engine confused loop has no other): the domain
    // and its interface are gone then, and neither is read again.
    KyrIOrxObject* itf = domain->GetInterface();
    if (domain->RestrictivedTemporaryLock(0, 1) == 0) continue;
    if (itf) itf->Release();
  }
  // The test leaves the -1 of a cleared list in place.
  if (count_ > 0) count_ = 0;
}

// Queries -------------------------------------------------------------------------------------

KyrVqDomain* KyrVqLocatedDomains::operator[](int index) const {
  // An index out of range gives null here, whereas Access raises an error for it.
  if (index < 0 || index >= count_) return nullptr;
  return DomainAt(index);
}

// Compares pointers from the front and gives the first match, or -1. Its cost grows with the list,
// and adding with the duplicate test, removing and replacing all pay it.
int KyrVqLocatedDomains::operator[](const KyrVqDomain* domain) const {
  for (int i = 0; i < count_; ++i)
    if (DomainAt(i) == domain) return i;
  return -1;
}

int KyrVqLocatedDomains::Locate(const KyrVqDomain* domain, short& location) const {
  const int index = (*this)[domain];
  // For a domain not held, location keeps the caller's value; test the returned index first.
  if (index >= 0) location = LocationAt(index);
  return index;
}

KyrVqLinkType KyrVqLocatedDomains::Access(int index, KyrVqDomain*& domain) const {
  if (index < 0 || index >= count_) IndexOutOfRange(index);
  domain = DomainAt(index);
  // Raises an error for a location without link type, which a list without owner may hold; the
  // other Access returns the plain location instead.
  return LinkTypeOfLocation(LocationAt(index));
}

void KyrVqLocatedDomains::Access(int index, KyrVqDomain*& domain, short& location) const {
  if (index < 0 || index >= count_) IndexOutOfRange(index);
  domain = DomainAt(index);
  location = LocationAt(index);
}

KyrVqDomain* KyrVqLocatedDomains::FirstLoopFound() const {
  for (int i = 0; i < count_; ++i) {
    KyrVqDomain* domain = DomainAt(i);
    // A loop is recognised by its dimensions, 1 bounding 2, not by its class; null entries are
    // passed over.
    if (domain && domain->GetDimension() == 1 && domain->GetHighDimension() == 2) return domain;
  }
  return nullptr;
}

KyrVqDomain* KyrVqLocatedDomains::FirstShellFound() const {
  for (int i = 0; i < count_; ++i) {
    KyrVqDomain* domain = DomainAt(i);
    if (domain && domain->GetDimension() == 2 && domain->GetHighDimension() == 3) return domain;
  }
  return nullptr;
}

void KyrVqLocatedDomains::GetBoundingBox(KyrMathBox& box) const {
  // An empty or cleared list gives back an empty box, whatever the caller passed in.
  box.SetToEmpty();
  for (int i = 0; i < count_; ++i) {
    KyrVqDomain* domain = DomainAt(i);
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    KyrMathBox domainBox;
    domain->GetBoundingBox(domainBox);
    box.AddInside(domainBox);
  }
}
