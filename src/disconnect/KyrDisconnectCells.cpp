#include <atomic>
#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSkinCell.h"

namespace {
// The process-wide creation counters of the three kinds.
std::atomic<int> connectorCount{0};
std::atomic<int> skinCount{0};
std::atomic<int> disconnectCount{0};

KyrOrxOutput& Trace() { return KyrOrxOutput::GetOut(); }

void DumpLinks(KyrWorkCell* cell, bool withComponents) {
  Trace() << "links: ";
  for (int i = 0; i < cell->GetNbLinks(); ++i) {
    KyrBoundaryLink* link = cell->GetLinkByPosition(i);
    if (!link) continue;
    if (withComponents)
      Trace() << link->GetComponentIndex() << Flags::Name(link->GetOrientation()) << " ";
    link->Other(cell)->Dump(1);
  }
}
}  // namespace

// ---- Connector cells ----------------------------------------------------------------------

KyrConnectorCell::KyrConnectorCell(KyrDisconnectEngine* engine) : KyrWorkCell(engine) {
  if (!engine) BadError("KyrConnectorCell constructor, no engine");
  index_ = connectorCount.fetch_add(1);
}

KyrConnectorCell::~KyrConnectorCell() { splitConnector_ = nullptr; }

void KyrConnectorCell::Dump(int brief) {
  Trace() << "C" << index_ << " ";
  if (!brief) DumpLinks(this, false);
}

void KyrConnectorCell::LinkSkinCells(int order, KyrSkinCell** skinCells, const int* flags) {
  for (int i = 0; i < order; ++i)
    new KyrBoundaryLink(this, skinCells[i], flags[i] == 0 ? Flags::kLeft : Flags::kRight);
}

// ---- Skin cells ---------------------------------------------------------------------------

KyrSkinCell::KyrSkinCell(KyrDisconnectEngine* engine, void* clientId)
    : KyrWorkCell(engine, clientId) {
  if (!engine) BadError("KyrSkinCell constructor, no engine");
  index_ = skinCount.fetch_add(1);
}

KyrSkinCell::~KyrSkinCell() { splitSkinCell_ = nullptr; }

void KyrSkinCell::Dump(int brief) {
  if (!GetEngine()) BadError("KyrSkinCell::Dump, bad cell, no KyrDisconnectEngine");
  if (GetClientId())
    GetEngine()->DumpCB(GetClientId());
  else
    Trace() << "S" << index_ << " ";
  if (!brief) DumpLinks(this, false);
}

namespace {
// The other skin cell joined to `cell` at `connector`, when the connector bounds exactly two.
KyrSkinCell* OtherAt(KyrWorkCell* connector, KyrWorkCell* cell) {
  KyrWorkCell* other = connector->OtherBoundedCell(cell);
  return other ? other->GetSkinCell() : nullptr;
}

// The connector cells that bound `cell`, in link order.
std::vector<KyrWorkCell*> ConnectorsOf(KyrWorkCell* cell) {
  std::vector<KyrWorkCell*> connectors;
  for (int i = 0; i < cell->GetNbLinks(); ++i) {
    KyrBoundaryLink* link = cell->GetLinkByPosition(i);
    if (link && link->GetBoundedCell() == cell) connectors.push_back(link->GetBoundingCell());
  }
  return connectors;
}

// The position of the skin cell of index `target` in `source` (in increasing index order), -1
// when absent: an interpolation search whose product is computed in 64 bits.
int InterpolationSearch(const BasicList& source, int target) {
  auto indexAt = [&](int p) {
    auto* cell = static_cast<KyrSkinCell*>(source[p]);
    return cell ? cell->GetIndex() : -1;
  };
  int lo = 0, hi = source.Size() - 1;
  if (hi < 0) return -1;
  int low = indexAt(lo), high = indexAt(hi);
  while (low < target) {
    if (high < target) return -1;
    if (high == low) break;
    const long long p =
        lo + static_cast<long long>(target - low) * (hi - lo) / (high - low);
    const int at = indexAt(static_cast<int>(p));
    if (at == target) return static_cast<int>(p);
    if (at < target) {
      lo = static_cast<int>(p) + 1;
      low = indexAt(lo);
    } else {
      hi = static_cast<int>(p) - 1;
      high = indexAt(hi);
    }
    if (lo > hi) return -1;
  }
  return low == target ? lo : -1;
}
}  // namespace

// The depth-first order of the recursive definition is kept: a cell is collected, then each of
// its connectors in link order is followed to the end before the next one.
void KyrSkinCell::CollectConnectedSkinCells(KyrSkinCell* seed, BasicList& collected,
                                            BasicList& source, bool iterative, int seedPosition) {
  DiscoAssert(seed);
  if (collected.Locate(seed) >= 0) return;
  collected.Append(seed);
  if (iterative && seedPosition >= 0 && source[seedPosition] == seed)
    source.RemoveByIndex(seedPosition);
  else
    source.Remove(seed);
  if (source.Size() == 0) return;

  if (!iterative) {
    struct Frame {
      KyrSkinCell* cell;
      std::vector<KyrWorkCell*> connectors;
      std::size_t next;
    };
    std::vector<Frame> stack;
    stack.push_back({seed, ConnectorsOf(seed), 0});
    while (!stack.empty() && source.Size() > 0) {
      Frame& top = stack.back();
      if (top.next == top.connectors.size()) {
        stack.pop_back();
        continue;
      }
      KyrSkinCell* other = OtherAt(top.connectors[top.next++], top.cell);
      if (!other || source.Locate(other) < 0 || collected.Locate(other) >= 0) continue;
      collected.Append(other);
      source.Remove(other);
      stack.push_back({other, ConnectorsOf(other), 0});
    }
    return;
  }

  for (int position = collected.Locate(seed); position < collected.Size(); ++position) {
    auto* cell = static_cast<KyrSkinCell*>(collected[position]);
    DiscoAssert(cell);
    for (KyrWorkCell* connector : ConnectorsOf(cell)) {
      KyrWorkCell* otherCell = connector->OtherBoundedCell(cell);
      if (!otherCell) continue;
      KyrSkinCell* other = otherCell->GetSkinCell();
      DiscoAssert(other);
      const int found = InterpolationSearch(source, other->GetIndex());
      if (found < 0) continue;
      collected.Append(other);
      source.RemoveByIndex(found);
      if (source.Size() == 0) return;
    }
  }
}

KyrDisconnectCell* KyrSkinCell::FindDiscoCellContainer(KyrDiscoDomain*, BasicList&, int) {
  KYR_NOT_YET_BUILT("KyrSkinCell::FindDiscoCellContainer");
}

void KyrSkinCell::GetCandidateDiscoCells(BasicList&, BasicList&) {
  KYR_NOT_YET_BUILT("KyrSkinCell::GetCandidateDiscoCells");
}

// ---- Disconnect cells -----------------------------------------------------------------

KyrDisconnectCell::KyrDisconnectCell(KyrDisconnectEngine* engine) : KyrWorkCell(engine) {
  if (!engine) BadError("KyrDisconnectCell constructor, no engine");
  index_ = disconnectCount.fetch_add(1);
}

// The domains are detached by their own Part's operations; a cell that never had one has
// nothing to detach.
KyrDisconnectCell::~KyrDisconnectCell() = default;

void KyrDisconnectCell::Dump(int brief) {
  Trace() << "D" << index_ << " ";
  if (!brief) DumpLinks(this, true);
}

void KyrDisconnectCell::AddLink(KyrBoundaryLink* link) {
  orderingCounter_ = 0;
  KyrWorkCell::AddLink(link);
}

void KyrDisconnectCell::RemoveLink(KyrBoundaryLink* link) {
  orderingCounter_ = 0;
  KyrWorkCell::RemoveLink(link);
}

void KyrDisconnectCell::UpdateBoundaryListOrdering() {
  if (orderingCounter_ != 0) return;
  const int total = GetNbLinks();
  std::vector<KyrBoundaryLink*> ordered;
  ordered.reserve(static_cast<std::size_t>(total));
  for (int k = -1;; ++k) {
    const std::size_t first = ordered.size();
    for (int i = 0; i < total; ++i) {
      KyrBoundaryLink* link = GetLinkByPosition(i);
      if (link && link->GetComponentIndex() == k) ordered.push_back(link);
    }
    const std::size_t end = ordered.size();
    if (k >= 0 && end == first) {
      if (static_cast<int>(ordered.size()) != total)
        BadError("KyrDisconnectCell::UpdateBoundaryListOrdering, bad sizes");
      break;
    }
    ++orderingCounter_;
    if (k < 0) continue;
    for (std::size_t p = first; p + 1 < end;) {
      KyrWorkCell* at = ordered[p]->GetBoundingCell();
      std::size_t found = end;
      for (std::size_t q = p + 1; q < end; ++q)
        if (at->SharesBoundingCell(ordered[q]->GetBoundingCell())) {
          found = q;
          break;
        }
      if (found == end) break;
      std::swap(ordered[p + 1], ordered[found]);
      ++p;
    }
  }
  // The links are re-entered in their new order: removing and appending keeps both cells' lists
  // consistent (each link stays in its bounding cell's list).
  const int counter = orderingCounter_;
  for (KyrBoundaryLink* link : ordered) KyrWorkCell::RemoveLink(link);
  for (KyrBoundaryLink* link : ordered) KyrWorkCell::AddLink(link);
  orderingCounter_ = counter;
}

int KyrDisconnectCell::GetBoundarySkinIds(int k, void** ids, int& commonLevel) {
  UpdateBoundaryListOrdering();
  int count = 0;
  for (int i = 0; i < GetNbLinks(); ++i) {
    KyrBoundaryLink* link = GetLinkByPosition(i);
    if (!link || link->GetComponentIndex() != k) continue;
    KyrWorkCell* bounding = link->GetBoundingCell();
    DiscoAssert(bounding);
    KyrSkinCell* skin = bounding->GetSkinCell();
    DiscoAssert(skin);
    ids[count] = skin->GetClientId();
    if (count == 0)
      commonLevel = skin->GetContainmentLevel();
    else if (skin->GetContainmentLevel() != commonLevel)
      commonLevel = -1;
    ++count;
  }
  return count;
}

void KyrDisconnectCell::SetOuterDomain(KyrDiscoDomain*) {
  KYR_NOT_YET_BUILT("KyrDisconnectCell::SetOuterDomain");
}

void KyrDisconnectCell::AddInnerDomain(KyrDiscoDomain*) {
  KYR_NOT_YET_BUILT("KyrDisconnectCell::AddInnerDomain");
}

void KyrDisconnectCell::RemoveInnerDomain(KyrDiscoDomain*) {
  KYR_NOT_YET_BUILT("KyrDisconnectCell::RemoveInnerDomain");
}

KyrDiscoDomain* KyrDisconnectCell::GetInnerDomain(int) const {
  KYR_NOT_YET_BUILT("KyrDisconnectCell::GetInnerDomain");
}

int KyrDisconnectCell::GetNbInnerDomains() const {
  KYR_NOT_YET_BUILT("KyrDisconnectCell::GetNbInnerDomains");
}

void KyrDisconnectCell::DumpData(KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrDisconnectCell::DumpData");
}

void KyrDisconnectCell::DumpShort(KyrOrxOutput&) {
  KYR_NOT_YET_BUILT("KyrDisconnectCell::DumpShort");
}

KyrDisconnectCell* KyrDisconnectCell::Split(KyrDisconnectCell*, KyrDisconnectEngineData*,
                                            BasicList* skinCells, short) {
  DiscoAssert(skinCells);
  KYR_NOT_YET_BUILT("KyrDisconnectCell::Split");
}
