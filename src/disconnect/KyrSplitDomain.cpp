/*
 * Gathers split skins into domains that can merge, chain their skin cells, answer containment
 * questions and hand on a cell index. The split context owns both skins and domains; a domain
 * holds plain pointers, and AddSplitSkin keeps each skin's pointer back to its owner domain in
 * step. Absorb moves the skins of one domain into another and leaves the source dead but still
 * listed, so test IsAlive before calling IsInside or PropagateDiscoCellIndex, which fail on a dead
 * domain. When two domains face each other across the same skins, IsInside in mode 0 goes through
 * IsBoundedPartInside, which passes the chained cells to the engine.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BasicList.h"
#include "DiscoErrors.h"
#include "KyrBoundaryLink.h"
#include "KyrConnectorCell.h"
#include "KyrDiscoDomain.h"
#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrDisconnectEngineData.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSkinCell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSplitElements.h"
#include "KyrSplitOperator.h"

namespace {
const char* const kDashes = "------------------------------------------------------------";

// The level from which the ordered skin-cell list takes the neighbour collection.
int OrderedListPerfLevel() {
  static KyrReadOnce<int> level;
  return level.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("DiscoEngine_OrderedListPerf");
    // A result of -2 selects the built-in level; any other value, 0 included, replaces it.
    return forced == -2 ? KyrOrxVersionLevel_DiscoEngine_OrderedListPerf : forced;
  });
}

// Writes `value` right-aligned in `width` characters.
void Aligned(KyrOrxOutput& out, int value, int width) {
  // The width is a minimum: 7 in width 4 gives three spaces and the digit, while 12345 in width 4
  // still prints in full.
  char text[32];
  std::snprintf(text, sizeof text, "%*d", width, value);
  out << text;
}
}  // namespace

KyrSplitDomain::KyrSplitDomain(KyrSplitContext* context, KyrSplitSkin* skin)
    : KyrSplitElement(context) {
  DiscoAssert(context);
  context->Append(KyrSplitContext::kDomain, this);
  if (skin) AddSplitSkin(skin);  // the context owns the domain should this fail
}

KyrSplitDomain::~KyrSplitDomain() {
  // The skins are not deleted here, since the context owns them; the domain just leaves the
  // context's list.
  if (GetContext()) GetContext()->Unlink(KyrSplitContext::kDomain, this);
  skins_.clear();
  incompatible_.clear();
  // The clone may have been tied to another split domain since, so its back pointer is cleared
  // only while it still designates this one.
  if (clone_ && clone_->GetCloneSplitDomain() == this) clone_->SetCloneSplitDomain(nullptr);
  absorber_ = nullptr;
  clone_ = nullptr;
}

void KyrSplitDomain::AddSplitSkin(KyrSplitSkin* skin) {
  if (!skin || std::find(skins_.begin(), skins_.end(), skin) != skins_.end()) return;
  skins_.push_back(skin);
  skin->SetOwnerDomain(this);
  // The domain becomes degenerate once it holds both a skin and its twin. The owner is set first,
  // so when both twins arrive one after the other, the second finds the first already owned here.
  // Nothing in this class resets the flag.
  if (!degenerate_ && skin->GetTwinSkin() && skin->GetTwinSkin()->GetOwnerDomain() == this)
    degenerate_ = 1;
}

void KyrSplitDomain::AddIncompatibleDomain(KyrSplitDomain* domain) {
  if (!domain ||
      std::find(incompatible_.begin(), incompatible_.end(), domain) != incompatible_.end())
    return;
  incompatible_.push_back(domain);
}

// Looks in this domain's own table only. AddIncompatibleDomain records on the receiver alone, so
// the answer can differ when the two domains are exchanged.
int KyrSplitDomain::IsCompatibleWith(KyrSplitDomain* domain) const {
  return std::find(incompatible_.begin(), incompatible_.end(), domain) != incompatible_.end() ? 0
                                                                                              : 1;
}

// Counts cell entries, not distinct cells: a skin of 3 cells held together with its twin counts 6,
// because both sides are listed.
int KyrSplitDomain::GetNbSkinCells() const {
  int n = 0;
  for (KyrSplitSkin* skin : skins_) {
    DiscoAssert(skin);
    n += skin->GetNbSplitSkinCells();
  }
  return n;
}

void KyrSplitDomain::Absorb(KyrSplitDomain* other, BasicList* alive) {
  DiscoAssert(other);
  if (other == this) return;
  // The connectors must be collected before the skins move, as `other` has none left afterwards.
  // Those found in both lists are queued, from the last to the first.
  if (alive) {
    BasicList* mine = nullptr;
    BasicList* theirs = nullptr;
    try {
      mine = CollectSplitConnectors();
      theirs = other->CollectSplitConnectors();
      for (int i = mine->Size() - 1; i >= 0; --i)
        if (theirs->Locate((*mine)[i]) >= 0) alive->AppendUnique((*mine)[i]);
    } catch (...) {
      delete mine;
      delete theirs;
      throw;
    }
    delete mine;
    delete theirs;
  }
  for (KyrSplitSkin* skin : other->skins_) {
    DiscoAssert(skin);
    AddSplitSkin(skin);
  }
  // The skins now name this domain as owner, so the dead domain must stop listing them.
  other->skins_.clear();
  const bool mutual = (GetContext() ? GetContext()->GetSoftwareLevel() : 0) >=
                      KyrOrxVersionLevel_DiscoEngine_FixReductionRules;
  // Each domain that excluded `other` now excludes this one instead: a table {other} in `x`
  // becomes {this}. From the reduction-rules level on, this domain also records `x`, which makes
  // the exclusion visible from both sides.
  for (KyrSplitDomain* x : other->incompatible_) {
    if (!x) continue;
    auto at = std::find(x->incompatible_.begin(), x->incompatible_.end(), other);
    if (at != x->incompatible_.end()) x->incompatible_.erase(at);
    x->AddIncompatibleDomain(this);
    if (mutual) AddIncompatibleDomain(x);
  }
  other->incompatible_.clear();
  other->SetStatus(0);
  other->absorber_ = this;
}

BasicList* KyrSplitDomain::CollectSplitConnectors() {
  auto* list = new BasicList(2);
  try {
    for (KyrSplitSkin* skin : skins_) {
      DiscoAssert(skin);
      skin->GetSplitConnectors(*list);
    }
  } catch (...) {
    delete list;
    throw;
  }
  return list;
}

// The skin cells of the domain, each next to one it shares a connector cell with; the older
// method tests every later cell, the newer one looks up the cell's neighbours.
void KyrSplitDomain::GetOrderedSkinCells(BasicList& cells) {
  // Entries already in `cells` are left in place; the positions used below count from `start`.
  const int start = cells.Size();
  for (KyrSplitSkin* skin : skins_) {
    DiscoAssert(skin);
    for (int k = 0; k < skin->GetNbSplitSkinCells(); ++k) {
      int side = -1;
      KyrSplitSkinCell* cell = skin->GetSplitSkinCell(k, side);
      DiscoAssert(cell->GetSkinCell());
      cells.Append(cell->GetSkinCell());
    }
  }
  const int n = cells.Size() - start;
  const int level = GetContext() ? GetContext()->GetSoftwareLevel() : 0;
  auto at = [&](int i) { return static_cast<KyrWorkCell*>(cells[start + i]); };
  if (level < OrderedListPerfLevel()) {
    for (int i = 1; i < n; ++i) {
      KyrWorkCell* c = at(i - 1);
      if (!c) break;
      bool found = false;
      // The scan goes on after a match, so the last matching cell ends at position i and earlier
      // matches are moved further back.
      for (int j = i; j < n; ++j) {
        if (!c->SharesBoundingCell(at(j))) continue;
        found = true;
        cells.swap(start + i, start + j);
      }
      // Without a neighbour the chain ends, and the remaining cells keep the order they have at
      // that point.
      if (!found || i == n - 1) break;
    }
    return;
  }
  for (int i = 0; i + 1 < n; ++i) {
    KyrWorkCell* c = at(i);
    if (!c) break;
    BasicList neighbours(2);
    c->CollectNeighbours(neighbours);
    std::vector<int> positions;
    for (int k = 0; k < neighbours.Size(); ++k) {
      const int p = cells.Locate(neighbours[k]);
      if (p < 0) continue;
      const int q = p - start;
      if (std::find(positions.begin(), positions.end(), q) == positions.end())
        positions.push_back(q);
    }
    // Ascending order repeats the swaps of the older scan. With i = 0 and neighbours at 1 and 3,
    // position 1 needs no swap, then 3 is exchanged with 1, so the cell from 3 follows cell 0.
    std::sort(positions.begin(), positions.end());
    bool found = false;
    for (int q : positions) {
      if (q <= i) continue;
      found = true;
      if (q > i + 1) cells.swap(start + q, start + i + 1);
    }
    if (!found) break;
  }
}

// Builds two parallel arrays, client identifiers and sides, in chained order. Side 0 means the
// cell's right skin belongs to this domain, 1 its left skin; a cell with neither is an error.
short KyrSplitDomain::IsBoundedPartInside() {
  KyrSplitContext* context = GetContext();
  DiscoAssert(context);
  const int n = GetNbSkinCells();
  BasicList ordered(n > 2 ? n : 2);
  GetOrderedSkinCells(ordered);
  if (ordered.Size() != n) BadError("Bad List Of SkinCells in KyrSplitDomain::IsBoundedPartInside");
  std::vector<void*> ids(static_cast<std::size_t>(n));
  std::vector<int> sides(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto* work = static_cast<KyrWorkCell*>(ordered[i]);
    KyrSkinCell* skin = work ? work->GetSkinCell() : nullptr;
    DiscoAssert(skin);
    ids[static_cast<std::size_t>(i)] = skin->GetClientId();
    KyrSplitSkinCell* cell = skin->GetSplitSkinCell();
    DiscoAssert(cell);
    if (cell->GetRightSkin() && cell->GetRightSkin()->GetOwnerDomain() == this)
      sides[static_cast<std::size_t>(i)] = 0;
    else if (cell->GetLeftSkin() && cell->GetLeftSkin()->GetOwnerDomain() == this)
      sides[static_cast<std::size_t>(i)] = 1;
    else
      BadError("Orientation Not Found for a SplitSkinCell in KyrSplitDomain::IsBoundedPartInside");
  }
  KyrSplitOperator* splitOperator = context->GetSplitOperator();
  DiscoAssert(splitOperator);
  DiscoAssert(splitOperator->GetDiscoCellToSplit());
  KyrDisconnectEngine* engine = splitOperator->GetDiscoCellToSplit()->GetEngine();
  DiscoAssert(engine);
  // Counted before the call, so a callback that throws is counted too.
  engine->IncrementNbIsMatterInsideCB();
  return static_cast<short>(engine->IsMatterInsideCB(n, ids.data(), sides.data()));
}

// One skin that `other` does not hold the twin of is enough to decide, as the skins of a domain
// are expected to agree. Both domains must be alive and distinct, and `other` not degenerate.
short KyrSplitDomain::IsInside(KyrSplitDomain* other, short mode) {
  DiscoAssert(GetContext());
  DiscoAssert(other);
  if (other == this) BadError("Unexpected Identical SplitDomains in KyrSplitDomain::IsInside");
  if (!IsAlive() || !other->IsAlive())
    BadError("Unexpected Dead SplitDomain in KyrSplitDomain::IsInside");
  if (other->IsDegenerate())
    BadError("Unexpected Degenerate Other SplitDomain in KyrSplitDomain::IsInside");
  auto shared = [&](KyrSplitSkin* skin) {
    return skin->GetTwinSkin() && skin->GetTwinSkin()->GetOwnerDomain() == other;
  };
  KyrSplitSkin* notShared = nullptr;
  for (KyrSplitSkin* skin : skins_) {
    DiscoAssert(skin);
    if (!shared(skin)) {
      notShared = skin;
      break;
    }
  }
  // Every skin here has its twin in `other`, so the domains are the two sides of the same skins
  // and their counts must match. No skin can then be tested against `other`: mode 0 asks about the
  // matter, mode 1 answers 0 and mode 2 answers 1.
  if (!notShared) {
    if (other->GetNbSplitSkins() != GetNbSplitSkins())
      BadError("Bad Twin SplitDomains in KyrSplitDomain::IsInside");
    if (mode == 0) return IsBoundedPartInside();
    return mode == 1 ? 0 : 1;
  }
  if (!notShared->IsAlive() || notShared->GetNbSplitSkinCells() == 0)
    BadError("Unexpected Dead Not Shared SplitSkin in KyrSplitDomain::IsInside");
  const short answer = notShared->IsInsideSplitDomain(other, mode);
  KyrDisconnectEngineData* data = GetContext()->GetEngineData();
  DiscoAssert(data);
  // Optional cross-check of the remaining skins, compared as yes or no rather than by value. Twins
  // of `other` or of the deciding skin are left out, and a pair held here is tested once: of twins
  // 4 and 5, skin 5 is skipped.
  if (data->consistencyChecks) {
    for (KyrSplitSkin* skin : skins_) {
      if (skin == notShared) continue;
      KyrSplitSkin* twin = skin->GetTwinSkin();
      if (twin && (twin->GetOwnerDomain() == other || twin == notShared)) continue;
      if (twin && twin->GetOwnerDomain() == this && twin->GetNumber() < skin->GetNumber()) continue;
      if ((skin->IsInsideSplitDomain(other, mode) != 0) != (answer != 0))
        BadError("Inconsistency between 2 IsSetContainingSkinCellsCB in KyrSplitDomain::IsInside");
    }
  }
  return answer;
}

int KyrSplitDomain::PropagateDiscoCellIndex() {
  KyrSplitContext* context = GetContext();
  DiscoAssert(context);
  DiscoAssert(context->GetSplitOperator());
  if (!IsAlive())
    BadError("Unexpected Dead SplitDomain in KyrSplitDomain::PropagateDiscoCellIndex");
  // An undecided domain (-1) has nothing to hand on.
  if (_DiscoCellInd != 0 && _DiscoCellInd != 1) return 0;
  const short otherIndex = static_cast<short>(1 - _DiscoCellInd);
  int count = 0;
  for (std::size_t s = 0; s < skins_.size(); ++s) {
    KyrSplitSkin* skin = skins_[s];
    DiscoAssert(skin);
    for (int k = 0; k < skin->GetNbSplitSkinCells(); ++k) {
      int side = -1;
      KyrSplitSkinCell* cell = skin->GetSplitSkinCell(k, side);
      KyrSkinCell* skinCell = cell->GetSkinCell();
      DiscoAssert(skinCell);
      for (KyrConnectorCell* connector : SplitConnectorCellsOf(skinCell)) {
        if (!connector->GetSplitConnector()) continue;
        // One domain of the opposite index at a connector blocks it, since the undecided domains
        // there could belong to either piece. With indices 0, -1, -1 around it both undecided
        // domains get 0; with 0, 1, -1 none does.
        const std::vector<KyrSplitSkinCell*> around = AliveSplitSkinCellsAt(connector);
        bool opposed = false;
        for (KyrSplitSkinCell* at : around)
          for (KyrSplitSkin* sideSkin : {at->GetLeftSkin(), at->GetRightSkin()})
            if (sideSkin && sideSkin->GetOwnerDomain() &&
                sideSkin->GetOwnerDomain()->GetDiscoCellInd() == otherIndex)
              opposed = true;
        if (opposed) continue;
        for (KyrSplitSkinCell* at : around)
          for (KyrSplitSkin* sideSkin : {at->GetLeftSkin(), at->GetRightSkin()}) {
            KyrSplitDomain* domain = sideSkin ? sideSkin->GetOwnerDomain() : nullptr;
            // Testing for -1 keeps decided domains unchanged and counts each domain once, even
            // when it is met at several connectors. Domains decided here do not spread the index
            // further within this call.
            if (domain && domain->GetDiscoCellInd() == -1) {
              domain->SetDiscoCellInd(_DiscoCellInd);
              ++count;
            }
          }
      }
    }
  }
  return count;
}

void KyrSplitDomain::SetCloneDiscoDomain(KyrDiscoDomain* domain) {
  clone_ = domain;
  if (domain) domain->SetCloneSplitDomain(this);
}

void KyrSplitDomain::Dump(KyrOrxOutput& out) {
  KyrSplitElement::Dump(out);
  out << "     SplitDomain        -> NextElement = " << (Next() ? Next()->GetNumber() : 0)
      << KyrOrxEndl;
  if (absorber_) out << "      _AbsorberDomain number = " << absorber_->GetNumber() << KyrOrxEndl;
  out << (degenerate_ ? "        >>Degenerate Domain<<" : "        Not Degenerate Domain")
      << KyrOrxEndl;
  if (_DiscoCellInd >= 0) out << "        _DiscoCellInd = " << _DiscoCellInd << KyrOrxEndl;
  // Prints four entries a row and ends the row at the fourth or the last entry: 6 entries give
  // rows of 4 and 2, an empty table prints nothing. Null entries show as number 0.
  auto table = [&](const char* name, std::size_t size, auto numberAt) {
    for (std::size_t i = 0; i < size; ++i) {
      if (i % 4 == 0) out << "      | ";
      out << name << "[";
      Aligned(out, static_cast<int>(i), 2);
      out << "] num ";
      Aligned(out, numberAt(i), 4);
      out << " | ";
      if (i % 4 == 3 || i + 1 == size) out << KyrOrxEndl;
    }
  };
  table("SplitSkin", skins_.size(),
        [&](std::size_t i) { return skins_[i] ? skins_[i]->GetNumber() : 0; });
  table("IncompDom", incompatible_.size(),
        [&](std::size_t i) { return incompatible_[i] ? incompatible_[i]->GetNumber() : 0; });
  out << kDashes << KyrOrxEndl;
}
