// The owners of a domain: the owner entries with the activity of each upward link, the owner
// queries and the upward step of the scans.

#include <cstdint>
#include <cstring>
#include <new>

#include "KyrBody.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainTwinEntries.h"
#include "KyrVqLoop.h"
#include "KyrVqScanData.h"

namespace {
constexpr KyrVqLinkDomainType kCodeMask = 7;
constexpr int kEntryBytes = static_cast<int>(sizeof(KyrVqLinkDomainType));

KyrVqTopology* OwnerOf(KyrVqLinkDomainType entry) {
  return reinterpret_cast<KyrVqTopology*>(entry & ~kCodeMask);
}

unsigned CodeOf(KyrVqLinkDomainType entry) { return static_cast<unsigned>(entry & kCodeMask); }

// The link type of an entry's code; a code of 7 is an invalid upward modelling.
KyrVqLinkType LinkOfCode(unsigned code) {
  if (code == 0) return KyrVqLinkType::Plain();
  if (code > 6) KyrVqTopology::InvalidUpwardModelisation();
  return KyrVqLinkType::Located(KyrVqLinkType::LocationOfOwnerCode(code));
}

// A heap block of `capacity` entries followed by `capacity` activity bytes, all cleared.
unsigned char* NewBlock(unsigned capacity) {
  const std::size_t size = static_cast<std::size_t>(capacity) * (kEntryBytes + 1);
  auto* block = static_cast<unsigned char*>(::operator new(size));
  std::memset(block, 0, size);
  return block;
}

// The index of the first active entry at or after `from` among `count` (`count` when none). The
// activity bytes are read eight at a time: a domain shared by the faces of many bodies (a body
// united with one box after another shares its loops with every earlier result) holds long runs
// of inactive entries, one body's links being active at a time.
inline unsigned NextActive(const unsigned char* active, unsigned from, unsigned count) {
  if (from >= count || active[from]) return from;
  unsigned i = from + 1;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, active + i, sizeof word);
    if (word) break;
  }
  while (i < count && !active[i]) ++i;
  return i;
}
}  // namespace

// Storage --------------------------------------------------------------------------------------

unsigned KyrVqDomain::Capacity() const { return HasOwnerEntriesInBlock() ? heap_.capacity : 2u; }

const KyrVqLinkDomainType* KyrVqDomain::Entries() const {
  return HasOwnerEntriesInBlock() ? reinterpret_cast<const KyrVqLinkDomainType*>(heap_.block)
                                  : inlineEntries_;
}

unsigned char* KyrVqDomain::ActivityBytes() {
  return HasOwnerEntriesInBlock()
             ? heap_.block + static_cast<std::size_t>(heap_.capacity) * kEntryBytes
             : inlineActive_;
}

const unsigned char* KyrVqDomain::ActivityBytes() const {
  return const_cast<KyrVqDomain*>(this)->ActivityBytes();
}

void KyrVqDomain::SetOwnerCount(unsigned count) {
  locationAndOwners_ =
      (locationAndOwners_ & ((1u << kOwnerCountShift) - 1u)) | (count << kOwnerCountShift);
}

KyrVqLinkDomainType* KyrVqDomain::GetUpwardCellOrBody(unsigned* capacity) {
  if (capacity) *capacity = Capacity();
  KyrVqLinkDomainType* entries = const_cast<KyrVqLinkDomainType*>(Entries());
  if (!entries) KyrOrxnull();
  return entries;
}

KyrVqLinkDomainType* KyrVqDomain::AllocateUpwardCellOrBody(unsigned count) {
  if (count >= kMaxOwnerEntries) {
    KyrOrxnull();
    return GetUpwardCellOrBody();
  }
  const unsigned current = GetNbOwnerEntries();
  if (count == current && count != 2) return GetUpwardCellOrBody();

  if (count > 2) {
    const unsigned capacity = Capacity();
    if (count > capacity) {
      const unsigned newCapacity = capacity + count;
      unsigned char* block = NewBlock(newCapacity);
      std::memcpy(block, Entries(), static_cast<std::size_t>(capacity) * kEntryBytes);
      std::memcpy(block + static_cast<std::size_t>(newCapacity) * kEntryBytes, ActivityBytes(),
                  capacity);
      if (HasOwnerEntriesInBlock()) ::operator delete(heap_.block);
      heap_.block = block;
      heap_.capacity = newCapacity;
      locationAndOwners_ |= kOwnersInBlock;
    }
  } else if (HasOwnerEntriesInBlock()) {
    unsigned char* block = heap_.block;
    const unsigned capacity = heap_.capacity;
    KyrVqLinkDomainType entries[2] = {0, 0};
    unsigned char active[2] = {0, 0};
    if (count != 0) {
      std::memcpy(entries, block, static_cast<std::size_t>(count) * kEntryBytes);
      std::memcpy(active, block + static_cast<std::size_t>(capacity) * kEntryBytes, count);
    }
    ::operator delete(block);
    locationAndOwners_ &= ~kOwnersInBlock;
    inlineEntries_[0] = entries[0];
    inlineEntries_[1] = entries[1];
    inlineActive_[0] = active[0];
    inlineActive_[1] = active[1];
  }
  SetOwnerCount(count);
  return GetUpwardCellOrBody();
}

// The first entry of `owner` with the code of `link`. A domain shared by many bodies has many
// owners (a loop of a body united with one box after another has one entry per earlier result),
// and the owner asked for is most often one of the last added: unless the domain may hold twin
// entries, an owner and its code name at most one entry, and the search runs from the last.
int KyrVqDomain::FindEntry(const KyrVqTopology* owner, const KyrVqLinkType& link) const {
  const KyrVqLinkDomainType* entries = Entries();
  const unsigned count = GetNbOwnerEntries();
  // An entry names `owner` when it differs from the owner's address in its code bits alone (what
  // is left of it is the code); an address with any of those bits set names no entry. A domain shared by many bodies has many
  // entries, and a new owner is looked for among all of them.
  const auto key = reinterpret_cast<KyrVqLinkDomainType>(owner);
  if (key & kCodeMask) return -1;
  if (count > 2 && !KyrVqDomainTwinEntries::MayHold(this)) {
    for (const KyrVqLinkDomainType* entry = entries + count; entry-- != entries;)
      if (const KyrVqLinkDomainType code = *entry ^ key;
          code <= kCodeMask && KyrVqLinkType::OwnerCodeMatches(static_cast<unsigned>(code), link))
        return static_cast<int>(entry - entries);
    return -1;
  }
  for (const KyrVqLinkDomainType* entry = entries; entry != entries + count; ++entry)
    if (const KyrVqLinkDomainType code = *entry ^ key;
        code <= kCodeMask && KyrVqLinkType::OwnerCodeMatches(static_cast<unsigned>(code), link))
      return static_cast<int>(entry - entries);
  return -1;
}

// Owners ---------------------------------------------------------------------------------------

void KyrVqDomain::AddOwningCellOrBody(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!owner) {
    KyrOrxnull();
    return;
  }
  if (FindEntry(owner, link) >= 0) return;
  const unsigned code = KyrVqLinkType::OwnerCodeOf(link);
  const unsigned index = GetNbOwnerEntries();
  KyrVqLinkDomainType* entries = AllocateUpwardCellOrBody(index + 1);
  entries[index] = reinterpret_cast<KyrVqLinkDomainType>(owner) | code;
  ActivityBytes()[index] = 0;
  OwnersChanged();
}

void KyrVqDomain::DelOwningCellOrBody(KyrVqTopology* owner, KyrVqLinkType link) {
  const int found = FindEntry(owner, link);
  if (found < 0) return;
  const unsigned count = GetNbOwnerEntries();
  KyrVqLinkDomainType* entries = GetUpwardCellOrBody();
  unsigned char* active = ActivityBytes();
  for (unsigned i = static_cast<unsigned>(found) + 1; i < count; ++i) {
    entries[i - 1] = entries[i];
    active[i - 1] = active[i];
  }
  if (count - 1 == 2)
    AllocateUpwardCellOrBody(2);
  else
    SetOwnerCount(count - 1);
  OwnersChanged();
}

// A loop keeps the subdivision face of its owning face: each change of the owners recomputes it.
void KyrVqDomain::OwnersChanged() {
  if (auto* loop = KyrCachedCast<KyrVqLoop>(this)) loop->UpdateOwningSubdFace();
}

KyrVqTopology* KyrVqDomain::GetOwnerEntry(unsigned index, KyrVqLinkType* link, bool* active) const {
  if (index >= GetNbOwnerEntries()) {
    KyrOrxnull();
    return nullptr;
  }
  const KyrVqLinkDomainType entry = Entries()[index];
  if (link) *link = LinkOfCode(CodeOf(entry));
  if (active) *active = ActivityBytes()[index] != 0;
  return OwnerOf(entry);
}

KyrVqCell* KyrVqDomain::GetExclusiveOwningCell() {
  const KyrVqLinkDomainType* entries = Entries();
  const unsigned count = GetNbOwnerEntries();
  KyrVqCell* last = nullptr;
  for (unsigned i = 0; i < count; ++i) {
    KyrVqTopology* owner = OwnerOf(entries[i]);
    if (!owner || owner->GetHighDimension() != 0 || owner->GetDimension() >= 4) continue;
    KyrVqCell* cell = owner->CastToCell();
    if (owner->GetUpwardLinksBody() && owner->GetUpwardLinksBody() == GetUpwardLinksBody())
      return cell;
    last = cell;
  }
  return last;
}

KyrCell* KyrVqDomain::GetOwningCell(KyrBody* body) {
  KyrVqBody* impl = body ? GetImplementVqBody(body) : nullptr;
  if (!impl) {
    KyrOrxnull();
    return nullptr;
  }
  if (!MakeUpwardLinksUnderBody(impl)) return nullptr;
  KyrVqCell* cell = GetExclusiveOwningCell();
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// Upward links ---------------------------------------------------------------------------------

void KyrVqDomain::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  const int found = FindEntry(owner, link);
  if (found < 0) InvalidUpwardModelisation();
  ActivityBytes()[found] = 1;
}

void KyrVqDomain::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  const int found = FindEntry(owner, link);
  if (found < 0) InvalidUpwardModelisation();
  ActivityBytes()[found] = 0;
}

void KyrVqDomain::RemoveAllUpwardLink() {
  unsigned char* active = ActivityBytes();
  const unsigned count = GetNbOwnerEntries();
  for (unsigned i = 0; i < count; ++i) active[i] = 0;
}

int KyrVqDomain::GetNumberOfUpwardLinks(short) {
  const unsigned char* active = ActivityBytes();
  const unsigned count = GetNbOwnerEntries();
  int n = 0;
  for (unsigned i = NextActive(active, 0, count); i < count; i = NextActive(active, i + 1, count))
    ++n;
  return n;
}

void KyrVqDomain::GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  const KyrVqLinkDomainType* entries = Entries();
  const unsigned char* active = ActivityBytes();
  const unsigned count = GetNbOwnerEntries();
  int seen = 0;
  for (unsigned i = NextActive(active, 0, count); i < count; i = NextActive(active, i + 1, count)) {
    if (seen++ == index) {
      topology = OwnerOf(entries[i]);
      link = LinkOfCode(CodeOf(entries[i]));
      return;
    }
  }
  KyrOrxnull();
}

int KyrVqDomain::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  if (beginUp(record, result)) return result;
  // The step up to an owner may change the entries (their number, their block): they are read
  // again after each step, and only then; the inactive entries between two steps are passed
  // over in place (a domain shared by many bodies has many, one body's links active at a time).
  const unsigned char* active = ActivityBytes();
  const KyrVqLinkDomainType* entries = Entries();
  unsigned count = GetNbOwnerEntries();
  for (unsigned i = NextActive(active, 0, count); i < count; i = NextActive(active, i + 1, count)) {
    const KyrVqLinkDomainType entry = entries[i];
    KyrVqTopology* owner = OwnerOf(entry);
    if (!owner) {
      KyrOrxnull();
      continue;
    }
    if (depthUp(record, this, owner, record.LinkToHand(LinkOfCode(CodeOf(entry))), result))
      return result;
    active = ActivityBytes();
    entries = Entries();
    count = GetNbOwnerEntries();
  }
  return endUp(record);
}
