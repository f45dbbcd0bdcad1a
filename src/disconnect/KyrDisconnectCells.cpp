/*
 * Gives the three kinds of work cells their numbers, traces and link upkeep, and answers the
 * neighbourhood questions the engine asks of them. Skin cells are grouped by walking across shared
 * connector cells, each cell leaving the source list as it is collected. A set of skin cells is
 * placed in its disconnect cell by intersecting the cells found around shared junctions, then by
 * client candidates, then by descending the domain tree. Disconnect cells keep their boundary
 * links ordered lazily: a link change clears a counter, and the next ordering request rebuilds the
 * chains. Splitting is handed to a separate operator.
 */
#include <algorithm>
#include <atomic>
#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "Flags.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoDomain.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrSkinCell.h"
#include "KyrSplitOperator.h"

namespace {
// The process-wide creation counters of the three kinds.
std::atomic<int> connectorCount{0};
std::atomic<int> skinCount{0};
// fetch_add answers the value before the increment, so the first disconnect cell of the process
// gets index 0, the one DumpShort prints as the infinity cell.
std::atomic<int> disconnectCount{0};

KyrOrxOutput& Trace() { return KyrOrxOutput::GetOut(); }

// Neighbours are dumped with brief set to 1, which prints no links, so the trace stops one step
// away instead of running round the graph.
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
  // The number is taken after the engine check, so a refused construction uses none up. Numbers
  // are not reused when a cell is destroyed.
  index_ = connectorCount.fetch_add(1);
}

KyrConnectorCell::~KyrConnectorCell() { splitConnector_ = nullptr; }

void KyrConnectorCell::Dump(int brief) {
  Trace() << "C" << index_ << " ";
  if (!brief) DumpLinks(this, false);
}

// Both arrays must hold at least `order` entries. Flags 0, 1, 0 give a left, a right and a left
// link; any non-zero flag counts as right.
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

// The position of the skin cell of index `target` in `source` (in increasing index order), -1
// when absent: an interpolation search whose product is computed in 64 bits.
int InterpolationSearch(const BasicList& source, int target) {
  // A null entry reads as -1, which is below every index the counter hands out.
  auto indexAt = [&](int p) {
    auto* cell = static_cast<KyrSkinCell*>(source[p]);
    return cell ? cell->GetIndex() : -1;
  };
  int lo = 0, hi = source.Size() - 1;
  if (hi < 0) return -1;
  int low = indexAt(lo), high = indexAt(hi);
  while (low < target) {
    // Past this test low < target <= high, so the estimate below stays between lo and hi.
    if (high < target) return -1;
    if (high == low) break;
    // With indices 2, 5, 9, 14, 20 and target 14, p = 0 + 12 * 4 / 18 = 2, which holds 9. The
    // search moves lo to 3, reads 14 there, leaves the loop and answers 3.
    const long long p = lo + static_cast<long long>(target - low) * (hi - lo) / (high - low);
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
  // Everything before lo is smaller than the target, so either lo holds it or, when low is already
  // larger, it is absent.
  return low == target ? lo : -1;
}
}  // namespace

// The depth-first order of the recursive definition is kept: a cell is collected, then each of
// its connectors in link order is followed to the end before the next one.
void KyrSkinCell::CollectConnectedSkinCells(KyrSkinCell* seed, BasicList& collected,
                                            BasicList& source, bool iterative, int seedPosition) {
  DiscoAssert(seed);
  // A seed collected earlier leaves both lists as they are, so the caller may try every cell as a
  // seed.
  if (collected.Locate(seed) >= 0) return;
  collected.Append(seed);
  // The position is only a hint: it is used when it really holds the seed, otherwise the seed is
  // removed by value.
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
    // The explicit stack replaces recursion, so a large sheet cannot exhaust the call stack.
    // `next` remembers at which connector a cell resumes once the branch below it is finished.
    std::vector<Frame> stack;
    stack.push_back({seed, seed->BoundingCells(), 0});
    while (!stack.empty() && source.Size() > 0) {
      // This reference must not be used after the push_back below, which may move the frames.
      Frame& top = stack.back();
      if (top.next == top.connectors.size()) {
        stack.pop_back();
        continue;
      }
      KyrSkinCell* other = OtherAt(top.connectors[top.next++], top.cell);
      // Cells that are not in the source act as a barrier: the walk neither collects them nor
      // passes through them.
      if (!other || source.Locate(other) < 0 || collected.Locate(other) >= 0) continue;
      collected.Append(other);
      source.Remove(other);
      stack.push_back({other, other->BoundingCells(), 0});
    }
    return;
  }

  // The collected list doubles as the queue, its size being read again on every pass, so the order
  // is breadth first. If A touches B and C, and B touches D, this gives A, B, C, D, where the
  // depth-first walk gives A, B, D, C. The source must be in increasing index order for the search
  // below.
  for (int position = collected.Locate(seed); position < collected.Size(); ++position) {
    auto* cell = static_cast<KyrSkinCell*>(collected[position]);
    DiscoAssert(cell);
    for (KyrWorkCell* connector : cell->BoundingCells()) {
      KyrWorkCell* otherCell = connector->OtherBoundedCell(cell);
      if (!otherCell) continue;
      KyrSkinCell* other = otherCell->GetSkinCell();
      DiscoAssert(other);
      // Cells already collected have left the source, so they answer -1 here and are not taken
      // twice.
      const int found = InterpolationSearch(source, other->GetIndex());
      if (found < 0) continue;
      collected.Append(other);
      source.RemoveByIndex(found);
      if (source.Size() == 0) return;
    }
  }
}

// The container of the set `set`: from the junctions that the set shares with skin cells already
// integrated, then from the client's candidates, then by the descent of the domain tree.
KyrDisconnectCell* KyrSkinCell::FindDiscoCellContainer(KyrDiscoDomain* domain, BasicList& set,
                                                       int mode) {
  DiscoAssert(domain);
  if (domain->GetComponentIndex() != 0)
    BadError("Not Outer InfiniteDomain in KyrSkinCell::FindDiscoCellContainer");
  if (domain->GetStatus() != 1)
    BadError("Unexpected Dead InfiniteDomain in KyrSkinCell::FindDiscoCellContainer");
  if (domain->GetExternalInnerDomain())
    BadError(
        "Unexpected ExternalInnerDomain for iInfiniteDomain in "
        "KyrSkinCell::FindDiscoCellContainer");
  KyrDisconnectEngineData* data = domain->GetEngineData();
  DiscoAssert(data);
  // The shortcut answers the domain's owner without looking at the set or the mode.
  if (data->lastDomain == domain) return domain->GetOwner();

  std::vector<KyrWorkCell*> table;
  std::size_t room = 0;
  // Modes 0 and 1 start from the junctions. Mode 1 relies on them alone: it answers null when they
  // give no cell and fails when they contradict each other. Mode 0 falls back on the client and
  // the tree, and other modes start there directly.
  if (mode == 0 || mode == 1) {
    bool stopped = false;
    for (int i = 0; i < set.Size() && !stopped; ++i) {
      auto* s = static_cast<KyrSkinCell*>(set[i]);
      DiscoAssert(s);
      for (KyrWorkCell* c : s->BoundingCells()) {
        std::vector<KyrWorkCell*> skins;
        for (int j = 0; j < c->GetNbLinks(); ++j) {
          KyrBoundaryLink* link = c->GetLinkByPosition(j);
          if (link && link->GetBoundingCell() == c) skins.push_back(link->GetBoundedCell());
        }
        // Only connectors where at least three skin cells meet are used as junctions.
        if (skins.size() < 3) continue;
        std::vector<KyrWorkCell*> visited;
        // The first junction that yields disconnect cells fills the table, and later ones can only
        // narrow it. The number of skin cells at the filling junction caps its size: with 4 skin
        // cells, at most 4 candidates fit.
        const bool filling = table.empty();
        if (filling) room = skins.size();
        for (KyrWorkCell* t : skins) {
          // Skin cells of the set itself are passed over; only the others at the junction tell
          // which disconnect cells lie around it.
          if (t == s || set.Locate(t) >= 0) continue;
          for (int j = 0; j < t->GetNbLinks(); ++j) {
            KyrBoundaryLink* link = t->GetLinkByPosition(j);
            if (!link || link->GetBoundingCell() != t) continue;
            KyrWorkCell* d = link->GetBoundedCell()->GetDisconnectCell();
            DiscoAssert(d);
            if (filling && table.size() >= room) {
              s->Dump(1);
              BadError("Too many candidate DisconnectCells in KyrSkinCell::FindDiscoCellContainer");
            }
            if (std::find(visited.begin(), visited.end(), d) == visited.end()) visited.push_back(d);
            if (filling && std::find(table.begin(), table.end(), d) == table.end())
              table.push_back(d);
          }
        }
        // A junction without outside neighbours says nothing and must not empty the table.
        if (visited.empty() || filling) continue;
        // The table is intersected with the cells seen here: {D1, D2} against {D2, D3} leaves
        // {D2}, and a later junction seeing only {D3} leaves nothing.
        std::vector<KyrWorkCell*> kept;
        for (KyrWorkCell* d : table)
          if (std::find(visited.begin(), visited.end(), d) != visited.end()) kept.push_back(d);
        table.swap(kept);
        if (table.empty()) {
          if (mode == 1) {
            s->Dump(1);
            BadError(
                "No Common DisconnectCell between ConnectorCells in "
                "KyrSkinCell::FindDiscoCellContainer");
          }
          // Both loops must end here, because an empty table would make the next junction fill it
          // afresh and hide the contradiction.
          stopped = true;
          break;
        }
      }
    }
  }

  KyrDisconnectCell* answer = nullptr;
  if (table.size() == 1) {
    answer = table[0]->GetDisconnectCell();
  } else if (table.size() > 1) {
    // The client callback receives the surviving cells and may change the list, so its size is
    // read again afterwards. Unless exactly one is left, the domain tree decides among them.
    BasicList candidates(static_cast<int>(table.size()));
    for (KyrWorkCell* d : table) candidates.Append(d);
    GetCandidateDiscoCells(set, candidates);
    if (candidates.Size() == 1)
      answer = static_cast<KyrDisconnectCell*>(candidates[0]);
    else
      answer = domain->FindInnerDiscoCellContainer(set, &candidates);
    DiscoAssert(answer);
  }
  if (!answer) {
    if (mode == 1) return nullptr;
    // Here the client starts from an empty list. If it proposes nothing, or the search among its
    // proposals fails, the last search runs without a candidate list.
    BasicList candidates(2);
    GetCandidateDiscoCells(set, candidates);
    if (candidates.Size() > 0) answer = domain->FindInnerDiscoCellContainer(set, &candidates);
    if (!answer) answer = domain->FindInnerDiscoCellContainer(set, nullptr);
  }
  DiscoAssert(answer);
  return answer;
}

void KyrSkinCell::GetCandidateDiscoCells(BasicList& set, BasicList& candidates) {
  // The identifiers are parallel to the set: entry i belongs to skin cell i. The set must not be
  // empty, since its first cell supplies the engine.
  std::vector<void*> ids(static_cast<std::size_t>(set.Size()));
  for (int i = 0; i < set.Size(); ++i) {
    auto* cell = static_cast<KyrWorkCell*>(set[i]);
    KyrSkinCell* skin = cell ? cell->GetSkinCell() : nullptr;
    DiscoAssert(skin);
    ids[static_cast<std::size_t>(i)] = skin->GetClientId();
  }
  auto* first = static_cast<KyrWorkCell*>(set[0]);
  DiscoAssert(first);
  DiscoAssert(first->GetEngine());
  first->GetEngine()->CandidateDiscoCellsCB(set.Size(), ids.data(), &candidates);
}

// ---- Disconnect cells -----------------------------------------------------------------

KyrDisconnectCell::KyrDisconnectCell(KyrDisconnectEngine* engine) : KyrWorkCell(engine) {
  if (!engine) BadError("KyrDisconnectCell constructor, no engine");
  index_ = disconnectCount.fetch_add(1);
}

KyrDisconnectCell::~KyrDisconnectCell() {
  // Domains are not deleted here; they only lose their pointer back to this cell, which would
  // otherwise dangle.
  if (outerDomain_) outerDomain_->SetOwner(nullptr);
  outerDomain_ = nullptr;
  for (int i = 0; i < innerDomains_.Size(); ++i)
    if (auto* inner = static_cast<KyrDiscoDomain*>(innerDomains_[i])) inner->SetOwner(nullptr);
  innerDomains_.SetSize(0);
}

void KyrDisconnectCell::Dump(int brief) {
  Trace() << "D" << index_ << " ";
  if (!brief) DumpLinks(this, true);
}

void KyrDisconnectCell::AddLink(KyrBoundaryLink* link) {
  // Zero marks the order as stale, so the next UpdateBoundaryListOrdering does the work again.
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
  // Group -1 holds the dangling links and may be empty. From 0 on, the first empty group ends the
  // walk, so indices 0 and 2 without 1 leave links uncollected and fail the size check.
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
    // The counter ends as the number of groups, with the dangling group always counted: two
    // domains give 3. It is therefore non-zero even for a cell without links.
    ++orderingCounter_;
    if (k < 0) continue;
    // The chain is greedy: the first later link whose skin cell shares a connector with the
    // current one is swapped next to it. If A touches only C, and C touches B, then A, B, C, D
    // becomes A, C, B, D. When no neighbour is left, the rest stays as it is; there is no
    // backtracking.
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
  // The base versions are called because this class's overrides would reset the counter. All links
  // leave before any returns, so the list is rebuilt entirely in the new order.
  for (KyrBoundaryLink* link : ordered) KyrWorkCell::RemoveLink(link);
  for (KyrBoundaryLink* link : ordered) KyrWorkCell::AddLink(link);
  orderingCounter_ = counter;
}

int KyrDisconnectCell::GetBoundarySkinIds(int k, void** ids, int& commonLevel) {
  // Ordering first makes the identifiers come out along the chain of adjacent skin cells.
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

void KyrDisconnectCell::SetOuterDomain(KyrDiscoDomain* domain) {
  outerDomain_ = domain;
  if (domain) {
    domain->SetOwner(this);
    // Index 0 marks an outer domain; FindDiscoCellContainer refuses a domain with any other index.
    domain->SetComponentIndex(0);
  }
}

void KyrDisconnectCell::AddInnerDomain(KyrDiscoDomain* domain) {
  // The owner test also turns away this cell's own outer domain, which would otherwise be listed
  // twice.
  if (!domain || domain->GetOwner() == this) return;
  domain->SetOwner(this);
  domain->SetComponentIndex(innerDomains_.Size() + 1);
  innerDomains_.Append(domain);
}

void KyrDisconnectCell::RemoveInnerDomain(KyrDiscoDomain* domain) {
  if (!domain) return;
  // Owner and index are cleared even when the domain is not in the list; only the renumbering
  // depends on it having been found. Removing the second of three makes the third number 2.
  domain->SetOwner(nullptr);
  domain->SetComponentIndex(-1);
  if (innerDomains_.Remove(domain) < 0) return;
  for (int i = 0; i < innerDomains_.Size(); ++i)
    static_cast<KyrDiscoDomain*>(innerDomains_[i])->SetComponentIndex(i + 1);
}

KyrDiscoDomain* KyrDisconnectCell::GetInnerDomain(int i) const {
  // Positions start at 0 but component indices at 1, so position 0 holds the domain of index 1.
  return static_cast<KyrDiscoDomain*>(innerDomains_[i]);
}

void KyrDisconnectCell::DumpData(KyrOrxOutput& out) {
  const char* dashes = "------------------------------------------------------------";
  out << KyrOrxEndl << dashes << KyrOrxEndl << "DISCONNECTCELL index = " << index_;
  if (outerDomain_) out << "_OuterDomain number = " << outerDomain_->GetNumber();
  if (innerDomains_.Size() > 0) {
    out << "List Of " << innerDomains_.Size() << " InnerDomains :"
        << "| ";
    for (int i = 0; i < innerDomains_.Size(); ++i) {
      auto* inner = static_cast<KyrDiscoDomain*>(innerDomains_[i]);
      if (inner)
        out << inner->GetNumber() << " | ";
      else
        out << " NULL | ";
    }
  }
  out << KyrOrxEndl << dashes << KyrOrxEndl;
}

void KyrDisconnectCell::DumpShort(KyrOrxOutput& out) {
  if (index_ == 0) {
    out << "InfinityCell";
    return;
  }
  out << "DiscoCell_" << index_ << " : ";
  if (outerDomain_) {
    out << "Out_";
    outerDomain_->DumpRelativeTo(out, this);
  }
  for (int i = 0; i < innerDomains_.Size(); ++i) {
    auto* inner = static_cast<KyrDiscoDomain*>(innerDomains_[i]);
    if (!inner) {
      out << " - In_NULL";
      continue;
    }
    out << " - In_";
    inner->DumpRelativeTo(out, this);
  }
}

// The split runs in an operator of its own; the result leaves the operator before it is deleted.
KyrDisconnectCell* KyrDisconnectCell::Split(KyrDisconnectCell* cell, KyrDisconnectEngineData* data,
                                            BasicList* skinCells, short level) {
  DiscoAssert(skinCells);
  auto* splitOperator = new KyrSplitOperator(cell, data, skinCells, level);
  // If the run throws, the operator is deleted without releasing a result, and the exception goes
  // on to the caller.
  try {
    splitOperator->Run();
  } catch (...) {
    delete splitOperator;
    throw;
  }
  KyrDisconnectCell* result = splitOperator->GetResult();
  splitOperator->ReleaseResult();
  delete splitOperator;
  return result;
}
