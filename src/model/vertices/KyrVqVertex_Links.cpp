/*
 * Stores the links from a vertex to its upper topologies and runs the scans and side queries that
 * rest on them. A link is one word, the owner's address combined with a small tag that tells start
 * of edge, end of edge or domain. The words sit in inline storage until they outgrow it, then in a
 * heap array, and AllocateUpwardVertex moves them between the two. Adding, removing and reading go
 * through GetUpwardVertex and the link count, so a pointer to the entries must not be kept across
 * a call that can reallocate.
 */
#include <cstring>

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrTrace.h"
#include "KyrVqDebugTraces.h"
#include "KyrPoint.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqLinkType.h"
#include "KyrVqScanData.h"
#include "KyrVqVertex.h"

namespace {
// The limit itself is refused too, so the largest count that AllocateUpwardVertex accepts is
// 0xFFFFFE.
constexpr uint32_t kMaxLinks = 0xFFFFFFu;
/// The event of UnlinkUselessGeometry that a completion raises.
constexpr int kUselessEventFreeze = 2;
}  // namespace

// Storage -------------------------------------------------------------------------------------

KyrVqVertex::LinkEntry* KyrVqVertex::GetUpwardVertex(uint32_t* capacity) {
  // This flag decides which part of links_ is valid, so it must change together with the storage.
  const bool onHeap = (state_ & kFlagLinksOnHeap) != 0;
  if (capacity) *capacity = onHeap ? links_.heap_.capacity : kInlineLinks;
  return onHeap ? links_.heap_.entries : links_.inline_;
}

// Makes room for the given number of links, sets the count to it and returns the entries. On a
// refused count it returns the old entries with the count unchanged, which is how a caller detects
// the failure. A new last slot is left for the caller to fill.
KyrVqVertex::LinkEntry* KyrVqVertex::AllocateUpwardVertex(uint32_t count) {
  uint32_t capacity = 0;
  LinkEntry* entries = GetUpwardVertex(&capacity);
  if (!entries) {
    KyrOrxnull();
    return entries;
  }
  if (count >= kMaxLinks) {
    KyrOrxnull();
    return entries;
  }
  const uint32_t current = LinkCount();
  // An unchanged count needs no work, except at kInlineLinks, where the entries may still be on
  // the heap and the branch below brings them back.
  if (count == current && count != kInlineLinks) return entries;
  if (count > kInlineLinks) {
    if (count > capacity) {
      // Adding the old capacity to the count leaves room for later links. If kInlineLinks is 3,
      // the fourth link gives 3 + 4 = 7 entries, and the eighth gives 7 + 8 = 15.
      const uint32_t newCapacity = capacity + count;
      auto* grown = new LinkEntry[newCapacity]();
      if (current < count && current != 0) std::memcpy(grown, entries, current * sizeof(LinkEntry));
      // A capacity above kInlineLinks means a heap array. Inline entries are part of the vertex
      // and must not be deleted.
      if (capacity > kInlineLinks) delete[] entries;
      links_.heap_.entries = grown;
      links_.heap_.capacity = newCapacity;
      state_ |= kFlagLinksOnHeap;
      entries = grown;
    }
  } else if (capacity > kInlineLinks) {
    LinkEntry* heap = entries;
    // The entries pass through a local array, so the heap pointer has been used and released
    // before the inline storage is written. Slots beyond the count hold kTagUnset.
    LinkEntry kept[kInlineLinks] = {kTagUnset, kTagUnset, kTagUnset};
    std::memcpy(kept, heap, count * sizeof(LinkEntry));
    delete[] heap;
    std::memcpy(links_.inline_, kept, sizeof(kept));
    state_ &= ~kFlagLinksOnHeap;
    entries = links_.inline_;
  }
  SetLinkCount(count);
  return entries;
}

// Downward and upward links -------------------------------------------------------------------

int KyrVqVertex::GetNumberOfDownwardLinks(short) { return 0; }

// A vertex has no downward link, so asking for one is an error whatever the index.
void KyrVqVertex::GetDownwardLink(int, KyrVqTopology*&, KyrVqLinkType&) { InvalidUpwardModelisation(); }

int KyrVqVertex::GetNumberOfUpwardLinks(short) { return static_cast<int>(LinkCount()); }

namespace {
// The inverse of TagOfLink. A tag outside these three raises the invalid upward modelling error.
KyrVqLinkType LinkOfTag(unsigned tag) {
  switch (tag) {
    case KyrVqVertex::kTagStart: return KyrVqLinkType::VertexOfEdge(1);
    case KyrVqVertex::kTagEnd: return KyrVqLinkType::VertexOfEdge(-1);
    case KyrVqVertex::kTagDomain: return KyrVqLinkType::Plain();
    default: KyrVqTopology::InvalidUpwardModelisation();
  }
}
}  // namespace

void KyrVqVertex::GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  topology = nullptr;
  link = KyrVqLinkType::Default();
  // The outputs are reset before this test, so a bad index leaves a null topology and the default
  // link.
  if (index < 0 || static_cast<uint32_t>(index) >= LinkCount()) {
    KyrOrxnull();
    return;
  }
  const LinkEntry entry = GetUpwardVertex()[index];
  link = LinkOfTag(TagOf(entry));
  topology = TargetOf(entry);
}

namespace {
/// The tag an upward link to `upper` is stored with; throws the invalid upward modelling error
/// for a link or an upper object that a vertex cannot have.
unsigned TagOfLink(const KyrVqTopology* upper, const KyrVqLinkType& link) {
  // The short value carries the side: 1 for the start of the edge, -1 for its end.
  if (link.GetKind() == KyrVqLinkType::kVertexOfEdge) {
    if (!upper->CastToEdge()) KyrVqTopology::InvalidUpwardModelisation();
    if (link.GetShort() == 1) return KyrVqVertex::kTagStart;
    if (link.GetShort() == -1) return KyrVqVertex::kTagEnd;
    KyrVqTopology::InvalidUpwardModelisation();
  }
  if (link.GetKind() == KyrVqLinkType::kPlain && link.Value() == 0) {
    // A plain link is accepted from a vertex in face or a vertex in volume, and other upper
    // objects are refused.
    if (!upper->CastToVertexInFace() && !upper->CastToVertexInVolume()) KyrVqTopology::InvalidUpwardModelisation();
    return KyrVqVertex::kTagDomain;
  }
  KyrVqTopology::InvalidUpwardModelisation();
}
}  // namespace

// Adding the same owner with the same tag twice has no effect. A closed edge can still hold two
// entries, one for its start and one for its end, because their tags differ.
void KyrVqVertex::AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!owner) {
    KyrOrxnull();
    return;
  }
  const unsigned tag = TagOfLink(owner, link);
  // The tag occupies low bits of the address, which must be zero for the owner to be recovered. An
  // owner at 0x1000 with tag t is stored as 0x1000 | t.
  const LinkEntry wanted = reinterpret_cast<LinkEntry>(owner) | tag;
  const uint32_t count = LinkCount();
  const LinkEntry* entries = GetUpwardVertex();
  for (uint32_t i = 0; i < count; ++i)
    if (entries[i] == wanted) return;
  LinkEntry* grown = AllocateUpwardVertex(count + 1);
  // A count that did not move means the allocation was refused. The write below uses the returned
  // pointer, since growth may have freed the array that `entries` points to.
  if (LinkCount() != count + 1) return;
  grown[count] = wanted;
}

void KyrVqVertex::RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) {
  if (!owner) {
    KyrOrxnull();
    return;
  }
  const LinkEntry unwanted = reinterpret_cast<LinkEntry>(owner) | TagOfLink(owner, link);
  const uint32_t count = LinkCount();
  LinkEntry* entries = GetUpwardVertex();
  // Compacts in place and keeps the order of the remaining links: from A, B, C without B, C moves
  // to index 1 and two are kept.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < count; ++i)
    if (entries[i] != unwanted) entries[kept++] = entries[i];
  if (kept == count) return;
  // When the remaining links fit inline, the allocation call also releases a heap array; otherwise
  // the array stays and the count alone shrinks.
  if (kept <= static_cast<uint32_t>(kInlineLinks))
    AllocateUpwardVertex(kept);
  else
    SetLinkCount(kept);
}

// A heap array stays in place with its flag. The next allocation for at most kInlineLinks entries
// moves the links inline and frees it.
void KyrVqVertex::RemoveAllUpwardLink() { SetLinkCount(0); }

// Returns a new list that the caller owns, empty when no edge is linked. Domain links are skipped,
// and an edge closed on this vertex appears once although it has two links.
KyrListPtrKyrVqCell* KyrVqVertex::GetBoundedCells() const {
  auto* cells = new KyrListPtrKyrVqCell();
  const uint32_t count = LinkCount();
  const LinkEntry* entries = const_cast<KyrVqVertex*>(this)->GetUpwardVertex();
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned tag = TagOf(entries[i]);
    if (tag > kTagDomain) InvalidUpwardModelisation();
    if (tag == kTagDomain) continue;
    KyrVqCell* edge = TargetOf(entries[i])->CastToEdge();
    // Locate gives 0 for an edge that is not in the list yet.
    if (edge && cells->Locate(edge) == 0) cells->Append(edge);
  }
  return cells;
}

// Scans ---------------------------------------------------------------------------------------

int KyrVqVertex::DOWNWARD(KyrVqDOWN_DATA& record) {
  // The action is applied to the vertex itself, with no descent, since there is nothing below it.
  // When beginDown says the scan stops here, its result is returned and endDown is not called.
  int result = 0;
  if (beginDown(record, result)) return result;
  if (record.scan == KyrVqTopology::ScanFreeze || record.scan == KyrVqTopology::ScanFreezeMark) {
    CompleteForScan();
  } else if (record.action == KyrVqTopology::ActionActivate ||
             record.action == KyrVqTopology::ActionActivateWithLinks) {
    state_ &= ~kFlagTwinCleaned;
  }
  if (record.action == KyrVqTopology::ActionHiddenOccurrences && (state_ & kFlagHiddenOccurrence)) {
    bool found = false;
    for (int i = 0; i < subdVertices_.GetCount(); ++i) {
      KyrSubdVertex* occurrence = subdVertices_[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrence->IsHiddenOccurence() != KyrSubdBooleanTrue) continue;
      found = true;
      RecordHiddenOccurrence(record, occurrence);
    }
    // The flag is a hint that hidden occurrences may exist. Once a full walk finds none it is
    // cleared, so later queries can return without a walk.
    if (!found) state_ &= ~kFlagHiddenOccurrence;
  }
  return endDown(record);
}

// The point's useless geometry goes before the point is marked: once marked, nothing may take a
// point out of it.
void KyrVqVertex::CompleteForScan() {
  if (state_ & kFlagHiddenOccurrence) {
    const bool keepCuttings = KyrVqDebugTraces::_Cutting && KyrVqDebugTraces::_Cutting->IsActive();
    bool found = false;
    for (int i = 0; i < subdVertices_.GetCount(); ++i) {
      KyrSubdVertex* occurrence = subdVertices_[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrence->IsHiddenOccurence() != KyrSubdBooleanTrue) continue;
      // Set before the cutting test, so that the flag survives when cuttings are kept or the
      // occurrence already belongs to a lying-on.
      found = true;
      if (keepCuttings) continue;
      KyrSubdBoolean representation = KyrSubdBooleanUnset;
      if (occurrence->BelongsToLyingOn(representation) != KyrSubdBooleanTrue)
        FromCuttingToLyingOn(occurrence);
    }
    if (!found) state_ &= ~kFlagHiddenOccurrence;
  }
  KyrPoint* point = GetPoint();
  // A point that already carries the mark was completed earlier, so a second freeze scan changes
  // nothing here.
  if (!point || point->HasStateBits(KyrOrxObject::kFrozen1)) return;
  if (!point->IsFrozen()) UnlinkUselessGeometry(nullptr, 1, kUselessEventFreeze);
  // The point is fetched again because the unlinking above works on this vertex's geometry and may
  // leave another point, or none.
  if (KyrPoint* kept = GetPoint(); kept && !kept->HasStateBits(KyrOrxObject::kFrozen1))
    kept->SetStateBits(KyrOrxObject::kFrozen1);
}

int KyrVqVertex::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  if (beginUp(record, result)) return result;
  const bool withTypes = record.LinkTypesWanted();
  // Walks from the last link to the first and fetches the entries anew on each turn. If the visit
  // removes the current link, the lower ones keep their index, and a move between heap and inline
  // storage does no harm.
  for (int i = static_cast<int>(LinkCount()) - 1; i >= 0; --i) {
    const LinkEntry entry = GetUpwardVertex()[i];
    KyrVqTopology* upper = TargetOf(entry);
    if (!upper) {
      KyrOrxnull();
      continue;
    }
    // Tags are decoded on demand; otherwise the visit receives the default link.
    const KyrVqLinkType link = withTypes ? LinkOfTag(TagOf(entry)) : KyrVqLinkType::Default();
    if (depthUp(record, this, upper, link, result)) return result;
  }
  return endUp(record);
}

// Sides ---------------------------------------------------------------------------------------

short KyrVqVertex::GetSide(KyrVqCell* cell) const {
  if (!cell) {
    KyrOrxnull();
    return 0;
  }
  const KyrVqEdge* edge = cell->CastToEdge();
  return edge ? edge->GetVertexSide(this) : 0;
}

// Turns the link to the edge around when it is on the given side; a link on the other side, or no
// link to the edge, is left alone. With side 1, an entry tagged kTagStart becomes kTagEnd.
void KyrVqVertex::InvertSide(KyrVqEdge* edge, short side) {
  if (!edge) {
    KyrOrxnull();
    return;
  }
  LinkEntry* entries = GetUpwardVertex();
  const uint32_t count = LinkCount();
  int found[2] = {-1, -1};
  int n = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (TargetOf(entries[i]) != edge) continue;
    // An edge has two ends, so a third entry for it is a broken model.
    if (n == 2) InvalidUpwardModelisation();
    found[n++] = static_cast<int>(i);
  }
  auto sideOf = [&](int index) -> short {
    const unsigned tag = TagOf(entries[index]);
    if (tag == kTagStart) return 1;
    if (tag == kTagEnd) return -1;
    InvalidUpwardModelisation();
  };
  if (n == 1) {
    if (sideOf(found[0]) != side) return;
    const unsigned tag = TagOf(entries[found[0]]);
    entries[found[0]] = reinterpret_cast<LinkEntry>(edge) | (tag == kTagStart ? kTagEnd : kTagStart);
  } else if (n == 2 && sideOf(found[0]) == sideOf(found[1])) {
    InvalidUpwardModelisation();
  }
}

KyrVqVertexInVolume* KyrVqVertex::GetVertexInVolume(KyrVqBody* body) {
  // The body serves to bring the inverse links up before they are read; with a null body the links
  // are searched as they stand. The first vertex in volume found is returned.
  if (body) EnsureInverseCache(body, "GetVertexInVolume", 1);
  const LinkEntry* entries = GetUpwardVertex();
  const uint32_t count = LinkCount();
  for (uint32_t i = 0; i < count; ++i) {
    KyrVqTopology* upper = TargetOf(entries[i]);
    if (!upper) {
      KyrOrxnull();
      return nullptr;
    }
    if (KyrVqVertexInVolume* domain = upper->CastToVertexInVolume()) return domain;
  }
  return nullptr;
}
